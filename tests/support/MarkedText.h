#pragma once

#include <QString>

// A text for a test with the caret's place written into it as "‸", so
// that a table row shows where the caret stands.
struct MarkedText
{
    QString text;
    qsizetype position = -1;

    explicit MarkedText(const QString &marked)
        : text(QString(marked).remove(u'‸'))
        , position(marked.indexOf(u'‸'))
    {
    }
};
