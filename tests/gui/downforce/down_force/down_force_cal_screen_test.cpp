// The load-pin calibration screen (window 7) on the real main window: the
// rows it lists and what they show, the factor entry and its clamping, the
// zeroing of all sensors and the taking out and putting back of one.
#include "gui/downforce/down_force/down_force_cal_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/downforce/down_force/kv_pin_section.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;

constexpr int kLoadPinCalWindow = 7;
constexpr int kCalOpenedFrom = 20;

// Builds the planter these tests start from: rows are active except row 5, and the config holds
// one load-sensor entry per row. Those entries are what make load().row(r) and mutable_row(r)
// valid for r below rows; without them the tests would index an empty list.
PlanterConfig pin_planter(uint32_t rows) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  for (uint32_t r = 0; r < rows; ++r) {
    config.mutable_planter()->add_row_active(r != 5);
    config.mutable_sensors()->mutable_load()->add_row();
  }
  return config;
}

DownForceRowStatus pin_row(uint8_t flags, float load = 0.0f, float factor = 0.065f) {
  DownForceRowStatus row{};
  row.sensor_flags = flags;
  row.average_load = load;
  row.calibration_factor = factor;
  return row;
}

std::string command_hex(const std::string& bytes) {
  std::string text;
  // Holds a space, two hex digits and the terminator, which is the longest piece the format below
  // can write.
  char byte[4];
  // The bytes are taken as unsigned. Where plain char is signed, 0x80 would be passed on as a
  // negative int and %02X would print FFFFFF80.
  for (const unsigned char c : bytes) {
    std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", c);
    text += byte;
  }
  return text;
}

class DownForceCalScreenTest : public HiddenSetupTest {
 protected:
  DownForceCalScreen& shown_screen(int param1 = 0, int param2 = 0) {
    // Another window is shown first, so that the calibration window is really entered anew with
    // these parameters, also when a test calls this again in a loop.
    show_window(kCalOpenedFrom, 0, 0, 1, -1);
    show_window(kLoadPinCalWindow, param1, param2, 1, -1);
    DownForceCalScreen& screen = screen_of_window<DownForceCalScreen>(kLoadPinCalWindow);
    // Takes what opening the two windows left in the GUI inbox, so that a test's later checks
    // start from its own actions.
    take_gui_inbox();
    return screen;
  }
  static void post_rows(const std::vector<std::pair<int, DownForceRowStatus>>& rows) {
    // The block is zeroed first, so a row the caller doesn't name has no sensor flags and isn't
    // listed. Each call posts a complete block, not an addition to the last one, and r must be a
    // valid index into status.rows.
    DownForceStatus status{};
    for (const auto& [r, row] : rows) status.rows[static_cast<std::size_t>(r)] = row;
    post_block(GUI_DATA_IN_DOWN_FORCE, status);
    gui_data()->tick();
  }
  static std::vector<std::string> take_down_force_commands() {
    std::vector<std::string> posted;
    // Drains the whole queue, so a second call reports just what was posted since the first. The
    // leading int32 is read as the type before the packet is cast, because other commands travel
    // in the same queue.
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      if (*static_cast<const int32_t*>(packet) == PROC_CMD_DOWN_FORCE_COMMAND)
        posted.push_back(command_hex(static_cast<const DownForceCommandPacket*>(packet)->command.SerializeAsString()));
      // Packets of other types are dropped from the result but must still be released, since
      // popping hands them to the caller.
      release_data_proc_packet(packet);
    }
    return posted;
  }
  // Taps a touch area of the listed row.
  static void tap_row_area(DownForceCalScreen& screen, int row, int button) {
    // The row is looked up by its number, not by its place in the list: with rows 0, 2 and 3
    // listed, row 3 is the third section.
    for (const Section* section : screen.list().visible()) {
      const auto* pin = dynamic_cast<const KVPinSection*>(section);
      if (pin == nullptr || pin->row() != row) continue;
      const Rect& r = section->rect();
      // The tap goes to fixed offsets within the section, 264 across for the factor and 472 for
      // the state, so it passes through the real touch handling wherever the row is drawn.
      tap(r.x + (button == KVPinSection::kFactorButton ? 264 : 472), r.y + 21);
      return;
    }
    ADD_FAILURE() << "row " << row << " is not listed";
  }
};

TEST(KVPinRowListedTest, ValidReadingsIgnoredActiveRowsAndFaultsAreListed) {
  const PlanterConfig config = pin_planter(8);
  struct Case {
    int row;
    uint8_t flags;
    bool listed;
  };
  // A present sensor is listed. A disabled one is listed if its row is active, which rules out row
  // 5 (inactive) and row 12 (beyond the eight rows). A fault lists the row even when it is
  // inactive, and a row with no flags stays out.
  const Case cases[] = {
      {0, kLoadSensorPresent, true},
      {1, kLoadSensorDisabled, true},
      {5, kLoadSensorDisabled, false},
      {12, kLoadSensorDisabled, false},  // past the row-active list
      {5, kLoadSensorDisabled | kLoadSensorFaulted, true},
      {2, kLoadSensorFaulted, true},
      {3, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(kv_pin_row_listed(pin_row(c.flags), config, c.row), c.listed) << c.row;
}

TEST_F(DownForceCalScreenTest, RowsShowTheirLoadFactorAndState) {
  use_config(pin_planter(8));
  post_rows({{0, pin_row(kLoadSensorPresent, 123.4f, 0.065f)},
             {2, pin_row(kLoadSensorFaulted, 50.0f, 0.07f)},
             {3, pin_row(kLoadSensorPresent | kLoadSensorDisabled, -12.0f, 0.1f)}});
  DownForceCalScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Down Force Calibration");
  ASSERT_EQ(screen.list().visible().size(), 3u);
  struct Expected {
    int row;
    const char* number;
    const char* reading;
    const char* factor;
    const char* state;
    bool yellow;
  };
  // Row numbers are shown from one, so index 3 reads "4". The faulted row was posted with a load
  // of 50 and a factor of 0.07, yet both boxes stay empty. An ignored row that is still present
  // keeps its reading, and 0.1 shows as "100.00".
  const Expected expected[] = {{0, "1", "123", "65.00", "Active", false},
                               {2, "3", "", "", "Faulted", true},
                               {3, "4", "-12", "100.00", "Ignored", true}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.row);
    KVPinSection& row = screen.producer().row(e.row);
    EXPECT_EQ(text_in(row.text_boxes()[KVPinSection::kRowBox]), e.number);
    EXPECT_EQ(text_in(row.text_boxes()[KVPinSection::kReadingBox]), e.reading);
    EXPECT_EQ(text_in(row.text_boxes()[KVPinSection::kFactorBox]), e.factor);
    EXPECT_EQ(text_in(row.text_boxes()[KVPinSection::kStateBox]), e.state);
    EXPECT_EQ((row.text_boxes()[KVPinSection::kStateBox].bg() == RgbColor{1, 1, 0}), e.yellow);
  }
  EXPECT_EQ(text_in(screen.enter_box()), "Zero\nAll");

  EXPECT_EQ(text_in(screen.header_box(kDownForceCalReadingHeader)), "Load Cell\nlbs");

  // Just the units change here; the rows aren't posted again. The load is therefore converted when
  // shown: 123.4 lb is 55.97 kg, which rounds to "56".
  post_units(true);
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(screen.producer().row(0).text_boxes()[KVPinSection::kReadingBox]), "56");
  EXPECT_EQ(text_in(screen.header_box(kDownForceCalReadingHeader)), "Load Cell\nkg") << "the readings' units";
}

TEST(LoadPinFactorTest, EntriesAreDividedByAThousandAndClamped) {
  struct Case {
    const char* typed;
    float stored;
  };
  // Typed values are thousandths and the stored range is 0.01 to 0.5: "600" gives 0.6 and is held
  // at 0.5, "5" gives 0.005 and is raised to 0.01. Hex and exponents aren't honoured: "0x100" read
  // as 256 would store 0.256 and "1e9" would reach the upper limit, but both end at the lower one.
  const Case cases[] = {{"5", 0.01f},   {"600", 0.5f}, {"65", 0.065f}, {"10", 0.01f},    {"500", 0.5f},
                        {"abc", 0.01f}, {"-3", 0.01f}, {"1e9", 0.01f}, {"0x100", 0.01f}, {"500.00", 0.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(load_pin_factor_of_entry(c.typed), c.stored) << c.typed;
}

TEST_F(DownForceCalScreenTest, TheFactorKeypadEditsTheRowOfParam1) {
  struct Case {
    int param1;
    int row;
    const char* typed;
    float stored;
  };
  // A param1 outside the planter's rows, such as 99 or -1, falls back to row 0 instead of being
  // used as an index.
  const Case cases[] = {{3, 3, "65", 0.065f}, {99, 0, "600", 0.5f}, {-1, 0, "5", 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param1);
    use_config(pin_planter(8));
    post_rows({{c.row, pin_row(kLoadSensorPresent, 10.0f, 0.08f)}});
    DownForceCalScreen& screen = shown_screen(c.param1, DownForceCalScreen::kFactorEntry);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), DownForceCalScreen::kFactorEntry);
    EXPECT_EQ(std::string(editor.title_box().text()),
              "Row " + std::to_string(c.row + 1) + " Tessik Pin Calibration Factor");
    // The keypad starts from the posted calibration factor, 0.08 times a thousand, since this
    // config sets no gain. Enter then writes the new factor to the row's gain in the config.
    EXPECT_EQ(editor.edit_text(), "80.00");
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].sensors().load().row(c.row).gain(), c.stored);
    EXPECT_FALSE(editor.is_open());
  }
}

TEST_F(DownForceCalScreenTest, TouchingAFactorOpensItsKeypadWithTheFactorySetting) {
  PlanterConfig config = pin_planter(8);
  config.mutable_planter()->set_make(veltrin::config::PlanterConfig_Planter::PLANTER_MAKE_KINZE);
  use_config(config);
  post_rows({{4, pin_row(kLoadSensorPresent, 10.0f, 0.08f)}});
  DownForceCalScreen& screen = shown_screen();
  tap_row_area(screen, 4, KVPinSection::kFactorButton);
  // The keypad opens within the screen, so the current window must not change.
  EXPECT_EQ(get_current_window(), kLoadPinCalWindow);
  EXPECT_EQ(screen.edited_row(), 4);
  EXPECT_EQ(screen.selection_window().active_item(), DownForceCalScreen::kFactorEntry);
  const std::vector<std::string> messages = popup_messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("The factory setting for Kinze is ", 0), 0u) << messages[0];
}

TEST_F(DownForceCalScreenTest, ZeroAllAsksThenPostsOnlyTheAutoZeroField) {
  use_config(pin_planter(8));
  DownForceCalScreen& screen = shown_screen();
  tap_enter();
  const std::vector<std::string> messages = popup_messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "You are about to calibrate all of the down force sensors to zero.  Raise the planter before proceeding.  "
            "Continue with zero calibration?");
  EXPECT_TRUE(take_down_force_commands().empty());
  // Answer 2 declines and answer 1 accepts. Nothing may be posted before the acceptance, as
  // zeroing needs the planter raised first.
  screen.on_popup_answer(DownForceCalScreen::kZeroAllTag, 2);
  EXPECT_TRUE(take_down_force_commands().empty());
  screen.on_popup_answer(DownForceCalScreen::kZeroAllTag, 1);
  // 0x20 is the protobuf tag of field 4 as a varint and 01 is true. Comparing the full bytes also
  // proves that no other field was set.
  EXPECT_EQ(take_down_force_commands(), std::vector<std::string>{"20 01"});
}

TEST_F(DownForceCalScreenTest, AnIgnoredRowIsPutBackAtOnceAndAnotherAsksFirst) {
  PlanterConfig config = pin_planter(8);
  config.mutable_sensors()->mutable_load()->mutable_row(3)->set_enabled(false);
  config.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  use_config(config);
  post_rows({{3, pin_row(kLoadSensorPresent | kLoadSensorDisabled)}, {1, pin_row(kLoadSensorPresent)}});
  DownForceCalScreen& screen = shown_screen();

  tap_row_area(screen, 3, KVPinSection::kStateButton);
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].sensors().load().row(3).enabled());
  // 1A 04 opens field 3 as a nested message of four bytes: 08 03 is its field 1, the zero-based
  // row 3, and 18 01 sets its field 3 to true.
  EXPECT_EQ(take_down_force_commands(), std::vector<std::string>{"1A 04 08 03 18 01"});
  EXPECT_TRUE(popup_messages().empty());

  tap_row_area(screen, 1, KVPinSection::kStateButton);
  EXPECT_TRUE(committed().empty());
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "Are you sure you want to disable the load sensor on row 2?\n\nRow 2 will not be used in dashboard "
            "averages or Kalvorn control.");
  ASSERT_TRUE(popups[0].callback);
  // The popup was taken out of the queue, so its callback is called directly. Declining leaves the
  // config alone; accepting disables row index 1, which the message calls row 2.
  popups[0].callback(2);
  EXPECT_TRUE(committed().empty());
  popups[0].callback(1);
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].sensors().load().row(1).enabled());
  // Taking a sensor out is done through the config alone, whereas putting one back also posted a
  // command.
  EXPECT_TRUE(take_down_force_commands().empty());
}

}  // namespace
}  // namespace Gui::test
