#pragma once

// Checks on values typed into the forms, on narrow strings in the ANSI code
// page (null allowed). Each side of a range is at most nine bytes long; a
// longer one is simply not valid.
bool IsValidClockTime(const char *text);
bool IsValidTimeRange(const char *text);
bool IsValidPort(const char *text);
bool IsValidPortRange(const char *text);

#include <QStringView>

// The start-process form's probability: the number at the start of the text,
// read as the C runtime's atoi reads it, lies in 0..100.
bool IsValidPercentage(QStringView text);
