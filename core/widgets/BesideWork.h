#pragma once

#include "ProgressBeside.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class Database;

// Runs long reading work (a report over a year) on a connection of its own to the same
// database, in another thread, while the window keeps painting; the thread keeps that
// connection for the next work while the window's connection stays open. After half a second
// "Sedang membaca data, mohon tunggu..." shows beside `from` (its window's strip, or a box)
// with "Batal"; until then keys wait. "Batal" or Esc stop the read at once: false comes back
// and the work's result is dropped. A stopped work may still run to its end on its own
// connection, which then closes, so the work owns all it reads with and writes to (copies,
// shared values), never the caller's locals or a window's members. Until the read ends or
// is stopped, other keys and clicks are ignored and the window does not close. A read asked
// for meanwhile (by a timer, or a grid painted) is not made: false, as for a stopped one. A
// DbError of a finished work is thrown here.
bool readBeside(QWidget *from, const Database &db, std::function<void(Database &own)> work);
// The same for work that tells how far it is under its own caption; a stop also makes its
// next step() false, so it ends early.
bool readBeside(QWidget *from, const Database &db, const QString &caption,
                std::function<void(Database &own, WorkProgress &progress)> work);

// The value of work read beside the window as readBeside does; nothing when it was stopped.
template <typename Work>
auto readValueBeside(QWidget *from, const Database &db, const QString &caption, Work work)
    -> std::optional<std::invoke_result_t<Work &, Database &, WorkProgress &>>
{
    using Value = std::invoke_result_t<Work &, Database &, WorkProgress &>;
    auto value = std::make_shared<std::optional<Value>>();
    if (!readBeside(from, db, caption,
                    [work = std::move(work), value](Database &own, WorkProgress &progress) mutable {
                        *value = work(own, progress);
                    }))
        return std::nullopt;
    return std::move(*value);
}
template <typename Work>
auto readValueBeside(QWidget *from, const Database &db, Work work)
    -> std::optional<std::invoke_result_t<Work &, Database &>>
{
    return readValueBeside(from, db, QStringLiteral("Sedang membaca data, mohon tunggu..."),
                           [work = std::move(work)](Database &own, WorkProgress &) mutable {
                               return work(own);
                           });
}
