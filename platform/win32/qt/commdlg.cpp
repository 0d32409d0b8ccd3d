// The Open and Save As dialogs. The choice comes from a QFileDialog or from the test hook; the
// flags are applied to it as the platform's dialog does (a missing file or folder is refused,
// an existing file is replaced only after the overwrite question), asking again until the
// choice stands or the user cancels.
//
// Names are UTF-8 both ways. A name that is not UTF-8 cannot stand for any file here, and the
// toolkit shows a name that is not UTF-8 on disk with U+FFFD in place of its bytes, so such a
// name would reach another file (or none): either is refused with a message and the user is
// asked again. A file or folder that exists but cannot be looked at (no permission) is not
// "missing": the choice stands, and opening it reports the real cause.
#include "win32_internal.h"

#include <QByteArrayView>
#include <QFileDialog>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace win32 {
namespace {

DWORD g_lastError = 0;

// "All Files (*.*)\0*.*\0" pairs. The toolkit filters by the patterns in a filter's last
// parentheses and, with HideNameFilterDetails, shows only the text before them, so each name
// gets its patterns appended ("All Files (*.*) (*)") and the user reads the name as given.
// "*.*" matches every name on the platform, names without a dot too: here that is "*".
QStringList QtFilters(LPCSTR filter) {
    QStringList out;
    for (const char* p = filter; p && *p;) {
        QString name = FromAnsi(p);
        p += std::strlen(p) + 1;
        if (!*p)
            break;
        QString patterns = FromAnsi(p);
        p += std::strlen(p) + 1;
        patterns.replace(QLatin1String("*.*"), QLatin1String("*")).replace(';', ' ');
        out << name + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    if (out.isEmpty())
        out << QStringLiteral("All Files (*)");
    return out;
}

// The toolkit's file dialog keeps its history in QtProject.conf in the user's configuration
// folder. The programs write nothing there but their own profile, so the toolkit's per-user
// settings go to a path that can hold no file: reading finds nothing, writing fails quietly.
void KeepToolkitSettingsOut() {
    static bool done = false;
    if (done)
        return;
    done = true;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

std::string AskUser(bool save, const OPENFILENAMEA& ofn, const std::string& title) {
    if (Hooks().fileDialog)
        return Hooks().fileDialog(save, ofn);
    KeepToolkitSettingsOut();
    Window* owner = FromHandle(ofn.hwndOwner);
    QFileDialog dialog(owner && WidgetOf(*owner) ? WidgetOf(*owner)->window() : nullptr,
                       FromAnsi(title.c_str()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked below, as the platform does
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtFilters(ofn.lpstrFilter));
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir)
        dialog.setDirectory(FromAnsi(ofn.lpstrInitialDir));
    if (ofn.lpstrFile && *ofn.lpstrFile)
        dialog.selectFile(FromAnsi(ofn.lpstrFile));
    dialog.setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    int result = 0;
    QObject::connect(&dialog, &QDialog::finished, [&](int r) {
        finished = true;
        result = r;
    });
    dialog.open();
    RunModalLoop([&] { return finished; }, "file dialog \"" + title + "\"",
                 [&dialog] { dialog.reject(); });
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return ToAnsi(dialog.selectedFiles().first());
}

// Whether `path` can name a file here: UTF-8 throughout, and the parts holding U+FFFD (which
// the toolkit shows for bytes that are not UTF-8) name something that really exists.
bool UsableName(const std::string& path) {
    if (!QByteArrayView(path.data(), static_cast<qsizetype>(path.size())).isValidUtf8())
        return false;
    std::size_t replaced = path.rfind("\xEF\xBF\xBD");
    if (replaced == std::string::npos)
        return true;
    std::string upTo = path.substr(0, path.find('/', replaced));
    struct stat st {};
    return ::lstat(upTo.c_str(), &st) == 0;
}

// Control characters (line breaks, tabs, ...) cannot be part of a file name on the platform.
bool HasControlCharacter(const std::string& path) {
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// True only when the system says there is no such file (or folder): a name it refuses to look
// up is not taken for a missing one.
bool Missing(const std::string& path, bool folder) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return folder ? !S_ISDIR(st.st_mode) : S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

void Refuse(const OPENFILENAMEA& ofn, const std::string& title, const std::string& text) {
    MessageBoxA(ofn.hwndOwner, text.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

BOOL Run(LPOPENFILENAMEA ofn, bool save) {
    EnsureApplication();
    g_lastError = 0;
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0)
        return FALSE;
    std::string title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::string path = AskUser(save, *ofn, title);
        if (path.empty())
            return FALSE;
        if (!UsableName(path)) {
            // Shown with U+FFFD for the bytes that are not text.
            Refuse(*ofn, title,
                   ToAnsi(FromAnsi(path.c_str())) +
                       "\nThis file name cannot be used: it is not valid UTF-8 text.\n"
                       "Rename the file or choose another name.");
            continue;
        }
        if (HasControlCharacter(path)) {
            // The recent-file list keeps names one to a line in the profile; a line break in
            // one would split its line and damage the file.
            Refuse(*ofn, title,
                   path + "\nThis file name cannot be used: it holds a line break or another "
                          "control character.\nRename the file or choose another name.");
            continue;
        }
        std::size_t slash = path.rfind('/');
        std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        std::size_t dot = path.rfind('.');
        bool hasSuffix = dot != std::string::npos && dot >= nameStart && dot + 1 < path.size();
        if (ofn->lpstrDefExt && *ofn->lpstrDefExt && !hasSuffix && !Exists(path))
            path += std::string(".") + ofn->lpstrDefExt;
        std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
        if ((ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && Missing(folder, true)) {
            Refuse(*ofn, title,
                   path + "\nThe folder does not exist.\nCheck the name and try again.");
            continue;
        }
        if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && Missing(path, false)) {
            Refuse(*ofn, title, path + "\nFile not found.\nCheck the file name and try again.");
            continue;
        }
        if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && Exists(path)) {
            if (MessageBoxA(ofn->hwndOwner,
                            (path + " already exists.\nDo you want to replace it?").c_str(),
                            title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                continue;
        }
        if (path.size() + 1 > ofn->nMaxFile) {
            g_lastError = FNERR_BUFFERTOOSMALL;
            if (ofn->nMaxFile >= 2) {
                WORD needed = static_cast<WORD>(std::min<std::size_t>(path.size() + 1, 0xFFFF));
                std::memcpy(ofn->lpstrFile, &needed, sizeof needed);
            }
            return FALSE;
        }
        std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
        slash = path.rfind('/');
        nameStart = slash == std::string::npos ? 0 : slash + 1;
        ofn->nFileOffset = static_cast<WORD>(nameStart);
        dot = path.rfind('.');
        ofn->nFileExtension =
            static_cast<WORD>(dot != std::string::npos && dot > nameStart ? dot + 1 : path.size());
        if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
            std::string name = path.substr(nameStart);
            std::size_t n = std::min<std::size_t>(name.size(), ofn->nMaxFileTitle - 1);
            std::memcpy(ofn->lpstrFileTitle, name.data(), n);
            ofn->lpstrFileTitle[n] = 0;
        }
        return TRUE;
    }
    return FALSE;
}

} // namespace
} // namespace win32

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA ofn) {
    return win32::Run(ofn, false);
}
BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA ofn) {
    return win32::Run(ofn, true);
}
DWORD WINAPI CommDlgExtendedError() {
    return win32::g_lastError;
}
