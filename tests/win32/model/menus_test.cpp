// The menu tree without a toolkit: building it, finding items by command and by position,
// their states and texts, deleting and destroying, and what the backend hears of changes.
#include "menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace win32;

namespace {

// A bar like Rivomat's: File (Exit), Base (four radix commands, a separator, a nested
// drop-down with one command), Help (Help, separator, About).
const RES_MENUITEM kFile[] = {{"E&xit", 40006}};
const RES_MENUITEM kMore[] = {{"&Nested", 40010}};
// Six items; the sixth, at position 5, is the More drop-down that holds Nested. Command ids are
// unique across the whole tree, so a lookup by command from the bar reaches each one.
const RES_MENUITEM kBase[] = {
    {"&Binary", 40001},      {"&Octal", 40002}, {"&Decimal", 40003},
    {"&Hexadecimal", 40004}, RES_SEPARATOR,     RES_POPUP("&More", kMore),
};
const RES_MENUITEM kHelp[] = {{"&Help", 40009}, RES_SEPARATOR, {"&About", 40005}};
const RES_MENUITEM kBar[] = {RES_POPUP("&File", kFile), RES_POPUP("&Base", kBase),
                             RES_POPUP("&Help", kHelp)};
// Resource id 7333, whose top level is the three drop-downs.
const RES_MENU kMenu{7333, kBar};

class Menus : public ::testing::Test {
protected:
    // A fresh tree for each test, since tests delete from it and destroy it.
    void SetUp() override { bar = BuildMenuFromResource(kMenu); }
    void TearDown() override {
        // The view is cleared before the tree is destroyed because tests set a RecordingView that
        // lives on their own stack and is gone by the time TearDown runs.
        SetMenuView(nullptr);
        DestroyMenu(bar);
    }
    HMENU bar = nullptr;
};

// Returns "count:text"; the buffer starts as "unchanged" so a failed lookup that writes nothing
// shows it.
std::string Text(HMENU menu, UINT item, UINT flags) {
    char buffer[64] = "unchanged";
    const int n = GetMenuStringA(menu, item, buffer, sizeof buffer, flags);
    return std::to_string(n) + ":" + buffer;
}

TEST_F(Menus, AResourceBuildsTheWholeTree) {
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(MenuOf(bar)->bar);
    EXPECT_EQ(GetMenuItemCount(bar), 3);
    HMENU base = GetSubMenu(bar, 1);
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(MenuOf(base)->bar);
    EXPECT_EQ(GetMenuItemCount(base), 6);
    // Positions count from 0: position 4 is the separator, whose id is 0, and 5 the drop-down,
    // whose id is -1 like a position past the end.
    EXPECT_EQ(GetMenuItemID(base, 3), 40004u);
    EXPECT_EQ(GetMenuItemID(base, 4), 0u);                    // separator
    EXPECT_EQ(GetMenuItemID(base, 5), static_cast<UINT>(-1)); // drop-down
    EXPECT_EQ(GetMenuItemID(base, 6), static_cast<UINT>(-1)); // beyond the end
    EXPECT_EQ(GetSubMenu(bar, 3), nullptr);
    EXPECT_EQ(GetSubMenu(base, 0), nullptr);
    // A drop-down's state carries MF_POPUP with its item count in the second byte: Base's six
    // items give 6 << 8.
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (6 << 8)));
    EXPECT_EQ(GetMenuState(base, 4, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
}

TEST_F(Menus, ItemsAreFoundByCommandInEveryDropDownOrByPosition) {
    struct Case {
        UINT item, flags;
        const char* text; // length:text, "0:unchanged" when there is no such item
    };
    // Counts leave out the terminator and include the ampersand, so "&Decimal" is 8. Lookups by
    // command search nested drop-downs, so 40010 is found two levels down.
    const Case cases[] = {
        {40003, MF_BYCOMMAND, "8:&Decimal"},  {40010, MF_BYCOMMAND, "7:&Nested"},
        {40005, MF_BYCOMMAND, "6:&About"},    {1, MF_BYPOSITION, "5:&Base"},
        {49999, MF_BYCOMMAND, "0:unchanged"}, {3, MF_BYPOSITION, "0:unchanged"},
        {0, MF_BYCOMMAND, "0:unchanged"}, // separators have no command
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(bar, c.item, c.flags), c.text) << c.item;
    // A short buffer gets what fits and its terminator; no buffer asks for the length.
    char shortBuffer[4];
    // Four bytes hold three characters and the terminator, and the call returns the 3 it copied;
    // with no buffer it returns the full 12 of "&Hexadecimal".
    EXPECT_EQ(GetMenuStringA(bar, 40004, shortBuffer, sizeof shortBuffer, MF_BYCOMMAND), 3);
    EXPECT_STREQ(shortBuffer, "&He");
    EXPECT_EQ(GetMenuStringA(bar, 40004, nullptr, 0, MF_BYCOMMAND), 12);

    std::vector<HMENU> path;
    int index = -1;
    // The path runs from the bar to the menu holding the item, and index is the item's position
    // there: Nested is the first item of More, which is Base's sixth.
    ASSERT_TRUE(MenuItemPath(bar, 40010, path, index));
    HMENU base = GetSubMenu(bar, 1);
    EXPECT_EQ(path, (std::vector<HMENU>{bar, base, GetSubMenu(base, 5)}));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(PopupPosition(bar, base), 1);
    // PopupPosition looks for the child among its parent's items only, so asking the other way
    // round gives -1.
    EXPECT_EQ(PopupPosition(base, bar), -1);
    path.clear();
    EXPECT_FALSE(MenuItemPath(bar, 49999, path, index));
    // The path was cleared first, so an empty path shows the failed search added nothing.
    EXPECT_TRUE(path.empty());
}

// Records what the backend hears.
class RecordingView : public MenuView {
public:
    std::vector<std::string> heard;
    void itemStateChanged(const MenuItem& item) override {
        heard.push_back("state " + std::to_string(item.id) + " " + std::to_string(item.flags));
    }
    void itemRemoved(const MenuItem& item) override { heard.push_back("removed " + item.text); }
};

TEST_F(Menus, CheckAndEnableReportThePreviousStateAndTellTheBackend) {
    RecordingView view;
    SetMenuView(&view);
    // Each call returns the state from before it; checking an item that is already checked still
    // returns MF_CHECKED and still tells the view.
    EXPECT_EQ(CheckMenuItem(bar, 40003, MF_BYCOMMAND | MF_CHECKED),
              static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(bar, 40003, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, 40003, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(bar, 40003, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(bar, 40003, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(bar, 40003, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    // An unknown command gives -1 from all three calls and tells the view nothing, which leaves
    // four notifications for the four successful changes.
    EXPECT_EQ(CheckMenuItem(bar, 49999, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(EnableMenuItem(bar, 49999, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(bar, 49999, MF_BYCOMMAND), static_cast<UINT>(-1));
    const std::string checked = std::to_string(MF_CHECKED);
    EXPECT_EQ(view.heard, (std::vector<std::string>{
                              "state 40003 " + checked,
                              "state 40003 " + checked,
                              "state 40003 " + std::to_string(MF_CHECKED | MF_GRAYED),
                              "state 40003 " + checked,
                          }));
}

TEST_F(Menus, AppendDeleteAndDestroyKeepTheTreeAndItsHandlesStraight) {
    RecordingView view;
    SetMenuView(&view);
    HMENU popup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(popup, MF_STRING, 500, "&One"));
    ASSERT_TRUE(AppendMenuA(popup, MF_SEPARATOR, 0, "ignored"));
    ASSERT_TRUE(AppendMenuA(popup, MF_STRING | MF_GRAYED, 501, "&Two"));
    ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Extra"));
    // A separator keeps no text, so its string is empty with length 0.
    EXPECT_EQ(Text(popup, 1, MF_BYPOSITION), "0:");
    // Found by command from the bar through the appended drop-down.
    EXPECT_EQ(GetMenuState(bar, 501, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetSubMenu(bar, 3), popup);
    // Every item has a key of its own.
    EXPECT_NE(MenuOf(popup)->items[0].key, MenuOf(popup)->items[2].key);

    // By command in a drop-down; by position; a drop-down goes with its items.
    EXPECT_TRUE(DeleteMenu(bar, 500, MF_BYCOMMAND));
    // The item is gone, so a second delete finds nothing.
    EXPECT_FALSE(DeleteMenu(bar, 500, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(popup), 2);
    HMENU base = GetSubMenu(bar, 1);
    HMENU nested = GetSubMenu(base, 5);
    EXPECT_TRUE(DeleteMenu(base, 5, MF_BYPOSITION));
    // Deleting a drop-down item destroys its menu: the handle no longer resolves and its count is
    // -1.
    EXPECT_EQ(MenuOf(nested), nullptr);
    EXPECT_EQ(GetMenuItemCount(nested), -1);
    // Only the deleted items are reported, not the Nested item that went with More.
    EXPECT_EQ(view.heard, (std::vector<std::string>{"removed &One", "removed &More"}));

    EXPECT_TRUE(DestroyMenu(bar));
    // Destroying the bar destroys every menu below it, whether appended or built from the
    // resource.
    EXPECT_EQ(MenuOf(popup), nullptr);
    EXPECT_EQ(MenuOf(base), nullptr);
    EXPECT_FALSE(DestroyMenu(bar));
    EXPECT_FALSE(AppendMenuA(bar, MF_STRING, 1, "x"));
    EXPECT_EQ(GetSubMenu(bar, 0), nullptr);
    // The handle is stale now; clearing it keeps TearDown from destroying it a second time.
    bar = nullptr;
}

TEST(MenuSelect, ReportsTheHighlightAndTheItemsState) {
    MenuItem item;
    item.flags = MF_CHECKED | MF_GRAYED | MF_MENUBREAK;
    // MF_HILITE is added, the checked and grayed states pass through, and MF_MENUBREAK is dropped.
    EXPECT_EQ(MenuSelectFlagsOf(item), static_cast<UINT>(MF_HILITE | MF_CHECKED | MF_GRAYED));
    item.flags = MF_POPUP;
    EXPECT_EQ(MenuSelectFlagsOf(item), static_cast<UINT>(MF_HILITE | MF_POPUP));
}

} // namespace
