#pragma once

// How long a test waits for what a busy machine slows down (a reply, a program, another
// thread, a window): as long as CTest lets a test run, so the wait ends when what it waits
// for comes, and CTest's time-out ends a test that hangs.
inline constexpr int BusyMachineMs = 300'000;
