#pragma once

#include <QString>

#include <functional>
#include <memory>

class Database;
class QProgressDialog;
class WorkProgress;

// What start-up shows while its database steps run beside the window: from the first step on,
// a small window with the step under way and a bar (modal over the main window once that shows:
// no click reaches it and it does not close), and the same on the terminal (stderr), a line each
// time what shows changes: "Menyiapkan database: <step> 35%", the figure where the step tells
// one. It goes with this object.
class StartupProgress {
public:
    StartupProgress();
    ~StartupProgress();
    StartupProgress(const StartupProgress &) = delete;
    StartupProgress &operator=(const StartupProgress &) = delete;

    // Runs the steps on a connection of their own to db's database, on a thread of their own,
    // while the window's thread goes on with its events, showing what they tell. What they
    // threw is thrown here.
    void run(const Database &db,
             const std::function<void(Database &own, WorkProgress &progress)> &steps);

private:
    void show(const WorkProgress &progress);

    std::unique_ptr<QProgressDialog> m_window;
    QString m_line; // the last line written
};
