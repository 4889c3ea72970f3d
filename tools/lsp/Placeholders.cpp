/*
 * Hover, completion and quick fixes that answer nothing: no hover, no items and no fixes.
 */
#include "Features.h"

namespace lsp {

QJsonValue Hover(const TextDocument &, qsizetype)
{
    return QJsonValue::Null;
}

QJsonArray Completion(const TextDocument &, qsizetype)
{
    return {};
}

QJsonArray QuickFixes(const TextDocument &, const QString &, qsizetype, qsizetype)
{
    return {};
}

} // namespace lsp
