/*
 * Turns bytes into pages by moving a carriage over a grid of 80 columns and 66 lines. take()
 * either moves the position or strikes a character there, on the last page of pages_. pages()
 * comes last and needs an rvalue, as it moves the pages out.
 */
#include <printing/page_maker.h>

namespace console {

namespace {

constexpr int tab_width = 8;

class Carriage {
public:
    void take(std::uint8_t code) {
        switch (code) {
            case '\n':
                line_feed();
                break;
            case '\f':
                form_feed();
                break;
            case '\r':
                column_ = 0;
                break;
            case '\b':
                column_ = column_ > 0 ? column_ - 1 : 0;
                break;
            case '\t':
                // A tab always moves: column 3 goes to 8 and 8 to 16. From 72 it reaches 80, past
                // the edge, and feeds a line at once.
                column_ = (column_ / tab_width + 1) * tab_width;
                if (column_ >= page_columns) {
                    line_feed();
                }
                break;
            default:
                if (code >= ' ' && code != 0x7F) {
                    strike(code);
                }
                break;
        }
    }

    std::vector<PrintedPage> pages() && {
        // The page in the printer counts when something is on it.
        if (pages_.back().strikes.empty()) {
            pages_.pop_back();
        }
        return std::move(pages_);
    }

private:
    void strike(std::uint8_t code) {
        // The wrap waits for the next character, so a line feed after exactly 80 characters
        // advances one line, not two.
        if (column_ >= page_columns) {
            line_feed();
        }
        pages_.back().strikes.push_back({line_, column_, code});
        ++column_;
    }

    void line_feed() {
        column_ = 0;
        if (++line_ == page_lines) {
            form_feed();
        }
    }

    void form_feed() {
        column_ = 0;
        line_ = 0;
        pages_.emplace_back();
    }

    std::vector<PrintedPage> pages_{1};
    int line_ = 0;
    int column_ = 0;
};

}  // namespace

std::vector<PrintedPage> make_pages(std::string_view bytes) {
    Carriage carriage;
    for (const char c : bytes) {
        carriage.take(static_cast<std::uint8_t>(c));
    }
    return std::move(carriage).pages();
}

}  // namespace console
