#pragma once

#include <QFileIconProvider>

// Types and icons for the file dialogs' lists from the files' names alone. Qt's own provider
// reads each file it lists to type it, and closing that read drops every lock the process
// holds on the file: the open database's, SQLite's own, among them.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};
