#include "LogExcerpt.h"

#include <gtest/gtest.h>

namespace {

// A short text stays whole; a long one keeps its first 300 characters, never half of one, and
// says its size in UTF-8 bytes.
TEST(LogExcerpt, ALongTextKeepsItsStartAndSaysItsSize)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, 2 UTF-16 units
    const struct {
        const char *name;
        QString text;
        QString excerpt;
    } cases[] = {
        {"a reply", u"IDTRX = 9876543210 => []"_qs, u"IDTRX = 9876543210 => []"_qs},
        {"as long as the excerpt", QString(300, u'a'), QString(300, u'a')},
        {"three megabytes", QString(3 * 1024 * 1024, u'x'),
         QString(300, u'x') + u"… (3.145.728 byte)"_qs},
        {"two bytes a character", QString(400, u'é'), QString(300, u'é') + u"… (800 byte)"_qs},
        {"a character of two units at the cut", QString(299, u'a') + smile + QString(100, u'b'),
         QString(299, u'a') + u"… (403 byte)"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(logExcerpt(c.text).toStdString(), c.excerpt.toStdString());
    }
}

} // namespace
