#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

// A text's lines in chunks that copies share: a copy of a million lines
// costs a thousand pointers, and a change to a shared chunk copies that
// chunk alone. The live check reads a copy on its own thread while the
// editor goes on changing the lines.
class CTextLines final
{
public:
    int Size() const { return m_size; }
    // count empty lines before line at (at the end when at is Size()).
    void Insert(int at, int count);
    void Remove(int at, int count);
    void Set(int line, const QString &text);
    // The lines joined by separator, with where each starts.
    QString Join(QStringView separator, std::vector<qsizetype> &starts) const;
    // Calls visit with each line in order.
    void ForEach(const std::function<void(const QString &)> &visit) const;

private:
    using Chunk = std::vector<QString>;
    struct Place
    {
        std::size_t chunk;
        int offset;
    };

    Place Locate(int line) const;
    Place LocateFromEnd(int line) const;
    Chunk &Writable(std::size_t chunk);
    void Forget() const { m_hintChunk = 0; m_hintStart = 0; }

    std::vector<std::shared_ptr<Chunk>> m_chunks;
    int m_size = 0;
    // Where the last line looked up stood, since lines are mostly set in order.
    mutable std::size_t m_hintChunk = 0;
    mutable int m_hintStart = 0;
};
