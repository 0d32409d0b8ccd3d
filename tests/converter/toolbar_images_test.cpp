// The toolbar's images come from the bitmap resource, cut at the image width the frame sets.
#include "converter_fixture.h"

namespace {

class ToolbarImages : public Converter {};

TEST_F(ToolbarImages, StripOfThirteenImagesGivesThirteen) {
    Start();
    // An image added now lands after the strip's: its 299 pixels hold thirteen of 23.
    TBADDBITMAP ab{GetModuleHandleA(nullptr), IDR_MAINFRAME};
    EXPECT_EQ(SendMessageA(ToolBar(), TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&ab)), 13);
}

} // namespace
