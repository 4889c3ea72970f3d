#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// What the benchmarks share: rule sets that look like an analyst's, and the
// cost of a piece of work in this process or of a whole other process,
// measured the same way so that ratios compare like with like.
namespace bench {

// Where a rule set stops: the first limit reached ends it, 0 is no limit.
struct RuleSetSize
{
    qsizetype statements = 0;
    qsizetype lines = 0;
    qsizetype bytes = 0;
};

struct RuleSet
{
    QByteArray rules;          // GB18030, "\r\n" line ends
    QByteArray statementLines; // the same statements one per line, for sort
    qsizetype lineCount = 0;
    qsizetype statementCount = 0;
};

RuleSet MakeRuleSet(const RuleSetSize &size);

// Seconds of wall-clock and of processor time (user and system, all
// threads), and for a whole process its peak resident set.
struct Cost
{
    double wall = 0;
    double cpu = 0;
    double peakMegabytes = 0;
    bool ok = true;
};

struct Clock
{
    double wall = 0;
    double cpu = 0;
};

Clock Now();
Cost Since(const Clock &start);

// Runs a program without a shell, with the given variables added to this
// process's environment and its standard output sent to outputFile.
Cost RunProcess(const QStringList &arguments, const QString &outputFile = QStringLiteral("/dev/null"),
                const QStringList &environment = {});

template<typename Work>
Cost Measure(Work &&work)
{
    const Clock start = Now();
    work();
    return Since(start);
}

double Median(std::vector<double> values);

// The medians of several runs of two pieces of work, run by turns so that
// a change in the machine's load falls on both.
struct Comparison
{
    Cost ours;
    Cost floor;
    double CpuRatio() const { return ours.cpu / floor.cpu; }
    double WallRatio() const { return ours.wall / floor.wall; }
};

Cost MedianCost(const std::vector<Cost> &costs);

template<typename Ours, typename Floor>
Comparison Interleave(int runs, Ours &&ours, Floor &&floor)
{
    std::vector<Cost> a;
    std::vector<Cost> b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(ours());
        b.push_back(floor());
    }
    return {MedianCost(a), MedianCost(b)};
}

bool WriteFile(const QString &path, const QByteArray &bytes);
QByteArray ReadFile(const QString &path);

} // namespace bench
