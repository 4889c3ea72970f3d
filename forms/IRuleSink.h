#pragma once

class QString;

// Where a rule form hands its finished rule block: the main window, which
// appends it to the rules buffer.
class IRuleSink
{
public:
    virtual ~IRuleSink() = default;
    virtual void AppendRuleText(const QString &block) = 0;
};
