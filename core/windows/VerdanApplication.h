#pragma once

#include <QApplication>
#include <QString>

// The program's application object. An exception that no handler caught while an event
// was delivered is logged and shown through the dialog service, and the program goes on.
// Its date edits show Indonesian month names whatever the language of the PC, and the C
// library writes numbers in C form.
class VerdanApplication final : public QApplication {
    Q_OBJECT
public:
    VerdanApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Logs the text and posts it to the dialog service, so no box opens while a grid paints
// or a model answers. A text is shown once per run, one box at a time; what comes while
// a box waits or is up, and a text shown before, is only logged.
void reportUncaught(const QString &text);
