// Printed pages as a PDF file: the characters drawn as text in a
// typewriter face on the chosen paper.
#pragma once

#include <printing/page_maker.h>
#include <printing/paper.h>

#include <string>
#include <vector>

namespace console {

// Writes the pages through a temporary file and a rename (output_file.h)
// in the face of the font file; throws std::runtime_error "cannot write
// PATH: REASON". The file is the same for the same pages: its date is
// SOURCE_DATE_EPOCH's, or none.
void write_pdf(const std::string& path, const std::vector<PrintedPage>& pages, Paper paper,
               const std::string& font_file);

}  // namespace console
