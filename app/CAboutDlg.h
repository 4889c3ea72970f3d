/*
 * Declares the About box, which shows the program's icon at start.
 */
#pragma once

#include "ui/CDialog.h"

// The About box.
class CAboutDlg final : public ui::CDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDlg)

public:
    CAboutDlg();

protected:
    bool OnInitDialog() override;
};
