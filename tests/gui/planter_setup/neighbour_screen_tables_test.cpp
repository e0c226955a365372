// The start contents of the setting-button and text-box tables of setup,
// home, data and health-check screens, owner by owner, as each screen
// installs them: the button and box counts, every row installed (a row
// whose index differs from its position would be left empty), one
// button's place, look, layout and target, one box's place and fonts, and
// one value format with its units in both unit systems.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/config_screen/setting_button.h"
#include "gui/health_checks/system_health_checks_screen.h"
#include "gui/home/config_display_brightness_screen.h"
#include "gui/home/row_details_layout.h"
#include "gui/home/row_details_screen.h"
#include "gui/planter_setup/config_planter_custom_table_screen.h"
#include "gui/planter_setup/config_planter_model_screen.h"
#include "gui/planter_setup/config_planter_screen.h"
#include "gui/planter_setup/weight_mgmt_manual_setup_screen.h"
#include "gui/widgets/text_box.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Window rects of content rects.
constexpr Rect on_window(Rect content) { return {content.x + 1, content.y + 51, content.w, content.h}; }

struct ButtonProbe {
  int index;
  Rect rect;  // relative to the content origin
  int style;
  int layout;
  SettingTarget target;
};

// The rect is relative to the content origin, as in ButtonProbe, and units_step is compared with
// the box's suffix_shrink(). A screen without text boxes gives index -1, and expect_screen then
// ignores the other fields.
struct BoxProbe {
  int index;  // -1: none
  Rect rect;
  int halign;
  int font_size;
  int min_font_size;
  int units_step;
};

// A value given to a button's value box (button >= 0) or to a text box.
struct ValueProbe {
  // A button index of 0 or more wins, and box is then not looked at.
  int button;  // -1: the text box `box`
  int box;     // -1 with button -1: no value probe
  float value;
  const char* imperial;  // text and units, imperial
  const char* metric;
};

// The screen is held as a factory, not as an object, so building the case list constructs no
// screen. Each one is made inside expect_screen and destroyed when that returns.
struct ScreenCase {
  const char* owner;
  std::function<std::unique_ptr<ConfigScreen>()> make;
  int buttons;
  int boxes;
  ButtonProbe button;
  BoxProbe box;
  ValueProbe value;
};

template <typename Screen>
std::function<std::unique_ptr<ConfigScreen>()> screen(int32_t window) {
  // The window number is captured by value because the lambda outlives this call.
  return [window] { return std::make_unique<Screen>(window); };
}

// Sets the value and joins text and suffix into one string, so 40.0 in feet reads "40.0 ft". The
// third argument, 1, marks the value as present; the speed check further down passes 0 and gets an
// empty text. Units 0 is imperial and 1 is metric. Null pointers become "" because a std::string
// must not be built from null.
std::string shown_value(TextBox& box, int units, float value) {
  box.set_float_value(nullptr, units, 1, value);
  const char* text = box.text();
  const char* suffix = box.suffix();
  return std::string(text != nullptr ? text : "") + (suffix != nullptr ? suffix : "");
}

void expect_screen(const ScreenCase& c) {
  SCOPED_TRACE(c.owner);
  const std::unique_ptr<ConfigScreen> owner = c.make();
  // The counts are asserted, not just expected, because the loops and probes below index the
  // tables by them. A mismatch leaves this function for this case, and the caller still goes on to
  // the next one.
  ASSERT_EQ(owner->setting_button_count(), c.buttons);
  ASSERT_EQ(owner->text_box_count(), c.boxes);
  SettingButton* buttons = owner->setting_buttons();
  for (int i = 0; i < c.buttons; ++i) EXPECT_FALSE(buttons[i].rect().empty()) << "button " << i << " not installed";
  for (int i = 0; i < c.boxes; ++i) EXPECT_FALSE(owner->text_boxes()[i].rect().empty()) << "box " << i;
  // The probe's index must be below c.buttons; nothing checks it here.
  const SettingButton& button = buttons[c.button.index];
  // For button 12 of planter setup, {270, 288, 268, 94} in the content becomes {271, 339, 268, 94}
  // on the window.
  EXPECT_EQ(button.rect(), on_window(c.button.rect));
  EXPECT_EQ(button.style(), c.button.style);
  EXPECT_EQ(button.layout_id(), c.button.layout);
  EXPECT_EQ(button.target().window, c.button.target.window);
  EXPECT_EQ(button.target().item, c.button.target.item);
  EXPECT_EQ(button.target().param, c.button.target.param);
  if (c.box.index >= 0) {
    const TextBox& box = owner->text_boxes()[c.box.index];
    EXPECT_EQ(box.rect(), on_window(c.box.rect));
    EXPECT_EQ(box.halign(), c.box.halign);
    EXPECT_EQ(box.font_size(), c.box.font_size);
    EXPECT_EQ(box.min_font_size(), c.box.min_font_size);
    EXPECT_EQ(box.suffix_shrink(), c.box.units_step);
  }
  if (c.value.button >= 0 || c.value.box >= 0) {
    TextBox& box =
        c.value.button >= 0 ? buttons[c.value.button].value_box() : owner->text_boxes()[c.value.box];
    // The same imperial value is given twice to the same box and converted for display: 40 ft
    // reads "40.0 ft", then 12.192 m reads "12.2 m".
    EXPECT_EQ(shown_value(box, 0, c.value.value), c.value.imperial);
    EXPECT_EQ(shown_value(box, 1, c.value.value), c.value.metric);
  }
}

class NeighbourScreenTablesTest : public testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no screen is built without a
  // display.
  void SetUp() override { ASSERT_TRUE(init_test_display()); }
};

constexpr int kCentre = kAlignCentre;
constexpr ValueProbe kNoValue{-1, -1, 0.0f, "", ""};

TEST_F(NeighbourScreenTablesTest, SetupTestAndDetailScreens) {
  // The metric texts come from the unrounded value: 1.126 in is 2.860 cm and reads "2.86 cm",
  // whereas converting the rounded 1.13 would give "2.87 cm". A box row with index -1 or kNoValue
  // leaves out that part of the check.
  const std::vector<ScreenCase> cases = {
      {"row details",
       screen<RowDetailsScreen>(5),
       12,
       26,
       {6, {196, 168, 194, 83}, 1, 0, {162, 0, 0}},
       {23, {397, 204, 136, 45}, kCentre, 28, 20, 3},
       {-1, 14, 99.96f, "100%", "100%"}},
      {"planter setup",
       screen<ConfigPlanterScreen>(21),
       13,
       0,
       {12, {270, 288, 268, 94}, 10, 1, {-1, 8, 0}},
       {-1, {}, 0, 0, 0, 0},
       {12, -1, 40.0f, "40.0 ft", "12.2 m"}},
      {"planter geometry",
       screen<ConfigPlanterModelScreen>(34),
       15,
       13,
       {5, {328, 345, 96, 78}, 10, 1, {24, 1, 0}},
       {2, {350, 295, 100, 32}, kCentre, 20, 20, 3},
       {6, -1, 1.126f, "1.13 in", "2.86 cm"}},
      {"custom row table",
       screen<ConfigPlanterCustomTableScreen>(35),
       10,
       8,
       {7, {380, 270, 140, 40}, 12, 7, {-1, -1, 0}},
       {7, {20, 324, 80, 40}, kCentre, 16, 14, 3},
       {4, -1, 10.0f, "10.0 in", "25.4 cm"}},
      {"weight management manual setup",
       screen<WeightMgmtManualSetupScreen>(134),
       8,
       0,
       {3, {405, 0, 133, 94}, 10, 1, {-1, 4, -1}},
       {-1, {}, 0, 0, 0, 0},
       {2, -1, 100.0f, "100 lb", "45 kg"}},
      {"system health checks",
       screen<SystemHealthChecksScreen>(150),
       1,
       2,
       {0, {10, 20, 166, 190}, 11, 0, {-1, -1, -1}},
       {1, {15, 104, 156, 116}, kCentre, 16, 12, 0},
       kNoValue},
  };
  for (const ScreenCase& c : cases) expect_screen(c);
}

// The row details table as data: positions, the carried grey of its
// unframed boxes, the translated loss formats and the margin's "0" below 0.
TEST_F(NeighbourScreenTablesTest, TheRowDetailsTableShowsWholePercentsAndNoNegativeMargin) {
  // Installing goes by position, so a row inserted or moved without renumbering its index would
  // leave a button empty.
  for (std::size_t i = 0; i < row_details_buttons.size(); ++i) EXPECT_EQ(row_details_buttons[i].index, int(i));
  const auto& boxes = row_details_boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].id, int(i));
    EXPECT_EQ(boxes[i].style, 0) << i;
    EXPECT_EQ(boxes[i].bg, (RgbColor{224.0 / 255, 224.0 / 255, 224.0 / 255})) << i;
  }
  EXPECT_TRUE(row_details_loss_imperial.format.translatable());
  EXPECT_STREQ(row_details_loss_imperial.format.text_spec().message_id, "$%.2f");
  EXPECT_STREQ(row_details_loss_imperial.format2.text_spec().message_id, "$%.0f");
  struct Case {
    int box;
    float value;
    const char* shown;
  };
  // Box 3 drops its decimal once the value would round to 100.0: 99.94 stays "99.9%" while 99.96
  // becomes "100%". Box 14 shows whole percents throughout, so 87.4 reads "87%". Box 12 clamps
  // below zero, so -3 reads "0 lbs", and rounds 41.6 up to 42.
  const Case cases[] = {
      {3, 99.96f, "100%"},  {3, 99.94f, "99.9%"}, {12, -3.0f, "0 lbs"}, {12, 0.0f, "0 lbs"},
      {12, 41.6f, "42 lbs"}, {14, 87.4f, "87%"},  {19, 5.0f, "5.0 mph"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.box << " value " << c.value);
    // A new box for each case keeps text or format of the previous row from leaking into this one.
    // The table row is applied directly, with no screen built.
    TextBox box;
    box.apply(boxes[static_cast<std::size_t>(c.box)], nullptr);
    EXPECT_EQ(shown_value(box, 0, c.value), c.shown);
  }
  TextBox speed;
  speed.apply(boxes[19], nullptr);
  speed.set_float_value(nullptr, 0, 0, 5.0f);
  EXPECT_EQ(speed.text() != nullptr ? std::string(speed.text()) : std::string(), "") << "no placeholder";
}

TEST_F(NeighbourScreenTablesTest, BrightnessScreenTables) {
  const std::vector<ScreenCase> cases = {
      {"display brightness",
       screen<ConfigDisplayBrightnessScreen>(53),
       4,
       2,
       {3, {410, 46, 128, 382}, 10, 0, {-1, -1, 0}},
       {0, {0, 142, 408, 56}, kCentre, 18, 16, 3},
       kNoValue},
  };
  // The same checks run as for the setup screens; kNoValue makes them stop after the box's place
  // and fonts.
  for (const ScreenCase& c : cases) expect_screen(c);
}

}  // namespace
}  // namespace Gui::test
