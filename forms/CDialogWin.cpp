/*
 * Builds window rules. The parent selector, value and level make the header. Six edits give the
 * window class, name, style, extended style, width and height conditions in table order. One of
 * eight radios picks the verdict. The parent combo pointer is null until DoDataExchange fetches
 * it.
 */
#include "forms/CDialogWin.h"

#include "res/Strings.h"
#include "ui/CComboBox.h"

namespace {

enum Control {
    Caption = 1254,
    Close = 1256,
    ParentSelector = 1269,
    ParentValue = 1270,
    Add = 1271,
    Level = 1272,
};

// Links an edit id to the condition function its text is written under.
struct WindowConditionControl
{
    int editId;
    // A reference, not a copy: the named rules::function string must outlive the table.
    const QString &function;
};

// In the order the conditions are written; the values go in as typed.
const WindowConditionControl kConditions[] = {
    {1259, rules::function::WindowClass}, {1261, rules::function::WindowName},
    {1262, rules::function::Style},       {1263, rules::function::ExStyle},
    {1266, rules::function::Width},       {1267, rules::function::Height},
};

// One radio per verdict. Close starts ticked, so an untouched form closes the window.
const VerdictControl kVerdicts[] = {
    {1255, rules::verdict::Allow},         {Close, rules::verdict::Close},
    {1257, rules::verdict::Hide},          {1258, rules::verdict::Minimise},
    {1260, rules::verdict::KillThread},    {1264, rules::verdict::KillProcess},
    {1265, rules::verdict::SuspendThread}, {1268, rules::verdict::SuspendProcess},
};

} // namespace

CDialogWin::CDialogWin()
    : CRuleForm(155, Caption)
{
    setObjectName(QStringLiteral("CDialogWin"));
}

void CDialogWin::DoDataExchange()
{
    m_parentSelector = Combo(ParentSelector);
}

bool CDialogWin::OnInitDialog()
{
    CRuleForm::OnInitDialog();
    InitSelector(m_parentSelector, rules::SelectorKind::WindowParent);
    SetHint(ParentValue, res::hint::AnyProcess);
    SetHint(Level, res::hint::Level);
    // Every condition edit shows the same any-value hint.
    for (const WindowConditionControl &condition : kConditions)
        SetHint(condition.editId, res::hint::Any);
    CheckDlgButton(Close, true);
    OnClicked(Add, [this] { OnAdd(); });
    return true;
}

QStringList CDialogWin::WindowConditions() const
{
    QStringList conditions;
    // All six conditions are appended, each built from its field's text even when the field is
    // empty.
    for (const WindowConditionControl &condition : kConditions)
        conditions.append(rules::Condition(condition.function, ReadValue(condition.editId)));
    return conditions;
}

void CDialogWin::OnAdd()
{
    const QString header =
        ScopeHeader(m_parentSelector, rules::SelectorKind::WindowParent, ParentValue, Level);
    const QString statement = rules::Statement(rules::keyword::Window, WindowConditions(),
                                               {rules::ActionList(ReadVerdict(kVerdicts))});
    AppendRule(rules::Block(header, {statement}));
}
