/*
 * Produces a unified diff of two texts. Lines splits each text into lines that keep their ends,
 * EditScript finds a shortest run of Same, Removed and Added steps over those lines, and
 * UnifiedDiff walks that run while counting x lines of the old text and y lines of the new one,
 * grouping changes into hunks with up to three lines of context. Range writes the numbers in each
 * hunk header, and Shown marks a last line that has no newline. UnifiedDiff indexes a and b by
 * counting steps, so the script must use up every line of both lists exactly once.
 */
#include "UnifiedDiff.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Lines with their line ends, so that a changed line end shows.
QStringList Lines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        // A last line without '\n' runs to the end of the text, so "a\nb" gives "a\n" and "b",
        // while "a\n" gives only "a\n" and an empty text gives no lines.
        end = end < 0 ? text.size() : end + 1;
        lines.append(text.sliced(start, end - start));
        start = end;
    }
    return lines;
}

enum class Op { Same, Removed, Added };

// Myers' greedy shortest edit script, keeping each round's furthest
// reaching points to walk back.
std::vector<Op> EditScript(const QStringList &a, const QStringList &b)
{
    // Diagonal k = x - y lies in [-(n+m), n+m], and offset shifts it to a non-negative index;
    // v[offset + k] holds the furthest x reached on diagonal k so far.
    const qsizetype n = a.size(), m = b.size(), offset = n + m + 1;
    std::vector<qsizetype> v(std::size_t(2 * offset + 1), 0);
    std::vector<std::vector<qsizetype>> rounds;
    for (qsizetype d = 0; d <= n + m; ++d) {
        // A copy of v for diagonals -d..d, taken before round d changes them, lets the walk back
        // see which neighbour each point came from; these copies grow with the square of d.
        rounds.push_back(std::vector<qsizetype>(v.begin() + (offset - d), v.begin() + (offset + d + 1)));
        bool done = false;
        for (qsizetype k = -d; k <= d && !done; k += 2) {
            // Step down (take a line of b, keeping x from diagonal k+1) at the lower edge or when
            // that neighbour reached further; otherwise step right (drop a line of a, one past
            // diagonal k-1).
            const bool down = k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1]);
            qsizetype x = down ? v[offset + k + 1] : v[offset + k - 1] + 1;
            qsizetype y = x - k;
            // Equal lines cost nothing, so the point slides along them as far as it can.
            while (x < n && y < m && a[x] == b[y])
                ++x, ++y;
            v[offset + k] = x;
            // Reaching (n, m) in round d means d edits suffice, and no fewer would, since no
            // earlier round reached it.
            done = x >= n && y >= m;
        }
        if (!done)
            continue;
        std::vector<Op> ops;
        qsizetype x = n, y = m;
        // Each round r from d down to 1 gives exactly one edit plus the equal lines that followed
        // it, pushed in reverse and flipped at the end.
        for (qsizetype r = d; r > 0; --r) {
            const std::vector<qsizetype> &p = rounds[std::size_t(r)]; // v before round r, k in [-r, r]
            const auto at = [&p, r](qsizetype k) { return p[std::size_t(k + r)]; };
            const qsizetype k = x - y;
            // This repeats round r's own choice from its copy of v, which gives the point the edit
            // started from.
            const bool down = k == -r || (k != r && at(k - 1) < at(k + 1));
            const qsizetype previousK = down ? k + 1 : k - 1;
            const qsizetype previousX = at(previousK);
            const qsizetype previousY = previousX - previousK;
            // The equal run after the edit starts at (previousX, previousY + 1) after an
            // insertion, or at (previousX + 1, previousY) after a removal.
            while (x > (down ? previousX : previousX + 1) && y > (down ? previousY + 1 : previousY))
                ops.push_back(Op::Same), --x, --y;
            ops.push_back(down ? Op::Added : Op::Removed);
            x = previousX;
            y = previousY;
        }
        // What is left are round 0's equal leading lines.
        while (x > 0 && y > 0)
            ops.push_back(Op::Same), --x, --y;
        std::reverse(ops.begin(), ops.end());
        return ops;
    }
    return {};
}

QString Range(qsizetype start, qsizetype count)
{
    // As diff writes it: a range of no lines names the line before it.
    const qsizetype first = count == 0 ? start : start + 1;
    // For example, Range(4, 1) gives "5", Range(4, 3) gives "5,3" and Range(4, 0) gives "4,0".
    return count == 1 ? QString::number(first) : u"%1,%2"_s.arg(first).arg(count);
}

QString Shown(const QString &line)
{
    // Only the text's last line can lack '\n', and diff's marker line then follows it.
    return line.endsWith(u'\n') ? line : line + u"\n\\ No newline at end of file\n"_s;
}

} // namespace

QString UnifiedDiff(const QString &before, const QString &after, const QString &beforeName, const QString &afterName)
{
    // Equal texts give no headers at all, only an empty string.
    if (before == after)
        return {};
    constexpr qsizetype kContext = 3;
    const QStringList a = Lines(before), b = Lines(after);
    const std::vector<Op> ops = EditScript(a, b);
    QString out = u"--- "_s + beforeName + u"\n+++ "_s + afterName + u'\n';
    std::size_t i = 0;
    qsizetype x = 0, y = 0; // lines of a and b before ops[i]
    while (i < ops.size()) {
        if (ops[i] == Op::Same) {
            ++i, ++x, ++y;
            continue;
        }
        // A hunk: back up to its context, then run on while changes lie
        // within twice the context of each other.
        const qsizetype back = std::min({kContext, x, y});
        // Context lines are equal in both texts, so they are taken from a; a first change at x = y
        // = 1 gives back = 1 and hx = hy = 0.
        qsizetype hx = x - back, hy = y - back;
        QString body;
        for (qsizetype c = 0; c < back; ++c)
            body += u' ' + Shown(a[hx + c]);
        // j, jx and jy run ahead through the hunk, while i, x and y stay at its first change until
        // the hunk is written.
        std::size_t j = i;
        qsizetype jx = x, jy = y;
        while (j < ops.size()) {
            std::size_t same = 0;
            while (j + same < ops.size() && ops[j + same] == Op::Same)
                ++same;
            // Equal lines to the end, or more than six of them, close the hunk after at most
            // three; seven equal lines between two changes split them into two hunks.
            if (j + same == ops.size() || same > std::size_t(2 * kContext)) {
                const qsizetype tail = std::min<qsizetype>(qsizetype(same), kContext);
                for (qsizetype c = 0; c < tail; ++c)
                    body += u' ' + Shown(a[jx + c]);
                jx += tail, jy += tail;
                j += std::size_t(tail);
                break;
            }
            // Six or fewer equal lines keep the next changes in this hunk, and all of them are
            // shown.
            for (std::size_t c = 0; c < same; ++c)
                body += u' ' + Shown(a[jx]), ++jx, ++jy;
            j += same;
            while (j < ops.size() && ops[j] != Op::Same) {
                if (ops[j] == Op::Removed)
                    body += u'-' + Shown(a[jx++]);
                else
                    body += u'+' + Shown(b[jy++]);
                ++j;
            }
        }
        // Each range counts the lines the hunk covers in that text, context included.
        out += u"@@ -"_s + Range(hx, jx - hx) + u" +"_s + Range(hy, jy - hy) + u" @@\n"_s + body;
        // Skip what the hunk's tail context already showed.
        while (i < j) {
            // Removed lines advance only x, added lines only y, and equal lines both.
            if (ops[i] != Op::Added)
                ++x;
            if (ops[i] != Op::Removed)
                ++y;
            ++i;
        }
    }
    return out;
}
