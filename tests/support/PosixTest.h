#pragma once

#include <QTest>

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <functional>

#include <ftw.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Cases that only root can set up (device nodes, files and links of other
// users) are skipped for everybody else, unless PENNANT_NO_ROOT_SKIPS=1 says
// the run must cover them (CI runs as root): there a skip would hide a case
// that stopped running, so it fails instead.
#define PENNANT_REQUIRE_ROOT()                                                                   \
    do {                                                                                         \
        if (::geteuid() != 0) {                                                                  \
            if (qEnvironmentVariableIntValue("PENNANT_NO_ROOT_SKIPS") == 1)                      \
                QFAIL("needs root, and PENNANT_NO_ROOT_SKIPS=1 forbids skipping");               \
            QSKIP("needs root");                                                                 \
        }                                                                                        \
    } while (false)

// Runs work in a forked child, as user (with the group of the same number,
// and groups as the supplementary groups) when that is not the current
// user: root tries things as an ordinary user, and limits set or signals
// raised there cannot end the test run. True when work returned true and
// the child ended normally.
inline bool InChild(uid_t user, const std::function<bool()> &work, const QList<gid_t> &groups = {})
{
    const pid_t child = ::fork();
    if (child == 0) {
        const bool switched = user == ::geteuid()
                              || (::setgroups(size_t(groups.size()), groups.constData()) == 0
                                  && ::setgid(user) == 0 && ::setuid(user) == 0);
        ::_exit(switched && work() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    if (WIFSIGNALED(status))
        qWarning("the child was killed by signal %d", WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Removes a folder and everything in it by the names' bytes, which
// QDir::removeRecursively cannot do for names that are not valid UTF-8.
inline bool RemoveTree(const QByteArray &folder)
{
    const auto remove = [](const char *path, const struct stat *, int, FTW *) { return ::remove(path); };
    return ::nftw(folder.constData(), remove, 16, FTW_DEPTH | FTW_PHYS) == 0;
}
