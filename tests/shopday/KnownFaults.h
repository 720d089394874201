#pragma once

#include <QByteArray>

#include <algorithm>
#include <initializer_list>

// Faults found by the day and not yet mended. Each switches off exactly the check or the
// step variant it breaks, so the day passes meanwhile; remove an entry when its mend lands
// and the day holds the books to it again.
namespace known {

// None open: a new one is a name with what it breaks, listed here.
inline constexpr std::initializer_list<const char *> Faults{};

inline bool open(const char *fault)
{
    return std::any_of(Faults.begin(), Faults.end(),
                       [fault](const char *open) { return qstrcmp(open, fault) == 0; });
}

} // namespace known
