// The checks of the watchdog pass: their conditions, timers, texts and
// once-flags, the events they raise and clear, and system mode 1, which
// keeps all of them quiet.
#include <gtest/gtest.h>

#include <string>

#include "SystemLog.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/gps_monitor/gps_monitor_popups.h"
#include "dataproc/gps_monitor/gps_monitor_fixture.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/gui_links.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::protobuf::SystemLog;

// Runs the GPS watchdog on a test clock and compares the popups, events, status blocks and log
// lines it hands to recording outputs. A test sets the inputs, the configuration or the status
// block, then lets time pass while it repeats the packet that keeps the condition going, stopping
// just before and just after each limit. Timers and once-flags live in monitor_.checks, so tests
// that loop over cases replace it between them. An operator's answer is imitated by calling the
// recorded popup's callback with the button number.
constexpr int32_t kGpsLowSatellites = SystemLog::EVENT_CODE_GPS_LOW_SATELLITE_COUNT;
constexpr int32_t kCommQualityLow = SystemLog::EVENT_CODE_GPS_COMM_QUALITY_LOW;
constexpr int32_t kUtilisationHigh = SystemLog::EVENT_CODE_GPS_COMM_UTILIZATION_HIGH;
constexpr int32_t kRadarMissing = SystemLog::EVENT_CODE_GPS_RADAR_MISSING;
constexpr int32_t kMappingDisabled = SystemLog::EVENT_CODE_LINTREL_MAPPING_DISABLED_UNSTABLE_GPS;
constexpr int32_t kRadarNotCalibrated = SystemLog::EVENT_CODE_LINTREL_RADAR_NOT_CALIBRATED;
constexpr int32_t kRadarAndGpsDiffer = SystemLog::EVENT_CODE_LINTREL_RADAR_AND_GPS_DIFFER;

// Stands in for the user interface and records which windows the popup callbacks open. The other
// methods are there only because the interface requires them.
class WindowLinks final : public GuiLinks {
 public:
  bool show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) override {
    // The history flag is stored as 0 or 1 ahead of param3, so {171, 1, 6, 1, -1} reads as window
    // 171, parameters 1 and 6, with history, param3 -1.
    windows.push_back({window, param1, param2, history ? 1 : 0, param3});
    return true;
  }
  void show_system_status_window() override {}
  int32_t current_window_id() const override { return 0; }
  void send_to_current_screen(int, int) override {}
  void restart_application() override {}

  std::vector<std::array<int32_t, 5>> windows;
};

class GpsWatchdogTest : public GpsMonitorTest {
 protected:
  GpsWatchdogTest() {
    // The inboxes are shared beyond this object, so they are emptied before and after each test.
    // Otherwise a pop could return a packet that another test left behind.
    drain_gps_monitor_inboxes();
    // A Lintrel-served planter with one planting drive section and a calibrated radar.
    config_.mutable_variable_rate()->add_planting_drive_section()->set_state(
        veltrin::config::PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_SEEDING);
    // A rate above 0 counts as calibrated and keeps the radar calibration check quiet unless a
    // test sets it to 0.
    config_.mutable_sensors()->mutable_radar()->set_pulses_per_foot(2.5f);
  }
  ~GpsWatchdogTest() override {
    // Tests register a WindowLinks that is local to the test body. It is already gone when this
    // destructor runs, so the pointer must not stay registered.
    set_gui_links(nullptr);
    drain_gps_monitor_inboxes();
  }

  // Matches part of the message. With shown = false it counts withdrawals, which are recorded in
  // the same list with their text.
  int count_popups(const std::string& part, bool shown = true) const {
    int count = 0;
    for (const PostedGpsPopup& popup : outputs_.popups)
      count += popup.shown == shown && popup.message.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  // Records of a fabricated-speed receiver.
  void fabricated_records(int count, uint8_t satellites) {
    for (int i = 0; i < count; ++i) {
      // The time starts again at the same second with each call, but the count of reliable records
      // in the monitor carries on from call to call.
      Comm::GpsFix record = gps_record(1'700'000'000 + i, satellites);
      record.status = Comm::kGpsStatusSimulated;
      // Assigned, not added, so the record carries no position event besides the fabricated tick.
      record.events = Comm::kGpsEventFabricatedTick;
      gps_monitor_on_gps_data(monitor_, record, inputs_);
    }
  }
};

TEST_F(GpsWatchdogTest, PlantingWithoutGpsFor30SecondsShowsItsPopupOnce) {
  ScopedOption popups(opt::d_gps_popups, 1);
  inputs_.planting = true;
  // The starting point of the 30 s: 29.9 s later nothing is shown, and 0.1 s more makes the 30.000
  // given in the log line.
  tick();
  run_for(29'900'000);
  EXPECT_EQ(count_popups("GPS data is not available."), 0);
  run_for(100'000);
  EXPECT_EQ(count_popups("GPS data is not available."), 1);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "GPS Popup - Planting without GPS Warning Issued:  30.000"), 1);
  run_for(60'000'000);
  // Counts every popup whatever its text, so no other check may have shown one either.
  EXPECT_EQ(outputs_.popups.size(), 1u);
  EXPECT_EQ(count_events(kGpsLowSatellites, true), 0) << "the weak-GPS warning shares the once-flag";
}

TEST_F(GpsWatchdogTest, PlantingWithWeakGpsFor30SecondsRaisesTheLowSatelliteEventOnce) {
  inputs_.planting = true;
  // Written straight into the block, since no fix records arrive in this test from which an
  // average could form.
  monitor_.block.average_satellites = 3.5f;
  // A good speed packet throughout means GPS data is present, so the weak signal is reported and
  // not the missing data.
  const auto good = speed_packet(3, 5.0f);
  run_for(30'000'000, &good);
  EXPECT_TRUE(outputs_.events.empty());
  run_for(100'000, &good);
  // Comparing the whole list shows a single raise and no clear.
  EXPECT_EQ(events_of(kGpsLowSatellites), (std::vector<PostedGpsEvent>{{kGpsLowSatellites, true, 1}}));
  run_for(60'000'000, &good);
  EXPECT_EQ(events_of(kGpsLowSatellites).size(), 1u);
}

TEST_F(GpsWatchdogTest, CommunicationEventsRiseAfterMoreThanTwoMinutesAndClearAfterTwoMinutesOfTheirOpposite) {
  struct Case {
    const char* name;
    int32_t code;
    // The block field that repeats the event's state: 1 while raised, 0 after the clear.
    int8_t gps_status::*mirror;
    void (*bad)(gps_status&);
    void (*good)(gps_status&);
  };
  // Each condition has separate values for raising and clearing: 79 raises and 96 clears for
  // quality, 91 raises and 74 clears for utilisation.
  const Case cases[] = {
      {"communication quality", kCommQualityLow, &gps_status::comm_quality_low,
       [](gps_status& b) { b.comm_quality = 79.0f; }, [](gps_status& b) { b.comm_quality = 96.0f; }},
      {"port utilisation", kUtilisationHigh, &gps_status::utilisation_high,
       [](gps_status& b) { b.port_utilisation = 91; }, [](gps_status& b) { b.port_utilisation = 74; }},
  };
  const auto good_gps = speed_packet(3, 5.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Outputs, timers and block all start afresh, or the second case would inherit the events and
    // running times of the first.
    outputs_ = RecordingGpsOutputs{};
    monitor_.checks = GpsChecks{};
    monitor_.block = gps_status{};
    // Must come after the block is replaced, which would wipe the bad value.
    c.bad(monitor_.block);
    run_for(120'000'000, &good_gps);
    EXPECT_EQ(count_events(c.code, true), 0) << "not more than 120 s yet";
    // Raising needs more than 120 s: the run above ends on the limit and these 0.2 s pass it.
    // Clearing below follows the same pattern.
    run_for(200'000, &good_gps);
    EXPECT_EQ(count_events(c.code, true), 1);
    EXPECT_EQ(monitor_.block.*c.mirror, 1);
    EXPECT_EQ(outputs_.statuses.back().*c.mirror, 1) << "the mirror's change is posted";
    // The condition lasts another minute without a second raise.
    run_for(60'000'000, &good_gps);
    EXPECT_EQ(count_events(c.code, true), 1);
    c.good(monitor_.block);
    run_for(120'000'000, &good_gps);
    EXPECT_EQ(count_events(c.code, false), 0);
    run_for(200'000, &good_gps);
    EXPECT_EQ(count_events(c.code, false), 1);
    EXPECT_EQ(events_of(c.code).back(), (PostedGpsEvent{c.code, false, 1}));
    EXPECT_EQ(monitor_.block.*c.mirror, 0);
  }
}

TEST_F(GpsWatchdogTest, ThirtyReliableFabricatedRecordsShowTheReliabilityPopupAndOneWeakRecordWithdrawsIt) {
  const std::string text = "GPS reception appears to be reliable.";
  // Six satellites count as reliable. 29 records are one short of the 30 needed, and the next call
  // supplies the last.
  fabricated_records(29, 6);
  EXPECT_EQ(count_popups(text), 0);
  fabricated_records(1, 6);
  EXPECT_EQ(count_popups(text), 1);
  fabricated_records(5, 7);
  EXPECT_EQ(count_popups(text), 1) << "shown once while it stays shown";
  // A single record with five satellites is enough to withdraw the popup.
  fabricated_records(1, 5);
  EXPECT_EQ(count_popups(text, false), 1);
  // 1,800,000,000 us is 30 minutes.
  EXPECT_EQ(outputs_.posted.front().repeat_interval_us, 1'800'000'000);

  outputs_.posted.front().callback(2);
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr) << "No";
  // Button 1 queues the command that turns fabricated GPS off; button 2 above left the inbox
  // empty.
  outputs_.posted.front().callback(1);
  ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop();
  // ASSERT stops here on an empty inbox, because the next line dereferences the packet.
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->type(), ThreadComm::COMM_IN_DISABLE_FAB_GPS);
  // The popped packet belongs to the caller and must be deleted here.
  delete command;
}

TEST_F(GpsWatchdogTest, TheSixthPositionInARowWithoutADateShowsTheDatePopupOncePerReset) {
  // With the wall clock at 0 and a record time of 0, neither the program nor the receiver supplies
  // a date.
  clock_.set_wall_us(0);
  WindowLinks links;
  set_gui_links(&links);
  Comm::GpsFix record = gps_record(0);
  // This bit selects the longer text with the RMC hint; the records after the reset lack it and
  // get the shorter one.
  record.events |= Comm::kGpsEventNoRmc;
  // Five records are one short; the sixth, sent below, shows the popup.
  for (int i = 0; i < 5; ++i) gps_monitor_on_gps_data(monitor_, record, inputs_);
  EXPECT_TRUE(outputs_.popups.empty());
  gps_monitor_on_gps_data(monitor_, record, inputs_);
  ASSERT_EQ(outputs_.popups.size(), 1u);
  EXPECT_EQ(outputs_.popups[0].message,
            "The connected GPS unit is not transmitting the current date.  Please contact your GPS vendor and ask "
            "for instructions to enable the GPRMC GPS NMEA packet.  Please set the date now so that field map data "
            "can be logged.  NO DATA WILL BE LOGGED UNTIL THE DATE IS SET!");
  outputs_.posted[0].callback(1);
  EXPECT_EQ(links.windows, (std::vector<std::array<int32_t, 5>>{{171, 1, 6, 1, -1}}));
  // Twelve more would be enough for two further rounds of six, yet the popup stays at one until a
  // reset.
  for (int i = 0; i < 12; ++i) gps_monitor_on_gps_data(monitor_, record, inputs_);
  EXPECT_EQ(outputs_.popups.size(), 1u);

  // A new reset re-arms it; the shorter text without the RMC hint.
  inputs_.reset_in_progress = true;
  clock_.advance_us(100'000);
  // The re-arm takes effect only when a pass sees reset_in_progress, so a tick must run before the
  // next records.
  tick();
  // Assignment drops the missing-RMC bit set earlier.
  record.events = Comm::kGpsEventValidPosition;
  for (int i = 0; i < 6; ++i) gps_monitor_on_gps_data(monitor_, record, inputs_);
  ASSERT_EQ(outputs_.popups.size(), 2u);
  EXPECT_EQ(outputs_.popups[1].message,
            "The connected GPS unit is not transmitting the current date.  Please set the date now so that field "
            "map data can be logged.  NO DATA WILL BE LOGGED UNTIL THE DATE IS SET!");
}

TEST_F(GpsWatchdogTest, APlantingRunWithUnstableGpsOffersASimulatedSpeedAfter30Seconds) {
  WindowLinks links;
  set_gui_links(&links);
  inputs_.planting = true;
  const std::string text = "To continue without GPS data";
  // Differs from the good packet below only in its first argument, 4 against 3, so that value
  // alone makes the GPS count as unstable.
  const auto unstable = speed_packet(4, 5.0f);
  tick();
  run_for(29'900'000, &unstable);
  EXPECT_EQ(count_popups(text), 0);
  run_for(100'000, &unstable);
  EXPECT_EQ(count_popups(text), 1);
  const auto good = speed_packet(3, 5.0f);
  // A tenth of a second of good data withdraws the popup; there is no waiting time in this
  // direction.
  run_for(100'000, &good);
  EXPECT_EQ(count_popups(text, false), 1);
  // The recorded callback still works after the withdrawal, and button 1 opens window 70.
  outputs_.posted.front().callback(1);
  EXPECT_EQ(links.windows, (std::vector<std::array<int32_t, 5>>{{70, 1, 5, 1, -1}}));

  inputs_.lintrel_present = true;
  // Twice the 30 s needed, so the count staying at 1 is due to the Lintrel modules and not to a
  // short wait.
  run_for(60'000'000, &unstable);
  EXPECT_EQ(count_popups(text), 1) << "not with Lintrel modules";
}

TEST_F(GpsWatchdogTest, TheSwathRatePopupNeedsARateBetween0And4HzWithLintrelAndSwathControl) {
  struct Case {
    const char* name;
    float rate_hz;
    bool lintrel;
    int32_t swath_mode;
    int popups;
  };
  // The first four cases each break one condition: the rate must lie above 0 and below 4 Hz, with
  // Lintrel present and swath mode 2. The 3 Hz case must stay last, because the callbacks after
  // the loop use its popup.
  const Case cases[] = {
      {"no data", 0.0f, true, 2, 0},       {"4 Hz", 4.0f, true, 2, 0}, {"without Lintrel", 3.0f, false, 2, 0},
      {"swath mode 1", 3.0f, true, 1, 0}, {"3 Hz", 3.0f, true, 2, 1},
  };
  const std::string text = "Swath Control requires 5 Hz GPS data";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    monitor_.checks = GpsChecks{};
    outputs_ = RecordingGpsOutputs{};
    // Set directly in the block. No records arrive to change it during the run.
    monitor_.block.position_rate_hz = c.rate_hz;
    inputs_.lintrel_present = c.lintrel;
    inputs_.swath_control_mode = c.swath_mode;
    tick();
    run_for(29'900'000);
    EXPECT_EQ(count_popups(text), 0);
    // Long past the 30 s limit, so a repeated popup would be counted too.
    run_for(60'000'000);
    EXPECT_EQ(count_popups(text), c.popups) << "once per run";
  }
  outputs_.posted.back().callback(1);
  EXPECT_EQ(ThreadComm::planter_control_in_try_pop(), nullptr) << "Continue";
  // Button 2 asks the planter control thread for swath mode 3, while button 1 sends nothing.
  outputs_.posted.back().callback(2);
  void* packet = ThreadComm::planter_control_in_try_pop();
  ASSERT_NE(packet, nullptr);
  // The inbox hands out untyped memory, so the type field is checked before the mode is relied on.
  const auto* request = static_cast<const PlanterControlSwathModePacket*>(packet);
  EXPECT_EQ(request->type, PLANTER_CONTROL_IN_SWATH_CONTROL_MODE);
  EXPECT_EQ(request->mode, 3);
  // Goes back through release_packet, unlike the CommInPacket above, which is deleted.
  release_packet(packet);
}

TEST_F(GpsWatchdogTest, UnusableGpsForMoreThan3SecondsDisablesMappingOncePerReset) {
  // The third argument, 0x10, is what makes this packet count as unusable; the speed and first
  // argument equal those of the usable one.
  const auto unusable = speed_packet(3, 5.0f, 0x10);
  const auto usable = speed_packet(3, 5.0f);
  tick();
  // Ends on the 3 s limit, which is not enough; the next 0.2 s pass it.
  run_for(3'000'000, &unusable);
  EXPECT_EQ(count_events(kMappingDisabled, true), 0);
  run_for(200'000, &unusable);
  EXPECT_EQ(count_events(kMappingDisabled, true), 1);
  // Clearing likewise takes a little over 3 s of usable data.
  run_for(3'200'000, &usable);
  EXPECT_EQ(count_events(kMappingDisabled, false), 1);
  run_for(10'000'000, &unusable);
  EXPECT_EQ(count_events(kMappingDisabled, true), 1) << "raised once since the last reset";
  inputs_.reset_in_progress = true;
  // The reset flag must be up while passes run and down again before the next wait, so that the
  // event can be raised a second time.
  run_for(100'000, &unusable);
  inputs_.reset_in_progress = false;
  run_for(3'500'000, &unusable);
  EXPECT_EQ(count_events(kMappingDisabled, true), 2);
}

TEST_F(GpsWatchdogTest, AnUncalibratedRadarOnALintrelPlanterIsReportedAfter10Seconds) {
  // Replaces the fixture's 2.5; with 0 pulses per foot the radar counts as not calibrated.
  config_.mutable_sensors()->mutable_radar()->set_pulses_per_foot(0.0f);
  inputs_.lintrel_present = true;
  // One radar reading is enough for the whole test; it is not repeated during the waits.
  gps_monitor_on_radar_data(monitor_, radar_packet(5.0f));
  tick();
  // Raising needs more than 10 s, clearing only a little more than 5 s after the calibration is
  // set.
  run_for(10'000'000);
  EXPECT_EQ(count_events(kRadarNotCalibrated, true), 0);
  run_for(200'000);
  EXPECT_EQ(count_events(kRadarNotCalibrated, true), 1);
  config_.mutable_sensors()->mutable_radar()->set_pulses_per_foot(3.0f);
  run_for(5'000'000);
  EXPECT_EQ(count_events(kRadarNotCalibrated, false), 0);
  run_for(200'000);
  EXPECT_EQ(count_events(kRadarNotCalibrated, false), 1);
}

// Feeds GPS and radar speeds side by side, with Lintrel modules present and planting on. Drive
// keeps both sources fresh, so a test chooses only the two speeds and how long they last.
class VelocityCheckTest : public GpsWatchdogTest {
 protected:
  VelocityCheckTest() {
    inputs_.lintrel_present = true;
    inputs_.planting = true;
  }

  // Ticks every 100 ms with a GPS speed packet and a stable radar reading each time.
  void drive(int64_t duration_us, float gps_mph, float radar_mph) {
    for (int64_t t = 0; t < duration_us; t += 100'000) {
      clock_.advance_us(100'000);
      // Both packets go in before the tick, so that each pass compares readings of the same
      // moment.
      gps_monitor_on_speed_data(monitor_, speed_packet(3, gps_mph));
      gps_monitor_on_radar_data(monitor_, radar_packet(radar_mph));
      tick();
    }
  }
};

TEST_F(VelocityCheckTest, RadarAndGpsSpeedsThatDifferByMoreThanHalfAMphRaiseTheirEventOnce) {
  // A minute at 0.45 mph apart also fills the averages, so the next step starts from a settled
  // difference below the limit.
  drive(60'000'000, 5.0f, 4.55f);
  EXPECT_EQ(count_events(kRadarAndGpsDiffer, true), 0) << "0.45 mph raises nothing";
  // 0.6 mph apart, but the averages still contain the earlier 4.55 and cross the half-mph limit
  // only after a while, which delays the start of the 15 s.
  drive(15'000'000, 5.0f, 4.4f);
  EXPECT_EQ(count_events(kRadarAndGpsDiffer, true), 0) << "the averages move, and then 15 s must pass";
  drive(15'000'000, 5.0f, 4.4f);
  EXPECT_EQ(count_events(kRadarAndGpsDiffer, true), 1);
  drive(30'000'000, 5.0f, 4.55f);
  EXPECT_EQ(count_events(kRadarAndGpsDiffer, false), 0) << "0.45 mph clears nothing";
  // 0.2 mph apart is close enough to clear the event, unlike the 0.45 before it.
  drive(20'000'000, 5.0f, 4.8f);
  EXPECT_EQ(count_events(kRadarAndGpsDiffer, false), 1);
  // A full mph apart for a minute would raise the event again if it were not limited to once per
  // reset.
  drive(60'000'000, 5.0f, 4.0f);
  EXPECT_EQ(count_events(kRadarAndGpsDiffer, true), 1) << "once per reset";
}

TEST_F(VelocityCheckTest, ASilentRadarWhileTheGpsSpeedIsSteadyRaisesRadarMissingUntilItReadsAgain) {
  ScopedOption detailed(opt::d_detailed_log, 1);
  drive(1'000'000, 5.0f, 5.0f);
  // Discards the lines of the first second, so the counts below cover only the time with the
  // silent radar.
  take_log_lines();
  // A radar speed of 0 while the GPS stays at 5 mph is what counts as a silent radar.
  drive(17'000'000, 5.0f, 0.0f);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "velocitydata changed: EVENT_CODE_INCAB_RADAR_MISSING active=1"), 1);
  EXPECT_GE(count_lines_containing(lines, "velocitydata changed: radar_stable=1 speed_stable=1"), 1);
  EXPECT_EQ(events_of(kRadarMissing), (std::vector<PostedGpsEvent>{{kRadarMissing, true, 1}}));
  EXPECT_TRUE(events_of(kRadarAndGpsDiffer).empty()) << "a missing radar is no mismatch";
  EXPECT_EQ(monitor_.block.radar_missing, 1);
  drive(20'000'000, 5.0f, 5.0f);
  EXPECT_EQ(events_of(kRadarMissing).back(), (PostedGpsEvent{kRadarMissing, false, 0}));
  EXPECT_EQ(monitor_.block.radar_missing, 0);
  // The event itself is raised a second time, but its last value is now 0 where the first raise
  // had 1.
  drive(20'000'000, 5.0f, 0.0f);
  EXPECT_EQ(events_of(kRadarMissing).back(), (PostedGpsEvent{kRadarMissing, true, 0})) << "its popup once per reset";
}

TEST_F(GpsWatchdogTest, ReceiverWithoutSpeedSentencesSwitchesToPositionSpeedOnce) {
  struct Case {
    const char* name;
    uint8_t rmc;
    int correction_mode;
    // The correction modes the monitor is expected to request: one switch to mode 0, or none.
    std::vector<int32_t> switched;
  };
  const Case cases[] = {
      {"GGA only", 0, 2, {0}},
      {"GGA and RMC", 1, 2, {}},
      {"already from positions", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption popups(opt::d_gps_popups, 1);
    monitor_.checks = GpsChecks{};
    outputs_ = RecordingGpsOutputs{};
    // The cast is needed because the table holds plain numbers. Mode 0 already works from
    // positions, so in that case there is nothing to switch.
    config_.mutable_gps()->set_correction_mode(
        static_cast<veltrin::config::PlanterConfig_GPS_CorrectionMode>(c.correction_mode));
    comm_stats(10, 5, c.rmc, 0);
    // Empties the log so that the count below belongs to this case alone.
    take_log_lines();
    tick();
    run_for(29'900'000);
    EXPECT_TRUE(outputs_.correction_modes.empty());
    // Well past the 30 s limit, so a second switch would show in the compared list.
    run_for(60'000'000);
    EXPECT_EQ(outputs_.correction_modes, c.switched);
    // The size of the expected list is 1 or 0, so the popup and the log line must accompany a
    // switch and be absent without one.
    EXPECT_EQ(count_popups("GPS speed data is not available, using lat/long to calculate speed instead"),
              static_cast<int>(c.switched.size()));
    EXPECT_EQ(count_lines_containing(take_log_line_texts(), "GPS Popup - Speed data is not available from GPS: 30.000"),
              static_cast<int>(c.switched.size()));
  }
}

TEST_F(GpsWatchdogTest, InSystemMode1NoCheckRaisesAPopupOrAnEvent) {
  // Everything set below raises something in the tests above: weak and unusable GPS, an
  // uncalibrated radar, low quality, a slow position rate and no speed sentences. Only the system
  // mode differs.
  inputs_.system_mode = 1;
  inputs_.planting = true;
  inputs_.lintrel_present = true;
  inputs_.swath_control_mode = 2;
  config_.mutable_sensors()->mutable_radar()->set_pulses_per_foot(0.0f);
  comm_stats(95, 5, 0, 0);
  gps_monitor_on_radar_data(monitor_, radar_packet(2.0f));
  const auto weak = speed_packet(4, 5.0f, 0x10);
  monitor_.block.comm_quality = 50.0f;
  monitor_.block.average_satellites = 2.0f;
  monitor_.block.position_rate_hz = 2.0f;
  // 200 s is longer than the longest wait among these checks, the 120 s of the communication
  // events, so the silence is not a matter of time.
  run_for(200'000'000, &weak);
  EXPECT_TRUE(outputs_.events.empty());
  EXPECT_TRUE(outputs_.popups.empty());
  EXPECT_TRUE(outputs_.correction_modes.empty());
}

}  // namespace
