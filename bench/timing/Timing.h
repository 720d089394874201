#pragma once

#include <QString>

#include <chrono>
#include <map>
#include <vector>

// Single calls timed one by one, so a figure can be read at its 99th percentile.
class Samples {
public:
    template <class F> void time(F &&call)
    {
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        m_us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    void add(double us) { m_us.push_back(us); }
    bool empty() const { return m_us.empty(); }
    // The value below which the share p (0..1) of the calls lie.
    double percentile(double p) const;

private:
    std::vector<double> m_us;
};

// Runs a figure's call and its bare statements, the bare ones first on even calls: the caches
// warmed and the drift of a run weigh on both alike.
template <typename Program, typename Bare>
void inTurns(int call, Program program, Bare bare)
{
    if (call % 2 == 0)
        bare();
    program();
    if (call % 2 != 0)
        bare();
}

// One line of the closing table: a figure of the program beside its bare statements.
struct Figure {
    QString name;
    QString goal;
    Samples program;
    Samples bare;
    QString note; // a figure that is no time (memory), written as it stands
};

// The figures in the order they were first named.
class FigureTable {
public:
    Figure &operator[](const QString &name);
    void print(const QString &title) const;

private:
    std::vector<QString> m_order;
    std::map<QString, Figure> m_figures;
};
