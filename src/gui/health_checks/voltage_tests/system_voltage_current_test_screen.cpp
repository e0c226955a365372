/*
 * Supplies the system-wide part of the shared voltage/current test screen: a table of traits
 * handed to the base class, and overrides that read the system test record from the GUI data. Once
 * the record turns active, on_record_active converts its stage times into the graph and the total
 * time, which the progress text and the drawn lines then use. The results are paged by location.
 * first_location_ is the top of the shown page and earlier_pages_ is the stack of former tops,
 * needed because pages differ in length and system_page has to lay one out to find its last
 * location.
 */
#include "gui/health_checks/voltage_tests/system_voltage_current_test_screen.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/voltage_tests/krotor_vc_progress.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "gui/shared/voltage_tests/vc_prompt_tables.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_test_names.h"

namespace Gui {

namespace {

constexpr int kSystemHubWindow = 150;
// The record state during which draw_progress writes the status text; end_of_test gives no end for
// it.
constexpr int kSystemRecordActive = 2;
// Rows and locations are separate counts: a row indexes record.rows, a location indexes
// record.kalvorn and is turned into a row by system_slot_row. The two limits must not be swapped.
constexpr int kSystemResultRows = 54;
constexpr int kSystemLocationSlots = 55;
// Must equal the number of segments on_record_active pushes for one tank, as the static_assert
// there relies on it.
constexpr int kSystemStagesPerTank = 4;
constexpr VcGraphArea kSystemGraphArea{50, 115, 480, 60};

const GuiSystemVoltageCurrentTestRecord& system_record(const GuiDataImpl& data) {
  return data.tests().system_voltage_current;
}

// The sign is tested before the cast, because -1 as uint32_t would become 4294967295 and be looked
// up as a state.
const char* system_state_name(int state) {
  return state < 0 ? "?" : test_names::name_of(test_names::kSystemStates, static_cast<uint32_t>(state));
}

// The values are matched to VcTestTraits by position, so a field added or moved there has to be
// added or moved here and in vellox_traits too.
VcTestTraits system_traits() {
  return {"SystemVoltageCurrentTestScreen",
          kSystemHubWindow,
          kVcStatesWithWaiting,
          kVcStatesWithWaiting.waiting,
          kSystemRecordActive,
          {0x00060404, 0x00400000, 0x40000000, 0},
          PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST,
          PROC_CMD_STOP_SYSTEM_VOLTAGE_CURRENT_TEST,
          false,
          kSystemVcTextBoxes.data(),
          kSystemVcBoxCount,
          "Press to Continue",
          &opt::d_system_health_check,
          system_state_name,
          kVcWaitingStateBoxes,
          {"Voltage Current Test - Completed", "Voltage Current Test - Failed"},
          {"System Voltage Current Test - Completed", "System Voltage Current Test - Failed"}};
}

// Each list names the conversions of one format in argument order, "f" for a double and "u" for an
// unsigned. A format text and its list must be changed together.
const PrintfArgConversions kSystemOneDouble = {{"f"}};
const PrintfArgConversions kSystemTwoUnsigned = {{"u"}, {"u"}};
const PrintfArgConversions kSystemFourUnsigned = {{"u"}, {"u"}, {"u"}, {"u"}};

// A row outside the list counts as switched off. Both range checks come before Get, so the -1 of a
// location without a row can be passed in directly.
bool system_listed(const google::protobuf::RepeatedField<bool>& list, int row) {
  return row >= 0 && row < list.size() && list.Get(row);
}

// Expects volts, so callers divide the recorded hundredths first: 1234 / 100.0 gives "12.34".
std::string volts_100(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

SystemVoltageCurrentTestScreen::SystemVoltageCurrentTestScreen(int32_t window_id)
    : VoltageCurrentTestScreen(window_id, system_traits()) {}

// Gives 1 even when no kRotor is tested, so the graph has at least one tank's segments and tank
// index 0 is a valid fallback.
int SystemVoltageCurrentTestScreen::tanks(const GuiDataImpl& data) const {
  return system_record(data).second_tank != 0 ? 2 : 1;
}

TextArg SystemVoltageCurrentTestScreen::test_title() const {
  return TextSpec{0, "System Voltage Current Test", nullptr};
}

VcRecordHead SystemVoltageCurrentTestScreen::record_head(const GuiDataImpl& data) const {
  const GuiSystemVoltageCurrentTestRecord& record = system_record(data);
  return {static_cast<int>(record.state), record.start_us, record.pass != 0};
}

// Record times are in microseconds and the graph works in seconds, so 2500000 becomes 2.5. The
// total is taken from total_us and not summed from the stages. It has to be set before
// calculate_graph_data is called, which reads it back through total_seconds().
void SystemVoltageCurrentTestScreen::on_record_active(const GuiDataImpl& data) {
  const GuiSystemVoltageCurrentTestRecord& record = system_record(data);
  scale_rps_ = static_cast<float>(record.krotor_speed_rps);
  const float pre_speed = static_cast<float>(record.pre_speed_us) / 1e6f;
  const float settle = static_cast<float>(record.settle_us) / 1e6f;
  const float data_seconds = static_cast<float>(record.data_us) / 1e6f;
  const float post_data = static_cast<float>(record.post_data_us) / 1e6f;
  set_total_seconds(static_cast<float>(record.total_us) / 1e6f);
  if (logging()) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "update_screen setting _scale_rps=%.1f _t_pre_speed=%.2f _t_settle=%.2f _t_data=%.2f "
                  "_t_post_data=%.2f _t_total=%.2f",
                  static_cast<double>(scale_rps_), static_cast<double>(pre_speed), static_cast<double>(settle),
                  static_cast<double>(data_seconds), static_cast<double>(post_data),
                  static_cast<double>(total_seconds()));
    log_line(line);
  }
  // Each tank adds its four stages in time order, tagged with its tank number. The pre-speed stage
  // lies at zero and the other three at the test speed, so two tanks give eight segments and two
  // rises from zero.
  const int tank_count = tanks(data);
  std::vector<VcSegment> segments;
  for (int tank = 0; tank < tank_count; ++tank) {
    segments.push_back({pre_speed, 0.0f, tank});
    segments.push_back({settle, scale_rps_, tank});
    segments.push_back({data_seconds, scale_rps_, tank});
    segments.push_back({post_data, scale_rps_, tank});
  }
  // Two is the largest value tanks() returns, so 4 x 2 = 8 segments have to fit.
  static_assert(kSystemStagesPerTank * 2 <= kVcMaxSegments);
  set_graph(calculate_graph_data(segments, tank_count, total_seconds(), scale_rps_, kSystemGraphArea));
  if (opt::d_system_health_check != 0 || opt::d_detailed_log != 0) log_graph_data(kSystemGraphArea, true);
}

// Translates a record state into the GUI state to go to and the text to show. State 3 is the
// completed run, 4 and 5 lead back to the prepare state, 6 and 7 to the failed one. Other states,
// the active one included, give a value-initialised VcTestEnd.
VcTestEnd SystemVoltageCurrentTestScreen::end_of_test(const GuiDataImpl& data, int state) {
  const VcGuiStates& s = traits().states;
  switch (state) {
    case 3:
      return {s.complete, "", false};
    case 4:
      return {s.prepare, "", false};
    case 5:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the Auto-Load Switches not Remaining Lifted"),
              false};
    // One state covers two causes; a count of zero reporting rows picks the text about no
    // response.
    case 6:
      return {s.failed,
              system_record(data).rows_reporting == 0
                  ? translate("Voltage Current Test Failed to Complete - no SRMs responded.")
                  : translate("Voltage Current Test Failed to Complete due to a test error."),
              false};
    case 7:
      return {s.failed, translate("Voltage Current Test Failed to Complete due to an unspecified error."), false};
    default:
      return {};
  }
}

// Takes the larger of the two row counts, limited to the rows of the configured planter and then
// to the 54 entries of the record. With rows_count 16 and rows_reporting 18, a 24-row planter
// gives 18 and a 12-row planter gives 12. The lower bound of 0 catches a negative configured
// count.
int SystemVoltageCurrentTestScreen::results_row_count(const GuiDataImpl& data) const {
  const GuiSystemVoltageCurrentTestRecord& record = system_record(data);
  const auto planter_rows = static_cast<int64_t>(data.config().config.config().planter().num_rows());
  const int64_t rows = std::min<int64_t>(std::max<int64_t>(record.rows_count, record.rows_reporting), planter_rows);
  return static_cast<int>(std::clamp<int64_t>(rows, 0, kSystemResultRows));
}

void SystemVoltageCurrentTestScreen::update_progress_text(const GuiDataImpl& data) {
  const GuiSystemVoltageCurrentTestRecord& record = system_record(data);
  const unsigned percent = vc_percent_complete(elapsed(), total_seconds());
  const unsigned seconds = vc_seconds_remaining(record.remaining_us);
  std::string text;
  // With Kalvorn outputs alone on a single tank the row and SRM counts are left out and the short
  // text is used.
  if (record.vellox_tested == 0 && record.krotor_tested == 0 && record.second_tank == 0) {
    text = vc_format("\n%u%% of test complete\n%u seconds remaining", kSystemTwoUnsigned, percent, seconds);
  } else {
    unsigned rows = 0;
    unsigned srms = 0;
    // Limits the loop below to tank indexes 0 and 1; a tank_count of 5 is treated as 2.
    const int tank_blocks = std::clamp(static_cast<int>(record.tank_count), 0, 2);
    for (int location = 0; location < kSystemLocationSlots; ++location) {
      const GuiSystemKalvornRecord& k = record.kalvorn[location];
      // Updates of either kind are enough for an SRM to count as reporting. It is counted before
      // the row lookup, so a location that maps to no row still adds to the SRMs but not to the
      // rows.
      const bool srm = record.kalvorn_tested != 0 && (k.active_updates > 0 || k.idle_updates > 0);
      if (srm) ++srms;
      const int row = system_slot_row(data.live().system_info, location);
      if (row < 0) continue;
      const GuiSystemRowRecord& r = record.rows[row];
      // One sign of life is enough for a row: its SRM, Vellox voltage packets, or packets from one
      // of its tanks. Devices that are not part of this test are ignored even if their counters
      // are nonzero.
      bool reported = srm || (record.vellox_tested != 0 && r.vellox.voltage.packets > 0);
      for (int tank = 0; tank < tank_blocks && record.krotor_tested != 0; ++tank) {
        reported = reported || r.tanks[tank].packets != 0;
      }
      if (reported) ++rows;
    }
    text = vc_format("%u rows %u SRMs reporting\n%u%% of test complete\n%u seconds remaining", kSystemFourUnsigned,
                     rows, srms, percent, seconds);
  }
  text_box(kVcStatusBox).set_text(drawing_area(), TextArg(text.c_str()));
}

// Builds the text in three parts: the stage line, the Kalvorn volts by location, and the Vellox
// and kRotor volts by row. Each device part appears when that device is being tested.
std::string SystemVoltageCurrentTestScreen::status_text(const GuiDataImpl& data) const {
  const GuiSystemVoltageCurrentTestRecord& record = system_record(data);
  std::string text;
  if (record.krotor_tested != 0) {
    // Dividing by 5.0 rather than 5 keeps the tenths the formats print: a recorded 12 shows as
    // 2.4.
    const double speed = record.krotor_speed_rps / 5.0;
    static const char* const kWithSpeed[] = {
        "About to set kRotor speed %.1f RPS", "Waiting for settling kRotor speed %.1f RPS",
        "Collecting data at kRotor speed %.1f RPS", "About to change kRotor speed from %.1f RPS"};
    // The table has four texts, so a stage of 4 or more must not index it; the stage line then
    // stays empty.
    if (record.stage < 4) text = vc_format(kWithSpeed[record.stage], kSystemOneDouble, speed);
    if (record.stage < 4 && record.vellox_tested != 0) {
      text += vc_format(", Vellox speed %.1f MPH", kSystemOneDouble, static_cast<double>(record.vellox_speed_mph));
    }
  } else {
    static const char* const kWithoutSpeed[] = {"About to set test rate(s)", "Waiting for data to settle",
                                                "Collecting data", "About to change from test rate"};
    if (record.stage < 4) text = translate(kWithoutSpeed[record.stage]);
  }
  const veltrin::config::PlanterConfig& config = data.config().config.config();
  const auto& active = config.planter().row_active();
  if (record.kalvorn_tested != 0) {
    bool any_active = false;
    bool any_idle = false;
    // The flags mark whether a value has been taken yet. Without any_active the starting 0 would
    // win every minimum. Readings of 1250 and 1190 give 1190, shown as 11.90.
    uint16_t lowest_active = 0;
    uint16_t highest_idle = 0;
    for (int location = 0; location < kSystemLocationSlots; ++location) {
      const int row = system_slot_row(data.live().system_info, location);
      // Skips locations that have no row, whose row is switched off, or whose Kalvorn output is
      // not enabled for that row.
      if (!system_listed(active, row) || !system_listed(config.kalvorn().row_enabled(), row)) continue;
      const GuiSystemKalvornRecord& k = record.kalvorn[location];
      if (k.active_updates > 0) {
        lowest_active = any_active ? std::min(lowest_active, k.active_min) : k.active_min;
        any_active = true;
      }
      if (k.idle_updates > 0) {
        highest_idle = any_idle ? std::max(highest_idle, k.idle_min) : k.idle_min;
        any_idle = true;
      }
    }
    text += translate("\nKalvorn volts: active ");
    text += any_active ? volts_100(lowest_active / 100.0) : "--.--";
    text += translate(" idle ");
    text += any_idle ? volts_100(highest_idle / 100.0) : "--.--";
  }
  // Falls back to tank 0 when the index does not fit this run, for example index 1 with one tank.
  // The unsigned test comes first, so a huge index is rejected before it is cast to int.
  const int tank = record.tank_index <= 1 && static_cast<int>(record.tank_index) < tanks(data)
                       ? static_cast<int>(record.tank_index)
                       : 0;
  VcLiveReadings vellox;
  VcLiveReadings krotor;
  // Both devices are gathered in one pass over the active rows; whether their lines are shown is
  // decided after the loop.
  for (int row = 0; row < kSystemResultRows; ++row) {
    if (!system_listed(active, row)) continue;
    const GuiSystemDeviceVoltageRecord& v = record.rows[row].vellox.voltage;
    vellox.add_volts(v.voltage_min, v.voltage_avg_max, v.voltage_readings, v.voltage_sum, v.voltage_data_readings);
    const GuiSystemDeviceVoltageRecord& t = record.rows[row].tanks[tank];
    krotor.add_volts(t.voltage_min, t.voltage_avg_max, t.voltage_readings, t.voltage_sum, t.voltage_data_readings);
  }
  if (record.vellox_tested != 0) text += translate("\nVellox volts: ") + vellox.volts_text();
  if (record.krotor_tested != 0) text += translate("\nkRotor volts: ") + krotor.volts_text();
  return text;
}

// No condition is checked here, so the shown data cannot hold back a start.
bool SystemVoltageCurrentTestScreen::start_allowed(const GuiDataImpl&) { return true; }

// The axis and its "max" label are drawn in every state, the lines while time remains, and the
// status text in the active state alone.
void SystemVoltageCurrentTestScreen::draw_progress(cairo_t* cr, const GuiDataImpl& data) {
  const GuiSystemVoltageCurrentTestRecord& record = system_record(data);
  const float n = static_cast<float>(record.total_us / 1e6);
  draw_vc_ticks_and_axis(cr, kSystemGraphArea, n, false);
  draw_vc_scale_labels(cr, TextSpec{0, "max", nullptr});
  if (record.remaining_us != 0) {
    // Handed to the line drawing to be filled, then used for the log below.
    std::string points;
    draw_vc_progress_lines(cr, graph(), elapsed(), &points);
    if (opt::d_krotor_health_check != 0 || opt::d_detailed_log != 0) {
      log_progress_points(system_state_name(static_cast<int>(record.state)),
                          test_names::name_of(test_names::kSystemStages, record.stage), record.remaining_us, points);
    }
  }
  if (static_cast<int>(record.state) != kSystemRecordActive) return;
  draw_vc_status_text(cr, status_text(data));
}

// The view holds pointers into data and copies nothing from the record, so it must not be kept
// longer than data.
SystemResultsView SystemVoltageCurrentTestScreen::results_view(const GuiDataImpl& data) const {
  SystemResultsView view;
  view.record = &system_record(data);
  view.system_info = &data.live().system_info;
  view.config = &data.config().config.config();
  view.tanks = tanks(data);
  // One more than the rows, since locations are counted from 0 up to and including row_count(): 16
  // rows give 17 locations, 0 to 16.
  view.location_count = row_count() + 1;
  view.first_location = first_location_;
  return view;
}

// Former tops are popped until one lies inside the list. With tops 0 and 12 stacked and 24 shown,
// a drop to 17 locations brings back 12. If the stack runs out first, the page starts at 0.
void SystemVoltageCurrentTestScreen::keep_page_valid(int location_count) {
  while (first_location_ >= location_count && !earlier_pages_.empty()) {
    first_location_ = earlier_pages_.back();
    earlier_pages_.pop_back();
  }
  if (first_location_ >= location_count) first_location_ = 0;
}

void SystemVoltageCurrentTestScreen::draw_results(cairo_t* cr, const GuiDataImpl& data) {
  // Has to run before results_view, which copies first_location_ into the view.
  keep_page_valid(row_count() + 1);
  draw_system_results(cr, results_view(data));
}

bool SystemVoltageCurrentTestScreen::can_page_up() const { return first_location_ > 0; }

// Lays out the shown page to learn its last location. With 16 rows, a page ending at location 11
// has a successor because 12 < 17, while one ending at 16 has none. Without GUI data there is no
// next page.
bool SystemVoltageCurrentTestScreen::can_page_down() const {
  const GuiData data = gui_data();
  if (!data) return false;
  const std::vector<SystemPageLine> page = system_page(results_view(*data));
  return !page.empty() && page.back().location + 1 < row_count() + 1;
}

// Returns to the top that page_down stored, or to location 0 when none is stored.
void SystemVoltageCurrentTestScreen::page_up() {
  first_location_ = earlier_pages_.empty() ? 0 : earlier_pages_.back();
  if (!earlier_pages_.empty()) earlier_pages_.pop_back();
}

// Stores the old top before moving, so that page_up can restore it exactly. An empty page changes
// nothing, as it has no last line to continue from. A new top past the end is corrected by
// keep_page_valid at the next draw.
void SystemVoltageCurrentTestScreen::page_down() {
  const GuiData data = gui_data();
  if (!data) return;
  const std::vector<SystemPageLine> page = system_page(results_view(*data));
  if (page.empty()) return;
  earlier_pages_.push_back(first_location_);
  first_location_ = page.back().location + 1;
}

}  // namespace Gui
