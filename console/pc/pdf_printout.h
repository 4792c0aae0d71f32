// Printed pages as a PDF file: the characters drawn as text in a
// typewriter face on the chosen paper.
#pragma once

#include "page_maker.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

enum class Paper {
    letter,    // 8.5 x 11 in
    a4,        // 210 x 297 mm, the 11-inch form in its middle
    greenbar,  // 9.5 x 11 in fan-fold: green bands every three lines, tractor holes
};

// The paper of a name ("letter", "a4", "greenbar"), without regard to case.
std::optional<Paper> paper_named(std::string_view name);

// Whether a printer sink names a PDF file (ends in ".pdf", any case).
bool is_pdf_sink(std::string_view sink);

// Writes the pages through a temporary file and a rename, so that an
// existing file is replaced only by a complete one; throws
// std::runtime_error naming the file and the reason.
void write_pdf(const std::string& path, const std::vector<PrintedPage>& pages, Paper paper);

// The temporary file write_pdf writes first.
std::string pdf_temporary_name(const std::string& path);

}  // namespace console
