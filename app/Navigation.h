#pragma once

#include <QStringView>

#include <span>

class CRuleForm;

namespace rules {
struct FormDeclaration;
}

// One item of the navigation bar: the folder that holds it, its caption,
// its picture, the form it shows (by the form's class name, which names its
// declaration), how that form is made and the mode it is put into.
struct NavigationItem
{
    QStringView folder;
    QStringView caption;
    int icon;          // picture resource id
    QStringView form;  // the form's class name
    CRuleForm *(*make)(const rules::FormDeclaration &);
    int mode = -1;     // index of the form's declared mode, -1 for none
};

// Every item in the order the bar shows them, folder by folder; the bar
// keeps each item's index here as its data, and a click names its item by
// that, whatever the captions.
std::span<const NavigationItem> NavigationItems();

// Where the bar shows an item: its folder's index and its own index there.
struct NavigationPlace
{
    int folder = -1;
    int item = -1;
};

// The item that shows form in mode (-1 for a form without modes), and its
// place; null when there is none.
const NavigationItem *NavigationItemOf(QStringView form, int mode, NavigationPlace *place = nullptr);

// The pictures of the forms, in image-list order.
std::span<const int> FormIcons();
// The image index of a picture, -1 when it is not among the form icons.
int ImageIndexOf(int icon);
