// The toolkit's side of GDI: Qt colours, fonts, pictures and cursors made from the model's
// objects (model/gdi.h), and painting with a brush. Pictures and fonts are made once per object
// and kept with it. GUI thread only; the application object must exist.
#pragma once

#include "gdi.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

namespace win32 {

QColor ToQColor(COLORREF color);
// The colour of a system colour index (COLOR_BTNFACE ...).
QColor SysColor(int index);

// The font the toolkit draws `font` with.
const QFont& QFontOf(const Font& font);
// The font of a handle; the system font for a null or stale handle.
QFont FontFromHandle(HFONT font);
QFont SystemFont();
QFont DialogFont();
// The dialog base units of a font, as the platform measures them.
SIZE DialogBaseUnitsOf(const QFont& font);

// A picture as a toolkit image (a copy, Format_ARGB32).
QImage ImageOf(const Pixels& pixels);
// The picture of a bitmap, made once per bitmap.
const QImage& ImageOf(const Bitmap& bitmap);
// The image an icon shows (its largest), made once per icon.
const QImage& ImageOf(const Icon& icon);
// The icon a window's frame shows for `icon`: the same object for every window that shows it,
// since the toolkit keeps what it derives from a window icon (the frame's pictures) per icon.
const QIcon& FrameIcon(const Icon& icon);
// The toolkit's shape for a system cursor.
Qt::CursorShape CursorShapeOf(const Cursor& cursor);

// Fills a rectangle of a painter with a brush; pattern brushes tile from `origin`.
void FillWithBrush(QPainter& painter, const QRect& rect, HBRUSH brush, QPoint origin = {});

} // namespace win32
