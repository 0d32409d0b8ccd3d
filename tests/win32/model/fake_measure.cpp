// The text measures the model asks of its backend, faked: 7 pixels a character in the system
// font and 6 in any other, a line 2 pixels higher than the font's em.
#include "gdi.h"

#include <cstring>

namespace win32 {
namespace {

int CharWidth(const Font& font) {
    return &font == FontObjectFromHandle(SystemFontHandle()) ? 7 : 6;
}

} // namespace

TEXTMETRICA MeasureFont(const Font& font) {
    TEXTMETRICA tm{};
    tm.tmHeight = font.pixelSize + 2;
    tm.tmAveCharWidth = CharWidth(font);
    return tm;
}

SIZE MeasureText(const Font& font, const char* text, int count) {
    const auto length = count < 0 ? static_cast<LONG>(std::strlen(text)) : count;
    return SIZE{length * CharWidth(font), font.pixelSize + 2};
}

} // namespace win32
