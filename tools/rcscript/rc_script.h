// Writes a module's resource table (winres.h) as a resource script for the platform's resource
// compiler: menus, key tables, strings, dialog templates and the version record as statements,
// bitmaps, icons and raw data as files beside the script that the script names.
#pragma once

#include "winres.h"

#include <string>
#include <vector>

namespace rcscript {

// A file the script refers to: its name (relative to the script's folder) and its bytes.
struct ScriptFile {
    std::string name;
    std::string bytes;
};

struct Script {
    std::string text;              // the .rc script
    std::vector<ScriptFile> files; // the .bmp, .ico and data files it names
};

// Builds the script of `table`; the files are named "<base>_<kind>_<id>.<ext>". Throws
// std::invalid_argument for what the resource compiler could not be given, e.g. a bitmap that
// does not start with its info header.
Script MakeScript(const RESOURCE_TABLE& table, const std::string& base);

// Puts the bytes of an icon file in place of icon `id` of the table: the native build's icons
// carry more sizes than the window-system stand-in needs. Throws std::invalid_argument when the
// script has no icon `id`.
void ReplaceIcon(Script& script, const std::string& base, WORD id, std::string bytes);
// The application manifest of `manifest` as the XML the system reads at start-up.
std::string ManifestXml(const RES_MANIFEST& manifest);

// A bitmap resource (an info header, its colour table and the pixels) as a .bmp file.
std::string BitmapFileFromResource(const unsigned char* data, std::size_t size);

// Writes the script as <folder>/<base>.rc and its files beside it; a file whose bytes are
// unchanged is left alone. Returns false and sets *error when a file cannot be written.
bool WriteScript(const Script& script, const std::string& folder, const std::string& base,
                 std::string* error);

} // namespace rcscript
