/*
 * Turns a command line into one action on a clip-art library and the outcome into an exit status.
 * run_command picks a handler by the first word; the handlers check their own word count, throw on
 * failure and leave the message and the status to it. No state lasts between calls: add, list and
 * extract load the whole library from disk, and create and add write a whole library back. A new
 * graphic goes through read_image, then fitting or the pixel-for-pixel path, and is appended, so
 * the numbers of existing graphics do not change.
 */
#include "commands.h"

#include "glyph_fitting.h"
#include "glyph_library.h"
#include "image.h"

#include <stdexcept>
#include <string_view>

namespace glyphory::maker {

namespace {

constexpr std::string_view program_name = "glyphmaker";

// The sizes here are typed out, not built from the format constants, so a change of record layout
// has to be repeated in this text: 52 rows of 11 bytes make the 572.
constexpr std::string_view usage_text =
    "Usage: glyphmaker COMMAND LIBRARY [ARGUMENTS]\n"
    "Makes the clip-art libraries that glyphory shows. LIBRARY.NAM holds the\n"
    "names (16-byte records), LIBRARY.DAT the 88 by 52 one-bit graphics; each\n"
    "file is rewritten through a temporary file and a rename, so a library is\n"
    "never left half-written.\n"
    "\n"
    "Commands:\n"
    "  create LIBRARY                  make an empty library\n"
    "  add LIBRARY IMAGE NAME [OPTIONS]\n"
    "                                  fit a PNG or PBM image of any size into\n"
    "                                  88 by 52 and add it under NAME (at most\n"
    "                                  16 characters; glyphory shows 11)\n"
    "  list LIBRARY                    number and name of every graphic\n"
    "  extract LIBRARY NUMBER OUTPUT   write graphic NUMBER (from 1) as a PNG\n"
    "\n"
    "Options of add:\n"
    "  --dither       error-diffusion dithering instead of a threshold, for\n"
    "                 shaded pictures\n"
    "  --no-outline   do not draw the silhouette of a transparent picture\n"
    "  --as-is        take an 88 by 52 image pixel for pixel (dark is ink)\n"
    "\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "Files:\n"
    "  LIBRARY.NAM, LIBRARY.DAT\n"
    "                 the library: 16-byte name records and 572-byte graphic\n"
    "                 records (52 rows of 11 bytes, the highest bit leftmost,\n"
    "                 1 is ink); each part of LIBRARY's path is matched without\n"
    "                 regard to case, as glyphory matches it\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  an image or library could not be read or written\n"
    "  2  a command or option was not understood\n"
    "\n"
    "Examples:\n"
    "  glyphmaker create art/ANIMALS\n"
    "  glyphmaker add art/ANIMALS cat.png CAT\n"
    "  glyphmaker add art/ANIMALS photo.png OWL --dither\n"
    "  glyphmaker list art/ANIMALS\n"
    "  glyphmaker extract art/ANIMALS 2 owl.png\n"
    "  glyphory art/animals\n";

// Marks errors in how the command was typed, which end with status 2 and a pointer to the help.
// Errors thrown as plain std::runtime_error end with status 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The count includes the command word itself, so words must not be empty. For add the count is 4,
// and a wrong number of words gives "'add' takes 3 arguments".
void expect_count(const std::vector<std::string>& words, std::size_t count) {
    if (words.size() != count) {
        throw UsageError("'" + words[0] + "' takes " + std::to_string(count - 1) +
                         (count == 2 ? " argument" : " arguments"));
    }
}

void create(const std::vector<std::string>& words, std::ostream& out) {
    expect_count(words, 2);
    const LibraryFiles files = library_files(words[1]);
    // One file of the pair is enough to refuse, so a half-present library is not overwritten.
    if (library_exists(files)) {
        throw std::runtime_error("library " + words[1] + " exists already");
    }
    // This writes two files of zero bytes. Zero is a whole number of records, so load_library
    // accepts them as a library without graphics.
    save_library(files, Library{});
    out << "created " << files.names.string() << " and " << files.graphics.string() << '\n';
}

LibraryFiles existing_library(const std::string& base) {
    const LibraryFiles files = library_files(base);
    if (!library_exists(files)) {
        throw std::runtime_error("no library " + base + " (make it with 'create')");
    }
    return files;
}

// Options may stand anywhere after the command, because they are sorted out before the remaining
// words are counted. The command word lands in words first, which keeps the positions fixed: 1
// library, 2 image, 3 name.
void add(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    std::vector<std::string> words;
    FitOptions options;
    bool as_is = false;
    for (const std::string& word : arguments) {
        if (word == "--dither") {
            options.reduction = Reduction::dither;
        } else if (word == "--no-outline") {
            options.outline = false;
        } else if (word == "--as-is") {
            // Taking the picture as it is bypasses fit_image, so the other two options then have
            // no effect.
            as_is = true;
        } else if (word.starts_with("--")) {
            // Anything else starting with "--" is taken for an option, so neither a name nor a
            // path can begin that way.
            throw UsageError("unknown option " + word);
        } else {
            words.push_back(word);
        }
    }
    expect_count(words, 4);
    const std::string& name = words[3];
    // Checked before any file is opened, so a bad name is reported without decoding the picture.
    check_name(name);
    const LibraryFiles files = existing_library(words[1]);
    Library library = load_library(files);
    const Image image = read_image(words[2]);
    Graphic graphic = as_is ? graphic_as_is(image) : fit_image(image, options);
    graphic.name = name;
    library.graphics.push_back(graphic);
    save_library(files, library);
    out << library.graphics.size() << "  " << name << '\n';
    // The full name has been stored by now; this is only a note, and the command still ends with
    // status 0.
    if (name.size() > caption_length) {
        errors << program_name << ": note: glyphory shows the name as \""
               << name.substr(0, caption_length) << "\"\n";
    }
}

void list(const std::vector<std::string>& words, std::ostream& out) {
    expect_count(words, 2);
    const Library library = load_library(existing_library(words[1]));
    for (std::size_t k = 0; k < library.graphics.size(); ++k) {
        out << k + 1 << "  " << library.graphics[k].name << '\n';
    }
}

void extract(const std::vector<std::string>& words, std::ostream& out) {
    expect_count(words, 4);
    const Library library = load_library(existing_library(words[1]));
    // How many characters std::stol consumed. It stops quietly at the first one that does not fit,
    // so "2x" gives the number 2 with used at 1, and only the comparison with the word's length
    // exposes the rest.
    std::size_t used = 0;
    long number = 0;
    try {
        number = std::stol(words[2], &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // After a failed conversion number is still 0, so even an empty word, whose length equals
    // used, is refused by the lower bound. The upper bound keeps the index below inside the
    // vector.
    if (used != words[2].size() || number < 1 ||
        number > static_cast<long>(library.graphics.size())) {
        throw std::runtime_error("no graphic " + words[2] + " in " + words[1] + " (it holds " +
                                 std::to_string(library.graphics.size()) + ")");
    }
    const Graphic& graphic = library.graphics[static_cast<std::size_t>(number - 1)];
    std::vector<bool> pixels;
    // Row by row from the top, the order write_grey_png expects, giving 88 * 52 = 4576 pixels.
    for (int y = 0; y < graphic_height_pixels; ++y) {
        for (int x = 0; x < graphic_width_pixels; ++x) {
            pixels.push_back(ink(graphic, x, y));
        }
    }
    write_grey_png(words[3], graphic_width_pixels, graphic_height_pixels, pixels);
    out << "wrote " << graphic.name << " to " << words[3] << '\n';
}

}  // namespace

int run_command(const std::vector<std::string>& arguments, std::ostream& out,
                std::ostream& errors) {
    // Only the first word is looked at, so "add --help" reaches add and is refused there as an
    // unknown option.
    if (!arguments.empty() && arguments[0] == "--help") {
        out << usage_text;
        return 0;
    }
    if (!arguments.empty() && arguments[0] == "--version") {
        out << program_name << " (Pellanorvixam) " << GLYPHMAKER_VERSION << '\n';
        return 0;
    }
    try {
        if (arguments.empty()) {
            throw UsageError("no command given");
        }
        const std::string& command = arguments[0];
        if (command == "create") {
            create(arguments, out);
        } else if (command == "add") {
            add(arguments, out, errors);
        } else if (command == "list") {
            list(arguments, out);
        } else if (command == "extract") {
            extract(arguments, out);
        } else {
            throw UsageError("unknown command " + command);
        }
    } catch (const UsageError& error) {
        // This handler has to come before the one for std::exception, which would also match a
        // UsageError and return 1.
        errors << program_name << ": " << error.what() << "\nTry 'glyphmaker --help'.\n";
        return 2;
    } catch (const std::exception& error) {
        errors << program_name << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace glyphory::maker
