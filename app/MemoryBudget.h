#pragma once

#include <QtGlobal>

// The memory this program may still take, in bytes: the machine's memory,
// or what a limit on the address space (ulimit -v) leaves of it, whichever
// is less.
qint64 MemoryLeft();

// The largest file the editor opens. Its document takes about 48 bytes of
// memory for every byte of a rule file with short lines (1.0 GB for 21 MB,
// measured with colouring and live problems on); with room for an undo
// step and the live check's copy, a file gets a 64th of the memory left.
// Larger files are for pennant-check and pennant-organise, which hold a
// file in about twice its size.
inline qint64 MostBytesToOpen()
{
    return MemoryLeft() / 64;
}
