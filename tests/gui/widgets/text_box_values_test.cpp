// A text box's texts and values: the value setters with their scaling,
// thresholds, thousands separators and placeholder, the format checks, the
// text slots' private copies, and the redraws the setters queue.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/test_display.h"
#include "widget_test_support.h"

namespace Gui {
namespace {

using test::ImageSurface;

// Feeds values and texts to a TextBox and checks the returned change flag, the stored text and
// suffix, the log and the area queued for redrawing. Most tests set up formats with
// set_up_readout, call one setter and read the result without a layout, because the setters format
// at once. Log lines are taken out after the step that should write them, so each count covers
// only that step. The redraw tests work the same way with a probe widget, whose area is taken
// after each call.
constexpr Rect kBoxRect{100, 50, 120, 30};
constexpr char kFormatError[] = "TEXTBOX FORMAT ERROR";

// A read-out box with the given formats, units "mph" and "km/h" and no placeholder.
void set_up_readout(TextBox& box, const char* format, const char* format2 = nullptr, float threshold = 0,
                    float scale = 1.0f, const char* placeholder = "") {
  box.setup(nullptr, &kBoxRect, 2, kAlignCentre, 20, 10, 4, kBoxGrey, kBlack, format, format2, threshold, scale, "mph",
            "km/h", placeholder);
}

// A missing text and an empty one look the same through this helper and the next; tests that need
// the difference ask the box directly.
std::string shown_text(TextBox& box) { return box.text() != nullptr ? box.text() : ""; }
std::string suffix_text(TextBox& box) { return box.suffix() != nullptr ? box.suffix() : ""; }

using TextBoxValuesTest = CleanOptionsTest;

TEST_F(TextBoxValuesTest, TheSameValueTwiceChangesNothing) {
  TextBox box;
  set_up_readout(box, "%d");
  // The setters return 1 for a change and 0 for none. Units and validity count as part of the
  // value, so changing either of them alone is a change too.
  EXPECT_EQ(box.set_int_value(nullptr, 0, 1, 5), 1);
  EXPECT_EQ(box.set_int_value(nullptr, 0, 1, 5), 0);
  EXPECT_EQ(shown_text(box), "5");
  EXPECT_EQ(box.set_int_value(nullptr, 1, 1, 5), 1) << "other units";
  EXPECT_EQ(box.set_int_value(nullptr, 1, 0, 5), 1) << "no longer valid";
  EXPECT_EQ(box.set_int_value(nullptr, 1, 0, 5), 0);

  // Setting the box up again drops the old value, so the first value after it is always a change.
  set_up_readout(box, "%.1f");
  EXPECT_EQ(box.set_float_value(nullptr, 0, 1, 2.5f), 1);
  EXPECT_EQ(box.set_float_value(nullptr, 0, 1, 2.5f), 0);
  set_up_readout(box, "%.1lf");
  EXPECT_EQ(box.set_double_value(nullptr, 0, 2.5), 1);
  EXPECT_EQ(box.set_double_value(nullptr, 0, 2.5), 0);
  EXPECT_EQ(box.set_int_value(nullptr, 0, 1, 5), 1) << "a value of another type";
}

TEST_F(TextBoxValuesTest, NotANumberChangesOnEveryCall) {
  TextBox box;
  set_up_readout(box, "%.1f");
  // NaN is unequal even to itself, so comparing with the previous value can never find it
  // unchanged.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(box.set_float_value(nullptr, 0, 1, std::nanf("")), 1) << i;
  set_up_readout(box, "%.1lf");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(box.set_double_value(nullptr, 0, std::nan("")), 1) << i;
}

TEST_F(TextBoxValuesTest, IntValuesAreScaledRoundedAndTruncatedTowardZero) {
  struct Case {
    int display_units;
    float scale;
    int32_t value;
    const char* shown;
    const char* suffix;
  };
  // Only units 1 are scaled: 100 x 1.609344 + 0.5 is 161.4344 and is cut to 161. Converting a
  // float beyond the int range is undefined in C++, so the last two rows require the result to be
  // limited first.
  const Case cases[] = {
      {1, 0.5f, 3, "2", "km/h"},    // (int)(1.5 + 0.5)
      {1, 0.5f, -3, "-1", "km/h"},  // (int)(-1.5 + 0.5)
      {0, 0.5f, 3, "3", "mph"},     // the first units are not scaled
      {1, 1.609344f, 100, "161", "km/h"},
      {1, 1e30f, 5, "2147483647", "km/h"},  // beyond the int range: the largest int
      {1, -1e30f, 5, "-2147483648", "km/h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " x " << c.scale << " units " << c.display_units);
    TextBox box;
    set_up_readout(box, "%d", nullptr, 0, c.scale);
    EXPECT_EQ(box.set_int_value(nullptr, c.display_units, 1, c.value), 1);
    EXPECT_EQ(shown_text(box), c.shown);
    EXPECT_STREQ(box.suffix(), c.suffix);
  }
}

TEST_F(TextBoxValuesTest, TheSecondFormatTakesOverAtTheThreshold) {
  TextBox box;
  set_up_readout(box, "%.1f", "%.0f", 1000);
  // The threshold itself belongs to the second format: 999.9 still uses the first one, 1000
  // already the second.
  box.set_float_value(nullptr, 0, 1, 999.9f);
  EXPECT_EQ(shown_text(box), "999.9");
  box.set_float_value(nullptr, 0, 1, 1000.0f);
  EXPECT_EQ(shown_text(box), "1000");

  set_up_readout(box, "%.1lf", "%.0lf", 1000);
  box.set_double_value(nullptr, 0, 999.9);
  EXPECT_EQ(shown_text(box), "999.9");
  box.set_double_value(nullptr, 0, 1000.0);
  EXPECT_EQ(shown_text(box), "1,000");

  // Compared after scaling: 1999 x 0.5 rounds to 1000.
  set_up_readout(box, "%d", "%d k", 1000, 0.5f);
  // 1998 x 0.5 + 0.5 is 999.5, cut to 999 and still below the threshold, although the unscaled
  // value lies far above it.
  box.set_int_value(nullptr, 1, 1, 1998);
  EXPECT_EQ(shown_text(box), "999");
  box.set_int_value(nullptr, 1, 1, 1999);
  EXPECT_EQ(shown_text(box), "1000 k");
}

TEST_F(TextBoxValuesTest, DoubleValuesGetThousandsSeparators) {
  struct Case {
    const char* format;
    double value;
    const char* shown;
  };
  // Separators go only into the digits before the decimal point. A minus sign does not count as a
  // digit, so -123 gets none, and decimals and text after the number stay as they are.
  const Case cases[] = {
      {"%.1lf", 1234567.3, "1,234,567.3"}, {"%.1lf", -1234.5, "-1,234.5"},
      {"%.1lf", 999.5, "999.5"},           {"%.0lf", -123, "-123"},
      {"%.0lf", 12345, "12,345"},          {"%.2lf ac", 1234.5, "1,234.50 ac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << c.value);
    TextBox box;
    set_up_readout(box, c.format);
    box.set_double_value(nullptr, 0, c.value);
    EXPECT_EQ(shown_text(box), c.shown);
  }
  TextBox box;
  set_up_readout(box, "%.1f");
  box.set_float_value(nullptr, 0, 1, 1234.5f);
  EXPECT_EQ(shown_text(box), "1234.5") << "floats get none";
}

TEST_F(TextBoxValuesTest, AnInvalidValueShowsThePlaceholderWithoutUnits) {
  struct Case {
    const char* placeholder;
    int valid;
    const char* shown;
    const char* suffix;
  };
  // Validity has more than two states: 0 shows the placeholder, 1 the value with its units, and 2
  // shows neither text nor units, even where a placeholder is set.
  const Case cases[] = {
      {"---", 0, "---", ""},
      {"", 0, "", ""},
      {"---", 1, "7", "mph"},
      {"---", 2, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.placeholder << "' valid " << c.valid);
    TextBox box;
    set_up_readout(box, "%d", nullptr, 0, 1.0f, c.placeholder);
    box.set_int_value(nullptr, 0, c.valid, 7);
    EXPECT_EQ(shown_text(box), c.shown);
    EXPECT_EQ(suffix_text(box), c.suffix);
  }
}

TEST_F(TextBoxValuesTest, SetFormatShowsThePlaceholderUntilAValueComes) {
  TextBox box;
  set_up_readout(box, "%d", nullptr, 0, 1.0f, "--");
  // Setting the format already puts up the placeholder, without units, before any value has
  // arrived.
  EXPECT_EQ(shown_text(box), "--");
  EXPECT_EQ(suffix_text(box), "");
  box.set_int_value(nullptr, 0, 1, 3);
  EXPECT_EQ(shown_text(box), "3");
  // Without a format a valid value leaves the text empty, yet its units are still set.
  set_up_readout(box, nullptr);
  box.set_int_value(nullptr, 0, 1, 3);
  EXPECT_EQ(shown_text(box), "") << "no format: no value";
  EXPECT_STREQ(box.suffix(), "mph");
}

TEST_F(TextBoxValuesTest, AFormatThatDoesNotFitItsValueIsRefused) {
  enum Setter { kInt, kFloat, kDouble };
  struct Case {
    Setter setter;
    const char* format;
    bool logged;
    const char* shown;  // "??" is the placeholder
  };
  // Being logged and being refused are two things. A float and a double reach a printf-style call
  // as the same type, so "%.1lf" for a float or "%.1f" for a double is logged but still shown. A
  // conversion of another type, a second one, a "*" or a lone "%" gives the placeholder. A format
  // without a conversion is shown as it stands, and "%o" writes 12 in octal as 14.
  const Case cases[] = {
      {kInt, "%d", false, "12"},         {kInt, "%05i", false, "00012"},  {kInt, "%o", false, "14"},
      {kInt, "%f", true, "??"},          {kInt, "%s", true, "??"},        {kInt, "%lld", true, "??"},
      {kInt, "%d %d", true, "??"},       {kInt, "%*d", true, "??"},       {kInt, "%", true, "??"},
      {kInt, "speed", false, "speed"},   {kFloat, "%.1f", false, "12.5"}, {kFloat, "%g", false, "12.5"},
      {kFloat, "%d", true, "??"},        {kFloat, "%s", true, "??"},      {kFloat, "%.1lf", true, "12.5"},
      {kDouble, "%.1lf", false, "12.5"}, {kDouble, "%.1f", true, "12.5"}, {kDouble, "%.3e", true, "1.250e+01"},
      {kDouble, "%d", true, "??"},       {kDouble, "%n", true, "??"},     {kDouble, "%.1lf%s", true, "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setter << " " << c.format);
    TextBox box;
    set_up_readout(box, c.format, nullptr, 0, 1.0f, "??");
    if (c.setter == kInt) box.set_int_value(nullptr, 0, 1, 12);
    if (c.setter == kFloat) box.set_float_value(nullptr, 0, 1, 12.5f);
    if (c.setter == kDouble) box.set_double_value(nullptr, 0, 12.5);
    EXPECT_EQ(shown_text(box), c.shown);
    // A refused value shows the placeholder, and the placeholder goes without units.
    EXPECT_EQ(suffix_text(box), std::strcmp(c.shown, "??") == 0 ? "" : "mph");
    EXPECT_EQ(count_lines_containing(take_log_lines(), kFormatError), c.logged ? 1 : 0);
  }
}

TEST_F(TextBoxValuesTest, AFormatMismatchIsLoggedOncePerChangeOfValueType) {
  TextBox box;
  // Both formats are wrong for an int, and the threshold of 100 sends 1 and 2 to the first and 200
  // to the second.
  set_up_readout(box, "%f", "%s", 100, 1.0f, "??");
  box.set_int_value(nullptr, 0, 1, 1);
  box.set_int_value(nullptr, 0, 1, 2);
  box.set_int_value(nullptr, 0, 1, 200);
  // Three calls give two lines, one for each format; repeating the value type adds none.
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{
                                       "TEXTBOX FORMAT ERROR: %f: Type mismatch after : Argument d != format f",
                                       "TEXTBOX FORMAT ERROR: %s: Type mismatch after : Argument d != format s",
                                   }));
  // The change to float has both formats checked again: "%f" now fits and only "%s" is reported.
  // Going back to int reports both once more.
  box.set_float_value(nullptr, 0, 1, 1.0f);
  box.set_float_value(nullptr, 0, 1, 2.0f);
  EXPECT_EQ(count_lines_containing(take_log_lines(), kFormatError), 1) << "%s only";
  box.set_int_value(nullptr, 0, 1, 1);
  EXPECT_EQ(count_lines_containing(take_log_lines(), kFormatError), 2);
}

TEST_F(TextBoxValuesTest, TextsAreKeptAfterTheCallersBufferIsGone) {
  TextBox box;
  {
    char text[16];
    char suffix[16];
    std::strcpy(text, "Speed");
    std::strcpy(suffix, "mph");
    const TextArg text_arg(text);
    const TextArg suffix_arg(suffix);
    box.set_text(nullptr, &text_arg, &suffix_arg);
    // A box that had kept only the pointers would now show these letters instead of its text.
    std::memset(text, 'x', sizeof text - 1);
    std::memset(suffix, 'y', sizeof suffix - 1);
  }
  EXPECT_STREQ(box.text(), "Speed");
  EXPECT_STREQ(box.suffix(), "mph");

  // The temporary string is gone at the end of this statement, so the appended part has to be
  // copied as well.
  box.append_text(nullptr, std::string(" limit").c_str());
  EXPECT_STREQ(box.text(), "Speed limit");
  EXPECT_STREQ(box.suffix(), "mph");
}

TEST_F(TextBoxValuesTest, SetTextWithoutTextsShowsNothing) {
  TextBox box;
  const TextArg text("Rate");
  box.set_text(nullptr, &text, nullptr);
  EXPECT_TRUE(box.has_text());
  // A TextArg made without a text removes the old one: text() becomes null, while the suffix is an
  // empty string rather than null.
  const TextArg none;
  box.set_text(nullptr, &none, nullptr);
  EXPECT_FALSE(box.has_text());
  EXPECT_EQ(box.text(), nullptr);
  EXPECT_STREQ(box.suffix(), "");
  const TextSpec translatable{0, "Population", nullptr};
  const TextArg message(translatable);
  box.set_text(nullptr, &message, nullptr);
  EXPECT_STREQ(box.text(), "Population");
}

TEST_F(TextBoxValuesTest, OnlyATextChangeMakesTheLayoutStale) {
  ImageSurface surface;
  TextBox box;
  box.set_geometry(nullptr, &kBoxRect, kAlignCentre, 16, 8, 0);
  const TextArg text("Rate");
  const TextArg same("Rate");
  const TextArg other("Speed");
  box.set_text(nullptr, &text, nullptr);
  box.draw(surface.cr());
  // Drawing has laid the box out. Without this check the stale layout expected at the end could
  // simply be one that was never made.
  ASSERT_TRUE(box.layout_valid());
  // The argument is another object with an equal text, so it is the content that must be compared.
  box.set_text(nullptr, &same, nullptr);
  EXPECT_TRUE(box.layout_valid());
  box.set_text(nullptr, &other, nullptr);
  EXPECT_FALSE(box.layout_valid());
}

TEST_F(TextBoxValuesTest, GeometryInAParentIsMovedAndCut) {
  struct Case {
    Rect parent;
    Rect rect;
    Rect placed;
  };
  // A rectangle is placed relative to its parent and cut at the parent's right and bottom edges.
  // In the second row the parent ends at 1 + 538 = 539 and 51 + 428 = 479, which leaves 539 - 501
  // = 38 and 479 - 451 = 28. Wholly outside, the size becomes 0, never negative, and the position
  // is kept.
  const Case cases[] = {
      {{1, 51, 638, 428}, {10, 20, 100, 30}, {11, 71, 100, 30}},
      {{1, 51, 538, 428}, {500, 400, 100, 100}, {501, 451, 38, 28}},
      {{1, 51, 538, 428}, {600, 500, 10, 10}, {601, 551, 0, 0}},
  };
  for (const Case& c : cases) {
    TextBox box;
    box.set_geometry(&c.parent, &c.rect, 0, 10, 8, 0);
    EXPECT_EQ(box.rect(), c.placed) << c.rect.x << "," << c.rect.y;
  }
  TextBox box;
  // Without a rectangle the box gets an empty one at the origin.
  box.set_geometry(nullptr, nullptr, 0, 10, 8, 0);
  EXPECT_EQ(box.rect(), Rect{});
}

TEST_F(TextBoxValuesTest, ADescriptorRowSetsAppearanceFormatsGeometryAndText) {
  const Rect content{1, 51, 638, 428};
  const TextBoxFormat speed{"%.1f", nullptr, 0, 1.609344f, "mph", "km/h", "--"};
  const TextBoxDescriptor row{3, "Ground Speed", {10, 20, 200, 40}, 255, 18, 12, 4, 2, kBoxGrey, kWhite, speed};
  TextBox box;
  box.apply(row, &content);
  EXPECT_EQ(box.rect(), (Rect{11, 71, 200, 40}));
  EXPECT_EQ(box.style(), 2);
  EXPECT_EQ(box.border(), 2);
  EXPECT_EQ(box.halign(), 255);
  EXPECT_EQ(box.font_size(), 18);
  EXPECT_EQ(box.min_font_size(), 12);
  EXPECT_EQ(box.bg(), kBoxGrey);
  EXPECT_EQ(box.fg(), kWhite);
  EXPECT_STREQ(box.text(), "Ground Speed");
  // The row's format and scale are in force as well: 10 x 1.609344 is 16.09, shown with one
  // decimal and the second units.
  box.set_float_value(nullptr, 1, 1, 10.0f);
  EXPECT_STREQ(box.text(), "16.1");
  EXPECT_STREQ(box.suffix(), "km/h");

  TextBoxDescriptor untitled = row;
  // Without a text in the row the placeholder stays visible, and without a parent the rectangle is
  // used unmoved.
  untitled.text = TextArg();
  TextBox placeholder_box;
  placeholder_box.apply(untitled, nullptr);
  EXPECT_STREQ(placeholder_box.text(), "--");
  EXPECT_EQ(placeholder_box.rect(), row.rect);
}

TEST_F(TextBoxValuesTest, DumpWritesOneLine) {
  ImageSurface surface;
  TextBox box;
  EXPECT_EQ(box.text(), nullptr);
  // A box never set up must be dumpable too, with its null texts written as <NULL>.
  box.dump();
  set_up_readout(box, "%d");
  box.set_int_value(nullptr, 1, 1, 42);
  // Drawing lays the box out; the displayed text and suffix in the dump come from that layout.
  box.draw(surface.cr());
  box.dump();
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{
                "DUMP: Widget: (nil)  Layout? 0  Text: <NULL>  Displayed Text: <NULL>  Suffix: <NULL>  "
                "Displayed Suffix: <NULL>  Display Units: 0",
                "DUMP: Widget: (nil)  Layout? 1  Text: 42  Displayed Text: 42  Suffix: km/h  "
                "Displayed Suffix: km/h  Display Units: 1",
            }));
}

// The redraws a box asks its widget for.
class TextBoxRedrawTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    // A skip here keeps the test body from running, so the bodies may use the probe without
    // checking it. TearDown still runs, and resetting the empty pointer does nothing.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    probe_ = std::make_unique<test::RedrawProbe>();
  }
  void TearDown() override {
    // The probe goes first, while what the base class set up is still in place.
    probe_.reset();
    CleanOptionsTest::TearDown();
  }

  GtkWidget* widget() const { return probe_->widget(); }
  Rect take_area() { return probe_->take_area(); }

  // One pixel more on each side: the box at 100, 50 of 120 x 30 gives 99, 49 and 122 x 32.
  static constexpr Rect kGrown{kBoxRect.x - 1, kBoxRect.y - 1, kBoxRect.w + 2, kBoxRect.h + 2};
  std::unique_ptr<test::RedrawProbe> probe_;
};

TEST_F(TextBoxRedrawTest, ValueSettersQueueTheGrownRectangleOnlyOnChange) {
  TextBox box;
  set_up_readout(box, "%d");
  EXPECT_EQ(box.set_int_value(widget(), 0, 1, 5), 1);
  EXPECT_EQ(take_area(), kGrown);
  EXPECT_EQ(box.set_int_value(widget(), 0, 1, 5), 0);
  EXPECT_EQ(take_area(), Rect{});
  // Without a widget the setter reports a change even for an equal value, and the redraw goes to
  // the widget remembered from the earlier call.
  EXPECT_EQ(box.set_int_value(nullptr, 0, 1, 5), 1) << "no widget given counts as a change";
  EXPECT_EQ(take_area(), kGrown);
  EXPECT_EQ(box.widget(), widget());
}

TEST_F(TextBoxRedrawTest, SetFormatAlwaysQueues) {
  TextBox box;
  // The widget has to be set beforehand, because set_up_readout passes none. The second round
  // shows that an identical setup queues again.
  box.set_widget(widget());
  for (int i = 0; i < 2; ++i) {
    set_up_readout(box, "%d");
    EXPECT_EQ(take_area(), kGrown) << i;
  }
}

TEST_F(TextBoxRedrawTest, AppearanceQueuesForStyleAndColoursNotBorderOrStrike) {
  struct Case {
    const char* what;
    int style;
    int border;
    int strike;
    RgbColor bg;
    RgbColor fg;
    bool queued;
  };
  // Each row differs from the appearance set first in one value at most, so its result can be put
  // down to that value.
  const Case cases[] = {
      {"same", 2, 0, 0, kBoxGrey, kBlack, false},    {"border", 2, 1, 0, kBoxGrey, kBlack, false},
      {"strike", 2, 0, 1, kBoxGrey, kBlack, false},  {"style", 1, 0, 0, kBoxGrey, kBlack, true},
      {"background", 2, 0, 0, kWhite, kBlack, true}, {"text", 2, 0, 0, kBoxGrey, kWhite, true},
  };
  for (const Case& c : cases) {
    TextBox box;
    box.set_geometry(nullptr, &kBoxRect, 0, 10, 8, 0);
    box.set_appearance(2, 0, 0, kBoxGrey, kBlack);
    // The widget comes only after the first appearance, so that nothing from the setup is waiting
    // when the area is taken.
    box.set_widget(widget());
    box.set_appearance(c.style, c.border, c.strike, c.bg, c.fg);
    EXPECT_EQ(take_area(), c.queued ? kGrown : Rect{}) << c.what;
  }
}

TEST_F(TextBoxRedrawTest, TextHiddenAndValidQueueOnlyWhenTheyChange) {
  TextBox box;
  box.set_geometry(nullptr, &kBoxRect, 0, 10, 8, 0);
  const TextArg text("Rate");
  box.set_text(widget(), &text, nullptr);
  EXPECT_EQ(take_area(), kGrown);
  box.set_text(widget(), &text, nullptr);
  EXPECT_EQ(take_area(), Rect{});
  box.set_hidden(true);
  EXPECT_EQ(take_area(), kGrown);
  box.set_hidden(true);
  EXPECT_EQ(take_area(), Rect{});
  box.show();
  EXPECT_EQ(take_area(), kGrown);
  // The box counts as valid from the start, so this changes nothing; only set_invalid does.
  box.set_valid();
  EXPECT_EQ(take_area(), Rect{});
  box.set_invalid();
  EXPECT_EQ(take_area(), kGrown);
  box.set_invalid();
  EXPECT_EQ(take_area(), Rect{});
  // A direct redraw needs no change, and without a widget it uses the one given to set_text.
  box.redraw(nullptr);
  EXPECT_EQ(take_area(), kGrown);
}

}  // namespace
}  // namespace Gui
