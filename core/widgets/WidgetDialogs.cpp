#include "WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>

namespace {

// Boxes open centred on the window in use, or on the main window when none is active.
QWidget *parentWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    }
    return nullptr;
}

QString caption()
{
    return QApplication::applicationDisplayName();
}

WidgetDialogs widgetDialogs;
DialogService *installed = nullptr;
int showing = 0;

// Marks a dialog as up for as long as it runs.
struct Showing {
    Showing() { ++showing; }
    ~Showing() { --showing; }
};

} // namespace

DialogService &DialogService::current()
{
    return installed ? *installed : widgetDialogs;
}

bool DialogService::isShowing()
{
    return showing > 0;
}

void DialogService::install(DialogService *service)
{
    installed = service;
}

void WidgetDialogs::information(const QString &text)
{
    Showing guard;
    QMessageBox::information(parentWindow(), caption(), text);
}

void WidgetDialogs::warning(const QString &text)
{
    Showing guard;
    QMessageBox::warning(parentWindow(), caption(), text);
}

void WidgetDialogs::error(const QString &text)
{
    Showing guard;
    QMessageBox::critical(parentWindow(), caption(), text);
}

bool WidgetDialogs::confirm(const QString &text)
{
    Showing guard;
    return QMessageBox::question(parentWindow(), caption(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

bool WidgetDialogs::confirmYesCancel(const QString &text)
{
    Showing guard;
    return QMessageBox::question(parentWindow(), caption(), text,
                                 QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Yes;
}

std::optional<QString> WidgetDialogs::inputText(const QString &title, const QString &prompt,
                                                const QString &value, bool secret)
{
    Showing guard;
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentWindow(), title, prompt,
                              secret ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString WidgetDialogs::openFileName(const QString &caption, const QString &folder,
                                    const QString &filter)
{
    Showing guard;
    return QFileDialog::getOpenFileName(parentWindow(), caption, folder, filter);
}

QString WidgetDialogs::saveFileName(const QString &caption, const QString &folder,
                                    const QString &filter)
{
    Showing guard;
    return QFileDialog::getSaveFileName(parentWindow(), caption, folder, filter);
}

QString WidgetDialogs::existingDirectory(const QString &caption, const QString &folder)
{
    Showing guard;
    return QFileDialog::getExistingDirectory(parentWindow(), caption, folder);
}
