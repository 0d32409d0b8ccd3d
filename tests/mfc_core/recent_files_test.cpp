// The recent-file list: its order, its length and how it is kept in the profile.
#include <afxrecent.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Copies every slot from 0 to GetSize() - 1, and unused slots come back as empty strings, so the
// vector's length is the list's size rather than the number of paths held.
std::vector<std::string> Names(const CRecentFileList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i) {
        names.emplace_back(list[i]);
    }
    return names;
}

// Adding a path that is already listed moves it to the front; past four entries the oldest drops:
// a,b,c → c,b,a; b → b,c,a; d → d,b,c,a; e → e,d,b,c, and "/a" falls off.
TEST(RecentFiles, NewestFirstWithoutRepeatsAndAtMostItsSize) {
    CRecentFileList list("Recent File List", "File%d", 4);
    for (const char* path : {"/a", "/b", "/c", "/b", "/d", "/e"}) {
        list.Add(path);
    }
    EXPECT_EQ(Names(list), (std::vector<std::string>{"/e", "/d", "/b", "/c"}));
    // An empty path leaves the list unchanged, so "/e" stays first.
    list.Add("");
    EXPECT_EQ(Names(list)[0], "/e") << "an empty path is not listed";
}

class RecentFilesProfile : public testing::Test {
protected:
    void SetUp() override {
        // The folder name includes the process ID, so runs in separate processes use separate
        // folders.
        dir = std::filesystem::temp_directory_path() / ("mfc_mru_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        profile = (dir / "TEST.INI").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Contents() const {
        std::ifstream f(profile);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::filesystem::path dir;
    std::string profile;
};

// The profile has no File2, yet ReadList packs File1 and File3 into slots 0 and 1; after Add,
// WriteList numbers the non-empty entries again from File1, writes no File4 and keeps the
// [Settings] section.
TEST_F(RecentFilesProfile, WritesNonEmptyEntriesFromFile1AndReadsThemBack) {
    {
        std::ofstream f(profile);
        f << "[Recent File List]\nFile1=/old/one\nFile3=/old/three\n[Settings]\nPreviewPages=2\n";
    }
    CRecentFileList list("Recent File List", "File%d", 4);
    list.ReadList(profile.c_str());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"/old/one", "/old/three", "", ""}));
    list.Add("/new");
    list.WriteList(profile.c_str());
    const std::string text = Contents();
    EXPECT_NE(text.find("File1=/new"), std::string::npos) << text;
    EXPECT_NE(text.find("File2=/old/one"), std::string::npos) << text;
    EXPECT_NE(text.find("File3=/old/three"), std::string::npos) << text;
    EXPECT_EQ(text.find("File4"), std::string::npos) << text;
    EXPECT_NE(text.find("PreviewPages=2"), std::string::npos) << "other sections stay";
}

TEST_F(RecentFilesProfile, AMissingOrMalformedProfileGivesAnEmptyList) {
    // A null pointer here means no profile file at all; the second text is malformed, and both
    // must leave all four slots empty.
    for (const char* contents : {static_cast<const char*>(nullptr), "\x01\x02garbage\n[[[\n=\n"}) {
        std::filesystem::remove(profile);
        if (contents != nullptr) {
            std::ofstream(profile) << contents;
        }
        CRecentFileList list("Recent File List", "File%d", 4);
        list.ReadList(profile.c_str());
        EXPECT_EQ(Names(list), (std::vector<std::string>{"", "", "", ""}));
    }
}

} // namespace
