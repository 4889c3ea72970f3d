// How fast and how lean the organiser is on large rule sets, against the
// yardstick of `LC_ALL=C sort -f -u` on the same statements one per line.
//
//   bench_organise                    the benchmarks, then the time ratios
//                                     and the peak memory of each size
//   bench_organise --peak FILE        (internal) organise FILE, print the
//                                     peak memory in kB
//   bench_organise --peak-idle -      (internal) the same without FILE

#include "rules/Organiser.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSizes[] = {10'000, 100'000, 1'000'000};

struct RuleSet
{
    QByteArray rules;      // as an analyst's rules.txt might look
    QString statementFile; // the same statements, one per line, for sort
};

// A mix of what organising meets: many scope headers repeated across the
// file, statements repeated in other letter case, comments of both kinds,
// blank lines, indentation, and values with blanks inside parentheses.
class RuleSetWriter final
{
public:
    RuleSetWriter(int statements, QByteArray &rules, QByteArray &lines)
        : m_left(statements), m_rules(rules), m_lines(lines), m_random(20240611)
    {
    }

    void Write()
    {
        while (m_left > 0)
            WriteRule();
    }

private:
    int Random(int below) { return int(m_random() % unsigned(below)); }

    std::string Header()
    {
        const int pick = Random(100);
        if (pick < 5)
            return "global";
        if (pick < 10)
            return "path(*)";
        return "path(C:\\Program Files\\Vendor " + std::to_string(Random(m_left / 40 + 10))
            + "\\app.exe)" + (pick < 30 ? ">.3" : "");
    }

    std::string FreshStatement()
    {
        static const char *const keywords[] = {"pcl:", "pol:", "prl:", "file_write:", "file_new:",
                                               "reg_write:", "net_con:", "mod:"};
        static const char *const verdicts[] = {"deny", "allow", "deny,kill", "file_readonly"};
        // "用户" and "文档" in GB18030: a Chinese path in every fourth statement.
        static const std::string user = "\xD3\xC3\xBB\xA7";
        static const std::string documents = "\xCE\xC4\xB5\xB5";
        std::string statement = keywords[Random(8)];
        const int path = Random(8);
        if (path >= 2)
            statement += "path(C:\\Users\\" + (path < 4 ? user : "user") + " "
                + std::to_string(Random(5000)) + "\\" + (path < 4 ? documents : "AppData")
                + "\\file " + std::to_string(Random(100000)) + ".dat),";
        return statement + "action(" + verdicts[Random(4)] + ");";
    }

    std::string Statement()
    {
        if (m_written.empty() || Random(10) != 0) {
            m_written.push_back(FreshStatement());
            return m_written.back();
        }
        std::string again = m_written[size_t(Random(int(m_written.size())))];
        if (Random(2) == 0)
            again[0] = char(again[0] - ('a' - 'A'));
        return again;
    }

    void WriteRule()
    {
        m_rules += "#" + QByteArray::fromStdString(Header()) + "\r\n{\r\n";
        for (int n = 1 + Random(10); n > 0 && m_left > 0; --n, --m_left)
            WriteLine(Statement());
        m_rules += Random(2) == 0 ? "}\r\n\r\n" : "}\r\n";
    }

    void WriteLine(const std::string &statement)
    {
        const int pick = Random(16);
        if (pick == 0)
            m_rules += "// checked by the service desk\r\n";
        m_rules += pick == 1 ? "    " : "";
        m_rules += QByteArray::fromStdString(statement);
        m_rules += pick == 2 ? "  /* temporary */\r\n" : "\r\n";
        m_lines += QByteArray::fromStdString(statement) + '\n';
    }

    int m_left;
    QByteArray &m_rules;
    QByteArray &m_lines;
    std::mt19937 m_random;
    std::vector<std::string> m_written;
};

QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString FileFor(int statements, QStringView kind)
{
    return Folder().filePath(u"%1.%2"_s.arg(statements).arg(kind));
}

QString RulesFile(int statements)
{
    return FileFor(statements, u"rules");
}

const RuleSet &Rules(int statements)
{
    static std::map<int, RuleSet> sets;
    RuleSet &set = sets[statements];
    if (set.rules.isEmpty()) {
        QByteArray lines;
        RuleSetWriter(statements, set.rules, lines).Write();
        set.statementFile = FileFor(statements, u"lines");
        WriteFile(set.statementFile, lines);
        WriteFile(RulesFile(statements), set.rules);
    }
    return set;
}

// Wall and CPU seconds per iteration of the last run of each benchmark. The
// machine may be shared, so the CPU times give the steadier ratio; sort's
// are those of its process, all its threads together.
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

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double Seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// Runs sort with LC_ALL=C, so that it compares bytes; its CPU seconds, or
// a negative number when it could not be run or failed.
double RunSort(const std::string &file)
{
    std::string arguments[] = {"sort", "-f", "-u", "-o", "/dev/null", file};
    char *argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(),
                    arguments[3].data(), arguments[4].data(), arguments[5].data(), nullptr};
    std::string environment[] = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
    char *envp[] = {environment[0].data(), environment[1].data(), nullptr};
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, envp) != 0
        || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

void Record(benchmark::State &state, const char *name, Timing total)
{
    const double iterations = double(state.iterations());
    Timings()[{name, int(state.range(0))}] = {total.wall / iterations, total.cpu / iterations};
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Organise(benchmark::State &state)
{
    const QByteArray &rules = Rules(int(state.range(0))).rules;
    Timing total;
    for (auto _ : state) {
        const double wall = WallSeconds();
        const double cpu = ThreadCpuSeconds();
        benchmark::DoNotOptimize(rules::OrganiseBytes(rules));
        total.cpu += ThreadCpuSeconds() - cpu;
        total.wall += WallSeconds() - wall;
        state.SetIterationTime(WallSeconds() - wall);
    }
    Record(state, "organise", total);
    state.SetBytesProcessed(state.iterations() * rules.size());
}

void SortFoldUnique(benchmark::State &state)
{
    const std::string file = Rules(int(state.range(0))).statementFile.toStdString();
    Timing total;
    for (auto _ : state) {
        const double wall = WallSeconds();
        const double cpu = RunSort(file);
        if (cpu < 0) {
            state.SkipWithError("sort could not be run");
            return;
        }
        total.cpu += cpu;
        total.wall += WallSeconds() - wall;
        state.SetIterationTime(WallSeconds() - wall);
    }
    Record(state, "sort", total);
}

// The buffer's way in: UTF-16 text converted to GB18030 and back.
void OrganiseText(benchmark::State &state)
{
    const QString text = QString::fromLatin1(Rules(int(state.range(0))).rules);
    for (auto _ : state)
        benchmark::DoNotOptimize(rules::Organise(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Organise)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SortFoldUnique)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OrganiseText)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->UseRealTime()->Unit(benchmark::kMillisecond);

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

// Kilobytes: the most this process has held in memory at once.
long PeakKilobytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

long PeakOf(const QStringList &arguments)
{
    QProcess process;
    process.start(QFile::symLinkTarget(u"/proc/self/exe"_s), arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return process.readAllStandardOutput().trimmed().toLong();
}

// Peak memory is measured in fresh processes, so that neither the other
// sizes' rule sets nor the benchmark library count: a process that reads
// the file and organises it, less one that only starts up. The input itself
// is counted.
void PrintPeakMemory()
{
    std::printf("\n%10s  %10s  %16s  %8s\n", "statements", "input MB", "organise peak MB",
                "x input");
    const long idle = PeakOf({u"--peak-idle"_s, u"-"_s});
    for (const int statements : kSizes) {
        const QString file = RulesFile(statements);
        const long peak = QFile::exists(file) ? PeakOf({u"--peak"_s, file}) : -1;
        if (peak < 0 || idle < 0)
            continue;
        const double input = double(QFile(file).size());
        const double used = double(peak - idle) * 1024;
        std::printf("%10d  %10.1f  %16.1f  %8.2f\n", statements, input / 1e6, used / 1e6,
                    used / input);
    }
}

int PeakRun(const char *mode, const char *path)
{
    if (std::strcmp(mode, "--peak") == 0) {
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QByteArray rules = file.readAll();
        if (rules::OrganiseBytes(rules).outcome != rules::OrganiseOutcome::Organised)
            return 1;
    }
    std::printf("%ld\n", PeakKilobytes());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strncmp(argv[1], "--peak", 6) == 0)
        return PeakRun(argv[1], argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    PrintPeakMemory();
    return 0;
}
