// The row unit modules' alerts: alert levels by module state with their
// lines, the load-cell event flags, the events posted on every change with
// their popups, and the system's alert triple.
#include "dataproc/system_status/row_status/row_alerts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_status/row_status/row_data.h"
#include "dataproc/system_status/row_status/row_status_fixture.h"
#include "support/scoped_option.h"
#include "syslog/event_definition.h"

namespace {

using veltrin::config::PlanterConfig;
using RowAlertCells = std::array<LoadCellDiagnostics, kSystemInfoRows>;

// Sets module states, event flags and load-cell diagnostics for single rows, runs RowAlerts over
// them and checks the levels, log lines and posted events that follow. An update derives flags and
// levels from its inputs and posts an event where a flag differs from what was last posted, so
// tests repeat update() to show that an unchanged state stays quiet. The announced markers live
// longer than the flags: they decide about popups and about raising some events again until
// clear_announced_markers() is called. Event codes become positions in the flag arrays by
// subtracting the first code, here and throughout the tests.
constexpr int row_alert_index(int code) { return code - kRumEventFirstCode; }

class RowAlertsTest : public RowStatusTestBase {
 protected:
  // Runs one update over the fixture's configuration and cells. Both persist between calls, so a
  // test changes one cell and calls this again.
  void update(uint8_t lift_level = 0) { alerts_.update_row_alerts(config_, cells_, lift_level); }

  PlanterConfig config_;
  RowAlertCells cells_{};
  RowAlerts alerts_{outputs_};
};

TEST_F(RowAlertsTest, ModuleStateGivesTheRowsLevelAndItsLineOnEntering) {
  struct LevelCase {
    uint8_t state;
    uint8_t comm_quality;
    uint8_t aux_changed;
    uint8_t level;
    const char* line;  // null: none
  };
  // Level 1 is normal, 4 an alert and 6 an alarm. Quality 1 is the good one: with a module in
  // state 1, both 0 and 2 give an alert. Without a module a quality of 2 is ignored, but a changed
  // auxiliary sensor still counts. States 2 and 5 alert even with good communication, and states
  // 3, 4 and 6 are alarms.
  const LevelCase cases[] = {
      {0, 0, 0, 1, nullptr},
      {1, 1, 0, 1, nullptr},
      {0, 2, 0, 1, nullptr},  // no module: its communication does not count
      {1, 2, 0, 4, "RUM 0 ALERT:  needs_update=0, updating=0, aux_sensor_changed=0, comm_error=2"},
      {1, 0, 0, 4, "RUM 0 ALERT:  needs_update=0, updating=0, aux_sensor_changed=0, comm_error=0"},
      {0, 0, 1, 4, "RUM 0 ALERT:  needs_update=0, updating=0, aux_sensor_changed=1, comm_error=0"},
      {2, 1, 0, 4, "RUM 0 ALERT:  needs_update=1, updating=0, aux_sensor_changed=0, comm_error=1"},
      {5, 1, 0, 4, "RUM 0 ALERT:  needs_update=0, updating=1, aux_sensor_changed=0, comm_error=1"},
      {3, 1, 0, 6, "RUM 0 ALARM:  update_error=0, lost=1, error=0"},
      {4, 1, 0, 6, "RUM 0 ALARM:  update_error=0, lost=0, error=1"},
      {6, 1, 0, 6, "RUM 0 ALARM:  update_error=1, lost=0, error=0"},
  };
  const ScopedOption event_log(opt::d_event_log, 1);
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    reset_system_info();
    // A new object for each case, so nothing remembered from the previous level can hold back the
    // line for entering this one.
    RowAlerts alerts(outputs_);
    record_.rows[0].rum_state = c.state;
    record_.rows[0].comm_quality = c.comm_quality;
    record_.rows[0].aux_sensor_changed = c.aux_changed;
    // Starts from alarm levels to show that an update works the categories out afresh; they end at
    // 1 although the row's own level may be 4 or 6.
    record_.rows[0].category_levels = {6, 6, 6};
    alerts.update_row_alerts(config_, cells_, 0);
    alerts.update_row_alerts(config_, cells_, 0);  // no second line
    EXPECT_EQ(record_.rows[0].alert_level, c.level);
    EXPECT_EQ(record_.rows[0].category_levels, (std::array<uint8_t, 3>{1, 1, 1}));
    // Among the three alarm states, just state 4 sets this flag; a lost module or a failed update
    // does not.
    EXPECT_EQ(record_.rows[0].rum_in_error, c.state == 4 ? 1 : 0);
    const std::vector<std::string> lines = take_log_line_texts();
    EXPECT_EQ(lines, c.line != nullptr ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
  // Module states change levels and lines but post no event.
  EXPECT_TRUE(outputs_.calls.empty());
}

TEST_F(RowAlertsTest, NoLinesWithoutTheOptions) {
  record_.rows[0].rum_state = 3;
  update();
  EXPECT_TRUE(take_log_line_texts().empty());
}

TEST_F(RowAlertsTest, ALoadCellEventRaisesTheRowAndIsPostedOnEachChange) {
  const ScopedOption event_log(opt::d_event_log, 1);
  cells_[2].negative_load = 1;
  update();
  // The second update sees the same flag and posts nothing, which is why the list of calls further
  // down has a single active entry.
  update();
  EXPECT_EQ(record_.rows[2].event_flags[row_alert_index(411)], 1);
  EXPECT_EQ(record_.rows[2].alert_level, 4);
  // A load-cell event raises the third category, and the system's triple takes the same level from
  // this one row.
  EXPECT_EQ(record_.rows[2].category_levels, (std::array<uint8_t, 3>{1, 1, 4}));
  EXPECT_EQ(record_.alert_triple, (std::array<uint8_t, 3>{1, 1, 4}));
  EXPECT_EQ(record_.rows[2].announced[row_alert_index(411)], 1);
  // The title is looked up instead of written out, so rewording the event's definition does not
  // break this test.
  const std::string title = syslog_lookup_event(411)->title.untranslated();
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"RUM 2 ALERT:  event 411  " + title});
  cells_[2].negative_load = 0;
  update();
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"event 411 component 2 active 1 popup 1 details ''",
                                                      "event 411 component 2 active 0 popup 1 details ''"}));
  EXPECT_EQ(record_.rows[2].alert_level, 1);
  EXPECT_EQ(record_.alert_triple, (std::array<uint8_t, 3>{1, 1, 1}));
}

TEST_F(RowAlertsTest, LoadCellFlagsFollowTheirDiagnostics) {
  // The first four diagnostics map one to one to events 411 to 414.
  cells_[0] = {1, 1, 1, 1, 0, 0, 0};
  cells_[1].status = 0x10;
  cells_[2].status = 0x20;  // another high nibble: not out of range
  // The flag is the high nibble, so 0x30 gives 3 and not just 1. The 0x0F of the next row has an
  // empty high nibble and raises nothing.
  cells_[3].intermittency = 0x30;
  cells_[4].intermittency = 0x0F;
  update();
  const auto& rows = record_.rows;
  for (int code = 411; code <= 414; ++code) EXPECT_EQ(rows[0].event_flags[row_alert_index(code)], 1) << code;
  EXPECT_EQ(rows[1].event_flags[row_alert_index(416)], 1);
  EXPECT_EQ(rows[2].event_flags[row_alert_index(416)], 0);
  EXPECT_EQ(rows[3].event_flags[row_alert_index(417)], 3);
  EXPECT_EQ(rows[4].event_flags[row_alert_index(417)], 0);
}

TEST_F(RowAlertsTest, LoadCellEventsStayClearWhenSwitchedOff) {
  enum class Off { kDiagnosticsDisabled, kKalvorn, kSidedress };
  for (Off off : {Off::kDiagnosticsDisabled, Off::kKalvorn, Off::kSidedress}) {
    SCOPED_TRACE(static_cast<int>(off));
    reset_system_info();
    PlanterConfig config;
    if (off == Off::kDiagnosticsDisabled) {
      config.mutable_sensors()->mutable_load()->set_diag_mode(
          veltrin::config::PlanterConfig_PlanterSensors_Load::DIAG_MODE_DISABLED);
    } else if (off == Off::kKalvorn) {
      config.mutable_down_force()->set_down_force_system(
          veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    } else {
      // Mode 2 alone switches the events off; the configuration stays at its defaults in this
      // case.
      record_.system_mode = 2;
    }
    RowAlertCells cells{};
    cells[5] = {1, 1, 1, 1, 1, 0x10, 0x10};
    // The cells do not set 418, so it is preset to show that the clearing covers it. 410 lies just
    // below the load-cell codes and is preset to show that the clearing stops there.
    record_.rows[5].event_flags[row_alert_index(418)] = 1;
    record_.rows[5].event_flags[row_alert_index(410)] = 1;
    alerts_.update_row_alerts(config, cells, 0);
    for (int code = 411; code <= 418; ++code) EXPECT_EQ(record_.rows[5].event_flags[row_alert_index(code)], 0) << code;
    EXPECT_EQ(record_.rows[5].event_flags[row_alert_index(410)], 1);
  }
}

TEST_F(RowAlertsTest, UniqueLoadIsRaisedOnOneRowUntilTheMarkersAreCleared) {
  // Both rows report in the same update, so both are raised and posted, but the popup goes with
  // the first of them.
  cells_[1].unique_load = 1;
  cells_[2].unique_load = 1;
  update();
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"event 415 component 1 active 1 popup 1 details ''",
                                                      "event 415 component 2 active 1 popup 0 details ''"}));
  outputs_.calls.clear();
  cells_[3].unique_load = 1;  // another row, while rows 1 and 2 have announced it
  update();
  // An event already announced on another row holds row 3 back, while row 1 keeps the flag it has.
  EXPECT_EQ(record_.rows[3].event_flags[row_alert_index(415)], 0);
  EXPECT_EQ(record_.rows[1].event_flags[row_alert_index(415)], 1);
  EXPECT_TRUE(outputs_.calls.empty());
  // What holds row 3 back is the markers, not the flags of rows 1 and 2, which are still set.
  // After the clearing row 3 is raised with a popup again, and the other two rows post nothing
  // because their flags have not changed.
  alerts_.clear_announced_markers();
  update();
  EXPECT_EQ(outputs_.calls, std::vector<std::string>{"event 415 component 3 active 1 popup 1 details ''"});
}

TEST_F(RowAlertsTest, OutOfRangeIsRaisedOnlyTheFirstTime) {
  cells_[7].status = 0x10;
  update();
  cells_[7].status = 0;
  update();
  // The diagnostic returns after it went away, but the row's marker is still set, so the flag
  // stays 0 and nothing is posted. Clearing the marker lets the same diagnostic through in the
  // next update.
  cells_[7].status = 0x10;
  update();
  EXPECT_EQ(record_.rows[7].event_flags[row_alert_index(416)], 0);
  alerts_.clear_announced_markers();
  update();
  EXPECT_EQ(record_.rows[7].event_flags[row_alert_index(416)], 1);
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"event 416 component 7 active 1 popup 1 details ''",
                                                      "event 416 component 7 active 0 popup 1 details ''",
                                                      "event 416 component 7 active 1 popup 1 details ''"}));
}

TEST_F(RowAlertsTest, AnnouncedEventsComeBackWithoutAPopup) {
  struct PopupCase {
    int code;
    int second_popup;
  };
  // The third step, 1 after 0, is what differs: 409, 412 and 414 are posted again without a popup,
  // while 400 and 417 get one each time they come.
  const PopupCase cases[] = {{409, 0}, {412, 0}, {414, 0}, {400, 1}, {417, 1}};
  for (const PopupCase& c : cases) {
    SCOPED_TRACE(c.code);
    reset_system_info();
    RowAlerts alerts(outputs_);
    outputs_.calls.clear();
    auto& flag = record_.rows[0].event_flags[row_alert_index(c.code)];
    for (uint8_t value : {1, 0, 1}) {
      // Enough for codes 400 and 409, whose flags the update leaves alone. For the other three it
      // overwrites this value from the cells, so those are set as well.
      flag = value;
      // The load-cell codes take their flags from the diagnostics.
      RowAlertCells cells{};
      cells[0].high_load = c.code == 412 ? value : 0;
      cells[0].low_variation = c.code == 414 ? value : 0;
      // Moves the value into the high nibble, where it is read: 1 becomes 0x10.
      cells[0].intermittency = c.code == 417 ? static_cast<uint8_t>(value << 4) : 0;
      alerts.update_row_alerts(config_, cells, 0);
    }
    const std::string prefix = "event " + std::to_string(c.code) + " component 0 active ";
    EXPECT_EQ(outputs_.calls,
              (std::vector<std::string>{prefix + "1 popup 1 details ''", prefix + "0 popup 1 details ''",
                                        prefix + "1 popup " + std::to_string(c.second_popup) + " details ''"}));
  }
}

TEST_F(RowAlertsTest, SystemFlagsAreRaisedAndPostedForComponent0) {
  record_.rum_event_flags[row_alert_index(405)] = 1;
  update();
  update();
  // A system flag raises the middle value of the triple, and the second update posts nothing new.
  EXPECT_EQ(record_.alert_triple, (std::array<uint8_t, 3>{1, 4, 1}));
  record_.rum_event_flags[row_alert_index(405)] = 0;
  // The flag is gone, so the 6 in the middle now comes from the lift level alone; it posts no
  // event of its own.
  update(6);
  EXPECT_EQ(record_.alert_triple, (std::array<uint8_t, 3>{1, 6, 1}));
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"event 405 component 0 active 1 popup 1 details ''",
                                                      "event 405 component 0 active 0 popup 1 details ''"}));
}

TEST_F(RowAlertsTest, TenPercentPacketErrorsGiveAPoorLinkAndAnAlert) {
  RowStatistics statistics(outputs_);
  // With no module the link quality would be ignored and the level would stay 1.
  record_.rows[12].rum_state = 1;
  std::array<RowUnitReport, kRowUnitReportRows> reports{};
  reports[12].valid = true;
  for (int i = 0; i < 40; ++i) {
    // Twenty samples of 20 % and twenty of 0 % average to 10.0 %. They span under ten seconds, so
    // none has left the 120-second window.
    reports[12].error = i % 2 == 0 ? 20 : 0;
    statistics.process_system_info_row_data(reports, 1'000'000 + i * 250'000);
  }
  // Has to follow the statistics: they write the quality into the record, and the alerts read it
  // from there.
  update();
  EXPECT_FLOAT_EQ(record_.rows[12].error_percent, 10.0f);
  EXPECT_EQ(record_.rows[12].comm_quality, 2);
  EXPECT_EQ(record_.rows[12].alert_level, 4);
}

}  // namespace
