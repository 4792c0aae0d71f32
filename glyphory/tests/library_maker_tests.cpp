// The library maker's commands on files in a directory of the test's own,
// and what the viewer makes of a library it wrote.
#include <testing/headless_run.h>
#include "commands.h"
#include "glyph_fitting.h"
#include "glyph_library.h"
#include "glyphory.h"
#include "image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace glyphory::maker {
namespace {

namespace fs = std::filesystem;

// What one command gave. The tests expect status 0 for success, 1 for a command that was refused
// and 2 for a command line that makes no sense.
struct Outcome {
    int status = -1;
    std::string out;
    std::string errors;
};

// Each test gets a fresh fixture and so a folder of its own; path turns a bare name into one
// inside that folder.
class LibraryMaker : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Runs the command inside the test process with string streams for its output, so the tests
    // can compare messages to the letter.
    Outcome run(std::vector<std::string> arguments) const {
        std::ostringstream out;
        std::ostringstream errors;
        Outcome outcome;
        outcome.status = run_command(arguments, out, errors);
        outcome.out = out.str();
        outcome.errors = errors.str();
        return outcome;
    }

    void write(const std::string& name, const std::string& bytes) const {
        folder_.write(name, bytes);
    }
    std::string read(const std::string& name) const { return folder_.read(name); }

    // dir_ is initialised from folder_, and members are initialised in the order of their
    // declaration, so folder_ has to stay first.
    const console::testing::TemporaryFolder folder_{"glyphmaker-test"};
    const fs::path& dir_ = folder_.path();
};

// An image of square pixels where the predicate is black, the rest white or
// (with transparent set) see-through black, as many drawing programs save it.
template <typename Predicate>
Image drawn(int width, int height, Predicate black, bool transparent = false) {
    Image image{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool ink = black(x, y);
            // With transparent set, every pixel has black colour values and only alpha tells them
            // apart, 255 for ink and 0 for the rest. A fit that ignored alpha would see a solid
            // black picture.
            const std::uint8_t level = ink || transparent ? 0 : 255;
            p[0] = p[1] = p[2] = level;
            p[3] = ink || !transparent ? 255 : 0;
        }
    }
    return image;
}

// The smallest box around the ink of a graphic, bounds included. It starts inside out, with left
// and top just past the 88 x 52 field and right and bottom before it, so the first ink pixel sets
// all four bounds. A blank graphic keeps these values and count 0.
struct InkBox {
    int left = 88;
    int right = -1;
    int top = 52;
    int bottom = -1;
    int count = 0;
};

InkBox ink_box(const Graphic& graphic) {
    InkBox box;
    for (int y = 0; y < graphic_height_pixels; ++y) {
        for (int x = 0; x < graphic_width_pixels; ++x) {
            if (ink(graphic, x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        }
    }
    return box;
}

// A pattern of its own, 88 x 52, as a raw PBM.
std::string pattern_pbm() {
    // This header is 9 bytes long, which is why the tests compare library data with substr(9) of
    // the file.
    std::string file = "P4\n88 52\n";
    for (int i = 0; i < 572; ++i) {
        // The cast keeps the value modulo 256: byte 11, the first of the second row, is 583 + 1 =
        // 584 and becomes 72. Each byte differs by 72 from the one above it, so a row that is
        // lost, doubled or moved changes the data.
        file += static_cast<char>(i * 53 + i / 11);
    }
    return file;
}

// A PNG of one-bit grey pixels whose header gives the size and whose data
// is the compressed rows given, as little as a hostile file holds.
std::string png_file(std::uint32_t width, std::uint32_t height, const std::string& rows) {
    const auto big_endian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        // The checksum covers the type and the data, while the length in front counts the data
        // alone.
        const std::string body = type + data;
        const auto crc =
            ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        return big_endian(static_cast<std::uint32_t>(data.size())) + body +
               big_endian(static_cast<std::uint32_t>(crc));
    };
    // compressBound gives the room needed in the worst case. compress then lowers packed_size to
    // the bytes really written, and only those go into the IDAT chunk.
    std::vector<Bytef> packed(::compressBound(static_cast<uLong>(rows.size())));
    uLongf packed_size = packed.size();
    ::compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(rows.data()),
               static_cast<uLong>(rows.size()));
    // The five bytes after the size are bit depth 1, colour type 0 for grey, and 0 for
    // compression, filter and interlace method. The size is not checked against the rows, so the
    // header can claim far more than the data holds.
    const std::string header = big_endian(width) + big_endian(height) + std::string{1, 0, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) +
           chunk("IDAT", std::string(packed.begin(), packed.begin() + packed_size)) +
           chunk("IEND", "");
}

// Two limits are tested apart. 8193 * 8193 = 67125249 is just over the cap of 67108864, which is
// 8192 * 8192. 8000 * 8000 = 64000000 is under it, but the few bytes of that file cannot hold so
// many pixels. The small image shows that a good file made by the same helper is taken.
TEST_F(LibraryMaker, ImageSizesAreCheckedAgainstOneCapAndTheDataBeforeDecoding) {
    // 2 rows of 16 pixels: a filter byte and two bytes each.
    write("small.png", png_file(16, 2, std::string("\0\xFF\x00\0\x00\xFF", 6)));
    write("huge.png", png_file(8193, 8193, std::string(6, '\0')));
    write("short.png", png_file(8000, 8000, std::string(6, '\0')));
    write("huge.pbm", "P4 32768 16383\n");
    ASSERT_EQ(run({"create", path("ART")}).status, 0);
    EXPECT_EQ(run({"add", path("ART"), path("small.png"), "SMALL"}).status, 0);
    struct Case {
        std::string image;
        std::string message;
    };
    const Case cases[] = {
        {"huge.png", "image of 8193 by 8193 pixels is larger than the 67108864 pixels taken"},
        {"huge.pbm", "image of 32768 by 16383 pixels is larger than the 67108864 pixels taken"},
        {"short.png", "image data ends early: " + std::to_string(read("short.png").size()) +
                          " bytes cannot hold 8000 by 8000 pixels"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run({"add", path("ART"), path(c.image), "X"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors,
                  "glyphmaker: cannot read image " + path(c.image) + ": " + c.message + "\n");
    }
    // Only the good image has become a graphic; the three refused ones left no entry.
    EXPECT_EQ(run({"list", path("ART")}).out, "1  SMALL\n");
}

// Takes the pattern from PBM to record to PNG and back to a record. With --as-is the pixels are
// stored without any fitting, so both the image and the bits have to come back exactly.
TEST_F(LibraryMaker, RoundTripImageLibraryExtractedImage) {
    write("pattern.pbm", pattern_pbm());
    ASSERT_EQ(run({"create", path("ART")}).status, 0);
    const Outcome added = run({"add", path("ART"), path("pattern.pbm"), "PATTERN", "--as-is"});
    ASSERT_EQ(added.status, 0) << added.errors;
    const Outcome extracted = run({"extract", path("ART"), "1", path("out.png")});
    ASSERT_EQ(extracted.status, 0) << extracted.errors;

    const Image original = read_image(path("pattern.pbm"));
    const Image back = read_image(path("out.png"));
    ASSERT_EQ(back.width, 88);
    ASSERT_EQ(back.height, 52);
    EXPECT_EQ(back.rgba, original.rgba);

    // The extracted PNG goes back in as the same record.
    ASSERT_EQ(run({"add", path("ART"), path("out.png"), "AGAIN", "--as-is"}).status, 0);
    const Library library = load_library(library_files(path("ART")));
    ASSERT_EQ(library.graphics.size(), 2u);
    EXPECT_EQ(library.graphics[0].bits, library.graphics[1].bits);
    const std::string dat = read(("ART.DAT"));
    // A raw PBM and a graphic record share one layout, rows of 11 bytes with the highest bit
    // leftmost and 1 for black, so the record must equal the file's bytes after the header.
    EXPECT_EQ(dat.substr(0, 572), pattern_pbm().substr(9));
}

// Adds three graphics in three ways, as is, fitted and dithered, and checks that the first record
// of each file is still the same afterwards.
TEST_F(LibraryMaker, AddingKeepsTheEarlierGraphicsAndNames) {
    write("pattern.pbm", pattern_pbm());
    // The lambda is called on the spot and gives the 200 x 200 pixels row by row, true inside a
    // circle of radius 90.
    write_grey_png(path("disc.png"), 200, 200, [] {
        std::vector<bool> ink;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                ink.push_back((x - 100) * (x - 100) + (y - 100) * (y - 100) < 90 * 90);
            }
        }
        return ink;
    }());
    // create makes no folders: it has to fail and name the missing one, and the same command
    // succeeds once the folder is there.
    const Outcome no_folder = run({"create", path("lib/Zoo")});
    EXPECT_EQ(no_folder.status, 1);
    EXPECT_EQ(no_folder.errors, "glyphmaker: cannot write " + path("lib/Zoo.DAT") +
                                    ": there is no folder " + path("lib") + "\n");
    fs::create_directories(dir_ / "lib");
    ASSERT_EQ(run({"create", path("lib/Zoo")}).status, 0);
    ASSERT_EQ(run({"add", path("lib/Zoo"), path("pattern.pbm"), "FIRST", "--as-is"}).status, 0);
    const std::string names_before = read("lib/Zoo.NAM");
    const std::string graphics_before = read("lib/Zoo.DAT");
    // The library may also be named by one of its files; the .nam ending in lower case leads to
    // the same pair.
    ASSERT_EQ(run({"add", path("lib/Zoo.nam"), path("disc.png"), "SECOND GRAPHIC"}).status, 0);
    ASSERT_EQ(run({"add", path("lib/Zoo"), path("disc.png"), "THIRD", "--dither"}).status, 0);

    const std::string names = read("lib/Zoo.NAM");
    const std::string graphics = read("lib/Zoo.DAT");
    ASSERT_EQ(names.size(), 48u);
    ASSERT_EQ(graphics.size(), 3u * 572);
    EXPECT_EQ(names.substr(0, 16), names_before);
    EXPECT_EQ(graphics.substr(0, 572), graphics_before);
    // Names are filled up with spaces to 16 bytes, with no terminator or separator between them,
    // so three names make 48 bytes.
    EXPECT_EQ(names, "FIRST           SECOND GRAPHIC  THIRD           ");
    EXPECT_EQ(run({"list", path("lib/Zoo")}).out, "1  FIRST\n2  SECOND GRAPHIC\n3  THIRD\n");
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "lib"), fs::directory_iterator()), 2);
}

// Two empty files are a valid library without graphics. Adding under the name SMALL must write to
// the existing Small.nam and not start a second pair in capitals.
TEST_F(LibraryMaker, LowerCaseLibraryFilesAreKept) {
    write("pattern.pbm", pattern_pbm());
    write("Small.nam", "");
    write("Small.dat", "");
    ASSERT_EQ(run({"add", path("SMALL"), path("pattern.pbm"), "ONE", "--as-is"}).status, 0);
    EXPECT_EQ(read("Small.nam"), "ONE             ");
    EXPECT_FALSE(fs::exists(dir_ / "SMALL.NAM"));
}

// The folder is Art and the library ANIMALS, and every later command spells them in another way.
// All have to reach the same two files.
TEST_F(LibraryMaker, EveryPartOfTheLibraryPathIsMatchedWithoutRegardToCase) {
    write("pattern.pbm", pattern_pbm());
    fs::create_directories(dir_ / "Art");
    ASSERT_EQ(run({"create", path("Art/ANIMALS")}).status, 0);
    const Outcome added = run({"add", path("art/animals"), path("pattern.pbm"), "ONE", "--as-is"});
    ASSERT_EQ(added.status, 0) << added.errors;
    EXPECT_EQ(run({"list", path("ART/Animals.nam")}).out, "1  ONE\n");
    EXPECT_EQ(read("Art/ANIMALS.NAM"), "ONE             ");
    EXPECT_EQ(read("Art/ANIMALS.DAT"), pattern_pbm().substr(9));
    EXPECT_EQ(run({"create", path("art/animals")}).status, 1);  // the same library
    // The two entries are pattern.pbm and Art; a third would mean that a folder had been made for
    // another spelling.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(LibraryMaker, BadImagesAndNamesAreRefusedAndTheLibraryStaysAsItWas) {
    write("pattern.pbm", pattern_pbm());
    write("notes.txt", "no picture here\n");
    const std::string png = [this] {
        write_grey_png(path("whole.png"), 20, 20, std::vector<bool>(400, true));
        return read("whole.png");
    }();
    write("cut.png", png.substr(0, png.size() / 2));
    ASSERT_EQ(::mkfifo(path("pipe.pbm").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("PIPED.NAM").c_str(), 0600), 0);
    write("PIPED.DAT", "");
    write("huge.pbm", "P1");
    std::filesystem::resize_file(path("huge.pbm"), 128 * 1024 * 1024 + 1);
    ASSERT_EQ(run({"create", path("KEEP")}).status, 0);
    ASSERT_EQ(run({"add", path("KEEP"), path("pattern.pbm"), "FIRST", "--as-is"}).status, 0);
    const std::string names = read("KEEP.NAM");
    const std::string graphics = read("KEEP.DAT");

    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"add", path("KEEP"), path("notes.txt"), "TEXT"}, "neither a PNG nor a PBM"},
        {{"add", path("KEEP"), path("cut.png"), "CUT"}, "cannot read image"},
        {{"add", path("KEEP"), path("missing.png"), "GONE"}, "cannot read the picture file"},
        {{"add", path("KEEP"), "/dev/zero", "ZERO"}, "it is a device or a pipe, not a file"},
        {{"add", path("KEEP"), path("pipe.pbm"), "PIPE"}, "it is a device or a pipe, not a file"},
        {{"add", path("KEEP"), path("huge.pbm"), "HUGE"},
         "it is larger than 128 MiB, the most a picture file may hold"},
        {{"add", path("PIPED"), path("pattern.pbm"), "X"},
         "cannot read the library file " + path("PIPED.NAM") + ": it is a device or a pipe"},
        {{"add", path("KEEP"), path("pattern.pbm"), "SEVENTEEN LETTERS"}, "17 characters"},
        {{"add", path("KEEP"), path("pattern.pbm"), ""}, "needs a name"},
        {{"add", path("KEEP"), path("pattern.pbm"), "TAB\tNAME"}, "not printable"},
        {{"add", path("KEEP"), path("whole.png"), "SMALL", "--as-is"}, "not 88 by 52"},
        {{"add", path("NONE"), path("pattern.pbm"), "X"}, "no library"},
        {{"create", path("KEEP")}, "exists already"},
        {{"extract", path("KEEP"), "2", path("x.png")}, "no graphic 2"},
        {{"extract", path("KEEP"), "0x1", path("x.png")}, "no graphic 0x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[3 % c.arguments.size()]);
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
        EXPECT_TRUE(read("KEEP.NAM") == names);
        EXPECT_TRUE(read("KEEP.DAT") == graphics);
    }
    EXPECT_FALSE(fs::exists(dir_ / "NONE.NAM"));
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

// A name of exactly 16 characters fills its record and is stored whole. The command succeeds but
// still quotes on the error stream the 11 characters that the viewer will show, \"SIXTEEN LET\".
TEST_F(LibraryMaker, SixteenCharactersFitAndElevenAreShown) {
    write("pattern.pbm", pattern_pbm());
    ASSERT_EQ(run({"create", path("LONG")}).status, 0);
    const Outcome outcome =
        run({"add", path("LONG"), path("pattern.pbm"), "SIXTEEN LETTERS!", "--as-is"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.errors.find("\"SIXTEEN LET\""), std::string::npos) << outcome.errors;
    EXPECT_EQ(read("LONG.NAM"), "SIXTEEN LETTERS!");
}

// 20 bytes are one name record and 4 bytes over. The add has to refuse such a library and leave
// both files as they are, neither padded nor cut.
TEST_F(LibraryMaker, LibraryThatIsNotWholeRecordsIsNotTouched) {
    write("pattern.pbm", pattern_pbm());
    write("ODD.NAM", std::string(20, 'N'));
    write("ODD.DAT", "");
    const Outcome outcome = run({"add", path("ODD"), path("pattern.pbm"), "X", "--as-is"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("not whole 16-byte name records"), std::string::npos);
    EXPECT_EQ(read("ODD.NAM"), std::string(20, 'N'));
    EXPECT_EQ(read("ODD.DAT"), "");
}

// The name file sets the number of graphics. Here it has two names while the graphic file holds
// one record, so the first graphic is all ink, 88 * 52 = 4576 pixels, and the second is blank.
TEST_F(LibraryMaker, ShortGraphicFileReadsAsEmptyGraphics) {
    write("GAP.NAM", "ONE             TWO             ");
    write("GAP.DAT", std::string(572, '\xFF'));
    const Library library = load_library(library_files(path("GAP")));
    ASSERT_EQ(library.graphics.size(), 2u);
    EXPECT_EQ(ink_box(library.graphics[0]).count, 88 * 52);
    EXPECT_EQ(ink_box(library.graphics[1]).count, 0);
}

TEST_F(LibraryMaker, CommandLineHelpVersionAndMistakes) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: glyphmaker"), std::string::npos);
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("glyphmaker (Pellanorvixam) ", 0), 0u) << version.out;
    for (const std::vector<std::string>& wrong :
         std::vector<std::vector<std::string>>{{},
                                               {"paint", "X"},
                                               {"list"},
                                               {"add", "X", "y.png"},
                                               {"add", "X", "y", "Z", "--bold"}}) {
        const Outcome outcome = run(wrong);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.errors.find("--help"), std::string::npos);
    }
    EXPECT_NE(run({"list"}).errors.find("'list' takes 1 argument\n"), std::string::npos);
}

// The field inside the one-pixel margin is 86 x 50, so the height limits a disc: 50 rows, and 50 *
// 1.2 = 60 columns. Both reductions have to keep this shape.
TEST(GlyphFitting, DiscKeepsItsRoundLookOnTheTallPixels) {
    // A disc in square pixels needs 1.2 columns for every row.
    const Image disc = drawn(300, 300, [](int x, int y) {
        return (x - 150) * (x - 150) + (y - 150) * (y - 150) < 140 * 140;
    });
    for (const Reduction reduction : {Reduction::threshold, Reduction::dither}) {
        const InkBox box = ink_box(fit_image(disc, {reduction, true}));
        const int columns = box.right - box.left + 1;
        const int rows = box.bottom - box.top + 1;
        EXPECT_EQ(rows, 50);  // fills the height less the margin
        EXPECT_NEAR(columns, 60, 1);
        // In a centred box the first and last column add up to 0 + 87, and the rows to 0 + 51. The
        // tolerance of 1 allows for an odd size, which cannot be centred exactly.
        EXPECT_NEAR(box.left + box.right, 87, 1);  // centred
        EXPECT_NEAR(box.top + box.bottom, 51, 1);
    }
}

// The pictures are all black, so the ink box is the whole fitted picture. 43 x 30 is doubled to 86
// columns and gives 30 * 2 / 1.2 = 50 rows, which shows that small pictures are enlarged. 10 x 3
// gives 21.5 rows, hence the tolerance of 1.
TEST(GlyphFitting, WideAndSmallPicturesFillTheFieldWidth) {
    struct Case {
        int width;
        int height;
        int rows;
    };
    // 86 columns; rows = height * 86 / width / 1.2.
    const Case cases[] = {{1720, 120, 5}, {43, 30, 50}, {10, 3, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const InkBox box =
            ink_box(fit_image(drawn(c.width, c.height, [](int, int) { return true; })));
        EXPECT_EQ(box.left, 1);
        EXPECT_EQ(box.right, 86);
        EXPECT_NEAR(box.bottom - box.top + 1, c.rows, 1);
    }
}

// The square takes up a fifth of the drawing's height. Without trimming it would come out about 10
// rows high; trimmed, it reaches from row 1 to row 50.
TEST(GlyphFitting, TransparencyIsBackgroundAndTheBlankBorderIsTrimmed) {
    // A black square in a wide see-through margin fills the field's height.
    const Image square = drawn(
        500, 500, [](int x, int y) { return x >= 200 && x < 300 && y >= 200 && y < 300; }, true);
    const InkBox box = ink_box(fit_image(square));
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.bottom, 50);
    EXPECT_EQ(box.count, (box.right - box.left + 1) * 50);  // solid, nothing around it
}

// A vertical line fills 3 of about 8.3 source columns, some 36 percent of a field column, so a
// plain average cut at one half would lose it. The drawing has ten such lines at x = 0, 50 and so
// on to 450, and an eleventh at the right edge.
TEST(GlyphFitting, ThinLinesSurviveTheShrinking) {
    // Lines 3 pixels wide every 50 pixels of a 500 x 500 drawing, shrunk to
    // 60 x 50: 8 to 10 source pixels to a field pixel.
    const Image grid = drawn(
        500, 500, [](int x, int y) { return x % 50 < 3 || y % 50 < 3 || x > 496 || y > 496; });
    const Graphic graphic = fit_image(grid);
    const InkBox box = ink_box(graphic);
    // Every column of the grid shows as a line of ink from top to bottom.
    int full_columns = 0;
    for (int x = box.left; x <= box.right; ++x) {
        bool full = true;
        for (int y = box.top; y <= box.bottom; ++y) {
            full = full && ink(graphic, x, y);
        }
        full_columns += full ? 1 : 0;
    }
    EXPECT_GE(full_columns, 11);
    // Less than half of the box may be ink, so the lines cannot pass the test by way of a picture
    // that has turned mostly black.
    EXPECT_LT(box.count, (box.right - box.left + 1) * (box.bottom - box.top + 1) / 2);
}

// A nearly white disc on a see-through ground has no dark pixel that can be seen. With the default
// options its outline must appear as ink; with the second option false the graphic stays blank.
TEST(GlyphFitting, LightFigureOnTransparencyGetsItsOutline) {
    const Image white_disc = [] {
        Image image = drawn(
            200, 200,
            [](int x, int y) { return (x - 100) * (x - 100) + (y - 100) * (y - 100) < 90 * 90; },
            true);
        // drawn gives a black disc, so its opaque pixels are repainted to level 250, while the
        // see-through ones keep their black colour values and alpha 0.
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            if (image.rgba[i + 3] == 255) {
                image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 250;
            }
        }
        return image;
    }();
    EXPECT_GT(ink_box(fit_image(white_disc)).count, 100);
    EXPECT_EQ(ink_box(fit_image(white_disc, {Reduction::threshold, false})).count, 0);
}

// Ties the two programs together: a library written by the maker is opened by the viewer, here
// under its name in small letters, and the screen is compared with the source image pixel by
// pixel.
TEST_F(LibraryMaker, ViewerShowsWhatTheMakerWrote) {
    write("pattern.pbm", pattern_pbm());
    ASSERT_EQ(run({"create", path("MADE")}).status, 0);
    ASSERT_EQ(run({"add", path("MADE"), path("pattern.pbm"), "PATTERN", "--as-is"}).status, 0);
    console::testing::RunOptions options;
    options.arguments = {"made"};
    options.data_dirs = {dir_.string()};
    const auto result = console::testing::run_headless({"glyphory", "Glyphorama", "viewer"},
                                                       glyphory::run, options);
    ASSERT_EQ(result.status, 3);
    const Image original = read_image(path("pattern.pbm"));
    for (int y = 0; y < 52; ++y) {
        for (int x = 0; x < 88; ++x) {
            // Looking at the red value is enough, since a PBM holds only black and white.
            const bool black = original.rgba[(static_cast<std::size_t>(y) * 88 + x) * 4] == 0;
            const std::uint32_t shown =
                result.screen.pixels[static_cast<std::size_t>((17 + y) * 320 + 32 + x)];
            ASSERT_EQ(shown, black ? 0x000000u : 0xAAAAAAu) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace glyphory::maker
