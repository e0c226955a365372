// The downforce control center (window 76) on the real main window: the
// layout by system and mode (and that it runs only on their change), the
// target chart drawn into an image, the commands its arrows post, the
// load-cell refusal of the automatic modes, the Manual mode targets and
// the keypad arrows.
#include "gui/downforce/down_force/down_force_control_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_profiles.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/downforce/down_force/down_force_chart.h"
#include "gui/downforce/down_force/down_force_target_text.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_packets.h"
#include "packets/gui_row_event_flags.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Center = DownForceControlScreen;
using DownForce = veltrin::config::PlanterConfig_DownForce;
using Nimbrel = veltrin::config::PlanterConfig_Nimbrel;

constexpr int kControlWindow = 76;
constexpr int kRunScreenWindow = 1;

// The tests start from 16 rows, pressure shown in psi, a down target of 50 and air springs that
// both press and lift, so the manual targets are usable unless a test changes the spring type.
PlanterConfig control_planter(bool kalvorn, DownForce::ControlMode mode) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  config.mutable_down_force()->set_down_force_system(kalvorn ? DownForce::DOWN_FORCE_SYSTEM_KALVORN
                                                             : DownForce::DOWN_FORCE_SYSTEM_VT_AIRBAGS);
  config.mutable_down_force()->set_control_mode(mode);
  config.mutable_down_force()->set_applied_force_units(DownForce::APPLIED_FORCE_UNITS_PSI);
  config.mutable_down_force()->set_down_pressure_target(50);
  config.mutable_nimbrel()->set_air_spring_type(Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT);
  return config;
}

// A command the screen posted: its type and, for command 18, the
// serialised DownForceCommand.
struct PostedControlCommand {
  int32_t type = 0;
  // Stays empty for the other command types, which are recorded by type alone.
  std::string bytes;
};

std::string hex(const std::string& bytes) {
  std::string text;
  char byte[4];
  for (const unsigned char c : bytes) {
    std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", c);
    text += byte;
  }
  return text;
}

class DownForceControlScreenTest : public HiddenSetupTest {
 protected:
  Center& shown_screen(int param2 = 0) { return shown<Center>(kControlWindow, kRunScreenWindow, param2); }
  // Posts a complete control state, so a field that isn't passed goes back to its default: a later
  // post_control(1) also clears auto_hold and the target. The tick comes after the post so that
  // the data is taken in before the screen reads it.
  static void post_control(int enabled, int active = 1, int auto_hold = 0, float target_lbs = 0.0f) {
    DownForceControlState control{};
    control.enabled = enabled;
    control.active = active;
    control.auto_hold = auto_hold;
    control.margin_target = target_lbs;
    control.hold_time_remaining = 12.2f;
    post_block(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
    gui_data()->tick();
  }
  // The count of active sensors is what the automatic modes are judged by. The two averages are
  // fixed, as the tests here don't vary them.
  static void post_load_cells(uint8_t active) {
    DownForceStatus status{};
    status.active_sensors = active;
    status.average_ground_contact = 95.0f;
    status.average_margin = 40.0f;
    post_block(GUI_DATA_IN_DOWN_FORCE, status);
    gui_data()->tick();
  }
  static void post_control_available(bool available) {
    // The packet is built in memory from the inbox's own allocator and handed over by gui_in_post,
    // so it isn't freed here. The braces zero the record, which leaves the other features without
    // a status.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.feature_status[kFeatureKalvornDownForce] = available ? kFeatureConfigured : 0;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  // Unlike a filter on one command type, this returns whatever was posted. A test that expects one
  // entry therefore also proves that no other command went out. The queue is drained and each
  // packet released.
  static std::vector<PostedControlCommand> take_control_commands() {
    std::vector<PostedControlCommand> posted;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      PostedControlCommand command;
      command.type = *static_cast<const int32_t*>(packet);
      if (command.type == PROC_CMD_DOWN_FORCE_COMMAND)
        command.bytes = static_cast<const DownForceCommandPacket*>(packet)->command.SerializeAsString();
      posted.push_back(command);
      release_data_proc_packet(packet);
    }
    return posted;
  }
  // A hidden button keeps its place in the array and is told apart by its style, so this must be
  // asked before its position means anything.
  static bool shown_button(Center& screen, int i) { return screen.button(i).style() != kHiddenButtonStyle; }
  static void tap_button(Center& screen, int i) { tap_rect(screen.button(i).rect()); }
};

TEST_F(DownForceControlScreenTest, TheLayoutFollowsTheSystemAndTheMode) {
  struct Case {
    bool kalvorn;
    DownForce::ControlMode mode;
    const char* title;
    std::vector<int> mode_x;  // of the mode buttons 12..16, -1 hidden
    bool manual_targets;
    bool kalvorn_target;
    bool compressor;
    bool custom_left_right;
    bool stretch_squeeze;
  };
  // The button of the mode in force is hidden and the other four close up from the left at 24,
  // 156, 288 and 420, a step of 132 for buttons 96 wide. In standard mode, for example, the second
  // entry is -1 and the third moves up to 156.
  const Case cases[] = {
      {true,
       DownForce::CONTROL_MODE_MANUAL,
       "Kalvorn Control Center",
       {24, 156, 288, 420, -1},
       true,
       false,
       false,
       false,
       false},
      {false,
       DownForce::CONTROL_MODE_STANDARD,
       "Nimbrel Control Center",
       {24, -1, 156, 288, 420},
       false,
       false,
       true,
       false,
       false},
      {true,
       DownForce::CONTROL_MODE_CUSTOM,
       "Kalvorn Control Center",
       {24, 156, 288, -1, 420},
       false,
       true,
       false,
       true,
       false},
      {false,
       DownForce::CONTROL_MODE_CUSTOM,
       "Nimbrel Control Center",
       {24, 156, 288, -1, 420},
       false,
       false,
       true,
       true,
       true},
      {false,
       DownForce::CONTROL_MODE_LIGHT,
       "Nimbrel Control Center",
       {-1, 24, 156, 288, 420},
       false,
       false,
       true,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.title << " mode " << c.mode);
    use_config(control_planter(c.kalvorn, c.mode));
    Center& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), c.title);
    for (int m = 0; m < 5; ++m) {
      SettingButton& mode_button = screen.button(Center::kFirstModeButton + m);
      // A hidden button is checked for being hidden and nothing more, since its rectangle isn't
      // part of the layout.
      if (c.mode_x[m] < 0) {
        EXPECT_FALSE(shown_button(screen, Center::kFirstModeButton + m)) << m;
        continue;
      }
      ASSERT_TRUE(shown_button(screen, Center::kFirstModeButton + m)) << m;
      EXPECT_EQ(mode_button.rect().x, c.mode_x[m]) << m;
      EXPECT_EQ(mode_button.rect().y, 201);
      EXPECT_EQ(mode_button.rect().w, 96);
      EXPECT_EQ(mode_button.rect().h, 72);
    }
    for (const int b : {Center::kDownTargetButton, Center::kDownUpButton, Center::kLiftDownButton})
      EXPECT_EQ(shown_button(screen, b), c.manual_targets) << b;
    EXPECT_EQ(screen.box(Center::kDownValueBox).hidden(), !c.manual_targets);
    // The margin target and the stretch and squeeze pair both belong to custom mode but to
    // different systems: the first shows with Kalvorn, the second with Nimbrel. Left and right
    // show with either.
    EXPECT_EQ(shown_button(screen, Center::kKalvornTargetButton), c.kalvorn_target);
    EXPECT_EQ(shown_button(screen, Center::kLoadPinButton), c.kalvorn);
    EXPECT_EQ(screen.box(Center::kSupplyBox).hidden(), !c.kalvorn);
    EXPECT_EQ(shown_button(screen, Center::kCompressorHoursButton), c.compressor);
    EXPECT_EQ(shown_button(screen, Center::kLeftButton), c.custom_left_right);
    EXPECT_EQ(shown_button(screen, Center::kSqueezeButton), c.stretch_squeeze);
    // No control state is posted in this test, so control counts as off and the mode button reads
    // "Disabled" in whatever mode is configured.
    EXPECT_EQ(text_in(screen.button(Center::kModeButton).value_box()), "Disabled");
  }
}

TEST_F(DownForceControlScreenTest, TheLayoutStepRunsOnlyWhenModeEnabledOrSystemChange) {
  use_config(control_planter(false, DownForce::CONTROL_MODE_HEAVY));
  Center& screen = shown_screen();
  // Opening the screen already lays it out, so later counts are compared with this one and not
  // with zero.
  const int first = screen.layout_count();
  // Control is off already and load cells don't affect the layout, so neither this post nor the
  // repeated updates may run the step again.
  post_control(0);
  post_load_cells(5);
  screen.update(gui_data(), 0);
  screen.update(gui_data(), 0);
  EXPECT_EQ(screen.layout_count(), first);

  // From here one thing changes at a time: enabled, then the mode, then the system. Each must add
  // exactly one layout run, and the last update, with nothing changed, must add none.
  post_control(1);
  screen.update(gui_data(), 0);
  EXPECT_EQ(screen.layout_count(), first + 1);
  EXPECT_EQ(text_in(screen.button(Center::kModeButton).value_box()), "Heavy");

  use_config(control_planter(false, DownForce::CONTROL_MODE_MANUAL));
  screen.update(gui_data(), 0);
  EXPECT_EQ(screen.layout_count(), first + 2);
  use_config(control_planter(true, DownForce::CONTROL_MODE_MANUAL));
  screen.update(gui_data(), 0);
  EXPECT_EQ(screen.layout_count(), first + 3);
  EXPECT_EQ(std::string(screen.title_box().text()), "Kalvorn Control Center");
  screen.update(gui_data(), 0);
  EXPECT_EQ(screen.layout_count(), first + 3);
}

// In every system and mode the buttons' labels and values show whole.
TEST_F(DownForceControlScreenTest, EveryButtonTextShowsWhole) {
  struct Case {
    bool kalvorn;
    DownForce::ControlMode mode;
    int enabled;
  };
  // The cases mix both systems with control on and off, because the mode button's text changes
  // with the enabled state and other buttons appear by mode.
  const Case cases[] = {{true, DownForce::CONTROL_MODE_STANDARD, 0},
                        {true, DownForce::CONTROL_MODE_MANUAL, 1},
                        {false, DownForce::CONTROL_MODE_STANDARD, 1},
                        {false, DownForce::CONTROL_MODE_MANUAL, 0},
                        {false, DownForce::CONTROL_MODE_CUSTOM, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kalvorn << " " << c.mode << " " << c.enabled);
    use_config(control_planter(c.kalvorn, c.mode));
    post_control(c.enabled);
    post_load_cells(16);
    Center& screen = shown_screen();
    ImageSurface image;
    // The screen is drawn before cut() is asked, so that the answer is about the texts in their
    // final boxes. Hidden buttons are skipped, as their texts aren't seen.
    screen.draw(image.cr());
    for (int b = 0; b < Center::kButtons; ++b) {
      SettingButton& button = screen.button(b);
      if (button.style() == kHiddenButtonStyle) continue;
      EXPECT_FALSE(button.label_box().cut()) << b << " " << text_in(button.label_box());
      EXPECT_FALSE(button.value_box().cut()) << b << " " << text_in(button.value_box());
    }
  }
}

TEST_F(DownForceControlScreenTest, TheKalvornMarkerSitsOnItsScaleOrIsNotDrawn) {
  struct Case {
    float target;
    bool enabled;
    int marker_x;  // -1 none
  };
  // The scale starts at -60 lb, where the marker's left edge is at 197, and zero lies 70 pixels
  // further at 267. A target of 250 is beyond the end of the scale, so no marker is drawn, not one
  // held at the edge.
  const Case cases[] = {{0.0f, false, 267}, {250.0f, false, -1}, {0.0f, true, 267}, {-60.0f, true, 197}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " " << c.enabled);
    use_config(control_planter(true, DownForce::CONTROL_MODE_STANDARD));
    post_control(c.enabled ? 1 : 0, 1, 0, c.target);
    Center& screen = shown_screen();
    ImageSurface image;
    image.fill(kBlack);
    screen.draw(image.cr());
    // The marker is green while control is enabled and yellow while it isn't, so a marker in the
    // wrong colour counts as missing.
    const Pixel fill = pixel_of(c.enabled ? RgbColor{0, 1, 0} : RgbColor{1, 1, 0});
    int filled = 0;
    // Scans one pixel row across the scale. Exactly three hits mean that the marker is three
    // pixels wide and that nothing else on that row has its colour.
    for (int x = 190; x < 520; ++x) filled += near(image.at(x, 120), fill) ? 1 : 0;
    if (c.marker_x < 0) {
      EXPECT_EQ(filled, 0);
      continue;
    }
    EXPECT_EQ(filled, 3);
    // The marker covers y 105 to 136 inclusive; the checks further down make sure that it doesn't
    // reach 104 or 137.
    for (int x = c.marker_x; x < c.marker_x + 3; ++x) {
      EXPECT_TRUE(near(image.at(x, 105), fill)) << x;
      EXPECT_TRUE(near(image.at(x, 136), fill)) << x;
    }
    EXPECT_FALSE(near(image.at(c.marker_x, 104), fill));
    EXPECT_FALSE(near(image.at(c.marker_x, 137), fill));
  }
}

TEST(DownForceChartTest, ScalesMarksAndZonesFallWhereTheyShould) {
  // Both scales have ten labels: -60 to 210 in pounds and -30 to 105 in kilograms. The two ranges
  // are round numbers in their own unit, not conversions of one another.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(kalvorn_scale_label(k, false), std::to_string(-60 + 30 * k)) << k;
    EXPECT_EQ(kalvorn_scale_label(k, true), std::to_string(-30 + 15 * k)) << k;
  }
  EXPECT_EQ(kalvorn_marker_x(0.0f, false), 267);
  EXPECT_EQ(kalvorn_marker_x(250.0f, false), std::nullopt);
  // The limit is applied after conversion: 232 lb is 105.2 kg and falls off the scale, while 231
  // lb is 104.8 kg and stays on it.
  EXPECT_EQ(kalvorn_marker_x(232.0f, true), std::nullopt);  // above 105 kg
  EXPECT_NE(kalvorn_marker_x(231.0f, true), std::nullopt);
  // Ground contact runs at two pixels per percent up to 278 at 100. A value of 50 would fall at
  // 178 but is held at 198, the place of 60 percent.
  EXPECT_EQ(ground_contact_mark_x(50.0f), 198);
  EXPECT_EQ(ground_contact_mark_x(100.0f), 278);
  // The margin scale goes on from 278 with 235 pixels for 160 lb: 80 lb gives 395.5, rounded to
  // 396, and 200 lb is held at the end, 513.
  EXPECT_EQ(margin_mark_x(200.0f, false), 513);
  EXPECT_EQ(margin_mark_x(80.0f, false), 396);
  // The bar is held between 0 and 60 pixels, so a negative reading draws nothing and an excessive
  // one can't outgrow the gauge.
  EXPECT_EQ(gauge_bar_height(90.0f), 30);
  EXPECT_EQ(gauge_bar_height(500.0f), 60);
  EXPECT_EQ(gauge_bar_height(-5.0f), 0);

  struct ZoneCase {
    veltrin::config::DownForceControlProfile zone;
    double x;
    double w;
  };
  // A zone may span both scales, which meet at 278. The first runs from 325 to 372 on the margin
  // scale; the second starts at 258, where 90 percent lies, and ends at 372 for 64 lb; the third
  // has no margin part and ends at 274 for 98 percent.
  const ZoneCase zones[] = {
      // Lower ground contact 100: the margin scale alone.
      {{100, 100, 100, 32.0f, 48.0f, 64.0f}, 278 + 32 * 235 / 160.0, 32 * 235 / 160.0},
      // From 90 % on the ground-contact scale to 64 lbs on the margin scale.
      {{90, 95, 100, 0.0f, 16.0f, 64.0f}, 258, 278 + 64 * 235 / 160.0 - 258},
      // No upper margin: from 90 % to 98 %.
      {{90, 95, 98, 0.0f, 0.0f, 0.0f}, 258, 16},
  };
  for (const ZoneCase& c : zones) {
    const std::optional<ChartSpan> span = nimbrel_target_zone(&c.zone, false);
    ASSERT_TRUE(span.has_value());
    EXPECT_NEAR(span->x, c.x, 1e-6);
    EXPECT_NEAR(span->w, c.w, 1e-6);
  }
  EXPECT_EQ(nimbrel_target_zone(nullptr, false), std::nullopt);
  // With ground contact at 100 and equal margins of 40, the zone would start and end at the same
  // place. It gives no span, just as a missing profile does.
  const veltrin::config::DownForceControlProfile empty{100, 100, 100, 40.0f, 40.0f, 40.0f};
  EXPECT_EQ(nimbrel_target_zone(&empty, false), std::nullopt);

  struct LabelCase {
    ChartSpan span;
    bool enabled;
    const char* text;
    bool beside;
    int x;
  };
  // The label shortens as its span narrows: "Target Zone" needs 102 pixels, "Target" fits inside
  // from 22, and at 21 it goes beside. Beside means three pixels right of the span's start, as 267
  // gives 270. At 460 that would be too far right, so the label moves to the left, to 397.
  const LabelCase labels[] = {
      {{200, 102}, true, "Target Zone", false, 200}, {{200, 101}, true, "Target", false, 200},
      {{200, 22}, true, "Target", false, 200},       {{200, 21}, true, "Target", true, 203},
      {{200, 150}, false, "Disabled", false, 200},   {{267, 3}, false, "Disabled", true, 270},
      {{460, 3}, true, "Target", true, 397},
  };
  for (const LabelCase& c : labels) {
    SCOPED_TRACE(testing::Message() << c.span.x << " " << c.span.w);
    const ChartLabel label = chart_label(c.span, c.enabled);
    EXPECT_STREQ(label.text, c.text);
    EXPECT_EQ(label.beside, c.beside);
    EXPECT_EQ(label.rect.x, c.x);
  }
}

TEST_F(DownForceControlScreenTest, TheArrowsPostOneDownForceCommandField) {
  struct Case {
    bool kalvorn;
    int enabled;
    bool available;
    char press;         // 'u' up, 'e' Enter
    const char* bytes;  // empty: nothing posted
  };
  // Up toggles control through field 1, so 08 01 enables and 08 00 disables; false is sent
  // explicitly. Enter sets the hold through field 2, 10 01, but posts nothing when control is off
  // or unavailable.
  const Case cases[] = {
      {false, 0, true, 'u', "08 01"}, {false, 1, true, 'u', "08 00"}, {false, 1, true, 'e', "10 01"},
      {false, 0, true, 'e', ""},      {false, 1, false, 'e', ""},     {false, 0, false, 'u', "08 01"},
      {true, 1, true, 'u', "08 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kalvorn << " " << c.enabled << " " << c.available << " " << c.press);
    use_config(control_planter(c.kalvorn, DownForce::CONTROL_MODE_MANUAL));
    post_control(c.enabled);
    post_control_available(c.available);
    shown_screen();
    // Discards what opening the screen posted, so that the count below belongs to the key press.
    take_control_commands();
    c.press == 'u' ? tap_up() : tap_enter();
    const std::vector<PostedControlCommand> posted = take_control_commands();
    if (std::string(c.bytes).empty()) {
      EXPECT_TRUE(posted.empty());
      continue;
    }
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, PROC_CMD_DOWN_FORCE_COMMAND);
    EXPECT_EQ(hex(posted[0].bytes), c.bytes);
  }
}

TEST_F(DownForceControlScreenTest, EnablingWithAMissingSensorAsksFirst) {
  use_config(control_planter(true, DownForce::CONTROL_MODE_MANUAL));
  post_control(0);
  RowEventFlags flags{};
  // A row event's place in the array is its number less 900, so event 922 is byte 22.
  flags.bytes[922 - 900] = 1;
  post_block(GUI_DATA_IN_SRM_EVENTS, flags);
  gui_data()->tick();
  Center& screen = shown_screen();
  take_control_commands();
  tap_up();
  // The command is held back until the question is answered: answer 2 drops it and answer 1 posts
  // the same 08 01 that enabling without a missing sensor sends at once.
  EXPECT_TRUE(take_control_commands().empty());
  const std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "Are you sure that you want to enable Kalvorn control?\n\nThe lift supply pressure sensor is missing. See "
            "the diagnose page for details.");
  EXPECT_EQ(popups[0].buttons[0], "Yes");
  screen.on_popup_answer(Center::kEnableTag, 2);
  EXPECT_TRUE(take_control_commands().empty());
  screen.on_popup_answer(Center::kEnableTag, 1);
  const std::vector<PostedControlCommand> posted = take_control_commands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(hex(posted[0].bytes), "08 01");
}

TEST_F(DownForceControlScreenTest, TooFewLoadCellsRefuseTheAutomaticModes) {
  struct Case {
    bool kalvorn;
    uint8_t cells;
    bool disable_events;
    int button;
    bool accepted;
  };
  // Nimbrel needs three active load cells for an automatic mode and Kalvorn needs one. Manual mode
  // is accepted below that, and so is an automatic mode when disable_events is set.
  const Case cases[] = {
      {false, 2, false, Center::kFirstModeButton + 1, false}, {false, 2, false, Center::kManualModeButton, true},
      {false, 2, true, Center::kFirstModeButton + 1, true},   {false, 3, false, Center::kFirstModeButton, true},
      {true, 0, false, Center::kFirstModeButton + 2, false},  {true, 1, false, Center::kFirstModeButton + 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kalvorn << " " << int{c.cells} << " " << c.button);
    // Starting in custom mode hides that mode's button, which no case taps, so each tapped button
    // is on the screen.
    PlanterConfig config = control_planter(c.kalvorn, DownForce::CONTROL_MODE_CUSTOM);
    config.mutable_nimbrel()->set_disable_events(c.disable_events);
    use_config(config);
    post_load_cells(c.cells);
    Center& screen = shown_screen();
    tap_button(screen, c.button);
    const std::vector<PlanterConfig> changes = committed();
    const std::vector<std::string> messages = popup_messages();
    if (c.accepted) {
      ASSERT_EQ(changes.size(), 1u);
      // A mode button's offset from the first one is the value of its control mode, so the order
      // of the buttons must match the enum.
      EXPECT_EQ(changes[0].down_force().control_mode(), c.button - Center::kFirstModeButton);
      EXPECT_TRUE(messages.empty());
      continue;
    }
    EXPECT_TRUE(changes.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::string("Automatic control modes are currently disabled due to not having enough active "
                                       "load cells. ") +
                               (c.kalvorn ? "Kalvorn" : "Nimbrel") +
                               " can still operate in manual mode.  Resolve the concerns with the load cells or add "
                               "more.");
  }
}

TEST_F(DownForceControlScreenTest, ManualTargetsFollowTheAirSpringsAndStepByTenDisplayUnits) {
  PlanterConfig config = control_planter(false, DownForce::CONTROL_MODE_MANUAL);
  config.mutable_nimbrel()->set_air_spring_type(Nimbrel::AIR_SPRING_TYPE_NONE);
  use_config(config);
  Center& screen = shown_screen();
  // Without air springs the target buttons are invalid, and tapping them must neither change the
  // config nor open the keypad. The loop relies on the button numbers from the down target to the
  // lift-down arrow being consecutive.
  for (int b = Center::kDownTargetButton; b <= Center::kLiftDownButton; ++b) {
    EXPECT_FALSE(screen.button(b).is_valid()) << b;
    tap_button(screen, b);
  }
  EXPECT_TRUE(committed().empty());
  EXPECT_FALSE(screen.selection_window().is_open());

  config.mutable_nimbrel()->set_air_spring_type(Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY);
  use_config(config);
  // The config is changed while the screen is open, so an update is needed before the buttons and
  // the value box follow it.
  screen.update(gui_data(), 0);
  EXPECT_TRUE(screen.button(Center::kDownUpButton).is_valid());
  EXPECT_FALSE(screen.button(Center::kLiftUpButton).is_valid());
  EXPECT_EQ(text_in(screen.box(Center::kDownValueBox)), "50 psi");
  // The arrow commits 60 straight away, without a keypad. The test just collects that change, so
  // the config in use stays at 50, which is why the keypad opened next starts from "50" again.
  tap_button(screen, Center::kDownUpButton);
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].down_force().down_pressure_target(), 60.0f);

  // The keypad arrows climb by 10 (20 while repeating) and stop at 120 psi.
  tap_button(screen, Center::kDownTargetButton);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Center::kDownTargetEntry);
  EXPECT_EQ(editor.edit_text(), "50");
  EXPECT_EQ(screen.scroll(1, 0), 1);
  EXPECT_EQ(editor.edit_text(), "60");
  // Five repeating steps of 20 from 60 would reach 160. The text goes 80, 100, 120 and then stays
  // there.
  for (int i = 0; i < 5; ++i) screen.scroll(1, 1);
  EXPECT_EQ(editor.edit_text(), "120");
  screen.scroll(-1, 0);
  EXPECT_EQ(editor.edit_text(), "110");
  tap_enter();
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].down_force().down_pressure_target(), 110.0f);
}

TEST_F(DownForceControlScreenTest, TypedTargetsAreJudgedAsShownAndRefusedInTheShownUnit) {
  struct Case {
    bool kalvorn;
    bool pounds;  // targets shown as force
    bool metric;
    int entry;
    const char* typed;
    float stored;         // when taken
    const char* refusal;  // else
  };
  // Picks the config field that an entry writes to. An entry that isn't one of the three named is
  // taken as the lift override.
  const auto stored_of = [](int entry, const PlanterConfig& c) {
    if (entry == Center::kDownTargetEntry) return c.down_force().down_pressure_target();
    if (entry == Center::kLiftTargetEntry) return c.down_force().lift_pressure_target();
    if (entry == Center::kKalvornTargetEntry) return c.down_force().margin_target();
    return c.down_force().lift_override_force();
  };
  // Limits are judged in the shown unit after rounding. 120 psi is 827.4 kPa, so 827 is accepted
  // and stored as exactly 120, not as the 119.95 that plain conversion would give, and 828 is
  // refused. "1e2" and "0x40" would be in range as values but are refused as not being numbers.
  const Case cases[] = {
      {false, false, false, Center::kDownTargetEntry, "120", 120.0f, nullptr},
      {false, false, false, Center::kDownTargetEntry, "121", 0,
       "The down pressure target value must be between 10 and 120 psi."},
      {false, false, true, Center::kDownTargetEntry, "827", 120.0f, nullptr},
      {false, false, true, Center::kDownTargetEntry, "828", 0,
       "The down pressure target value must be between 69 and 827 kPa."},
      {false, false, false, Center::kLiftTargetEntry, "1e2", 0, "The lift pressure target value must be a number."},
      {false, false, false, Center::kDownTargetEntry, "0x40", 0, "The down pressure target value must be a number."},
      {false, false, true, Center::kLiftOverrideEntry, "1406", 3100.0f, nullptr},
      {true, false, true, Center::kKalvornTargetEntry, "89", 0,
       "The down force margin target must be between -27 and 88 kg."},
      {false, false, false, Center::kLiftOverrideEntry, "3100", 3100.0f, nullptr},
      {false, false, false, Center::kLiftOverrideEntry, "3101", 0,
       "The lift force override value must be between 0 and 3100 lb."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << (c.metric ? " metric " : " english ") << c.typed);
    PlanterConfig config = control_planter(c.kalvorn, DownForce::CONTROL_MODE_MANUAL);
    if (c.pounds) config.mutable_down_force()->set_applied_force_units(DownForce::APPLIED_FORCE_UNITS_LBS);
    use_config(config);
    post_shown_units(c.metric);
    Center& screen = shown_screen();
    screen.select_item(c.entry, -1, 0);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), c.entry);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(changes.size(), 1u);
      // The tolerance is tight enough to tell the limit itself from a converted rounded value: 827
      // kPa alone would be about 0.05 psi off.
      EXPECT_NEAR(stored_of(c.entry, changes[0]), c.stored, 1e-3f);
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
      // A refused entry leaves the config unchanged and the keypad open, so the value can be
      // corrected.
      EXPECT_TRUE(editor.is_open());
    }
  }
}

TEST_F(DownForceControlScreenTest, AForceTargetTypedAtItsShownBoundsStoresTheBoundsPressure) {
  PlanterConfig config = control_planter(false, DownForce::CONTROL_MODE_MANUAL);
  config.mutable_down_force()->set_applied_force_units(DownForce::APPLIED_FORCE_UNITS_LBS);
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric);
    use_config(config);
    post_shown_units(metric);
    // The bounds in force depend on the config and the unit, so they are taken from the same
    // function that serves the shown range instead of being written out here.
    const auto [low, high] = down_force_target_shown_range(config, metric, false);
    ASSERT_LT(low, high);
    struct Typed {
      double shown;
      float stored;  // < 0: refused
    };
    // The bounds are typed rounded to whole units, which may lie slightly outside the exact range,
    // and must still store exactly 10 and 120 psi. One unit beyond the rounded bound is refused;
    // -1 marks those cases.
    const Typed typed[] = {{low, 10.0f}, {high, 120.0f}, {std::round(high) + 1, -1.0f}, {std::round(low) - 1, -1.0f}};
    for (const Typed& t : typed) {
      SCOPED_TRACE(t.shown);
      // The screen is opened again for each value, because a refusal leaves the keypad open with
      // the old text.
      Center& screen = shown_screen();
      screen.select_item(Center::kDownTargetEntry, -1, 0);
      char text[32];
      std::snprintf(text, sizeof text, "%.0f", t.shown);
      screen.selection_window().set_edit_text(-1, text);
      tap_enter();
      const std::vector<PlanterConfig> changes = committed();
      if (t.stored < 0) {
        EXPECT_TRUE(changes.empty());
        const std::vector<std::string> popups = popup_messages();
        ASSERT_EQ(popups.size(), 1u);
        char bounds[96];
        std::snprintf(bounds, sizeof bounds, "between %.0f and %.0f %s.", low, high, metric ? "kg" : "lb");
        EXPECT_NE(popups[0].find(bounds), std::string::npos) << popups[0];
      } else {
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_FLOAT_EQ(changes[0].down_force().down_pressure_target(), t.stored);
      }
    }
  }
}

TEST_F(DownForceControlScreenTest, TheKalvornSupplyBoxShowsTheSupplyPressureTheModuleSends) {
  const struct {
    bool metric;
    const char* shown;
    bool reported;
  } cases[] = {{false, "Kalvorn Supply: 1450 psi", true},
               {true, "Kalvorn Supply: 9997 kPa", true},
               {false, "Kalvorn Supply: --", false}};
  use_config(control_planter(true, DownForce::CONTROL_MODE_STANDARD));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    post_units(c.metric);
    DownForceControlState control{};
    control.supply_pressure = 1450.0f;
    control.supply_pressure_reported = c.reported ? 1 : 0;
    // Set to a different value on purpose: if the box took this field, it would show 150 and the
    // check would fail.
    control.down_pressure = 150.0f;  // the rows' commanded mean, of another meaning
    post_block(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
    gui_data()->tick();
    Center& screen = shown_screen();
    screen.update(gui_data(), 0);
    const std::string text = text_in(screen.box(Center::kSupplyBox));
    // Searches within the text, so other content in the box doesn't matter.
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
  }
}

TEST_F(DownForceControlScreenTest, TheEnterAndUpLabelsTellWhatTheyDo) {
  struct Case {
    bool kalvorn;
    int enabled;
    bool available;
    int active;
    int auto_hold;
    const char* enter;
    const char* up;
  };
  // Enter leads to the diagnosis with Kalvorn and to the hold with Nimbrel, or cancels an
  // automatic hold. " Hold " with spaces is the label while a hold can't be given, so the spaces
  // matter in the comparison. Up offers to disable just when control is both enabled and
  // available.
  const Case cases[] = {
      {true, 1, true, 1, 0, "Kalvorn\nDiag", "Disable\nControl"},
      {false, 0, true, 1, 0, " Hold ", "Enable\nControl"},
      {false, 1, false, 1, 0, " Hold ", "Enable\nControl"},
      {false, 1, true, 1, 0, "Hold", "Disable\nControl"},
      {false, 1, true, 0, 1, "Cancel\nAuto\nHold", "Disable\nControl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kalvorn << " " << c.enabled << " " << c.available);
    use_config(control_planter(c.kalvorn, DownForce::CONTROL_MODE_STANDARD));
    post_control(c.enabled, c.active, c.auto_hold);
    post_control_available(c.available);
    Center& screen = shown_screen();
    EXPECT_EQ(text_in(screen.enter_box()), c.enter);
    EXPECT_EQ(text_in(screen.up_box()), c.up);
    EXPECT_EQ(text_in(screen.down_box()), "Setup");
  }
}

TEST_F(DownForceControlScreenTest, DownOpensTheSetupAndTheLoadPinButtonItsCalibration) {
  use_config(control_planter(true, DownForce::CONTROL_MODE_STANDARD));
  Center& screen = shown_screen();
  tap_button(screen, Center::kLoadPinButton);
  EXPECT_EQ(get_current_window(), 7);
  // The tap has left the control center for the calibration window, so it must be shown again
  // before the down arrow can be tried.
  shown_screen();
  tap_down();
  EXPECT_EQ(get_current_window(), 20);
}

}  // namespace
}  // namespace Gui::test
