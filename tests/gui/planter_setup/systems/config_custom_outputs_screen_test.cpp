// The custom outputs screen (window 113) on the real main window: the row
// list with each row's Tessik Connector output, the connector then pin
// entries of a row, the row count entry and what each hands to the
// configuration manager.
#include "gui/planter_setup/systems/config_custom_outputs_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/sections/service/custom_output_sections.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Outputs = ConfigCustomOutputsScreen;

constexpr int kCustomOutputsWindow = 113;
// Shown before the outputs screen, and the window expected once Back has left it.
constexpr int kOutputsEntryWindow = 21;

// The outputs list may be shorter than the row count. Rows beyond its end then have no stored
// entry, a case several tests depend on.
PlanterConfig outputs_planter(uint32_t rows, std::vector<int32_t> outputs) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  for (int32_t output : outputs) config.mutable_planter()->add_row_tk_output(output);
  return config;
}

class CustomOutputsScreenTest : public ConfigScreenTest {
 protected:
  // Each call starts with a new recording manager, so changes are counted per configuration. The
  // tick is what makes the GUI data take in the posted packet.
  void use_config(const PlanterConfig& config) {
    manager_.emplace(config);
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    gui_data()->tick();
  }
  // Leaves draining to the caller. The electric drive test drains before this call and reads the
  // popups right after it, to see what showing the screen posted.
  static Outputs& shown_screen() {
    show_window(kOutputsEntryWindow, 0, 0, 1, -1);
    show_window(kCustomOutputsWindow, -1, -1, 1, -1);
    return screen_of_window<Outputs>(kCustomOutputsWindow);
  }
  // The title and output label of every row shown.
  static std::vector<std::pair<std::string, std::string>> rows_shown(Outputs& screen) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (Section* section : screen.sections().sections()) {
      rows.emplace_back(text_in(section->text_boxes()[0]), text_in(section->buttons()[0].label_box()));
    }
    return rows;
  }
  // Rows count from zero here while their titles count from one, so row 4 is the one titled "Row
  // 5".
  static void tap_row(Outputs& screen, int row) {
    const Rect& rect = screen.provider().section(row).buttons()[0].rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
  // Replaces the whole text and presses Enter. A refused value leaves the same entry open, so
  // calls can follow each other without reopening it.
  static void type(Outputs& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  static void tap_back() { tap(590, 430); }
  std::vector<PlanterConfig> committed() { return (*manager_)->take_queued(); }

  std::optional<ScopedConfigManager> manager_;
};

TEST_F(CustomOutputsScreenTest, EveryRowUpToFiftyFourShowsItsConnectorAndPinFromOne) {
  struct Case {
    uint32_t rows;
    std::size_t shown;
    const char* last_title;
  };
  // A planter of 60 rows is listed up to row 54, and one without rows gives an empty list.
  const Case cases[] = {{16, 16, "Row 16"}, {0, 0, ""}, {60, 54, "Row 54"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    // Row 5 holds output 37; rows past the list's end are unassigned.
    use_config(outputs_planter(c.rows, {0, 31, 32, 63, 37}));
    Outputs& screen = shown_screen();
    drain();
    EXPECT_EQ(std::string(screen.title_box().text()), "Planter Setup");
    const auto rows = rows_shown(screen);
    ASSERT_EQ(rows.size(), c.shown);
    // With no rows, back() and begin() + 6 below would reach outside the vector.
    if (c.shown == 0) continue;
    EXPECT_EQ(rows.back().first, c.last_title);
    // An output is (connector - 1) * 32 + (pin - 1). So 31 is the last pin of connector 1, 32 the
    // first of connector 2, and 37 = 32 + 5 is pin 6 of connector 2. Row 6 has no entry and reads
    // the same as output 0.
    const std::vector<std::pair<std::string, std::string>> first = {{"Row 1", "TK1, Pin 1"},
                                                                     {"Row 2", "TK1, Pin 32"},
                                                                     {"Row 3", "TK2, Pin 1"},
                                                                     {"Row 4", "TK2, Pin 32"},
                                                                     {"Row 5", "TK2, Pin 6"},
                                                                     {"Row 6", "TK1, Pin 1"}};
    EXPECT_EQ(std::vector(rows.begin(), rows.begin() + 6), first);
  }
}

TEST_F(CustomOutputsScreenTest, TheListIsDrawnOverThePanelAndTheDownArrowLightsWhileRowsRemain) {
  use_config(outputs_planter(16, {37}));
  Outputs& screen = shown_screen();
  drain();
  // Sixteen rows do not fit at once, so the list starts at its top with more below and nothing
  // above.
  EXPECT_TRUE(screen.down_shows_arrow());
  EXPECT_FALSE(screen.up_shows_arrow());
  // One row down, the up arrow shows; back up it hides again.
  tap_down();
  EXPECT_EQ(screen.sections().first_row(), 1);
  EXPECT_TRUE(screen.up_shows_arrow());
  tap_up();
  EXPECT_EQ(screen.sections().first_row(), 0);
  EXPECT_FALSE(screen.up_shows_arrow());
  ImageSurface drawn;
  screen.draw(drawn.cr());
  ImageSurface empty;
  use_config(outputs_planter(0, {}));
  // Updates the screen already shown, so that both pictures come from the same screen and differ
  // in the row data alone.
  screen.update(gui_data(), 0);
  screen.draw(empty.cr());
  // Row 1's button and title differ from the bare panel; the frame does not.
  const Rect& button = screen.provider().section(0).buttons()[0].rect();
  EXPECT_NE(drawn.at(button.x + 3, button.y + 3), empty.at(button.x + 3, button.y + 3));
  EXPECT_NE(drawn.bytes(), empty.bytes());
  // A point on the frame, outside the list, must be the same with and without rows.
  EXPECT_EQ(drawn.at(600, 20), empty.at(600, 20));
  EXPECT_FALSE(screen.down_shows_arrow());
}

TEST_F(CustomOutputsScreenTest, ARowTakesAConnectorOfOneOrTwoThenAPinStoredAsBankAndBit) {
  use_config(outputs_planter(8, {0, 0, 0, 0, 37}));
  Outputs& screen = shown_screen();
  drain();
  tap_row(screen, 4);
  ASSERT_EQ(screen.selection_window().active_item(), Outputs::kConnectorEntry);
  EXPECT_EQ(screen.edited_row(), 4);
  // Row 5 holds 37, and 37 / 32 + 1 gives connector 2.
  EXPECT_EQ(screen.selection_window().edit_text(), "2");
  type(screen, "3");
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Please enter a value of 1 or 2 to specify the first or second Tessik Connector.");
  EXPECT_EQ(screen.selection_window().active_item(), Outputs::kConnectorEntry);
  type(screen, "1");
  ASSERT_EQ(screen.selection_window().active_item(), Outputs::kPinEntry);
  // The pin is still filled in from the stored output, 37 % 32 + 1 = 6, although the connector has
  // just been changed to 1.
  EXPECT_EQ(screen.selection_window().edit_text(), "6");
  // Pins outside 1..32 would land on another connector: refused, nothing written.
  for (const char* wrong : {"33", "0"}) {
    type(screen, wrong);
    EXPECT_EQ(take_posted_popups().size(), 1u) << wrong;
    EXPECT_EQ(screen.selection_window().active_item(), Outputs::kPinEntry);
  }
  // An accepted connector alone is not written either. The change is queued once the pin completes
  // it.
  EXPECT_TRUE(committed().empty());
  type(screen, "17");
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // Connector 1, pin 17 is 0 * 32 + 16 = 16, which with 16 bits to a bank is bank 1, bit 0.
  EXPECT_EQ(changes[0].planter().row_tk_output(4), 16);  // bank 1, bit 0
  EXPECT_EQ(screen.selection_window().active_item(), Outputs::kRowsList);
  // Connector 2, pin 6 is output 37; back from the pin entry is the connector entry.
  tap_row(screen, 7);
  type(screen, "2");
  // Back from the pin keeps the edited row, as the value written below still goes to row index 7.
  tap_back();
  EXPECT_EQ(screen.selection_window().active_item(), Outputs::kConnectorEntry);
  type(screen, "2");
  type(screen, "6");
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The list began with five entries and is written with one for each of the eight rows, because a
  // repeated field cannot have gaps.
  ASSERT_EQ(changes[0].planter().row_tk_output_size(), 8);
  EXPECT_EQ(changes[0].planter().row_tk_output(7), 37);
  // Rows that had no entry are filled with -1. A 0 would assign them to connector 1, pin 1.
  EXPECT_EQ(changes[0].planter().row_tk_output(5), -1);
}

TEST_F(CustomOutputsScreenTest, BackOpensTheRowCountWhichMakesTheMainAndCropPlantersCustom) {
  PlanterConfig config = outputs_planter(16, {});
  config.mutable_planter()->set_make(Planter::PLANTER_MAKE_CUSTOM);
  // A crop carries a planter configuration of its own, so a new row count has to reach it as well
  // as the main planter.
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Corn");
  config.set_crop_active_index(0);
  use_config(config);
  Outputs& screen = shown_screen();
  drain();
  // From the list, Back opens the row count instead of leaving the screen.
  tap_back();
  ASSERT_EQ(screen.selection_window().active_item(), Outputs::kRowCountEntry);
  EXPECT_EQ(screen.selection_window().edit_text(), "16");
  type(screen, "99");
  EXPECT_EQ(take_posted_popups().size(), 1u);
  EXPECT_EQ(screen.selection_window().active_item(), Outputs::kRowCountEntry);
  // Called for its effect: it empties the queue, so the count below covers just the change made by
  // "12".
  committed();
  type(screen, "12");
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].planter().num_rows(), 12u);
  EXPECT_EQ(changes[0].planter().type(), Planter::PLANTER_TYPE_CUSTOM);
  ASSERT_EQ(changes[0].crop_size(), 1);
  EXPECT_EQ(changes[0].crop(0).planter_config().planter().num_rows(), 12u);
  EXPECT_EQ(changes[0].crop(0).planter_config().planter().type(), Planter::PLANTER_TYPE_CUSTOM);
  EXPECT_EQ(screen.selection_window().active_item(), Outputs::kRowsList);
  // Back with the row count open, and Enter with none, leave the screen.
  tap_back();
  // The first Back opens the row count again and this one leaves the screen.
  tap_back();
  EXPECT_EQ(get_current_window(), kOutputsEntryWindow);
}

TEST_F(CustomOutputsScreenTest, AnElectricDrivePlanterIsToldTheScreenOnlyDefinesRepeatedSeeds) {
  PlanterConfig config = outputs_planter(4, {});
  config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
  use_config(config);
  // Drained before the screen is shown, so the single popup counted below comes from showing it.
  drain();
  shown_screen();
  const std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "NOTE:  This screen is ONLY for defining the pinout when repeating seeds.  It does not affect kRotor row "
            "mapping.");
  // The same planter without the drive system set must show the screen with no note.
  use_config(outputs_planter(4, {}));
  drain();
  shown_screen();
  EXPECT_TRUE(take_posted_popups().empty());
}

}  // namespace
}  // namespace Gui::test
