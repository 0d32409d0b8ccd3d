// Painting on device contexts, and the Qt fonts, colours and pictures of the model's GDI
// objects.
#include "paint.h"

#include "win32_internal.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <functional>

namespace win32 {
namespace {

// What the toolkit made of an object, kept with it (GdiObject::backendData). Each kind of
// object has one kind of data, so the cast back is safe.
struct FontData : BackendData {
    QFont font;
    bool made = false;
};
struct PictureData : BackendData {
    QImage image;
    QIcon frameIcon; // icons only
};

template <typename Data> Data& DataOf(const GdiObject& object) {
    if (!object.backendData)
        object.backendData = std::make_unique<Data>();
    return static_cast<Data&>(*object.backendData);
}

// A painter on the window's drawing layer (kept over the class background).
bool WithPainter(HDC hdc, const std::function<void(QPainter&, DC&)>& draw) {
    DC* dc = DCFromHandle(hdc);
    if (!dc)
        return false;
    Window* found = FromHandle(dc->hwnd);
    QtPeer* w = found ? PeerOf(*found) : nullptr;
    if (!w || !w->client)
        return false;
    QSize size = w->client->size().expandedTo(QSize(1, 1));
    if (w->overlay.size() != size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (!w->overlay.isNull()) {
            QPainter copy(&image);
            copy.drawImage(0, 0, w->overlay);
        }
        w->overlay = image;
    }
    {
        QPainter p(&w->overlay);
        p.setFont(QFontOf(FontOfDC(*dc)));
        draw(p, *dc);
    }
    w->client->update();
    return true;
}

// The narrow sans-serif face the stand-in fonts use: DejaVu Sans Condensed (fonts-dejavu-extra),
// else Liberation Sans Narrow (fonts-liberation), else DejaVu Sans.
QString NarrowFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"DejaVu Sans Condensed", "Liberation Sans Narrow"})
            if (installed.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        return QStringLiteral("DejaVu Sans");
    }();
    return family;
}

QFont MakeQFont(const Font& font) {
    QFont f;
    if (font.face == FontFace::Mono) {
        f = QFont(QStringLiteral("DejaVu Sans Mono"));
    } else {
        f = QFont(NarrowFamily());
        f.setStyleHint(QFont::SansSerif);
    }
    f.setPixelSize(font.pixelSize);
    if (!font.stock) {
        f.setBold(font.bold());
        f.setItalic(font.logfont.lfItalic != 0);
        f.setUnderline(font.logfont.lfUnderline != 0);
    }
    return f;
}

TEXTMETRICA MetricsOf(const QFont& font) {
    QFontMetrics m(font);
    TEXTMETRICA tm{};
    tm.tmHeight = m.height();
    tm.tmAscent = m.ascent();
    tm.tmDescent = m.descent();
    tm.tmInternalLeading = std::max(0, m.height() - font.pixelSize());
    tm.tmExternalLeading = m.leading();
    // The platform defines the average width as that of the letter x.
    tm.tmAveCharWidth = m.horizontalAdvance(QLatin1Char('x'));
    tm.tmMaxCharWidth = m.maxWidth();
    tm.tmWeight = font.bold() ? FW_BOLD : FW_NORMAL;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = font.italic();
    tm.tmPitchAndFamily = 0x20 | 0x02; // variable pitch, TrueType-like
    return tm;
}

} // namespace

// ---- Fonts ----------------------------------------------------------------------------------

const QFont& QFontOf(const Font& font) {
    FontData& data = DataOf<FontData>(font);
    if (!data.made) {
        data.font = MakeQFont(font);
        data.made = true;
    }
    return data.font;
}

// The system font: tmAveCharWidth 7 and tmHeight 16, narrow enough that a 36-character level
// line of the calculator fits in its 27-cell display.
QFont SystemFont() {
    return QFontOf(FontOrSystemFont(SystemFontHandle()));
}

// "MS Sans Serif" 8 pt: dialog base units 6 x 13, as the platform's own face of that name gives
// them at 96 dpi (a face 13 pixels high). Systems that stand in another face for it may measure
// 12 (a scalable sans serif 11 pixels high); the layouts follow the platform's face.
QFont DialogFont() {
    return QFontOf(FontOrSystemFont(DialogFontHandle()));
}

QFont FontFromHandle(HFONT font) {
    return QFontOf(FontOrSystemFont(font));
}

SIZE DialogBaseUnitsOf(const QFont& font) {
    // As the platform measures it: the average width of the 52 letters, rounded, and the
    // character height.
    QFontMetrics m(font);
    int width =
        m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return SIZE{(width / 26 + 1) / 2, m.height()};
}

TEXTMETRICA MeasureFont(const Font& font) {
    EnsureApplication();
    return MetricsOf(QFontOf(font));
}

SIZE MeasureText(const Font& font, const char* text, int count) {
    EnsureApplication();
    QFontMetrics m(QFontOf(font));
    return SIZE{m.horizontalAdvance(FromAnsi(text, count)), m.height()};
}

// ---- Colours, pictures, cursors and brushes -------------------------------------------------

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QColor SysColor(int index) {
    return ToQColor(SystemColor(index));
}

QImage ImageOf(const Pixels& pixels) {
    if (pixels.empty())
        return {};
    return QImage(reinterpret_cast<const uchar*>(pixels.argb.data()), pixels.width, pixels.height,
                  pixels.width * 4, QImage::Format_ARGB32)
        .copy();
}

const QImage& ImageOf(const Bitmap& bitmap) {
    PictureData& data = DataOf<PictureData>(bitmap);
    if (data.image.isNull())
        data.image = ImageOf(bitmap.pixels);
    return data.image;
}

const QImage& ImageOf(const Icon& icon) {
    PictureData& data = DataOf<PictureData>(icon);
    if (data.image.isNull())
        data.image = ImageOf(icon.image());
    return data.image;
}

const QIcon& FrameIcon(const Icon& icon) {
    PictureData& data = DataOf<PictureData>(icon);
    if (data.frameIcon.isNull())
        data.frameIcon = QIcon(QPixmap::fromImage(ImageOf(icon)));
    return data.frameIcon;
}

Qt::CursorShape CursorShapeOf(const Cursor& cursor) {
    switch (cursor.id) {
    case 32513:
        return Qt::IBeamCursor;
    case 32514:
        return Qt::WaitCursor;
    case 32515:
        return Qt::CrossCursor;
    case 32646:
        return Qt::SizeAllCursor;
    case 32648:
        return Qt::ForbiddenCursor;
    case 32649:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void FillWithBrush(QPainter& painter, const QRect& rect, HBRUSH handle, QPoint origin) {
    Brush* b = BrushFromHandle(handle);
    if (!b || b->null)
        return;
    if (!b->pattern.empty()) {
        PictureData& data = DataOf<PictureData>(*b);
        // A brush's pattern never changes and lives as long as the brush, which owns this
        // picture too: the picture reads the pattern's pixels where they are, without a copy.
        if (data.image.isNull())
            data.image =
                QImage(reinterpret_cast<const uchar*>(b->pattern.argb.data()), b->pattern.width,
                       b->pattern.height, b->pattern.width * 4, QImage::Format_ARGB32);
        QBrush tiled(data.image);
        painter.setBrushOrigin(origin);
        // The raster engine hands a textured fill of about a hundred lines or more to a pool of
        // threads it starts on first use, six of them for a window's background, which then
        // idle in the process for good. In bands of fewer lines it fills on this thread alone,
        // to the same pixels: the pattern stays anchored at the brush origin.
        constexpr int kBand = 64;
        for (int top = rect.top(); top <= rect.bottom(); top += kBand)
            painter.fillRect(
                QRect(rect.left(), top, rect.width(), std::min(kBand, rect.bottom() + 1 - top)),
                tiled);
    } else {
        painter.fillRect(rect, ToQColor(b->color));
    }
}

} // namespace win32

using namespace win32;

// ---- Painting -------------------------------------------------------------------------------

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
    if (!text)
        return FALSE;
    return WithPainter(hdc, [&](QPainter& p, DC& dc) {
        QString s = FromAnsi(text, count);
        QFontMetrics m(p.font());
        if (dc.bkMode == OPAQUE)
            p.fillRect(QRect(x, y, m.horizontalAdvance(s), m.height()), ToQColor(dc.back));
        p.setPen(ToQColor(dc.text));
        p.drawText(x, y + m.ascent(), s);
    });
}

int WINAPI DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rc, UINT format) {
    if (!text || !rc)
        return 0;
    int height = 0;
    DC* dc = DCFromHandle(hdc);
    if (!dc)
        return 0;
    QString s = FromAnsi(text, count);
    if (!(format & DT_NOPREFIX))
        s.replace(QLatin1String("&&"), QLatin1String("\x01")).remove('&').replace('\x01', '&');
    int flags = 0;
    flags |= (format & DT_CENTER)  ? Qt::AlignHCenter
             : (format & DT_RIGHT) ? Qt::AlignRight
                                   : Qt::AlignLeft;
    flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
             : (format & DT_BOTTOM) ? Qt::AlignBottom
                                    : Qt::AlignTop;
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    QRect r(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top);
    QFontMetrics m(QFontOf(FontOfDC(*dc)));
    QRect bounds = m.boundingRect(r, flags, s);
    height = bounds.height();
    if (format & DT_CALCRECT) {
        rc->right = rc->left + bounds.width();
        rc->bottom = rc->top + bounds.height();
        return height;
    }
    WithPainter(hdc, [&](QPainter& p, DC& d) {
        p.setPen(ToQColor(d.text));
        p.drawText(r, flags, s);
    });
    return height;
}

int WINAPI FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
    if (!rc || !BrushFromHandle(brush))
        return 0;
    return WithPainter(hdc, [&](QPainter& p, DC&) {
        FillWithBrush(p, QRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top),
                      brush);
    });
}
