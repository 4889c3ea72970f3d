#pragma once

#include "rules/RuleVocabulary.h"

namespace rules {

// The words the forms write, read off their declarations (FormDeclarations()):
// with them the reader knows a token exactly when some form writes it. A
// keyword two forms write knows the words of both.
const Vocabulary &FormVocabulary();

} // namespace rules
