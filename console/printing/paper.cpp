/*
 * Recognises paper names and PDF sinks by comparing lower-case forms of their characters.
 */
#include <printing/paper.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace console {

std::optional<Paper> paper_named(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "letter") {
        return Paper::letter;
    }
    if (lower == "a4") {
        return Paper::a4;
    }
    if (lower == "greenbar") {
        return Paper::greenbar;
    }
    return std::nullopt;
}

bool is_pdf_sink(std::string_view sink) {
    // A sink such as "|cat > a.pdf" is a command despite its ending. The size is tested first,
    // since front() needs a character and the subtraction below needs four.
    if (sink.size() < 4 || sink.front() == '|') {
        return false;
    }
    const std::string_view end = sink.substr(sink.size() - 4);
    return end[0] == '.' && std::tolower(static_cast<unsigned char>(end[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(end[2])) == 'd' &&
           std::tolower(static_cast<unsigned char>(end[3])) == 'f';
}

}  // namespace console
