#include "ui/CMessageBox.h"

#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

CMessageBox::Hook &TestHook()
{
    static CMessageBox::Hook hook;
    return hook;
}

} // namespace

Answer CMessageBox::Show(QWidget *owner, const QString &text, const QString &title, Buttons buttons)
{
    const ShownMessage message{owner, title, text, buttons};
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
    if (message.buttons == Buttons::Ok) {
        box.setDefaultButton(box.addButton(u"确定"_s, QMessageBox::AcceptRole));
        box.exec();
        return Answer::Ok;
    }
    QPushButton *yes = box.addButton(u"是"_s, QMessageBox::YesRole);
    QPushButton *no = box.addButton(u"否"_s, QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

} // namespace ui
