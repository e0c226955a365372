// The system status work inside the data processing thread's cycle, over
// its real objects, inboxes and event bus: an expected control module never
// heard is lost after 10 s, a row-unit packet while ready is published, the
// storage notice is posted by the 60 s task, the companion link
// statistics of the program's mailbox are taken in, and the cab's switches
// and the lift inputs reach the GUI.
//
// Popup answers run in the GTK main loop, which ends before the worker
// threads stop: no answer reaches the status objects after this record is
// gone. These tests install no GUI main loop.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/system_info/companion_link_stats.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/thread/adapters/field_map_adapter.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "dataproc/thread/body/data_proc_work.h"
#include "dataproc/thread/cycle_test_support.h"
#include "dataproc/thread/program_links/companion_stats_mailbox.h"
#include "dataproc/thread/program_links/program_cycle_services.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_status_packets.h"
#include "packets/dc_tk_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_incab_status.h"
#include "packets/gui_lift_state_block.h"
#include "packets/gui_links.h"
#include "packets/planter_location_block.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/posted_popups.h"
#include "support/published_events.h"
#include "support/scoped_option.h"

namespace {

// The first cycle runs shortly after 100 s, and the storage test relies on the minute task already
// being due there.
constexpr int64_t kStatusCycleStartUs = 100'000'000;
constexpr int64_t kStatusCycleSecondUs = 1'000'000;

// Tells PublishedEvents what to keep of each event: its time in microseconds, which a test can
// compare as a plain integer.
struct StatusCycleTime {
  int64_t operator()(veltrin::event::ProcessedRowUnitDataEvent& event) const { return event.timeUs(); }
};

// The records of the GUI packets of this type the cycles posted, oldest
// first; the other packets are dropped.
template <typename Record>
std::vector<Record> take_gui_records(int32_t type) {
  std::vector<Record> records;
  // Empties the whole inbox, so a second call for another type in the same step finds nothing.
  // Each packet is released whether or not its type matches.
  while (void* packet = ThreadComm::gui_in_pop()) {
    int32_t posted_type = 0;
    std::memcpy(&posted_type, packet, sizeof posted_type);
    if (posted_type == type) {
      Record record;
      // Record must have the same layout as the bytes behind the packet's type, since they are
      // copied over it unchecked. The cast to void* keeps the copy a plain byte copy for the
      // compiler.
      std::memcpy(static_cast<void*>(&record), static_cast<const char*>(packet) + sizeof posted_type, sizeof record);
      records.push_back(record);
    }
    release_gui_packet(packet);
  }
  return records;
}

// GUI links that open no window and send nothing, so the thread's calls to the GUI have a valid
// target without a running GUI.
class StatusCycleLinks final : public GuiLinks {
 public:
  bool show_window(int32_t, int32_t, int32_t, bool, int32_t) override { return true; }
  void show_system_status_window() override {}
  int32_t current_window_id() const override { return 0; }
  void send_to_current_screen(int, int) override {}
  void restart_application() override {}
};

class SystemStatusCycleTest : public BusTest {
 protected:
  SystemStatusCycleTest() {
    // Options, system information and the companion mailbox are global to the program, so values
    // left by an earlier test are cleared before the first cycle. Taking from the mailbox discards
    // statistics still waiting there.
    reset_options_to_defaults();
    reset_system_info();
    reset_system_info_publication();
    program_companion_link_stats().take();
    veltrin::config::PlanterConfig planter;
    // Without an expected control module there would be nothing to lose in the test of the 10 s
    // limit.
    planter.mutable_planter_control()->set_cpm_expected(true);
    record_->config.config = cycle_test_config(planter, 4);
    services_.attach(*record_);
    set_gui_links(&links_);
  }

  ~SystemStatusCycleTest() override {
    // The order matters. The links pointer is cleared before links_ goes away, and the record is
    // destroyed before the inboxes are drained and the globals reset, so that it can leave nothing
    // behind for the next test.
    set_gui_links(nullptr);
    record_.reset();
    drain_cycle_test_inboxes();
    reset_options_to_defaults();
    reset_system_info();
    reset_system_info_publication();
  }

  // Collects popups after the cycle, so popups_ holds those of all steps taken this way, and a
  // test can check that a later step added none.
  void cycle_after(int64_t step_us) {
    cycle_keeping_gui_inbox_after(step_us);
    for (Gui::Popup& popup : take_posted_popups()) popups_.push_back(std::move(popup));
  }

  // Leaves the GUI packets of the cycle for take_gui_records to read. Tests that check GUI records
  // use this step in place of cycle_after.
  void cycle_keeping_gui_inbox_after(int64_t step_us) {
    clock_.advance_us(step_us);
    record_->run();
  }

  // A ready report of the connectors with no reset.
  void become_ready() {
    ThreadComm::DcReadyPacket ready{};
    ready.header.type = ThreadComm::DC_PACKET_TYPE_READY;
    post_cycle_test_packet(ready);
    cycle_after(kStatusCycleSecondUs / 10);
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on to its
    // own checks.
    ASSERT_EQ(system_info().system_status, 2);
  }

  // Declaration order is construction order: the services take the clock, and the record takes the
  // services, so each must exist before the next and outlive it.
  ManualClock clock_{kStatusCycleStartUs};
  UnwaitedCycleServices services_{clock_};
  std::unique_ptr<data_proc> record_ = std::make_unique<data_proc>(services_);
  StatusCycleLinks links_;
  std::vector<Gui::Popup> popups_;  // posted so far
};

TEST_F(SystemStatusCycleTest, AnExpectedControlModuleNeverHeardIsLostTenSecondsAfterTheSystemIsReady) {
  // Turns on the system information log, from which the state change is read below. The fixture's
  // destructor restores the default.
  opt::d_system_info = 1;
  become_ready();
  // Drops the lines logged so far, so that the count at the end covers only the waiting time.
  take_log_line_texts();
  // 5 s after the ready report is still within the limit; the next step of 6 s brings the wait to
  // 11 s, past the 10 s.
  cycle_after(5 * kStatusCycleSecondUs);
  EXPECT_NE(system_info_shared_copy().cpm.periph_state, PERIPH_LOST);

  cycle_after(6 * kStatusCycleSecondUs);
  EXPECT_EQ(system_info_shared_copy().cpm.periph_state, PERIPH_LOST);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Periph CPM state 0 -> 3 (lost)"), 1);
}

TEST_F(SystemStatusCycleTest, ARowUnitPacketWhileReadyIsPublishedOnce) {
  opt::send_companion_data = 1;  // processed data wanted
  // Created before the packet is posted, so that it is listening when the cycle publishes the
  // event.
  PublishedEvents<veltrin::event::ProcessedRowUnitDataEvent, StatusCycleTime> published("cycle test");
  become_ready();
  ThreadComm::DcRowUnitPacket row_unit{};
  row_unit.header.type = ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA;
  // A time of 77 s differs from the clock, which stands just above 100 s. The match below thus
  // shows that the event carries the packet's own time and not the time of the cycle.
  row_unit.header.time = 77 * kStatusCycleSecondUs;
  post_cycle_test_packet(row_unit);
  cycle_after(kStatusCycleSecondUs / 10);
  EXPECT_EQ(published.take(), std::vector<int64_t>{row_unit.header.time});
}

TEST_F(SystemStatusCycleTest, TheStorageNoticeIsPostedOncePerMinuteTaskAndHiddenOnTheDesktopBuild) {
  // On the desktop build the notice is still posted as a popup, but with its active flag off,
  // which is why the test expects one entry and then checks that flag.
  opt::x86 = 1;
  system_info().storage_used_percent = 95.0f;
  cycle_after(kStatusCycleSecondUs / 10);
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_FALSE(popups_[0].active);
  // Counted from the first notice, this step ends at 30 s and adds none, and the next ends at 61
  // s, past the 60 s period, and adds the second.
  cycle_after(30 * kStatusCycleSecondUs);
  EXPECT_EQ(popups_.size(), 1u);
  cycle_after(31 * kStatusCycleSecondUs);
  EXPECT_EQ(popups_.size(), 2u);
}

TEST_F(SystemStatusCycleTest, CompanionStatisticsOfTheProgramMailboxReachTheSharedCopyInTheNextCycle) {
  CompanionLinkStats stats;
  stats.value = 4242;
  program_companion_link_stats().put(stats);
  // Putting statistics into the mailbox changes nothing by itself; the shared copy takes the value
  // only when a cycle runs.
  EXPECT_NE(system_info_shared_copy().companion.value, 4242);
  cycle_after(kStatusCycleSecondUs / 10);
  EXPECT_EQ(system_info_shared_copy().companion.value, 4242);
}

TEST_F(SystemStatusCycleTest, TheCabSwitchesOfAnInCabReportReachTheGuiAtTheNextPeriodicStep) {
  // Runs the first cycle ahead of the report, so that the single record counted below comes from
  // the step that follows it.
  cycle_after(kStatusCycleSecondUs / 10);
  ThreadComm::DcIncabDataPacket incab{};
  incab.header.type = ThreadComm::DC_PACKET_TYPE_INCAB_DATA;
  incab.switch_status = 0x80;  // master plant off
  post_cycle_test_packet(incab);
  cycle_keeping_gui_inbox_after(kStatusCycleSecondUs / 4);
  const std::vector<incab_status_t> records = take_gui_records<incab_status_t>(GUI_DATA_IN_GPS_GYRO_DATA);
  ASSERT_EQ(records.size(), 1u);
  // Only the master switch's bit is set in the report, and a set bit means off. Switch 1, with its
  // bit clear, therefore reads on.
  EXPECT_EQ(records[0].switch_state[kMasterPlantSwitch], kCabSwitchOff);
  EXPECT_EQ(records[0].switch_state[1], kCabSwitchOn);
}

TEST_F(SystemStatusCycleTest, LiftInputsReachTheGuiAndTheLiftLog) {
  // Restores the previous value of the option when the test ends, including when an ASSERT leaves
  // it early.
  ScopedOption lift_log(opt::d_lift, 1);
  PlanterLiftState inputs;
  inputs.known = 1;
  inputs.cpm_present = 1;
  inputs.cpm_lifted = 1;
  ThreadComm::DcPlanterLiftPacket lift{};
  lift.header.type = ThreadComm::DC_PACKET_TYPE_PLANTER_LIFT_DATA;
  // The count is the size of the packet's field, so PlanterLiftState must be at least that large
  // or the copy would read past it.
  std::memcpy(lift.inputs, &inputs, sizeof lift.inputs);
  post_cycle_test_packet(lift);
  take_log_line_texts();
  cycle_keeping_gui_inbox_after(kStatusCycleSecondUs / 10);
  const std::vector<LiftStateGuiBlock> blocks = take_gui_records<LiftStateGuiBlock>(GUI_DATA_IN_LIFT_STATE);
  // Guards the call to back() below, which is undefined on an empty vector.
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(std::memcmp(blocks.back().state.data(), lift.inputs, blocks.back().state.size()), 0);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Planter lift:  Lifted  LNM: 0 0 0.0"), 1);
}

TEST_F(SystemStatusCycleTest, TheLargestForwardAccelerationOfASecondReachesTheGpsBlockInG) {
  cycle_after(kStatusCycleSecondUs / 10);
  // The three reports are queued before the next cycle, so they count toward the same second. The
  // largest is chosen by magnitude with its sign kept: -15000 wins over 6000 and comes out as -0.5
  // g, which makes 30000 raw units one g.
  for (const int16_t acceleration : {6000, -15000, 3000}) {
    ThreadComm::DcSystemLocStatusPacket status{};
    status.header.type = ThreadComm::DC_PACKET_TYPE_SYSTEM_LOC_STATUS;
    status.forward_acceleration = acceleration;
    post_cycle_test_packet(status);
  }
  // A reference to the live block, so the loop below sees each update without fetching it again.
  const gps_status& block = services_.work().parts().objects.gps_monitor.block;
  // Steps in quarter seconds for at most 3 s and stops at the first nonzero value, so the test
  // does not depend on where the second boundaries fall.
  for (int i = 0; i < 12 && block.forward_acceleration == 0.0f; ++i) cycle_after(kStatusCycleSecondUs / 4);
  EXPECT_FLOAT_EQ(block.forward_acceleration, -0.5f);
  // Six quarters are 1.5 s, enough to pass the end of a whole second that had no reports.
  for (int i = 0; i < 6; ++i) cycle_after(kStatusCycleSecondUs / 4);
  EXPECT_FLOAT_EQ(block.forward_acceleration, 0.0f) << "no reports in the next second";
}

TEST_F(SystemStatusCycleTest, GpsDataLoggingSetsTheLoggingFlagOfTheGpsBlock) {
  // Also a reference to the live block: the flag is seen to change without a cycle in between.
  const gps_status& block = services_.work().parts().objects.gps_monitor.block;
  ASSERT_EQ(block.raw_log_active, 0);
  services_.set_gps_data_logging();
  EXPECT_EQ(block.raw_log_active, 1);
}

TEST_F(SystemStatusCycleTest, FieldMapRecordsReadTheConnectorVoltagesLintrelModulesAndCpmOfTheThread) {
  ThreadComm::DcTkVoltagePacket tk{};
  tk.header.type = ThreadComm::DC_PACKET_TYPE_TK_VOLTAGE;
  tk.voltage_valid[1] = 1;
  // Voltage and current are sent in tenths, so 125 reads back as 12.5 and 81 as 8.1. Connector 0
  // has no valid flag and reads as zero.
  tk.voltage_x10[1] = 125;
  tk.current_valid[1] = 1;
  tk.current_x10[1] = 81;
  post_cycle_test_packet(tk);
  cycle_after(kStatusCycleSecondUs / 10);
  ThreadFieldMapServices sources(services_.work().parts());
  EXPECT_FLOAT_EQ(sources.tk_voltage(1).first, 12.5f);
  EXPECT_FLOAT_EQ(sources.tk_voltage(1).second, 8.1f);
  EXPECT_FLOAT_EQ(sources.tk_voltage(0).first, 0.0f) << "no reading";
  // Indexes just below and just above the four connectors give zero instead of reading outside the
  // arrays.
  for (const int outside : {-1, 4}) EXPECT_FLOAT_EQ(sources.tk_voltage(outside).first, 0.0f);

  // The states are set directly in the live system information with no cycle afterwards, so the
  // adapter has to read the current values at each call rather than ones it kept.
  system_info_data& info = system_info();
  info.lnm[0].periph_state = PERIPH_INACTIVE;
  info.lnm[1].periph_state = PERIPH_INACTIVE;
  info.lnm_any = 0;
  info.cpm.periph_state = PERIPH_INACTIVE;
  EXPECT_FALSE(sources.lintrel_presence().first_module);
  EXPECT_FALSE(sources.lintrel_presence().liquid_system);
  EXPECT_FALSE(sources.cpm_reported());
  // Only module 0 becomes active, so the second module must stay absent while the first is
  // reported.
  info.lnm[0].periph_state = PERIPH_ACTIVE;
  info.lnm_any = 1;
  info.cpm.periph_state = PERIPH_ACTIVE;
  const LintrelPresence presence = sources.lintrel_presence();
  EXPECT_TRUE(presence.first_module);
  EXPECT_FALSE(presence.second_module);
  EXPECT_TRUE(presence.liquid_system);
  EXPECT_TRUE(sources.cpm_reported());
}

TEST_F(SystemStatusCycleTest, FieldMapRecordsTakeThePlanterBarEndsOfTheLatestPlanterLocation) {
  PlanterLocationBlock block{};
  block.zoom = 21;
  // The bar ends are elements 0 and 2; element 1 is not used. All coordinates differ, so a wrong
  // element or a swapped axis would show.
  block.extra_elements[0] = {1000, 2000};
  block.extra_elements[1] = {1500, 2500};
  block.extra_elements[2] = {3000, 4000};
  ThreadComm::DcUpdatePlanterLocationPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_UPDATE_PLANTER_LOCATION;
  // Copies the full block, so the packet's location field must be at least as large as
  // PlanterLocationBlock.
  std::memcpy(packet.location, &block, sizeof block);
  post_cycle_test_packet(packet);
  cycle_after(kStatusCycleSecondUs / 10);
  ThreadFieldMapServices sources(services_.work().parts());
  const PlanterBarPoints points = sources.planter_bar_points();
  EXPECT_EQ(points.left, (veltrin::mapping::MapPoint{1000, 2000}));
  EXPECT_EQ(points.right, (veltrin::mapping::MapPoint{3000, 4000}));
  EXPECT_EQ(points.zoom, 21u);
}

TEST_F(SystemStatusCycleTest, RowUnitDataIsNotSeedingWhileTheVariableRateStateReportsAutoLoad) {
  constexpr uint8_t kAutoloadFlag = 0x01;      // of the variable-rate state packet
  constexpr uint8_t kNotSeedingBit = 1u << 1;  // of the status byte the row-unit handling reads
  // The second pass runs on the same thread objects, so it shows that a report without the flag
  // clears the bit that the first one set.
  for (const bool autoload : {true, false}) {
    SCOPED_TRACE(autoload);
    ThreadComm::DcVrReportPacket state{};
    state.header.type = ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_STATE;
    state.flags = autoload ? kAutoloadFlag : 0;
    post_cycle_test_packet(state);
    cycle_after(kStatusCycleSecondUs / 10);
    EXPECT_EQ((services_.work().module_services().vr_status_byte() & kNotSeedingBit) != 0, autoload);
  }
}

}  // namespace
