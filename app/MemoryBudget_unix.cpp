#include "app/MemoryBudget.h"

#include <QFile>

#include <algorithm>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The address space mapped now, libraries and thread stacks included.
qint64 AddressSpaceInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong();
    return pages * ::sysconf(_SC_PAGESIZE);
}

} // namespace

qint64 MemoryLeft()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    // A machine that does not say is taken to have room: the read itself
    // still stops at 2 GiB.
    qint64 left = pages > 0 ? qint64(pages) * ::sysconf(_SC_PAGESIZE) : std::numeric_limits<qint64>::max();
    rlimit limit = {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        left = std::min(left, qint64(limit.rlim_cur) - AddressSpaceInUse());
    return std::max<qint64>(left, 0);
}
