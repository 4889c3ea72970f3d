#include "app/CAboutDlg.h"

#include <QLabel>

using namespace Qt::StringLiterals;

CAboutDlg::CAboutDlg()
    : ui::CDialog(100)
{
    setObjectName(u"CAboutDlg"_s);
}

// The template's icon control names a picture the program does not have:
// it shows the program's own icon.
bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto *icon = findChild<QLabel *>(u"-1"_s)) {
        const QPixmap picture = QPixmap(u":/pictures/105.png"_s)
                                    .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        icon->setPixmap(picture);
        icon->resize(picture.size());
    }
    return true;
}
