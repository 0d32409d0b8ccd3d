// The Open and Save As dialogs. The choice comes from a QFileDialog or from the test hook; the
// flags are applied to it as the platform's dialog does (a missing file or folder is refused,
// an existing file is replaced only after the overwrite question), asking again until the
// choice stands or the user cancels.
#include "win32_internal.h"

#include <QFileDialog>
#include <QFileInfo>

#include <cstring>

namespace win32 {
namespace {

// Set by Run and read by CommDlgExtendedError; zero means no extended error, and
// FNERR_BUFFERTOOSMALL is the only other value set here.
DWORD g_lastError = 0;

// "All Files (*.*)\0*.*\0" pairs become Qt's "All Files (*.*) (*)" filters.
QStringList QtFilters(LPCSTR filter) {
    QStringList out;
    // The filter is a run of nul-terminated name and pattern strings ending at an empty string,
    // and a null filter yields no pairs. Example: "Text\0*.txt;*.doc\0\0" becomes "Text (*.txt
    // *.doc)".
    for (const char* p = filter; p && *p;) {
        QString name = QString::fromLatin1(p);
        p += std::strlen(p) + 1;
        // A name with no pattern string after it ends the list and is dropped.
        if (!*p)
            break;
        QString patterns = QString::fromLatin1(p);
        p += std::strlen(p) + 1;
        patterns.replace(QLatin1String("*.*"), QLatin1String("*")).replace(';', ' ');
        out << name + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    // With no usable pairs the dialog still gets one filter that matches every file.
    if (out.isEmpty())
        out << QStringLiteral("All Files (*)");
    return out;
}

std::string AskUser(bool save, const OPENFILENAMEA& ofn, const std::string& title) {
    // When the test hook is set it alone decides the answer and no dialog is shown; an empty
    // string counts as a cancel.
    if (Test().fileDialogHook)
        return Test().fileDialogHook(save, ofn);
    Window* owner = FromHandle(ofn.hwndOwner);
    QFileDialog dialog(owner && owner->widget ? owner->widget->window() : nullptr,
                       FromAnsi(title.c_str()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked below, as the platform does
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
    // RunModalLoop is given a predicate on this flag and a callback that rejects the dialog;
    // result keeps the code the dialog finished with.
    QObject::connect(&dialog, &QDialog::finished, [&](int r) {
        finished = true;
        result = r;
    });
    dialog.open();
    RunModalLoop([&] { return finished; }, "file dialog \"" + title + "\"",
                 [&dialog] { dialog.reject(); });
    // A cancel, a rejection or an accept with no selection all yield an empty path, which Run
    // treats as a cancel.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return ToAnsi(dialog.selectedFiles().first());
}

BOOL Run(LPOPENFILENAMEA ofn, bool save) {
    EnsureApplication();
    g_lastError = 0;
    // A missing structure or buffer, or a zero-size buffer, fails without setting an extended
    // error.
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0)
        return FALSE;
    std::string title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
    // Each refused choice (missing folder or file, declined overwrite) shows the dialog again;
    // after 50 refusals the call fails as if cancelled.
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::string path = AskUser(save, *ofn, title);
        if (path.empty())
            return FALSE;
        QFileInfo info(FromAnsi(path.c_str()));
        // The default extension is added only to a name with no suffix that does not exist as
        // typed, so "notes" becomes "notes.txt" with lpstrDefExt "txt" while an existing "notes"
        // is kept.
        if (ofn->lpstrDefExt && *ofn->lpstrDefExt && info.suffix().isEmpty() && !info.exists()) {
            path += std::string(".") + ofn->lpstrDefExt;
            info = QFileInfo(FromAnsi(path.c_str()));
        }
        // Either flag requires the parent folder to exist, checked on the name after any default
        // extension was added.
        if ((ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !info.dir().exists()) {
            MessageBoxA(
                ofn->hwndOwner,
                (path + "\nThe folder does not exist.\nCheck the name and try again.").c_str(),
                title.c_str(), MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        // OFN_FILEMUSTEXIST is checked only when opening; a directory also fails the isFile test.
        if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && !info.isFile()) {
            MessageBoxA(ofn->hwndOwner,
                        (path + "\nFile not found.\nCheck the file name and try again.").c_str(),
                        title.c_str(), MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && info.exists()) {
            if (MessageBoxA(ofn->hwndOwner,
                            (path + " already exists.\nDo you want to replace it?").c_str(),
                            title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                continue;
        }
        // The buffer needs room for the path and its nul, so a 10-character path needs an nMaxFile
        // of at least 11.
        if (path.size() + 1 > ofn->nMaxFile) {
            g_lastError = FNERR_BUFFERTOOSMALL;
            // On overflow the first two bytes of lpstrFile receive the required size as a WORD,
            // capped at 0xFFFF, when the buffer can hold them.
            if (ofn->nMaxFile >= 2) {
                WORD needed = static_cast<WORD>(std::min<std::size_t>(path.size() + 1, 0xFFFF));
                std::memcpy(ofn->lpstrFile, &needed, sizeof needed);
            }
            return FALSE;
        }
        std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
        // Offsets are found from '/' separators only. Example: "/tmp/a.txt" gives nFileOffset 5
        // and nFileExtension 7.
        std::size_t slash = path.rfind('/');
        std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        ofn->nFileOffset = static_cast<WORD>(nameStart);
        // A dot in the folder part or at the very start of the name does not count; then
        // nFileExtension points at the terminating nul.
        std::size_t dot = path.rfind('.');
        ofn->nFileExtension =
            static_cast<WORD>(dot != std::string::npos && dot > nameStart ? dot + 1 : path.size());
        // The file title is cut to fit nMaxFileTitle and is always nul-terminated.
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
// Reports the outcome of the last GetOpenFileNameA or GetSaveFileNameA call, since Run clears the
// value at the start of each.
DWORD WINAPI CommDlgExtendedError() {
    return win32::g_lastError;
}
