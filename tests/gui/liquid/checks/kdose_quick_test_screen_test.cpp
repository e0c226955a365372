// The kDose quick test (window 146) on the real main window, fed with
// synthetic test records: the start checks in their order and the start
// command with the product, the screen following the record (failure
// popups, no results for a record completed before the start), Cancel's
// one stop command and the hub with the product, the settings behind five
// Down presses, and the chart and status texts, also for a test without
// length or full scale.
#include "gui/liquid/checks/kdose_quick_test_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/config_screen/vc_screen_fixture.h"
#include "gui/liquid/checks/kdose_quick_test_progress.h"
#include "packets/gui_test_records.h"
#include "packets/kdose_status_record.h"

namespace Gui::test {
namespace {

using QuickProduct = veltrin::config::PlanterConfig_Fertility_Product;
constexpr int kQuickWindowOfTest = 146;

// One command taken from the queue. The defaulted equality lets a test compare the whole list, so
// an extra or repeated command fails it as well.
struct QuickCommand {
  int32_t code;
  int32_t value;
  bool operator==(const QuickCommand&) const = default;
};

// The tests set the rates, post a record, open the screen and then press keys. A later post_quick
// stands for the test's progress, and quick_commands and messages take what the screen sent or
// showed since they were last emptied.
class KDoseQuickTestScreenTest : public VcScreenTest {
 protected:
  // The defaults pass the start checks, with 2 < 4 < 8, the product enabled and an HD control
  // style, so an empty initializer means a valid setup.
  struct Rates {
    float minimum = 2;
    float standard = 4;
    float maximum = 8;
    bool enabled = true;
    bool hd = true;
  };
  void use_rates(const Rates& r, int products = 1) {
    veltrin::config::PlanterConfig config = planter(16, Drive::DRIVE_SYSTEM_GROUND);
    for (int i = 0; i < products; ++i) {
      QuickProduct* p = config.mutable_fertility()->add_product();
      p->set_control_style(r.hd ? QuickProduct::CONTROL_STYLE_KDOSE_HD : QuickProduct::CONTROL_STYLE_KDOSE);
      p->set_target_rate_minimum(r.minimum);
      p->set_default_rate(r.standard);
      p->set_target_rate_maximum(r.maximum);
      p->set_enabled(r.enabled);
    }
    use_config(config);
  }
  // The state drives the screen: in these tests 1 is a running test, 2 a completed one and 5 a
  // failure because no modules responded. The remaining fields start at zero, which gives no
  // length, no scale and no targeted rows.
  static std::unique_ptr<KDoseQuickTestRecord> record(uint32_t state, bool switch_on = true) {
    auto r = std::make_unique<KDoseQuickTestRecord>();
    r->state = state;
    r->switches_ok = switch_on ? 1 : 0;
    return r;
  }
  // The posted block is one 32-bit word, left at zero, followed by the record, so the copy starts
  // behind that word. The tick then handles the block before the test goes on.
  static void post_quick(const KDoseQuickTestRecord& r) {
    std::vector<unsigned char> block(sizeof(uint32_t) + sizeof r, 0);
    std::memcpy(block.data() + sizeof(uint32_t), &r, sizeof r);
    post_block(GUI_DATA_IN_KDOSE_QUICK_TEST, block.data(), block.size());
    gui_data()->tick();
  }
  // Empties the queue in sending order and releases each packet after its fields are copied. The
  // value is read only for a start command, where it is the product; other commands report 0.
  static std::vector<QuickCommand> quick_commands() {
    std::vector<QuickCommand> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      const auto* values = static_cast<const DataProcValuesPacket<1>*>(packet);
      commands.push_back({values->type, values->type == PROC_CMD_START_KDOSE_QUICK_TEST ? values->values[0] : 0});
      release_data_proc_packet(packet);
    }
    return commands;
  }
  // Opens the screen as if coming from the hub, window 144, and throws away the commands and
  // popups from before or during opening, so later checks see only what the test's own presses
  // cause.
  KDoseQuickTestScreen& quick(int product) {
    auto& screen = shown_from<KDoseQuickTestScreen>(144, kQuickWindowOfTest, product, -1);
    quick_commands();
    take_popups();
    return screen;
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (const Popup& p : take_popups()) texts.push_back(p.message);
    return texts;
  }
};

TEST_F(KDoseQuickTestScreenTest, PressToTestRefusesTheFirstFailingCheckAndSendsNothing) {
  struct Case {
    Rates rates;
    bool switch_on;
    const char* popup;
  };
  // The first two cases break several checks at once to fix the order: the control style is
  // reported before the switch, and the switch before the zero rates. The cases with rates 4, 4
  // and 8, 8 show that equal rates are refused too.
  const Case cases[] = {
      {{2, 4, 8, true, false}, false, "The kDose HD Quick Test is for kDose HD systems only."},
      {{0, 0, 0, true, true}, false, "The Master Plant switch needs to be ON (up)."},
      {{0, 4, 8, true, true}, true, "The Target Rate Minimum must be greater than 0."},
      {{2, 0, 8, true, true}, true, "The Default Rate must be greater than 0."},
      {{2, 4, 0, true, true}, true, "The Target Rate Maximum must be greater than 0."},
      {{4, 4, 10, true, true}, true, "The Target Rate Minimum must be less than the Default Rate."},
      {{2, 8, 8, true, true}, true, "The Default Rate must be less than the Target Rate Maximum."},
      {{2, 4, 8, false, true}, true, "Product control must be enabled on the product control page."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    use_rates(c.rates);
    post_quick(*record(0, c.switch_on));
    KDoseQuickTestScreen& screen = quick(0);
    tap_start();
    EXPECT_EQ(messages(), std::vector<std::string>{c.popup});
    EXPECT_TRUE(quick_commands().empty());
    EXPECT_EQ(screen.gui_state(), 0);
  }
}

// Two products are set up and the second is chosen, so a command or hub that fell back to product
// 0 would be noticed.
TEST_F(KDoseQuickTestScreenTest, AValidStartSendsTheProductAndWaitsForTheRecord) {
  use_rates({}, 2);
  post_quick(*record(0));
  KDoseQuickTestScreen& screen = quick(1);
  EXPECT_NE(text_in(screen.title_box()).find(" Quick Test ("), std::string::npos) << text_in(screen.title_box());
  tap_start();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(quick_commands(), (std::vector<QuickCommand>{{PROC_CMD_START_KDOSE_QUICK_TEST, 1}}));
  EXPECT_EQ(screen.gui_state(), 0) << "prepare until the record is active";
  auto active = record(1);
  active->rate_max = 8;
  // Times are in microseconds, so this is a 60 second test; with the remaining time equal to the
  // duration, nothing has elapsed yet.
  active->total_duration = active->duration = active->remaining = 60'000'000;
  post_quick(*active);
  EXPECT_EQ(screen.gui_state(), 1);
  EXPECT_FLOAT_EQ(screen.full_scale(), 8);
  EXPECT_EQ(text_in(screen.up_box()), "Cancel");
  tap_up();
  EXPECT_EQ(quick_commands(), (std::vector<QuickCommand>{{PROC_CMD_STOP_KDOSE_QUICK_TEST, 0}}));
  EXPECT_EQ(get_current_window(), 144);
  EXPECT_EQ(box_int("param1"), 1) << "the hub of the product";
}

TEST_F(KDoseQuickTestScreenTest, NoModulesReportingFailsWithItsPopupWhoseAnswerChangesNothing) {
  use_rates({});
  post_quick(*record(0));
  KDoseQuickTestScreen& screen = quick(0);
  tap_start();
  // The failure has to follow a running record, so the test is first started and brought to state
  // 1.
  post_quick(*record(1));
  ASSERT_EQ(screen.gui_state(), 1);
  // Removes the start command, so the later check for an empty queue concerns only the failure and
  // the popup's answer.
  quick_commands();
  post_quick(*record(5));
  EXPECT_EQ(screen.gui_state(), 3);
  EXPECT_FALSE(screen.text_box(6).hidden()) << "the failure note";
  std::vector<Popup> popups = take_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "kDose HD Quick Test Failed to Complete - no SRMs responded.");
  screen.on_popup_answer(1, 1);
  EXPECT_TRUE(quick_commands().empty());
  EXPECT_EQ(get_current_window(), kQuickWindowOfTest);
  EXPECT_EQ(screen.gui_state(), 3);
}

// Start is not pressed here, so state 2 belongs to an earlier run and the screen stays in state 0;
// the paging test below reaches the results by way of Start and a record in state 1.
TEST_F(KDoseQuickTestScreenTest, ARecordCompletedBeforeTheStartShowsNoResults) {
  use_rates({});
  post_quick(*record(0));
  KDoseQuickTestScreen& screen = quick(0);
  post_quick(*record(2));
  EXPECT_EQ(screen.gui_state(), 0);
}

TEST_F(KDoseQuickTestScreenTest, TheFifthDownOpensTheSettingsAndLaterVisitsOpenThemAtOnce) {
  use_rates({}, 2);
  post_quick(*record(0));
  KDoseQuickTestScreen& screen = quick(1);
  for (int press = 1; press < 5; ++press) {
    tap_down();
    EXPECT_EQ(get_current_window(), kQuickWindowOfTest) << press;
  }
  tap_down();
  EXPECT_EQ(get_current_window(), 147);
  EXPECT_EQ(box_int("param3"), 1);
  // Opens the window again on the same screen object, so the earlier reference stays usable and
  // shows that the unlocking outlasts a visit.
  quick(1);
  EXPECT_TRUE(screen.settings_unlocked());
  EXPECT_EQ(text_in(screen.down_box()), "Calib\nSettings");
  tap_down();
  EXPECT_EQ(get_current_window(), 147);
}

TEST_F(KDoseQuickTestScreenTest, TheResultsPageTenRowsAtATime) {
  use_rates({});
  post_quick(*record(0));
  KDoseQuickTestScreen& screen = quick(0);
  tap_start();
  quick_commands();
  post_quick(*record(1));
  auto complete = record(2);
  complete->rows_targeted = 25;
  for (int i = 0; i < 25; ++i) complete->targeted_row[i] = i;
  post_quick(*complete);
  ASSERT_EQ(screen.gui_state(), 2);
  EXPECT_EQ(text_in(screen.down_box()), "Page\nDown");
  // With 25 rows the pages start at 0, 10 and 20, so the third Down has no further page and leaves
  // the offset at 20.
  for (int expected : {10, 20, 20}) {
    tap_down();
    EXPECT_EQ(screen.row_offset(), expected);
  }
  drawn(screen);
  tap_up();
  EXPECT_EQ(screen.row_offset(), 10);
  tap_enter();
  EXPECT_EQ(get_current_window(), 144);
  EXPECT_TRUE(quick_commands().empty()) << "leaving the results stops nothing";
}

// The plot runs from x 50 over 480 pixels and from y 100 over 85, upside down: 30 of 60 seconds
// gives 50 + 240 = 290, and a rate of 2 on a scale of 8 lies at 163.75. A length or scale of zero
// gives the origin, x 50 and y 185, instead of a division by zero.
TEST_F(KDoseQuickTestScreenTest, TheChartScalesAndATestWithoutLengthOrScaleShowsNoProfile) {
  EXPECT_DOUBLE_EQ(kdose_chart_x(30, 60), 290);
  EXPECT_DOUBLE_EQ(kdose_chart_y(2, 8), 100 + 85 * 0.75);
  EXPECT_DOUBLE_EQ(kdose_chart_x(30, 0), 50);
  EXPECT_DOUBLE_EQ(kdose_chart_y(2, 0), 185);
  auto r = record(1);
  KDoseProductStatus product{};
  product.pump_pressure = 10;
  product.pump_pwm_duty_cycle = 40;
  const std::string idle = kdose_quick_status_text(*r, product, 12, false);
  EXPECT_NE(idle.find("0% of test complete"), std::string::npos) << idle;
  EXPECT_NE(idle.find("10 psi @ 40% pwm"), std::string::npos) << idle;
  // 10 psi is 68.9 kPa, shown as a whole number.
  EXPECT_NE(kdose_quick_status_text(*r, product, 12, true).find("69 kPa"), std::string::npos);
  ImageSurface flat;
  draw_kdose_quick_chart(flat.cr(), *r, product, 12, true, false);
  EXPECT_NE(flat.at(100, 142), kWhitePixel) << "no profile without length";
}

TEST_F(KDoseQuickTestScreenTest, TheProfileIsDrawnUpToTheElapsedTime) {
  auto r = record(1);
  r->rate_max = 8;
  r->total_duration = r->duration = 60'000'000;
  r->remaining = 30'000'000;
  r->rows_targeted = 16;
  for (int i = 0; i < kKDoseQuickStageCount; ++i) {
    // A constant rate of 4 in stages of 6 seconds set end to end, so the profile is one level
    // line, at half the scale of 8.
    r->stage_table[i].rate_begin = r->stage_table[i].rate_end = 4;
    r->stage_table[i].start_offset = static_cast<uint32_t>(i) * 6'000'000;
    r->stage_table[i].duration = 6'000'000;
  }
  r->stage = 2;
  r->commanded_rate = 4;
  r->commanded_speed = 5;
  KDoseProductStatus product{};
  ImageSurface surface;
  draw_kdose_quick_chart(surface.cr(), *r, product, 30, true, false);
  // Half scale lies at 142.5, cut to pixel row 142. With 30 of 60 seconds elapsed the line ends at
  // x 290, between the points sampled at 150 (12.5 seconds) and 400 (43.75 seconds).
  const int y = static_cast<int>(kdose_chart_y(4, 8));
  EXPECT_EQ(surface.at(150, y), kWhitePixel) << "before the elapsed time";
  EXPECT_NE(surface.at(400, y), kWhitePixel) << "after it";
  EXPECT_NE(surface.at(50, 150), kBlackPixel) << "the axis";
  const std::string sentence = kdose_quick_sentence(*r, product, false);
  // Searching backwards from position 0 tests only whether the sentence starts with this text;
  // what follows is left open. 5 mph is 7.33 ft/s, and the 16 comes from the targeted rows, none
  // of which has readings.
  EXPECT_EQ(sentence.rfind("At 5.0 mph (7.3 ft/s), holding rate at 4.0 gpa\n0 of 16 sections have reached default flow", 0),
            0u)
      << sentence;
  const std::string status = kdose_quick_status_text(*r, product, 30, false);
  EXPECT_NE(status.find("time left: 30 S total, 0 S stage\n50% of test complete"), std::string::npos) << status;
}

}  // namespace
}  // namespace Gui::test
