// The colours of the framework's dialogs: the form and the About box follow the application's
// SetDialogBkColor, other dialogs keep the system's colours.
#include "converter_fixture.h"

namespace {

// Adds nothing to the Converter fixture; it only gives these tests their own suite name.
class DialogColours : public Converter {};

constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);
// The background expected of a dialog that keeps the system's colours, as in the second test.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Text is drawn smoothed: its strokes come near the text colour, by this much in each channel.
constexpr int kSmoothing = 24;

// Returns TRUE only for WM_INITDIALOG, so the system sets the first focus, and FALSE for every
// other message, so each WM_CTLCOLOR message gets the default handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

TEST_F(DialogColours, TheFormAndTheAboutBoxAreDrawnInTheApplicationsDialogColours) {
    Start();
    // The colours change after Start, while the form already exists.
    theApp.SetDialogBkColor(kTeal, kYellow);
    HWND label = Child(IDC_INPUT_LABEL);
    HWND form = GetParent(label);
    const win32test::Picture back = win32test::ClientPicture(form);
    const win32test::Picture text = win32test::ClientPicture(label);
    const win32test::Picture field = win32test::ClientPicture(Child(IDC_INPUT_VALUE));
    const win32test::Picture list = win32test::ClientPicture(Child(IDC_INPUT_UNITS));
    ASSERT_GT(back.width, 0);
    // A pixel two in from the corner shows the form's own background, away from its controls'
    // edges.
    EXPECT_EQ(back.at(2, 2), kTeal);
    // The label's last pixel lies outside its text strokes, so it shows the label's background.
    EXPECT_EQ(text.at(text.width - 1, text.height - 1), kTeal);
    EXPECT_TRUE(text.contains(kYellow, kSmoothing));
    EXPECT_EQ(field.at(field.width / 2, 2), kWhite) << "fields keep the window colour";
    EXPECT_EQ(list.at(list.width / 2, list.height - 3), kWhite) << "and so do lists";

    COLORREF aboutBack = 0;
    bool aboutText = false;
    // The About box is modal, so Choose below returns only after it closes. These checks run from
    // its loop when it goes idle, keep their results in the outer variables, and Enter closes it.
    // The ASSERT only leaves this lambda.
    win32test::RunWhenIdle([&] {
        HWND box = win32test::FindTopLevel(nullptr, "About Meravin 1.0");
        ASSERT_NE(box, nullptr);
        aboutBack = win32test::ClientPicture(box).at(2, 2);
        aboutText = win32test::ClientPicture(win32test::FindWindows(box, "Static", "Harlix").at(0))
                        .contains(kYellow, kSmoothing);
        win32test::PressKey(VK_RETURN, '\r');
    });
    Choose(ID_APP_ABOUT);
    EXPECT_EQ(aboutBack, kTeal);
    EXPECT_TRUE(aboutText);

    // The framework's answer: its brush, whatever asks, and nothing for fields and lists.
    HDC dc = GetDC(label);
    // Sends one WM_CTLCOLOR message to the form as if the label asked, with the label's device
    // context, and returns the brush the form answers with.
    const auto answer = [&](UINT msg) {
        return reinterpret_cast<HBRUSH>(
            SendMessageA(form, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    };
    for (UINT msg : {WM_CTLCOLORDLG, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_CTLCOLORMSGBOX})
        EXPECT_EQ(answer(msg), theApp.m_hDialogBkBrush) << msg;
    for (UINT msg : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX})
        EXPECT_NE(answer(msg), theApp.m_hDialogBkBrush) << msg;
    // Gives back the context taken by GetDC above.
    ReleaseDC(label, dc);
}

TEST_F(DialogColours, ADialogOutsideTheFrameworkKeepsTheSystemColours) {
    Start();
    theApp.SetDialogBkColor(kTeal, kYellow);
    // Creates the About box's template with a plain procedure, so the framework's message handling
    // plays no part.
    HWND dlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUTBOX),
                                  Frame(), PlainDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    const win32test::Picture back = win32test::ClientPicture(dlg);
    const win32test::Picture text =
        win32test::ClientPicture(win32test::FindWindows(dlg, "Static", "Harlix").at(0));
    EXPECT_EQ(back.at(2, 2), kGrey);
    // The text is drawn near black and nowhere near yellow.
    EXPECT_TRUE(text.contains(RGB(0, 0, 0), kSmoothing));
    EXPECT_FALSE(text.contains(kYellow, kSmoothing));
    DestroyWindow(dlg);
}

} // namespace
