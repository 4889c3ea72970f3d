// How fast and how lean the organiser is on large rule sets, against the
// yardstick of `LC_ALL=C sort -f -u` on the same statements one per line.
//
//   bench_organise      the benchmarks, then the time ratios of the
//                       organiser's program against sort, and its peak
//                       memory on each size

#include "BenchSupport.h"

#include "app/CRulesBuffer.h"
#include "rules/AnsiCodec.h"
#include "rules/Organiser.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSizes[] = {10'000, 100'000, 1'000'000};

QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QString FileFor(int statements, QStringView kind)
{
    return Folder().filePath(u"%1.%2"_s.arg(statements).arg(kind));
}

QString RulesFile(int statements)
{
    return FileFor(statements, u"rules");
}

QString LinesFile(int statements)
{
    return FileFor(statements, u"lines");
}

const bench::RuleSet &Rules(int statements)
{
    static std::map<int, bench::RuleSet> sets;
    bench::RuleSet &set = sets[statements];
    if (set.rules.isEmpty()) {
        set = bench::MakeRuleSet({statements, 0, 0});
        bench::WriteFile(LinesFile(statements), set.statementLines);
        bench::WriteFile(RulesFile(statements), set.rules);
    }
    return set;
}

// Wall and processor seconds per iteration of the last run of each
// benchmark. The machine may be shared, so the processor times give the
// steadier ratio.
struct Timing
{
    double wall = 0;
    double cpu = 0;
};

std::map<std::pair<std::string, int>, Timing> &Timings()
{
    static std::map<std::pair<std::string, int>, Timing> timings;
    return timings;
}

void Record(benchmark::State &state, const char *name, Timing total)
{
    const double iterations = double(state.iterations());
    Timings()[{name, int(state.range(0))}] = {total.wall / iterations, total.cpu / iterations};
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The library alone, in this process: what the window's command pays
// before any conversion.
void Organise(benchmark::State &state)
{
    const QByteArray &rules = Rules(int(state.range(0))).rules;
    for (auto _ : state)
        benchmark::DoNotOptimize(rules::OrganiseBytes(rules));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * rules.size());
}

// The organiser and sort are timed alike, each a whole process that reads
// its file and writes to /dev/null, so that start-up weighs on both.
void TimeProcess(benchmark::State &state, const char *name, const QStringList &arguments,
                 const QStringList &environment = {})
{
    Timing total;
    for (auto _ : state) {
        const bench::Cost cost = bench::RunProcess(arguments, u"/dev/null"_s, environment);
        if (!cost.ok) {
            state.SkipWithError("the process could not be run or failed");
            return;
        }
        total.cpu += cost.cpu;
        total.wall += cost.wall;
        state.SetIterationTime(cost.wall);
    }
    Record(state, name, total);
}

void OrganiseProcess(benchmark::State &state)
{
    const int statements = int(state.range(0));
    Rules(statements);
    TimeProcess(state, "organise", {QString::fromUtf8(PENNANT_ORGANISE), RulesFile(statements)});
}

void SortFoldUnique(benchmark::State &state)
{
    const int statements = int(state.range(0));
    Rules(statements);
    TimeProcess(state, "sort", {u"sort"_s, u"-f"_s, u"-u"_s, LinesFile(statements)},
                {u"LC_ALL=C"_s});
}

// The window's way: the buffer's text handed to the organiser and the
// result put back into the editor, as 整理规则 does. Each iteration starts
// from the unorganised text.
void OrganiseInEditor(benchmark::State &state)
{
    const QString text = rules::FromGb18030(Rules(int(state.range(0))).rules);
    QPlainTextEdit edit;
    CRulesBuffer buffer;
    buffer.Attach(&edit);
    for (auto _ : state) {
        state.PauseTiming();
        edit.setPlainText(text);
        state.ResumeTiming();
        const rules::OrganiseResult result = rules::Organise(buffer.Text());
        buffer.Replace(result.text);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Organise)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(OrganiseProcess)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SortFoldUnique)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OrganiseInEditor)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void PrintRatios()
{
    std::printf("\n%10s  %21s  %21s  %17s\n", "", "organise ms", "sort -f -u ms", "ratio");
    std::printf("%10s  %10s %10s  %10s %10s  %8s %8s\n", "statements", "wall", "cpu", "wall", "cpu",
                "wall", "cpu");
    for (const int statements : kSizes) {
        const auto organise = Timings().find({"organise", statements});
        const auto sort = Timings().find({"sort", statements});
        if (organise == Timings().end() || sort == Timings().end())
            continue;
        const Timing &o = organise->second;
        const Timing &s = sort->second;
        std::printf("%10d  %10.1f %10.1f  %10.1f %10.1f  %8.2f %8.2f\n", statements, o.wall * 1e3,
                    o.cpu * 1e3, s.wall * 1e3, s.cpu * 1e3, o.wall / s.wall, o.cpu / s.cpu);
    }
}

// Peak memory of the organiser's own process on each size, above what the
// same process takes to start and read an empty file. The input itself is
// counted.
void PrintPeakMemory()
{
    std::printf("\n%10s  %10s  %16s  %8s\n", "statements", "input MB", "organise peak MB",
                "x input");
    const QString nothing = Folder().filePath(u"empty"_s);
    bench::WriteFile(nothing, {});
    const QString organiser = QString::fromUtf8(PENNANT_ORGANISE);
    const double idle = bench::RunProcess({organiser, nothing}).peakMegabytes;
    for (const int statements : kSizes) {
        const QString file = RulesFile(statements);
        const bench::Cost cost = bench::RunProcess({organiser, file});
        if (!cost.ok)
            continue;
        const double input = double(QFile(file).size()) / (1024 * 1024);
        const double used = cost.peakMegabytes - idle;
        std::printf("%10d  %10.1f  %16.1f  %8.2f\n", statements, input, used, used / input);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    PrintPeakMemory();
    return 0;
}
