#pragma once

#include <QString>
#include <QStringList>

// The difference between two texts as `diff -u` shows it: "---"/"+++"
// headers naming them, then hunks of changed lines with three lines of
// context. Empty when the texts are the same. Lines are compared whole,
// line ends included, by Myers' algorithm, whose work grows with the number
// of lines changed, so a few fixes in a long file cost little.
QString UnifiedDiff(const QString &before, const QString &after, const QString &beforeName, const QString &afterName);
