// The focus and its order, the keys the form and its fields answer or ignore, and what
// assistive technology reads from the form.
#include "converter_fixture.h"

namespace {

class Focus : public Converter {};

class Keys : public Converter {};

class Accessibility : public Converter {};

TEST_F(Focus, StartsWithTheFocusInTheInputUnitsListAndTabsInTemplateOrder) {
    Start();
    EXPECT_EQ(GetFocus(), Child(IDC_INPUT_UNITS));
    const struct {
        int id;
        unsigned modifiers;
    } steps[] = {
        {IDC_OUTPUT_UNITS, win32test::KEYMOD_NONE},  {IDC_INPUT_VALUE, win32test::KEYMOD_NONE},
        {IDC_OUTPUT_VALUE, win32test::KEYMOD_NONE},  {IDC_CALCULATE, win32test::KEYMOD_NONE},
        {IDC_INPUT_UNITS, win32test::KEYMOD_NONE},   {IDC_CALCULATE, win32test::KEYMOD_SHIFT},
        {IDC_OUTPUT_VALUE, win32test::KEYMOD_SHIFT},
    };
    for (const auto& step : steps) {
        Key(VK_TAB, step.modifiers);
        EXPECT_EQ(GetFocus(), Child(step.id))
            << "expected " << step.id << ", focus on " << GetDlgCtrlID(GetFocus());
    }
}

// The key table takes the edit keys before the field sees them, and nothing handles their
// commands; the pane keys are disabled outside a split window.
TEST_F(Keys, EditAndPaneKeysDoNothingInTheInputField) {
    Start();
    TypeInto(IDC_INPUT_VALUE, "12.5");
    HWND field = Child(IDC_INPUT_VALUE);
    const struct {
        const char* label;
        UINT vk;
        unsigned modifiers;
    } rows[] = {
        {"Ctrl+C", 'C', win32test::KEYMOD_CONTROL},
        {"Ctrl+X", 'X', win32test::KEYMOD_CONTROL},
        {"Ctrl+V", 'V', win32test::KEYMOD_CONTROL},
        {"Ctrl+Z", 'Z', win32test::KEYMOD_CONTROL},
        {"Ctrl+Insert", VK_INSERT, win32test::KEYMOD_CONTROL},
        {"Shift+Delete", VK_DELETE, win32test::KEYMOD_SHIFT},
        {"Shift+Insert", VK_INSERT, win32test::KEYMOD_SHIFT},
        {"Alt+Backspace", VK_BACK, win32test::KEYMOD_ALT},
        {"F6", VK_F6, win32test::KEYMOD_NONE},
        {"Shift+F6", VK_F6, win32test::KEYMOD_SHIFT},
    };
    for (const auto& r : rows) {
        SendMessageA(field, EM_SETSEL, 0, -1);
        Key(r.vk, r.modifiers);
        SendMessageA(field, EM_SETSEL, 4, 4);
        Key('V', win32test::KEYMOD_CONTROL);
        EXPECT_EQ(Text(IDC_INPUT_VALUE), "12.5") << r.label;
    }
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

// Variants of the undo, redo and clipboard keys that the key table does not take (other
// modifiers, the redo keys) must not reach the field's own editing either: nothing in the
// program undoes, redoes, cuts, copies or pastes.
TEST_F(Keys, UndoRedoAndClipboardKeysDoNothingInTheFieldsInAnyVariant) {
    Start();
    constexpr unsigned kCtrl = win32test::KEYMOD_CONTROL, kShift = win32test::KEYMOD_SHIFT,
                       kAlt = win32test::KEYMOD_ALT;
    // Each key with the character it types, as the keyboard reports it (Ctrl+letter types
    // the letter's control character).
    const struct {
        const char* label;
        UINT vk;
        char ch;
        unsigned modifiers;
    } rows[] = {
        {"Ctrl+Shift+Z", 'Z', 26, kCtrl | kShift},
        {"Ctrl+Alt+Z", 'Z', 26, kCtrl | kAlt},
        {"Ctrl+Y", 'Y', 25, kCtrl},
        {"Ctrl+Shift+Y", 'Y', 25, kCtrl | kShift},
        {"Ctrl+Shift+X", 'X', 24, kCtrl | kShift},
        {"Ctrl+Shift+C", 'C', 3, kCtrl | kShift},
        {"Ctrl+Shift+V", 'V', 22, kCtrl | kShift},
        {"Ctrl+Alt+V", 'V', 22, kCtrl | kAlt},
        {"Alt+Shift+Backspace", VK_BACK, '\b', kAlt | kShift},
        {"Ctrl+Shift+Insert", VK_INSERT, 0, kCtrl | kShift},
        {"Ctrl+Shift+Delete", VK_DELETE, 0, kCtrl | kShift},
    };
    const auto press = [&](const auto& r) {
        win32test::PressKey(r.vk, r.ch, r.modifiers);
        Pump();
    };
    for (int id : {IDC_INPUT_VALUE, IDC_OUTPUT_VALUE}) {
        HWND field = Child(id);
        // The clipboard holds "7": a paste shows it, a cut or copy replaces it.
        SetWindowTextA(field, "7");
        SendMessageA(field, EM_SETSEL, 0, -1);
        SendMessageA(field, WM_COPY, 0, 0);
        for (const auto& r : rows) {
            TypeInto(id, "12.5");
            SendMessageA(field, EM_SETSEL, 0, -1);
            press(r);
            EXPECT_EQ(Text(id), "12.5") << r.label << " in field " << id;
            SendMessageA(field, EM_SETSEL, 4, 4);
            SendMessageA(field, WM_PASTE, 0, 0);
            EXPECT_EQ(Text(id), "12.57") << r.label << " in field " << id;
            // With something to redo (the program's own undo), the keys redo nothing.
            SendMessageA(field, EM_UNDO, 0, 0);
            const std::string undone = Text(id);
            press(r);
            EXPECT_EQ(Text(id), undone) << r.label << " after an undo, in field " << id;
        }
    }
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

// Enter anywhere in the form, and the button's mnemonic, press the default button.
TEST_F(Keys, EnterAndAltCPressCalculate) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "m");
    PickUnit(IDC_OUTPUT_UNITS, "cm");
    const struct {
        const char* label;
        int focus; // the control the user is in
        const char* value;
        UINT vk;
        unsigned modifiers;
        const char* output;
    } rows[] = {
        {"Enter in the input field", IDC_INPUT_VALUE, "3", VK_RETURN, win32test::KEYMOD_NONE,
         "300"},
        {"Alt+C in the input field", IDC_INPUT_VALUE, "4", 'C', win32test::KEYMOD_ALT, "400"},
        {"Enter in a list", IDC_OUTPUT_UNITS, "5", VK_RETURN, win32test::KEYMOD_NONE, "500"},
        {"Enter in the output field", IDC_OUTPUT_VALUE, "6", VK_RETURN, win32test::KEYMOD_NONE,
         "600"},
        {"Alt+C in a list", IDC_INPUT_UNITS, "7", 'C', win32test::KEYMOD_ALT, "700"},
    };
    for (const auto& r : rows) {
        TypeInto(IDC_INPUT_VALUE, r.value);
        SetFocus(Child(r.focus));
        Pump();
        win32test::PressKey(r.vk, r.vk == VK_RETURN ? '\r' : 'c', r.modifiers);
        Pump();
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), r.output) << r.label;
    }
}

// The keypad's decimal key types ',' on a German layout; the field reads numbers with '.', and
// the key enters '.' there.
TEST_F(Keys, KeypadDecimalKeyEntersThePointWhereItTypesAComma) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "m");
    PickUnit(IDC_OUTPUT_UNITS, "cm");
    TypeInto(IDC_INPUT_VALUE, "12");
    win32test::PressKey(VK_DECIMAL, ',', win32test::KEYMOD_KEYPAD);
    win32test::TypeText("5");
    Pump();
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "12.5");
    Calculate();
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1250");
}

TEST_F(Accessibility, FieldsExposeTheirContentsToAssistiveTechnology) {
    Start();
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    EXPECT_EQ(win32test::AccessibleText(Child(IDC_INPUT_VALUE)), "1");
    EXPECT_EQ(win32test::AccessibleText(Child(IDC_OUTPUT_VALUE)), "12");
    EXPECT_EQ(win32test::AccessibleName(Child(IDC_CALCULATE)), "Calculate");
    EXPECT_EQ(win32test::HoverToolbarButton(ToolBar(), ID_UNITS_VOLUME), "Volume");
    // Fields and lists are known by the label above them, whatever they hold.
    const struct {
        int id;
        const char* name;
    } labelled[] = {{IDC_INPUT_VALUE, "Input Value:"},
                    {IDC_OUTPUT_VALUE, "Output Value:"},
                    {IDC_INPUT_UNITS, "Input Units:"},
                    {IDC_OUTPUT_UNITS, "Output Units:"}};
    for (const auto& l : labelled)
        EXPECT_EQ(win32test::AccessibleName(Child(l.id)), l.name) << l.id;
}

} // namespace
