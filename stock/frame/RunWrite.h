#pragma once

#include <functional>

// Runs a save or delete a window asked for: a refusal (DocumentRefused) is shown as a
// warning, a database error as an error. True when it ran.
bool runWrite(const std::function<void()> &write);
