#pragma once

// The help viewer's reading of a help file: plain text in, the markup the viewer shows out, or
// the same blocks as plain text for a viewer that shows only text. Free of the toolkit and of
// the window system, so it can be tested and fuzzed on its own; WinHelpA (help.cpp) hands the
// markup to its text browser, and the viewer of the Windows build shows the plain text.
//
// The format, line by line (a carriage return anywhere is dropped):
//   "# Title"       a heading; the first one also names the viewer window
//   "## Section"    a smaller heading
//   blank line      ends a paragraph or a list
//   "- item"        a list item ("* item" too); items on consecutive lines make one list, and
//                   an indented line right after an item continues that item
//   anything else   paragraph text: the lines of a paragraph flow together, except that an
//                   indented line starts a line of its own
// Text is escaped, so '<', '>', '&' and '"' show as written, and runs of blanks keep their width
// (the button label "Ent  --->" keeps both blanks).

#include <string>
#include <string_view>

namespace win32 {

struct HelpMarkup {
    std::string title; // the first "# " heading without its marker and outer blanks; may be empty
    std::string html;  // <h2>, <h3>, <p>, <br>, <ul> and <li> elements, one block per line
};

// Any bytes are accepted; they are passed through as they are apart from the escaping above
// (the viewer reads the result as UTF-8).
HelpMarkup HelpTextToMarkup(std::string_view text);

struct HelpPlainText {
    std::string title; // as HelpMarkup's
    std::string text;  // blocks apart by one blank line, lines ended by '\n' (none after the last)
};

// The blocks of HelpTextToMarkup as text: a heading is a line of its own, a paragraph one line
// (the lines of the file joined by a blank; an indented line starts a new line), a list item a
// line of its own behind a bullet and a blank (U+2022, in UTF-8), its continuation lines joined
// to it. Tabs become blanks; runs of blanks
// stay as written, and nothing is escaped.
HelpPlainText HelpTextToPlainText(std::string_view text);

} // namespace win32
