// The variable-rate report: forced out after a fix, otherwise every
// iteration once more than 2 s have passed since the last forced one; the
// fix's rates in its tables and nothing of them in the next report; its
// header from the mode states, the auto-load and the gyro; the check strip
// told the seeding application mode.
#include "dataproc/vr_mode/vr_report.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "dataproc/autoload/autoload_test_support.h"
#include "dataproc/check_strip/check_strip.h"
#include "dataproc/control_ports/rate_records.h"
#include "dataproc/planter_location/motion_peak_hold.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using ThreadComm::DcVrReportPacket;

// An iteration time far beyond the 2 s wait counted from zero, so a report object that was never
// given a fix also sends at it. The tests on header, flags and gyro rely on this and do not call
// fix().
constexpr int64_t kVrReportFixUs = 10'000'000;

class VrrStatusSink final : public CheckStripStatusSink {
 public:
  void report(const std::string&, int32_t, int32_t status) override { statuses.push_back(status); }
  std::vector<int32_t> statuses;
};

// The reports posted since the last call.
std::vector<DcVrReportPacket> vrr_take_reports() {
  // Pops until the queue is empty, so the reports are gone for the next call; clean() uses the
  // same drain just to discard them. Each packet is copied out before release_packet() gives its
  // memory back, since the bytes must not be read after that.
  std::vector<DcVrReportPacket> reports;
  while (void* packet = ThreadComm::data_comm_packet_pop()) {
    DcVrReportPacket report;
    std::memcpy(&report, packet, sizeof report);
    release_packet(packet);
    reports.push_back(report);
  }
  return reports;
}

// Holds one report with the autoload, check strip and gyro hold it reads, plus five modes that
// lack just a prescription. A test feeds it through fix(), runs the end of an iteration and then
// counts or inspects what was posted.
class VrReportTest : public ::testing::Test {
 protected:
  VrReportTest() {
    // Every condition except the prescription is met here, so loading one is enough to move a mode
    // from manual (3) to automatic (2). HeaderModesTable and the check strip test depend on that
    // single difference.
    for (VRControlMode* mode : {&seeding_, &liquid_, &kdose_[0], &kdose_[1], &insecticide_}) {
      mode->set_ln(1);
      mode->set_vr_conf(1);
      mode->set_safety();
      mode->set_loc_usable(1);
    }
  }
  void SetUp() override { clean(); }
  void TearDown() override { clean(); }
  // The options, the packet queue and the log lines live outside the fixture, so they are reset
  // both before and after each test; a report left behind would otherwise be counted by the next
  // one.
  static void clean() {
    reset_options_to_defaults();
    vrr_take_reports();
    take_log_lines();
  }

  // Refers to the fixture's own modes: a change made through it, as on_config() does, is seen in
  // seeding_ and insecticide_ afterwards.
  VrModeStates vr() { return {seeding_, liquid_, {&kdose_[0], &kdose_[1]}, insecticide_}; }
  // Hands over a fix's outputs without sending anything. The report goes out at the next
  // end_of_iteration(), so a test follows this with iteration() or one_report().
  void fix(const RateRecords* records = nullptr, ThreadComm::comm_in_srm_motor_control* motor = nullptr,
           int32_t speed_limited = 0) {
    RateFixResult result;
    result.speed_limited = speed_limited;
    result.records = records;
    report_.on_fix_outputs(RateCommand{motor, nullptr}, result);
  }
  // The number of reports an iteration at time_us sends.
  std::size_t iteration(int64_t time_us) {
    report_.end_of_iteration(time_us, vr());
    return vrr_take_reports().size();
  }
  // Gives nullopt for no report as well as for several, so a value proves that exactly one was
  // sent.
  std::optional<DcVrReportPacket> one_report(int64_t time_us) {
    report_.end_of_iteration(time_us, vr());
    std::vector<DcVrReportPacket> reports = vrr_take_reports();
    if (reports.size() != 1) return std::nullopt;
    return reports.front();
  }

  VRControlMode seeding_{"seeding"};
  VRControlMode liquid_{"liquid"};
  std::array<VRControlMode, 2> kdose_{VRControlMode{"kDose 0"}, VRControlMode{"kDose 1"}};
  VRControlMode insecticide_{"insecticide"};
  AutoloadRig load_;
  VrrStatusSink sink_;
  ManualClock strip_clock_;
  // Takes the sink and the clock declared above it. Members are constructed in order of
  // declaration, so both must stay ahead of the strip, as load_, strip_ and gyro_ must stay ahead
  // of report_.
  CheckStrip strip_{sink_, strip_clock_};
  MotionPeakHold gyro_;
  VrReport report_{load_.autoload, strip_, gyro_};
};

TEST_F(VrReportTest, AFixForcesAReportThenOneGoesOutEveryIterationAfterTwoSeconds) {
  struct Step {
    int64_t offset_us;  // from the fix's iteration
    bool fix;           // a fix is taken in this iteration
    std::size_t sent;
  };
  // The limit is strict: at +2'000'000 nothing goes out, at +2'000'001 a report does. Reports sent
  // because of elapsed time do not restart the wait, so +2'000'002 sends again. The fix at
  // +3'000'000 does restart it, which is why the next one comes at +5'000'001 and not at
  // +3'000'001.
  const Step steps[] = {
      {0, true, 1},          {1, false, 0},         {1'900'000, false, 0}, {2'000'000, false, 0},
      {2'000'001, false, 1}, {2'000'002, false, 1}, {2'500'000, false, 1}, {3'000'000, true, 1},
      {3'000'001, false, 0}, {5'000'000, false, 0}, {5'000'001, false, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "at +" << step.offset_us);
    if (step.fix) fix();
    EXPECT_EQ(iteration(kVrReportFixUs + step.offset_us), step.sent);
  }
}

TEST_F(VrReportTest, WithoutAnyFixReportsGoOutOnceTheClockPassesTwoSeconds) {
  // With no fix the last forced time counts as zero, so the clock value itself is compared with 2
  // s, again strictly.
  EXPECT_EQ(iteration(2'000'000), 0u);
  EXPECT_EQ(iteration(2'000'001), 1u);
  EXPECT_EQ(iteration(2'000'002), 1u);
}

TEST_F(VrReportTest, TheFixRatesGoIntoTheTablesAndTheNextReportStartsFromZeros) {
  RateRecords records;
  // Counts of 6 and 4 make drives[5] and serials[3] the last entries that may be copied, which
  // tests the upper edge of both loops.
  records.record_count = 6;
  records.serial_count = 4;
  ThreadComm::MotorDriveRecord& drive = records.drives[5];
  // The four values differ, so a mix-up of current and next, or of rate and command, shows in the
  // expectations below.
  drive.tanks[0] = {34000.0, 36000.0, 1537, 1451};
  drive.tanks[1] = {12.5, 0.0, 7, 0};
  drive.insecticide_rate = 4.5f;
  drive.next_insecticide_rate = 3.0f;
  drive.zone = 3;
  drive.next_zone = 4;
  drive.distance_ft_x100 = 1230;
  drive.rate_ratio = 1.25f;
  records.drives[6].tanks[0].rate = 99.0;  // beyond the record count
  records.serials[3] = {1230, 14, 0x80, 33000.0, 0.0, 1.0f};
  auto motor = std::make_unique<ThreadComm::comm_in_srm_motor_control>();
  motor->kdose[1].sections[53] = {5.5f, 6.5f, 2000, 1};

  fix(&records, motor.get(), 1);
  const std::optional<DcVrReportPacket> report = one_report(kVrReportFixUs);
  ASSERT_TRUE(report.has_value());
  // The unary plus turns the field into a temporary value, so EXPECT_EQ binds its reference to
  // that rather than to the packet's member; an 8-bit field also prints as a number this way.
  EXPECT_EQ(+report->header.type, ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_STATE);
  EXPECT_EQ(+report->header.time, kVrReportFixUs);
  const ThreadComm::VrReportDrive& entry = report->drives[5];
  EXPECT_EQ(+entry.tanks[0].rate, 34000.0);
  EXPECT_EQ(+entry.tanks[0].next_rate, 36000.0);
  EXPECT_EQ(+entry.tanks[0].command, 1537);
  EXPECT_EQ(+entry.tanks[0].next_command, 1451);
  EXPECT_EQ(+entry.tanks[1].rate, 12.5);
  EXPECT_EQ(+entry.tanks[1].command, 7);
  EXPECT_EQ(+entry.insecticide_rate, 4.5f);
  EXPECT_EQ(+entry.next_insecticide_rate, 3.0f);
  EXPECT_EQ(+entry.zone, 3u);
  EXPECT_EQ(+entry.next_zone, 4u);
  EXPECT_EQ(+entry.distance_ft_x100, 1230u);
  EXPECT_EQ(+entry.rate_ratio, 1.25f);
  // The source held 99.0 here, but index 6 lies outside a count of 6, so the entry keeps its zero.
  EXPECT_EQ(+report->drives[6].tanks[0].rate, 0.0);
  EXPECT_EQ(+report->serials[3].step, 14);
  EXPECT_EQ(+report->serials[3].next_step, 0x80);
  EXPECT_EQ(+report->serials[3].distance_ft_x100, 1230u);
  EXPECT_EQ(+report->serials[3].rate, 33000.0);
  EXPECT_EQ(+report->serials[3].rate_ratio, 1.0f);
  EXPECT_EQ(+report->kdose[1][53].rate, 5.5f);
  EXPECT_EQ(+report->kdose[1][53].next_rate, 6.5f);
  EXPECT_EQ(+report->kdose[1][53].distance_ft_x100, 2000u);
  EXPECT_EQ(+report->kdose[1][53].off, 1u);
  // A section without an event is marked by this distance and not by zero.
  EXPECT_EQ(+report->kdose[0][0].distance_ft_x100, ThreadComm::kSrmNoEventDistance);
  EXPECT_NE(report->flags & ThreadComm::kVrReportSpeedLimited, 0);

  // One microsecond past the wait, with no fix in between, so this report is sent by time alone.
  // Its zeros show that a fix's rates are not repeated in later reports.
  const std::optional<DcVrReportPacket> later = one_report(kVrReportFixUs + 2'000'001);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(+later->drives[5].tanks[0].rate, 0.0);
  EXPECT_EQ(+later->serials[3].step, 0);
  EXPECT_EQ(+later->kdose[1][53].rate, 0.0f);
  EXPECT_EQ(+later->flags & ThreadComm::kVrReportSpeedLimited, 0);
}

TEST_F(VrReportTest, RecordCountsBeyondTheTablesAreHeldToThem) {
  RateRecords records;
  // A count above the table size is cut to the table, so entry 53 is still copied. The negative
  // serial count is taken as none, so the 2.0 in serials[0] does not reach the report.
  records.record_count = 1000;
  records.serial_count = -3;
  records.drives[53].tanks[0].rate = 1.0;
  records.serials[0].rate = 2.0;
  fix(&records);
  const std::optional<DcVrReportPacket> report = one_report(kVrReportFixUs);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(+report->drives[53].tanks[0].rate, 1.0);
  EXPECT_EQ(+report->serials[0].rate, 0.0);
}

// Checks how mode settings turn into header values: 3 is manual, 2 is automatic, and 0 is the
// vmode of a product that is not configured for variable rate.
TEST_F(VrReportTest, HeaderModesTable) {
  struct Case {
    const char* name;
    void (*set)(VRControlMode& seeding, VRControlMode& kdose1);
    uint8_t seeding_vmode, seeding_amode, seeding_hmode, kdose1_vmode, kdose1_amode;
    bool prescription;
  };
  const Case cases[] = {
      {"no prescription: manual", [](VRControlMode&, VRControlMode&) {}, 3, 3, 0, 3, 3, false},
      {"prescription: automatic",
       [](VRControlMode& s, VRControlMode& k) {
         s.set_rx_loaded(1);
         k.set_rx_loaded(1);
       },
       2, 2, 0, 2, 2, true},
      {"operator manual with a prescription and a hybrid request",
       [](VRControlMode& s, VRControlMode& k) {
         // The prescription alone would give 2; the operator's choice of 3 wins for both seeding
         // modes. The hybrid request appears separately in hmode, and the prescription flag stays
         // set because it follows the loaded prescription, not the resulting mode.
         s.set_rx_loaded(1);
         s.set_user_mode(3);
         s.set_h_request(1);
         // Only the vmode drops to 0; the application mode still comes out as 2 from the loaded
         // prescription.
         k.set_vr_conf(0);
       },
       3, 3, 1, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New modes for each case, since the settings made by one case would otherwise carry over into
    // the next.
    VRControlMode seeding("seeding");
    VRControlMode kdose1("kDose 1");
    for (VRControlMode* mode : {&seeding, &kdose1}) {
      mode->set_ln(1);
      mode->set_vr_conf(1);
      mode->set_safety();
      mode->set_loc_usable(1);
    }
    c.set(seeding, kdose1);
    // The same time serves all three cases: no fix has been taken, so the time-driven report does
    // not restart the wait and each call sends one.
    report_.end_of_iteration(kVrReportFixUs, VrModeStates{seeding, liquid_, {&kdose_[0], &kdose1}, insecticide_});
    const std::vector<DcVrReportPacket> reports = vrr_take_reports();
    ASSERT_EQ(reports.size(), 1u);
    const DcVrReportPacket& r = reports.front();
    EXPECT_EQ(+r.seeding_vmode, c.seeding_vmode);
    EXPECT_EQ(+r.seeding_amode, c.seeding_amode);
    EXPECT_EQ(+r.seeding_hmode, c.seeding_hmode);
    // The first index is the product; in the second, 0 is the vmode and 1 the application mode.
    EXPECT_EQ(+r.kdose_modes[1][0], c.kdose1_vmode);
    EXPECT_EQ(+r.kdose_modes[1][1], c.kdose1_amode);
    EXPECT_EQ((r.flags & ThreadComm::kVrReportSeedingPrescription) != 0, c.prescription);
    // The other products: configured without a prescription.
    EXPECT_EQ(+r.liquid_vmode, 3);
    EXPECT_EQ(+r.kdose_modes[0][0], 3);
    EXPECT_EQ(+r.insecticide_vmode, 3);
    EXPECT_EQ(+r.insecticide_amode, 3);
  }
}

TEST_F(VrReportTest, HeaderCarriesTheAutoloadAndTheGyro) {
  load_.apply(autoload_electric_planter());
  CalibrationStart start;
  start.cal_id = 24;
  start.kdose_product = 1;
  load_.autoload.start_calibration(start);
  gyro_.add(kVrReportFixUs - 100, true, -1234, 3);

  const std::optional<DcVrReportPacket> report = one_report(kVrReportFixUs);
  ASSERT_TRUE(report.has_value());
  // The expected speed, load mode and interval are read from the autoload itself, so the test
  // checks the copying and does not depend on the planter's figures.
  const AutoloadState& state = load_.autoload.state();
  EXPECT_EQ(+report->cal_id, 24);
  EXPECT_EQ(+report->cal_product, 1);
  EXPECT_EQ(+report->autoload_speed_mph, state.speed);
  EXPECT_EQ(+report->load_mode, state.load_mode);
  EXPECT_EQ(+report->seed_interval_ms, state.seed_interval_ms);
  EXPECT_EQ(+report->cal_motor_distance, -1);
  // The byte joins two of the values given to add(): 3 in the upper four bits and true in bit 0,
  // so 0x30 + 0x01 = 0x31.
  EXPECT_EQ(+report->gyro, 0x31);
  EXPECT_EQ(+report->gyro_rate, -1234);
  // A calibration under way does not count as an active load.
  EXPECT_EQ(+report->flags & ThreadComm::kVrReportAutoloadActive, 0);
}

TEST_F(VrReportTest, FlagBitsFollowTheAutoload) {
  struct Case {
    const char* name;
    void (*drive)(AutoloadRig& rig);
    uint8_t flags;
  };
  const Case cases[] = {
      {"idle", [](AutoloadRig&) {}, 0x00},
      {"a load under way", [](AutoloadRig& rig) { rig.pass_at(0, 1); }, ThreadComm::kVrReportAutoloadActive},
      {"every row loaded",
       [](AutoloadRig& rig) {
         // The pass with 1 starts the load and those with 0 continue it. Seeds are counted on
         // every row between passes, so the later passes can find all rows loaded, and the active
         // bit is gone by then.
         rig.pass_at(0, 1);
         rig.pass_at(100'000, 0);
         std::array<uint8_t, kAutoloadRows> seeds{};
         seeds.fill(5);
         rig.autoload.add_seed_counts(seeds);
         rig.pass_at(200'000, 0);
         rig.pass_at(300'000, 0);
       },
       ThreadComm::kVrReportLoadComplete},
      {"ended without seed",
       [](AutoloadRig& rig) {
         // No seed is ever counted here, so after 600 s the load has ended and is reported as
         // incomplete.
         rig.pass_at(0, 1);
         rig.pass_at(100'000, 0);
         rig.pass_at(600'000'000, 0);
       },
       ThreadComm::kVrReportLoadIncomplete},
      {"an electric load past its time-out",
       [](AutoloadRig& rig) {
         // Replaces the ground planter that the loop applied. At 8 s the time-out bit is set while
         // the load is still active, so the two bits appear together.
         rig.apply(autoload_electric_planter());
         rig.pass_at(0, 1);
         rig.pass_at(400'000, 0);
         rig.pass_at(8'000'000, 0);
       },
       ThreadComm::kVrReportAutoloadActive | ThreadComm::kVrReportLoadTimedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutoloadRig rig;
    rig.apply(autoload_ground_planter());
    c.drive(rig);
    take_log_lines();
    // The fixture's report_ watches load_, so each case needs a report bound to its own rig.
    VrReport report(rig.autoload, strip_, gyro_);
    report.end_of_iteration(kVrReportFixUs, vr());
    const std::vector<DcVrReportPacket> reports = vrr_take_reports();
    ASSERT_EQ(reports.size(), 1u);
    // Compares the whole byte, so an extra bit fails the case as surely as a missing one.
    EXPECT_EQ(+reports.front().flags, c.flags);
    EXPECT_EQ(+reports.front().cal_product, -1);
  }
}

TEST_F(VrReportTest, GyroByteWithoutAReport) {
  // With false and 0 both parts of the byte are zero, even though a rate of 5 was given.
  gyro_.add(kVrReportFixUs - 100, false, 5, 0);
  const std::optional<DcVrReportPacket> report = one_report(kVrReportFixUs);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(+report->gyro, 0x00);
  // A hold that was never fed must give the same zero byte as the one above.
  MotionPeakHold never_reported;
  VrReport fresh(load_.autoload, strip_, never_reported);
  fresh.end_of_iteration(kVrReportFixUs, vr());
  const std::vector<DcVrReportPacket> reports = vrr_take_reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(+reports.front().gyro, 0x00);
}

TEST_F(VrReportTest, TheCheckStripKeepsAStripOnlyInAutomatic) {
  struct Case {
    bool prescription;  // without one the application mode is manual (3)
    CheckStrip::CheckStripState state;
  };
  const Case cases[] = {{true, CheckStrip::STATE_PREP_LIFTED}, {false, CheckStrip::STATE_IDLE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prescription ? "automatic" : "manual");
    CheckStrip strip(sink_, strip_clock_);
    VrReport report(load_.autoload, strip, gyro_);
    // Switches the seeding application mode between 2 and 3. The fixture's mode is shared by both
    // cases, so the value is set each time and not only for the first.
    seeding_.set_rx_loaded(c.prescription ? 1 : 0);
    strip.start(0, 1);
    ASSERT_EQ(strip.state(), CheckStrip::STATE_PREP_LIFTED);
    // The strip has just been started and its state checked, so this call alone accounts for the
    // change: manual sends it back to idle, automatic leaves it in preparation.
    report.end_of_iteration(kVrReportFixUs, vr());
    EXPECT_EQ(strip.state(), c.state);
  }
  vrr_take_reports();
}

TEST_F(VrReportTest, ConfigurationSetsTheInputsAndTheInsecticideRows) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(4);
  for (float offset : {0.0f, 10.0f, 20.0f, 30.0f}) config.mutable_planter()->add_row_y_offset(offset);
  auto* insecticide = config.mutable_insecticide();
  insecticide->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
  auto* section = insecticide->add_section();
  section->mutable_product()->set_id(2);
  for (int r = 0; r < 4; ++r) section->add_rows_enabled(true);
  insecticide->set_saved_vr_mode(veltrin::config::PlanterConfig_VariableRate::VR_MODE_MANUAL);
  // Undoes the fixture's setting, so the 1 expected below can only come from on_config().
  insecticide_.set_vr_conf(0);

  report_.on_config(veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(config), nullptr),
                    true, vr());
  // One section is configured, so only the first entry is filled and the others are -1.
  EXPECT_EQ(report_.insecticide_section_rows(), (std::array<int, 4>{1, -1, -1, -1}));
  EXPECT_EQ(insecticide_.vr_conf(), 1);
  // The fixture had set this to 1; on_config() clears it, as the configuration sets up insecticide
  // alone.
  EXPECT_EQ(seeding_.vr_conf(), 0);
  // A loaded prescription would normally give 2. The saved manual mode from the configuration
  // holds it at 3.
  insecticide_.set_rx_loaded(1);
  EXPECT_EQ(insecticide_.vmode(), 3);
}

TEST_F(VrReportTest, ReleaseDropsTheForcedReport) {
  fix();
  // This forced report starts a new 2 s wait. Without it the iteration below would send by elapsed
  // time and hide whether release() dropped the pending one.
  ASSERT_EQ(iteration(kVrReportFixUs), 1u);
  fix();
  report_.release();
  EXPECT_EQ(iteration(kVrReportFixUs + 1), 0u);
}

}  // namespace
