/*
 * Keeps a master-data window's edit mode in the captions of its save and delete buttons, and turns
 * a column-title click into a new order line with the shared direction flipped.
 */
#include "MasterPattern.h"

#include "MainState.h"
#include "QueryLines.h"
#include "SqlGridModel.h"

#include <QPushButton>

namespace {

const QString InsertCaption = QStringLiteral("Simpan");
const QString DeleteCaption = QStringLiteral("Hapus");
const QString UpdateCaption = QStringLiteral("Update");
const QString CancelCaption = QStringLiteral("Batal");

} // namespace

bool EditModeButtons::inserting() const
{
    // The mode is read back from the caption alone, so any save caption other than "Simpan" counts
    // as update mode.
    return m_save->text() == InsertCaption;
}

bool EditModeButtons::cancels() const
{
    return m_remove->text() == CancelCaption;
}

void EditModeButtons::setInsertMode()
{
    m_save->setText(InsertCaption);
    m_remove->setText(DeleteCaption);
}

void EditModeButtons::setUpdateMode()
{
    m_save->setText(UpdateCaption);
    m_remove->setText(CancelCaption);
}

bool sortByTitle(SqlGridModel &model, QueryLines &query, int orderLine, int viewColumn)
{
    model.setBoldTitle(viewColumn);
    const GridColumn *clicked = model.columnAt(viewColumn);
    if (!clicked)
        return false;
    // A reference into the shared state, so each click flips the direction for every grid; it is
    // flipped before the line is built, so when it was true the line ends in " desc".
    bool &ascending = mainState().SortAscending;
    ascending = !ascending;
    query.setLine(orderLine, QStringLiteral("order by ") + clicked->field
                                 + (ascending ? QStringLiteral(" asc") : QStringLiteral(" desc")));
    return true;
}
