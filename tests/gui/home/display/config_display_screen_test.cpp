// The display settings screen (window 52) over a running configuration
// manager: its button and box tables, the values it shows, each editor
// item storing through its setter (and the crop's step through a change
// set), the mode command, the auto-scroll pages with their arrows, the
// ways out and the drawing.
#include "gui/home/display/config_display_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/crops/active_crop.h"
#include "config/text/values/string_parse.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/dashboard_base/tiles/bottom_strip_state.h"
#include "gui/widgets/palette.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

namespace item = display_item;
using config_test::make_folder;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;
using veltrin::protobuf::SystemCommand;

// Follows a touch on the display settings screen from button to editor item to the value kept. Two
// stores are involved: the display settings, saved to config/config.txt, and the planter
// configuration, which holds the crops with their own population step. The system mode is in
// neither: it arrives as a posted system info record, and a change goes out as a command. The item
// tells which editor is open; kNone means the button page, and an item passed on opening starts
// the screen inside that editor.
constexpr int kDisplayWindow = 52;
constexpr int kDisplayPreviousWindow = 5;
constexpr Point kDisplayContentOrigin{1, 51};

class ConfigDisplayScreenTest : public SettingsScreenTest {
 protected:
  // Window 5 is shown first as the window that Back returns to. param1 is the item to open at
  // once; -1 opens the button page.
  ConfigDisplayScreen& open(int param1 = -1) {
    show_window(kDisplayPreviousWindow, 0, 0, 1, -1);
    return shown<ConfigDisplayScreen>(kDisplayWindow, param1);
  }
  void tap_button(ConfigDisplayScreen& screen, int index) { tap_rect(screen.button(index).rect()); }
  // The system mode and demo flag as the data processing thread reports them.
  void report_mode(int mode, bool demo) {
    system_info_data record{};
    record.system_mode = static_cast<uint8_t>(mode);
    record.flags = demo ? 1 : 0;
    // The packet is built in memory from gui_in_alloc and handed over by gui_in_post, so it is not
    // freed here. settle lets the screen take it in before the caller looks.
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket));
    ThreadComm::gui_in_post(new (memory) GuiSystemInfoPacket{GUI_DATA_IN_SYSTEM_INFO, record});
    settle();
  }
  // Joins text and suffix, which a box keeps apart, and treats a null one as empty, so that a
  // value such as 60% can be compared as one string.
  static std::string value_of(ConfigDisplayScreen& screen, int button) {
    TextBox& box = screen.button(button).value_box();
    const char* text = box.text();
    const char* suffix = box.suffix();
    return std::string(text != nullptr ? text : "") + (suffix != nullptr ? suffix : "");
  }
  static std::string text_of(TextBox& box) {
    const char* text = box.text();
    return text != nullptr ? text : "";
  }
  // The factory configuration's active crop, "Corn", with its active flag and step.
  void plant_corn(bool active, uint32_t step) {
    // The whole crop list is copied into the edit first, because mutable_crop with an index needs
    // an element that is already there. The active index must therefore be valid before this is
    // called. A failed ASSERT in the lambda leaves only the lambda.
    const PlanterConfig current = config_in_force();
    commit_config([&](PlanterConfig& config) {
      *config.mutable_crop() = current.crop();
      PlanterConfig_Crop* crop = config.mutable_crop(static_cast<int>(current.crop_active_index()));
      ASSERT_EQ(crop->ryzel().name(), "Corn");
      crop->set_active(active);
      crop->set_display_population_adjustment(step);
    });
  }
  static uint32_t crop_step() {
    return veltrin::config::active_crop(config_in_force()).display_population_adjustment();
  }
};

TEST_F(ConfigDisplayScreenTest, TheTablesLayOutSixteenButtonsAndFourBoxes) {
  struct ButtonRow {
    Rect rect;
    const char* label;
    int layout;
    int window;  // -1: none
    int item;    // -1: none
  };
  // Four columns start 135 apart with a width of 133, and four rows 96 apart with a height of 94,
  // which leaves gaps of 2. Entries 11, 13 and 14 have neither a window nor an item; later tests
  // cover what a touch on them does.
  const ButtonRow buttons[kDisplayButtonCount] = {
      {{0, 46, 133, 94}, "Dashboard\nView", 0, 71, -1},
      {{135, 46, 133, 94}, "Sound\nSettings", 0, 173, 0},
      {{270, 46, 133, 94}, "Date/\nTime", 0, 171, 0},
      {{405, 46, 133, 94}, "Dashboard\nMinichart\nAuto Scroll", 0, -1, item::kAutoscrollPages},
      {{0, 142, 133, 94}, "Screen\nBrightness", 1, 53, -1},
      {{135, 142, 133, 94}, "Row\nFailure", 1, -1, item::kRowFailure},
      {{270, 142, 133, 94}, "Down Force\nMode", 1, -1, item::kDownForceMode},
      {{405, 142, 133, 94}, "Units", 1, -1, item::kUnits},
      {{0, 238, 133, 94}, "Field\nSummary", 1, -1, item::kSummaryMode},
      {{135, 238, 133, 94}, "Quick Adjust\nPopulation", 1, -1, item::kPopulationStep},
      {{270, 238, 133, 94}, "Quad Map\nZoom", 1, -1, item::kZoom},
      {{405, 238, 133, 94}, "Field\nSummary", 0, -1, -1},
      {{0, 334, 133, 94}, "Calibrate\nTouch\nScreen", 0, 3, 0},
      {{135, 334, 133, 94}, "Reboot\nDisplay\nUnit", 0, -1, -1},
      {{270, 334, 133, 94}, "Streaming\nCoverage", 1, -1, -1},
      {{405, 334, 133, 94}, "Advanced\nSetup", 0, 70, 0},
  };
  for (int i = 0; i < kDisplayButtonCount; ++i) {
    SCOPED_TRACE(i);
    const ButtonRow& row = buttons[i];
    const SettingButtonDescriptor& entry = config_display_buttons[static_cast<std::size_t>(i)];
    EXPECT_EQ(entry.index, i);
    EXPECT_EQ(entry.style, 10);
    EXPECT_EQ(entry.rect, row.rect);
    EXPECT_STREQ(entry.label.text_spec().message_id, row.label);
    EXPECT_EQ(entry.layout, row.layout);
    EXPECT_EQ(entry.target_window, row.window);
    EXPECT_EQ(entry.target_item, row.item);
  }
  struct BoxRow {
    Rect rect;
    int font;
    int min_font;
  };
  const BoxRow boxes[kDisplayTextBoxCount] = {{{550, 244, 80, 32}, 16, 14},
                                              {{1, 56, 540, 56}, 18, 16},
                                              {{550, 244, 80, 32}, 16, 14},
                                              {{550, 340, 80, 32}, 16, 14}};
  for (int i = 0; i < kDisplayTextBoxCount; ++i) {
    SCOPED_TRACE(i);
    const TextBoxDescriptor& entry = config_display_text_boxes[static_cast<std::size_t>(i)];
    EXPECT_EQ(entry.id, i);
    EXPECT_EQ(entry.rect, boxes[i].rect);
    EXPECT_EQ(entry.font_size, boxes[i].font);
    EXPECT_EQ(entry.min_font_size, boxes[i].min_font);
  }
  ConfigDisplayScreen& screen = open();
  // Button rectangles in the table are relative to the content origin: button 15 at 405, 334 is
  // shown at 406, 385. The mode box keeps its table position.
  const Rect moved{405 + kDisplayContentOrigin.x, 334 + kDisplayContentOrigin.y, 133, 94};
  EXPECT_EQ(screen.button(15).rect(), moved);
  EXPECT_EQ(screen.text_box(kDisplayModeBox).rect(), (Rect{550, 244, 80, 32}));
}

TEST_F(ConfigDisplayScreenTest, EachButtonShowsItsSettingAndTheModeBoxTheSystemMode) {
  {
    // display_config is written directly under its mutex, and the block ends the lock before the
    // setter and the screen use the settings.
    std::lock_guard lock(display_config_mutex);
    display_config.backlight_mode = 1;
    display_config.automatic_backlight_adjustment = -7;
    display_config.manual_backlight_intensity = 60;
    display_config.row_failure_details_mode = 2;
    display_config.down_force_display_mode = 1;
    display_config.end_of_pass_summary_mode = 1;
    display_config.population_adjustment = 2500;
    display_config.quad_map_zoom_level = 4;
    display_config.streaming_coverage_mode = 1;
    display_config.autoscroll_delay = 15;
  }
  ThreadComm::set_display_units(1);
  ConfigDisplayScreen& screen = open();
  // In backlight mode 1 the brightness button shows the adjustment, -7%, and not the manual 60.
  // Zoom level 4 reads 25%.
  const std::vector<std::pair<int, std::string>> values = {
      {kDisplayBrightnessButton, "-7%"}, {kDisplayRowFailureButton, "No Action"},  {kDisplayDownForceButton, "Average"},
      {kDisplayUnitsButton, "Metric"},   {kDisplaySummaryModeButton, "Last Pass"}, {kDisplayPopulationButton, "2500"},
      {kDisplayZoomButton, "25%"},       {kDisplayCoverageButton, "Enabled"},
  };
  for (const auto& [button, text] : values) EXPECT_EQ(value_of(screen, button), text) << button;
  EXPECT_EQ(text_of(screen.text_box(kDisplayDelayBox)) + screen.text_box(kDisplayDelayBox).suffix(), "15 Seconds");

  // Level 3 has no text: the zoom button keeps the one it had.
  {
    std::lock_guard lock(display_config_mutex);
    display_config.quad_map_zoom_level = 3;
    // Changing the backlight mode in the same step proves that the screen did refresh: the
    // brightness turns to 60% while the zoom text stands.
    display_config.backlight_mode = 0;
  }
  ThreadComm::set_display_units(0);
  settle();
  EXPECT_EQ(value_of(screen, kDisplayZoomButton), "25%");
  EXPECT_EQ(value_of(screen, kDisplayBrightnessButton), "60%");

  struct ModeCase {
    int mode;
    bool demo;
    const char* text;
  };
  // The demo flag changes the text of modes 0 and 1. Mode 2 reads Sidedress although demo is set,
  // and mode 3 has no text.
  const ModeCase modes[] = {{0, false, "Planting"}, {0, true, "P. Demo"},   {1, false, "Replay"}, {1, true, "R. Demo"},
                            {2, true, "Sidedress"}, {4, false, "CX Ultra"}, {3, false, ""}};
  for (const ModeCase& c : modes) {
    SCOPED_TRACE(c.text);
    report_mode(c.mode, c.demo);
    EXPECT_EQ(text_of(screen.text_box(kDisplayModeBox)), c.text);
  }
}

// Each list item of a button: the row touched is stored through the
// setter, saved, shown, and the list closes.
TEST_F(ConfigDisplayScreenTest, AListRowIsStoredSavedAndShownAndTheListCloses) {
  struct Case {
    int button;
    int row;
    int8_t DisplayConfig::*field;
    int8_t stored;
    const char* shown;
    const char* saved_line;
  };
  // The row touched and the value stored are the same number except for the zoom, where row 1
  // stores level 2, shown as 50%. The file holds names for the first four settings and the bare
  // number for the zoom.
  const Case cases[] = {
      {kDisplayUnitsButton, 1, &DisplayConfig::display_units, 1, "Metric", "display_units=Metric"},
      {kDisplaySummaryModeButton, 2, &DisplayConfig::end_of_pass_summary_mode, 2, "Entire Field",
       "end_of_pass_summary_mode=Entire Field"},
      {kDisplayRowFailureButton, 1, &DisplayConfig::row_failure_details_mode, 1, "Jump to Dash",
       "row_failure_details_mode=Jump to Dash"},
      {kDisplayDownForceButton, 1, &DisplayConfig::down_force_display_mode, 1, "Average",
       "down_force_display_mode=Average"},
      {kDisplayZoomButton, 1, &DisplayConfig::quad_map_zoom_level, 2, "50%", "quad_map_zoom_level=2"},
  };
  ConfigDisplayScreen& screen = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    tap_button(screen, c.button);
    ASSERT_NE(screen.item(), item::kNone);
    tap_row(screen, c.row);
    EXPECT_EQ(screen.item(), item::kNone);
    EXPECT_EQ(stored_display_settings().*c.field, c.stored);
    EXPECT_EQ(value_of(screen, c.button), c.shown);
    // The added line end makes the match cover the whole value, so that level 2 cannot be found at
    // the start of a longer number.
    EXPECT_NE(read_file_text("config/config.txt").find(std::string(c.saved_line) + "\n"), std::string::npos);
  }
  EXPECT_TRUE(take_popups().empty());
}

TEST_F(ConfigDisplayScreenTest, TheListOpensOnTheCurrentValue) {
  ThreadComm::set_end_of_pass_summary_mode(2);
  // 777 matches none of the fixed steps, so the list falls back on its last row, index 5.
  ThreadComm::set_population_adjustment(777, true);
  ConfigDisplayScreen& screen = open();
  tap_button(screen, kDisplaySummaryModeButton);
  EXPECT_EQ(screen.selection_window().selected_row(), 2);
  EXPECT_EQ(screen.selection_window().text_at(2, 0), "Entire Field");
  tap_back();
  tap_button(screen, kDisplayPopulationButton);
  EXPECT_EQ(screen.selection_window().row_count(), 6);
  EXPECT_EQ(screen.selection_window().selected_row(), 5) << "no step is 777: Custom";
}

TEST_F(ConfigDisplayScreenTest, TheQuickPopulationStepGoesToTheDisplayAndTheActiveCrop) {
  // The crop and the display start from different steps, 1000 and 2500, so the preselected row
  // shows which one the list follows: row 3 stands for 2500. One touch then writes 500 to both.
  plant_corn(true, 1000);
  ThreadComm::set_population_adjustment(2500, true);
  ConfigDisplayScreen& screen = open();
  tap_button(screen, kDisplayPopulationButton);
  EXPECT_EQ(screen.selection_window().selected_row(), 3) << "the display's step";
  tap_row(screen, 1);
  EXPECT_EQ(screen.item(), item::kNone);
  EXPECT_EQ(stored_display_settings().population_adjustment, 500);
  EXPECT_EQ(crop_step(), 500u);
  EXPECT_EQ(value_of(screen, kDisplayPopulationButton), "500");

  // "Custom" opens the keypad, which the setter's range holds to 1..20000.
  tap_button(screen, kDisplayPopulationButton);
  tap_row(screen, 5);
  ASSERT_EQ(screen.item(), item::kPopulationStepCustom);
  EXPECT_EQ(screen.selection_window().edit_text(), "500");
  // 0 is below the range, so it is refused and the keypad must stay open for another try; 1234
  // then reaches both stores.
  type_and_enter(screen, "0");
  EXPECT_EQ(take_popups(), std::vector<std::string>{"Error setting the population adjustment."});
  EXPECT_EQ(screen.item(), item::kPopulationStepCustom);
  type_and_enter(screen, "1234");
  EXPECT_EQ(screen.item(), item::kNone);
  EXPECT_EQ(stored_display_settings().population_adjustment, 1234);
  EXPECT_EQ(crop_step(), 1234u);
}

TEST_F(ConfigDisplayScreenTest, ACropStepTheCropRefusesShowsWhyAndKeepsTheItem) {
  // Without an active crop the edit is refused; the display keeps the step.
  commit_config([](PlanterConfig& config) { config.set_crop_active_index(99); });
  ConfigDisplayScreen& screen = open();
  // This snapshot is compared in serialised form below, which shows that the refused edit changed
  // nothing in the configuration.
  const PlanterConfig before = config_in_force();
  tap_button(screen, kDisplayPopulationButton);
  tap_row(screen, 0);
  // The two stores do not change together: the display takes the new step of 100 although the crop
  // edit fails.
  EXPECT_EQ(stored_display_settings().population_adjustment, 100);
  EXPECT_EQ(take_popups(), std::vector<std::string>{"Invalid crop"});
  EXPECT_EQ(screen.item(), item::kPopulationStep);
  EXPECT_EQ(config_in_force().SerializeAsString(), before.SerializeAsString());

  // An inactive crop's own step is limited by the crop's limits alone.
  commit_config([](PlanterConfig& config) { config.set_crop_active_index(0); });
  // The active index had to be made valid again first, since plant_corn addresses the crop by it.
  plant_corn(false, 1000);
  ConfigDisplayScreen& again = open(item::kCropPopulationStepCustom);
  ASSERT_EQ(again.item(), item::kCropPopulationStepCustom);
  EXPECT_EQ(again.selection_window().edit_text(), "1000");
  type_and_enter(again, "30000");
  const std::vector<std::string> popups = take_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_NE(popups[0].find("population adjustment"), std::string::npos) << popups[0];
  EXPECT_EQ(again.item(), item::kCropPopulationStepCustom);
  EXPECT_EQ(crop_step(), 1000u);
  EXPECT_EQ(stored_display_settings().population_adjustment, 100) << "an inactive crop leaves the display's step";
}

TEST_F(ConfigDisplayScreenTest, OpenedForTheCropStepItReturnsToItsCaller) {
  plant_corn(true, 1000);
  // With the item given on opening, a stored value leads back to the window before this one
  // instead of to the button page. Row 2 is 1000 and row 3 is 2500; as the crop is active, the
  // display follows.
  ConfigDisplayScreen& screen = open(item::kCropPopulationStep);
  ASSERT_EQ(screen.item(), item::kCropPopulationStep);
  EXPECT_EQ(screen.selection_window().selected_row(), 2);
  tap_row(screen, 3);
  EXPECT_EQ(get_current_window(), kDisplayPreviousWindow);
  EXPECT_EQ(crop_step(), 2500u);
  EXPECT_EQ(stored_display_settings().population_adjustment, 2500);
}

TEST_F(ConfigDisplayScreenTest, TheModeListPostsTheSystemCommandAsTheModeRequires) {
  struct Case {
    const char* name;
    int mode;
    bool demo;
    int row;  // 0 Planting, 1 Sidedress, 2 Planting Demo, 3 Calvex Ultra
    bool demo_files;
    bool save_demo_config;
    const char* command;  // ShortDebugString, or null for none
    bool notice;
    int item_after;
  };
  // Choosing the mode in force posts nothing and closes the list. Sidedress is posted with demo
  // mode enabled, while planting from demo needs only the demo flag cleared, because the system
  // mode is 0 already. Leaving sidedress for row 3 changes both, to mode 4 and demo off. The demo
  // without files is refused and keeps the list open, hence kMode as the item after.
  const Case cases[] = {
      {"planting again", 0, false, 0, true, false, nullptr, false, item::kNone},
      {"sidedress", 0, false, 1, false, false, "system_mode: 2 demo_mode_enabled: true", true, item::kNone},
      {"sidedress, demo kept", 0, false, 1, false, true, "system_mode: 2 demo_mode_enabled: true", false, item::kNone},
      {"sidedress in sidedress", 2, true, 1, false, false, nullptr, false, item::kNone},
      {"demo without files", 0, false, 2, false, false, nullptr, false, item::kMode},
      {"demo", 0, false, 2, true, false, "demo_mode_enabled: true", true, item::kNone},
      {"planting from demo", 0, true, 0, false, false, "demo_mode_enabled: false", false, item::kNone},
      {"test stand from sidedress", 2, true, 3, false, false, "system_mode: 4 demo_mode_enabled: false", false,
       item::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files left from an earlier round would make the demo available to the case that must be
    // refused, so the folder is removed first. An empty file of the right name is enough to count
    // as demo data.
    std::filesystem::remove_all("simdata");
    if (c.demo_files) {
      make_folder("simdata");
      write_file_text("simdata/sim_data_gps.txt", "");
    }
    // This option is global: with it set, the notice about unsaved changes is left out. The last
    // case leaves it at 0.
    opt::save_demo_config = c.save_demo_config ? 1 : 0;
    report_mode(c.mode, c.demo);
    ConfigDisplayScreen& screen = open();
    // On the button page the up arrow opens the mode list.
    tap_up();
    ASSERT_EQ(screen.item(), item::kMode);
    EXPECT_EQ(screen.selection_window().text_at(c.row, 0),
              std::vector<std::string>({"Planting\nMode", "Sidedress\nMode", "Planting\nDemo Mode",
                                        "Calvex\nUltra Mode"})[static_cast<std::size_t>(c.row)]);
    tap_row(screen, c.row);
    const std::vector<SystemCommand> commands = take_commands();
    if (c.command == nullptr) {
      EXPECT_TRUE(commands.empty());
    } else {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0].ShortDebugString(), c.command);
    }
    const std::vector<std::string> popups = take_popups();
    const bool noticed =
        std::find(popups.begin(), popups.end(),
                  "Please note: Any configuration changes made while demo mode is active will not be saved.") !=
        popups.end();
    EXPECT_EQ(noticed, c.notice);
    if (c.row == 2 && !c.demo_files) {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_NE(popups[0].find("No demo files were found"), std::string::npos);
    }
    EXPECT_EQ(screen.item(), c.item_after);
  }
}

TEST_F(ConfigDisplayScreenTest, TheModeListPreselectsTheCurrentMode) {
  struct Case {
    int mode;
    bool demo;
    int row;
  };
  // Demo selects row 2 only for planting: mode 2 with demo stays on row 1. Replay, mode 1, has no
  // row in the list, which gives -1.
  for (const Case& c : {Case{0, false, 0}, Case{2, true, 1}, Case{0, true, 2}, Case{4, false, 3}, Case{1, false, -1}}) {
    SCOPED_TRACE(c.mode * 10 + c.demo);
    report_mode(c.mode, c.demo);
    ConfigDisplayScreen& screen = open(item::kMode);
    EXPECT_EQ(screen.selection_window().selected_row(), c.row);
  }
}

TEST_F(ConfigDisplayScreenTest, TheAutoScrollPagesAreCheckedStoredAndTheirArrowsLeadOn) {
  std::array<uint8_t, kAutoscrollPageCount> pages{};
  // Pages 0 and 3 start checked. Touching row 8 later sets it and touching row 0 clears it, which
  // leaves 3 and 8 in the stored array.
  pages[0] = pages[3] = 1;
  ThreadComm::set_autoscroll_pages(pages);
  commit_config([](PlanterConfig& config) {
    config.mutable_down_force()->set_down_force_system(
        veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  });
  ConfigDisplayScreen& screen = open();
  tap_button(screen, 3);
  ASSERT_EQ(screen.item(), item::kAutoscrollPages);
  SelectionWindow& editor = screen.selection_window();
  EXPECT_EQ(editor.rect(), (Rect{1, 91, 538, 388}));
  ASSERT_EQ(editor.row_count(), kAutoscrollPageCount);
  EXPECT_EQ(editor.text_at(8, 0), "Kalvorn");
  EXPECT_EQ(editor.text_at(11, 0), "kDose Product 2");
  EXPECT_TRUE(editor.has_check_mark(0));
  EXPECT_FALSE(editor.has_check_mark(1));
  EXPECT_TRUE(editor.has_check_mark(3));
  EXPECT_FALSE(screen.text_box(kDisplayPagesNoteBox).hidden());
  EXPECT_FALSE(screen.text_box(kDisplayAutoscrollBox).hidden());
  EXPECT_TRUE(screen.text_box(kDisplayModeBox).hidden());

  tap_row(screen, 8);  // toggles the Kalvorn page, stored in the Nimbrel page's place
  tap_row(screen, 0);
  // From the pages the up arrow leads to the mode item and the down arrow to the delay. A choice
  // in either returns to the pages, not to the button page.
  tap_up();
  std::array<uint8_t, kAutoscrollPageCount> expected{};
  expected[3] = expected[8] = 1;
  EXPECT_EQ(stored_display_settings().autoscroll_pages, expected);
  ASSERT_EQ(screen.item(), item::kAutoscrollMode);
  tap_row(screen, 1);
  EXPECT_EQ(stored_display_settings().dashboard_autoscroll_mode, 1);
  ASSERT_EQ(screen.item(), item::kAutoscrollPages);
  EXPECT_EQ(text_of(screen.text_box(kDisplayAutoscrollBox)), "Disabled");
  EXPECT_EQ(screen.text_box(kDisplayAutoscrollBox).bg(), (RgbColor{1, 1, 0}));

  tap_down();
  ASSERT_EQ(screen.item(), item::kAutoscrollDelay);
  EXPECT_EQ(editor.text_at(2, 0), "10 seconds");
  // Row 2 is 10 seconds and row 3 is 15: the seconds are stored, not the row number.
  tap_row(screen, 3);
  EXPECT_EQ(stored_display_settings().autoscroll_delay, 15);
  EXPECT_EQ(screen.item(), item::kAutoscrollPages);
  tap_enter();
  EXPECT_EQ(screen.item(), item::kNone);
}

TEST_F(ConfigDisplayScreenTest, BackStepsOutOfTheSubItemsThenLeaves) {
  // Back leaves one level at a time: from the keypad to the step list, then to the buttons, and
  // from the delay to the pages first. The window itself is left only when no item is open.
  ConfigDisplayScreen& screen = open();
  tap_button(screen, kDisplayPopulationButton);
  tap_row(screen, 5);
  ASSERT_EQ(screen.item(), item::kPopulationStepCustom);
  tap_back();
  EXPECT_EQ(screen.item(), item::kPopulationStep);
  tap_back();
  EXPECT_EQ(screen.item(), item::kNone);
  tap_button(screen, 3);
  tap_down();
  ASSERT_EQ(screen.item(), item::kAutoscrollDelay);
  tap_back();
  EXPECT_EQ(screen.item(), item::kAutoscrollPages);
  tap_back();
  EXPECT_EQ(screen.item(), item::kNone);
  EXPECT_EQ(get_current_window(), kDisplayWindow);
  tap_back();
  EXPECT_EQ(get_current_window(), kDisplayPreviousWindow);

  // Opened straight into an item, Back leaves from it.
  ConfigDisplayScreen& units = open(item::kUnits);
  ASSERT_EQ(units.item(), item::kUnits);
  tap_back();
  EXPECT_EQ(get_current_window(), kDisplayPreviousWindow);
}

TEST_F(ConfigDisplayScreenTest, TheRebootQuestionsYesShowsTheNoticeAndEndsTheProgramForItsRestart) {
  // This log line is the sign that the main loop has been told to end. It must be absent until the
  // loop below has run.
  constexpr char kRestartLine[] = "GUI: leaving the main loop so that the application restarts";
  ConfigDisplayScreen& screen = open();
  tap_button(screen, kDisplayRebootButton);
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].message, "Are you sure you want to reboot?");
  EXPECT_EQ(popups_[0].buttons[0], "Yes");
  EXPECT_EQ(popups_[0].buttons[1], "No");
  popups_.clear();
  take_log_lines();
  // Answers count from 1, so 2 is No and 1 is Yes. No must lead to neither a popup nor a restart.
  screen.on_popup_answer(0, 2);
  settle();
  EXPECT_TRUE(popups_.empty());
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), kRestartLine), 0);
  screen.on_popup_answer(0, 1);
  settle();
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].message, "Rebooting system ...");
  EXPECT_TRUE(popups_[0].priority);
  EXPECT_EQ(popups_[0].buttons, (std::array<std::string, 3>{"", "", ""}));
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), kRestartLine), 0);
  // Once the notice has shown, the main loop ends for the restart.
  bool gave_up = false;
  // If the loop never ended, gtk_main would block the test run, so a 30 second timer quits it and
  // records that in gave_up. The callback has no captures and gets the flag by pointer, which
  // stays valid because this function is still waiting in gtk_main.
  const guint guard = g_timeout_add_seconds(
      30,
      [](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        gtk_main_quit();
        return G_SOURCE_REMOVE;
      },
      &gave_up);
  gtk_main();
  // A timer that has fired removes itself by returning G_SOURCE_REMOVE, so its id may be removed
  // here only if it did not fire.
  if (!gave_up) g_source_remove(guard);
  EXPECT_FALSE(gave_up) << "the main loop did not end after the reboot's Yes";
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), kRestartLine), 1);
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(ConfigDisplayScreenTest, FieldSummaryOpensTheDashboardOnTheWholeFieldOutsideSidedress) {
  reset_bottom_strip_state();
  ConfigDisplayScreen& screen = open();
  // Two buttons carry the label Field Summary: this one leads to the dashboard, while the one
  // behind kDisplaySummaryModeButton opens a list.
  tap_button(screen, kDisplaySummaryButton);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_EQ(bottom_strip_state().strip_tile, kFieldSummaryStrip);

  reset_bottom_strip_state();
  report_mode(2, true);
  // Taken after the reset, to show that the field summary was not selected beforehand and that
  // finding it after the touch could only be the touch's doing.
  const int32_t before = bottom_strip_state().strip_tile;
  ConfigDisplayScreen& sidedress = open();
  tap_button(sidedress, kDisplaySummaryButton);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_NE(bottom_strip_state().strip_tile, kFieldSummaryStrip);
  EXPECT_EQ(before == kFieldSummaryStrip, false);
  // The strip state outlives the screen, so it is reset for the tests that follow.
  reset_bottom_strip_state();
}

TEST_F(ConfigDisplayScreenTest, StreamingCoverageTogglesAtATouch) {
  // No row has to be picked here: a touch flips the stored value at once, to 1 and then back to 0.
  ConfigDisplayScreen& screen = open();
  tap_button(screen, kDisplayCoverageButton);
  EXPECT_EQ(stored_display_settings().streaming_coverage_mode, 1);
  EXPECT_EQ(value_of(screen, kDisplayCoverageButton), "Enabled");
  tap_button(screen, kDisplayCoverageButton);
  EXPECT_EQ(stored_display_settings().streaming_coverage_mode, 0);
  EXPECT_TRUE(take_popups().empty());
}

TEST_F(ConfigDisplayScreenTest, TheDrawingShowsThePanelTabsAndButtonsOrTheEditorWithItsNote) {
  ConfigDisplayScreen& screen = open();
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  // The panel behind the buttons, the selected "Systems" tab and the up cell's mode box.
  EXPECT_NE(at(300, 96), pixel_of(kBlue));
  // Tabs are 89 wide from x 2: 2 + 89 + 15 = 106 lies in the second, the selected one, and 17 in
  // the first, which has the unselected colour.
  EXPECT_EQ(at(2 + 89 + 15, 93), (Pixel{102, 27, 24}));
  EXPECT_EQ(at(2 + 15, 93), (Pixel{9, 100, 33}));
  EXPECT_EQ(at(5, 60), (Pixel{9, 100, 33}));
  const Rect units = screen.button(kDisplayUnitsButton).rect();
  // The box is found by contrast: the middle of the button must differ from a point 3 pixels
  // inside its left edge at the same height.
  EXPECT_NE(at(units.x + units.w / 2, units.y + 60), at(units.x + 3, units.y + 60)) << "the value box";

  commit_config([](PlanterConfig& config) {
    config.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  });
  tap_button(screen, kDisplayPopulationButton);
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  EXPECT_NE(at(300, 96), pixel_of(kBlue));
  // The note about the arrows is drawn over the list's top in white.
  int white = 0;
  // Which pixels the text covers depends on the font, so white pixels are counted over an area of
  // 538 x 60 and more than 100 are asked for.
  for (int x = 1; x < 539; ++x) {
    for (int y = 101; y < 161; ++y) white += at(x, y) == (Pixel{255, 255, 255}) ? 1 : 0;
  }
  EXPECT_GT(white, 100);
  EXPECT_TRUE(screen.text_box(kDisplayModeBox).hidden());
}

}  // namespace
}  // namespace Gui::test
