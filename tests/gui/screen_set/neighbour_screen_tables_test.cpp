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

#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/config_screen.h"
#include "gui/config_screen/crop_limit_choices.h"
#include "gui/config_screen/setting_button.h"
#include "gui/dashboard/layout/config_dash_view_screen.h"
#include "gui/data_management/client_farm/config_client_screen.h"
#include "gui/health_checks/hubs/system_health_checks_screen.h"
#include "gui/home/display/config_display_brightness_screen.h"
#include "gui/home/row_details/row_details_layout.h"
#include "gui/home/row_details/row_details_screen.h"
#include "gui/home/status_screens/glimora_screen.h"
#include "gui/liquid/setup/kdose_rate_setup_screen.h"
#include "gui/planter_setup/plant_tab/config_planter_custom_table_screen.h"
#include "gui/planter_setup/plant_tab/config_planter_model_screen.h"
#include "gui/planter_setup/plant_tab/config_planter_screen.h"
#include "gui/planter_setup/plant_tab/config_population_screen.h"
#include "gui/planter_setup/plant_tab/planter_setup_names.h"
#include "gui/planter_setup/systems/config_sound_screen.h"
#include "gui/planter_setup/systems/config_systems_screen.h"
#include "gui/planter_setup/systems/weight_mgmt_manual_setup_screen.h"
#include "gui/widgets/text_box.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Window rects of content rects.
constexpr Rect on_window(Rect content) { return {content.x + 1, content.y + 51, content.w, content.h}; }

// The values one button is expected to have once its screen is built. The target is compared field
// by field, so a -1 in it is an expected value and not a wildcard.
struct ButtonProbe {
  int index;
  Rect rect;  // relative to the content origin
  int style;
  int layout;
  SettingTarget target;
};

// The expected place and fonts of one text box. The rect is relative to the content origin, as in
// ButtonProbe, and expect_screen shifts it before comparing.
struct BoxProbe {
  int index;  // -1: none
  Rect rect;
  int halign;
  int font_size;
  int min_font_size;
  // Compared with the box's suffix_shrink().
  int units_step;
};

// A value given to a button's value box (button >= 0) or to a text box.
struct ValueProbe {
  int button;  // -1: the text box `box`
  int box;     // -1 with button -1: no value probe
  float value;
  const char* imperial;  // text and units, imperial
  const char* metric;
  bool integer = false;  // given as a whole number
};

// One screen and what is expected of it. The screen is held as a factory, not as an object, so a
// case can be a namespace-scope constant such as kBrightnessCase while its screen is built only
// inside expect_screen, after SetUp has prepared the display.
struct ScreenCase {
  const char* owner;
  std::function<std::unique_ptr<BaseScreen>()> make;
  int buttons;
  int boxes;
  ButtonProbe button;
  BoxProbe box;
  ValueProbe value;
};

// The window number is captured by value, so the factory stays valid after this call returns. Each
// call of the factory builds a new screen, and one class can serve several windows, as
// ConfigClientScreen does for 51 and 55.
template <typename Screen>
std::function<std::unique_ptr<BaseScreen>()> screen(int32_t window) {
  return [window] { return std::make_unique<Screen>(window); };
}

// Sets the value in the given unit system, 0 imperial and 1 metric, then joins the box's text and
// suffix as they would be read. The box keeps the value, so a second call on the same box replaces
// the first.
std::string shown_value(TextBox& box, int units, float value, bool integer = false) {
  if (integer) {
    box.set_int_value(nullptr, units, 1, static_cast<int32_t>(value));
  } else {
    box.set_float_value(nullptr, units, 1, value);
  }
  // A std::string must not be built from a null pointer, so a missing text or suffix counts as
  // empty.
  const char* text = box.text();
  const char* suffix = box.suffix();
  return std::string(text != nullptr ? text : "") + (suffix != nullptr ? suffix : "");
}

// Builds the screen, checks the counts first, and then uses them as bounds for the probes. A
// failed ASSERT leaves only this function, so a caller's loop still goes on to its next case.
void expect_screen(const ScreenCase& c) {
  SCOPED_TRACE(c.owner);
  const std::unique_ptr<BaseScreen> owner = c.make();
  auto* config_screen = dynamic_cast<ConfigScreen*>(owner.get());
  // A screen that is not a ConfigScreen counts as having 0 buttons. Once this passes with a count
  // above 0, config_screen is known not to be null.
  ASSERT_EQ(config_screen != nullptr ? config_screen->setting_button_count() : 0, c.buttons);
  ASSERT_EQ(owner->text_box_count(), c.boxes);
  for (int i = 0; i < c.boxes; ++i) EXPECT_FALSE(owner->text_boxes()[i].rect().empty()) << "box " << i;
  if (c.box.index >= 0) {
    const TextBox& box = owner->text_boxes()[c.box.index];
    EXPECT_EQ(box.rect(), on_window(c.box.rect));
    EXPECT_EQ(box.halign(), c.box.halign);
    EXPECT_EQ(box.font_size(), c.box.font_size);
    EXPECT_EQ(box.min_font_size(), c.box.min_font_size);
    EXPECT_EQ(box.suffix_shrink(), c.box.units_step);
  }
  // Without buttons config_screen may be null, so the value probe is checked on a text box here
  // and the function returns before setting_buttons() is called.
  if (c.buttons == 0) {
    if (c.value.box >= 0) {
      TextBox& box = owner->text_boxes()[c.value.box];
      EXPECT_EQ(shown_value(box, 0, c.value.value, c.value.integer), c.value.imperial);
      EXPECT_EQ(shown_value(box, 1, c.value.value, c.value.integer), c.value.metric);
    }
    return;
  }
  SettingButton* buttons = config_screen->setting_buttons();
  // EXPECT instead of ASSERT, so one run names every row that was not installed.
  for (int i = 0; i < c.buttons; ++i) EXPECT_FALSE(buttons[i].rect().empty()) << "button " << i << " not installed";
  const SettingButton& button = buttons[c.button.index];
  EXPECT_EQ(button.rect(), on_window(c.button.rect));
  EXPECT_EQ(button.style(), c.button.style);
  EXPECT_EQ(button.layout_id(), c.button.layout);
  EXPECT_EQ(button.target().window, c.button.target.window);
  EXPECT_EQ(button.target().item, c.button.target.item);
  EXPECT_EQ(button.target().param, c.button.target.param);
  if (c.value.button >= 0 || c.value.box >= 0) {
    // A button probe wins over a box probe. For planter setup, button 12 is given 40.0 and must
    // read "40.0 ft", then "12.2 m", since 40 x 0.3048 is 12.192.
    TextBox& box = c.value.button >= 0 ? buttons[c.value.button].value_box() : owner->text_boxes()[c.value.box];
    EXPECT_EQ(shown_value(box, 0, c.value.value), c.value.imperial);
    EXPECT_EQ(shown_value(box, 1, c.value.value), c.value.metric);
  }
}

class NeighbourScreenTablesTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no screen is built without a
  // display.
  void SetUp() override { ASSERT_TRUE(init_test_display()); }
};

constexpr int kCentre = kAlignCentre;
// With both indexes at -1, expect_screen checks no value.
constexpr ValueProbe kNoValue{-1, -1, 0.0f, "", ""};

TEST_F(NeighbourScreenTablesTest, SetupTestAndDetailScreens) {
  // Values are given in the imperial unit, and the metric text also proves the conversion: 1.126
  // in x 2.54 is 2.860, shown as "2.86 cm", and 100 lb is about 45.36 kg, shown as "45 kg".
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
       {1, {15, 104, 156, 102}, kCentre, 16, 10, 0},  // inside the tile, shrinking to show whole
       kNoValue},
  };
  for (const ScreenCase& c : cases) expect_screen(c);
}

// The row details table as data: positions, the carried grey of its
// unframed boxes, the translated loss formats and the margin's "0" below 0.
TEST_F(NeighbourScreenTablesTest, TheRowDetailsTableShowsWholePercentsAndNoNegativeMargin) {
  for (std::size_t i = 0; i < row_details_buttons.size(); ++i) EXPECT_EQ(row_details_buttons[i].index, int(i));
  const auto& boxes = row_details_boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].id, int(i));
    EXPECT_EQ(boxes[i].style, 0) << i;
    EXPECT_EQ(boxes[i].bg, (RgbColor{224.0 / 255, 224.0 / 255, 224.0 / 255})) << i;
  }
  // The loss formats carry their dollar pattern as a message id, so a translation can replace it.
  // The second format drops the cents.
  EXPECT_TRUE(row_details_loss_imperial.format.translatable());
  EXPECT_STREQ(row_details_loss_imperial.format.text_spec().message_id, "$%.2f");
  EXPECT_STREQ(row_details_loss_imperial.format2.text_spec().message_id, "$%.0f");
  struct Case {
    int box;
    float value;
    const char* shown;
  };
  // The values sit on both sides of a rounding step: in box 3, 99.96 rounds to 100.0 and loses its
  // decimal, while 99.94 stays "99.9%". In box 12, -3.0 is held at "0 lbs".
  const Case cases[] = {
      {3, 99.96f, "100%"},   {3, 99.94f, "99.9%"}, {12, -3.0f, "0 lbs"},  {12, 0.0f, "0 lbs"},
      {12, 41.6f, "42 lbs"}, {14, 87.4f, "87%"},   {19, 5.0f, "5.0 mph"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.box << " value " << c.value);
    // A new box for each case, filled straight from the table row, keeps an earlier value from
    // affecting the result and needs no screen.
    TextBox box;
    box.apply(boxes[static_cast<std::size_t>(c.box)], nullptr);
    EXPECT_EQ(shown_value(box, 0, c.value), c.shown);
  }
  TextBox speed;
  speed.apply(boxes[19], nullptr);
  // The third argument is 0 here, where shown_value passes 1. The box must then show no text,
  // although 5.0 is given.
  speed.set_float_value(nullptr, 0, 0, 5.0f);
  EXPECT_EQ(speed.text() != nullptr ? std::string(speed.text()) : std::string(), "") << "no placeholder";
}

// Shared by two tests. Only the factory is stored at static initialisation; each test builds its
// own screen from it.
const ScreenCase kBrightnessCase{"display brightness",
                                 screen<ConfigDisplayBrightnessScreen>(53),
                                 4,
                                 2,
                                 {0, {0, 46, 203, 94}, 10, 1, {-1, -1, 0}},
                                 {1, {410, 46, 128, 40}, kCentre, 18, 16, 3},
                                 kNoValue};

// The brightness screen here; the Plant tab's own active-rows names of a
// multi-frame Kinze planter.
TEST_F(NeighbourScreenTablesTest, BrightnessTablesAndThePlantTabsActiveRowsNames) {
  expect_screen(kBrightnessCase);
  struct Case {
    int32_t value;
    const char* name;
  };
  // Values 0 to 6 have names of their own; 7 and -1 check that a value past either end gives
  // "Unknown".
  const Case cases[] = {{0, "All"},  {1, "Odd"},  {2, "Even"},    {3, "Left (Rear)"}, {4, "Right (Front)"},
                        {5, "None"}, {6, "List"}, {7, "Unknown"}, {-1, "Unknown"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(veltrin::config::lookup_enum_text(kMultiFrameActiveRowsNames, c.value).message_id, c.name) << c.value;
  }
  // Compares addresses, not contents: the Plant tab must keep a list separate from the shared one.
  EXPECT_NE(&kMultiFrameActiveRowsNames, &veltrin::config::kActiveRowsNames);
}

TEST_F(NeighbourScreenTablesTest, SystemsHubBrightnessAndSeedCounterScreens) {
  // The seed counter case has no buttons, so its empty button probe is never read. Its
  // whole-number value goes through set_int_value and reads the same in both unit systems.
  const std::vector<ScreenCase> cases = {
      {"systems hub",
       screen<ConfigSystemsScreen>(63),
       11,
       13,
       {9, {408, 110, 94, 79}, 11, 0, {-1, -1, -1}},
       {12, {412, 370, 86, 16}, kCentre, 15, 12, 0},
       kNoValue},
      kBrightnessCase,
      {"seed counters",
       screen<GlimoraScreen>(85),
       0,
       2,
       {},
       {1, {292, 194, 170, 104}, kCentre, 40, 30, 25},
       {-1, 0, 1234.0f, "1234\n seeds", "1234\n seeds", true}},
  };
  for (const ScreenCase& c : cases) expect_screen(c);
}

TEST_F(NeighbourScreenTablesTest, PopulationSoundRateAndClientScreens) {
  // The client screen is built for windows 51 and 55 and must install the same button in both.
  const std::vector<ScreenCase> cases = {
      {"population set points",
       screen<ConfigPopulationScreen>(172),
       12,
       0,
       {9, {135, 238, 133, 94}, 10, 1, {-1, 2, 1}},
       {-1, {}, 0, 0, 0, 0},
       kNoValue},
      {"sound",
       screen<ConfigSoundScreen>(173),
       8,
       0,
       {4, {270, 46, 133, 80}, 10, 4, {-1, 3, -1}},
       {-1, {}, 0, 0, 0, 0},
       kNoValue},
      {"kDose rate set points",
       screen<KDoseRateSetupScreen>(196),
       9,
       0,
       {5, {135, 142, 133, 94}, 10, 1, {-1, 1, 5}},
       {-1, {}, 0, 0, 0, 0},
       {5, -1, 10.0f, "10.0 gal/ac", "93.5 L/ha"}},
      {"client list",
       screen<ConfigClientScreen>(51),
       1,
       0,
       {0, {454, 105, 70, 40}, 11, 0, {-1, -1, -1}},
       {-1, {}, 0, 0, 0, 0},
       kNoValue},
      {"client list to move to",
       screen<ConfigClientScreen>(55),
       1,
       0,
       {0, {454, 105, 70, 40}, 11, 0, {-1, -1, -1}},
       {-1, {}, 0, 0, 0, 0},
       kNoValue},
  };
  for (const ScreenCase& c : cases) expect_screen(c);
}

TEST_F(NeighbourScreenTablesTest, LimitsDisplayModeNamesAndDashboardViewCodes) {
  struct Name {
    int32_t value;
    const char* name;
  };
  const Name names[] = {{0, "ON"}, {1, "OFF"}, {2, "ALWAYS"}, {3, "Unknown"}, {-1, "Unknown"}};
  for (const Name& n : names) {
    EXPECT_STREQ(veltrin::config::lookup_enum_text(singulation_spacing_display_mode_names, n.value).message_id, n.name)
        << n.value;
  }
  // The expected tile for each button index from 0 to 11. The reverse lookup answers with the
  // index plus 5: tile 64 is at index 1 and gives 6, tile 74 at index 11 gives 16.
  const int32_t tiles[] = {63, 64, 68, 71, 65, 67, 70, 72, 62, 66, 73, 74};
  for (int index = 0; index < 12; ++index) {
    EXPECT_EQ(dash_view_button_tile(index), tiles[index]) << index;
    // Tile 63 at index 0 would give 5, which is also the answer for an unlisted tile, so it is
    // checked with those below.
    if (tiles[index] != 63) {
      EXPECT_EQ(dash_view_tile_button(tiles[index]), index + 5) << tiles[index];
    }
  }
  for (const int32_t unlisted : {63, 69, 61, 0, 85}) EXPECT_EQ(dash_view_tile_button(unlisted), 5) << unlisted;
}

}  // namespace
}  // namespace Gui::test
