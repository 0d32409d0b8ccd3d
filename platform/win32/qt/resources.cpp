// The module's resources: the RESOURCE_TABLE a program registers, and the loaders that read it.
#include "win32_internal.h"

#include "dialog_template.h"
#include "packed_dib.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <unistd.h>

namespace win32 {
namespace {

// The one table every Find* lookup reads; while it is null, every lookup returns null.
const RESOURCE_TABLE* g_resources = nullptr;

// The fixed handle of the one module.
HMODULE ModuleHandle() {
    // The address of a function-local static is non-null and the same on every call, so it gives a
    // handle that compares equal each time; nothing is read through it.
    static char anchor;
    return reinterpret_cast<HMODULE>(&anchor);
}

// Resources are numbered; "#123" strings name numbers too.
bool IdOf(LPCSTR name, WORD& id) {
    // Accepts a numeric id packed into the pointer or a "#"-prefixed decimal string; any other
    // string returns false and leaves id untouched.
    if (!name)
        return false;
    if (IS_INTRESOURCE(name)) {
        id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        return true;
    }
    if (name[0] == '#') {
        // atoi stops at the first non-digit, so "#12x" gives 12 and "#x" gives 0; the int is then
        // cut to a WORD.
        id = static_cast<WORD>(std::atoi(name + 1));
        return true;
    }
    return false;
}

// Linear scan that returns the first entry with a matching id, so a later entry with the same id
// is never reached; a name that is not an id yields null without scanning.
template <typename T> const T* FindById(const RES_LIST<T>& list, LPCSTR name) {
    WORD id;
    if (!IdOf(name, id))
        return nullptr;
    for (const T& item : list)
        if (item.id == id)
            return &item;
    return nullptr;
}

// A located resource: which table entry, of what type.
struct Located {
    // Kept as FindResourceA received it; only data and size are read back, by LockResource and
    // SizeofResource.
    LPCSTR type;
    const void* data;
    DWORD size;
};

} // namespace

const RES_MENU* FindMenuResource(LPCSTR name) {
    return g_resources ? FindById(g_resources->menus, name) : nullptr;
}
const RES_DIALOG* FindDialogResource(LPCSTR name) {
    return g_resources ? FindById(g_resources->dialogs, name) : nullptr;
}
const RES_BINARY* FindBitmapResource(LPCSTR name) {
    return g_resources ? FindById(g_resources->bitmaps, name) : nullptr;
}
const RES_BINARY* FindIconResource(LPCSTR name) {
    return g_resources ? FindById(g_resources->icons, name) : nullptr;
}
// Looked up by plain UINT against each entry in order; the first match wins.
const char* FindStringResource(UINT id) {
    if (!g_resources)
        return nullptr;
    for (const RES_STRING& s : g_resources->strings)
        if (s.id == id)
            return s.text;
    return nullptr;
}

const RES_ACCELTABLE* FindAcceleratorResource(LPCSTR name) {
    return g_resources ? FindById(g_resources->accelerators, name) : nullptr;
}

} // namespace win32

using namespace win32;

// The table is kept by pointer, so it must outlive every lookup and every handle made from it; the
// icon and dialog caches are keyed by addresses of its entries.
void SetModuleResources(const RESOURCE_TABLE* table) {
    g_resources = table;
}
const RESOURCE_TABLE* GetModuleResources() {
    return g_resources;
}

// Only the null name, the calling module, is known; any named module gives null.
HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    return name ? nullptr : ModuleHandle();
}

// The handle is ignored: the path is always the running executable's, read from the proc link.
DWORD WINAPI GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    char path[4096];
    // One byte is held back so the terminator at path[n] always fits.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n < 0)
        return 0;
    path[n] = 0;
    DWORD len = static_cast<DWORD>(n);
    // When path plus terminator do not fit, the path is cut but still terminated and size is
    // returned. Example: a 20-char path with size 10 copies 9 chars, zeroes buffer[9] and returns
    // 10.
    if (len >= size) {
        std::memcpy(buffer, path, size - 1);
        buffer[size - 1] = 0;
        SetLastError(122); // insufficient buffer
        return size;
    }
    std::memcpy(buffer, path, len + 1);
    return len;
}

// Returns the chars copied without the terminator; an unknown id or null buffer gives 0.
int WINAPI LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int max) {
    const char* text = FindStringResource(id);
    if (!text || !buffer)
        return 0;
    int len = static_cast<int>(std::strlen(text));
    // With max 0 the buffer is taken as room for one pointer, which receives the table's own
    // read-only text, and the full length is returned.
    if (max == 0) {
        *reinterpret_cast<const char**>(buffer) = text;
        return len;
    }
    if (max < 0)
        return 0;
    // Leaves room for the terminator: "Hello" with max 4 copies "Hel" and returns 3; max 1 gives
    // an empty string and 0.
    int n = std::min(len, max - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
    return n;
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    EnsureApplication();
    // A null instance asks for a system bitmap, and none are provided.
    if (!instance)
        return nullptr;
    // A bitmap resource starts with its info header, as the platform's resource section keeps
    // it; the toolkit reads .bmp files, so it gets one with the file header put back in front.
    const RES_BINARY* bin = FindBitmapResource(name);
    if (!bin)
        return nullptr;
    // An empty conversion result means the data could not be made into a file; it becomes a null
    // image and the call returns null.
    const std::string file = PackedDibToBmpFile(bin->data, bin->size);
    QImage image = file.empty() ? QImage()
                                : QImage::fromData(reinterpret_cast<const uchar*>(file.data()),
                                                   static_cast<int>(file.size()), "BMP");
    if (image.isNull())
        return nullptr;
    auto b = std::make_unique<Bitmap>();
    b->image = image;
    return static_cast<HBITMAP>(AddGdiObject(std::move(b)));
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    EnsureApplication();
    // Icons from resources are shared: the same resource gives the same icon every time, and
    // DestroyIcon keeps it. Keyed by the system icon's id or by the module's resource entry;
    // the tables live as long as the process, so the icons stay reachable to the end.
    static auto& systemIcons = *new std::map<WORD, HICON>;
    static auto& moduleIcons = *new std::map<const RES_BINARY*, HICON>;
    if (!instance) {
        // The system's icons: a plain picture per kind, drawn in message boxes by the toolkit.
        WORD id = 0;
        // The result is ignored: a name that is not an id leaves id at 0, so all such names share
        // the one icon cached under 0.
        IdOf(name, id);
        HICON& handle = systemIcons[id];
        if (!handle) {
            auto icon = std::make_unique<Icon>();
            icon->stock = true;
            // Each system icon is a blank, fully transparent 32x32 picture.
            icon->image = QImage(32, 32, QImage::Format_ARGB32);
            icon->image.fill(Qt::transparent);
            handle = static_cast<HICON>(AddGdiObject(std::move(icon)));
        }
        return handle;
    }
    const RES_BINARY* bin = FindIconResource(name);
    if (!bin)
        return nullptr;
    // Keyed by the entry's address, so loading the same resource again returns the first handle.
    if (auto it = moduleIcons.find(bin); it != moduleIcons.end())
        return it->second;
    // An .ico holds several images; keep all, show the largest.
    QByteArray bytes(reinterpret_cast<const char*>(bin->data), static_cast<int>(bin->size));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ICO");
    std::vector<QImage> images;
    QImage largest;
    // The "|| i == 0" forces one read even when the reader reports no count; each later index
    // needs jumpToImage to succeed, and the first failed read ends the list.
    for (int i = 0; i < reader.imageCount() || i == 0; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage image = reader.read();
        if (image.isNull())
            break;
        images.push_back(image);
        // Larger area wins, and at equal size the deeper image wins. Example: 16x16x32, then
        // 32x32x8, then 32x32x32 ends on the last: 1024 beats 256, then depth 32 beats 8.
        if (largest.isNull() ||
            image.width() * image.height() > largest.width() * largest.height() ||
            (image.size() == largest.size() && image.depth() > largest.depth()))
            largest = image;
    }
    if (largest.isNull())
        return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->stock = true;
    icon->images = std::move(images);
    icon->image = largest;
    HICON handle = static_cast<HICON>(AddGdiObject(std::move(icon)));
    // Only a handle actually made is cached, so a failed registration is tried again on the next
    // call.
    if (handle)
        moduleIcons[bin] = handle;
    return handle;
}

BOOL WINAPI DestroyIcon(HICON icon) {
    // Only reports whether the handle names an icon; nothing is freed, so shared handles from
    // LoadIconA stay valid after a caller destroys them.
    return IconFromHandle(icon) ? TRUE : FALSE;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR name) {
    WORD id = 0;
    // Cursor names must be ids; a string name gives null.
    if (!IdOf(name, id))
        return nullptr;
    // One cursor per id, made on first request and returned on every later one; the map is never
    // freed, so the handles last to the end.
    static auto& cursors = *new std::map<WORD, HCURSOR>;
    HCURSOR& handle = cursors[id];
    if (!handle) {
        auto c = std::make_unique<Cursor>();
        c->stock = true;
        switch (id) {
        case 32513:
            c->shape = Qt::IBeamCursor;
            break;
        case 32514:
            c->shape = Qt::WaitCursor;
            break;
        case 32515:
            c->shape = Qt::CrossCursor;
            break;
        case 32646:
            c->shape = Qt::SizeAllCursor;
            break;
        case 32648:
            c->shape = Qt::ForbiddenCursor;
            break;
        case 32649:
            c->shape = Qt::PointingHandCursor;
            break;
        // Any id not listed above gets the arrow shape.
        default:
            c->shape = Qt::ArrowCursor;
            break;
        }
        handle = static_cast<HCURSOR>(AddGdiObject(std::move(c)));
    }
    return handle;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    // Only remembers the handle, nothing is shown; returns the previous call's handle, null on the
    // first.
    static HCURSOR current = nullptr;
    HCURSOR old = current;
    current = cursor;
    return old;
}

BOOL WINAPI GetCursorPos(LPPOINT p) {
    if (!p)
        return FALSE;
    *p = POINT{0, 0};
    // The position reported is always the origin.
    return TRUE;
}

HRSRC WINAPI FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
    if (!g_resources)
        return nullptr;
    WORD kind;
    // The type must be an id as well; a string type gives null.
    if (!IdOf(type, kind))
        return nullptr;
    const void* data = nullptr;
    DWORD size = 0;
    switch (kind) {
    case 2: // RT_BITMAP
        if (const RES_BINARY* b = FindBitmapResource(name)) {
            data = b->data;
            size = static_cast<DWORD>(b->size);
        }
        break;
    case 3:  // RT_ICON
    case 14: // RT_GROUP_ICON
        if (const RES_BINARY* b = FindIconResource(name)) {
            data = b->data;
            size = static_cast<DWORD>(b->size);
        }
        break;
    case 10: // RT_RCDATA
        if (const RES_BINARY* b = FindById(g_resources->data, name)) {
            data = b->data;
            size = static_cast<DWORD>(b->size);
        }
        break;
    case 4: // RT_MENU
        data = FindMenuResource(name);
        // The size is the entry struct's; if the menu is not found data stays null and this size
        // goes unused.
        size = sizeof(RES_MENU);
        break;
    case 5: // RT_DIALOG
        if (const RES_DIALOG* d = FindDialogResource(name)) {
            // The binary template of each table entry, made once and kept as long as the table.
            static auto& templates = *new std::map<const RES_DIALOG*, std::vector<unsigned char>>;
            // Keyed by the entry's address, so a dialog's template is built on its first lookup
            // and the same bytes are handed out afterwards.
            auto it = templates.find(d);
            if (it == templates.end())
                it = templates.emplace(d, DialogTemplateBytes(*d)).first;
            data = it->second.data();
            size = static_cast<DWORD>(it->second.size());
        }
        break;
    case 9: // RT_ACCELERATOR
        data = FindAcceleratorResource(name);
        size = sizeof(RES_ACCELTABLE);
        break;
    case 16: // RT_VERSION
        data = g_resources->version;
        size = sizeof(RES_VERSION);
        break;
    default:
        break;
    }
    if (!data)
        return nullptr;
    // Each distinct data pointer gets one Located, kept for the whole process, so repeated finds
    // of one resource give the same handle; the type stored is the one from the first find.
    static std::vector<std::unique_ptr<Located>> located;
    for (auto& l : located)
        if (l->data == data)
            return l.get();
    located.push_back(std::make_unique<Located>(Located{type, data, size}));
    return located.back().get();
}

// The found handle doubles as the loaded one: LockResource and SizeofResource read the same
// Located through it.
HGLOBAL WINAPI LoadResource(HMODULE, HRSRC info) {
    return info;
}

LPVOID WINAPI LockResource(HGLOBAL data) {
    // A null handle gives null; the const is cast away only to fit the return type, the bytes are
    // the table's.
    auto* l = static_cast<Located*>(data);
    return l ? const_cast<void*>(l->data) : nullptr;
}

// A null handle gives size 0.
DWORD WINAPI SizeofResource(HMODULE, HRSRC info) {
    auto* l = static_cast<Located*>(info);
    return l ? l->size : 0;
}
