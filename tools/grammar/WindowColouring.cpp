/*
 * Runs the rule highlighter over a text line by line and writes what it colours as JSON, so that
 * an editor's colouring can be checked against it. The state that rules::HighlightLine returns for
 * one line is passed into the next line's call, so a comment or value that spans lines is coloured
 * as it is in the window. The spans vector is reused and is cleared before each line.
 */
#include "WindowColouring.h"

#include "rules/RuleHighlighting.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <vector>

using namespace Qt::StringLiterals;

namespace grammar {
namespace {

using rules::HighlightCategory;

QString CategoryName(HighlightCategory category)
{
    // The order must follow HighlightCategory's values, because a category's int is its index
    // here. The assert catches a category that was added without a name.
    static const QStringList names = {u"comment"_s, u"header"_s,  u"brace"_s,        u"keyword"_s,  u"function"_s,
                                      u"value"_s,   u"verdict"_s, u"extra-action"_s, u"parameter"_s};
    Q_ASSERT(names.size() == int(HighlightCategory::Count));
    return names[int(category)];
}

QJsonArray Spans(const std::vector<rules::HighlightSpan> &spans)
{
    QJsonArray written;
    for (const rules::HighlightSpan &span : spans)
        written.append(QJsonArray{span.offset, span.length, CategoryName(span.category)});
    return written;
}

} // namespace

QJsonObject WindowColouring(const QString &text, const rules::Vocabulary &vocabulary)
{
    // "\r\n" is tried before "\r", so a CRLF makes one line break and not an empty line between
    // two. A text that ends in a line break gives a last, empty line, and that line is written
    // too.
    static const QRegularExpression lineEnd(u"\r\n|\r|\n"_s);
    QJsonArray lines;
    rules::HighlightState state = 0;
    std::vector<rules::HighlightSpan> spans;
    for (const QString &line : text.split(lineEnd)) {
        spans.clear();
        state = rules::HighlightLine(line, vocabulary, state, spans);
        lines.append(QJsonObject{{u"text"_s, line}, {u"spans"_s, Spans(spans)}});
    }
    return {{u"lines"_s, lines}};
}

} // namespace grammar
