#pragma once

#include <QString>
#include <QStringList>

class Database;

// The "category=percent" lines of tppnkategori, as the main window holds them.
QStringList loadCategoryVat(Database &db);

enum class CategoryVatAdd {
    NotAPercent,  // no category, or a percent that is not 1 to 99
    AlreadyThere, // the category has its VAT already
    Added,
};

// Stores the VAT percent of an item category in tppnkategori and adds its
// "category=percent" line to the main window's list. Nothing goes to the central database.
CategoryVatAdd addCategoryVat(Database &db, const QString &category, const QString &percent,
                              QStringList &categoryVat);

// Removes the category's VAT from tppnkategori and its line from the list.
void removeCategoryVat(Database &db, const QString &category, QStringList &categoryVat);
