// The kDose level-two screens (windows 103 and 104): the manual rate test's
// commands to the planter control thread (first start, the 200 ms repeat,
// the rate and speed controls, the zero start and stop on every way off the
// screen), the pump calibration view's stop, the bottom boxes of both test
// modes, the row and summary tables drawn into a 640 x 480 surface, the
// row or section layout by the product's swath control style, and the
// summary line on the first page only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_kdose_screen.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/current_window.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_packets.h"
#include "packets/gui_row_event_flags.h"
#include "packets/gui_test_records.h"
#include "packets/kdose_status_record.h"
#include "packets/planter_control_packets.h"
#include "packets/swath_section_status.h"
#include "support/manual_clock.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using KDoseProduct = veltrin::config::PlanterConfig_Fertility_Product;

constexpr int kKDoseOneWindow = 103;
constexpr int kKDoseTwoWindow = 104;
constexpr int kManualTestWindow = 145;
constexpr int kKDoseTestRowCount = 4;
constexpr int kKDoseProductOneType = 12;
constexpr int kLeakEvent = 1346;
constexpr int kLowOverspeedEvent = 1342;

// A page of its own (not the registered one) over a model the test gives.
class TestKDoseScreen final : public ConfigDiagnosticLevelTwoKDoseScreen {
 public:
  explicit TestKDoseScreen(int product = 0)
      : ConfigDiagnosticLevelTwoKDoseScreen(product == 0 ? kKDoseOneWindow : kKDoseTwoWindow, product) {}
  using ConfigDiagnosticLevelTwoScreen::title_count;
  using ConfigDiagnosticLevelTwoScreen::title_id;
  using ConfigDiagnosticLevelTwoScreen::use_diagnostic_result;
  int get_system_type() const override { return kKDoseProductOneType + product_index(); }
};

// What left for the planter control thread: the type, and for a start the
// test id, speed, override flag and the 54 rates.
struct SentCommand {
  int32_t type = 0;
  int32_t id = 0;
  float speed = 0.0f;
  int32_t tank = 0;
  std::vector<float> rates;
};

class KDoseLevelTwoTest : public ConfigScreenTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    drain();
    drain_inboxes();
    create_gui_data(clock_);
    initialize_windows();
    drain();
  }
  void TearDown() override {
    ConfigScreenTest::TearDown();
    drain_inboxes();
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  }

  // A planter of four rows with `products` kDose products of four sections
  // (one a row), default rate 5 gal/ac.
  static void post_planter(int products, bool metric = false, int swath_style = 0) {
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(kKDoseTestRowCount);
    for (int p = 0; p < products; ++p) {
      KDoseProduct* product = config.mutable_fertility()->add_product();
      product->set_default_rate(5.0f);
      product->set_section_count(kKDoseTestRowCount);
      product->set_pump_style(KDoseProduct::PUMP_STYLE_HYDRAULIC_PISTON);
      product->set_swath_control_style(static_cast<KDoseProduct::SwathControlStyle>(swath_style));
    }
    post_config_data(config);
    post_display_units(metric ? 1 : 0);
    gui_data()->tick();
  }
  // Every module slot active.
  static void post_modules_active() {
    system_info_data info{};
    info.incab.entry.periph_state = PERIPH_ACTIVE;
    for (auto& srm : info.srm) srm.periph_state = PERIPH_ACTIVE;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    gui_data()->tick();
  }
  // Row r in section r, run by module r + 1; the pump module 0.
  static KDoseStatusRecord status_record() {
    KDoseStatusRecord record{};
    KDoseProductStatus& product = record.products[0];
    product.target = 6.0f;
    product.pump_rate = 5.5f;
    product.pump_pressure = 40.0f;
    product.pump_pwm_duty_cycle = 62.7f;
    for (int r = 0; r < kKDoseTestRowCount; ++r) {
      product.rows[static_cast<std::size_t>(r)].section = r;
      product.rows[static_cast<std::size_t>(r)].commanded = 1;
      KDoseModuleStatus& m = product.modules[static_cast<std::size_t>(r + 1)];
      m.present = 1;
      m.rate = 5.25f;
      m.flow = 0.0001f;
      m.gpm = 0.5f;
      m.target_rate = 6.0f;
      m.target_gpm = 0.6f;
      m.flow_stability = 90 + r;
      m.low_flow_count = 12;
      m.total_flow_count = 3456;
      m.ball_position_actual = 41.0f;
      m.ball_position_commanded = 45.0f;
      m.pressure = 30.0f;
      m.pressure_stability = 80;
      m.temperature = 212.0f;
    }
    return record;
  }
  static void post_status(const KDoseStatusRecord& record) {
    post_block(GUI_DATA_IN_KDOSE_FLOW_DATA, record);
    gui_data()->tick();
  }
  static void post_events(const std::vector<std::pair<int, int>>& code_modules) {
    RowEventFlags flags{};
    for (const auto& [code, module] : code_modules) {
      flags.bytes[static_cast<std::size_t>(11605 + module * 128 + (code - 1300))] = 1;
    }
    post_block(GUI_DATA_IN_SRM_EVENTS, flags);
    gui_data()->tick();
  }
  static void post_calibration(const KDosePumpCalibrationRecord& record) {
    std::vector<unsigned char> bytes(sizeof(int32_t) + sizeof record, 0);
    std::memcpy(bytes.data() + sizeof(int32_t), &record, sizeof record);
    post_block(GUI_DATA_IN_KDOSE_PUMP_CALIBRATION, bytes.data(), bytes.size());
    gui_data()->tick();
  }
  // Four row locations on modules 1..4 and the pump's location on module 0,
  // all READY for product 1.
  void fill_model() {
    model_.clear_model();
    model_.loc_fill = kKDoseTestRowCount + 1;
    for (int l = 0; l < kKDoseTestRowCount; ++l) {
      model_.location_rows[static_cast<std::size_t>(l)] = l;
      model_.location_modules[static_cast<std::size_t>(l)] = l + 1;
      model_.location_labels[static_cast<std::size_t>(l)] = std::to_string(l + 1);
      model_.system_location_states[kKDoseProductOneType][static_cast<std::size_t>(l)] = DiagState::READY;
      model_.location_states[static_cast<std::size_t>(l)] = DiagState::READY;
    }
    model_.location_rows[kKDoseTestRowCount] = -1;
    model_.location_modules[kKDoseTestRowCount] = 0;
    model_.location_labels[kKDoseTestRowCount] = "PDM";
    model_.pdm_location = kKDoseTestRowCount;
    model_.system_location_states[kKDoseProductOneType][kKDoseTestRowCount] = DiagState::READY;
    model_.system_states[kKDoseProductOneType] = DiagState::READY;
  }
  // The own page updated from the GUI data over the test's model, then
  // drawn.
  void refresh(TestKDoseScreen& screen) {
    screen.update(gui_data(), 0);
    screen.use_diagnostic_result(&model_);
    surface_.fill(kBlue);
    screen.draw(surface_.cr());
  }
  static void show_own(TestKDoseScreen& screen, int param3) {
    set_box_int("param1", -1);
    set_box_int("param2", -1);
    set_box_int("param3", param3);
    set_box_int("window", screen.window_id());
    g_object_set_data(G_OBJECT(box()), "screen_object", &screen);
    gui_data()->set_window(screen.window_id(), -1);
    g_object_notify(G_OBJECT(box()), "user-data");
  }
  static std::string value(TestKDoseScreen& screen, int displayable, int column, DiagState* state = nullptr) {
    std::string text;
    if (!screen.get_value_text(displayable, 0, column, &text, state)) return "<none>";
    return text;
  }
  static std::string header(TestKDoseScreen& screen, int column) {
    std::string text;
    screen.get_column_header(column, text);
    return text;
  }
  static std::string bottom(TestKDoseScreen& screen, int identifier) {
    std::string text;
    DiagState state = DiagState::NONE;
    if (!screen.get_bottom_value_text(identifier, text, state)) return "<none>";
    return text;
  }
  static std::vector<SentCommand> take_planter_commands() {
    std::vector<SentCommand> sent;
    while (void* packet = ThreadComm::planter_control_in_try_pop()) {
      SentCommand command;
      command.type = *static_cast<const int32_t*>(packet);
      if (command.type == PLANTER_CONTROL_IN_START_CAL_OR_TEST) {
        const auto* start = static_cast<const PlanterControlStartCalPacket*>(packet);
        command.id = start->id;
        command.speed = start->speed;
        command.tank = start->tank;
        command.rates.assign(std::begin(start->rates), std::end(start->rates));
      } else if (command.type == PLANTER_CONTROL_IN_STOP_CAL_OR_TEST) {
        command.id = static_cast<const PlanterControlStopCalPacket*>(packet)->id;
      }
      sent.push_back(command);
      release_planter_control_packet(packet);
    }
    return sent;
  }
  static std::vector<int32_t> take_data_proc_commands() {
    std::vector<int32_t> types;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      types.push_back(*static_cast<const int32_t*>(packet));
      release_data_proc_packet(packet);
    }
    return types;
  }
  static ConfigDiagnosticLevelTwoKDoseScreen& shown(int param3, int window = kKDoseOneWindow) {
    show_window(kManualTestWindow, 0, 0, 1, -1);
    show_window(window, -1, -1, 1, param3);
    return screen_of_window<ConfigDiagnosticLevelTwoKDoseScreen>(window);
  }
  static void expect_start(const SentCommand& c, float speed, float rate) {
    EXPECT_EQ(c.type, PLANTER_CONTROL_IN_START_CAL_OR_TEST);
    EXPECT_EQ(c.id, kKDoseManualRateTestId);
    EXPECT_EQ(c.tank, 1) << "the override flag";
    EXPECT_FLOAT_EQ(c.speed, speed);
    ASSERT_EQ(c.rates.size(), 54u);
    for (float r : c.rates) EXPECT_FLOAT_EQ(r, rate);
  }
  static void expect_stop(const SentCommand& c) {
    EXPECT_EQ(c.type, PLANTER_CONTROL_IN_STOP_CAL_OR_TEST);
    EXPECT_EQ(c.id, kKDoseManualRateTestId);
  }

  ManualClock clock_;
  ConfigDiagnosticInfo model_;
  ImageSurface surface_;
};

TEST_F(KDoseLevelTwoTest, TheManualRateTestStartsAtOnceRepeatsEvery200msAndCarriesTheNewRate) {
  post_planter(1);
  ConfigDiagnosticLevelTwoKDoseScreen& screen = shown(KDOSE_MANUAL_RATE_TEST);
  EXPECT_EQ(screen.test_mode(), KDOSE_MANUAL_RATE_TEST);
  EXPECT_EQ(std::string(screen.title_box().text()), "Manual Rate Test, Exit Page to Stop");
  EXPECT_EQ(std::string(screen.enter_box().text()), "Abort\nTest");
  std::vector<SentCommand> sent = take_planter_commands();
  ASSERT_EQ(sent.size(), 1u) << "the first update after the show starts the test";
  expect_start(sent[0], 5.0f, 5.0f);

  screen.update(gui_data(), 0);
  clock_.advance_us(199'999);
  screen.update(gui_data(), 0);
  EXPECT_TRUE(take_planter_commands().empty()) << "never twice within 200 ms";

  int result = 0;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(screen.process_bottom_value_press(2, result)) << "More";
  clock_.advance_us(1);
  screen.update(gui_data(), 0);
  sent = take_planter_commands();
  ASSERT_EQ(sent.size(), 1u);
  expect_start(sent[0], 5.0f, 8.0f);

  // A clock that steps back never fires.
  clock_.advance_us(-1'000'000);
  screen.update(gui_data(), 0);
  EXPECT_TRUE(take_planter_commands().empty());
}

TEST_F(KDoseLevelTwoTest, EveryWayOffTheManualRateTestZeroesTheRowsThenStops) {
  post_planter(1);
  struct Exit {
    const char* name;
    void (*leave)(ConfigDiagnosticLevelTwoKDoseScreen&);
    int window_after;
  };
  const Exit exits[] = {
      {"Back", [](ConfigDiagnosticLevelTwoKDoseScreen& s) { s.back(); }, kManualTestWindow},
      {"Enter", [](ConfigDiagnosticLevelTwoKDoseScreen& s) { s.enter(); }, kManualTestWindow},
      {"Home", [](ConfigDiagnosticLevelTwoKDoseScreen& s) { s.home(); }, kDashboardWindow},
      {"another window", [](ConfigDiagnosticLevelTwoKDoseScreen&) { show_window(11, 0, 0, 1, -1); }, 11},
  };
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.name);
    ConfigDiagnosticLevelTwoKDoseScreen& screen = shown(KDOSE_MANUAL_RATE_TEST);
    screen.update(gui_data(), 1);
    take_planter_commands();
    exit.leave(screen);
    const std::vector<SentCommand> sent = take_planter_commands();
    ASSERT_EQ(sent.size(), 2u);
    expect_start(sent[0], 0.0f, 0.0f);
    expect_stop(sent[1]);
    EXPECT_EQ(screen.test_mode(), -1);
    EXPECT_EQ(get_current_window(), exit.window_after);
  }
}

TEST_F(KDoseLevelTwoTest, TheEnterLabelReadsInWhiteOnTheDarkEnterCell) {
  post_planter(1);
  ConfigDiagnosticLevelTwoKDoseScreen& screen = shown(-1);
  EXPECT_EQ(std::string(screen.enter_box().text()), "Health\nChecks");
  EXPECT_EQ(screen.enter_box().fg(), palette_color(1));
}

TEST_F(KDoseLevelTwoTest, ThePumpCalibrationViewStopsOnEveryExitAndWhenTheCalibrationEnds) {
  post_planter(1);
  KDosePumpCalibrationRecord cal{};
  cal.state = 1;
  post_calibration(cal);
  const struct {
    const char* name;
    void (*leave)(ConfigDiagnosticLevelTwoKDoseScreen&);
  } exits[] = {
      {"Enter", [](ConfigDiagnosticLevelTwoKDoseScreen& s) { s.enter(); }},
      {"Back", [](ConfigDiagnosticLevelTwoKDoseScreen& s) { s.back(); }},
      {"Home", [](ConfigDiagnosticLevelTwoKDoseScreen& s) { s.home(); }},
      {"another window", [](ConfigDiagnosticLevelTwoKDoseScreen&) { show_window(11, 0, 0, 1, -1); }},
  };
  for (const auto& exit : exits) {
    SCOPED_TRACE(exit.name);
    ConfigDiagnosticLevelTwoKDoseScreen& screen = shown(KDOSE_PUMP_CALIBRATION_VIEW);
    EXPECT_EQ(screen.rate_units(), 2) << "flow units";
    EXPECT_EQ(std::string(screen.enter_box().text()), "Abort\nCal");
    screen.update(gui_data(), 1);
    EXPECT_TRUE(take_data_proc_commands().empty()) << "nothing while the calibration runs";
    exit.leave(screen);
    EXPECT_EQ(take_data_proc_commands(), std::vector<int32_t>{PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION});
    EXPECT_EQ(screen.test_mode(), -1);
    EXPECT_TRUE(take_planter_commands().empty());
  }
  for (uint32_t state : {2u, 3u, 5u, 8u}) {
    SCOPED_TRACE(state);
    cal.state = 1;
    post_calibration(cal);
    ConfigDiagnosticLevelTwoKDoseScreen& screen = shown(KDOSE_PUMP_CALIBRATION_VIEW);
    cal.state = state;
    post_calibration(cal);
    screen.update(gui_data(), 0);
    EXPECT_EQ(take_data_proc_commands(), std::vector<int32_t>{PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION});
    EXPECT_EQ(get_current_window(), kManualTestWindow) << "back one window";
    EXPECT_EQ(screen.test_mode(), -1);
  }
}

TEST_F(KDoseLevelTwoTest, TheTestControlsClampAndTheEditorsConvertMetricValues) {
  post_planter(1, true);
  TestKDoseScreen screen;
  show_own(screen, KDOSE_MANUAL_RATE_TEST);
  screen.update(gui_data(), 1);
  EXPECT_EQ(screen.get_bottom_value_count(), 7);
  EXPECT_EQ(bottom(screen, 9), "46.8\nL/ha");
  EXPECT_EQ(bottom(screen, 12), "8.0\nkph");
  int result = 0;
  EditResult edit;
  screen.select_item(kKDoseSimulatedSpeedSetting, -1, 0);
  EXPECT_EQ(screen.apply_value(kKDoseSimulatedSpeedSetting, "47.958", 0, 0, &edit), 0);
  EXPECT_NEAR(screen.simulated_speed(), 29.8f, 1e-3);
  EXPECT_TRUE(screen.process_bottom_value_press(6, result)) << "Faster";
  EXPECT_FLOAT_EQ(screen.simulated_speed(), 30.0f);
  EXPECT_EQ(screen.apply_value(kKDoseSimulatedSpeedSetting, "0.4828", 0, 0, &edit), 0);
  EXPECT_TRUE(screen.process_bottom_value_press(4, result)) << "Slower";
  EXPECT_FLOAT_EQ(screen.simulated_speed(), 0.0f);

  EXPECT_EQ(screen.apply_value(kKDoseManualRateSetting, "93.5", 0, 0, &edit), 0);
  EXPECT_NEAR(screen.manual_rate(), 10.0f, 0.01f);
  EXPECT_EQ(screen.apply_value(kKDoseManualRateSetting, "5000", 0, 0, &edit), 0);
  EXPECT_FLOAT_EQ(screen.manual_rate(), 100.0f) << "clamped";
  // Each entry refuses text that is not a plain number with its own
  // sentence and keeps both values as they were.
  struct Refusal {
    int item;
    const char* text;
    const char* sentence;
  };
  const Refusal refusals[] = {
      {kKDoseManualRateSetting, "x", "The manual rate must be a number."},
      {kKDoseManualRateSetting, "1e2", "The manual rate must be a number."},
      {kKDoseManualRateSetting, "0x10", "The manual rate must be a number."},
      {kKDoseManualRateSetting, "", "The manual rate must be a number."},
      {kKDoseManualRateSetting, nullptr, "The manual rate must be a number."},
      {kKDoseSimulatedSpeedSetting, "5 mph", "The simulated speed must be a number."},
      {kKDoseSimulatedSpeedSetting, "1e1", "The simulated speed must be a number."},
      {kKDoseSimulatedSpeedSetting, "--3", "The simulated speed must be a number."},
  };
  const float speed = screen.simulated_speed();
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.text != nullptr ? refusal.text : "(null)");
    edit = EditResult{};
    EXPECT_EQ(screen.apply_value(refusal.item, refusal.text, 0, 0, &edit), refusal.item);
    EXPECT_FALSE(edit.ok);
    EXPECT_EQ(edit.message, refusal.sentence);
    EXPECT_FLOAT_EQ(screen.manual_rate(), 100.0f);
    EXPECT_FLOAT_EQ(screen.simulated_speed(), speed);
  }

  EXPECT_TRUE(screen.process_bottom_value_press(1, result));
  EXPECT_EQ(result, kKDoseManualRateSetting);
  EXPECT_TRUE(screen.selection_window().is_open()) << "the Manual Rate editor";
  EXPECT_EQ(std::string(screen.enter_box().text()), "Enter");
  screen.on_leave();
  take_planter_commands();
}

TEST_F(KDoseLevelTwoTest, ThePumpCalibrationBoxesShowStageTimeAndDutyCycle) {
  post_planter(1);
  KDosePumpCalibrationRecord cal{};
  cal.state = 1;
  cal.rate_stage = 1;
  cal.cycle = 2;
  cal.steps = 21;
  cal.duty_cycle_stage = 1;
  cal.point[1].rate = 10.0f;
  cal.point[1].speed = 6.0f;
  cal.point[1].step[2].duty_cycle = 45;
  cal.next_stage_change = static_cast<uint64_t>(clock_.monotonic_us() + 12'400'000);
  struct Case {
    uint32_t remaining;
    const char* text;
  };
  const Case times[] = {{61'500'000, "1:01\nTo Go"}, {59'999'999, "59 Sec\nTo Go"}, {0, "0 Sec\nTo Go"}};
  TestKDoseScreen screen;
  show_own(screen, KDOSE_PUMP_CALIBRATION_VIEW);
  for (const Case& c : times) {
    cal.remaining = c.remaining;
    post_calibration(cal);
    screen.update(gui_data(), 0);
    EXPECT_EQ(bottom(screen, 16), c.text);
  }
  EXPECT_EQ(bottom(screen, 14), "10.0 gpa\n6.0 mph");
  EXPECT_EQ(bottom(screen, 15), "High Rate\n1 of 2");
  EXPECT_EQ(bottom(screen, 17), "PWM 45%\n3 of 21");
  EXPECT_EQ(bottom(screen, 18), "Settle 12s\n2 of 3");
  // A damaged record names nothing beyond its tables.
  cal.rate_stage = 7;
  cal.cycle = 99;
  cal.duty_cycle_stage = 9;
  post_calibration(cal);
  screen.update(gui_data(), 0);
  EXPECT_EQ(bottom(screen, 14), "?");
  EXPECT_EQ(bottom(screen, 15), "?");
  EXPECT_EQ(bottom(screen, 17), "PWM 0%\n100 of 21");
  EXPECT_EQ(bottom(screen, 18).substr(0, 8), "unknown ");
  screen.on_leave();
  take_data_proc_commands();
}

TEST_F(KDoseLevelTwoTest, SectionRowsAreWrittenAsRuns) {
  const struct {
    std::vector<int> sections;
    int section;
    const char* text;
  } cases[] = {
      {{0, 0, 0, 1, 0, 1, 0, 0}, 0, "1-3,5,7,8"},
      {{1, 1, 1, 0, 1}, 0, "4"},
      {{2, 2, 1}, 2, "1,2"},
      {{1, 1}, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConfigDiagnosticLevelTwoKDoseScreen::section_rows_text(c.sections.data(),
                                                                     static_cast<int>(c.sections.size()), c.section),
              c.text);
  }
}

TEST_F(KDoseLevelTwoTest, TheRowsShowTheirValuesInTheirStateColoursAndTheUnitsCycle) {
  post_planter(1);
  post_modules_active();
  post_status(status_record());
  fill_model();
  TestKDoseScreen screen;
  refresh(screen);
  ASSERT_EQ(screen.displayable_count(), kKDoseTestRowCount);
  EXPECT_EQ(screen.get_column_count(), 7);
  EXPECT_EQ(header(screen, 0), "gal/ac\nActual");
  DiagState state = DiagState::NONE;
  EXPECT_EQ(value(screen, 0, 0, &state), "5.2");
  EXPECT_EQ(state, DiagState::READY);
  EXPECT_EQ(value(screen, 0, 1), "6.0");
  EXPECT_EQ(value(screen, 2, 2), "92%");
  EXPECT_EQ(value(screen, 0, 3), "41/45");
  EXPECT_EQ(value(screen, 0, 4), "30");
  EXPECT_EQ(value(screen, 0, 5), "80%");
  const Pixel ready = pixel_of(get_diag_state_colors(DiagState::READY).fill);
  const Rect& cell = screen.layout().cell_rects[0][0];
  EXPECT_TRUE(near(surface_.at(cell.x + 3, cell.y + cell.h / 2), ready))
      << surface_.at(cell.x + 3, cell.y + cell.h / 2);

  // Four taps on the Actual header: per million feet, per length, flow, area.
  const char* headers[] = {"gal/1Mft\nActual", "gal/ft\nActual", "gal/min\nActual", "gal/ac\nActual"};
  const char* values[] = {"100", "0.000100", "0.500", "5.2"};
  for (int i = 0; i < 4; ++i) {
    const Rect& h = screen.layout().header_rects[0];
    GdkEventButton event = button_event(GDK_BUTTON_RELEASE, h.x + h.w / 2, h.y + h.h / 2);
    EditResult edit;
    screen.apply_choice(&event, 0, -1, nullptr, -1, &edit);
    refresh(screen);
    EXPECT_EQ(header(screen, 0), headers[i]);
    EXPECT_EQ(value(screen, 0, 0), values[i]);
  }
  // The pressure header turns to the temperature.
  const Rect& p = screen.layout().header_rects[4];
  GdkEventButton event = button_event(GDK_BUTTON_RELEASE, p.x + p.w / 2, p.y + p.h / 2);
  EditResult edit;
  screen.apply_choice(&event, 0, -1, nullptr, -1, &edit);
  EXPECT_EQ(header(screen, 4), "Temp\ndeg F");
  EXPECT_EQ(value(screen, 0, 4), "212");

  // The summary row at the pump module, first page only.
  std::string text;
  EXPECT_TRUE(screen.get_extra_row_header(0, text));
  EXPECT_EQ(text, "PDM");
  EXPECT_TRUE(screen.get_extra_value_text(0, 3, text, state));
  EXPECT_EQ(text, "Hydr Piston");
  EXPECT_TRUE(screen.get_extra_value_text(0, 2, text, state));
  EXPECT_EQ(text, "92%") << "the rounded mean of 90..93";
  EXPECT_TRUE(screen.get_extra_value_text(0, 5, text, state));
  EXPECT_EQ(text, "62%");
  EXPECT_EQ(screen.get_extra_row_count(), 1);
}

TEST_F(KDoseLevelTwoTest, TheCmdColumnShowsSwathOnlyForTheRowsTheProductsOwnRecordShutsOff) {
  post_planter(1);
  post_modules_active();
  // The drive sections all report off: they are not the product's sections.
  SwathSectionStatus drives{};
  drives.swath_section_count = kKDoseTestRowCount;
  drives.controller_section_count = kKDoseTestRowCount;
  post_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, drives);
  KDoseStatusRecord record = status_record();
  record.products[0].rows[1].commanded = 0;
  post_status(record);
  fill_model();
  TestKDoseScreen screen;
  refresh(screen);
  const char* expected[kKDoseTestRowCount] = {"6.0", "Swath", "6.0", "6.0"};
  for (int d = 0; d < kKDoseTestRowCount; ++d) EXPECT_EQ(value(screen, d, 1), expected[d]) << d;
  EXPECT_EQ(value(screen, 1, 0), "5.2") << "the actual value stays";
}

TEST_F(KDoseLevelTwoTest, TheLoggedWindowTextsHoldOneValuePerCell) {
  post_planter(1);
  post_modules_active();
  post_status(status_record());
  fill_model();
  TestKDoseScreen screen;
  refresh(screen);
  std::vector<std::string> texts;
  screen.collect_shown_texts(&texts);
  std::vector<std::string> cells;
  for (int d = 0; d < kKDoseTestRowCount; ++d) {
    for (int c = 0; c < screen.get_column_count(); ++c) {
      const std::string text = value(screen, d, c);
      if (text != "<none>") cells.push_back(text);
    }
  }
  ASSERT_GE(cells.size(), static_cast<std::size_t>(kKDoseTestRowCount * 6));
  // The cells in order, each alone, somewhere in the logged texts.
  const auto first = std::search(texts.begin(), texts.end(), cells.begin(), cells.end());
  EXPECT_NE(first, texts.end()) << "the logged texts do not hold the cells one by one";
}

TEST_F(KDoseLevelTwoTest, ALeakMarksItsLineAndTheSummaryAndAnOverspeedTurnsTheEncoderColumnOnce) {
  post_planter(1);
  post_modules_active();
  post_status(status_record());
  post_events({{kLeakEvent, 2}, {kLowOverspeedEvent, 3}});
  fill_model();
  TestKDoseScreen screen;
  refresh(screen);
  DiagState state = DiagState::NONE;
  EXPECT_EQ(value(screen, 1, 0, &state), "Leak");
  EXPECT_EQ(state, DiagState::PROBLEM);
  EXPECT_EQ(value(screen, 1, 4, &state), "30");
  EXPECT_EQ(state, DiagState::PROBLEM) << "the whole line";
  EXPECT_EQ(screen.leak_seen(), 1);
  std::string text;
  EXPECT_TRUE(screen.get_extra_value_text(0, 0, text, state));
  EXPECT_EQ(text, "---");
  const Rect& leak_cell = screen.layout().cell_rects[1][2];
  EXPECT_TRUE(near(surface_.at(leak_cell.x + 3, leak_cell.y + leak_cell.h / 2),
                   pixel_of(get_diag_state_colors(DiagState::PROBLEM).fill)));

  EXPECT_EQ(screen.encoder_view(), 1) << "switched by itself";
  EXPECT_EQ(header(screen, 2), "Encoder\nLow-Tot");
  EXPECT_EQ(value(screen, 2, 2, &state), "12-3456");
  EXPECT_EQ(state, DiagState::PROBLEM);
  const Rect& h = screen.layout().header_rects[2];
  GdkEventButton event = button_event(GDK_BUTTON_RELEASE, h.x + h.w / 2, h.y + h.h / 2);
  EditResult edit;
  screen.apply_choice(&event, 0, -1, nullptr, -1, &edit);
  refresh(screen);
  EXPECT_EQ(screen.encoder_view(), 0) << "the fault lasts; the user's choice stays";
  EXPECT_EQ(value(screen, 2, 2), "92%");
}

TEST_F(KDoseLevelTwoTest, MissingModulesInvalidSectionsAndAnAbsentProductShowNoValues) {
  post_planter(1);
  post_modules_active();
  KDoseStatusRecord record = status_record();
  record.products[0].rows[1].section = 9;  // beyond the product's sections
  post_status(record);
  fill_model();
  model_.location_modules[2] = -1;  // a row without a module
  TestKDoseScreen screen;
  refresh(screen);
  DiagState state = DiagState::NONE;
  EXPECT_EQ(value(screen, 1, 0, &state), "<none>");
  EXPECT_EQ(state, DiagState::UNEXPECTED);
  EXPECT_EQ(value(screen, 1, 4), "30") << "pressure still shown";
  EXPECT_EQ(value(screen, 2, 0, &state), "---");
  EXPECT_EQ(state, DiagState::BLOCKED) << "no module record: the row module is not active";
  EXPECT_EQ(value(screen, 2, 6), "---") << "no supply voltage without a module";
  EXPECT_EQ(value(screen, 2, 2), "---");

  TestKDoseScreen second(1);
  model_.system_location_states[kKDoseProductOneType + 1] = model_.system_location_states[kKDoseProductOneType];
  model_.pdm_location = kKDoseTestRowCount;
  second.update(gui_data(), 0);
  second.use_diagnostic_result(&model_);
  surface_.fill(kBlue);
  second.draw(surface_.cr());
  for (int d = 0; d < kKDoseTestRowCount; ++d) EXPECT_EQ(value(second, d, 0), "<none>") << d;
  std::string text;
  EXPECT_FALSE(second.get_extra_value_text(0, 0, text, state));
  const Rect& cell = second.layout().cell_rects[0][0];
  EXPECT_FALSE(
      near(surface_.at(cell.x + 3, cell.y + cell.h / 2), pixel_of(get_diag_state_colors(DiagState::READY).fill)))
      << "no box drawn";
}

TEST_F(KDoseLevelTwoTest, TestModesJoinTheBottomBoxesHideTheLogButtonAndIgnoreTheTitle) {
  post_planter(1);
  post_modules_active();
  post_status(status_record());
  fill_model();
  TestKDoseScreen screen;
  show_own(screen, KDOSE_MANUAL_RATE_TEST);
  refresh(screen);
  EXPECT_TRUE(screen.bottom_values_joined());
  EXPECT_TRUE(screen.hide_log_button());
  EXPECT_TRUE(screen.title_buttons_inert());
  int window = 0;
  int p1 = 0;
  int p2 = 0;
  EXPECT_FALSE(screen.get_control_window(window, p1, p2));
  EXPECT_EQ(screen.layout().bottom_rects[0].h, 41) << "joined boxes";
  const Rect& less = screen.layout().bottom_rects[0];
  const Pixel disabled = pixel_of(get_diag_state_colors(DiagState::DISABLED).fill);
  EXPECT_TRUE(near(surface_.at(less.x + 3, less.y + less.h / 2), disabled))
      << surface_.at(less.x + 3, less.y + less.h / 2);
  // The table mode keeps the test's title.
  const Rect& mode_button = screen.layout().control_rects[0];
  GdkEventButton event = button_event(GDK_BUTTON_RELEASE, mode_button.x + 5, mode_button.y + 5);
  EditResult edit;
  screen.apply_choice(&event, 0, -1, nullptr, -1, &edit);
  EXPECT_EQ(screen.mode(), kLevelTwoTableMode);
  EXPECT_EQ(std::string(screen.title_box().text()), "Manual Rate Test, Exit Page to Stop");
  screen.on_leave();
  take_planter_commands();

  TestKDoseScreen normal;
  show_own(normal, -1);
  refresh(normal);
  EXPECT_EQ(std::string(normal.enter_box().text()), "Health\nChecks");
  EXPECT_TRUE(normal.get_control_window(window, p1, p2));
  EXPECT_EQ(window, kKDoseHdControlScreenWindow);
  EXPECT_EQ(p1, 0);
  EXPECT_EQ(p2, -1);
  EXPECT_EQ(normal.get_bottom_value_count(), 6);
  EXPECT_TRUE(take_planter_commands().empty()) << "the normal mode commands nothing";
  normal.browse_enter();
  EXPECT_EQ(get_current_window(), kKDoseHealthChecksWindow);
  EXPECT_EQ(box_int("param1"), 0) << "the product";
}

// The product's name and its type take a line each in the narrow title
// and control buttons, so that both show whole.
TEST_F(KDoseLevelTwoTest, TheProductsTitleButtonShowsItsNameAndTypeWhole) {
  post_planter(1);
  post_modules_active();
  post_status(status_record());
  fill_model();
  TestKDoseScreen screen;
  show_own(screen, -1);
  std::vector<std::string> texts;
  std::vector<std::string> cut;
  {
    const DrawnTextRecorder recorder(&texts, &cut);
    refresh(screen);
  }
  ASSERT_EQ(screen.title_id(1), kKDoseProductOneType);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Product 1\n(kDose HD)"), texts.end())
      << testing::PrintToString(texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Product 1\n(Disabled)\nControl"), texts.end())
      << "the control button names the product alike";
  EXPECT_TRUE(std::none_of(cut.begin(), cut.end(), [](const std::string& text) { return text.starts_with("Product"); }))
      << testing::PrintToString(cut);
}

TEST_F(KDoseLevelTwoTest, TheOwnSystemsTitleButtonOpensTheProductDetailsOutsideATest) {
  post_planter(1);
  post_modules_active();
  post_status(status_record());
  // The own system's button sits in the second slot whether or not the
  // display's button is drawn in the first.
  for (const bool display : {false, true}) {
    for (const int param3 : {KDOSE_MANUAL_RATE_TEST, -1}) {
      SCOPED_TRACE(std::to_string(param3) + (display ? " with the display" : ""));
      fill_model();
      if (display)
        model_.system_states[static_cast<std::size_t>(diag_type_index(DiagSystemType::DISPLAY))] = DiagState::READY;
      show_window(kManualTestWindow, 0, 0, 1, -1);
      TestKDoseScreen screen;
      show_own(screen, param3);
      refresh(screen);
      ASSERT_EQ(screen.title_count(), display ? 2 : 1);
      ASSERT_EQ(screen.title_id(1), kKDoseProductOneType);
      const Rect& first = screen.layout().title_rects[0];
      GdkEventButton first_event = button_event(GDK_BUTTON_RELEASE, first.x + first.w / 2, first.y + first.h / 2);
      EditResult first_edit;
      screen.apply_choice(&first_event, 0, -1, nullptr, -1, &first_edit);
      EXPECT_EQ(get_current_window(), display && param3 == -1 ? kDeviceStatusWindow : kManualTestWindow)
          << "the display's slot";
      show_window(kManualTestWindow, 0, 0, 1, -1);
      show_own(screen, param3);
      const Rect& own = screen.layout().title_rects[1];
      GdkEventButton event = button_event(GDK_BUTTON_RELEASE, own.x + own.w / 2, own.y + own.h / 2);
      EditResult edit;
      screen.apply_choice(&event, 0, -1, nullptr, -1, &edit);
      EXPECT_EQ(get_current_window(), param3 == -1 ? kKDoseProductOneDetailWindow : kManualTestWindow);
      screen.on_leave();
      take_planter_commands();
    }
  }
}

TEST_F(KDoseLevelTwoTest, SectionModeAddsTheSectionRowsColumn) {
  post_planter(1, false, KDoseProduct::SWATH_CONTROL_STYLE_CUSTOM);
  post_modules_active();
  post_status(status_record());
  fill_model();
  TestKDoseScreen screen;
  refresh(screen);
  EXPECT_EQ(screen.section_mode(), 1);
  EXPECT_EQ(screen.get_column_count(), 8);
  EXPECT_EQ(screen.get_location_column_title(), "Sec");
  EXPECT_EQ(header(screen, 0), "Section\nRows");
  EXPECT_EQ(value(screen, 2, 0), "3");
  EXPECT_EQ(header(screen, 1), "gal/ac\nActual");
}

// Pixels inside a box (4 pixels in from its edge) that are not its fill.
int marked_pixels(const ImageSurface& surface, const Rect& r) {
  const Pixel fill = surface.at(r.x + 3, r.y + r.h / 2);
  int marked = 0;
  for (int y = r.y + 4; y < r.y + r.h - 4; ++y) {
    for (int x = r.x + 4; x < r.x + r.w - 4; ++x) marked += near(surface.at(x, y), fill) ? 0 : 1;
  }
  return marked;
}

TEST_F(KDoseLevelTwoTest, OnlyTheCustomSwathStyleLaysTheRowsOutBySection) {
  const struct {
    KDoseProduct::SwathControlStyle style;
    int columns;
    const char* corner;
  } styles[] = {{KDoseProduct::SWATH_CONTROL_STYLE_TIED_TO_SEEDING, 7, "Row"},
                {KDoseProduct::SWATH_CONTROL_STYLE_SINGLE_ROW, 7, "Row"},
                {KDoseProduct::SWATH_CONTROL_STYLE_DUAL_ENDS, 7, "Row"},
                {KDoseProduct::SWATH_CONTROL_STYLE_DISABLED, 7, "Row"},
                {KDoseProduct::SWATH_CONTROL_STYLE_CUSTOM, 8, "Sec"}};
  post_modules_active();
  post_status(status_record());
  for (const auto& c : styles) {
    for (const int product : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.style) + " product " + std::to_string(product));
      post_planter(2, false, c.style);
      fill_model();
      for (int l = 0; l <= kKDoseTestRowCount; ++l) {
        model_.system_location_states[kKDoseProductOneType + 1][static_cast<std::size_t>(l)] = DiagState::READY;
      }
      TestKDoseScreen screen(product);
      refresh(screen);
      EXPECT_EQ(screen.get_column_count(), c.columns);
      EXPECT_EQ(screen.layout().columns, c.columns);
      EXPECT_EQ(screen.get_location_column_title(), c.corner);
      EXPECT_GT(marked_pixels(surface_, screen.layout().location_header_rect), 0) << "the corner text is drawn";
      EXPECT_EQ(header(screen, c.columns - 1), "Supply\nVolts") << "the last column";
    }
  }
  // A product beyond the configured ones is never in section mode.
  post_planter(1, false, KDoseProduct::SWATH_CONTROL_STYLE_CUSTOM);
  TestKDoseScreen second(1);
  refresh(second);
  EXPECT_EQ(second.section_mode(), 0);
  EXPECT_EQ(second.get_column_count(), 7);
}

TEST_F(KDoseLevelTwoTest, ThePumpCalibrationIgnoresTheTitleButtonsAndHasNoThirdControlButton) {
  post_planter(1);
  post_modules_active();
  post_status(status_record());
  KDosePumpCalibrationRecord cal{};
  cal.state = 1;
  post_calibration(cal);
  fill_model();
  TestKDoseScreen normal;
  show_own(normal, -1);
  refresh(normal);
  const Rect third = normal.layout().control_rects[2];
  const Pixel normal_third = surface_.at(third.x + third.w / 2, third.y + third.h / 2);

  show_window(kManualTestWindow, 0, 0, 1, -1);
  TestKDoseScreen screen;
  show_own(screen, KDOSE_PUMP_CALIBRATION_VIEW);
  refresh(screen);
  ASSERT_EQ(screen.test_mode(), KDOSE_PUMP_CALIBRATION_VIEW);
  EXPECT_TRUE(screen.title_buttons_inert());
  EXPECT_TRUE(screen.hide_log_button());
  EXPECT_FALSE(near(surface_.at(third.x + third.w / 2, third.y + third.h / 2), normal_third))
      << "the third control button is not drawn";
  model_.system_states[static_cast<std::size_t>(diag_type_index(DiagSystemType::DISPLAY))] = DiagState::READY;
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  ASSERT_EQ(screen.title_count(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Rect& title = screen.layout().title_rects[static_cast<std::size_t>(i)];
    GdkEventButton event = button_event(GDK_BUTTON_RELEASE, title.x + title.w / 2, title.y + title.h / 2);
    EditResult edit;
    screen.apply_choice(&event, 0, -1, nullptr, -1, &edit);
    EXPECT_EQ(get_current_window(), kManualTestWindow);
  }
  GdkEventButton event = button_event(GDK_BUTTON_RELEASE, third.x + third.w / 2, third.y + third.h / 2);
  EditResult edit;
  screen.apply_choice(&event, 0, -1, nullptr, -1, &edit);
  EXPECT_EQ(get_current_window(), kManualTestWindow) << "the third control button's area does not react";
  EXPECT_EQ(screen.test_mode(), KDOSE_PUMP_CALIBRATION_VIEW);
  screen.on_leave();
  take_data_proc_commands();
}

TEST_F(KDoseLevelTwoTest, PagingDownHidesTheSummaryLineAndPagingUpBringsItBack) {
  constexpr int kManyRows = 30;
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(kManyRows);
  KDoseProduct* product = config.mutable_fertility()->add_product();
  product->set_section_count(kManyRows);
  post_config_data(config);
  post_display_units(0);
  gui_data()->tick();
  post_modules_active();
  post_status(status_record());
  model_.clear_model();
  model_.loc_fill = kManyRows + 1;
  for (int l = 0; l <= kManyRows; ++l) {
    model_.location_rows[static_cast<std::size_t>(l)] = l < kManyRows ? l : -1;
    model_.location_modules[static_cast<std::size_t>(l)] = l < kManyRows ? l + 1 : 0;
    model_.location_labels[static_cast<std::size_t>(l)] = l < kManyRows ? std::to_string(l + 1) : "PDM";
    model_.system_location_states[kKDoseProductOneType][static_cast<std::size_t>(l)] = DiagState::READY;
  }
  model_.pdm_location = kManyRows;
  model_.system_states[kKDoseProductOneType] = DiagState::READY;
  TestKDoseScreen screen;
  refresh(screen);
  ASSERT_EQ(screen.displayable_count(), kManyRows);
  ASSERT_TRUE(screen.can_scroll_down());
  EXPECT_EQ(screen.get_extra_row_count(), 1);
  EXPECT_EQ(screen.layout().extra_rows, 1);
  const Rect summary = screen.layout().extra_cell_rects[0][1];
  EXPECT_TRUE(near(surface_.at(summary.x + 3, summary.y + summary.h / 2),
                   pixel_of(get_diag_state_colors(DiagState::READY).fill)))
      << "the summary's Cmd box";

  screen.scroll_down();
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  EXPECT_GT(screen.first_shown(), 0);
  EXPECT_EQ(screen.get_extra_row_count(), 0);
  EXPECT_EQ(screen.layout().extra_rows, 0);

  screen.scroll_up();
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  EXPECT_EQ(screen.first_shown(), 0);
  EXPECT_EQ(screen.layout().extra_rows, 1);
}

}  // namespace
}  // namespace Gui::test
