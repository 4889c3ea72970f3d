// pennant-check against pennant-organise on the same rule file of a million
// statements, whole process against whole process, side by side in one run:
// the checker should cost at most 1.5 times the organiser's time and peak at
// most four times the text's size in UTF-16.
//
//   bench_check [STATEMENTS] [ROUNDS] [FILE]   defaults 1000000 and 3; FILE
//                                              keeps the generated rules

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A mix of what rule files hold: many headers repeated across the file,
// Chinese paths (GB18030), comments, indentation, every tenth statement a
// duplicate and a few values the forms would refuse.
class RuleFileWriter final
{
public:
    // The fixed seed makes the generated rules the same for a given statement count, so every
    // round of both programs reads the same input.
    explicit RuleFileWriter(int statements) : m_left(statements), m_random(20261216) {}

    QByteArray Write()
    {
        while (m_left > 0)
            WriteBlock();
        return m_out;
    }

private:
    // Modulo of the generator's output gives a value from 0 to below - 1; below must be positive.
    int Random(int below) { return int(m_random() % unsigned(below)); }

    void WriteBlock()
    {
        // Header numbers fall in 0..4999, so with many blocks the same header recurs; numbers
        // divisible by 3 (for example 4998) also get ">.2".
        const int header = Random(5000);
        m_out += "#path(C:\\Program Files\\Vendor " + QByteArray::number(header) + "\\app.exe)"
            + (header % 3 == 0 ? ">.2" : "") + "\r\n{\r\n";
        // A block takes 1 to 12 statements but stops as soon as m_left reaches zero, so the file
        // holds exactly the requested count; m_left is decremented here, not in WriteStatement.
        for (int n = 1 + Random(12); n > 0 && m_left > 0; --n, --m_left)
            WriteStatement();
        m_out += "}\r\n";
    }

    void WriteStatement()
    {
        static const char *const kinds[] = {
            "pcl:path(%1.exe),action(deny&&kfthread);",
            "file_write:path(C:\\\xD3\xC3\xBB\xA7\\%1\\*.docx),action(file_pathto,D:\\bak);",
            "net_con:protocol(TCP),dstaddress(10.0.%1.1),dstport(443),action(allow);",
            "reg_write:path(HKLM\\Software\\Vendor%1),action(deny&&sfprocess);",
            "mod:calc(md5,%1abcdef0123456789),action(deny&&run,C:\\t.exe);",
        };
        // One draw of 0..99 decides several things: below 3 adds a comment line, below 10 fixes
        // the number at 7, odd values indent, and 99 alters the port.
        const int pick = Random(100);
        if (pick < 3)
            m_out += "    // checked by the service desk\r\n";
        const QByteArray number = QByteArray::number(pick < 10 ? 7 : Random(1'000'000));
        QByteArray statement = kinds[Random(5)];
        statement.replace("%1", number);
        // Only the net_con kind contains "443", so this changes nothing in the other four kinds.
        if (pick == 99)
            statement.replace("443", "70000");
        m_out += (pick % 2 ? "    " : "") + statement + "\r\n";
    }

    int m_left;
    std::mt19937 m_random;
    QByteArray m_out;
};

struct Run
{
    double wall = 0;
    double cpu = 0;
    long peakKilobytes = 0;
    int exitCode = -1;
};

// Example: 2 s and 500000 µs give 2.5.
double Seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

// The program on the file, its output to /dev/null.
Run Measure(const std::string &program, const std::string &file)
{
    // posix_spawn takes non-const char pointers, so the strings live in this array for the whole
    // call, and argv ends in nullptr.
    std::string arguments[] = {program, file};
    char *argv[] = {arguments[0].data(), arguments[1].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors still get written, so their cost is counted, but nothing reaches the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    const auto start = std::chrono::steady_clock::now();
    // posix_spawn does no PATH search here, so program must be a path. If the spawn or the wait
    // fails, the Run keeps zero times and exit code -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        // On Linux ru_maxrss is in kilobytes, which the printout divides by 1024 for MB.
        run.peakKilobytes = usage.ru_maxrss;
        // A child ended by a signal is reported as -1, like a failed spawn.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // With an even count this takes the upper middle: four values give index 2.
    return values[values.size() / 2];
}

struct Summary
{
    double wall;
    double cpu;
    long peakKilobytes;
};

Summary Summarise(const std::vector<Run> &runs)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    long peak = 0;
    for (const Run &run : runs) {
        wall.push_back(run.wall);
        cpu.push_back(run.cpu);
        // Memory is reported as the largest peak of all rounds, not a median.
        peak = std::max(peak, run.peakKilobytes);
    }
    return {Median(wall), Median(cpu), peak};
}

} // namespace

int main(int argc, char *argv[])
{
    // atoi yields 0 for a non-number, which makes an empty rule file.
    const int statements = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    // At least one round, so Median and front() never see an empty vector.
    const int rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 3);
    QTemporaryDir folder;
    const QByteArray rules = RuleFileWriter(statements).Write();
    // Without FILE the rules live in the temporary folder and are removed when main returns.
    const std::string file = argc > 3 ? std::string(argv[3]) : folder.filePath(QStringLiteral("rules.txt")).toStdString();
    QFile out(QString::fromStdString(file));
    if (!out.open(QIODevice::WriteOnly) || out.write(rules) != rules.size())
        return 2;
    out.close();
    const QString text = QStringDecoder("GB18030").decode(rules);
    // Each UTF-16 code unit is 2 bytes, so this is the text's size in kilobytes.
    const double utf16Kilobytes = double(text.size()) * 2 / 1024;

    std::vector<Run> check;
    std::vector<Run> organise;
    for (int round = 0; round < rounds; ++round) { // alternating, so that load falls on both alike
        organise.push_back(Measure(PENNANT_ORGANISE, file));
        check.push_back(Measure(PENNANT_CHECK, file));
    }
    const Summary c = Summarise(check);
    const Summary o = Summarise(organise);
    std::printf("%d statements, %.1f MB file, %.1f MB as UTF-16, %d rounds (medians)\n", statements,
                double(rules.size()) / 1048576, utf16Kilobytes / 1024, rounds);
    std::printf("%-18s %9s %9s %10s\n", "", "wall s", "CPU s", "peak MB");
    std::printf("%-18s %9.2f %9.2f %10.1f\n", "pennant-organise", o.wall, o.cpu, double(o.peakKilobytes) / 1024);
    std::printf("%-18s %9.2f %9.2f %10.1f\n", "pennant-check", c.wall, c.cpu, double(c.peakKilobytes) / 1024);
    std::printf("check / organise: wall %.2f, CPU %.2f (goal <= 1.5)\n", c.wall / o.wall, c.cpu / o.cpu);
    std::printf("check peak / UTF-16 text: %.2f (goal <= 4)\n", double(c.peakKilobytes) / utf16Kilobytes);
    // Only the first round's exit codes are shown.
    std::printf("exit codes: check %d, organise %d\n", check.front().exitCode, organise.front().exitCode);
    return 0;
}
