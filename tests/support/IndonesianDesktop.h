#pragma once

#include "LocaleScope.h"

#include <QByteArray>

// An Indonesian desktop while it lives: QLocale Indonesian, and the C library's locale as the
// application object sets it from LANG=id_ID.UTF-8 (a decimal comma), followed by the fix each
// of the program's mains makes. The test's own locales come back at the end. A machine without
// id_ID gets the one the build made; failing to set it fails the test.
class IndonesianDesktop {
public:
    IndonesianDesktop();
    ~IndonesianDesktop();
    IndonesianDesktop(const IndonesianDesktop &) = delete;
    IndonesianDesktop &operator=(const IndonesianDesktop &) = delete;

private:
    LocaleScope m_shown;
    QByteArray m_cLocale;
    QByteArray m_localePath;
};
