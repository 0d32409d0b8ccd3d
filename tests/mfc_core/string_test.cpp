// CString and CStringArray as the programs use them, and archive round trips.
#include <afx.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The conversion to const char* gives "" for an empty string, and assigning nullptr empties the
// string again.
TEST(String, ConvertsAssignsAndComparesWithCText) {
    CString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(static_cast<const char*>(s), "");
    s = "ft";
    const char* p = s;
    EXPECT_STREQ(p, "ft");
    EXPECT_TRUE(s == "ft");
    EXPECT_TRUE("ft" == s);
    EXPECT_FALSE(s == "Ft") << "comparison keeps letter case";
    EXPECT_FALSE(s == "ft ");
    EXPECT_TRUE(s != "in");
    EXPECT_TRUE(s == CString("ft"));
    s = nullptr;
    EXPECT_TRUE(s.IsEmpty());
}

// Counts past either end are clamped, and a negative count or a start past the end gives an empty
// string; on this 11-character text, Mid(8) yields the last three characters.
TEST(String, PartsAreClampedToTheString) {
    const CString s("Meravin 1.0");
    const struct {
        const char* label;
        CString got;
        const char* expected;
    } rows[] = {
        {"Left", s.Left(7), "Meravin"},       {"Left past the end", s.Left(50), "Meravin 1.0"},
        {"Left negative", s.Left(-1), ""},    {"Mid", s.Mid(8), "1.0"},
        {"Mid with count", s.Mid(8, 1), "1"}, {"Mid past the end", s.Mid(40), ""},
        {"Right", s.Right(3), "1.0"},         {"Right past the start", s.Right(99), "Meravin 1.0"},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(r.got, r.expected) << r.label;
    }
}

// Starting the search at index 1 skips the leading slash, so the next one is at 4; FindOneOf
// returns the earliest position of any listed character, and the blank at 6 comes before the ';'.
TEST(String, FindsCharactersAndSubstrings) {
    const CString s("/tmp/a b/file;1.txt");
    EXPECT_EQ(s.Find('/'), 0);
    EXPECT_EQ(s.Find('/', 1), 4);
    EXPECT_EQ(s.Find("file"), 9);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.ReverseFind('/'), 8);
    EXPECT_EQ(s.FindOneOf(" #%;"), 6);
    EXPECT_EQ(CString("abc").FindOneOf("xyz"), -1);
}

TEST(String, FormatsAndEditsInPlace) {
    CString s;
    s.Format("%s - %s", "Meravin 1.0", "Harlix");
    EXPECT_STREQ(s, "Meravin 1.0 - Harlix");
    // %.*g with precision 15 rounds 12.000000000000002 to 15 significant digits, which prints as
    // "12".
    s.Format("%.*g", 15, 12.000000000000002);
    EXPECT_STREQ(s, "12");
    CString t("  Ready \t");
    t.TrimLeft();
    t.TrimRight();
    EXPECT_STREQ(t, "Ready");
    t.MakeUpper();
    EXPECT_STREQ(t, "READY");
    EXPECT_EQ(t.CompareNoCase("ready"), 0);
    // '^' sorts before 'i' but after 'I', so this check depends on which case letters are folded
    // to; the test expects a result below zero.
    EXPECT_LT(CString("m^2").CompareNoCase("MI^2"), 0);
    CString buf;
    // GetBuffer(31) leaves room for 31 characters plus the terminator, which is why snprintf is
    // given 32; ReleaseBuffer then takes the length from the terminator, giving 4.
    std::snprintf(buf.GetBuffer(31), 32, "%d", 4200);
    buf.ReleaseBuffer();
    EXPECT_EQ(buf.GetLength(), 4);
    EXPECT_STREQ(buf + "!", "4200!");
}

TEST(StringArray, KeepsInsertionOrderAndReleasesOnRemoveAll) {
    CStringArray a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.Add("mm"), 0);
    EXPECT_EQ(a.Add(CString("cm")), 1);
    EXPECT_EQ(a.Add("m"), 2);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_STREQ(a.GetAt(1), "cm");
    EXPECT_STREQ(a[2], "m");
    a[2] = "km";
    EXPECT_STREQ(a.GetAt(2), "km");
    // InsertAt(0) gives micron, mm, cm, km, and RemoveAt(1) removes "mm", leaving micron, cm, km.
    a.InsertAt(0, "micron");
    a.RemoveAt(1);
    EXPECT_STREQ(a[0], "micron");
    EXPECT_STREQ(a[1], "cm");
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_TRUE(a.IsEmpty());
}

TEST(Archive, StringArrayRoundTripsThroughAFile) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("mfc_core_archive_" + std::to_string(getpid())))
            .string();
    // The empty middle element checks that an empty string survives the round trip.
    CStringArray out;
    out.Add("Celsius");
    out.Add("");
    out.Add("league(international nautical");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        out.Serialize(ar);
        // The storing archive is closed, and Close is checked, before the file leaves scope.
        EXPECT_TRUE(ar.Close());
    }
    CStringArray in;
    // The stale element must be gone afterwards: exactly three elements are expected, so loading
    // replaces the array's contents.
    in.Add("stale");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(ar.IsLoading());
        in.Serialize(ar);
    }
    std::filesystem::remove(path);
    ASSERT_EQ(in.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i) {
        EXPECT_TRUE(in[i] == out[i]) << i;
    }
}

TEST(Archive, FileOpenReportsAMissingFile) {
    CFile file;
    EXPECT_FALSE(file.Open("/nonexistent-folder/x", CFile::modeRead));
    EXPECT_FALSE(file.IsOpen());
}

// The C library would open a folder for reading; a document's file is never a folder.
TEST(Archive, FileOpenRefusesAFolder) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    // The folder is tried both with and without a trailing slash, and both must fail with errno
    // set to EISDIR.
    for (const std::string& name : {folder, folder + "/"}) {
        CFile file;
        errno = 0;
        EXPECT_FALSE(file.Open(name.c_str(), CFile::modeRead)) << name;
        EXPECT_EQ(errno, EISDIR) << name;
        EXPECT_FALSE(file.IsOpen()) << name;
    }
}

} // namespace
