// Private profile files as the files they are: only a regular file of a sane length is a
// profile (a pipe, a device or a huge file reads as empty and is never replaced, and nothing
// waits on a pipe), a profile that is a link is written through it, and a file changed in place
// is read again.
#include "special_files.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ProfileFiles : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "profile-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string Value(const fs::path& file, const char* key = "k") {
        char value[64] = {};
        GetPrivateProfileStringA("A", key, "default", value, sizeof value, file.c_str());
        return value;
    }
    // The names in a folder that start with `name` and a dot: temporary files left behind.
    static int Leftovers(const fs::path& folder, const std::string& name) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            n += e.path().filename().string().rfind(name + ".", 0) == 0;
        return n;
    }

    fs::path dir;
};

struct NotAProfileRow {
    const char* label;
    std::function<fs::path(const fs::path& dir)> make; // returns the profile's path
    DWORD error;                                       // of a write
};

void PrintTo(const NotAProfileRow& r, std::ostream* os) {
    *os << r.label;
}

class NotAProfile : public ProfileFiles, public testing::WithParamInterface<NotAProfileRow> {};

TEST_P(NotAProfile, ReadsAsEmptyWithoutWaitingAndIsNeverReplaced) {
    const fs::path file = GetParam().make(dir);
    const fs::path pipe = dir / "pipe";
    special_files::MakePipe(pipe);
    special_files::PipeGuard guard(pipe);
    const auto type = fs::symlink_status(file).type();
    const auto size = fs::is_regular_file(file) ? fs::file_size(file) : 0;

    EXPECT_EQ(Value(file), "default");
    EXPECT_EQ(GetPrivateProfileIntA("A", "n", 7, file.c_str()), 7u);
    char sections[64] = {'x', 'x'};
    EXPECT_EQ(
        GetPrivateProfileStringA(nullptr, nullptr, "", sections, sizeof sections, file.c_str()),
        0u);
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringA("A", "k", "new", file.c_str()));
    EXPECT_EQ(GetLastError(), GetParam().error);
    EXPECT_FALSE(WritePrivateProfileSectionA("A", "k=new\0", file.c_str()));
    EXPECT_EQ(GetLastError(), GetParam().error);

    EXPECT_FALSE(guard.Released()) << "something waited on the pipe";
    EXPECT_EQ(fs::symlink_status(file).type(), type);
    if (fs::is_regular_file(file)) {
        EXPECT_EQ(fs::file_size(file), size);
    }
    EXPECT_EQ(Leftovers(file.parent_path(), file.filename().string()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotAProfile,
    testing::Values(NotAProfileRow{"Pipe", [](const fs::path& dir) { return dir / "pipe"; },
                                   ERROR_BAD_FILE_TYPE},
                    NotAProfileRow{"LinkToAPipe",
                                   [](const fs::path& dir) {
                                       fs::create_symlink("pipe", dir / "APP.INI");
                                       return dir / "APP.INI";
                                   },
                                   ERROR_BAD_FILE_TYPE},
                    NotAProfileRow{"LinkToADeviceThatNeverEnds",
                                   [](const fs::path& dir) {
                                       fs::create_symlink("/dev/zero", dir / "APP.INI");
                                       return dir / "APP.INI";
                                   },
                                   ERROR_BAD_FILE_TYPE},
                    // A profile first, then megabytes of something else: none of it is read.
                    NotAProfileRow{"FarTooLong",
                                   [](const fs::path& dir) {
                                       std::ofstream out(dir / "APP.INI", std::ios::binary);
                                       out << "[A]\nk=v\n" << std::string(2 << 20, 'x') << "\n";
                                       return dir / "APP.INI";
                                   },
                                   ERROR_FILE_TOO_LARGE}),
    [](const testing::TestParamInfo<NotAProfileRow>& info) { return info.param.label; });

// A profile kept elsewhere and linked into place (as dotfiles are) is written through the link:
// the link stays as it was and the file it leads to holds the new text, with its permissions;
// no temporary file is left in either folder. A link whose file is missing gets the file.
TEST_F(ProfileFiles, AWriteGoesThroughItsLinksAndKeepsThem) {
    fs::create_directories(dir / "dotfiles");
    fs::create_directories(dir / "config");
    const struct {
        const char* what;
        std::string link; // what the link in config/ says
        bool chain;       // config/APP.INI -> config/APP.LINK -> the link above
        bool exists;
    } cases[] = {
        {"absolute", (dir / "dotfiles/APP.INI").string(), false, true},
        {"relative", "../dotfiles/APP.INI", false, true},
        {"chain", "../dotfiles/APP.INI", true, true},
        {"missing file", "../dotfiles/APP.INI", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir / "dotfiles/APP.INI";
        const fs::path profile = dir / "config/APP.INI";
        fs::remove(target);
        fs::remove(profile);
        fs::remove(dir / "config/APP.LINK");
        if (c.exists) {
            std::ofstream(target) << "; mine\n[A]\nk=old\n";
            fs::permissions(target,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        if (c.chain) {
            fs::create_symlink(c.link, dir / "config/APP.LINK");
            fs::create_symlink("APP.LINK", profile);
        } else {
            fs::create_symlink(c.link, profile);
        }
        ASSERT_TRUE(WritePrivateProfileStringA("A", "k", "new", profile.c_str()));
        ASSERT_TRUE(fs::is_symlink(profile));
        EXPECT_EQ(fs::read_symlink(profile), c.chain ? fs::path("APP.LINK") : fs::path(c.link));
        EXPECT_EQ(special_files::Contents(target),
                  c.exists ? "; mine\n[A]\nk=new\n" : "[A]\nk=new\n");
        EXPECT_EQ(Value(profile), "new");
        if (c.exists) {
            EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        EXPECT_EQ(Leftovers(dir / "config", "APP.INI"), 0);
        EXPECT_EQ(Leftovers(dir / "dotfiles", "APP.INI"), 0);
    }
}

// A loop of links is a path that leads nowhere: the write fails and changes nothing.
TEST_F(ProfileFiles, ALoopOfLinksIsReportedAndChangesNothing) {
    fs::create_symlink("B.INI", dir / "A.INI");
    fs::create_symlink("A.INI", dir / "B.INI");
    EXPECT_EQ(Value(dir / "A.INI"), "default");
    EXPECT_FALSE(WritePrivateProfileStringA("A", "k", "new", (dir / "A.INI").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(fs::is_symlink(dir / "A.INI"));
    EXPECT_TRUE(fs::is_symlink(dir / "B.INI"));
}

// A parse is reused only while the file stays the same: a change in place to the same length,
// even with its modification time put back, is read.
TEST_F(ProfileFiles, AFileChangedInPlaceIsReadAgain) {
    const fs::path file = dir / "APP.INI";
    std::ofstream(file) << "[A]\nk=1\n";
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    fs::last_write_time(file, old);
    EXPECT_EQ(Value(file), "1");
    EXPECT_EQ(Value(file), "1");
    std::ofstream(file, std::ios::in | std::ios::out) << "[A]\nk=2\n";
    fs::last_write_time(file, old);
    EXPECT_EQ(Value(file), "2");
    std::ofstream(file, std::ios::in | std::ios::out) << "[A]\nk=3\n";
    EXPECT_EQ(Value(file), "3");
}

} // namespace
