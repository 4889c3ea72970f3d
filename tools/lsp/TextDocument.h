#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// A document as the client holds it: its text, its version and where its
// lines start, so that the protocol's positions (0-based line and UTF-16
// column) and the checker's offsets turn into each other. A line ends at
// "\n", as pennant-check counts lines; "\r" before it belongs to no column.
namespace lsp {

struct Position
{
    qsizetype line = 0;
    qsizetype character = 0;
    bool operator==(const Position &) const = default;
};

class TextDocument final
{
public:
    TextDocument(QString text, int version);

    const QString &Text() const { return m_text; }
    int Version() const { return m_version; }
    qsizetype LineCount() const { return qsizetype(m_lineStarts.size()); }

    // The offset of position; nothing for a line past the last. A column
    // past the line's end stands for its end, as the protocol allows.
    std::optional<qsizetype> Offset(Position position) const;
    Position PositionOf(qsizetype offset) const;
    // The line's text without its line end.
    QStringView Line(qsizetype line) const;

    void Replace(qsizetype from, qsizetype to, QStringView with, int version);
    void SetText(QString text, int version);

private:
    qsizetype LineEnd(qsizetype line) const;
    void IndexLines(qsizetype fromLine);

    QString m_text;
    int m_version = 0;
    std::vector<qsizetype> m_lineStarts;
};

} // namespace lsp
