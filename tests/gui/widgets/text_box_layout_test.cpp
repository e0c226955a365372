// Laying out a text box on a cairo image surface: lines from newlines and
// word wrap, the font shrunk to the height, lines and suffixes cut to the
// width (UTF-8 characters whole), alignment and padding, and the sizes
// drawn with and without the font-size map.
#include <cairo-pdf.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/numbered.h"
#include "support/scoped_option.h"
#include "widget_test_support.h"

namespace Gui {
namespace {

using test::abc_height;
using test::advance;
using test::ImageSurface;

// Drives a TextBox through geometry, text and layout, then reads back its lines, shown suffix,
// fitted font size and positions. The fixture's cairo context serves both the boxes and the
// measuring helpers advance and abc_height, so expected sizes are mostly computed from the font at
// hand rather than written as pixel numbers. Wrapping and height options are set before lay_out,
// because it runs the layout at once. The last test measures in child processes instead, since
// what a process has already done with the font is the very thing it checks.
class TextBoxLayoutTest : public CleanOptionsTest {
 protected:
  // A box at (20, 20) of w x h with a plain text and suffix, laid out.
  void lay_out(TextBox& box, int w, int h, const char* text, const char* suffix = nullptr, int font_size = 20,
               int min_font_size = 21) {
    // The default minimum of 21 lies one above the font size on purpose: text that does not fit is
    // cut at one below the minimum, so it stays at size 20, the size the tests measure their
    // expected widths at.
    const Rect rect{20, 20, w, h};
    box.set_geometry(nullptr, &rect, kAlignLeft, font_size, min_font_size, 0);
    const TextArg text_arg(text);
    const TextArg suffix_arg(suffix);
    box.set_text(nullptr, &text_arg, &suffix_arg);
    box.layout(cr());
  }

  cairo_t* cr() const { return surface_.cr(); }

  ImageSurface surface_;
};

// With length -1 the check stops at the first NUL, so bytes after an embedded NUL would go
// unchecked.
bool valid_utf8(const std::string& text) { return g_utf8_validate(text.data(), -1, nullptr) == TRUE; }

TEST_F(TextBoxLayoutTest, NewlinesMakeAtMostSixtyFourLines) {
  std::string text;
  // A newline goes before each number but the first, so 70 lines are asked for and line i holds
  // the number i.
  for (int i = 0; i < 70; ++i) text += numbered(i > 0 ? "\n" : "", i);
  TextBox box;
  lay_out(box, 600, 440, text.c_str(), nullptr, 10, 1);
  ASSERT_EQ(box.line_count(), 64);
  EXPECT_EQ(box.line(0), "0");
  EXPECT_EQ(box.line(62), "62");
  EXPECT_EQ(box.line(63), "63\n64\n65\n66\n67\n68\n69");
  EXPECT_EQ(box.line(64), "");
  EXPECT_EQ(cairo_status(cr()), CAIRO_STATUS_SUCCESS);

  // Laying out the same box again must forget the 64 earlier lines.
  lay_out(box, 600, 440, "one\ntwo");
  EXPECT_EQ(box.line_count(), 2);
  EXPECT_EQ(box.line(1), "two");
  EXPECT_EQ(box.line(2), "");
}

TEST_F(TextBoxLayoutTest, WrappingBreaksAtTheSpaceNearestTheMiddleOfWhatFits) {
  // Spaces at bytes 8, 11 and 18 of 29: the one at 18 is nearest the middle
  // but lies beyond what fits, so the one at 11 is taken.
  const char* text = "abcdefgh ij klmnop qrstuvwxyz";
  struct Case {
    const char* what;
    int width;
    const char* first;
    const char* second;
  };
  // The cast drops the fraction of the measured width; the + 1 makes the box at least as wide as
  // the sample, so that its last letter still fits.
  const Case cases[] = {
      {"narrow", static_cast<int>(advance(cr(), "abcdefgh ij klm", 20)) + 1, "abcdefgh ij", "klmnop q"},
      {"wide", 600, "abcdefgh ij klmnop", "qrstuvwxyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBox box;
    box.set_wrap_lines(2);
    lay_out(box, c.width, 200, text);
    ASSERT_EQ(box.line_count(), 2);
    EXPECT_EQ(box.line(0), c.first);
    // Only the start of the second line is compared: in the narrow box its tail is cut, and where
    // exactly depends on the font.
    EXPECT_EQ(box.line(1).substr(0, std::string(c.second).size()), c.second);
  }
  TextBox box;
  box.set_wrap_lines(3);
  // Each break splits what is left: first at byte 5 of the 11, the space nearest the middle, then
  // at byte 2 of the remaining "cc dd".
  lay_out(box, 600, 200, "aa bb cc dd");
  EXPECT_EQ(box.line_count(), 3);
  EXPECT_EQ(box.line(0), "aa bb");
  EXPECT_EQ(box.line(1), "cc");
  EXPECT_EQ(box.line(2), "dd");
}

TEST_F(TextBoxLayoutTest, RunningTextBreaksAtTheLastSpaceThatFits) {
  struct Case {
    const char* what;
    const char* text;
    const char* fitting;  // what one line holds
    std::vector<std::string> lines;
  };
  // One letter throughout, so that every line measures alike.
  const Case cases[] = {
      {"words", "aa aa aa aa aa", "aa aa aa", {"aa aa aa", "aa aa"}},
      {"a space right after what fits", "aa aa aa aa", "aa aa", {"aa aa", "aa aa"}},
      {"newlines first", "aa\naa aa aa aa\n\naa", "aa aa aa", {"aa", "aa aa aa", "aa", "", "aa"}},
      {"a word longer than the line", "aaaaaaaaaa aa", "aaaaa", {"aaaaa", "aaaaa", "aa"}},
      {"all fits", "aa aa", "aa aa aa", {"aa aa"}},
  };
  // A space at a break is swallowed, while an empty line between two newlines is kept. A word
  // longer than the line is broken inside: ten letters with room for five give two lines of five,
  // and "aa" follows on its own line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBox box;
    // The longest case makes five lines, so the limit of 8 never decides a result here.
    box.set_wrap_lines(8, WrapMode::kRunning);
    lay_out(box, static_cast<int>(advance(cr(), c.fitting, 20)) + 1, 400, c.text);
    std::vector<std::string> lines;
    for (int i = 0; i < box.line_count(); ++i) lines.push_back(box.line(i));
    EXPECT_EQ(lines, c.lines);
    EXPECT_FALSE(box.cut());
  }
}

TEST_F(TextBoxLayoutTest, RunningTextTooLargeForItsBoxTakesTheLargestFontThatShowsItWhole) {
  const char* text = "aa aa aa aa aa";
  const int width = static_cast<int>(advance(cr(), "aa aa aa", 20)) + 1;
  // One line at font 20; two lines need a much smaller font.
  const int height = static_cast<int>(abc_height(cr(), 20) * 1.2);
  TextBox box;
  box.set_wrap_lines(8, WrapMode::kRunning);
  // Two lines take about 2.5 letter heights, so 1.2 heights would hold them only near size 9 or
  // 10. The whole text on one line needs between 10/20 and 12/20 of the font, as 10 letters and 4
  // spaces replace 6 and 2, so one line allows the larger size.
  lay_out(box, width, height, text, nullptr, 20, 8);
  EXPECT_FALSE(box.cut());
  ASSERT_EQ(box.line_count(), 1);
  EXPECT_EQ(box.line(0), text);
  EXPECT_LT(box.fitted_size(), 20);
  // This bound and the next pin the size from both sides: the fitted size shows the whole text and
  // the next larger one does not.
  EXPECT_LE(advance(cr(), text, box.fitted_size()), width);
  EXPECT_GT(advance(cr(), text, box.fitted_size() + 1), width) << "a larger font would fit too";

  // Fitting starts again from the box's own size, not from the size the previous layout shrank to.
  lay_out(box, width, 400, text, nullptr, 20, 8);
  EXPECT_EQ(box.fitted_size(), 20) << "room for two lines at the box's own font";
  EXPECT_EQ(box.line_count(), 2);
}

TEST_F(TextBoxLayoutTest, TheBoxTellsWhenItsTextIsCutAtItsSmallestFont) {
  const int width = static_cast<int>(advance(cr(), "abcdef", 20)) + 1;
  struct Case {
    const char* what;
    const char* text;
    const char* suffix;
    int height;
    int min_font_size;
    bool cut;
  };
  // A minimum equal to the font size leaves no room to shrink, so eight letters in the width of
  // six are cut. With a minimum of 10 the same letters fit at roughly 6/8 of 20, about 15. Too
  // little height counts as a cut as well, but an empty text is not cut even in 2 pixels.
  const Case cases[] = {
      {"fits", "abcdef", nullptr, 40, 20, false},
      {"too wide", "abcdefgh", nullptr, 40, 20, true},
      {"the suffix too wide", "abcdef", "mph", 40, 20, true},
      {"shrinks to fit", "abcdefgh", nullptr, 40, 10, false},
      {"two lines too high", "abc\ndef", nullptr, 20, 20, true},
      {"two lines", "abc\ndef", nullptr, 60, 20, false},
      {"nothing", "", nullptr, 2, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBox box;
    lay_out(box, width, c.height, c.text, c.suffix, 20, c.min_font_size);
    EXPECT_EQ(box.cut(), c.cut);
  }
}

TEST_F(TextBoxLayoutTest, WithTheOptionACutTextIsLoggedOncePerTextAndSize) {
  const int width = static_cast<int>(advance(cr(), "abcdef", 20)) + 1;
  TextBox box;
  lay_out(box, width, 40, "abcdefgh");
  EXPECT_EQ(count_lines_containing(take_log_lines(), "TEXTBOX TEXT CUT"), 0) << "the option is off";
  // Switched off, the log forgets what it logged.

  const ScopedOption on(opt::d_gui_text_cut, 1);
  // Of these four layouts two are logged: the first, and the last because its box is one pixel
  // wider. The second repeats the first, and "abcdef" fits.
  lay_out(box, width, 40, "abcdefgh", "mph");
  lay_out(box, width, 40, "abcdefgh", "mph");
  lay_out(box, width, 40, "abcdef");
  lay_out(box, width + 1, 40, "abcdefgh", "mph");
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_EQ(count_lines_containing(lines, "TEXTBOX TEXT CUT"), 2) << testing::PrintToString(lines);
  // The logged text is the uncut one with its suffix appended. The count asserted above also
  // guards this access to the first line.
  EXPECT_EQ(lines[0], "TEXTBOX TEXT CUT: " + std::to_string(width) + "x40 at font 20: abcdefghmph");
}

TEST_F(TextBoxLayoutTest, TheCutTextLogSaysItIsOnBeforeItLogsAPlantedCutText) {
  const int width = static_cast<int>(advance(cr(), "abcdef", 20)) + 1;
  const std::string started = "Text boxes: logging each text cut at its smallest font";
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    const ScopedOption option(opt::d_gui_text_cut, on ? 1 : 0);
    // Lines logged earlier are thrown away, because the whole list is compared below, including
    // its order.
    take_log_lines();
    announce_cut_text_log();
    TextBox box;
    lay_out(box, width, 40, "abcdefgh");
    const std::vector<std::string> expected =
        on ? std::vector<std::string>{started, "TEXTBOX TEXT CUT: " + std::to_string(width) + "x40 at font 20: abcdefgh"}
           : std::vector<std::string>{};
    EXPECT_EQ(take_log_line_texts(), expected);
  }
}

TEST_F(TextBoxLayoutTest, AWordThatDoesNotFitIsCutAtItsEndInWholeCharacters) {
  for (const char* word : {"abcdefghijklmnopqrstuvwxyz", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                           "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"}) {
    SCOPED_TRACE(word);
    // Half the width ends inside a character when their number is odd: of seven two-byte
    // characters about three and a half fit, so three should remain, 6 of the 14 bytes. A cut by
    // bytes could leave half a character.
    const int width = static_cast<int>(advance(cr(), word, 20) / 2);
    TextBox box;
    lay_out(box, width, 40, word);
    const std::string shown = box.line(0);
    EXPECT_TRUE(valid_utf8(shown));
    EXPECT_LT(shown.size(), std::string(word).size());
    EXPECT_GT(shown.size(), 0u);
    // What is shown must be a plain beginning of the word, with no mark added for the cut.
    EXPECT_EQ(std::string(word).substr(0, shown.size()), shown);
    EXPECT_LE(advance(cr(), shown.c_str(), 20), width);
  }
}

TEST_F(TextBoxLayoutTest, TheSuffixLosesItsLettersFirst) {
  const int value_width = static_cast<int>(advance(cr(), "123", 20));
  struct Case {
    int width;
    const char* line;
    const char* suffix;
  };
  // The value is shortened only once the suffix is gone entirely. One character of the value stays
  // even in a box 1 pixel wide, narrower than the character itself.
  const Case cases[] = {
      {static_cast<int>(advance(cr(), "123", 20) + advance(cr(), "mph", 20)) + 1, "123", "mph"},
      {static_cast<int>(advance(cr(), "123", 20) + advance(cr(), "mp", 20)) + 1, "123", "mp"},
      {value_width + 1, "123", ""},
      {static_cast<int>(advance(cr(), "12", 20)) + 1, "12", ""},
      {1, "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    TextBox box;
    lay_out(box, c.width, 40, "123", "mph");
    EXPECT_EQ(box.line(0), c.line);
    EXPECT_EQ(box.shown_suffix(), c.suffix);
  }
}

TEST_F(TextBoxLayoutTest, NothingFitsButOneWholeCharacter) {
  struct Case {
    const char* line;
    const char* suffix;
    const char* line_left;
    const char* suffix_left;
  };
  // With both parts present the suffix goes completely and the line keeps its first character. The
  // suffix keeps one character only when the line is empty, so something is left to show in each
  // case.
  const Case cases[] = {
      {"\xC3\xA9\xC3\xA9", "", "\xC3\xA9", ""},
      {"", "\xE2\x82\xAC\xE2\x82\xAC", "", "\xE2\x82\xAC"},
      {"ab", "cd", "a", ""},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    std::string suffix = c.suffix;
    int size = 0;
    // Line and suffix are shortened in place, hence the copies. A size of 9 for a minimum of 10
    // tells the caller that even the smallest size was too wide.
    fit_text_line(cr(), Rect{0, 0, 1, 20}, line, suffix, &size, 12, 10, 2);
    EXPECT_EQ(line, c.line_left);
    EXPECT_EQ(suffix, c.suffix_left);
    EXPECT_EQ(size, 9) << "one below the smallest size";
  }
}

TEST_F(TextBoxLayoutTest, RemoveLastCharTakesOneWholeCharacter) {
  struct Case {
    const char* text;
    const char* left;
  };
  // One call removes between one and four bytes, for instance all four after the "x", and an empty
  // string stays empty.
  const Case cases[] = {
      {"", ""},       {"a", ""}, {"a\xC3\xA9", "a"}, {"\xE2\x82\xAC", ""}, {"x\xF0\x9F\x98\x80", "x"},
      {"a\x80", "a"},  // a stray continuation byte goes alone
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    remove_last_char(text);
    EXPECT_EQ(text, c.left) << c.text;
  }
}

TEST_F(TextBoxLayoutTest, ThreeLinesShrinkToTheHeightTwoOnlyWhenAsked) {
  struct Case {
    const char* text;
    int fit_height;
    bool shrinks;
  };
  // At size 20 a letter height is about 14 pixels. One line fits into 30, two need about 36 and
  // are still left at 20 unless fit_height is set, while three need about 58 and shrink without
  // being asked.
  const Case cases[] = {
      {"a\nb\nc", 0, true}, {"a\nb", 0, false}, {"a\nb", 1, true}, {"a", 1, false}, {"a", 0, false},
  };
  const int height = 30;  // two lines at size 20 need about 36 pixels
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " fit " << c.fit_height);
    TextBox box;
    box.set_fit_height(c.fit_height);
    lay_out(box, 600, height, c.text, nullptr, 20, 1);
    const int fitted = box.fitted_size();
    if (!c.shrinks) {
      EXPECT_EQ(fitted, 20);
      continue;
    }
    const int lines = box.line_count();
    // Lines lie 1.5 letter heights apart with no gap after the last one: two lines take 2.5
    // heights and three take 4.
    const auto needed = [&](int size) { return lines * abc_height(cr(), size) * 1.5 - abc_height(cr(), size) * 0.5; };
    EXPECT_LT(fitted, 20);
    // The comparison is strict: a size that needs exactly the box's height already counts as too
    // large.
    EXPECT_LT(needed(fitted), height);
    EXPECT_GE(needed(fitted + 1), height);
  }
}

TEST_F(TextBoxLayoutTest, SizesNeverGoBelowOne) {
  // Style 1 with left alignment pads 7 pixels at the top and bottom: the
  // inner height is negative, and the smallest size 0.
  const Rect rect{20, 20, 200, 10};
  TextBox box;
  // The last argument draws the suffix 30 sizes smaller than the line, which would be far below
  // zero here.
  box.set_geometry(nullptr, &rect, kAlignLeft, 20, 0, 30);
  box.set_appearance(1, 0, 0, kBoxGrey, kBlack);
  const TextArg text("a\nb\nc");
  const TextArg suffix("mph");
  box.set_text(nullptr, &text, &suffix);
  box.draw(cr());
  EXPECT_EQ(box.fitted_size(), 1);
  EXPECT_EQ(cairo_status(cr()), CAIRO_STATUS_SUCCESS);
  // The context still holds the font set last, the suffix's, and the xx entry of its matrix is the
  // size.
  cairo_matrix_t matrix;
  cairo_get_font_matrix(cr(), &matrix);
  EXPECT_EQ(matrix.xx, 1.0) << "the suffix 30 sizes smaller";
}

TEST_F(TextBoxLayoutTest, StyleOnePadsAndAlignmentPlacesTheLine) {
  const Rect rect{100, 100, 200, 50};
  const double width = advance(cr(), "Rate", 16);
  struct Case {
    int style;
    int halign;
    Rect inner;
    int x;
  };
  // Style 1 takes 6 pixels from the sides and 7 from top and bottom, so 200 x 50 becomes 188 x 36;
  // centred text loses only 2 pixels at each side. Styles 0 and 2 take nothing. The line's width
  // is rounded to whole pixels before it is placed.
  const Case cases[] = {
      {1, kAlignLeft, {106, 107, 188, 36}, 106},
      {1, kAlignCentre, {102, 100, 196, 50}, 102 + 196 / 2 - static_cast<int>(width + 0.5) / 2},
      {1, kAlignRight, {106, 107, 188, 36}, 106 + 188 - static_cast<int>(width + 0.5)},
      {2, kAlignLeft, rect, 100},
      {0, kAlignRight, rect, 300 - static_cast<int>(width + 0.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " align " << c.halign);
    TextBox box;
    box.set_geometry(nullptr, &rect, c.halign, 16, 8, 0);
    box.set_appearance(c.style, 0, 0, kBoxGrey, kBlack);
    const TextArg text("Rate");
    box.set_text(nullptr, &text, nullptr);
    box.layout(cr());
    EXPECT_EQ(box.inner_rect(), c.inner);
    // The position is the baseline, not the top. For example, letters 12 high in the inner
    // rectangle at 107 with height 36 start at 119 and have their baseline at 131.
    const double top = c.inner.y + (c.inner.h - abc_height(cr(), 16)) * 0.5;
    EXPECT_EQ(box.line_position(0), (Point{c.x, static_cast<int>(top + abc_height(cr(), 16))}));
    EXPECT_EQ(box.line_position(1), Point{});
  }
}

TEST_F(TextBoxLayoutTest, APlaceholderHidesTheSuffix) {
  const Rect rect{20, 20, 300, 40};
  TextBox box;
  box.setup(nullptr, &rect, 0, kAlignLeft, 16, 8, 4, kBoxGrey, kBlack, "%d", nullptr, 0, 1, "mph", "km/h", "--");
  box.set_int_value(nullptr, 0, 1, 12);
  box.layout(cr());
  EXPECT_EQ(box.line(0), "12");
  EXPECT_EQ(box.shown_suffix(), "mph");
  // The lines belong to the last layout, so after this call the placeholder shows up only once the
  // box is laid out again.
  box.set_invalid();
  EXPECT_FALSE(box.layout_valid());
  box.layout(cr());
  EXPECT_EQ(box.line(0), "--");
  EXPECT_EQ(box.shown_suffix(), "");
}

TEST_F(TextBoxLayoutTest, ASuffixAloneIsOneLineCutToItsFirstCharacterWithoutRoom) {
  TextBox box;
  lay_out(box, 300, 40, "", "mph");
  EXPECT_EQ(box.line_count(), 1);
  EXPECT_EQ(box.line(0), "");
  EXPECT_EQ(box.shown_suffix(), "mph");

  // Style 1, left aligned, 10 wide: the inner width is -2.
  const Rect rect{20, 20, 10, 40};
  // Text and suffix stay from the call above; only geometry and style change. Even a negative
  // width leaves one character.
  box.set_geometry(nullptr, &rect, kAlignLeft, 16, 8, 0);
  box.set_appearance(1, 0, 0, kBoxGrey, kBlack);
  box.layout(cr());
  EXPECT_EQ(box.line_count(), 1);
  EXPECT_EQ(box.line(0), "");
  EXPECT_EQ(box.shown_suffix(), "m");
}

TEST_F(TextBoxLayoutTest, InvalidUtf8IsShownWithoutBreakingTheContext) {
  TextBox box;
  // The text ends in two bytes that never occur in UTF-8, and the suffix is a lead byte without
  // its continuation.
  lay_out(box, 300, 40, "ab\xFF\xFE", "\xC3");
  EXPECT_TRUE(valid_utf8(box.line(0)));
  EXPECT_EQ(box.line(0).substr(0, 2), "ab");
  EXPECT_TRUE(valid_utf8(box.shown_suffix()));
  box.draw(cr());
  // Cairo puts a context into a lasting error state when it is given invalid UTF-8, and later
  // drawing is then ignored. What stands in for the bad bytes is left open here.
  EXPECT_EQ(cairo_status(cr()), CAIRO_STATUS_SUCCESS);
}

// The cairo size a box of nominal size 16 draws with.
double drawn_size(cairo_t* cr) {
  const Rect rect{20, 20, 300, 40};
  TextBox box;
  box.set_geometry(nullptr, &rect, kAlignLeft, 16, 8, 0);
  const TextArg text("Rate");
  box.set_text(nullptr, &text, nullptr);
  box.draw(cr);
  // The box has no suffix, so the font left in the context is the line's own.
  cairo_matrix_t matrix;
  cairo_get_font_matrix(cr, &matrix);
  return matrix.xx;
}

TEST_F(TextBoxLayoutTest, SizesAreMappedOnlyWithTheOptionX86) {
  EXPECT_EQ(drawn_size(cr()), 16.0);
  EXPECT_EQ(map_font_size(cr(), 16), 16);

  ScopedOption x86(opt::x86, 1);
  const int mapped = map_font_size(cr(), 16);
  EXPECT_EQ(drawn_size(cr()), mapped);
  // The largest size whose truncated sample width is at least two pixels
  // below the reference width of size 16 (628).
  const char* sample = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // The + 1 turns "two pixels below" into a plain comparison: a truncated width of 626 gives 627
  // and passes, 627 gives 628 and does not.
  const auto key = [&](int size) { return static_cast<int>(advance(cr(), sample, size)) + 1; };
  EXPECT_LT(key(mapped), 628);
  EXPECT_GE(key(mapped + 1), 628);
  EXPECT_EQ(map_font_size(cr(), 0), 0) << "outside 1..96 unchanged";
  EXPECT_EQ(map_font_size(cr(), 97), 97);
}

// The sum of the heights of "ABC" at sizes 10 to 20 on a screen's image
// surface, measured in a process started afresh after the text font was
// first drawn on a PDF page or on the screen itself.
int screen_heights_in_a_fresh_process(bool pdf_first) {
  // In this style googletest runs the test program anew for the child, where a plain fork would
  // inherit the fonts this process has already used.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int status = -1;
  // Runs in the parent and accepts any ending; its real work is to carry the raw wait status out
  // to the return below.
  const auto ended = [&status](int exit_status) {
    status = exit_status;
    return true;
  };
  const auto measure = [pdf_first] {
    if (pdf_first) {
      cairo_surface_t* page = cairo_pdf_surface_create_for_stream(nullptr, nullptr, 612, 792);
      cairo_t* page_cr = cairo_create(page);
      // The height itself is not needed, only the font's first use on a PDF surface. Size 23 lies
      // outside the sizes summed below.
      abc_height(page_cr, 23);
      cairo_destroy(page_cr);
      cairo_surface_destroy(page);
    }
    const ImageSurface screen;
    int sum = 0;
    for (int size = 10; size <= 20; ++size) sum += static_cast<int>(abc_height(screen.cr(), size));
    // An exit status keeps only eight bits, so without the limit a sum of 256 would arrive as 0.
    // _Exit leaves at once, without running exit handlers or static destructors.
    std::_Exit(std::min(sum, 255));
  };
  EXPECT_EXIT(measure(), ended, "");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(TextBoxLayoutTest, TextOnAScreenMeasuresAlikeWhicheverSurfaceTheFontMetFirst) {
  const int screen_first = screen_heights_in_a_fresh_process(false);
  // This must not become an ASSERT: the child started for the second call skips the first one,
  // gets -1 here and still has to reach its own measurement.
  EXPECT_GT(screen_first, 0);
  EXPECT_EQ(screen_heights_in_a_fresh_process(true), screen_first);
}

}  // namespace
}  // namespace Gui
