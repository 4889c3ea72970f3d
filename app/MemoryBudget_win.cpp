#include "app/MemoryBudget.h"

#include <algorithm>
#include <limits>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

qint64 MemoryLeft()
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    // A machine that does not say is taken to have room: the read itself
    // still stops at 2 GiB.
    if (!::GlobalMemoryStatusEx(&status))
        return std::numeric_limits<qint64>::max();
    return qint64(std::min(status.ullTotalPhys, status.ullAvailVirtual));
}
