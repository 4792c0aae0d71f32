/*
 * Checks manual_page by turning one small help text into a page and searching that page for the
 * troff each rule should give. The sample holds one case per rule, so a change to help usually
 * needs the matching fragment in the test changed too. A second test covers help that the function
 * must refuse.
 */
#include "manual_page.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace packaging {
namespace {

// The last line ends in the three UTF-8 bytes of the up arrow, U+2191, which the page has to write
// as \[u2191]. The paragraph that begins with a dot is there because troff would take such a line
// for a request.
constexpr std::string_view help =
    "Usage: demo [OPTIONS] FILE\n"
    "       demo list FILE\n"
    "The demo program. It shows FILE.\n"
    "\n"
    ".dots at the start and a back\\slash\n"
    "\n"
    "Keys:\n"
    "  S           spin\n"
    "  UP, DOWN    move the bar, a long text that\n"
    "              goes on here\n"
    "\n"
    "Options (each also an environment variable):\n"
    "  --keys FILE         key script\n"
    "  add LIBRARY NAME\n"
    "                      the text on the next line\n"
    "\n"
    "Examples:\n"
    "  demo --keys k.txt   # typed keys\n"
    "  demo \xe2\x86\x91\n";

TEST(ManualPage, SectionsTermsAndExamplesComeFromTheHelp) {
    const std::string page = manual_page(help, {6, "2025-01-31", "Pellanorvixam 1.0.0"});
    for (const char* expected : {
             ".TH DEMO 6 \"2025-01-31\" \"Pellanorvixam 1.0.0\" \"Games\"\n",
             ".SH NAME\ndemo \\- the demo program\n",
             ".SH SYNOPSIS\n\\fBdemo\\fR [OPTIONS] \\fIFILE\\fR\n.br\n\\fBdemo\\fR \\fBlist\\fR "
             "\\fIFILE\\fR\n",
             ".SH DESCRIPTION\nThe demo program. It shows FILE.\n.PP\n"
             "\\&.dots at the start and a back\\eslash\n",
             ".SH \"KEYS\"\n.TP\n\\fBS\\fR\nspin\n.TP\n\\fBUP\\fR, \\fBDOWN\\fR\n"
             "move the bar, a long text that\ngoes on here\n",
             ".SH \"OPTIONS\"\nEach also an environment variable.\n.TP\n"
             "\\fB\\-\\-keys\\fR \\fIFILE\\fR\nkey script\n",
             ".TP\n\\fBadd\\fR \\fILIBRARY\\fR \\fINAME\\fR\nthe text on the next line\n",
             ".SH \"EXAMPLES\"\n.RS 4\n.nf\ndemo \\-\\-keys k.txt   # typed keys\n"
             "demo \\[u2191]\n.fi\n.RE\n",
         }) {
        // Fragments are looked for one by one, so their order on the page is not checked. A
        // failure prints the whole page.
        EXPECT_NE(page.find(expected), std::string::npos) << expected << "\nin\n" << page;
    }
}

TEST(ManualPage, HelpWithoutUsageIsRefused) {
    // The line names the program but lacks the "Usage: " that must come first.
    EXPECT_THROW(manual_page("demo: a program\n", {1, "2025-01-31", "x"}), std::invalid_argument);
}

}  // namespace
}  // namespace packaging
