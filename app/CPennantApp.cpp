#include "app/CPennantApp.h"

#include "app/CEndSignals.h"
#include "app/CPennantDlg.h"
#include "io/SafeReplace.h"
#include "io/Version.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;


// Saving, copying and tidying a large buffer each take copies of its text
// as large as the text itself. By default the C library gives every such
// block fresh pages from the system and returns them when it is freed, and
// touching fresh pages costs more than the work done on them. Large blocks
// come from the heap here instead, and up to 256 MB freed at its top stay
// there for the next command.
void CPennantApp::KeepLargeBlocksForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

CPennantApp::CPennantApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    KeepLargeBlocksForReuse();
    setApplicationName(u"Pennant"_s);
    setApplicationVersion(QStringLiteral(PENNANT_VERSION));
    // Saving past a file-size limit says "保存失败!" like a full disk,
    // instead of the signal ending the program with the rules unsaved.
    rules::IgnoreFileSizeSignal();
    // Desktops match the window to the installed desktop entry and its icon.
    setDesktopFileName(u"org.pennant.Pennant"_s);
    InstallQtTranslation();
}

bool CPennantApp::InstallQtTranslation()
{
    static QTranslator translator;
    if (!translator.isEmpty())
        return true;
    // Qt's own texts are in qtbase; a Windows install keeps them in
    // translations/ beside the program.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const bool loaded = translator.load(chinese, u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                        || translator.load(chinese, u"qtbase"_s, u"_"_s,
                                           QCoreApplication::applicationDirPath() + u"/translations"_s);
    return loaded && QCoreApplication::installTranslator(&translator);
}

int CPennantApp::InitInstance(const QByteArray &commandLineFile)
{
    CPennantDlg window;
    window.Create();
    const std::unique_ptr<QObject> keeper = KeepWorkWhenEndedFromOutside(window);
    if (!commandLineFile.isNull())
        window.OpenFileFromCommandLine(commandLineFile);
    window.show();
    return exec();
}

std::unique_ptr<QObject> CPennantApp::KeepWorkWhenEndedFromOutside(CPennantDlg &window)
{
    const auto keep = [&window] { window.KeepUnsavedWorkForRecovery(); };
    auto keeper = std::make_unique<CEndSignals>(keep);
    connect(qGuiApp, &QGuiApplication::commitDataRequest, keeper.get(), keep);
    return keeper;
}

bool CPennantApp::HasDisplay(int argc, const char *const *argv)
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return true;
    }
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
           || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}
