#include "rules/ValueChecks.h"

#include "rules/AnsiCodec.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The longest part a check accepts: a part must fit nine bytes and its end.
constexpr std::size_t kMaxPart = 9;

bool FitsPart(std::size_t length) { return length <= kMaxPart; }

// Reads like strtol: leading white space, an optional sign, the digits up to
// the first other character; no digits read as 0.
unsigned long ReadUnsigned(const std::string &part)
{
    return static_cast<unsigned long>(std::strtol(part.c_str(), nullptr, 10));
}

bool IsDigits(const char *text)
{
    for (const char *p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    return true;
}

// Splits text at its first '-' and applies check to both sides, the first
// side first; without a '-' the whole text is checked.
template<typename Check>
bool CheckRange(const char *text, Check check)
{
    if (!text)
        return false;
    const char *dash = std::strchr(text, '-');
    if (!dash)
        return FitsPart(std::strlen(text)) && check(text);
    const std::string first(text, dash);
    const std::string second(dash + 1);
    if (!FitsPart(first.size()) || !FitsPart(second.size()))
        return false;
    return check(first.c_str()) && check(second.c_str());
}

} // namespace

bool IsValidClockTime(const char *text)
{
    if (!text)
        return false;
    const char *colon = std::strchr(text, ':');
    if (!colon)
        return false;
    const std::string hours(text, colon);
    const std::string minutes(colon + 1);
    if (!FitsPart(hours.size()) || !FitsPart(minutes.size()))
        return false;
    return ReadUnsigned(hours) <= 24 && ReadUnsigned(minutes) <= 59;
}

bool IsValidTimeRange(const char *text)
{
    return CheckRange(text, IsValidClockTime);
}

bool IsValidPort(const char *text)
{
    if (!text || !*text || !IsDigits(text))
        return false;
    return std::strtol(text, nullptr, 10) <= 65535;
}

bool IsValidPortRange(const char *text)
{
    return CheckRange(text, IsValidPort);
}

// Blanks skipped, an optional sign, the digits up to the first other
// character; no digits read as 0. Reading stops once the number is past 100,
// so a number of any length is refused instead of wrapping round.
bool IsValidPercentage(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int number = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        number = number * 10 + (text[i].unicode() - u'0');
        if (number > 100)
            return false;
    }
    return !(negative && number > 0);
}

bool rules::PassesAnsiCheck(QStringView value, bool (*check)(const char *))
{
    const QByteArray bytes = ToAnsi(value);
    return !bytes.contains('\0') && check(bytes.constData());
}
