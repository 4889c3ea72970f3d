#pragma once

#include <QStringView>

// Checks on values typed into the forms, on narrow strings in the ANSI code
// page (null allowed). Each side of a range is at most nine bytes long; a
// longer one is simply not valid.
bool IsValidClockTime(const char *text);
bool IsValidTimeRange(const char *text);
bool IsValidPort(const char *text);
bool IsValidPortRange(const char *text);

// The start-process form's probability: the number at the start of the text,
// read as the C runtime's atoi reads it, lies in 0..100.
bool IsValidPercentage(QStringView text);

namespace rules {

// Whether check accepts a typed value as Tessel will read it: the whole
// value in the ANSI code page, with '?' for every character the code page
// lacks. A NUL would hide the rest of the value from the check, so a value
// holding one never passes.
bool PassesAnsiCheck(QStringView value, bool (*check)(const char *));

} // namespace rules
