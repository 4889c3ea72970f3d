/*
 * Writes synthetic rule files and measures commands run on them. RuleSetWriter appends rule blocks
 * to a RuleSet until a size limit is met, keeping every statement's bare text beside the file.
 * RunProcess spawns a command with its output in a file, under GNU time when it is installed, and
 * reports wall and CPU time, peak memory and success. Now and Since time work done in this
 * process, and MedianCost reduces repeated runs to one figure per measure.
 */
#include "BenchSupport.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace Qt::StringLiterals;

namespace bench {
namespace {

// A mix of what the commands meet: many scope headers repeated across the
// file, statements repeated in other letter case, comments of both kinds,
// blank lines, indentation, values with blanks inside parentheses, and a
// Chinese path in every fourth statement.
class RuleSetWriter final
{
public:
    // The generator is seeded with a constant, so the same size always yields the same rule set.
    RuleSetWriter(const RuleSetSize &size, RuleSet &set)
        : m_size(size), m_set(set), m_random(20240611), m_vendors(VendorsFor(size))
    {
    }

    void Write()
    {
        while (!Done())
            WriteRule();
    }

private:
    bool Done() const
    {
        // A limit of zero is ignored, and writing stops as soon as any set limit is met. Done is
        // checked only between statements and rules, so a block's "}" and blank line still follow.
        return (m_size.statements > 0 && m_set.statementCount >= m_size.statements)
            || (m_size.lines > 0 && m_set.lineCount >= m_size.lines)
            || (m_size.bytes > 0 && m_set.rules.size() >= m_size.bytes);
    }

    // Headers repeat more often the larger the set: about one vendor for
    // every forty statements.
    static int VendorsFor(const RuleSetSize &size)
    {
        // The statement count is estimated from whichever limit is set. Example: 8000 lines give
        // 4000 statements and 110 vendors; 6000000 bytes give 100000 statements and 2510 vendors.
        const qsizetype statements = size.statements ? size.statements
            : size.lines                             ? size.lines / 2
                                                     : size.bytes / 60;
        return int(statements / 40) + 10;
    }

    // A number from 0 to below - 1, taken as the generator's output modulo below.
    int Random(int below) { return int(m_random() % unsigned(below)); }

    std::string Header()
    {
        // Of 100 picks: 5 give global, 5 give path(*), and the rest give a vendor path, of which
        // picks 10 to 29 carry ">.3".
        const int pick = Random(100);
        if (pick < 5)
            return "global";
        if (pick < 10)
            return "path(*)";
        return "path(C:\\Program Files\\Vendor " + std::to_string(Random(m_vendors)) + "\\app.exe)"
            + (pick < 30 ? ">.3" : "");
    }

    std::string FreshStatement()
    {
        static const char *const keywords[] = {"pcl:", "pol:", "prl:", "file_write:", "file_new:",
                                               "reg_write:", "net_con:", "mod:"};
        static const char *const verdicts[] = {"deny", "allow", "deny,kill", "file_readonly"};
        // "用户" and "文档" in GB18030.
        static const std::string user = "\xD3\xC3\xBB\xA7";
        static const std::string documents = "\xCE\xC4\xB5\xB5";
        std::string statement = keywords[Random(8)];
        // Of 8 picks: 0 and 1 give no path, 2 and 3 give the GB18030 folder names, and 4 to 7 give
        // ASCII ones.
        const int path = Random(8);
        if (path >= 2)
            statement += "path(C:\\Users\\" + (path < 4 ? user : "user") + " "
                + std::to_string(Random(5000)) + "\\" + (path < 4 ? documents : "AppData")
                + "\\file " + std::to_string(Random(100000)) + ".dat),";
        return statement + "action(" + verdicts[Random(4)] + ");";
    }

    std::string Statement()
    {
        // One statement in ten, once any exist, repeats an earlier one, and repeats are not kept
        // for later picks.
        if (m_written.empty() || Random(10) != 0) {
            m_written.push_back(FreshStatement());
            return m_written.back();
        }
        std::string again = m_written[size_t(Random(int(m_written.size())))];
        // Half the repeats subtract 32 from the first byte, so the leading lowercase keyword
        // letter becomes uppercase.
        if (Random(2) == 0)
            again[0] = char(again[0] - ('a' - 'A'));
        return again;
    }

    void Line(const QByteArray &text)
    {
        m_set.rules += text;
        // Lines end in CRLF, and lineCount counts every line, comments and blanks included.
        m_set.rules += "\r\n";
        ++m_set.lineCount;
    }

    void WriteRule()
    {
        Line("#" + QByteArray::fromStdString(Header()));
        Line("{");
        // Each block gets 1 to 10 statements, fewer when a limit is met inside it.
        for (int n = 1 + Random(10); n > 0 && !Done(); --n)
            WriteStatement(Statement());
        Line("}");
        if (Random(2) == 0)
            Line({});
    }

    void WriteStatement(const std::string &statement)
    {
        // Of 16 picks: 0 adds a comment line before the statement, 1 indents it, and 2 adds a
        // block comment after it.
        const int pick = Random(16);
        if (pick == 0)
            Line("// checked by the service desk");
        const QByteArray text = QByteArray::fromStdString(statement);
        Line((pick == 1 ? "    " : "") + text + (pick == 2 ? "  /* temporary */" : ""));
        // statementLines gets the bare statement, without indent or comments, one per line.
        m_set.statementLines += text + '\n';
        ++m_set.statementCount;
    }

    RuleSetSize m_size;
    RuleSet &m_set;
    std::mt19937 m_random;
    int m_vendors;
    std::vector<std::string> m_written;
};

double Seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

double Seconds(const timespec &time)
{
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// Each entry "NAME=value" sets or replaces that variable in a copy of this process's environment.
std::vector<std::string> EnvironmentWith(const QStringList &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : variables) {
        const qsizetype equals = variable.indexOf(u'=');
        environment.insert(variable.left(equals), variable.mid(equals + 1));
    }
    std::vector<std::string> list;
    for (const QString &entry : environment.toStringList())
        list.push_back(entry.toStdString());
    return list;
}

std::vector<char *> Pointers(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (std::string &s : strings)
        pointers.push_back(s.data());
    // Null-terminated, as posix_spawnp needs; the pointers stay valid only while strings is
    // neither changed nor destroyed.
    pointers.push_back(nullptr);
    return pointers;
}

// The peak a kernel reports for a spawned child counts the memory of the
// process it was spawned from, this large one; GNU time's own child starts
// from a small process, so time's figure is the program's own.
const char *const kTime = "/usr/bin/time";

QString PeakReportFile()
{
    // The static folder lives until the program ends, and every run writes the same file.
    static QTemporaryDir folder;
    return folder.filePath(u"peak"_s);
}

QStringList Wrapped(const QStringList &arguments)
{
    if (!QFile::exists(QString::fromLatin1(kTime)))
        return arguments;
    // GNU time's %M is the peak resident set in kilobytes, and -o writes it to the report file.
    return QStringList{QString::fromLatin1(kTime), u"-f"_s, u"%M"_s, u"-o"_s, PeakReportFile()}
        + arguments;
}

double ReportedPeakMegabytes(const rusage &usage)
{
    // Without the time wrapper, ru_maxrss (kilobytes on Linux) of the spawned child is used.
    if (!QFile::exists(QString::fromLatin1(kTime)))
        return double(usage.ru_maxrss) / 1024;
    // time puts a line about a failed exit status before the figure.
    return ReadFile(PeakReportFile()).trimmed().split('\n').last().toDouble() / 1024;
}

} // namespace

RuleSet MakeRuleSet(const RuleSetSize &size)
{
    RuleSet set;
    RuleSetWriter(size, set).Write();
    return set;
}

Clock Now()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double>(wall).count(), Seconds(cpu)};
}

Cost Since(const Clock &start)
{
    const Clock now = Now();
    return {now.wall - start.wall, now.cpu - start.cpu};
}

Cost RunProcess(const QStringList &arguments, const QString &outputFile,
                const QStringList &environment)
{
    std::vector<std::string> argumentStrings;
    for (const QString &argument : Wrapped(arguments))
        argumentStrings.push_back(argument.toStdString());
    std::vector<std::string> environmentStrings = EnvironmentWith(environment);
    std::vector<char *> argv = Pointers(argumentStrings);
    std::vector<char *> envp = Pointers(environmentStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to outputFile, truncated or created with mode 0644.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.toLocal8Bit().constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const double start = Now().wall;
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    // posix_spawnp searches PATH for argv[0]. If the spawn fails, the wait is skipped and usage
    // stays zero.
    const bool ran = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0
        && wait4(pid, &status, 0, &usage) == pid;
    posix_spawn_file_actions_destroy(&actions);
    Cost cost;
    cost.wall = Now().wall - start;
    cost.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    cost.peakMegabytes = ReportedPeakMegabytes(usage);
    // The run counts as ok only when it was spawned, waited for and exited normally with status 0.
    cost.ok = ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // Example: 3, 1, 2 and 4 sort to 1, 2, 3 and 4, and the median is (2 + 3) / 2 = 2.5; an empty
    // list gives 0.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Cost MedianCost(const std::vector<Cost> &costs)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> peak;
    Cost median;
    for (const Cost &cost : costs) {
        wall.push_back(cost.wall);
        cpu.push_back(cost.cpu);
        peak.push_back(cost.peakMegabytes);
        // Each measure takes its own median, so the result may match no single run, and any failed
        // run clears ok.
        median.ok = median.ok && cost.ok;
    }
    median.wall = Median(wall);
    median.cpu = Median(cpu);
    median.peakMegabytes = Median(peak);
    return median;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace bench
