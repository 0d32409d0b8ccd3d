// Message maps: lookup along the chain of base maps, the handler signatures, update handlers,
// the handler query, and WM_COMMAND dispatch in CWnd.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Command IDs for the map tests: 100 is mapped only in the base map, 101 in both maps and 102 only
// in the derived map, so each one checks a different step of the lookup.
constexpr UINT ID_BASE_ONLY = 100;
constexpr UINT ID_BOTH = 101;
constexpr UINT ID_DERIVED_ONLY = 102;
// ID_RANGE_FIRST and ID_RANGE_LAST bound one ON_COMMAND_RANGE entry, and both ends count, so 200
// and 204 are handled and 205 is not.
constexpr UINT ID_RANGE_FIRST = 200;
constexpr UINT ID_RANGE_LAST = 204;
constexpr UINT ID_DISABLED = 300;
constexpr UINT ID_CHECKED = 301;
constexpr UINT ID_EX = 302;
constexpr UINT IDC_BUTTON = 1008;
// A notification code and a window message, used as keys in the derived map below.
constexpr UINT EN_CHANGE_ = 0x0300;
constexpr UINT WM_CREATE_ = 0x0001;

// Every handler appends a tag here, so a test can check which handlers ran and in what order;
// SetUp clears it, and the table-driven tests also clear it for each row.
std::vector<std::string> g_calls;

class CBaseTarget : public CWnd {
public:
    void OnBaseOnly() { g_calls.push_back("base:only"); }
    void OnBothInBase() { g_calls.push_back("base:both"); }
    DECLARE_MESSAGE_MAP()
};

// This map chains to CWnd's map, and CDerivedTarget's map chains to this one, so a lookup on a
// derived target searches the derived entries first, then these, then CWnd's.
BEGIN_MESSAGE_MAP(CBaseTarget, CWnd)
ON_COMMAND(ID_BASE_ONLY, &CBaseTarget::OnBaseOnly)
ON_COMMAND(ID_BOTH, &CBaseTarget::OnBothInBase)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
public:
    // OnEx returns this value, and through ON_COMMAND_EX it decides whether OnCmdMsg reports the
    // command as handled.
    BOOL exResult = FALSE;
    void OnBothInDerived() { g_calls.push_back("derived:both"); }
    void OnDerivedOnly() { g_calls.push_back("derived:only"); }
    // The range handler receives the actual command ID, so command 200 logs "range:200".
    void OnRange(UINT nID) { g_calls.push_back("range:" + std::to_string(nID)); }
    BOOL OnEx(UINT nID) {
        g_calls.push_back("ex:" + std::to_string(nID));
        return exResult;
    }
    // The update handlers only change the CCmdUI state and log nothing, which lets the update test
    // check that no command handler ran.
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    // OnDisabled is mapped to ID_DISABLED, but the menu test expects it never to run, because
    // OnUpdateDisabled disables that command first.
    void OnDisabled() { g_calls.push_back("disabled ran"); }
    void OnButtonClicked() { g_calls.push_back("clicked"); }
    void OnEditChange() { g_calls.push_back("changed"); }
    void OnCreateMessage() { g_calls.push_back("create"); }
    DECLARE_MESSAGE_MAP()
};

// ID_BOTH is mapped here and in the base map; the search stops at the first match, so a derived
// target runs OnBothInDerived and never OnBothInBase.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_COMMAND(ID_BOTH, &CDerivedTarget::OnBothInDerived)
ON_COMMAND(ID_DERIVED_ONLY, &CDerivedTarget::OnDerivedOnly)
ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, &CDerivedTarget::OnRange)
ON_COMMAND_EX(ID_EX, &CDerivedTarget::OnEx)
ON_COMMAND(ID_DISABLED, &CDerivedTarget::OnDisabled)
ON_UPDATE_COMMAND_UI(ID_DISABLED, &CDerivedTarget::OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_CHECKED, &CDerivedTarget::OnUpdateChecked)
ON_CONTROL(0, IDC_BUTTON, &CDerivedTarget::OnButtonClicked)
ON_CONTROL(EN_CHANGE_, IDC_BUTTON, &CDerivedTarget::OnEditChange){
    // A hand-written entry for the window message WM_CREATE_, with no code or IDs and the
    // signature AfxSig_vv; WindowProc hands it to the installed dispatcher, which calls pfn with
    // no arguments.
    WM_CREATE_, 0, 0, 0, AfxSig_vv, static_cast<AFX_PMSG>(&CDerivedTarget::OnCreateMessage)},
    END_MESSAGE_MAP()

        class MessageMap : public testing::Test {
protected:
    // Each test starts with an empty log and a value-initialized window-system table, so no
    // dispatcher or default procedure is installed unless the test sets one; TearDown resets the
    // table so nothing installed in one test reaches the next.
    void SetUp() override {
        g_calls.clear();
        AfxSetWindowSystem(AFX_WINDOW_SYSTEM{});
    }
    void TearDown() override { AfxSetWindowSystem(AFX_WINDOW_SYSTEM{}); }
    CDerivedTarget target;
};

// Row 205 lies just past the range and 999 is mapped nowhere, so both return FALSE and run
// nothing.
TEST_F(MessageMap, CommandsFindTheirHandlerAlongTheChain) {
    const struct {
        UINT id;
        BOOL handled;
        const char* call; // empty when no handler may run
    } rows[] = {
        {ID_BASE_ONLY, TRUE, "base:only"},
        {ID_BOTH, TRUE, "derived:both"}, // the derived map comes first
        {ID_DERIVED_ONLY, TRUE, "derived:only"},
        {ID_RANGE_FIRST, TRUE, "range:200"},
        {ID_RANGE_LAST, TRUE, "range:204"},
        {ID_RANGE_LAST + 1, FALSE, ""},
        {999, FALSE, ""},
    };
    for (const auto& r : rows) {
        g_calls.clear();
        // With CN_COMMAND and a null handler-info pointer, OnCmdMsg runs the handler it finds
        // rather than only reporting it.
        EXPECT_EQ(target.OnCmdMsg(r.id, CN_COMMAND, nullptr, nullptr), r.handled) << r.id;
        EXPECT_EQ(g_calls,
                  r.call[0] ? std::vector<std::string>{r.call} : std::vector<std::string>{})
            << r.id;
    }
}

// The handler runs both times and logs "ex:302" twice; only its return value changes what OnCmdMsg
// answers.
TEST_F(MessageMap, ExtendedHandlersDecideWhetherTheCommandWasTaken) {
    target.exResult = FALSE;
    EXPECT_FALSE(target.OnCmdMsg(ID_EX, CN_COMMAND, nullptr, nullptr));
    target.exResult = TRUE;
    EXPECT_TRUE(target.OnCmdMsg(ID_EX, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ex:302", "ex:302"}));
}

// Control entries match on both the ID and the notification code: IDC_BUTTON with 0 runs
// OnButtonClicked, with EN_CHANGE_ runs OnEditChange, and with 0x0301 finds no entry and returns
// FALSE.
TEST_F(MessageMap, NotificationCodesSelectTheControlHandler) {
    EXPECT_TRUE(target.OnCmdMsg(IDC_BUTTON, 0, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(IDC_BUTTON, EN_CHANGE_, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(IDC_BUTTON, 0x0301, nullptr, nullptr));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clicked", "changed"}));
}

// A non-null AFX_CMDHANDLERINFO makes OnCmdMsg fill in the target and the member pointer and
// return TRUE without calling the handler; pTarget is the derived object even though the entry
// sits in the base map.
TEST_F(MessageMap, HandlerQueryReportsWithoutRunning) {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    EXPECT_TRUE(target.OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_EQ(info.pmf, static_cast<AFX_PMSG>(&CBaseTarget::OnBaseOnly));
    EXPECT_TRUE(g_calls.empty());
}

// disableIfNoHandler matters only when neither an update handler nor a command handler exists; a
// command handler alone leaves the element enabled.
TEST_F(MessageMap, UpdateHandlersSetTheElementState) {
    const struct {
        const char* label;
        UINT id;
        BOOL disableIfNoHandler;
        BOOL enabled;
        int check;
    } rows[] = {
        {"update handler disables", ID_DISABLED, TRUE, FALSE, 0},
        {"update handler checks, stays enabled", ID_CHECKED, TRUE, TRUE, 1},
        {"no update handler, command handler exists", ID_BASE_ONLY, TRUE, TRUE, 0},
        {"no handler at all", 999, TRUE, FALSE, 0},
        {"no handler, not disabled on request", 999, FALSE, TRUE, 0},
    };
    for (const auto& r : rows) {
        // A fresh CCmdUI for each row keeps one row's state from reaching the next; the last row
        // shows that DoUpdate leaves it enabled with check 0.
        CCmdUI ui;
        ui.m_nID = r.id;
        ui.DoUpdate(&target, r.disableIfNoHandler);
        EXPECT_EQ(ui.m_bEnabled, r.enabled) << r.label;
        EXPECT_EQ(ui.m_nCheck, r.check) << r.label;
    }
    EXPECT_TRUE(g_calls.empty()) << "updates never run command handlers";
}

// The menu form has 0 in the high word: ID_DISABLED still returns TRUE, but OnDisabled does not
// run because its update handler disabled it; 999 returns FALSE, so only "derived:only" is logged.
TEST_F(MessageMap, MenuCommandsRunOnlyWhenEnabled) {
    LRESULT result = 0;
    EXPECT_TRUE(target.OnWndMsg(AFX_WM_COMMAND, MAKEWPARAM(ID_DISABLED, 0), 0, &result));
    EXPECT_TRUE(target.OnWndMsg(AFX_WM_COMMAND, MAKEWPARAM(ID_DERIVED_ONLY, 1), 0, &result));
    EXPECT_FALSE(target.OnWndMsg(AFX_WM_COMMAND, MAKEWPARAM(999, 0), 0, &result));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"derived:only"}));
}

// A non-null lParam marks a control notification, so the high word is kept as the code: EN_CHANGE_
// picks OnEditChange and 0 picks OnButtonClicked, and they are logged in message order.
TEST_F(MessageMap, ControlNotificationsKeepTheirCode) {
    LRESULT result = 0;
    const LPARAM control = 0x1234; // any non-null window handle
    EXPECT_TRUE(
        target.OnWndMsg(AFX_WM_COMMAND, MAKEWPARAM(IDC_BUTTON, EN_CHANGE_), control, &result));
    EXPECT_TRUE(target.OnWndMsg(AFX_WM_COMMAND, MAKEWPARAM(IDC_BUTTON, 0), control, &result));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"changed", "clicked"}));
}

// The dispatcher lambda below captures nothing and records the entry it was given here.
const AFX_MSGMAP_ENTRY* g_dispatched = nullptr;

TEST_F(MessageMap, WindowMessagesGoToTheInstalledDispatcher) {
    LRESULT result = 0;
    // Without a dispatcher, OnWndMsg returns FALSE even for a mapped message, and WindowProc then
    // returns 0.
    EXPECT_FALSE(target.OnWndMsg(WM_CREATE_, 0, 0, &result)) << "no window system installed";
    EXPECT_EQ(target.WindowProc(WM_CREATE_, 0, 0), 0) << "default window procedure";

    AFX_WINDOW_SYSTEM table{};
    // The dispatcher calls pfn on pWnd as a member taking no arguments, which matches AfxSig_vv,
    // and sets the result to 7.
    table.pfnDispatchMsg = [](CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry, UINT, WPARAM, LPARAM,
                              LRESULT* pResult) -> BOOL {
        g_dispatched = pEntry;
        (pWnd->*pEntry->pfn)();
        *pResult = 7;
        return TRUE;
    };
    table.pfnDefWindowProc = [](CWnd*, UINT message, WPARAM, LPARAM) -> LRESULT {
        // Returning message + 1000 makes the default procedure's result recognizable: 0x0002 gives
        // 1002.
        return static_cast<LRESULT>(message) + 1000;
    };
    AfxSetWindowSystem(table);
    // WindowProc returns the *pResult the dispatcher set (7) for the mapped message.
    EXPECT_EQ(target.WindowProc(WM_CREATE_, 0, 0), 7);
    ASSERT_NE(g_dispatched, nullptr);
    EXPECT_EQ(g_dispatched->nSig, static_cast<UINT_PTR>(AfxSig_vv));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"create"}));
    EXPECT_EQ(target.WindowProc(0x0002, 0, 0), 1002) << "unmapped messages reach the default";
}

} // namespace
