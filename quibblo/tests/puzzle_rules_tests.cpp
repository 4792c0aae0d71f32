/*
 * Runs phrases and categories through rule_breaks and playable together, so that the full list of
 * broken rules and the plain yes or no are held to the same table. An asterisk in a phrase parts
 * two board lines. The other tests pin down the wording of the messages and the number that
 * stated_count reads from the front of a text.
 */
#include "puzzle_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quibblo {
namespace {

// Keeps the order in which rule_breaks reports, so comparing with a case's list checks the order
// as well as the content.
std::vector<Rule> rules_broken(const std::string& phrase, const std::string& category) {
    std::vector<Rule> rules;
    for (const RuleBreak& rule_break : rule_breaks(phrase, category)) {
        rules.push_back(rule_break.rule);
    }
    return rules;
}

TEST(PuzzleRules, TellEveryRuleAnEntryBreaks) {
    // The longest category that passes; one more C makes 39 and breaks category_length.
    const std::string category_38(38, 'C');
    const struct {
        std::string phrase;
        std::string category;
        std::vector<Rule> broken;
    } cases[] = {
        {"HE WHO DIES*WITH THE MOST*TOYS WINS", "PHRASE", {}},
        {"FOURTEEN CHARS", "THING", {}},
        {"FIFTEEN CHARS!!", "THING", {Rule::line_length}},
        {"ONE*TWO*THREE", "THING", {}},
        {"ONE*TWO*THREE*FOUR", "THING", {Rule::board_lines}},
        {"DON'T STOP*ME NOW - 1979!", "TITLE", {}},
        {"Little WOMEN", "TITLE", {Rule::capitals}},
        {" LITTLE WOMEN ", "TITLE", {}},  // the blanks take board columns
        {"ONE**THREE", "THING", {Rule::empty_line}},
        {"ONE*", "THING", {Rule::empty_line}},
        {"", "THING", {Rule::empty_line}},
        {"FINE", category_38, {}},
        {"FINE", category_38 + "C", {Rule::category_length}},
        {"FINE", "", {Rule::category_given}},
        {"a*b*c*d*this line is long",
         "",
         {Rule::board_lines, Rule::line_length, Rule::capitals, Rule::category_given}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules_broken(c.phrase, c.category), c.broken) << c.phrase << " / " << c.category;
        EXPECT_EQ(playable(c.phrase, c.category), c.broken.empty()) << c.phrase;
    }
}

TEST(PuzzleRules, NameTheLineAndItsLength) {
    const std::vector<RuleBreak> breaks = rule_breaks("SHORT*FIFTEEN CHARS!!", "THING");
    // Ends the test here if the list is empty, before breaks[0] is read.
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].text, "line 2 has 15 characters; at most 14 fit");
    EXPECT_EQ(rule_breaks("A*B*C*D", "THING").at(0).text, "the phrase has 4 lines; at most 3 fit");
    EXPECT_EQ(rule_breaks("A", std::string(39, 'C')).at(0).text,
              "the category has 39 characters; at most 38 fit");
}

TEST(StatedCount, TakesTheLeadingNumberUncut) {
    EXPECT_EQ(stated_count(" 319"), 319);
    EXPECT_EQ(stated_count("450 puzzles"), 450);
    EXPECT_EQ(stated_count("A35"), 0);
    EXPECT_EQ(stated_count(""), 0);
    // Only equality is asked for; which count such huge numbers give is left open.
    EXPECT_EQ(stated_count("1E30"), stated_count("1E31"));
}

}  // namespace
}  // namespace quibblo
