// The POSIX side of the framework's operating-system seam (afx_os.h): where the private profile
// lives, how C library error codes map to the causes the file messages tell, and which files
// CFile opens; and the program's name that the profile is named after, from either platform's
// executable path.
#include <afx.h>
#include <afx_os.h>

#include <gtest/gtest.h>

#include "special_files.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(OsSeam, ProfileIsNamedAfterTheProgramInTheUsersConfigurationFolder) {
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME wins", "/cfg", "/home/u", "/cfg/QOREN2.INI"},
        {"a relative XDG_CONFIG_HOME is ignored", "cfg", "/home/u", "/home/u/.config/QOREN2.INI"},
        {"an empty XDG_CONFIG_HOME is ignored", "", "/home/u", "/home/u/.config/QOREN2.INI"},
        {"no XDG_CONFIG_HOME: ~/.config", std::nullopt, "/home/u", "/home/u/.config/QOREN2.INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(AfxOsProfilePath("QOREN2"), c.expected);
    }
    // Without HOME, the account's home folder from the user database.
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    const std::string path = AfxOsProfilePath("QOREN2");
    EXPECT_EQ(path.front(), '/');
    EXPECT_NE(path.find("/.config/QOREN2.INI"), std::string::npos) << path;
}

TEST(OsSeam, ErrorCodesMapToTheCausesTheMessagesTell) {
    struct Case {
        int error;
        AfxFileErrorCause cause;
    };
    const Case cases[] = {
        {ENOENT, AfxFileErrorCause::notFound},     {ENOTDIR, AfxFileErrorCause::notFound},
        {EACCES, AfxFileErrorCause::accessDenied}, {EPERM, AfxFileErrorCause::accessDenied},
        {EROFS, AfxFileErrorCause::accessDenied},  {EISDIR, AfxFileErrorCause::accessDenied},
        {EBUSY, AfxFileErrorCause::sharing},       {ETXTBSY, AfxFileErrorCause::sharing},
        {ENOSPC, AfxFileErrorCause::diskFull},     {EDQUOT, AfxFileErrorCause::diskFull},
        {ENXIO, AfxFileErrorCause::notRegular},    {EFBIG, AfxFileErrorCause::tooLarge},
        {EIO, AfxFileErrorCause::generic},         {0, AfxFileErrorCause::generic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxOsFileErrorCause(c.error), c.cause) << "errno " << c.error;
    }
}

// CFile opens regular files only, looking at what it opened, and never waits: a named pipe with
// no one at its other end, a link to a device and a folder are refused with their cause, for
// reading and for writing, and nothing of them is emptied. A regular file opened for writing is
// emptied as before.
TEST(OsSeam, CFileOpensRegularFilesOnlyAndNeverWaits) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "os-seam-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path pipe = dir / "pipe";
    ASSERT_TRUE(special_files::MakePipe(pipe));
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(pipe, dir / "link to pipe");
    std::ofstream(dir / "plain") << "text";
    {
        special_files::PipeGuard guard(pipe);
        const struct {
            fs::path path;
            int error;
        } refused[] = {
            {pipe, ENXIO}, {dir / "link to pipe", ENXIO}, {dir / "zero", ENXIO}, {dir, EISDIR}};
        for (const auto& r : refused) {
            for (const UINT flags :
                 {UINT{CFile::modeRead}, UINT{CFile::modeCreate | CFile::modeWrite},
                  UINT{CFile::modeWrite}}) {
                CFile file;
                errno = 0;
                EXPECT_FALSE(file.Open(r.path.c_str(), flags)) << r.path << " flags " << flags;
                EXPECT_EQ(errno, r.error) << r.path << " flags " << flags;
                EXPECT_FALSE(file.IsOpen());
            }
        }
        EXPECT_FALSE(guard.Released()) << "an open waited on the pipe";
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    CFile file;
    ASSERT_TRUE(file.Open((dir / "plain").c_str(), CFile::modeRead));
    char text[8] = {};
    EXPECT_EQ(file.Read(text, sizeof text), 4u);
    file.Close();
    ASSERT_TRUE(file.Open((dir / "plain").c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(file.Write("ab", 2));
    file.Close();
    EXPECT_EQ(fs::file_size(dir / "plain"), 2u);
    fs::remove_all(dir);
}

TEST(ProgramName, IsTheExecutablesNameWithoutFolderOrExeExtension) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/usr/bin/QOREN2", "QOREN2"},
        {"C:\\Tools\\QOREN2.exe", "QOREN2"},
        {"Z:\\work/build\\bin\\QOREN2.EXE", "QOREN2"},
        {"QOREN2.Exe", "QOREN2"},
        {"/opt/a.exe.d/QOREN2.exe.bak", "QOREN2.exe.bak"},
        {"/opt/tools/.exe", ".exe"},
        {"QOREN2", "QOREN2"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(static_cast<LPCSTR>(AfxModuleBaseName(c.path)), c.name) << c.path;
    }
}

} // namespace
