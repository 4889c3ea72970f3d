// Fuzzes the organiser on arbitrary bytes. Besides not crashing, leaking or
// tripping a sanitizer, it must give the same text as a plain model that
// follows the rules step by step on std::string, one character at a time,
// without the shortcuts that make the real one fast: header ranks, key
// prefixes, word-wise comparison, memchr and backward scans.

#include "rules/AnsiCodec.h"
#include "rules/Organiser.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace model {

using Characters = std::vector<std::string>;

bool Within(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// GB18030: a lead byte 81..FE followed by 40..7E or 80..FE, or by 30..39,
// 81..FE, 30..39. Any other byte is a character of its own.
size_t LengthAt(const std::string &text, size_t i)
{
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const size_t left = text.size() - i;
    if (!Within(at(0), 0x81, 0xFE) || left < 2)
        return 1;
    if (Within(at(1), 0x40, 0x7E) || Within(at(1), 0x80, 0xFE))
        return 2;
    if (left >= 4 && Within(at(1), 0x30, 0x39) && Within(at(2), 0x81, 0xFE) && Within(at(3), 0x30, 0x39))
        return 4;
    return 1;
}

Characters Split(const std::string &text)
{
    Characters characters;
    for (size_t i = 0; i < text.size(); i += characters.back().size())
        characters.push_back(text.substr(i, LengthAt(text, i)));
    return characters;
}

std::string StripComments(const Characters &text)
{
    enum { Normal, Parenthesis, LineComment, BlockComment } state = Normal;
    std::string previous; // empty: none
    long depth = 0;
    std::string out;
    for (const std::string &c : text) {
        if (state == Normal) {
            if (c == "/" && previous == "/")
                state = LineComment;
            else if (c == "*" && previous == "/")
                state = BlockComment;
            else if (c != "/")
                out += (previous == "/" ? "/" : "") + c;
            if (c == "(") {
                state = Parenthesis;
                depth = 1;
            }
            previous = c;
        } else if (state == Parenthesis) {
            out += c;
            depth += c == "(" ? 1 : c == ")" ? -1 : 0;
            state = depth == 0 ? Normal : Parenthesis;
            previous = c;
        } else if (state == LineComment) {
            const bool ends = c == "\n" && previous != "\\";
            out += ends ? "\n" : "";
            state = ends ? Normal : LineComment;
            previous = ends ? "" : c;
        } else {
            const bool ends = c == "/" && previous == "*";
            state = ends ? Normal : BlockComment;
            previous = ends ? "" : c;
        }
    }
    return out;
}

// Whether each character stands inside parentheses, where everything is
// value text. A ')' with none open is an ordinary character.
std::vector<bool> InsideParentheses(const Characters &text)
{
    std::vector<bool> inside;
    long depth = 0;
    for (const std::string &c : text) {
        if (c == ")" && depth > 0)
            --depth;
        inside.push_back(depth > 0 || c == "(");
        if (c == "(")
            ++depth;
    }
    return inside;
}

std::string CompactBlanks(const Characters &text)
{
    const std::vector<bool> inside = InsideParentheses(text);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (inside[i] || (text[i] != " " && text[i] != "\r" && text[i] != "\n"))
            out += text[i];
    }
    return out;
}

std::string Folded(const Characters &characters, size_t from, size_t to)
{
    std::string key;
    for (size_t i = from; i < to; ++i) {
        const std::string &c = characters[i];
        key += c.size() == 1 && Within(static_cast<unsigned char>(c[0]), 'A', 'Z')
            ? std::string(1, char(c[0] + 32)) : c;
    }
    return key;
}

std::string Joined(const Characters &characters, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to; ++i)
        text += characters[i];
    return text;
}

struct Record
{
    std::string headerKey, statementKey, header, statement;
};

// The first of the wanted characters outside parentheses at or after from.
size_t Find(const Characters &text, const std::vector<bool> &inside, size_t from, const std::string &wanted)
{
    while (from < text.size() && (inside[from] || wanted.find(text[from]) == std::string::npos))
        ++from;
    return from;
}

// A header ends at "{"; at "#" the next header starts instead, and at ";"
// or "}" the header has no block, whose statements run to the next "}" or
// "#". A block ends at "}"; at "#" it is left open and the next header
// starts.
std::vector<Record> Cut(const Characters &text)
{
    const std::vector<bool> inside = InsideParentheses(text);
    std::vector<Record> records;
    for (size_t from = 0;;) {
        const size_t hash = Find(text, inside, from, "#");
        if (hash >= text.size())
            return records;
        const size_t open = Find(text, inside, hash + 1, "#{;}");
        if (open >= text.size())
            return records;
        if (text[open] != "{") {
            const size_t stop = text[open] == "#" ? open : Find(text, inside, open, "#}");
            from = stop < text.size() && text[stop] == "}" ? stop + 1 : stop;
            continue;
        }
        const size_t close = Find(text, inside, open + 1, "#}");
        if (close >= text.size())
            return records;
        from = close;
        if (text[close] == "#")
            continue;
        size_t start = open + 1;
        for (size_t i = start; i < close; ++i) {
            if (inside[i] || text[i] != ";")
                continue;
            records.push_back({Folded(text, hash + 1, open), Folded(text, start, i + 1),
                               Joined(text, hash + 1, open), Joined(text, start, i + 1)});
            start = i + 1;
        }
        from = close + 1;
    }
}

// The text, or "" when nothing is organised.
std::string Organise(const std::string &buffer)
{
    std::vector<Record> records = Cut(Split(CompactBlanks(Split(StripComments(Split(buffer))))));
    if (records.empty())
        return {};
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return a.headerKey != b.headerKey ? a.headerKey < b.headerKey : a.statementKey < b.statementKey;
    });
    std::string out;
    const Record *previous = nullptr;
    for (const Record &record : records) {
        if (previous && previous->headerKey == record.headerKey
            && previous->statementKey == record.statementKey)
            continue;
        if (!previous || previous->headerKey != record.headerKey)
            out += (previous ? "}\r\n#" : "#") + record.header + "\r\n{\r\n";
        out += record.statement + "\r\n";
        previous = &record;
    }
    return out + "}";
}

} // namespace model

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string buffer(reinterpret_cast<const char *>(data), size);
    const rules::OrganisedBytes organised = rules::OrganiseBytes(QByteArrayView(data, qsizetype(size)));
    const std::string expected = model::Organise(buffer);
    const bool organisedAsExpected = organised.outcome == rules::OrganiseOutcome::Organised
        ? organised.text.toStdString() == expected
        : organised.text.isEmpty() && expected.empty()
            && (organised.outcome == rules::OrganiseOutcome::Empty) == (size == 0);
    if (!organisedAsExpected) {
        std::fprintf(stderr, "organiser and model differ\n--- organiser\n%s\n--- model\n%s\n",
                     organised.text.constData(), expected.c_str());
        std::abort();
    }
    // The buffer's way in, through UTF-16 text.
    if (size < 4096)
        rules::Organise(rules::FromGb18030(QByteArrayView(data, qsizetype(size))));
    return 0;
}
