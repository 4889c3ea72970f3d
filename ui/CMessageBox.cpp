/*
 * Shows every message box through one function. A test hook, when one is set, answers in place of
 * a real box. Otherwise each Buttons value maps to fixed captions, roles and answers, and the one
 * answer that matches DefaultAnswer becomes both the Enter button and the Escape button.
 */
#include "ui/CMessageBox.h"

#include <QHash>
#include <QMessageBox>
#include <QPushButton>

#include <span>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

// A function-local static gives the hook one instance for the whole program, created on first use.
CMessageBox::Hook &TestHook()
{
    static CMessageBox::Hook hook;
    return hook;
}

struct ButtonChoice
{
    QStringView text;
    QMessageBox::ButtonRole role;
    Answer answer;
};

// The arrays are static, so the spans returned point at storage that outlives each call.
std::span<const ButtonChoice> ButtonsOf(Buttons buttons)
{
    static const ButtonChoice ok[] = {{u"确定", QMessageBox::AcceptRole, Answer::Ok}};
    static const ButtonChoice yesNo[] = {{u"是", QMessageBox::YesRole, Answer::Yes},
                                         {u"否", QMessageBox::NoRole, Answer::No}};
    static const ButtonChoice saveDiscardCancel[] = {
        {u"保存", QMessageBox::AcceptRole, Answer::Save},
        {u"不保存", QMessageBox::DestructiveRole, Answer::Discard},
        {u"取消", QMessageBox::RejectRole, Answer::Cancel}};
    static const ButtonChoice restoreDiscard[] = {
        {u"恢复", QMessageBox::AcceptRole, Answer::Restore},
        {u"丢弃", QMessageBox::DestructiveRole, Answer::Discard}};
    switch (buttons) {
    case Buttons::Ok: return ok;
    case Buttons::YesNo: return yesNo;
    case Buttons::SaveDiscardCancel: return saveDiscardCancel;
    case Buttons::RestoreDiscard: return restoreDiscard;
    }
    // A value outside the enum falls back to the single OK button.
    return ok;
}

} // namespace

Answer DefaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::SaveDiscardCancel: return Answer::Cancel;
    case Buttons::RestoreDiscard: return Answer::Restore;
    }
    return Answer::Ok;
}

Answer CMessageBox::Show(QWidget *owner, const QString &text, const QString &title, Buttons buttons,
                         const QString &detail)
{
    const ShownMessage message{owner, title, text, buttons, detail};
    // The hook is checked on every call, so setting an empty hook brings real boxes back.
    if (TestHook())
        return TestHook()(message);
    return ShowModal(message);
}

void CMessageBox::SetTestHook(Hook hook)
{
    TestHook() = std::move(hook);
}

Answer CMessageBox::ShowModal(const ShownMessage &message)
{
    QMessageBox box(QMessageBox::NoIcon, message.title, message.text, QMessageBox::NoButton,
                    message.owner);
    box.setInformativeText(message.detail);
    const Answer fallback = DefaultAnswer(message.buttons);
    QHash<QAbstractButton *, Answer> answers;
    for (const ButtonChoice &choice : ButtonsOf(message.buttons)) {
        QPushButton *button = box.addButton(choice.text.toString(), choice.role);
        answers.insert(button, choice.answer);
        // The same button serves Enter and Escape, so both keys give the DefaultAnswer.
        if (choice.answer == fallback) {
            box.setDefaultButton(button);
            box.setEscapeButton(button);
        }
    }
    box.exec();
    // When the box closes with no button clicked, clickedButton is nullptr, which is not in the
    // map, so the default answer is returned.
    return answers.value(box.clickedButton(), fallback);
}

} // namespace ui
