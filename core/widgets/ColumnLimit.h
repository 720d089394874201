#pragma once

#include <QStringView>

#include <initializer_list>
#include <utility>

class QLineEdit;

// Limits an edit to the length of the text column it is saved in (from the schema), so a
// value fits the local column and its central copy; other columns leave it unlimited.
void limitToColumn(QLineEdit *edit, QStringView table, QStringView column);
// The same for several edits of one table: {{edit, "column"}, ...}.
void limitToColumns(QStringView table,
                    std::initializer_list<std::pair<QLineEdit *, const char *>> edits);
