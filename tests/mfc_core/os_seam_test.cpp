// The POSIX side of the framework's operating-system seam (afx_os.h): where the private profile
// lives, and how C library error codes map to the causes the file messages tell; and the
// program's name that the profile is named after, from either platform's executable path.
#include <afx.h>
#include <afx_os.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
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
        {EIO, AfxFileErrorCause::generic},         {0, AfxFileErrorCause::generic},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxOsFileErrorCause(c.error), c.cause) << "errno " << c.error;
    }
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
