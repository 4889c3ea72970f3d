#pragma once

#include <QSettings>

// The analyst's settings (window geometry, recent files): in the desktop's
// settings store on Linux, and on Windows in an INI file under the user's
// roaming AppData folder (%APPDATA%\Pennant\Pennant.ini), which travels
// with a roaming profile and is removed with it, unlike the registry.
inline QSettings PennantSettings()
{
#ifdef Q_OS_WIN
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pennant"), QStringLiteral("Pennant"));
#else
    return QSettings(QStringLiteral("Pennant"), QStringLiteral("Pennant"));
#endif
}
