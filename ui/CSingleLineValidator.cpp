#include "ui/CSingleLineValidator.h"

#include <QLineEdit>

#include <algorithm>

namespace ui {
namespace {

bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\v': case u'\f': case u'\r': case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

// The edit held no line break before, so every one in it came with the
// text just inserted, which ends at the cursor: from the first break up to
// the cursor is what followed that text's first line.
void DropLaterLines(QString &input, int &pos)
{
    const auto firstBreak = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
    if (firstBreak == input.cend())
        return;
    const auto from = int(firstBreak - input.cbegin());
    const int to = pos > from ? pos : int(input.size());
    input.remove(from, to - from);
    pos = from;
}

void DropControlCharacters(QString &input, int &pos)
{
    for (int i = int(input.size()) - 1; i >= 0; --i) {
        if (input[i].category() != QChar::Other_Control)
            continue;
        input.remove(i, 1);
        if (pos > i)
            --pos;
    }
}

} // namespace

void CSingleLineValidator::Attach(QLineEdit *edit)
{
    edit->setValidator(new CSingleLineValidator(edit));
}

QValidator::State CSingleLineValidator::validate(QString &input, int &pos) const
{
    DropLaterLines(input, pos);
    DropControlCharacters(input, pos);
    return Acceptable;
}

} // namespace ui
