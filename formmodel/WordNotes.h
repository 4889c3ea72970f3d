#pragma once

#include <QString>
#include <QStringView>

// What each word of the rule language does, in a sentence of plain Chinese,
// and a value that shows it in an example. The words themselves come from
// the forms' declarations; this is the one place that says what they mean
// to the product, for the rule reference, the hover texts and the forms'
// tooltips alike.
namespace rules {

enum class WordKind { Scope, Keyword, Condition, Verdict, Extra, Parameter };

// code as the vocabulary holds it: "pcl:", "calc(md5,", "deny", "bak"
// (an extra action's name), "interval(", and for scopes "#path(*)",
// "#global", ">." (the level suffix) or a selector's prefix ("calc(md5,").
// A verdict that takes a target may be given with it ("file_pathto,D:\quarantine").
// Empty for a word the forms do not write.
QString WordNote(WordKind kind, QStringView code);

// A value for code in an example the reference shows; keyword picks the
// value that suits a rule kind ("reg_" rules take a registry path).
QString SampleValue(WordKind kind, QStringView code, QStringView keyword = {});

} // namespace rules
