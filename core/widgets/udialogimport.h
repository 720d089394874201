#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Import Data From Excel": the log of an import, line by line, and the window other
// windows fill with a text for copying (the order memo). It stays on top, opens centred on
// its owner, lives until the user closes it and is not modal. While an import runs it shows
// its progress and a button that stops it.
class TFDialogImport : public QDialog {
    Q_OBJECT
public:
    explicit TFDialogImport(QWidget *owner = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *Button1; // "Copy Text"
    QPushButton *BtnStop; // "Hentikan Import", shown only while an import runs
    QLabel *lblProgress;

    void setText(const QString &text);
    void appendLine(const QString &line);
    // Shows the stop button and the progress line; stopRequested comes when it is pressed.
    void startProgress();
    void showProgress(const QString &text);
    void endProgress(const QString &text);

    void Button1Click();

Q_SIGNALS:
    void stopRequested();
};

// A new log window with the caption and the text, shown without waiting; it deletes itself
// when closed.
TFDialogImport *showTextWindow(QWidget *owner, const QString &caption, const QString &text = {});
