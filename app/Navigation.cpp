/*
 * Holds the navigation bar's fixed table of items and the picture ids of its image list, and
 * answers lookups in both. Each item names its form class, a factory that builds that form from
 * its declaration, and a mode. NavigationItemOf walks the table for an item and its folder and
 * item index. ImageIndexOf maps a picture id to its image-list index.
 */
#include "app/Navigation.h"

#include "forms/CDialogFile.h"
#include "forms/CDialogHttpDns.h"
#include "forms/CRuleForm.h"

#include <algorithm>

namespace {

// Factory for an item whose form has its own subclass; its address is stored in the item.
template<typename Form>
CRuleForm *Make(const rules::FormDeclaration &declaration)
{
    return new Form(declaration);
}

// Factory for items without a form subclass of their own.
constexpr auto kPlain = &CRuleForm::Make;

// Items of one folder stand together, since NavigationItemOf counts a new folder at each change of
// folder name. HTTP and DNS show one form in modes 0 and 1; every other item keeps mode -1.
const NavigationItem kItems[] = {
    {u"进程", u"创建进程", 204, u"CDialogCreateProcess", kPlain},
    {u"进程", u"打开进程", 205, u"CDialogOpenProcess", kPlain},
    {u"进程", u"销毁进程", 206, u"CDialogDestroyProcess", kPlain},
    {u"进程", u"查杀进程", 207, u"CDialogKillProcess", kPlain},
    {u"进程", u"启动进程", 208, u"CDialogStartProcess", kPlain},
    {u"模块", u"动态库", 210, u"CDialogMod", kPlain},
    {u"模块", u"驱动", 209, u"CDialogSys", kPlain},
    {u"文件", u"文件", 157, u"CDialogFile", &Make<CDialogFile>},
    {u"注册表", u"注册表", 158, u"CDialogReg", kPlain},
    {u"网络", u"数据连接", 143, u"CDialogNet", kPlain},
    {u"网络", u"HTTP", 142, u"CDialogHttpDns", &Make<CDialogHttpDns>, 0},
    {u"网络", u"DNS", 141, u"CDialogHttpDns", &Make<CDialogHttpDns>, 1},
    {u"其它", u"回调检测", 146, u"CDialogCallbackCheck", kPlain},
    {u"其它", u"远程线程", 145, u"CDialogRemoteThread", kPlain},
    {u"其它", u"窗口", 156, u"CDialogWin", kPlain},
};

// Image 13 (picture 148) is loaded although no item shows it.
constexpr int kFormIcons[] = {204, 205, 206, 207, 208, 210, 209, 157,
                              158, 143, 142, 141, 146, 148, 145, 156};

} // namespace

std::span<const NavigationItem> NavigationItems()
{
    return kItems;
}

const NavigationItem *NavigationItemOf(QStringView form, int mode, NavigationPlace *place)
{
    // The folder index rises at each change of folder, and the item index restarts at -1 and rises
    // with each item. For example, CDialogHttpDns in mode 1 is found at folder 4, item 2.
    NavigationPlace at;
    QStringView folder;
    for (const NavigationItem &item : kItems) {
        if (item.folder != folder) {
            folder = item.folder;
            at = {at.folder + 1, -1};
        }
        ++at.item;
        // The mode must match too, so -1 finds only an item without a mode.
        if (item.form == form && item.mode == mode) {
            if (place)
                *place = at;
            return &item;
        }
    }
    return nullptr;
}

std::span<const int> FormIcons()
{
    return kFormIcons;
}

int ImageIndexOf(int icon)
{
    // The index follows kFormIcons, not kItems: picture 145 is at 14, after 148.
    const auto *found = std::find(std::begin(kFormIcons), std::end(kFormIcons), icon);
    return found == std::end(kFormIcons) ? -1 : static_cast<int>(found - std::begin(kFormIcons));
}
