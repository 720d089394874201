#include "IndonesianDesktop.h"

#include "NumberText.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

constexpr char IndonesianName[] = "id_ID.UTF-8";

bool setIndonesian()
{
    if (std::setlocale(LC_ALL, IndonesianName))
        return true;
    qputenv("LOCPATH", VERDAN_TEST_LOCALES);
    return std::setlocale(LC_ALL, IndonesianName) != nullptr;
}

} // namespace

IndonesianDesktop::IndonesianDesktop()
    : m_shown(QLocale(QLocale::Indonesian, QLocale::Indonesia)),
      m_cLocale(std::setlocale(LC_ALL, nullptr)), m_localePath(qgetenv("LOCPATH"))
{
    if (!setIndonesian()) {
        ADD_FAILURE() << "the C library has no " << IndonesianName;
        return;
    }
    // Without the fix below the C library would now write "2,5".
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    useCNumbersInTheCLibrary();
}

IndonesianDesktop::~IndonesianDesktop()
{
    // The test's locale is looked for where it was found before.
    if (m_localePath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", m_localePath);
    std::setlocale(LC_ALL, m_cLocale.constData());
}
