// The paper of PDF printouts, and the sinks that are PDFs.
#pragma once

#include <optional>
#include <string_view>

namespace console {

enum class Paper {
    letter,    // 8.5 x 11 in
    a4,        // 210 x 297 mm
    greenbar,  // 9.5 x 11 in fan-fold: green bands every three lines, tractor holes
};

// The paper of a name ("letter", "a4", "greenbar"), without regard to case.
std::optional<Paper> paper_named(std::string_view name);

// Whether a printer sink names a PDF file (ends in ".pdf", any case).
bool is_pdf_sink(std::string_view sink);

}  // namespace console
