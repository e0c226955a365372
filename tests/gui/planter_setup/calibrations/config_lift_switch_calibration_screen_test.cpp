// The lift switch calibration screen (window 47) driven through the main
// window's handlers: its button and text-box table, the captured and the
// typed calibration, what reaches the configuration manager, the popups,
// the steps the keys lead to, and its debug lines.
#include "gui/planter_setup/calibrations/config_lift_switch_calibration_screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_tree_check.h"
#include "ct_generated/ct_wrappers.h"
#include "dataproc/lift/planter_lift_state.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "packets/gui_lift_state_block.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;

constexpr int kLiftCalWindow = 47;
constexpr int kPreviousWindow = 5;
// The table gives rectangles relative to the content area, while a built button reports them with
// this offset added: {20, 40} in the table becomes {21, 91} on the screen.
constexpr Point kContentOrigin{1, 51};

// Leaves cal_status unset. The tests still expect calibration_exists() to be true with these
// values, so the screen must recognise a calibration without being given a status.
PlanterConfig calibrated(float lowered, float lifted, float planting) {
  PlanterConfig config;
  auto* lift = config.mutable_sensors()->mutable_lift();
  lift->set_lowered_percentage(lowered);
  lift->set_lifted_percentage(lifted);
  lift->set_planting_percentage(planting);
  return config;
}

// Takes the configuration by value and returns the changed copy. The tests rely on pcs_expected
// alone to turn on engagement_mode().
PlanterConfig with_planter_control(PlanterConfig config) {
  config.mutable_planter_control()->set_pcs_expected(true);
  return config;
}

class LiftSwitchCalibrationScreenTest : public CropScreenTest {
 protected:
  // The lift inputs the GUI data carries.
  struct LiftInputs {
    // With every default left in place neither module is present. Designated initialisers must
    // name the members in this order, so moving one breaks the callers that skip over others.
    uint8_t lintrel_present = 0;
    float lintrel_percent = 0.0f;
    uint8_t srm_present = 0;
    uint8_t srm_state = 0;
    float srm_percent = 0.0f;
  };
  // Writes all five inputs on each call, zeros included, so a module posted as present earlier
  // does not linger when the next call leaves it out.
  static void post_lift(const LiftInputs& in) {
    LiftStateGuiBlock block;
    // Copies as many bytes as the argument's own type has, so each value must have exactly the
    // type of the field it lands in. An int literal passed for a one-byte flag would overwrite the
    // bytes that follow it.
    const auto put = [&](std::size_t offset, const auto& value) {
      std::memcpy(block.state.data() + offset, &value, sizeof value);
    };
    put(offsetof(PlanterLiftState, lift_sensor_present), in.lintrel_present);
    put(offsetof(PlanterLiftState, lift_sensor_height), in.lintrel_percent);
    put(offsetof(PlanterLiftState, srm_present), in.srm_present);
    put(offsetof(PlanterLiftState, srm_state), in.srm_state);
    put(offsetof(PlanterLiftState, srm_height), in.srm_percent);
    post_block(GUI_DATA_IN_LIFT_STATE, block);
    // The tick comes after the post so that the GUI data has taken in the block, and callers can
    // check the screen or tap a button straight away.
    gui_data()->tick();
  }
  // The Lintrel module's lift reading.
  static void read_lift(float percent) { post_lift({.lintrel_present = 1, .lintrel_percent = percent}); }
  // Opens the screen from window 5, which gives Back and Enter at idle a window to return to. Both
  // parameters at 0 open it at step 0; 1 and 5 open it straight at step 5.
  ConfigLiftSwitchCalibrationScreen& shown_screen(int param1 = 0, int param2 = 0) {
    ConfigLiftSwitchCalibrationScreen& screen =
        shown_from<ConfigLiftSwitchCalibrationScreen>(kPreviousWindow, kLiftCalWindow, param1, param2);
    drain();
    return screen;
  }
  // Taps the middle of the button, one pixel lower. The rectangle already includes the content
  // offset, so none is added here: Clear Cal Values, {380, 190, 120, 75} in the table, is tapped
  // at x = 381 + 60 = 441 and y = 241 + 37 + 1 = 279.
  static void tap_button(ConfigLiftSwitchCalibrationScreen& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2 + 1);
  }
  // Replaces the whole editor text and confirms it with Enter. It makes sense only in a
  // typed-entry step, because Enter in a capture step aborts the calibration instead.
  static void type_value(ConfigLiftSwitchCalibrationScreen& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
};

// The buttons and text boxes as both layouts list them.
TEST_F(LiftSwitchCalibrationScreenTest, TheTableLaysOutTheButtonsAndTextBoxes) {
  struct ButtonRow {
    Rect rect;
    int style;
    const char* label;
    const char* value_format;  // null: label only
  };
  // Position matters: row i is compared with table entry i, and that entry's own index must be i
  // too. The labels are those of the mode without planter control; the other mode renames the
  // three value buttons when the screen is shown.
  const ButtonRow buttons[kLiftCalButtonCount] = {
      {{20, 40, 500, 150}, 11, "Calibration Complete", nullptr},
      {{40, 300, 140, 120}, 12, "Lowered\nPercent", "%.1f"},
      {{200, 300, 140, 120}, 12, "Lifted\nPercent", "%.1f"},
      {{360, 300, 140, 120}, 12, "Planting\nPercent", "%.1f"},
      {{380, 190, 120, 75}, 11, "Clear Cal\nValues", nullptr},
  };
  struct BoxRow {
    const char* text;
    Rect rect;
    int halign;
    int font;
    int min_font;
    bool boxed;
    RgbColor fg;
    const char* format;  // null: none
  };
  const RgbColor white{1, 1, 1};
  const RgbColor black{0, 0, 0};
  // The two empty texts belong to the boxes filled at run time with the state and the live
  // percentage. The last box has the same rectangle as the first button, so the two occupy one
  // place on the page.
  const BoxRow boxes[kLiftCalTextBoxCount] = {
      {"Current State:", {0, 186, 175, 36}, kAlignRight, 18, 16, false, white, nullptr},
      {"", {195, 186, 140, 36}, kAlignCentre, 18, 16, true, black, nullptr},
      {"Current Percent:", {0, 232, 175, 36}, kAlignRight, 18, 16, false, white, nullptr},
      {"", {195, 232, 140, 36}, kAlignCentre, 18, 16, true, black, "%.1f"},
      {"Calibration\nComplete", {20, 40, 500, 150}, kAlignCentre, 48, 28, false, white, nullptr},
  };
  ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
  // Stops the test on a wrong count, because the loop below asks the screen for every button by
  // index.
  ASSERT_EQ(screen.setting_button_count(), kLiftCalButtonCount);
  for (int i = 0; i < kLiftCalButtonCount; ++i) {
    SCOPED_TRACE(i);
    const ButtonRow& row = buttons[i];
    const SettingButtonDescriptor& entry = lift_switch_calibration_buttons[static_cast<std::size_t>(i)];
    EXPECT_EQ(entry.index, i);
    EXPECT_EQ(entry.rect, row.rect);
    EXPECT_EQ(entry.style, row.style);
    EXPECT_STREQ(entry.label.text_spec().message_id, row.label);
    EXPECT_EQ(entry.target_window, -1);
    EXPECT_EQ(entry.target_item, -1);
    const char* format = entry.value_format.format.plain_text();
    // A std::string must not be built from a null pointer, so null becomes an empty string on both
    // sides. A missing format and an empty one therefore compare as equal.
    EXPECT_EQ(format == nullptr ? std::string() : std::string(format), row.value_format ? row.value_format : "");
    // Only the position shifts and the size stays: {20, 40, 500, 150} is expected at {21, 91, 500,
    // 150}.
    const Rect moved{row.rect.x + kContentOrigin.x, row.rect.y + kContentOrigin.y, row.rect.w, row.rect.h};
    EXPECT_EQ(screen.button(i).rect(), moved);
  }
  for (int i = 0; i < kLiftCalTextBoxCount; ++i) {
    SCOPED_TRACE(i);
    const BoxRow& row = boxes[i];
    const TextBoxDescriptor& entry = lift_switch_calibration_text_boxes[static_cast<std::size_t>(i)];
    EXPECT_EQ(entry.id, i);
    const char* text_id = entry.text.text_spec().message_id;  // null for a box without a text
    EXPECT_TRUE(entry.text.translatable());
    EXPECT_EQ(text_id == nullptr ? std::string() : std::string(text_id), row.text);
    EXPECT_EQ(entry.rect, row.rect);
    EXPECT_EQ(entry.halign, row.halign);
    EXPECT_EQ(entry.font_size, row.font);
    EXPECT_EQ(entry.min_font_size, row.min_font);
    // Compares only whether there is a style at all, so a change from one non-zero style to
    // another passes here.
    EXPECT_EQ(entry.style != 0, row.boxed);
    EXPECT_EQ(entry.bg, (RgbColor{0.878, 0.878, 0.878}));
    EXPECT_EQ(entry.fg, row.fg);
    const char* format = entry.value_format.format.plain_text();
    EXPECT_EQ(format == nullptr ? std::string() : std::string(format), row.format ? row.format : "");
  }
}

// Each case runs the whole sequence: Up starts it, and three readings, each followed by a tap,
// become the lowered, lifted and planting percentages in that order. The third tap checks and
// saves them, so the commit and the popup are examined only after the loop.
TEST_F(LiftSwitchCalibrationScreenTest, ACapturedCalibrationIsCheckedAndStoredInOneChange) {
  struct Case {
    const char* name;
    float first, second, third;
    bool engagement;
    const char* change;  // empty: nothing stored
    const char* popup;   // empty: none
  };
  const char* planting_notice =
      "The planting percentage was set to the midpoint between the lifted and  lowered percentages because it was "
      "too close to one of the endpoints.";
  const char* intermediate_notice =
      "The intermediate percentage was set to the midpoint between the lifted and  lowered percentages because it "
      "was too close to one of the endpoints.";
  // Ends 0.5 apart are refused, while ends 1 apart pass. A third value of 21.5 lies 1.5 from the
  // end at 20, so (20 + 80) / 2 = 50 replaces it. For 40 and 41 the midpoint equals the captured
  // 40.5, so only the popup shows the replacement. Reversed ends keep their order, and 95, beyond
  // 80, also becomes 50.
  const Case cases[] = {
      {"stored as captured", 12, 88, 45, false, "lowered_percentage: 12 lifted_percentage: 88 planting_percentage: 45",
       ""},
      {"too close together", 40, 40.5, 40.2f, false, "",
       "Calibration Failed.  The lifted and lowered values are too close together."},
      {"one apart passes", 40, 41, 40.5f, false,
       "lowered_percentage: 40 lifted_percentage: 41 planting_percentage: 40.5", planting_notice},
      {"third near an end", 20, 80, 21.5f, false,
       "lowered_percentage: 20 lifted_percentage: 80 planting_percentage: 50", planting_notice},
      {"third near an end, engagement", 20, 80, 21.5f, true,
       "lowered_percentage: 20 lifted_percentage: 80 planting_percentage: 50", intermediate_notice},
      {"reversed, third beyond", 80, 20, 95, false,
       "lowered_percentage: 80 lifted_percentage: 20 planting_percentage: 50", planting_notice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts without a stored calibration, so calibration_exists() at the end of the case can be
    // true only through this case's own save.
    use_config(c.engagement ? with_planter_control(PlanterConfig()) : PlanterConfig());
    ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
    ASSERT_EQ(screen.step(), 0);
    EXPECT_EQ(screen.engagement_mode(), c.engagement);
    tap_up();  // "Run\nCal"
    ASSERT_EQ(screen.step(), 1);
    for (float reading : {c.first, c.second, c.third}) {
      read_lift(reading);
      // Confirms that the reading has reached the screen before the tap, since the tap captures
      // whatever the live value is at that moment.
      EXPECT_FLOAT_EQ(screen.live_percentage(), reading);
      tap_button(screen, kLiftCalCaptureButton);
    }
    // The sequence ends at idle whether the values were stored or refused.
    EXPECT_EQ(screen.step(), 0);
    // Status and percentages are expected in one text, which shows that they travel in one change.
    // A refused case expects no commit at all, not one with only a status.
    const std::string change =
        *c.change == '\0' ? std::string()
                          : std::string("sensors { lift { cal_status: CAL_STATUS_CALIBRATED ") + c.change + " } }";
    EXPECT_EQ(committed_texts(), change.empty() ? std::vector<std::string>() : std::vector<std::string>{change});
    EXPECT_EQ(popup_messages(), *c.popup == '\0' ? std::vector<std::string>() : std::vector<std::string>{c.popup});
    EXPECT_EQ(screen.calibration_exists(), !change.empty());
  }
}

// Down walks through steps 4, 5 and 6 for lowered, lifted and planting, each starting from the
// stored value with one decimal. Nothing is committed until the third value is entered.
TEST_F(LiftSwitchCalibrationScreenTest, TypedValuesAreCheckedAgainstTheFieldLimitsAndStoredAsCustom) {
  use_config(calibrated(10, 90, 50));
  ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
  tap_down();  // "Manual\nValue\nEntry"
  ASSERT_EQ(screen.step(), 4);
  EXPECT_EQ(screen.selection_window().mode(), selection_mode::kNumberPad);
  EXPECT_EQ(screen.selection_window().edit_text(), "10.0");
  // The upper limit itself is allowed: 100.5 is refused and leaves the step where it was, while
  // 100.0 moves on to the next value.
  type_value(screen, "100.5");
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Value is outside the range of allowed values."});
  EXPECT_EQ(screen.step(), 4);
  type_value(screen, "100.0");
  ASSERT_EQ(screen.step(), 5);
  EXPECT_EQ(screen.selection_window().edit_text(), "90.0");
  // Below the lowered value of 100 just entered, which is accepted: typed ends may be reversed, as
  // captured ones may.
  type_value(screen, "5");
  ASSERT_EQ(screen.step(), 6);
  EXPECT_EQ(screen.selection_window().edit_text(), "50.0");
  type_value(screen, "60");
  EXPECT_EQ(screen.step(), 0);
  EXPECT_TRUE(popup_messages().empty());
  EXPECT_EQ(committed_texts(),
            std::vector<std::string>{"sensors { lift { cal_status: CAL_STATUS_CUSTOM lowered_percentage: "
                                     "100 lifted_percentage: 5 planting_percentage: 60 } }"});
}

// Refuses any change set that writes the named lift switch field.
class RefusingLiftField {
 public:
  // Passing true refuses changes that carry the status, false those that carry the lowered
  // percentage. The choice is stored before the check is installed, and it is shared by all
  // objects of this class, so two with different choices must not be alive at once.
  explicit RefusingLiftField(bool status) {
    refuse_status_ = status;
    previous_ = veltrin::config::replace_change_tree_check(
        [](veltrin::config::CTPlanterConfig& tree, const veltrin::config::CTDependencyList*, int) {
          const auto& lift = tree.sensors().lift();
          // Asks whether the field is present, not what it holds, so a written zero counts as
          // well. The lowered percentage stands in for all three, which the screen writes
          // together.
          const bool refused = refuse_status_ ? lift.has_cal_status() : lift.has_lowered_percentage();
          return refused ? veltrin::config::ValidationResult::failure("Refused.")
                         : veltrin::config::ValidationResult::success();
        });
  }
  // Puts the earlier check back at the end of the scope; otherwise later changes, in other tests
  // too, would still be refused.
  ~RefusingLiftField() { veltrin::config::replace_change_tree_check(previous_); }
  // A copy would restore the earlier check a second time, possibly while another check was meant
  // to be in force.
  RefusingLiftField(const RefusingLiftField&) = delete;
  RefusingLiftField& operator=(const RefusingLiftField&) = delete;

 private:
  // Static because the check is a lambda that captures nothing and so cannot reach the object that
  // installed it.
  static inline bool refuse_status_ = false;
  veltrin::config::ChangeTreeCheck previous_;
};

// In each block the refused field belongs to the second of two edits, so the first edit passes the
// check by itself. An empty commit list then shows that the first edit was dropped along with the
// second.
TEST_F(LiftSwitchCalibrationScreenTest, AFailedSecondEditCommitsNeitherStatusNorPercentages) {
  use_config(calibrated(12, 88, 45));
  ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
  {
    // Saving writes the status first, then the percentages.
    const RefusingLiftField refusing(false);
    tap_up();
    // These readings pass the screen's own checks: the ends are 60 apart and 50 is their midpoint.
    // The only popup can therefore come from the refusing check.
    for (float reading : {20.0f, 80.0f, 50.0f}) {
      read_lift(reading);
      tap_button(screen, kLiftCalCaptureButton);
    }
    EXPECT_EQ(popup_messages(), std::vector<std::string>{"Refused."});
    EXPECT_TRUE(committed_texts().empty());
  }
  {
    // Clearing writes the zeros first, then the status.
    const RefusingLiftField refusing(true);
    // The refused save has still ended the capture sequence, and Clear is tapped from the idle
    // step.
    ASSERT_EQ(screen.step(), 0);
    tap_button(screen, kLiftCalClearButton);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{"Refused."});
    EXPECT_TRUE(committed_texts().empty());
    // The values 12, 88 and 45 are still in force, since the refused clear changed nothing.
    EXPECT_TRUE(screen.calibration_exists());
  }
}

TEST_F(LiftSwitchCalibrationScreenTest, ClearStoresZerosAndUncalibratedAndHighlightsRunCal) {
  use_config(calibrated(12, 88, 45));
  ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
  EXPECT_FALSE(screen.text_box(kLiftCalCompleteBox).hidden());
  // With a calibration stored the 8 sits on Enter; after the clear it moves to Up, the Run Cal
  // key, and Enter drops to 0.
  EXPECT_EQ(screen.enter_state(), 8);
  EXPECT_EQ(screen.up_state(), 0);
  tap_button(screen, kLiftCalClearButton);
  // The zeros are written as present fields, not removed. Three zero percentages with the
  // uncalibrated status count as no calibration, which the checks below confirm.
  EXPECT_EQ(committed_texts(),
            std::vector<std::string>{"sensors { lift { cal_status: CAL_STATUS_UNCALIBRATED "
                                     "lowered_percentage: 0 lifted_percentage: 0 planting_percentage: 0 } }"});
  EXPECT_TRUE(popup_messages().empty());
  EXPECT_FALSE(screen.calibration_exists());
  EXPECT_TRUE(screen.text_box(kLiftCalCompleteBox).hidden());
  EXPECT_EQ(screen.enter_state(), 0);
  EXPECT_EQ(screen.up_state(), 8);
}

// Planter control changes the words but not the order of the steps. Beware of Planting Percent: it
// names the third value in one mode and the first in the other, where the third is called
// Intermediate.
TEST_F(LiftSwitchCalibrationScreenTest, EachModeNamesTheValuesAndPromptsItsOwnWay) {
  struct Case {
    bool engagement;
    const char* labels[3];
    const char* prompts[3];
  };
  const Case cases[] = {
      {false,
       {"Lowered\nPercent", "Lifted\nPercent", "Planting\nPercent"},
       {"Press with the Planter\nLowered Completely", "Press with the Planter\nLifted Completely",
        "Press with the Planter at\nDrive Engagement Height"}},
      {true,
       {"Planting\nPercent", "Field Lifted\nPercent", "Intermediate\nPercent"},
       {"Press with the Planter at\nDrive Engagement Height", "Press with the Planter at\nField Lifted Height",
        "Press with the Planter at\nan Intermediate Height"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.engagement);
    use_config(c.engagement ? with_planter_control(PlanterConfig()) : PlanterConfig());
    ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(text_in(screen.button(kLiftCalFirstValueButton + i).label_box()), c.labels[i]);
    tap_up();
    // No reading is posted between the taps, so all three captures take the same live value. The
    // third tap therefore fails the closeness check, and this case stores nothing.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(screen.step(), i + 1);
      EXPECT_EQ(text_in(screen.button(kLiftCalCaptureButton).label_box()), c.prompts[i]);
      tap_button(screen, kLiftCalCaptureButton);
    }
    // Empties the GUI inbox, so the popup of the failed calibration is not left for the next case.
    take_gui_inbox();
  }
}

TEST_F(LiftSwitchCalibrationScreenTest, TheKeysLeadFromStepToStep) {
  struct Case {
    const char* name;
    bool calibration_exists;
    int start;  // reached by Up (1), then the capture button, or by Down (4) and typed values
    char key;   // 'b' Back, 'e' Enter
    int next;   // -1: the previous window
  };
  // Back moves one step at a time within either sequence. From step 1 it returns to idle only if a
  // calibration is stored, and otherwise leaves the window; from step 4 it goes to idle even with
  // none stored. Enter in a capture step drops straight to idle.
  const Case cases[] = {
      {"back from 2", false, 2, 'b', 1},
      {"back from 3", false, 3, 'b', 2},
      {"back from 1, none stored", false, 1, 'b', -1},
      {"back from 1, one stored", true, 1, 'b', 0},
      {"back from 4", false, 4, 'b', 0},
      {"back from 5", false, 5, 'b', 4},
      {"back from 6", false, 6, 'b', 5},
      {"back at idle", false, 0, 'b', -1},
      {"abort from 2", false, 2, 'e', 0},
      {"enter at idle", false, 0, 'e', -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_config(c.calibration_exists ? calibrated(10, 90, 50) : PlanterConfig());
    ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
    // Reaches the start through real keys: step 3 takes Up and two captures, step 6 takes Down and
    // two typed values. No case finishes its sequence, so nothing is saved on the way.
    if (c.start >= 1 && c.start <= 3) {
      tap_up();
      for (int step = 1; step < c.start; ++step) tap_button(screen, kLiftCalCaptureButton);
    } else if (c.start >= 4) {
      tap_down();
      for (int step = 4; step < c.start; ++step) type_value(screen, "50");
    }
    ASSERT_EQ(screen.step(), c.start);
    if (c.key == 'b') {
      tap(590, 430);  // Back
    } else {
      tap_enter();
    }
    // Once the window has been left, only the window number is checked; the step has a meaning
    // only while this screen is showing.
    if (c.next < 0) {
      EXPECT_EQ(gui_data()->window(), kPreviousWindow);
    } else {
      EXPECT_EQ(gui_data()->window(), kLiftCalWindow);
      EXPECT_EQ(screen.step(), c.next);
    }
    // Leaving or aborting part way must discard what was captured or typed, without a partial
    // commit.
    EXPECT_TRUE(committed_texts().empty());
    take_gui_inbox();
  }
}

TEST_F(LiftSwitchCalibrationScreenTest, CaptureStepsWriteDebugLinesOnlyWithDetailedLogging) {
  for (int detailed : {0, 1}) {
    SCOPED_TRACE(detailed);
    opt::d_detailed_log = detailed;
    use_config(PlanterConfig());
    ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
    // Drops whatever was logged while the screen opened, so only the lines of the capture remain
    // to be compared.
    take_log_lines();
    tap_up();
    read_lift(12.0f);
    tap_button(screen, kLiftCalCaptureButton);
    std::vector<std::string> lift_lines;
    for (const std::string& line : take_log_line_texts()) {
      // Keeps lines that begin with the prefix; rfind with position 0 can match only at the start.
      // Lines logged by other code do not disturb the comparison.
      if (line.rfind("Lift cal:", 0) == 0) lift_lines.push_back(line);
    }
    if (detailed == 0) {
      EXPECT_TRUE(lift_lines.empty());
    } else {
      // The first line agrees with the state before the tap took effect: step 1, live reading
      // 12.0, and no state name because no SRM is present. The second names the value that was
      // captured.
      EXPECT_EQ(lift_lines, (std::vector<std::string>{"Lift cal: 1 12.0 --  LNM: 1 0 12.0  SRM: 0 0 0.0  RUM: 0 0:",
                                                      "Lift cal: lowered = 12.0"}));
    }
    take_gui_inbox();
  }
}

TEST_F(LiftSwitchCalibrationScreenTest, TheLiveReadingComesFromTheLintrelModuleElseTheSrm) {
  struct Case {
    const char* name;
    LiftInputs inputs;
    float percent;
    const char* state;
  };
  // When both modules are present the Lintrel reading of 33.5 wins over the SRM's 70, and the
  // state shows dashes although the SRM's state 0 alone would read Lowered. With neither module
  // the percentage falls to 0.
  const Case cases[] = {
      {"Lintrel first",
       {.lintrel_present = 1, .lintrel_percent = 33.5f, .srm_present = 1, .srm_percent = 70},
       33.5f,
       "--"},
      {"SRM alone", {.srm_present = 1, .srm_state = 2, .srm_percent = 70.25f}, 70.25f, "Transport"},
      {"SRM lowered", {.srm_present = 1, .srm_state = 0, .srm_percent = 12}, 12, "Lowered"},
      {"neither", {}, 0, "--"},
  };
  use_config(PlanterConfig());
  ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_lift(c.inputs);
    EXPECT_FLOAT_EQ(screen.live_percentage(), c.percent);
    EXPECT_EQ(text_in(screen.text_box(kLiftCalStateBox)), c.state);
  }
}

TEST_F(LiftSwitchCalibrationScreenTest, TheValueButtonsShowTheStoredValuesThenTheCapturedOnes) {
  use_config(calibrated(10, 90, 50));
  ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
  // Reports a hidden box as such instead of reading its text, so a value left over in a box that
  // is not drawn cannot pass for a shown one.
  const auto shown = [&]() {
    std::vector<std::string> values;
    for (int i = 0; i < 3; ++i) {
      TextBox& box = screen.button(kLiftCalFirstValueButton + i).value_box();
      values.push_back(box.hidden() ? "hidden" : text_in(box));
    }
    return values;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"10.0", "90.0", "50.0"}));
  tap_up();
  // Starting a run hides the stored values, and each capture brings back one button with its new
  // value. The old numbers are thus never mistaken for fresh captures.
  EXPECT_EQ(shown(), (std::vector<std::string>{"hidden", "hidden", "hidden"}));
  read_lift(15);
  tap_button(screen, kLiftCalCaptureButton);
  EXPECT_EQ(shown(), (std::vector<std::string>{"15.0", "hidden", "hidden"}));
  read_lift(85);
  tap_button(screen, kLiftCalCaptureButton);
  EXPECT_EQ(shown(), (std::vector<std::string>{"15.0", "85.0", "hidden"}));
}

// Opened with 1 and 5, the screen goes straight to the lifted value. Enter then saves and leaves
// the window instead of moving on to step 6.
TEST_F(LiftSwitchCalibrationScreenTest, ASingleValueVisitStoresTheOneValueAndReturns) {
  use_config(calibrated(10, 90, 50));
  ConfigLiftSwitchCalibrationScreen& screen = shown_screen(1, 5);
  ASSERT_EQ(screen.step(), 5);
  type_value(screen, "80");
  EXPECT_EQ(gui_data()->window(), kPreviousWindow);
  // All three percentages are written although one was typed: 10 and 50 come from the stored
  // calibration, and the status becomes custom for the whole set.
  EXPECT_EQ(committed_texts(),
            std::vector<std::string>{"sensors { lift { cal_status: CAL_STATUS_CUSTOM lowered_percentage: "
                                     "10 lifted_percentage: 80 planting_percentage: 50 } }"});
}

// With a wizard running, the abort hands step 0 to the wizard and the screen stays at step 1,
// leaving the move to the wizard.
TEST_F(LiftSwitchCalibrationScreenTest, GoingBackToIdleHandsARunningWizardItsNextStep) {
  use_config(PlanterConfig());
  ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
  RecordingWizard wizard;
  set_current_wizard(&wizard);
  tap_up();
  ASSERT_EQ(screen.step(), 1);
  tap_enter();  // "Abort\nCalibration"
  EXPECT_EQ(wizard.next_steps, std::vector<int>{0});
  EXPECT_EQ(screen.step(), 1);
  // The wizard is a local object, so it must stop being the current one before it goes out of
  // scope.
  set_current_wizard(nullptr);
}

// The capture button is drawn only while a capture step waits for it.
TEST_F(LiftSwitchCalibrationScreenTest, RendersTheCaptureButtonOnlyDuringCapture) {
  use_config(PlanterConfig());
  ConfigLiftSwitchCalibrationScreen& screen = shown_screen();
  const Rect& capture = screen.button(kLiftCalCaptureButton).rect();
  const auto pixel_at_capture = [&]() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 480);
    cairo_t* cr = cairo_create(surface);
    screen.draw(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint32_t pixel = 0;
    // Samples one pixel 10 in from the button's top left corner. Rows are stride bytes apart and
    // an ARGB32 pixel takes 4 bytes. The value is copied out because the memory goes away with the
    // surface.
    std::memcpy(&pixel, data + (capture.y + 10) * stride + (capture.x + 10) * 4, sizeof pixel);
    cairo_surface_destroy(surface);
    return pixel;
  };
  const uint32_t idle = pixel_at_capture();
  tap_up();
  const uint32_t capturing = pixel_at_capture();
  EXPECT_NE(idle, capturing);
  // Down also works in the middle of a capture and switches from step 1 to typed entry at step 4.
  tap_down();
  ASSERT_EQ(screen.step(), 4);
  EXPECT_NE(pixel_at_capture(), capturing);  // the editor covers the content
}

}  // namespace
}  // namespace Gui::test
