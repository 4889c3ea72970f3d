#pragma once

#include <QStringView>
#include <QtGlobal>

namespace rules {

// Two independent 64-bit hashes of a text as the organiser compares texts:
// ASCII letters without regard to case. Equal statements are found by their
// hashes alone; with 128 bits a false match needs far more statements than
// any file holds.
struct FoldedHash
{
    quint64 a = 0xcbf29ce484222325ull;
    quint64 b = 0x84222325cbf29ce4ull;

    void Add(QStringView text)
    {
        for (QChar character : text) {
            char16_t c = character.unicode();
            if (c >= u'A' && c <= u'Z')
                c += u'a' - u'A';
            a = (a ^ c) * 0x100000001b3ull;
            b = (b + c + 1) * 0x9e3779b97f4a7c15ull;
            b ^= b >> 29;
        }
    }
    bool operator==(const FoldedHash &) const = default;
};

} // namespace rules
