/*
 * Reads percentiles from timed samples and prints the figures as a markdown table, the program's
 * times beside the bare ones, in the order the figures were first named.
 */
#include "Timing.h"

#include <algorithm>
#include <cstdio>

double Samples::percentile(double p) const
{
    if (m_us.empty())
        return 0;
    std::vector<double> sorted = m_us;
    std::sort(sorted.begin(), sorted.end());
    // The index is p times the count, clamped to the last sample: 10 samples at p 0.99 give index
    // 9, the largest; at 0.5 they give index 5, the upper of the two middle values.
    const auto index = std::min(sorted.size() - 1, size_t(p * double(sorted.size())));
    return sorted[index];
}

Figure &FigureTable::operator[](const QString &name)
{
    // try_emplace adds a default figure only for a new name, so each name is recorded in the order
    // once.
    auto [it, added] = m_figures.try_emplace(name);
    if (added) {
        m_order.push_back(name);
        it->second.name = name;
    }
    return it->second;
}

namespace {

QString ms(double us)
{
    // From 10000 µs up whole milliseconds are shown, from 1000 µs one decimal, below that whole
    // microseconds: 12345 gives "12 ms", 2360 gives "2.4 ms", 345 gives "345 µs".
    return us >= 10000  ? QString::number(us / 1000, 'f', 0) + u" ms"_qs
           : us >= 1000 ? QString::number(us / 1000, 'f', 1) + u" ms"_qs
                        : QString::number(us, 'f', 0) + u" µs"_qs;
}

} // namespace

void FigureTable::print(const QString &title) const
{
    std::printf("\n%s\n\n", qPrintable(title));
    std::printf(
        "| figure | program p50 | program p99 | bare p50 | bare p99 | p99 ratio | goal |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const QString &name : m_order) {
        const Figure &f = m_figures.at(name);
        // A figure with a note prints the note in the program column and leaves every time column
        // empty.
        if (!f.note.isEmpty()) {
            std::printf("| %s | %s | | | | | %s |\n", qPrintable(f.name), qPrintable(f.note),
                        qPrintable(f.goal));
            continue;
        }
        const double p99 = f.program.percentile(0.99);
        const double bare99 = f.bare.percentile(0.99);
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(f.name),
                    qPrintable(ms(f.program.percentile(0.5))), qPrintable(ms(p99)),
                    f.bare.empty() ? "" : qPrintable(ms(f.bare.percentile(0.5))),
                    f.bare.empty() ? "" : qPrintable(ms(bare99)),
                    f.bare.empty() || bare99 <= 0
                        ? ""
                        : qPrintable(u"×"_qs + QString::number(p99 / bare99, 'f', 2)),
                    qPrintable(f.goal));
    }
    std::fflush(stdout);
}
