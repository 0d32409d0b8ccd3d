// WinHelpA: the help viewer. It finds the named file beside the executable or in a data
// folder (see FindHelpFile) and shows it in a small window. The file is plain text with a few
// conventions for headings, paragraphs and lists, read by HelpTextToMarkup (help_text.h).
#include "help_text.h"
#include "win32_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTextBrowser>

#ifndef WIN32_HELP_DATADIR
#define WIN32_HELP_DATADIR "/usr/local/share"
#endif

namespace win32 {
namespace {

// The viewer's window holds the text, so that a screen reader finds a window with a read-only
// text in it, read line by line, as in any other program.
QPointer<QMainWindow> g_window;
QPointer<QTextBrowser> g_viewer;

QString ExecutablePath() {
    char path[4096];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return n ? QString::fromLocal8Bit(path, static_cast<int>(n)) : QString();
}

} // namespace

// Folders are tried in order: the executable's own folder (a program run from its build tree),
// <exe dir>/../share/<program>/ (an install under any prefix, or one moved elsewhere after
// installing), and last the data folder fixed at configure time.
QString FindHelpFile(const QString& name, const QString& executable, const QString& dataDir,
                     QStringList* searched) {
    QFileInfo exe(executable);
    QString program = exe.completeBaseName().toLower();
    QStringList folders{
        exe.absolutePath(),
        QDir::cleanPath(exe.absolutePath() + QStringLiteral("/../share/") + program),
        dataDir + '/' + program};
    // Installed under the configured prefix, the last two are the same folder.
    folders.removeDuplicates();
    if (QFileInfo(name).isAbsolute())
        folders = {QString()};
    for (const QString& folder : folders) {
        QString candidate = folder.isEmpty() ? name : folder + '/' + name;
        if (searched)
            searched->append(folder.isEmpty() ? name : folder);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

std::string HelpText() {
    return g_viewer ? ToAnsi(g_viewer->toPlainText()) : std::string();
}
bool HelpOpen() {
    return g_window && g_window->isVisible();
}
void CloseHelp() {
    if (g_window) {
        g_window->close();
        delete g_window;
    }
}

} // namespace win32

using namespace win32;

BOOL WINAPI WinHelpA(HWND owner, LPCSTR file, UINT command, ULONG_PTR) {
    EnsureApplication();
    if (command == HELP_QUIT) {
        CloseHelp();
        return TRUE;
    }
    QString name = FromAnsi(file);
    QStringList searched;
    QString path = name.isEmpty() ? QString()
                                  : FindHelpFile(name, ExecutablePath(),
                                                 QStringLiteral(WIN32_HELP_DATADIR), &searched);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        std::string message = "Cannot open the help file \"";
        message += ToAnsi(name);
        message += "\".\n\nLooked in:";
        for (const QString& s : searched) {
            message += '\n';
            message += ToAnsi(s);
        }
        MessageBoxA(owner, message.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const QByteArray bytes = f.readAll();
    const HelpMarkup markup =
        HelpTextToMarkup(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    const QString title = QString::fromStdString(markup.title);
    const QString html = QString::fromStdString(markup.html);
    if (!g_window) {
        g_window = new QMainWindow;
        g_window->setAttribute(Qt::WA_DeleteOnClose, false);
        g_window->resize(520, 460);
        g_viewer = new QTextBrowser(g_window);
        g_window->setCentralWidget(g_viewer);
        QFont font = DialogFont();
        font.setPixelSize(13);
        g_viewer->setFont(font);
    }
    g_viewer->setHtml(html);
    g_window->setWindowTitle(QStringLiteral("Help - ") + (title.isEmpty() ? name : title));
    g_window->setAccessibleName(g_window->windowTitle());
    g_viewer->setAccessibleName(title.isEmpty() ? name : title);
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    g_viewer->setFocus(Qt::ActiveWindowFocusReason);
    return TRUE;
}
