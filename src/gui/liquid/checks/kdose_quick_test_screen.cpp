/*
 * Runs one product's kDose quick test from the operator's side: it checks the configuration and
 * the switch, posts a start command to the data processing thread, and then shows what the test
 * record reports. VoltageCurrentTestScreen supplies the general course of a test; quick_traits()
 * gives it the tables and the overrides translate the record for it. The start press changes no
 * screen state by itself, so the views follow the record, not the button. The product index links
 * the steps: show_screen() takes it, update() bounds it, and the packet, the live flow lookups and
 * the settings window use it.
 */
#include "gui/liquid/checks/kdose_quick_test_screen.h"

#include <glib-object.h>
#include <glib.h>

#include <algorithm>
#include <array>

#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/checks/kdose_quick_results_table.h"
#include "gui/liquid/checks/kdose_quick_test_progress.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/shared/voltage_tests/vc_prompt_tables.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_test_names.h"
#include "packets/gui_test_records.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

constexpr int kQuickHubWindow = 144;
constexpr int kQuickSettingsWindow = 147;
constexpr int kQuickTextColour = 1;
// Values of the record's state field, a numbering apart from kQuickGuiStates; end_of_test() turns
// the one into the other.
constexpr int kQuickRecordActive = 1;
constexpr int kQuickComplete = 2;
constexpr int kQuickStoppedUser = 3;
constexpr int kQuickStoppedSwitches = 4;
constexpr int kQuickStoppedError = 5;
constexpr int kQuickStoppedUnknown = 6;
constexpr int kQuickErrorTag = 1;
constexpr VcGuiStates kQuickGuiStates{0, -1, 1, 2, 3};
constexpr RgbColor kQuickYellow{1, 1, 0};

// The first number of an entry is its place in the array, and kQuickStateBoxes refers to boxes by
// it. Entry 5 has to stay the status box: update_progress_text() replaces its starting text
// through kStatusBox.
const std::array<TextBoxDescriptor, 7> kQuickBoxes = {{
    {0, TextSpec{0, "Prepare to Test", nullptr}, {0, 8, 540, 42}, kAlignCentre, 48, 24, 0, 0, kBlack, kWhite, {}},
    {1,
     TextSpec{0,
              "- Tractor Running\n- Hydraulic Pressure to Alternator (If Applicable)\n- Pump Calibration done\n- "
              "Master Plant switch ON (up)\n",
              nullptr},
     {40, 52, 460, 140},
     kAlignLeft,
     18,
     12,
     0,
     0,
     kBlack,
     kWhite,
     {}},
    {2,
     TextSpec{0,
              "During this test, Trelix will cycle the kDose\nflows to assess the performance of the electrical\nand "
              "mechanical systems.",
              nullptr},
     {0, 300, 540, 120},
     kAlignCentre,
     18,
     12,
     0,
     0,
     kBlack,
     kWhite,
     {}},
    {3, TextSpec{0, "Test In Progress", nullptr}, {0, 8, 540, 35}, kAlignCentre, 48, 24, 0, 0, kBlack, kWhite, {}},
    {4,
     TextSpec{0, "WARNING: Maintain a safe\ndistance from the planter.\nProduct will be dispensed!!\n", nullptr},
     {200, 250, 320, 40},
     kAlignCentre,
     28,
     10,
     0,
     0,
     kBlack,
     kQuickYellow,
     {}},
    {5, TextSpec{0, "Test status:", nullptr}, {200, 330, 320, 50}, kAlignLeft, 28, 10, 0, 0, kBlack, kWhite, {}},
    {6,
     TextSpec{0, "The test has failed!\nYou should fix any problems\nand run the test again.", nullptr},
     {220, 230, 320, 130},
     kAlignCentre,
     28,
     12,
     0,
     0,
     kBlack,
     kWhite,
     {}},
}};

// Groups of box numbers, padded with -1. The third group, for example, shows the heading 3, the
// warning 4 and the status box 5 together.
constexpr VcStateBoxes kQuickStateBoxes{
    {0, 1, 2, -1}, {-1, -1, -1, -1}, {3, 4, KDoseQuickTestScreen::kStatusBox, -1}, {-1, -1, -1, -1}, {6, -1, -1, -1}};

// The switch stop gets its name here, before the shared table is asked. A negative state must not
// reach the cast, which would turn -1 into 4294967295.
const char* quick_state_name(int state) {
  if (state == kQuickStoppedSwitches) return "STOPPED_SWITCHES";
  return state < 0 ? "?" : test_names::name_of(test_names::kKDoseQuickStates, static_cast<uint32_t>(state));
}

// The fields are filled by position, so their order has to match VcTestTraits. The box pointer
// stays valid after the return because kQuickBoxes has static storage.
VcTestTraits quick_traits() {
  return {"KDoseQuickTestScreen",
          kQuickHubWindow,
          kQuickGuiStates,
          kQuickGuiStates.prepare,
          kQuickRecordActive,
          {4, 0, 0, 128},
          PROC_CMD_START_KDOSE_QUICK_TEST,
          PROC_CMD_STOP_KDOSE_QUICK_TEST,
          true,
          kQuickBoxes.data(),
          static_cast<int>(kQuickBoxes.size()),
          "Press to Test",
          &opt::d_kdose_health_check,
          quick_state_name,
          kQuickStateBoxes,
          {nullptr, nullptr},
          {nullptr, nullptr}};
}

const KDoseQuickTestRecord& quick_record(const GuiDataImpl& data) { return data.tests().kdose_quick; }

}  // namespace

KDoseQuickTestScreen::KDoseQuickTestScreen(int32_t window_id) : VoltageCurrentTestScreen(window_id, quick_traits()) {}

void KDoseQuickTestScreen::show_screen(GuiData data, GtkWidget* widget) {
  const int asked =
      widget != nullptr ? kdose_product_param(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "param1"))) : -1;
  // Without a widget, or with a parameter that gives a negative index, the product shown last
  // stays. The index is set before the base call, so that whatever the base does already concerns
  // the new product.
  if (asked >= 0) product_index_ = asked;
  VoltageCurrentTestScreen::show_screen(data, widget);
}

void KDoseQuickTestScreen::update(GuiData data, int first) {
  // The progress text and both drawing methods index the live products array without a check of
  // their own, so the bound is set here, even when there is no data.
  product_index_ = std::clamp(product_index_, 0, kKDoseProductCount - 1);
  if (data) {
    // The title is kept in a member because test_title() hands it out again later; without data
    // the earlier title stays.
    title_ = kdose_product_title(data->config().config.config(), product_index_, " Quick Test (");
    set_title(TextArg(title_.c_str()));
  }
  VoltageCurrentTestScreen::update(data, first);
}

TextArg KDoseQuickTestScreen::test_title() const { return TextArg(title_.c_str()); }

bool KDoseQuickTestScreen::metric(const GuiDataImpl& data) const { return data.display_config().display_units == 1; }

// Reduces the record to the state, start time and verdict that the base class works with; a
// nonzero all_passed counts as passed.
VcRecordHead KDoseQuickTestScreen::record_head(const GuiDataImpl& data) const {
  const KDoseQuickTestRecord& record = quick_record(data);
  return {static_cast<int>(record.state), static_cast<int64_t>(record.start_time), record.all_passed != 0};
}

// The record's times are in microseconds and become seconds here. The shorter of its two durations
// is the expected length, and the time left is capped by it: durations of 90,000,000 and
// 120,000,000 with 100,000,000 remaining give a total of 90 s and 90 s left, not 100.
void KDoseQuickTestScreen::on_record_active(const GuiDataImpl& data) {
  const KDoseQuickTestRecord& record = quick_record(data);
  full_scale_ = record.rate_max;
  const float expected = static_cast<float>(std::min(record.total_duration, record.duration)) / 1e6f;
  time_left_ = std::min(static_cast<float>(record.remaining) / 1e6f, expected);
  set_total_seconds(expected);
}

// Chooses the next screen state and message for a finished test. Both a user stop and a switch
// stop lead back to prepare, where the test can be started again, but the switch stop also
// explains itself. The two error stops lead to the failed state. A record state without a case,
// such as the active one, gives an empty result.
VcTestEnd KDoseQuickTestScreen::end_of_test(const GuiDataImpl& data, int record_state) {
  const VcGuiStates& s = kQuickGuiStates;
  switch (record_state) {
    case kQuickComplete:
      return {s.complete, {}, false};
    case kQuickStoppedUser:
      return {s.prepare, {}, true};
    case kQuickStoppedSwitches:
      return {s.prepare,
              TextSpec{0,
                       "kDose HD Quick Test Failed to Complete due to the Master Plant switch being turned OFF (down)",
                       nullptr}
                  .translated(),
              false};
    case kQuickStoppedError:
      return {s.failed,
              quick_record(data).modules_reporting == 0
                  ? TextSpec{0, "kDose HD Quick Test Failed to Complete - no SRMs responded.", nullptr}.translated()
                  : TextSpec{0, "kDose HD Quick Test Failed to Complete due to a test error.", nullptr}.translated(),
              false, kQuickErrorTag};
    case kQuickStoppedUnknown:
      return {s.failed,
              TextSpec{0, "kDose HD Quick Test Failed to Complete due to an unspecified error.", nullptr}.translated(),
              false};
    default:
      return {};
  }
}

int KDoseQuickTestScreen::results_row_count(const GuiDataImpl& data) const {
  // The limit is applied while the count is still unsigned, so a huge value becomes kKDoseTestRows
  // instead of turning negative in the cast.
  return static_cast<int>(std::min<uint32_t>(quick_record(data).rows_targeted, kKDoseTestRows));
}

double KDoseQuickTestScreen::test_elapsed(const GuiDataImpl& data) const {
  const KDoseQuickTestRecord& record = quick_record(data);
  // The same length as in on_record_active(). With a limit of 90 s, an elapsed time of 95 s reads
  // as 90, and a record with a zero duration holds the result at 0.
  const double limit = static_cast<double>(std::min(record.total_duration, record.duration)) / 1e6;
  return std::clamp(static_cast<double>(elapsed()), 0.0, limit);
}

void KDoseQuickTestScreen::update_progress_text(const GuiDataImpl& data) {
  const std::string text =
      kdose_quick_status_text(quick_record(data), data.live().kdose_flow.products[static_cast<std::size_t>(product_index_)],
                              test_elapsed(data), metric(data));
  text_box(kStatusBox).set_text(drawing_area(), TextArg(text.c_str()));
}

// The first check that fails ends the method with its own message, so the operator sees one reason
// at a time. The tests for zero come before the comparisons: with rates 5, 0 and 15 the message
// names the Default Rate as not above 0, rather than complaining about the order. Equal rates are
// refused too, so 5, 10, 15 passes and 5, 5, 15 does not.
bool KDoseQuickTestScreen::start_allowed(const GuiDataImpl& data) {
  const veltrin::config::PlanterConfig& config = data.config().config.config();
  const auto& product = fertility_product_or_default(config, product_index_);
  const float minimum = product.target_rate_minimum();
  const float standard = product.default_rate();
  const float maximum = product.target_rate_maximum();
  if (!veltrin::config::has_kdose_hd_system(config.fertility()))
    return refuse_start("The kDose HD Quick Test is for kDose HD systems only.");
  if (quick_record(data).switches_ok == 0) return refuse_start("The Master Plant switch needs to be ON (up).");
  // Written as a negated comparison so that a rate that is not a number is refused as well; the
  // same holds for the checks below.
  if (!(minimum > 0)) return refuse_start("The Target Rate Minimum must be greater than 0.");
  if (!(standard > 0)) return refuse_start("The Default Rate must be greater than 0.");
  if (!(maximum > 0)) return refuse_start("The Target Rate Maximum must be greater than 0.");
  if (!(minimum < standard)) return refuse_start("The Target Rate Minimum must be less than the Default Rate.");
  if (!(standard < maximum)) return refuse_start("The Default Rate must be less than the Target Rate Maximum.");
  if (!product.enabled()) return refuse_start("Product control must be enabled on the product control page.");
  return true;
}

void KDoseQuickTestScreen::post_start() {
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<1>>();
  packet->type = PROC_CMD_START_KDOSE_QUICK_TEST;
  packet->values[0] = product_index_;
  if (logging()) log_line("_send_start_packet PROC_CMD_START_KDOSE_QUICK_TEST to data_proc");
  // Do not use the packet after this call, since it is then in the other thread's inbox.
  ThreadComm::data_proc_in_post(packet);
}

// Here the item is the screen state in which the button was pressed. start_allowed() stands last
// in the condition because it can put up a refusal, which must not happen for another button or
// state, and it needs the data pointer checked first.
int KDoseQuickTestScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  // The screen stays in prepare until the record turns active.
  if (button_index == 0 && item == kQuickGuiStates.prepare && gui_data() && start_allowed(*gui_data())) post_start();
  return item;
}

void KDoseQuickTestScreen::update_enter_label() {
  // The base sets its own labels first; called afterwards, it could overwrite the settings label.
  VoltageCurrentTestScreen::update_enter_label();
  if (gui_state() == kQuickGuiStates.prepare && settings_unlocked()) {
    set_down_button(TextSpec{0, "Calib\nSettings", nullptr}, kQuickTextColour, 0);
  }
}

// Down has its hidden use in the prepare state alone; elsewhere the base handles it. The counter
// stops at the limit, so the label is refreshed just once, on the press that reaches it.
void KDoseQuickTestScreen::browse_down() {
  if (gui_state() != kQuickGuiStates.prepare) {
    VoltageCurrentTestScreen::browse_down();
    return;
  }
  if (settings_presses_ < kServiceChainDownReleases) {
    ++settings_presses_;
    if (settings_unlocked()) update_enter_label();
  }
  // Tested after the counting, so the unlocking press itself already opens the window. The product
  // goes in the third parameter, where the settings screen looks for it.
  if (settings_unlocked()) show_window(kQuickSettingsWindow, -1, -1, 1, product_index_);
}

void KDoseQuickTestScreen::draw_progress(cairo_t* cr, const GuiDataImpl& data) {
  const KDoseQuickTestRecord& record = quick_record(data);
  // Any record state other than active leaves the chart with its ticks, axes and scale labels.
  draw_kdose_quick_chart(cr, record, data.live().kdose_flow.products[static_cast<std::size_t>(product_index_)],
                         test_elapsed(data), record.state == kQuickRecordActive, metric(data));
}

void KDoseQuickTestScreen::draw_results(cairo_t* cr, const GuiDataImpl& data) {
  const KDoseQuickTestRecord& record = quick_record(data);
  // The table's form depends on the record's custom swath flag, so it is built anew for each
  // drawing; page_start() picks the first row, and paging moves by kRowsPerResultsPage.
  const KDoseQuickResultsTable table(record.custom_swath != 0);
  table.draw(cr, record, data.config().config.config(),
             data.live().kdose_flow.products[static_cast<std::size_t>(product_index_)], metric(data), page_start());
}

}  // namespace Gui
