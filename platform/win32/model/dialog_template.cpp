/*
 * Converts between the RES_DIALOG description, with UTF-8 strings, and the binary dialog template
 * with UTF-16 strings. DialogTemplateBytes writes the extended (DLGTEMPLATEEX) form through
 * Writer. ParseDialogTemplate reads the classic or the extended form through Reader. The parsed
 * dialog's strings and item array point into out->texts and out->items, so `out` must outlive what
 * it returns.
 */
#include "dialog_template.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace win32 {
namespace {

constexpr DWORD kSetFont = 0x40;      // DS_SETFONT
constexpr DWORD kShellFont = 0x48;    // DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)
constexpr WORD kExSignature = 0xFFFF; // DLGTEMPLATEEX

// The standard control classes and their ordinals in a template.
struct ClassOrdinal {
    const char* name;
    WORD ordinal;
};
// Writing compares class names to these without regard to case; reading turns an ordinal missing
// here into an empty class name.
constexpr ClassOrdinal kClasses[] = {{"Button", 0x80},  {"Edit", 0x81},      {"Static", 0x82},
                                     {"ListBox", 0x83}, {"ScrollBar", 0x84}, {"ComboBox", 0x85}};

// ASCII-only case folding; true only when both strings end together, so "Button" does not match
// "Buttons".
bool SameName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char ca = *a, cb = *b;
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
    }
    return *a == *b;
}

class Writer {
public:
    // Little-endian; only the low 16 bits of `v` are kept.
    void Word(std::uint32_t v) {
        bytes_.push_back(static_cast<unsigned char>(v & 0xFF));
        bytes_.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    }
    void Dword(std::uint32_t v) {
        Word(v & 0xFFFF);
        Word(v >> 16);
    }
    void Byte(unsigned v) { bytes_.push_back(static_cast<unsigned char>(v)); }
    // Pads relative to the buffer start, which is the template start, since each item must begin
    // on a DWORD boundary.
    void AlignDword() {
        while (bytes_.size() % 4 != 0)
            bytes_.push_back(0);
    }
    // UTF-8 to UTF-16, zero-terminated.
    void Text(const char* s) {
        const auto* p = reinterpret_cast<const unsigned char*>(s != nullptr ? s : "");
        while (*p != 0) {
            std::uint32_t c = *p++;
            // The lead byte gives the count of continuation bytes, and the mask keeps its payload
            // bits. For example, 0xE2 gives more=2 and mask 0x0F. Bytes below 0xC0 pass through as
            // their own value.
            int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            if (more > 0)
                c &= (0x3F >> more);
            // Stops at a byte that is not a continuation byte; that byte is then read as the next
            // character.
            for (; more > 0 && (*p & 0xC0) == 0x80; --more)
                c = (c << 6) | (*p++ & 0x3F);
            // U+1F600 becomes 0xF600 after the subtraction, then 0xD83D (0xD800 + 0x3D) and 0xDE00
            // (0xDC00 + 0x200).
            if (c >= 0x10000) {
                c -= 0x10000;
                Word(0xD800 + (c >> 10));
                Word(0xDC00 + (c & 0x3FF));
            } else {
                Word(c);
            }
        }
        Word(0);
    }
    // 0xFFFF followed by a number marks an ordinal in place of a string.
    void Ordinal(WORD v) {
        Word(0xFFFF);
        Word(v);
    }
    std::vector<unsigned char> Take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
};

class Reader {
public:
    // Does not own or copy the bytes.
    Reader(const unsigned char* p, std::size_t size) : p_(p), size_(size) {}
    bool ok() const { return ok_; }
    // An overrun clears ok_ for good and yields 0. Callers read on and check ok() afterwards, and
    // the 0 also ends Text.
    std::uint32_t Word() {
        if (at_ + 2 > size_) {
            ok_ = false;
            return 0;
        }
        const std::uint32_t v = p_[at_] | (p_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    std::uint32_t Dword() {
        const std::uint32_t lo = Word();
        return lo | (Word() << 16);
    }
    short Short() { return static_cast<short>(static_cast<std::uint16_t>(Word())); }
    std::uint32_t Byte() {
        if (at_ + 1 > size_) {
            ok_ = false;
            return 0;
        }
        return p_[at_++];
    }
    // Not bounds-checked; a read past the end then fails.
    void AlignDword() { at_ = (at_ + 3) & ~static_cast<std::size_t>(3); }
    void Skip(std::size_t n) {
        if (at_ + n > size_)
            ok_ = false;
        else
            at_ += n;
    }
    // UTF-16 to UTF-8, up to the terminating zero.
    std::string Text() {
        std::string out;
        for (std::uint32_t c = Word(); ok_ && c != 0; c = Word()) {
            if (c >= 0xD800 && c < 0xDC00) {
                const std::uint32_t low = Word();
                // 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which
                // takes the four-byte branch below.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            }
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (c >> 18));
                out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return out;
    }
    // A name or an ordinal: an empty name (no entry), 0xFFFF and a number, or a text.
    std::string NameOrOrdinal(bool* isOrdinal, WORD* ordinal) {
        *isOrdinal = false;
        // Peeks first so that a text name is not consumed by the check.
        if (at_ + 2 <= size_ && p_[at_] == 0xFF && p_[at_ + 1] == 0xFF) {
            Word();
            *isOrdinal = true;
            *ordinal = static_cast<WORD>(Word());
            return {};
        }
        return Text();
    }

private:
    const unsigned char* p_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

} // namespace

// Always writes help ids 0, no menu and the default dialog class; coordinates are truncated to 16
// bits.
std::vector<unsigned char> DialogTemplateBytes(const RES_DIALOG& dialog) {
    Writer w;
    DWORD style = dialog.style;
    if (dialog.fontName != nullptr)
        style |= kSetFont;
    // dlgVer 1 with signature 0xFFFF identifies the extended form, the same test the parser uses.
    w.Word(1);
    w.Word(kExSignature);
    w.Dword(0); // help id
    w.Dword(dialog.exStyle);
    w.Dword(style);
    w.Word(static_cast<WORD>(dialog.items.count));
    w.Word(static_cast<WORD>(dialog.x));
    w.Word(static_cast<WORD>(dialog.y));
    w.Word(static_cast<WORD>(dialog.cx));
    w.Word(static_cast<WORD>(dialog.cy));
    w.Word(0); // no menu
    w.Word(0); // the dialog class
    w.Text(dialog.caption);
    if (style & kSetFont) {
        w.Word(dialog.pointSize);
        w.Word(0); // weight
        w.Byte(0); // italic
        w.Byte(0); // character set
        w.Text(dialog.fontName);
    }
    for (const RES_DLGITEM& item : dialog.items) {
        w.AlignDword();
        w.Dword(0); // help id
        w.Dword(item.exStyle);
        // Every item is forced to be a child window.
        w.Dword(item.style | WS_CHILD);
        w.Word(static_cast<WORD>(item.x));
        w.Word(static_cast<WORD>(item.y));
        w.Word(static_cast<WORD>(item.cx));
        w.Word(static_cast<WORD>(item.cy));
        w.Dword(static_cast<DWORD>(item.id));
        const ClassOrdinal* known = nullptr;
        for (const ClassOrdinal& c : kClasses)
            if (item.className != nullptr && SameName(item.className, c.name))
                known = &c;
        if (known != nullptr)
            w.Ordinal(known->ordinal);
        else
            w.Text(item.className);
        const char* text = item.text != nullptr ? item.text : "";
        // "#101" is written as the ordinal 101, and the parser turns it back into "#101". atoi
        // stops at the first non-digit, so "#12ab" writes 12.
        if (text[0] == '#' && text[1] >= '0' && text[1] <= '9')
            w.Ordinal(static_cast<WORD>(std::atoi(text + 1)));
        else
            w.Text(text);
        // Zero bytes of creation data.
        w.Word(0); // no creation data
    }
    return w.Take();
}

// False for null arguments, truncated data or an implausible item count; `out` may then be partly
// filled.
bool ParseDialogTemplate(const void* data, std::size_t size, ParsedDialogTemplate* out) {
    if (data == nullptr || out == nullptr)
        return false;
    Reader r(static_cast<const unsigned char*>(data), size);
    RES_DIALOG& d = out->dialog;
    const std::uint32_t first = r.Word();
    const std::uint32_t second = r.Word();
    // A classic template starts with its style DWORD, so the two words are rejoined as style when
    // the extended signature is absent.
    const bool extended = first == 1 && second == kExSignature;
    std::size_t count = 0;
    if (extended) {
        r.Dword(); // help id
        d.exStyle = r.Dword();
        d.style = r.Dword();
    } else {
        d.style = first | (second << 16);
        d.exStyle = r.Dword();
    }
    // Both forms continue with the item count. The classic form has no help id and stores style
    // before exStyle.
    count = r.Word();
    d.x = r.Short();
    d.y = r.Short();
    d.cx = r.Short();
    d.cy = r.Short();
    bool ordinal = false;
    WORD number = 0;
    // The menu and class are read only to get past them.
    r.NameOrOrdinal(&ordinal, &number); // menu: dialogs here have none
    r.NameOrOrdinal(&ordinal, &number); // class: the dialog class
    d.caption = out->texts.emplace_back(r.Text()).c_str();
    d.fontName = nullptr;
    // kShellFont includes kSetFont's bit, so DS_SETFONT or DS_FIXEDSYS alone means a font block
    // follows.
    if (d.style & (kSetFont | kShellFont)) {
        // The classic font block has only the point size and face name.
        d.pointSize = static_cast<WORD>(r.Word());
        if (extended) {
            r.Word(); // weight
            r.Byte(); // italic
            r.Byte(); // character set
        }
        d.fontName = out->texts.emplace_back(r.Text()).c_str();
    }
    // Every control takes at least 18 bytes; a count beyond that is a damaged template.
    if (!r.ok() || count > size / 18)
        return false;
    // With size 100, for example, at most 5 items pass the check above.
    out->items.reserve(count);
    for (std::size_t i = 0; i < count && r.ok(); ++i) {
        r.AlignDword();
        RES_DLGITEM item{};
        if (extended) {
            r.Dword(); // help id
            item.exStyle = r.Dword();
            item.style = r.Dword();
        } else {
            item.style = r.Dword();
            item.exStyle = r.Dword();
        }
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        // A classic id is 16-bit and sign-extended, so 0xFFFF becomes -1; an extended id is a full
        // DWORD.
        item.id = extended ? static_cast<int>(r.Dword()) : static_cast<short>(r.Word());
        std::string cls = r.NameOrOrdinal(&ordinal, &number);
        if (ordinal) {
            cls.clear();
            for (const ClassOrdinal& c : kClasses)
                if (c.ordinal == number)
                    cls = c.name;
        }
        item.className = out->texts.emplace_back(cls).c_str();
        std::string text = r.NameOrOrdinal(&ordinal, &number);
        if (ordinal) {
            // "#65535" plus its terminator fits in 8 bytes.
            char name[8];
            std::snprintf(name, sizeof name, "#%u", static_cast<unsigned>(number));
            text = name;
        }
        item.text = out->texts.emplace_back(text).c_str();
        // The leading word gives the byte count of creation data to skip.
        r.Skip(r.Word()); // creation data
        out->items.push_back(item);
    }
    if (!r.ok())
        return false;
    // The item list is rebuilt to view out->items, which holds the storage.
    d.items = RES_LIST<RES_DLGITEM>();
    d.items.items = out->items.data();
    d.items.count = out->items.size();
    return true;
}

} // namespace win32
