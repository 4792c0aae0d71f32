/*
 * Picks the font file for printing: the wanted one if it can be read, else a monospaced one found
 * by fontconfig, with a warning for the caller to pass on.
 */
#include <printing/print_font.h>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace console {

namespace {

std::string monospaced_font_file() {
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        int spacing = 0;
        // FcFontMatch gives the nearest font, which may be proportional, so the match counts only
        // if its own spacing says monospaced.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch &&
            spacing == FC_MONO) {
            // path belongs to match, so the text is copied before match is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

std::string default_print_font() {
    return PV_PRINT_FONT;
}

PrintFont find_print_font(const std::string& wanted) {
    if (::access(wanted.c_str(), R_OK) == 0) {
        return {wanted, ""};
    }
    // The file is empty when no monospaced font was found; the warning then says so.
    PrintFont font{monospaced_font_file(), ""};
    font.warning = "the printer font " + wanted + " is missing: " +
                   (font.file.empty() ? "no monospaced font was found either"
                                      : "printing in " + font.file + " instead");
    return font;
}

}  // namespace console
