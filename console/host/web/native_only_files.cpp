// The browser build has neither cairo nor libpng: PDF printouts and PNG
// files are made only by the native programs. The page offers the printer's
// text and a screenshot of the canvas as downloads instead.
#include "../../output/png_writer.h"
#include "../../pc/pdf_printout.h"

#include <stdexcept>

namespace console {

void write_pdf(const std::string& path, const std::vector<PrintedPage>&, Paper) {
    throw std::runtime_error("cannot write " + path +
                             ": PDF printouts are made only by the native programs");
}

void write_png(const std::string& path, const Frame&, std::optional<PixelDensity>) {
    throw std::runtime_error("cannot write " + path +
                             ": PNG files are written only by the native programs");
}

}  // namespace console
