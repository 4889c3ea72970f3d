/*
 * Keeps a text's lines in a vector of shared chunks of strings. A line is found by walking chunk
 * sizes from a remembered hint, and a chunk is copied before any write while another copy still
 * shares it. Insert and Remove reshape the chunk list and reset the hint, because chunk starts
 * move. Set keeps the hint, so lines set in order cost a short walk each. Join and ForEach read
 * the chunks in order without copying them.
 */
#include "app/CTextLines.h"

#include <algorithm>

namespace {

// Lines per chunk that a large insertion makes; a small insertion may grow an existing chunk up to
// twice this.
constexpr int kChunk = 1024;

} // namespace

CTextLines::Place CTextLines::Locate(int line) const
{
    // The walk from the hint only goes forward, so the hint is dropped when it lies past the last
    // chunk or after the line sought.
    if (m_hintChunk >= m_chunks.size() || line < m_hintStart) {
        // Lines near the end (an Add's) are found from the end.
        if (line >= m_size / 2)
            return LocateFromEnd(line);
        // The walk starts again from the first chunk, whose start is 0.
        Forget();
    }
    std::size_t chunk = m_hintChunk;
    int start = m_hintStart;
    while (chunk < m_chunks.size() && line >= start + int(m_chunks[chunk]->size())) {
        start += int(m_chunks[chunk]->size());
        ++chunk;
    }
    m_hintChunk = chunk;
    m_hintStart = start;
    return {chunk, line - start};
}

CTextLines::Place CTextLines::LocateFromEnd(int line) const
{
    std::size_t chunk = m_chunks.size();
    int start = m_size;
    // Steps back until a chunk starts at or before line; for line equal to Size() no step is taken
    // and the place is the end.
    while (chunk > 0 && line < start) {
        --chunk;
        start -= int(m_chunks[chunk]->size());
    }
    m_hintChunk = chunk;
    m_hintStart = start;
    return {chunk, line - start};
}

CTextLines::Chunk &CTextLines::Writable(std::size_t chunk)
{
    std::shared_ptr<Chunk> &shared = m_chunks[chunk];
    // Another copy holds this chunk, so it is cloned first and that copy keeps the old lines.
    if (shared.use_count() > 1)
        shared = std::make_shared<Chunk>(*shared);
    return *shared;
}

void CTextLines::Insert(int at, int count)
{
    if (count <= 0)
        return;
    const Place place = Locate(at);
    // Chunk sizes and starts change below, so the hint is reset to the first chunk.
    Forget();
    m_size += count;
    // A chunk that stays within 2048 lines takes the new lines in place. An empty list, or a place
    // at the end, has no chunk here, so it always takes the path below.
    if (place.chunk < m_chunks.size() && int(m_chunks[place.chunk]->size()) + count <= 2 * kChunk) {
        Chunk &chunk = Writable(place.chunk);
        chunk.insert(chunk.begin() + place.offset, std::size_t(count), QString());
        return;
    }
    // A large insertion goes in as chunks of its own, the chunk it falls in
    // split around them.
    std::vector<std::shared_ptr<Chunk>> pieces;
    Chunk tail;
    if (place.chunk < m_chunks.size()) {
        Chunk &chunk = Writable(place.chunk);
        tail.assign(chunk.begin() + place.offset, chunk.end());
        chunk.resize(std::size_t(place.offset));
    }
    // Example: 2500 lines make chunks of 1024, 1024 and 452, followed by the lines that stood
    // after the place.
    for (int left = count; left > 0; left -= kChunk)
        pieces.push_back(std::make_shared<Chunk>(std::size_t(std::min(left, kChunk))));
    if (!tail.empty())
        pieces.push_back(std::make_shared<Chunk>(std::move(tail)));
    const std::size_t after = place.chunk < m_chunks.size() ? place.chunk + 1 : m_chunks.size();
    m_chunks.insert(m_chunks.begin() + std::ptrdiff_t(after), pieces.begin(), pieces.end());
    // An insertion at a chunk's first line leaves that chunk empty; empty chunks are taken out of
    // the list.
    m_chunks.erase(std::remove_if(m_chunks.begin(), m_chunks.end(),
                                  [](const std::shared_ptr<Chunk> &chunk) { return chunk->empty(); }),
                   m_chunks.end());
}

void CTextLines::Remove(int at, int count)
{
    // Count is cut to the lines from at to the end, and nothing happens when none remain.
    count = std::min(count, m_size - at);
    if (count <= 0)
        return;
    Place place = Locate(at);
    Forget();
    m_size -= count;
    while (count > 0) {
        const int inChunk = std::min(count, int(m_chunks[place.chunk]->size()) - place.offset);
        // A chunk that is removed whole is erased, so place.chunk already names the next one; a
        // chunk that is only partly removed is cut, and the walk moves past it.
        if (place.offset == 0 && inChunk == int(m_chunks[place.chunk]->size())) {
            m_chunks.erase(m_chunks.begin() + std::ptrdiff_t(place.chunk));
        } else {
            Chunk &chunk = Writable(place.chunk);
            chunk.erase(chunk.begin() + place.offset, chunk.begin() + place.offset + inChunk);
            ++place.chunk;
        }
        place.offset = 0;
        count -= inChunk;
    }
}

void CTextLines::Set(int line, const QString &text)
{
    const Place place = Locate(line);
    // Only the chunk that holds line is copied when shared, and the hint left by Locate keeps the
    // next line's lookup short.
    Writable(place.chunk)[std::size_t(place.offset)] = text;
}

QString CTextLines::Join(QStringView separator, std::vector<qsizetype> &starts) const
{
    qsizetype total = 0;
    // Sizes are summed first so the text is allocated once; this counts one separator more than is
    // written.
    ForEach([&](const QString &line) { total += line.size() + separator.size(); });
    QString text;
    text.reserve(total);
    starts.clear();
    starts.reserve(std::size_t(m_size));
    ForEach([&](const QString &line) {
        // The separator goes before every line but the first, and starts holds each line's offset
        // in text. For example, "ab" and "c" joined by a newline give "ab\nc" with starts 0 and 3.
        if (!starts.empty())
            text += separator;
        starts.push_back(text.size());
        text += line;
    });
    return text;
}

void CTextLines::ForEach(const std::function<void(const QString &)> &visit) const
{
    for (const std::shared_ptr<Chunk> &chunk : m_chunks) {
        for (const QString &line : *chunk)
            visit(line);
    }
}
