#include "rc_script.h"

#include "packed_dib.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace rcscript {
namespace {

std::string Hex(unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}

// A string literal of the resource compiler: quotes doubled, backslashes and control characters
// as escapes, bytes above 127 in octal (the script declares code page 1252).
std::string Quote(LPCSTR text) {
    std::string out = "\"";
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        switch (c) {
        case '"':
            out += "\"\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\%03o", c);
                out += esc;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void WriteMenuItems(std::ostringstream& rc, const RES_LIST<RES_MENUITEM>& items, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 4, ' ');
    rc << indent << "BEGIN\n";
    for (const RES_MENUITEM& item : items) {
        const std::string inner = indent + "    ";
        if (item.flags & MF_SEPARATOR) {
            rc << inner << "MENUITEM SEPARATOR\n";
            continue;
        }
        std::string options;
        if (item.flags & MF_CHECKED) {
            options += ", CHECKED";
        }
        if (item.flags & MF_GRAYED) {
            options += ", GRAYED";
        }
        if (item.flags & MF_DISABLED) {
            options += ", INACTIVE";
        }
        if (item.flags & MF_MENUBARBREAK) {
            options += ", MENUBARBREAK";
        }
        if (item.flags & MF_MENUBREAK) {
            options += ", MENUBREAK";
        }
        if (item.flags & MF_HELP) {
            options += ", HELP";
        }
        if (item.flags & MF_POPUP) {
            rc << inner << "POPUP " << Quote(item.text) << options << "\n";
            WriteMenuItems(rc, item.popup, depth + 1);
        } else {
            rc << inner << "MENUITEM " << Quote(item.text) << ", " << item.id << options << "\n";
        }
    }
    rc << indent << "END\n";
}

// The control's text: "#<n>" (an icon of a static, by number) becomes the number itself, which
// the compiler stores as an ordinal, as the platform's icon statics expect.
std::string ControlText(LPCSTR text) {
    if (text != nullptr && text[0] == '#' && text[1] >= '0' && text[1] <= '9') {
        const char* p = text + 1;
        while (*p >= '0' && *p <= '9') {
            ++p;
        }
        if (*p == '\0') {
            return text + 1;
        }
    }
    return Quote(text);
}

void WriteDialog(std::ostringstream& rc, const RES_DIALOG& dialog) {
    rc << dialog.id << " DIALOGEX " << dialog.x << ", " << dialog.y << ", " << dialog.cx << ", "
       << dialog.cy << "\n";
    rc << "STYLE " << Hex(dialog.style) << "\n";
    if (dialog.exStyle != 0) {
        rc << "EXSTYLE " << Hex(dialog.exStyle) << "\n";
    }
    if (dialog.caption != nullptr && dialog.caption[0] != '\0') {
        rc << "CAPTION " << Quote(dialog.caption) << "\n";
    }
    if (dialog.fontName != nullptr) {
        rc << "FONT " << dialog.pointSize << ", " << Quote(dialog.fontName) << ", 0, 0, 0\n";
    }
    rc << "BEGIN\n";
    for (const RES_DLGITEM& item : dialog.items) {
        // The compiler adds WS_CHILD | WS_VISIBLE to a control's style; NOT takes back what the
        // table does not have.
        const DWORD style = item.style | WS_CHILD;
        rc << "    CONTROL " << ControlText(item.text) << ", " << item.id << ", "
           << Quote(item.className) << ", ";
        if ((style & WS_VISIBLE) == 0) {
            rc << "NOT " << Hex(WS_VISIBLE) << " | ";
        }
        rc << Hex(style) << ", " << item.x << ", " << item.y << ", " << item.cx << ", " << item.cy;
        if (item.exStyle != 0) {
            rc << ", " << Hex(item.exStyle);
        }
        rc << "\n";
    }
    rc << "END\n\n";
}

void WriteVersion(std::ostringstream& rc, const RES_VERSION& v) {
    auto four = [](const WORD(&n)[4]) {
        return std::to_string(n[0]) + "," + std::to_string(n[1]) + "," + std::to_string(n[2]) +
               "," + std::to_string(n[3]);
    };
    char block[16];
    std::snprintf(block, sizeof block, "%04x%04x", v.language, v.codePage);
    rc << "1 VERSIONINFO\n";
    rc << "FILEVERSION " << four(v.fileVersion) << "\n";
    rc << "PRODUCTVERSION " << four(v.productVersion) << "\n";
    rc << "FILEFLAGSMASK " << Hex(v.fileFlagsMask) << "\n";
    rc << "FILEFLAGS " << Hex(v.fileFlags) << "\n";
    rc << "FILEOS " << Hex(v.fileOS) << "\n";
    rc << "FILETYPE " << Hex(v.fileType) << "\n";
    rc << "FILESUBTYPE " << Hex(v.fileSubtype) << "\n";
    rc << "BEGIN\n";
    rc << "    BLOCK \"StringFileInfo\"\n    BEGIN\n";
    rc << "        BLOCK \"" << block << "\"\n        BEGIN\n";
    for (const RES_VERSION_STRING& s : v.strings) {
        rc << "            VALUE " << Quote(s.key) << ", " << Quote(s.value) << "\n";
    }
    rc << "        END\n    END\n";
    rc << "    BLOCK \"VarFileInfo\"\n    BEGIN\n";
    rc << "        VALUE \"Translation\", " << Hex(v.language) << ", " << v.codePage << "\n";
    rc << "    END\nEND\n\n";
}

// Text inside an XML element or attribute. The manifest's texts are the program's own names and
// words: a character that XML would need escaped is refused rather than escaped.
std::string XmlText(LPCSTR text) {
    const std::string out = text != nullptr ? text : "";
    if (out.find_first_of("&<>\"") != std::string::npos) {
        throw std::invalid_argument("manifest text with a character XML reserves: " + out);
    }
    return out;
}

// The systems a manifest declares it was made for, newest first: Windows 10 and 11, 8.1, 8, 7
// and Vista. A system that is not listed runs the program in the compatibility mode of the
// newest one that is.
constexpr const char* kSupportedOsIds[] = {
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
};

} // namespace

std::string ManifestXml(const RES_MANIFEST& m) {
    const std::string version = std::to_string(m.version[0]) + "." + std::to_string(m.version[1]) +
                                "." + std::to_string(m.version[2]) + "." +
                                std::to_string(m.version[3]);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        << "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
        << "  <assemblyIdentity type=\"win32\" name=\"" << XmlText(m.name) << "\" version=\""
        << version << "\" processorArchitecture=\"*\"/>\n"
        << "  <description>" << XmlText(m.description) << "</description>\n";
    if (m.commonControls6) {
        xml << "  <dependency>\n    <dependentAssembly>\n"
            << "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\""
               " version=\"6.0.0.0\" processorArchitecture=\"*\""
               " publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n"
            << "    </dependentAssembly>\n  </dependency>\n";
    }
    xml << "  <trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
        << "    <security>\n      <requestedPrivileges>\n"
        << "        <requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>\n"
        << "      </requestedPrivileges>\n    </security>\n  </trustInfo>\n"
        << "  <compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">\n"
        << "    <application>\n";
    for (const char* id : kSupportedOsIds) {
        xml << "      <supportedOS Id=\"" << id << "\"/>\n";
    }
    xml << "    </application>\n  </compatibility>\n"
        << "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
        << "    <windowsSettings>\n"
        << "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
        << (m.dpiAware ? "true" : "false") << "</dpiAware>\n";
    if (m.activeCodePage != nullptr) {
        xml << "      <activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/"
               "WindowsSettings\">"
            << XmlText(m.activeCodePage) << "</activeCodePage>\n";
    }
    xml << "    </windowsSettings>\n  </application>\n</assembly>\n";
    return xml.str();
}

std::string BitmapFileFromResource(const unsigned char* data, std::size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        throw std::invalid_argument("bitmap resource starts with a file header");
    }
    std::string file = win32::PackedDibToBmpFile(data, size);
    if (file.empty()) {
        throw std::invalid_argument("bitmap resource does not start with an info header");
    }
    return file;
}

Script MakeScript(const RESOURCE_TABLE& table, const std::string& base) {
    Script script;
    std::ostringstream rc;
    rc << "// Generated from the program's resource table; do not edit.\n";
    rc << "#pragma code_page(1252)\n";
    rc << "LANGUAGE 9, 1\n\n";

    for (const RES_MENU& menu : table.menus) {
        rc << menu.id << " MENU\n";
        WriteMenuItems(rc, menu.items, 0);
        rc << "\n";
    }
    for (const RES_ACCELTABLE& keys : table.accelerators) {
        rc << keys.id << " ACCELERATORS\nBEGIN\n";
        for (const ACCEL& a : keys.entries) {
            rc << "    " << a.key << ", " << a.cmd
               << ((a.fVirt & FVIRTKEY) ? ", VIRTKEY" : ", ASCII");
            if (a.fVirt & FNOINVERT) {
                rc << ", NOINVERT";
            }
            if (a.fVirt & FSHIFT) {
                rc << ", SHIFT";
            }
            if (a.fVirt & FCONTROL) {
                rc << ", CONTROL";
            }
            if (a.fVirt & FALT) {
                rc << ", ALT";
            }
            rc << "\n";
        }
        rc << "END\n\n";
    }
    if (table.strings.count != 0) {
        rc << "STRINGTABLE\nBEGIN\n";
        for (const RES_STRING& s : table.strings) {
            rc << "    " << s.id << ", " << Quote(s.text) << "\n";
        }
        rc << "END\n\n";
    }
    for (const RES_DIALOG& dialog : table.dialogs) {
        WriteDialog(rc, dialog);
    }
    for (const RES_BINARY& b : table.bitmaps) {
        const std::string name = base + "_bitmap_" + std::to_string(b.id) + ".bmp";
        try {
            script.files.push_back({name, BitmapFileFromResource(b.data, b.size)});
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("bitmap " + std::to_string(b.id) + ": " + e.what());
        }
        rc << b.id << " BITMAP \"" << name << "\"\n";
    }
    for (const RES_BINARY& b : table.icons) {
        const std::string name = base + "_icon_" + std::to_string(b.id) + ".ico";
        script.files.push_back({name, std::string(reinterpret_cast<const char*>(b.data), b.size)});
        rc << b.id << " ICON \"" << name << "\"\n";
    }
    for (const RES_BINARY& b : table.data) {
        const std::string name = base + "_data_" + std::to_string(b.id) + ".bin";
        script.files.push_back({name, std::string(reinterpret_cast<const char*>(b.data), b.size)});
        rc << b.id << " RCDATA \"" << name << "\"\n";
    }
    if (table.bitmaps.count + table.icons.count + table.data.count != 0) {
        rc << "\n";
    }
    if (table.version != nullptr) {
        WriteVersion(rc, *table.version);
    }
    if (table.manifest != nullptr) {
        // Type 24 is the manifest, id 1 the one the system reads when it starts the program.
        const std::string name = base + "_manifest.xml";
        script.files.push_back({name, ManifestXml(*table.manifest)});
        rc << "1 24 \"" << name << "\"\n";
    }
    script.text = rc.str();
    return script;
}

void ReplaceIcon(Script& script, const std::string& base, WORD id, std::string bytes) {
    const std::string name = base + "_icon_" + std::to_string(id) + ".ico";
    for (ScriptFile& f : script.files) {
        if (f.name == name) {
            f.bytes = std::move(bytes);
            return;
        }
    }
    throw std::invalid_argument("no icon " + std::to_string(id) + " to replace");
}

namespace {
bool WriteIfChanged(const std::string& path, const std::string& bytes, std::string* error) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const std::string old((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
            if (old == bytes) {
                return true;
            }
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}
} // namespace

bool WriteScript(const Script& script, const std::string& folder, const std::string& base,
                 std::string* error) {
    for (const ScriptFile& f : script.files) {
        if (!WriteIfChanged(folder + "/" + f.name, f.bytes, error)) {
            return false;
        }
    }
    return WriteIfChanged(folder + "/" + base + ".rc", script.text, error);
}

} // namespace rcscript
