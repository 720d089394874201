#pragma once

#include "BesideWork.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "ReadSnapshot.h"
#include "SqlGridModel.h"

#include <optional>
#include <type_traits>
#include <utility>

// Runs `each` on every row, telling how far it is; false when the user stopped it first.
inline bool eachRow(const RowStore &rows, WorkProgress &progress,
                    const std::function<void(qsizetype row)> &each)
{
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r % SqlGridModel::StepRows == 0 && !progress.step(r, rows.size()))
            return false;
        each(r);
    }
    return true;
}

// What a print or an export takes (a report's data, a sheet) made from every row of a grid,
// read and made beside the window holding `from`: how far it is shows there with "Batal" and
// Esc, as a report's pages do, while the window keeps painting. `make` runs on the reading
// thread, so it owns what it uses (copies of the window's values) and tells how far it is by
// progress.step(). Nothing when the user stopped it or the read failed (the error shown).
// A `make` that takes the reading connection too, make(rows, own, progress), reads more there
// in the same state of the database as the rows (ReadSnapshot), so what it reads agrees
// with them.
template <typename Make> auto makeFromRowsBeside(QWidget *from, const SqlGridModel &grid, Make make)
{
    auto made = [read = grid.allRowsRead(),
                 make = std::move(make)](Database &own, WorkProgress &progress) mutable {
        if constexpr (std::is_invocable_v<Make &, const RowStore &, Database &, WorkProgress &>) {
            const ReadSnapshot snapshot(own);
            return make(read(own, progress), own, progress);
        } else {
            return make(read(own, progress), progress);
        }
    };
    using Made = decltype(made(std::declval<Database &>(), std::declval<WorkProgress &>()));
    try {
        return readValueBeside(from, mainState().CN1,
                               QStringLiteral("Menyiapkan data, mohon tunggu..."), std::move(made));
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return std::optional<Made>();
    }
}
