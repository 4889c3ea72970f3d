/*
 * Checks where the program puts its settings and recovery copies on Windows, and how it opens a
 * file in Notepad. Settings must be an INI file under APPDATA on Windows and use the native format
 * elsewhere. The recovery folder test runs only on Windows. The Notepad command must pass the
 * file's full native path as a single argument.
 */
#include "app/CRecoveryFile.h"
#include "app/Settings.h"
#include "ui/TextViewer.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Where the program keeps things on Windows, and how it starts Notepad.
class TestWindowsPlaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsLiveInAppData();
    void recoveryCopiesLiveInLocalAppData();
    void notepadGetsTheWholePathAsOneArgument();
};

void TestWindowsPlaces::settingsLiveInAppData()
{
#ifdef Q_OS_WIN
    const QSettings settings = PennantSettings();
    QCOMPARE(settings.format(), QSettings::IniFormat);
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QVERIFY(!appData.isEmpty());
    // Both sides are lowercased because Windows paths compare without regard to case, and the
    // environment variable may differ in case from the path Qt builds.
    QCOMPARE(settings.fileName().toLower(), (appData + u"/Pennant/Pennant.ini"_s).toLower());
#else
    QCOMPARE(PennantSettings().format(), QSettings::NativeFormat);
#endif
}

void TestWindowsPlaces::recoveryCopiesLiveInLocalAppData()
{
#ifndef Q_OS_WIN
    // QSKIP ends the test here, so the environment change below only happens on Windows.
    QSKIP("Windows only: elsewhere the copies follow XDG_STATE_HOME (tst_editor)");
#endif
    // The folder is read from LOCALAPPDATA when asked for, so a fixed value gives an exact
    // expected path. The expectation uses forward slashes plus Pennant/recovery.
    qputenv("LOCALAPPDATA", "C:\\Users\\analyst\\AppData\\Local");
    QCOMPARE(CRecoveryFile::Folder(), u"C:/Users/analyst/AppData/Local/Pennant/recovery"_s);
}

void TestWindowsPlaces::notepadGetsTheWholePathAsOneArgument()
{
    const QString relative = u"folder with spaces/规则 & 'quotes'.txt"_s;
    const ui::ViewerCommand notepad = ui::NotepadCommand(relative);
    QCOMPARE(notepad.program, u"notepad.exe"_s);
    QCOMPARE(notepad.arguments.size(), 1);
    // The path has spaces, an ampersand and quotes. As a single argument, it reaches Notepad
    // without any shell quoting.
    QCOMPARE(notepad.arguments[0], QDir::toNativeSeparators(QDir::current().absoluteFilePath(relative)));
}

QTEST_GUILESS_MAIN(TestWindowsPlaces)
#include "tst_windows_places.moc"
