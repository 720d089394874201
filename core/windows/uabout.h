#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The program's title with its version, the maker and the list of revisions.
class TFAbout : public QDialog {
    Q_OBJECT
public:
    // mainCaption: the main window's caption, which carries the name and version.
    explicit TFAbout(const QString &mainCaption, QWidget *parent = nullptr);

    QLabel *Label2; // title
    QLabel *Label6; // link to the maker's site
    QPlainTextEdit *Memo1;

    void Label6Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
