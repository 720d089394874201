#pragma once

#include <QLocale>

// Sets the default locale, as a PC in that language has it, and restores the one before.
struct LocaleScope {
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous); }
    QLocale previous; // taken before the constructor's body runs
};
