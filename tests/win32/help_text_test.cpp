// The help viewer's reading of a help file: headings, paragraphs, lists and escaping, as markup
// and as plain text.
#include "help_text.h"

#include <gtest/gtest.h>

namespace {

// One table row: a label for SCOPED_TRACE, the help text to read, and the expected output; the
// plain-text test reuses the same row type, so there html holds the expected plain text.
struct MarkupCase {
    const char* name;
    const char* text;
    const char* html;
};

// Each row pins one reading rule: a blank line ends a paragraph, "- " or "* " starts a list item,
// and "# " and "## " give h2 and h3.
TEST(HelpTextToMarkup, ParagraphsListsHeadingsAndEscaping) {
    // Only the second blank of a run becomes &nbsp;: "Ent  --->" keeps one real blank so the line
    // can still wrap. A marker needs a blank after it, so "-5", "#hash" and a lone "##" stay
    // paragraph text.
    const MarkupCase cases[] = {
        {"lines of a paragraph flow together", "one\ntwo\n\nthree\n",
         "<p>one two</p>\n<p>three</p>"},
        {"an indented line starts a line of its own", "Keys:\n  Enter\n  Delete",
         "<p>Keys:<br>Enter<br>Delete</p>"},
        {"consecutive items make one list, not a run-on paragraph",
         "Type a word:\n\n- clear: empties the stack\n- drop: removes level 1\n* swap: exchanges\n",
         "<p>Type a word:</p>\n<ul>\n<li>clear: empties the stack</li>\n"
         "<li>drop: removes level 1</li>\n<li>swap: exchanges</li>\n</ul>"},
        {"a list right after paragraph text ends the paragraph", "Words:\n- clear\n- drop",
         "<p>Words:</p>\n<ul>\n<li>clear</li>\n<li>drop</li>\n</ul>"},
        {"an indented line continues an item, an unindented one ends the list",
         "- clear: empties\n  the stack\n- drop\nAfter the list.",
         "<ul>\n<li>clear: empties the stack</li>\n<li>drop</li>\n</ul>\n<p>After the list.</p>"},
        {"headings close what is open", "text\n# Title\n- item\n## Section\nmore",
         "<p>text</p>\n<h2>Title</h2>\n<ul>\n<li>item</li>\n</ul>\n<h3>Section</h3>\n"
         "<p>more</p>"},
        {"markup characters show as written, runs of blanks keep their width",
         "Ent  ---> <b>&\"x\"</b>",
         "<p>Ent &nbsp;---&gt; &lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;</p>"},
        {"carriage returns are dropped", "# Rivomat\r\n\r\none\r\ntwo\r\n",
         "<h2>Rivomat</h2>\n<p>one two</p>"},
        {"a marker without a blank is text", "-5 is not an item\n#hash\n##",
         "<p>-5 is not an item #hash ##</p>"},
        {"empty text", "", ""},
    };
    // Every row runs even after a failure, and SCOPED_TRACE names the row in each failure message.
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win32::HelpTextToMarkup(c.text).html, c.html);
    }
}

// The title comes from the first "#" heading, with its surrounding blanks trimmed; a later "#
// Keys" does not replace it.
TEST(HelpTextToMarkup, TheFirstHeadingIsTheTitle) {
    EXPECT_EQ(win32::HelpTextToMarkup("intro\n#   Rivomat  \n# Keys\n").title, "Rivomat");
    // A "##" heading never sets the title, so text whose only heading is "## Section" has an empty
    // title.
    EXPECT_EQ(win32::HelpTextToMarkup("## Section\ntext\n").title, "");
}

// The same blocks for a viewer that shows only text (the Windows build's): each block is one
// line or a few, blocks are a blank line apart, and nothing is escaped.
TEST(HelpTextToPlainText, SameBlocksAsTheMarkupInLinesOfText) {
    // Items get a U+2022 bullet and a blank. A heading marker with nothing after it ("# ") leaves
    // no line and no blank line, and the tab in "a\tb" becomes one blank.
    const MarkupCase cases[] = {
        {"lines of a paragraph flow together", "one\ntwo\n\nthree\n", "one two\n\nthree"},
        {"an indented line starts a line of its own", "Keys:\n  Enter\n  Delete",
         "Keys:\nEnter\nDelete"},
        {"consecutive items make one list", "Type a word:\n\n- clear: empties\n* swap\n",
         "Type a word:\n\n\u2022 clear: empties\n\u2022 swap"},
        {"an indented line continues an item, an unindented one ends the list",
         "- clear: empties\n  the stack\n- drop\nAfter the list.",
         "\u2022 clear: empties the stack\n\u2022 drop\n\nAfter the list."},
        {"headings are lines of their own", "text\n# Title\n- item\n## Section\nmore",
         "text\n\nTitle\n\n\u2022 item\n\nSection\n\nmore"},
        {"markup characters and runs of blanks stay as written, tabs become blanks",
         "Ent  ---> <b>&\"x\"</b>\tend", "Ent  ---> <b>&\"x\"</b> end"},
        {"carriage returns are dropped", "# Rivomat\r\n\r\none\r\ntwo\r\n", "Rivomat\n\none two"},
        {"a heading marker without text leaves no line", "# \none\n# \n## a\tb", "one\n\na b"},
        {"empty text", "", ""},
    };
    // The expected value is read from the html field, which holds plain text in this table.
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win32::HelpTextToPlainText(c.text).text, c.html);
    }
    // The title rule is the same as for markup: the first "#" heading, trimmed.
    EXPECT_EQ(win32::HelpTextToPlainText("intro\n#   Rivomat  \n# Keys\n").title, "Rivomat");
}

} // namespace
