/*
 * Caps line edits at the text length the schema gives their column.
 */
#include "ColumnLimit.h"

#include "Schema.h"

#include <QLineEdit>

void limitToColumn(QLineEdit *edit, QStringView table, QStringView column)
{
    const int length = columnLength(table, column);
    // Zero or less, as for a column with no text length, leaves the edit's limit as it was.
    if (length > 0)
        edit->setMaxLength(length);
}

void limitToColumns(QStringView table,
                    std::initializer_list<std::pair<QLineEdit *, const char *>> edits)
{
    for (const auto &[edit, column] : edits)
        limitToColumn(edit, table, QString::fromLatin1(column));
}
