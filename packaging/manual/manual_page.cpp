/*
 * Turns a program's help text into a manual page in roff. The text is cut into lines, which one
 * PageWriter walks by index: write emits the title, name and synopsis, then body passes the
 * remaining lines to heading, term or verbatim, or writes them as prose. term and verbatim return
 * the index of the first line they did not use. The section name and paragraph_needed_ carry over
 * from one block to the next and the output gathers in one stream, so a PageWriter serves for a
 * single write.
 */
#include "manual_page.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace packaging {

namespace {

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A newline at the very end adds no empty line after it.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(start, end - start));
        // Trimming makes a line of blanks count as empty, so a line that is not empty has a
        // character indent_of can find.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::size_t indent_of(const std::string& line) {
    return line.find_first_not_of(' ');
}

bool is_indented(const std::string& line) {
    return !line.empty() && line[0] == ' ';
}

// Characters beyond ASCII as groff's \[uXXXX], so that the page needs no
// input encoding.
void append_escaped_character(std::string& out, std::string_view text, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        if (byte == '\\') {
            out += "\\e";
        } else {
            out += static_cast<char>(byte);
        }
        ++at;
        return;
    }
    // The lead byte gives the length and, masked, the first bits. An en dash, E2 80 93, has length
    // 3 and starts with 2; the next bytes make it 0x80, then 0x2013, written \[u2013].
    const int length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
    unsigned code = byte & (0x7f >> length);
    // The bound stops at a sequence cut off by the end of the text; at may then pass the end,
    // which the loop in escape allows for.
    for (int i = 1; i < length && at + i < text.size(); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
    }
    char name[16];
    std::snprintf(name, sizeof name, "\\[u%04X]", code);
    out += name;
    at += length;
}

// Prose: a word that starts with a hyphen is an option, its hyphens minus
// signs; others are left as hyphens.
std::string escape(std::string_view text, bool all_minus = false) {
    std::string out;
    bool word_is_option = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // A word begins at the start, after a blank or after an opening bracket: in "(--full-size)
        // well-known" the first word gets minus signs throughout and the second keeps its hyphen.
        if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '(') {
            word_is_option = c == '-';
        }
        if (c == '-' && (all_minus || word_is_option)) {
            out += "\\-";
            ++at;
        } else {
            append_escaped_character(out, text, at);
        }
    }
    // roff reads a line starting with a dot or an apostrophe as a request; the zero-width \& in
    // front makes it text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

// True for FILE or N; false for a word with a small letter, and for one without letters such as
// 4:3.
bool is_placeholder(std::string_view word) {
    bool letters = false;
    for (const char c : word) {
        if (std::islower(static_cast<unsigned char>(c))) {
            return false;
        }
        letters = letters || std::isupper(static_cast<unsigned char>(c));
    }
    return letters;
}

// The first word of each comma-separated part and options in bold, the words
// in capitals after them (FILE, N) in italics.
std::string format_term(std::string_view term) {
    std::string out;
    std::istringstream words{std::string(term)};
    std::string word;
    bool first = true;
    while (words >> word) {
        if (!out.empty()) {
            out += ' ';
        }
        std::string trailing;
        // A comma standing alone is kept as a word, so word is not empty when word[0] is read
        // below.
        if (word.size() > 1 && word.back() == ',') {
            word.pop_back();
            trailing = ",";
        }
        // Words with brackets or bars, such as [FILE], stay in the plain font.
        const bool bracketed = word.find_first_of("[]|") != std::string::npos;
        if (bracketed) {
            out += escape(word, true);
        } else if (first || word[0] == '-' || !is_placeholder(word)) {
            // "-o, --output FILE" gives two bold options and FILE in italics; a leading UP is bold
            // in spite of its capitals, because it comes first.
            out += "\\fB" + escape(word, true) + "\\fR";
        } else {
            out += "\\fI" + escape(word, true) + "\\fR";
        }
        out += trailing;
        first = !trailing.empty();  // "UP, DOWN" names two keys
    }
    return out;
}

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

class PageWriter {
public:
    explicit PageWriter(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    std::string write(const ManualHeader& header) {
        // For empty help at(0) throws std::out_of_range, so this fails with an exception as well.
        const std::string& usage = lines_.at(0);
        if (usage.rfind("Usage: ", 0) != 0) {
            throw std::invalid_argument("the help does not start with \"Usage: \"");
        }
        std::istringstream words(usage.substr(7));
        std::string name;
        words >> name;
        std::vector<std::string> synopses{usage.substr(7)};
        std::size_t at = 1;
        // More synopsis lines are indented and repeat the program's name; the blank after it keeps
        // out a longer word that begins the same way.
        while (at < lines_.size() && is_indented(lines_[at]) &&
               lines_[at].compare(indent_of(lines_[at]), name.size() + 1, name + " ") == 0) {
            synopses.push_back(lines_[at].substr(indent_of(lines_[at])));
            ++at;
        }
        while (at < lines_.size() && lines_[at].empty()) {
            ++at;
        }
        std::string summary;
        // at stays on the first summary line, so body prints the summary again under DESCRIPTION.
        for (std::size_t i = at; i < lines_.size() && !lines_[i].empty() && !is_heading(i); ++i) {
            summary += (summary.empty() ? "" : " ") + lines_[i];
        }

        out_ << ".TH " << upper(name) << ' ' << header.section << " \"" << header.date << "\" \""
             << header.source << "\" \"" << (header.section == 6 ? "Games" : "User Commands")
             << "\"\n";
        // Tools such as apropos read this line as the name, \- and a short description, so it has
        // to stay on one line.
        out_ << ".SH NAME\n" << escape(name, true) << " \\- " << escape(whatis(summary)) << '\n';
        out_ << ".SH SYNOPSIS\n";
        for (std::size_t i = 0; i < synopses.size(); ++i) {
            if (i > 0) {
                out_ << ".br\n";
            }
            out_ << format_term(synopses[i]) << '\n';
        }
        out_ << ".SH DESCRIPTION\n";
        body(at);
        return out_.str();
    }

private:
    // The first sentence of the summary, or what comes before its colon.
    static std::string whatis(std::string summary) {
        // npos is the largest value, so min picks whichever mark is present, or the earlier of the
        // two.
        const std::size_t end = std::min(summary.find(". "), summary.find(": "));
        if (end != std::string::npos) {
            summary.erase(end);
        } else if (!summary.empty() && summary.back() == '.') {
            summary.pop_back();
        }
        // "Draws maps" becomes "draws maps", while "PNG viewer" keeps its capitals because its
        // second letter is not small.
        if (summary.size() > 1 && std::isupper(static_cast<unsigned char>(summary[0])) &&
            std::islower(static_cast<unsigned char>(summary[1]))) {
            summary[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(summary[0])));
        }
        return summary;
    }

    bool is_heading(std::size_t at) const {
        const std::string& line = lines_[at];
        // The indented line straight below tells a heading from a sentence that happens to end in
        // a colon.
        return !line.empty() && !is_indented(line) && line.back() == ':' &&
               at + 1 < lines_.size() && is_indented(lines_[at + 1]);
    }

    void heading(const std::string& line) {
        std::string title = line.substr(0, line.size() - 1);
        std::string note;
        const std::size_t open = title.find(" (");
        if (open != std::string::npos && title.back() == ')') {
            // "Keys (in the menu):" gives the section KEYS and the note "In the menu.", which
            // becomes its first text.
            note = title.substr(open + 2, title.size() - open - 3);
            title.erase(open);
            note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
            note += '.';
        }
        section_ = upper(title);
        out_ << ".SH \"" << escape(section_) << "\"\n";
        if (!note.empty()) {
            out_ << escape(note) << '\n';
            paragraph_needed_ = true;
        } else {
            // Text directly after .SH needs no .PP of its own.
            paragraph_needed_ = false;
        }
    }

    // A term and its text: the text after two blanks, or on the lines
    // indented deeper that follow.
    std::size_t term(std::size_t at) {
        const std::string& line = lines_[at];
        const std::size_t start = indent_of(line);
        // The term ends at the first two blanks in a row. In "  -q  Quiet" it starts at 2, the gap
        // is at 4 and the text column is 6.
        const std::size_t gap = line.find("  ", start);
        out_ << ".TP\n";
        std::size_t text_column = 0;
        if (gap != std::string::npos) {
            out_ << format_term(line.substr(start, gap - start)) << '\n';
            text_column = line.find_first_not_of(' ', gap);
            out_ << escape(line.substr(text_column)) << '\n';
        } else {
            out_ << format_term(line.substr(start)) << '\n';
            // Reading the next line relies on body calling term after has_text, which without a
            // gap has found a deeper line below.
            text_column = indent_of(lines_[at + 1]);
        }
        ++at;
        // Lines at the text column or deeper belong to this term; a shallower one goes back to
        // body.
        while (at < lines_.size() && is_indented(lines_[at]) &&
               indent_of(lines_[at]) >= text_column) {
            out_ << escape(lines_[at].substr(text_column)) << '\n';
            ++at;
        }
        paragraph_needed_ = true;
        return at;
    }

    std::size_t verbatim(std::size_t at) {
        out_ << (paragraph_needed_ ? ".PP\n" : "") << ".RS 4\n.nf\n";
        // Outside EXAMPLES the block ends at a line that has_text accepts, so body can make it a
        // term. The first line passes by body's own test, so at moves on and body can't loop
        // forever.
        while (at < lines_.size() && is_indented(lines_[at]) &&
               (section_ == "EXAMPLES" || !has_text(at))) {
            // Hyphens all become minus signs, so that commands can be copied from the page.
            out_ << escape(lines_[at].substr(indent_of(lines_[at])), true) << '\n';
            ++at;
        }
        out_ << ".fi\n.RE\n";
        paragraph_needed_ = true;
        return at;
    }

    bool has_text(std::size_t at) const {
        const std::string& line = lines_[at];
        const std::size_t start = indent_of(line);
        const bool gap = line.find("  ", start) != std::string::npos;
        // The text below has to be more than 4 columns deeper: for a term at column 2, at column 7
        // or beyond.
        const bool text_below = at + 1 < lines_.size() && is_indented(lines_[at + 1]) &&
                                indent_of(lines_[at + 1]) > start + 4;
        return gap || text_below;
    }

    void body(std::size_t at) {
        while (at < lines_.size()) {
            const std::string& line = lines_[at];
            if (line.empty()) {
                // Blank lines are noted rather than written, so several in a row lead to one .PP
                // at most.
                paragraph_needed_ = true;
                ++at;
            } else if (is_heading(at)) {
                heading(line);
                ++at;
            } else if (!is_indented(line)) {
                if (paragraph_needed_) {
                    out_ << ".PP\n";
                    paragraph_needed_ = false;
                }
                out_ << escape(line) << '\n';
                ++at;
            } else if (section_ != "EXAMPLES" && has_text(at)) {
                at = term(at);
            } else {
                at = verbatim(at);
            }
        }
    }

    std::vector<std::string> lines_;
    std::ostringstream out_;
    // Matches the .SH DESCRIPTION that write emits before calling body.
    std::string section_ = "DESCRIPTION";
    bool paragraph_needed_ = false;
};

}  // namespace

std::string manual_page(std::string_view help, const ManualHeader& header) {
    return PageWriter(split_lines(help)).write(header);
}

}  // namespace packaging
