// Dialog templates in the platform's binary form: what FindResourceA/LockResource give for
// RT_DIALOG and what CreateDialogIndirectParamA and DialogBoxIndirectParamA take. The module's
// tables (RES_DIALOG, winres.h) are written in the extended form (DLGTEMPLATEEX), as the resource
// compiler writes a DIALOGEX; both forms are read.
#pragma once

#include "winres.h"

#include <list>
#include <string>
#include <vector>

namespace win32 {

// A template as the resource compiler writes it: the extended header (DS_SETFONT added when the
// table names a font), then each control, DWORD-aligned, with the standard classes and the icon
// of an SS_ICON static ("#<id>") as ordinals. Texts are UTF-8 in the table, UTF-16 here.
std::vector<unsigned char> DialogTemplateBytes(const RES_DIALOG& dialog);

// A template read back into the table form, owning its texts (and so not to be copied).
struct ParsedDialogTemplate {
    ParsedDialogTemplate() = default;
    ParsedDialogTemplate(const ParsedDialogTemplate&) = delete;
    ParsedDialogTemplate& operator=(const ParsedDialogTemplate&) = delete;

    RES_DIALOG dialog{};
    std::vector<RES_DLGITEM> items;
    std::list<std::string> texts;
};

// Reads a template (DLGTEMPLATE or DLGTEMPLATEEX) of at most `size` bytes into a fresh `out`. False
// when it is cut short or has a control count that its bytes cannot hold.
bool ParseDialogTemplate(const void* data, std::size_t size, ParsedDialogTemplate* out);

} // namespace win32
