// The help viewer's reader (HelpTextToMarkup, HelpTextToPlainText) on any text.
//
// Checked: the markup uses only the reader's own elements, properly nested (paragraphs and
// lists at the top level, items only in lists, line breaks only in paragraphs), with no empty
// paragraph; every other '<', '>', '&' and '"' of the text arrives escaped; the title is one
// line without outer blanks. The plain text has the same title, no carriage return or tab, and
// no line feed at either end.
#include "check.h"
#include "help_text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const win32::HelpMarkup markup = win32::HelpTextToMarkup(text);
    const std::string& html = markup.html;

    FUZZ_CHECK(markup.title.find_first_of("\n\r") == std::string::npos, "title over lines");
    FUZZ_CHECK(markup.title.empty() ||
                   (markup.title.front() != ' ' && markup.title.back() != ' ' &&
                    markup.title.front() != '\t' && markup.title.back() != '\t'),
               "title \"%s\" has outer blanks", markup.title.c_str());

    static const std::string_view entities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;"};
    // The elements open at each point, as views of the markup: in one vector kept from input to
    // input, since allocations under the sanitizers cost more than the check itself.
    static std::vector<std::string_view> open;
    open.clear();
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '&') {
            bool known = false;
            for (std::string_view e : entities)
                known = known || html.compare(i, e.size(), e) == 0;
            FUZZ_CHECK(known, "bare '&' at %zu in\n%s", i, html.c_str());
            i = html.find(';', i) + 1;
            continue;
        }
        FUZZ_CHECK(c != '>' && c != '"', "unescaped '%c' at %zu in\n%s", c, i, html.c_str());
        if (c != '<') {
            ++i;
            continue;
        }
        const std::size_t close = html.find('>', i);
        FUZZ_CHECK(close != std::string::npos, "unterminated tag");
        const std::string_view tag = std::string_view(html).substr(i + 1, close - i - 1);
        const std::string_view parent = open.empty() ? std::string_view() : open.back();
        if (tag == "br") {
            FUZZ_CHECK(parent == "p", "<br> outside a paragraph");
        } else if (tag == "li") {
            FUZZ_CHECK(parent == "ul", "<li> outside a list");
            open.push_back(tag);
        } else if (tag == "p" || tag == "ul" || tag == "h2" || tag == "h3") {
            FUZZ_CHECK(parent.empty(), "<%.*s> inside <%.*s>", static_cast<int>(tag.size()),
                       tag.data(), static_cast<int>(parent.size()), parent.data());
            FUZZ_CHECK(tag != "p" || html.compare(close + 1, 4, "</p>") != 0, "empty paragraph");
            open.push_back(tag);
        } else {
            FUZZ_CHECK(tag.size() > 1 && tag[0] == '/' && tag.substr(1) == parent,
                       "<%.*s> where </%.*s> belongs, in\n%s", static_cast<int>(tag.size()),
                       tag.data(), static_cast<int>(parent.size()), parent.data(), html.c_str());
            open.pop_back();
        }
        i = close + 1;
    }
    FUZZ_CHECK(open.empty(), "<%.*s> left open",
               open.empty() ? 0 : static_cast<int>(open.back().size()),
               open.empty() ? "" : open.back().data());
    const win32::HelpPlainText plain = win32::HelpTextToPlainText(text);
    FUZZ_CHECK(plain.title == markup.title, "plain title \"%s\"", plain.title.c_str());
    FUZZ_CHECK(plain.text.find_first_of("\r\t") == std::string::npos, "carriage return or tab");
    FUZZ_CHECK(plain.text.empty() || (plain.text.front() != '\n' && plain.text.back() != '\n'),
               "line feed at an end");
    return 0;
}
