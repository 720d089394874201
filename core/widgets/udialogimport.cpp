/*
 * Builds a non-modal, stay-on-top window: a read-only text area above a row holding a progress
 * label, a stop button and a copy button. Callers fill the text with setText or appendLine. They
 * bracket an import with startProgress, then showProgress, then endProgress. Pressing stop emits
 * stopRequested, and showTextWindow creates, titles and shows a window in one call.
 */
#include "udialogimport.h"

#include "NamedWidgets.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

TFDialogImport::TFDialogImport(QWidget *owner) : QDialog(owner)
{
    setObjectName(u"FDialogImport"_qs);
    setWindowTitle(u"Import Data From Excel"_qs);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The window deletes itself when closed, so a pointer returned by showTextWindow must not be
    // used after the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1 = plainButton("Button1", u"Copy Text"_qs, this);
    BtnStop = plainButton("BtnStop", u"Hentikan Import"_qs, this);
    BtnStop->hide();
    lblProgress = named(new QLabel(this), "lblProgress");
    lblProgress->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblProgress, 1);
    buttons->addWidget(BtnStop);
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(560, 420);
    // Centres on the owner's top-level window. For example, an owner centre of (683,384) and this
    // 560x420 rect's centre of (279,209) put the top-left at (404,175).
    if (owner)
        move(owner->window()->geometry().center() - rect().center());

    connect(Button1, &QPushButton::clicked, this, &TFDialogImport::Button1Click);
    connect(BtnStop, &QPushButton::clicked, this, [this] {
        // The button stays disabled until the next startProgress, so repeated presses emit
        // stopRequested only once per import.
        BtnStop->setEnabled(false);
        Q_EMIT stopRequested();
    });
}

void TFDialogImport::setText(const QString &text)
{
    Memo1->setPlainText(text);
}

void TFDialogImport::appendLine(const QString &line)
{
    Memo1->appendPlainText(line);
}

void TFDialogImport::startProgress()
{
    BtnStop->setEnabled(true);
    BtnStop->show();
    lblProgress->show();
}

void TFDialogImport::showProgress(const QString &text)
{
    lblProgress->setText(text);
}

void TFDialogImport::endProgress(const QString &text)
{
    // The label stays visible and shows the closing text; only the stop button goes away.
    BtnStop->hide();
    lblProgress->setText(text);
}

void TFDialogImport::Button1Click()
{
    QApplication::clipboard()->setText(Memo1->toPlainText());
}

TFDialogImport *showTextWindow(QWidget *owner, const QString &caption, const QString &text)
{
    auto *window = new TFDialogImport(owner);
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    window->setText(text);
    window->show();
    return window;
}
