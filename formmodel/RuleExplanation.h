#pragma once

#include "rules/RuleReader.h"

#include <QString>
#include <QStringView>

// What the rule text at a position means, in plain Chinese and in the words
// the forms show: a statement read back into its form (the form's caption,
// each condition as its control's label and value, the verdict, the extra
// actions), or piece by piece where no form can hold it; a header's scope;
// and the word under the position, with the form that writes it. For the
// editor's hover, in the window and in other editors.
namespace rules {

struct Explanation
{
    QString text; // Markdown: a bold first line, then a list; empty for nothing to say
    TextSpan span; // the header, statement or word explained
};

Explanation ExplainAt(QStringView text, qsizetype position);

} // namespace rules
