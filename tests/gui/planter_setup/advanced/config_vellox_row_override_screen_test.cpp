// The Vellox row override screen (window 179) on the real main window: the
// four columns from the configuration (defaults without overrides, km/h in
// metric display), the row list and the speed entries of the column
// touched, and the refused values.
#include "gui/planter_setup/advanced/config_vellox_row_override_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_registry.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using OverrideScreen = ConfigRaveltRowOverrideScreen;

constexpr int kRowOverrideWindow = 179;
constexpr int kRowOverrideFrom = 11;

PlanterConfig override_planter(uint32_t rows) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  return config;
}

class RowOverrideScreenTest : public HiddenSetupTest {
 protected:
  OverrideScreen& shown_screen() { return shown<OverrideScreen>(kRowOverrideWindow, kRowOverrideFrom); }
  static std::string value_of(OverrideScreen& screen, int item, int column) {
    return text_in(screen.button(item, column).value_box());
  }
};

TEST_F(RowOverrideScreenTest, ColumnsShowTheOverridesOrTheirDefaults) {
  PlanterConfig config = override_planter(16);
  auto* second = config.mutable_vellox()->add_row_override();
  second->set_planter_row(-1);
  second = config.mutable_vellox()->add_row_override();
  second->set_planter_row(6);
  second->set_ground_speed_min(1.25f);
  use_config(config);
  OverrideScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Vellox Advanced Setup");
  EXPECT_EQ(screen.tab_bar_shown(), 0);
  EXPECT_STREQ(screen_name(kRowOverrideWindow), "VXRowOverride");
  for (int column : {0, 2, 3}) {
    SCOPED_TRACE(column);
    const bool set = column == 1;
    EXPECT_EQ(value_of(screen, OverrideScreen::kRowList, column), set ? "7" : "--");
    EXPECT_EQ(screen.button(OverrideScreen::kRowList, column).value_box().is_valid(), set);
  }
  EXPECT_EQ(value_of(screen, OverrideScreen::kRowList, 1), "7");
  EXPECT_TRUE(screen.button(OverrideScreen::kRowList, 1).value_box().is_valid());
  EXPECT_EQ(value_of(screen, OverrideScreen::kMinimumSpeedEntry, 0), "0.500");
  EXPECT_EQ(value_of(screen, OverrideScreen::kMinimumSpeedEntry, 1), "1.250");
  EXPECT_EQ(value_of(screen, OverrideScreen::kSpeedOffsetEntry, 3), "-3.553");
  EXPECT_EQ(value_of(screen, OverrideScreen::kSpeedGainEntry, 2), "9.156");
  EXPECT_STREQ(screen.button(OverrideScreen::kMinimumSpeedEntry, 0).value_box().suffix(), " mph");
  EXPECT_EQ(text_in(screen.button(OverrideScreen::kRowList, 3).label_box()), "Override\nRow D");
  const Rect& d_gain = screen.button(OverrideScreen::kSpeedGainEntry, 3).rect();
  EXPECT_EQ(d_gain.x, 1 + 405);
  EXPECT_EQ(d_gain.y, 51 + 321);
  EXPECT_EQ(d_gain.h, 106);

  // Metric display converts the speeds on the buttons and in the editor.
  post_shown_units(true);
  screen.update(gui_data(), 0);
  EXPECT_EQ(value_of(screen, OverrideScreen::kMinimumSpeedEntry, 0), "0.805");
  EXPECT_STREQ(screen.button(OverrideScreen::kMinimumSpeedEntry, 0).value_box().suffix(), " km/h");
  EXPECT_EQ(value_of(screen, OverrideScreen::kSpeedGainEntry, 0), "9.156");

  // An unset row box is drawn unlike a set one.
  ImageSurface image;
  screen.draw(image.cr());
  const Rect unset = screen.button(OverrideScreen::kRowList, 0).value_box().rect();
  const Rect set = screen.button(OverrideScreen::kRowList, 1).value_box().rect();
  EXPECT_NE(image.at(unset.x + 2, unset.y + 2), image.at(set.x + 2, set.y + 2));

  tap_rect(screen.button(OverrideScreen::kMinimumSpeedEntry, 0).rect());
  EXPECT_EQ(screen.selection_window().edit_text(), "0.805");
}

TEST_F(RowOverrideScreenTest, TheRowListStoresTheRowOfTheColumnTouched) {
  PlanterConfig config = override_planter(8);
  config.mutable_vellox()->add_row_override();
  config.mutable_vellox()->add_row_override()->set_planter_row(2);
  use_config(config);
  OverrideScreen& screen = shown_screen();
  SelectionWindow& editor = screen.selection_window();
  tap_rect(screen.button(OverrideScreen::kRowList, 1).rect());
  ASSERT_EQ(editor.active_item(), OverrideScreen::kRowList);
  EXPECT_EQ(screen.override_index(), 1);
  EXPECT_EQ(std::string(editor.title_box().text()), "Override Row");
  ASSERT_EQ(editor.row_count(), 9);
  EXPECT_EQ(editor.text_at(0, 0), "--");
  EXPECT_EQ(editor.item_value(0), -1);
  EXPECT_EQ(editor.text_at(8, 0), "8");
  EXPECT_EQ(editor.item_value(8), 7);
  EXPECT_EQ(editor.selected_row(), 3);

  tap_row(screen, editor, 5);
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_GE(changes[0].vellox().row_override_size(), 2);
  EXPECT_EQ(changes[0].vellox().row_override(1).planter_row(), 4);
  EXPECT_FALSE(editor.is_open());

  // "--" clears the override of column D.
  tap_rect(screen.button(OverrideScreen::kRowList, 3).rect());
  EXPECT_EQ(editor.selected_row(), 0);
  tap_row(screen, editor, 0);
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].vellox().row_override_size(), 4);
  EXPECT_EQ(changes[0].vellox().row_override(3).planter_row(), -1);
}

TEST_F(RowOverrideScreenTest, SpeedEntriesAreJudgedAndRefusedInTheDisplaysUnit) {
  constexpr float kKmPerMile = 1.609344f;
  constexpr float kRefused = -1000.0f;
  struct Case {
    int item;
    bool metric;
    const char* typed;
    float stored;  // kRefused: refused with the sentence
    const char* refusal;
  };
  const Case cases[] = {
      {OverrideScreen::kMinimumSpeedEntry, false, "2.5", 2.5f, nullptr},
      {OverrideScreen::kMinimumSpeedEntry, true, "8.047", 8.047f / kKmPerMile, nullptr},
      {OverrideScreen::kMinimumSpeedEntry, false, "65.500", 65.5f, nullptr},
      {OverrideScreen::kMinimumSpeedEntry, true, "105.412", 65.5f, nullptr},
      {OverrideScreen::kMinimumSpeedEntry, false, "65.501", kRefused,
       "The Vellox minimum ground speed override must be between 0.000 and 65.500 mph."},
      {OverrideScreen::kMinimumSpeedEntry, true, "105.413", kRefused,
       "The Vellox minimum ground speed override must be between 0.000 and 105.412 km/h."},
      {OverrideScreen::kSpeedOffsetEntry, true, "-52.706", -32.75f, nullptr},
      {OverrideScreen::kSpeedOffsetEntry, true, "-52.707", kRefused,
       "The Vellox ground speed offset override must be between -52.706 and 52.706 km/h."},
      {OverrideScreen::kSpeedGainEntry, true, "10.5", 10.5f, nullptr},
      {OverrideScreen::kSpeedGainEntry, false, "32.761", kRefused,
       "The Vellox ground speed gain override must be between -32.760 and 32.760."},
      {OverrideScreen::kMinimumSpeedEntry, false, "1e1", kRefused,
       "The Vellox minimum ground speed override must be a number."},
      {OverrideScreen::kSpeedGainEntry, false, "0x10", kRefused,
       "The Vellox ground speed gain override must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << (c.metric ? " metric " : " english ") << c.typed);
    use_config(override_planter(8));
    post_shown_units(c.metric);
    OverrideScreen& screen = shown_screen();
    SelectionWindow& editor = screen.selection_window();
    tap_rect(screen.button(c.item, 2).rect());
    ASSERT_EQ(editor.mode(), selection_mode::kNumberPad);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    if (c.refusal != nullptr) {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
      EXPECT_TRUE(editor.is_open());
      continue;
    }
    EXPECT_FALSE(editor.is_open());
    EXPECT_TRUE(popup_messages().empty());
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(changes[0].vellox().row_override_size(), 3);
    const auto& entry = changes[0].vellox().row_override(2);
    const float stored = c.item == OverrideScreen::kMinimumSpeedEntry  ? entry.ground_speed_min()
                         : c.item == OverrideScreen::kSpeedOffsetEntry ? entry.ground_speed_offset()
                                                                       : entry.ground_speed_gain();
    EXPECT_NEAR(stored, c.stored, 1e-4f);
  }
}

TEST_F(RowOverrideScreenTest, EachSpeedEntryOpensWithItsTitle) {
  const std::pair<int, const char*> titles[] = {{OverrideScreen::kMinimumSpeedEntry, "RV Minimum Ground Speed"},
                                                {OverrideScreen::kSpeedOffsetEntry, "RV Ground Speed Offset"},
                                                {OverrideScreen::kSpeedGainEntry, "RV Ground Speed Gain"}};
  use_config(override_planter(8));
  for (const auto& [item, title] : titles) {
    OverrideScreen& screen = shown_screen();
    tap_rect(screen.button(item, 2).rect());
    EXPECT_EQ(std::string(screen.selection_window().title_box().text()), title);
  }
}

TEST_F(RowOverrideScreenTest, EnterAndBackLeaveAndTheArrowsDoNothing) {
  use_config(override_planter(8));
  OverrideScreen& screen = shown_screen();
  tap_up();
  tap_down();
  EXPECT_EQ(get_current_window(), kRowOverrideWindow);
  tap_rect(screen.button(OverrideScreen::kSpeedGainEntry, 0).rect());
  tap_back();
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kRowOverrideWindow);
  tap_enter();
  EXPECT_EQ(get_current_window(), kRowOverrideFrom);
  EXPECT_TRUE(committed().empty());
}

}  // namespace
}  // namespace Gui::test
