/*
 * Shows the program's dialogs as Qt message, input and file boxes over the active window, each
 * titled with the application's display name. DialogService::current gives the service installed
 * through install when one is set, and otherwise the built-in widget dialogs, so a test can put
 * its own answers in their place.
 */
#include "WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QWidget *parentWindow()
{
    // When no window of the application is active this is null, and the box opens without a
    // parent.
    return QApplication::activeWindow();
}

QString caption()
{
    return QApplication::applicationDisplayName();
}

WidgetDialogs widgetDialogs;
DialogService *installed = nullptr;

} // namespace

DialogService &DialogService::current()
{
    // Installing null returns to the widget dialogs.
    return installed ? *installed : widgetDialogs;
}

void DialogService::install(DialogService *service)
{
    // The service is only pointed to; the caller keeps it alive while it is installed.
    installed = service;
}

void WidgetDialogs::information(const QString &text)
{
    QMessageBox::information(parentWindow(), caption(), text);
}

void WidgetDialogs::warning(const QString &text)
{
    QMessageBox::warning(parentWindow(), caption(), text);
}

void WidgetDialogs::error(const QString &text)
{
    QMessageBox::critical(parentWindow(), caption(), text);
}

bool WidgetDialogs::confirm(const QString &text)
{
    // No is the default button, so Enter alone does not confirm.
    return QMessageBox::question(parentWindow(), caption(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

bool WidgetDialogs::confirmYesCancel(const QString &text)
{
    // Cancel is both the default button and the only refusal.
    return QMessageBox::question(parentWindow(), caption(), text,
                                 QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Yes;
}

std::optional<QString> WidgetDialogs::inputText(const QString &title, const QString &prompt,
                                                const QString &value, bool secret)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), title, prompt,
                                               secret ? QLineEdit::Password : QLineEdit::Normal,
                                               value, &ok);
    // A cancelled dialog gives no value, unlike an accepted empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

QString WidgetDialogs::openFileName(const QString &caption, const QString &folder,
                                    const QString &filter)
{
    // A cancelled dialog gives an empty path.
    return QFileDialog::getOpenFileName(parentWindow(), caption, folder, filter);
}

QString WidgetDialogs::saveFileName(const QString &caption, const QString &folder,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), caption, folder, filter);
}
