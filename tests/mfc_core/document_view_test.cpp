// The document/view pair: the view list, update notification, command routing from view to
// document, titles and paths, new documents, and the file commands' rules.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Command ids for the routing test: the first is handled only in the document's map, the second
// only in the view's.
constexpr UINT ID_DOC_COMMAND = 500;
constexpr UINT ID_VIEW_COMMAND = 501;
// Save sends this id to the document; no handler for it is declared here, so the document's own
// file-save handling answers it.
constexpr UINT ID_FILE_SAVE = 57603;

// Counts DeleteContents calls and commands, and writes the four bytes "data" when storing. Loading
// reads nothing, so opening any existing file succeeds and leaves the document unchanged.
class CTestDoc : public CDocument {
public:
    int deleteContentsCalls = 0;
    int docCommands = 0;
    void DeleteContents() override { ++deleteContentsCalls; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.Write("data", 4);
        }
    }
    void OnDocCommand() { ++docCommands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
ON_COMMAND(ID_DOC_COMMAND, &CTestDoc::OnDocCommand)
END_MESSAGE_MAP()

class CTestView : public CView {
public:
    // One OnUpdate call as the view received it, kept so tests can check the sender and both
    // hints.
    struct Update {
        CView* sender;
        LPARAM hint;
        CObject* hintObject;
    };
    std::vector<Update> updates;
    int viewCommands = 0;
    void OnViewCommand() { ++viewCommands; }
    void OnDocCommandInView() { ++viewCommands; }

protected:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
        updates.push_back({pSender, lHint, pHint});
    }
    void OnDraw(CDC*) override {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestView, CView)
ON_COMMAND(ID_VIEW_COMMAND, &CTestView::OnViewCommand)
END_MESSAGE_MAP()

TEST(DocumentViews, AreListedInOrderAndPointBackToTheDocument) {
    CTestDoc doc;
    CTestView a, b;
    // A new document has no views, so its first position is null.
    EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
    doc.AddView(&a);
    doc.AddView(&b);
    EXPECT_EQ(a.GetDocument(), &doc);
    EXPECT_EQ(b.m_pDocument, &doc);
    POSITION pos = doc.GetFirstViewPosition();
    std::vector<CView*> seen;
    while (pos != nullptr) {
        seen.push_back(doc.GetNextView(pos));
    }
    EXPECT_EQ(seen, (std::vector<CView*>{&a, &b}));
    // RemoveView clears the removed view's document pointer and keeps the other view; after the
    // last view, GetNextView leaves pos null.
    doc.RemoveView(&a);
    EXPECT_EQ(a.GetDocument(), nullptr);
    pos = doc.GetFirstViewPosition();
    EXPECT_EQ(doc.GetNextView(pos), &b);
    EXPECT_EQ(pos, nullptr);
}

TEST(DocumentViews, UpdateAllViewsSkipsTheSenderAndPassesTheHints) {
    CTestDoc doc;
    CTestView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    CStringArray hintObject;
    // The sender a is skipped, and b gets a's pointer, hint 42 and the hint object. A null sender
    // then reaches every view.
    doc.UpdateAllViews(&a, 42, &hintObject);
    EXPECT_TRUE(a.updates.empty());
    ASSERT_EQ(b.updates.size(), 1u);
    EXPECT_EQ(b.updates[0].sender, &a);
    EXPECT_EQ(b.updates[0].hint, 42);
    EXPECT_EQ(b.updates[0].hintObject, &hintObject);
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(a.updates.size(), 1u);
    EXPECT_EQ(b.updates.size(), 2u);
}

TEST(DocumentViews, InitialUpdateIsAnUpdateWithoutSenderOrHints) {
    CTestDoc doc;
    CTestView v;
    doc.AddView(&v);
    // OnInitialUpdate reaches OnUpdate with a null sender, a zero hint and a null object.
    v.OnInitialUpdate();
    ASSERT_EQ(v.updates.size(), 1u);
    EXPECT_EQ(v.updates[0].sender, nullptr);
    EXPECT_EQ(v.updates[0].hint, 0);
    EXPECT_EQ(v.updates[0].hintObject, nullptr);
}

TEST(DocumentViews, ADestroyedViewLeavesItsDocument) {
    CTestDoc doc;
    {
        CTestView v;
        doc.AddView(&v);
    }
    // Leaving the block destroyed v, which must have taken itself out of the view list, or
    // UpdateAllViews would call into a dead object.
    EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
    doc.UpdateAllViews(nullptr); // must not reach the destroyed view
}

TEST(DocumentViews, CommandsRouteFromTheViewToItsDocument) {
    CTestDoc doc;
    CTestView v;
    // Without a document the view can route only to itself, so the document's command goes
    // unhandled.
    EXPECT_FALSE(v.OnCmdMsg(ID_DOC_COMMAND, CN_COMMAND, nullptr, nullptr)) << "no document yet";
    doc.AddView(&v);
    // With a document, a command is tried in the view's map and then in the document's. An id that
    // neither handles returns FALSE, and the counts show that each handler ran once.
    EXPECT_TRUE(v.OnCmdMsg(ID_VIEW_COMMAND, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(v.OnCmdMsg(ID_DOC_COMMAND, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(v.OnCmdMsg(999, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(v.viewCommands, 1);
    EXPECT_EQ(doc.docCommands, 1);
}

TEST(DocumentState, TitlePathAndModifiedFlag) {
    CTestDoc doc;
    doc.SetTitle("Harlix");
    EXPECT_STREQ(doc.GetTitle(), "Harlix");
    doc.SetPathName("/tmp/some dir/notes.txt", FALSE);
    EXPECT_STREQ(doc.GetPathName(), "/tmp/some dir/notes.txt");
    EXPECT_STREQ(doc.GetTitle(), "notes.txt") << "the title is the file's display name";
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());
    // OnNewDocument empties the contents through DeleteContents once, clears the modified flag and
    // the path, and keeps the title.
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.deleteContentsCalls, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_STREQ(doc.GetTitle(), "notes.txt") << "the frame's new-document command sets it";
}

// The title is the name after the last folder separator of the platform: on POSIX systems a
// backslash belongs to the name. (The Windows side is compared with this build under Wine.)
TEST(DocumentState, TitleIsTheNameAfterTheLastSlash) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/tmp/a/b.qor", "b.qor"},
        {"relative.qor", "relative.qor"},
        {"/tmp/back\\slash.qor", "back\\slash.qor"},
        {"/tmp/dir.d/", ""},
    };
    // A trailing slash leaves an empty name, so the title is empty too.
    for (const auto& c : cases) {
        CTestDoc doc;
        doc.SetPathName(c.path, FALSE);
        EXPECT_STREQ(doc.GetTitle(), c.title) << c.path;
    }
}

// The file commands, with the window system's dialogs and boxes replaced by scripted answers.
struct Script {
    std::vector<std::string> answers; // file names the dialog returns in turn; "" = cancel
    // The name offered to the dialog each time it opened, in order.
    std::vector<std::string> proposed;
    std::vector<std::string> messages;
    // Paths added to the recent-file list, one for each successful save to a chosen file.
    std::vector<std::string> recent;
};
// The window-system callbacks capture nothing, so they reach the current test's script through
// this pointer, which SetUp sets and TearDown clears.
Script* g_script = nullptr;

class DocumentFiles : public testing::Test {
protected:
    void SetUp() override {
        // A folder for each process id, so concurrent runs don't share files; TearDown removes it
        // with everything in it.
        dir =
            std::filesystem::temp_directory_path() / ("mfc_core_files_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        g_script = &script;
        AFX_WINDOW_SYSTEM table{};
        // Records the offered name. It cancels on an empty answer or when the answers run out;
        // otherwise it consumes the next answer and returns it as the chosen file.
        table.pfnPromptFileName = [](CString& name, UINT, BOOL) -> BOOL {
            g_script->proposed.emplace_back(name);
            if (g_script->answers.empty() || g_script->answers.front().empty()) {
                return FALSE;
            }
            name = g_script->answers.front().c_str();
            g_script->answers.erase(g_script->answers.begin());
            return TRUE;
        };
        table.pfnMessageBox = [](LPCSTR text, UINT) -> int {
            g_script->messages.emplace_back(text);
            return 1;
        };
        table.pfnAddToRecentFileList = [](LPCSTR path) { g_script->recent.emplace_back(path); };
        AfxSetWindowSystem(table);
        // The title the dialog proposes when the document has no usable file.
        doc.SetTitle("Harlix");
    }
    void TearDown() override {
        // An empty table removes the scripted callbacks, so later tests see none of them.
        AfxSetWindowSystem(AFX_WINDOW_SYSTEM{});
        g_script = nullptr;
        std::filesystem::remove_all(dir);
    }
    std::string PathOf(const char* name) const { return (dir / name).string(); }
    static std::string Contents(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Returns whether the document handled the save command, not whether a file was written.
    BOOL Save() { return doc.OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr); }

    std::filesystem::path dir;
    Script script;
    CTestDoc doc;
};

TEST_F(DocumentFiles, SaveWithoutAFileAsksForANameProposingTheTitle) {
    doc.SetTitle("Harlix notes#2");
    script.answers = {PathOf("saved.txt")};
    EXPECT_TRUE(Save());
    EXPECT_EQ(script.proposed, (std::vector<std::string>{"Harlix"}));
    EXPECT_EQ(Contents(PathOf("saved.txt")), "data");
    EXPECT_STREQ(doc.GetTitle(), "saved.txt");
    EXPECT_EQ(script.recent, (std::vector<std::string>{PathOf("saved.txt")}));
}

TEST_F(DocumentFiles, CancelledSaveChangesNothing) {
    script.answers = {""};
    Save();
    EXPECT_STREQ(doc.GetTitle(), "Harlix");
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_TRUE(script.recent.empty());
}

TEST_F(DocumentFiles, SavingAgainWritesItsOwnFileWithoutADialog) {
    script.answers = {PathOf("own.txt")};
    Save();
    // The file now differs from what Save wrote, yet the second Save overwrites it without a
    // dialog, since the document already owns that existing path.
    std::ofstream(PathOf("own.txt")) << "changed outside";
    Save();
    EXPECT_EQ(script.proposed.size(), 1u);
    EXPECT_EQ(Contents(PathOf("own.txt")), "data");
}

TEST_F(DocumentFiles, AVanishedOwnFileBringsTheDialogBackWithItsPath) {
    // Once own.txt is gone, the dialog opens again, proposing the full old path rather than the
    // title, and the second, empty answer cancels it.
    script.answers = {PathOf("own.txt"), ""};
    Save();
    std::filesystem::remove(PathOf("own.txt"));
    Save();
    EXPECT_EQ(script.proposed, (std::vector<std::string>{"Harlix", PathOf("own.txt")}));
}

TEST_F(DocumentFiles, AnOpenedFileIsNeverWrittenOver) {
    std::ofstream(PathOf("opened.txt")) << "precious";
    ASSERT_TRUE(doc.OnOpenDocument(PathOf("opened.txt").c_str()));
    // The document now names the opened file, yet Save still asks for a new name.
    doc.SetPathName(PathOf("opened.txt").c_str());
    // The user first picks the opened file itself, is told why not, then picks another.
    script.answers = {PathOf("opened.txt"), PathOf("copy.txt")};
    EXPECT_TRUE(Save());
    EXPECT_EQ(Contents(PathOf("opened.txt")), "precious");
    EXPECT_EQ(Contents(PathOf("copy.txt")), "data");
    ASSERT_EQ(script.proposed.size(), 2u);
    EXPECT_EQ(script.proposed[0], "Harlix") << "neither the opened file nor its name is proposed";
    // Picking the opened file yields one message and a second dialog, whose answer is written and
    // becomes the document's path.
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_STREQ(doc.GetPathName(), PathOf("copy.txt").c_str());
}

TEST_F(DocumentFiles, FilesThatCannotBeUsedAreReportedAndChangeNothing) {
    EXPECT_FALSE(doc.OnOpenDocument(PathOf("missing.txt").c_str()));
    // Opening the missing file shows one message. Saving into a folder that doesn't exist shows
    // another, after which the dialog opens again and its empty answer cancels.
    script.answers = {PathOf("no-such-folder/new.txt"), ""};
    Save();
    EXPECT_EQ(script.messages.size(), 2u);
    EXPECT_NE(script.messages[0].find("missing.txt"), std::string::npos);
    EXPECT_NE(script.messages[0].find("does not exist"), std::string::npos);
    EXPECT_STREQ(doc.GetTitle(), "Harlix");
    EXPECT_EQ(doc.deleteContentsCalls, 0) << "a failed open keeps the document's contents";
}

} // namespace
