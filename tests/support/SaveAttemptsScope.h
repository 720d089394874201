#pragma once

#include "SaveRun.h"

// How often a save is tried, set while it lives; the count before comes back however the case
// ends, so a failed assertion leaves no later test with one try.
struct SaveAttemptsScope {
    explicit SaveAttemptsScope(int attempts) { setSaveAttempts(attempts); }
    ~SaveAttemptsScope() { setSaveAttempts(previous); }
    SaveAttemptsScope(const SaveAttemptsScope &) = delete;
    SaveAttemptsScope &operator=(const SaveAttemptsScope &) = delete;

    const int previous = saveAttempts(); // taken before the constructor's body runs
};
