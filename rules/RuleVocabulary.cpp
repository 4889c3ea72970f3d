#include "rules/RuleVocabulary.h"

namespace rules {

Vocabulary::Vocabulary(std::vector<KeywordVocabulary> keywords)
    : m_keywords(std::move(keywords))
{
}

// Letters fold one to one, so words of other lengths never match: the
// length is the quick test.
bool SameWord(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

const KeywordVocabulary *Vocabulary::Find(QStringView keyword) const
{
    for (const KeywordVocabulary &entry : m_keywords) {
        if (SameWord(keyword, entry.keyword))
            return &entry;
    }
    return nullptr;
}

QString ExtraActionName(ExtraAction action)
{
    QString token = ExtraActionToken(action).mid(2);
    if (token.endsWith(u','))
        token.chop(1);
    return token;
}

QStringList AllExtraActionNames()
{
    QStringList names;
    for (std::size_t i = 0; i < std::size_t(ExtraAction::Count); ++i)
        names.append(ExtraActionName(ExtraAction(i)));
    return names;
}

} // namespace rules
