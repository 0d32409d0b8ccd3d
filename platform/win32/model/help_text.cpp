// The help file's plain text turned into the viewer's markup (see help_text.h).
#include "help_text.h"

#include <vector>

namespace win32 {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Escaped text; the second blank of every pair becomes a fixed space so that runs of blanks
// keep their width instead of collapsing into one.
std::string Escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool blankBefore = false;
    for (char c : s) {
        if (c == '\t')
            c = ' ';
        bool blank = c == ' ';
        if (blank && blankBefore) {
            out += "&nbsp;";
            blankBefore = false;
            continue;
        }
        blankBefore = blank;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

class MarkupWriter {
public:
    explicit MarkupWriter(HelpMarkup& out) : out_(out) {}

    void heading(std::string_view tag, std::string_view text) {
        close();
        begin();
        out_.html += '<' + std::string(tag) + '>' + Escape(text) + "</" + std::string(tag) + '>';
    }

    void item(std::string_view text) {
        if (block_ != Block::List) {
            close();
            begin();
            block_ = Block::List;
            out_.html += "<ul>";
        } else {
            out_.html += "</li>";
        }
        out_.html += '\n';
        out_.html += "<li>" + Escape(Trim(text));
    }

    void text(std::string_view line) {
        bool indented = IsBlank(line.front());
        if (block_ == Block::List && indented) {
            out_.html += ' ' + Escape(Trim(line));
            return;
        }
        if (block_ != Block::Paragraph) {
            close();
            begin();
            block_ = Block::Paragraph;
            out_.html += "<p>" + Escape(Trim(line));
            return;
        }
        out_.html += indented ? "<br>" : " ";
        out_.html += Escape(Trim(line));
    }

    void close() {
        if (block_ == Block::Paragraph)
            out_.html += "</p>";
        else if (block_ == Block::List)
            out_.html += "</li>\n</ul>";
        block_ = Block::None;
    }

private:
    // Blocks go on lines of their own, with no line feed after the last one: the viewer would
    // show a trailing line feed as a blank at the end of the last line.
    void begin() {
        if (!out_.html.empty())
            out_.html += '\n';
    }

    enum class Block { None, Paragraph, List };
    HelpMarkup& out_;
    Block block_ = Block::None;
};

// The same blocks as plain text: a blank line between blocks, a heading as a line of its own,
// list items behind a bullet, runs of blanks as written.
class PlainWriter {
public:
    explicit PlainWriter(std::string& out) : out_(out) {}

    // A heading marker with no text ("# ") leaves no empty line behind.
    void heading(std::string_view, std::string_view text) {
        close();
        if (text.empty())
            return;
        begin();
        out_ += Blanks(text);
    }

    void item(std::string_view text) {
        if (block_ != Block::List) {
            close();
            begin();
            block_ = Block::List;
        } else {
            out_ += '\n';
        }
        out_ += "\u2022 "; // the bullet, in UTF-8
        out_ += Blanks(Trim(text));
    }

    void text(std::string_view line) {
        bool indented = IsBlank(line.front());
        if (block_ == Block::List && indented) {
            out_ += ' ' + Blanks(Trim(line));
            return;
        }
        if (block_ != Block::Paragraph) {
            close();
            begin();
            block_ = Block::Paragraph;
        } else {
            out_ += indented ? '\n' : ' ';
        }
        out_ += Blanks(Trim(line));
    }

    void close() { block_ = Block::None; }

private:
    static std::string Blanks(std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c == '\t')
                c = ' ';
        return out;
    }
    void begin() {
        if (!out_.empty())
            out_ += "\n\n";
    }

    enum class Block { None, Paragraph, List };
    std::string& out_;
    Block block_ = Block::None;
};

// Reads the text line by line into `writer`; returns the title.
template <class Writer> std::string Read(std::string_view text, Writer& writer) {
    std::string title;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        line.clear();
        for (char c : text.substr(start, end - start))
            if (c != '\r')
                line += c;
        start = end + 1;

        std::string_view l = line;
        if (Trim(l).empty()) {
            writer.close();
        } else if (StartsWith(l, "## ")) {
            writer.heading("h3", Trim(l.substr(3)));
        } else if (StartsWith(l, "# ")) {
            if (title.empty())
                title = Trim(l.substr(2));
            writer.heading("h2", Trim(l.substr(2)));
        } else if (StartsWith(l, "- ") || StartsWith(l, "* ")) {
            writer.item(l.substr(2));
        } else {
            writer.text(l);
        }
    }
    writer.close();
    return title;
}

} // namespace

HelpMarkup HelpTextToMarkup(std::string_view text) {
    HelpMarkup result;
    MarkupWriter writer(result);
    result.title = Read(text, writer);
    return result;
}

HelpPlainText HelpTextToPlainText(std::string_view text) {
    HelpPlainText result;
    PlainWriter writer(result.text);
    result.title = Read(text, writer);
    return result;
}

} // namespace win32
