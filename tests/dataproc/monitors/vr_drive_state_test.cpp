// The variable-rate drive state and the manual rate override: the range of
// a manual population and the configuration's refusal, the uniform rate of
// the field, adjustments, entering manual mode, single manual mode and the
// rate moves of the state report.
#include "dataproc/monitors/vr_drives/vr_drive_state.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/cff/store/cff_store.h"
#include "dataproc/monitors/vr_drives/manual_vr.h"
#include "dataproc/monitors/monitor_posts.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "support/recording_config_manager.h"
#include "support/scoped_live_field.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_VariableRate;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

constexpr int32_t kAutomatic = PlanterConfig_VariableRate::VR_MODE_AUTOMATIC;
constexpr int32_t kManual = PlanterConfig_VariableRate::VR_MODE_MANUAL;
constexpr const char* kOutOfRange = "Manual population is outside the allowable range.";

// Two seeding drive sections of one tank (defaults 30,000 and 34,000) and
// one enabled serial drive (31,000).
PlanterConfig vr_planter() {
  PlanterConfig config;
  auto* vr = config.mutable_variable_rate();
  for (const double population : {30000.0, 34000.0}) {
    auto* section = vr->add_planting_drive_section();
    section->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
    section->add_tank()->set_default_population(population);
  }
  auto* serial = vr->add_planting_serial_drive();
  serial->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  serial->set_default_population(31000.0);
  vr->set_vr_manual_mode(PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE);
  return config;
}

}  // namespace

class VrDriveStateTest : public testing::Test {
 protected:
  // The live field is selected under the store's lock before the state is built. Whatever the
  // first build posts is drained, so each test counts only its own packets.
  VrDriveStateTest() {
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      cff_store().selected = cff_store().current = FieldIndex{0, 0, 0};
    }
    vr_state_init(state_, manual_, config_, info_, now_us_);
    MonitorPosts::drain();
  }

  // A state report in mode with tank 0 of sections 0 and 1 at these rates.
  bool report(int32_t mode, double rate_0, double rate_1) {
    ThreadComm::DcVrReportPacket packet{};
    packet.seeding_vmode = static_cast<uint8_t>(mode);
    packet.drives[0].tanks[0].rate = rate_0;
    packet.drives[1].tanks[0].rate = rate_1;
    return vr_state_process_report(state_, packet, config_);
  }
  const vr_drive_tank_t& tank(int slot, int tank = 0) const {
    return state_.record.drive[static_cast<std::size_t>(slot)].tank[static_cast<std::size_t>(tank)];
  }
  // The population is read from the store's field record under its lock. A value of -1 means that
  // the drives have no common rate.
  double field_manual_population() {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    return cff_store().config.client(0).farm(0).field(0).planter().seeding_vr_manual_population();
  }
  std::vector<PlanterControlSeedingVrModePacket> sent() {
    return posts_.planter_control<PlanterControlSeedingVrModePacket>(PLANTER_CONTROL_IN_SEEDING_VR_MODE);
  }

  ScopedLiveField field_;
  ScopedConfigManager manager_;
  PlanterConfig config_ = vr_planter();
  system_info_data info_{};
  int64_t now_us_ = 20'000'000;
  VrDriveState state_;
  // manual_ works on state_ by reference, so it has to be declared after it: members are built in
  // the order of their declaration.
  ManualVr manual_{state_};
  MonitorPosts posts_;
};

TEST_F(VrDriveStateTest, TheFirstRebuildTakesTheDefaultsAndCountsTheDrives) {
  EXPECT_EQ(state_.record.vr_mode, kVrModeNoReport);
  EXPECT_EQ(state_.record.enabled_drives, 3) << "two sections and a serial drive";
  EXPECT_EQ(tank(0).manual_rate, 30000.0);
  EXPECT_EQ(tank(1).manual_rate, 34000.0);
  EXPECT_EQ(tank(2).manual_rate, 0.0) << "no third section";
  // The serial drive's default of 31,000 is not used here, unlike the defaults of the drive
  // sections.
  EXPECT_EQ(state_.record.serial[0].manual_rate, 0.0) << "the configured manual population";
  EXPECT_EQ(manual_.get(1, 0, config_), 34000.0);
  // A slot without a configured drive section gives a rate of 0 and not an error.
  EXPECT_EQ(manual_.get(4, 0, config_), 0.0);
}

TEST_F(VrDriveStateTest, AManualPopulationMustLieWithinZeroToAMillion) {
  struct Case {
    double rate;
    bool accepted;
  };
  // Both ends of the range are accepted, and one step beyond either end is refused before anything
  // is changed or sent.
  for (const Case& c : {Case{1'000'001.0, false}, Case{-1.0, false}, Case{1'000'000.0, true}, Case{0.0, true}}) {
    SCOPED_TRACE(c.rate);
    const double before = tank(0).manual_rate;
    EXPECT_EQ(manual_.set(0, 0, c.rate, config_, true, now_us_), c.accepted);
    // Popups, packets and queued changes are collected in each round, before the refused cases
    // continue, so that nothing is left over to be counted in the next one.
    const auto popups = posts_.popups();
    const auto packets = sent();
    const auto changes = manager_->take_queued();
    if (!c.accepted) {
      EXPECT_EQ(popups, std::vector<std::string>{kOutOfRange});
      EXPECT_EQ(tank(0).manual_rate, before);
      EXPECT_TRUE(packets.empty());
      EXPECT_TRUE(changes.empty());
      continue;
    }
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(tank(0).manual_rate, c.rate);
    ASSERT_EQ(packets.size(), 1u);
    // A mode of -1 goes with a change of rates alone, whereas a change of mode sends the mode
    // itself. The packet carries the whole table of rates, so section 1's 34,000 goes along
    // unchanged.
    EXPECT_EQ(packets[0].mode, -1);
    EXPECT_EQ(packets[0].manual_rates[0][0], c.rate);
    EXPECT_EQ(packets[0].manual_rates[1][0], 34000.0);
    ASSERT_EQ(changes.size(), 1u) << "section 1's default is new too";
    if (c.rate > 0.0) {
      const auto& sections = changes[0].variable_rate().planting_drive_section();
      ASSERT_FALSE(sections.empty());
      ASSERT_GT(sections.Get(0).tank_size(), 0);
      EXPECT_EQ(sections.Get(0).tank(0).manual_population(), c.rate);
    }
    EXPECT_EQ(posts_.gui<vr_drive_state_t>(GUI_DATA_IN_MANUAL_RATE).size(), 1u);
  }
}

// The new rate of 32,000 is valid by itself. The refusal comes from section 1, whose 2,000,000
// arrived in a controller's report: the configuration is checked with the rates of all drives
// together. The message is therefore the configuration's and not kOutOfRange.
TEST_F(VrDriveStateTest, ARateTheConfigurationRefusesChangesNothing) {
  ThreadComm::DcVrControlModePacket reported{};
  reported.manual_rates[0][0] = 30000.0;
  reported.manual_rates[1][0] = 2'000'000.0;  // a controller's odd rate
  vr_state_process_control_mode(state_, reported, config_);
  EXPECT_FALSE(manual_.set(0, 0, 32000.0, config_, true, now_us_));
  EXPECT_EQ(posts_.popups(),
            std::vector<std::string>{
                "The seeding variable rate manual population must be between 0 and 1000000 seeds/acre."});
  // The rate has to be back at its old value, and neither planter control nor the GUI may have
  // heard of the new one; otherwise they would disagree with the stored configuration.
  EXPECT_EQ(tank(0).manual_rate, 30000.0);
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(posts_.gui<vr_drive_state_t>(GUI_DATA_IN_MANUAL_RATE).empty());
  EXPECT_TRUE(manager_->take_queued().empty());
}

TEST_F(VrDriveStateTest, OneRateOnEveryDriveBecomesTheFieldsManualPopulation) {
  // An index of -1 for both slot and tank addresses every drive in use, the serial one included.
  // All rates are then equal, and the field takes 31,000 as its own.
  ASSERT_TRUE(manual_.set(-1, -1, 31000.0, config_, true, now_us_));
  EXPECT_EQ(tank(0).manual_rate, 31000.0);
  EXPECT_EQ(tank(1).manual_rate, 31000.0);
  EXPECT_EQ(state_.record.serial[0].manual_rate, 31000.0);
  EXPECT_EQ(field_manual_population(), 31000.0);
  ASSERT_TRUE(manual_.set(1, 0, 32000.0, config_, true, now_us_));
  // One differing drive is enough to withdraw the field's rate. Keeping 31,000 there would be
  // wrong for section 1.
  EXPECT_EQ(field_manual_population(), -1.0) << "two rates";
  EXPECT_EQ(tank(0).manual_rate, 31000.0);
}

TEST_F(VrDriveStateTest, AnAdjustmentIsHeldToTheRangeAndSkipsRatesOfZero) {
  struct Case {
    double start;
    double delta;
    double end;
  };
  // 20,000 - 25,000 would be -5,000 and is held at 0, and 999,500 + 1,000 is held at 1,000,000. A
  // rate of 0 stays 0 even when raised, so an adjustment cannot switch on a drive that was set to
  // nothing.
  for (const Case& c : {Case{30000.0, 500.0, 30500.0}, Case{20000.0, -25000.0, 0.0}, Case{0.0, 1000.0, 0.0},
                        Case{999'500.0, 1000.0, 1'000'000.0}}) {
    SCOPED_TRACE(c.start + c.delta);
    ASSERT_TRUE(manual_.set(0, 0, c.start, config_, false, now_us_));
    manual_.adjust(0, -1, c.delta, config_, now_us_);
    EXPECT_EQ(tank(0).manual_rate, c.end);
    EXPECT_EQ(tank(1).manual_rate, 34000.0) << "another section";
    EXPECT_EQ(tank(0, 1).manual_rate, 0.0) << "one-tank drives";
  }
}

TEST_F(VrDriveStateTest, ManualModeStartsFromTheRunningRatesOrTheDefaults) {
  struct Case {
    const char* name;
    bool rebuilt;  // the state was rebuilt after the report: no report since
    double expected;
  };
  // The manual rate of 25,000 set before is discarded in both cases. After a report the running
  // 28,000 is taken over, so the change of mode causes no jump in the rate. A rebuild forgets that
  // there was a report, and the default of 30,000 is used.
  for (const Case& c : {Case{"after a report", false, 28000.0}, Case{"no report since the rebuild", true, 30000.0}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(manual_.set(0, 0, 25000.0, config_, false, now_us_));
    report(kAutomatic, 28000.0, 33000.0);
    if (c.rebuilt) vr_state_init(state_, manual_, config_, info_, now_us_);
    MonitorPosts::drain();
    manual_.mode(kManual, config_, now_us_);
    EXPECT_EQ(tank(0).manual_rate, c.expected) << "from automatic every rate starts anew";
    const auto packets = sent();
    // The mode packet goes out after a rebuild too. Only a state that has never had a report holds
    // the mode back.
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].mode, kManual);
    EXPECT_EQ(packets[0].manual_rates[0][0], c.expected);
  }
}

TEST_F(VrDriveStateTest, ModesWaitForTheFirstReport) {
  // The request made before the report is dropped and not kept for later: after the report a
  // second call is needed, and just one packet is sent.
  manual_.mode(kManual, config_, now_us_);
  EXPECT_TRUE(sent().empty());
  report(kAutomatic, 28000.0, 33000.0);
  manual_.mode(kManual, config_, now_us_);
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(VrDriveStateTest, SingleManualModeSpreadsTheFirstDrivesRates) {
  ASSERT_TRUE(manual_.set(0, 0, 29000.0, config_, false, now_us_));
  // In multiple manual mode this call changes nothing, so each section keeps its own rate.
  manual_.single(config_);
  EXPECT_EQ(tank(1).manual_rate, 34000.0) << "multiple manual mode";
  config_.mutable_variable_rate()->set_vr_manual_mode(PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE);
  // The periodic pass notices that the configuration has changed to single mode and spreads the
  // 29,000 of slot 0 by itself. Slot 2 has no drive section and stays at 0.
  vr_state_periodic(state_, manual_, config_, info_, now_us_ + 1'000'000);
  EXPECT_EQ(state_.record.manual_mode, PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE);
  EXPECT_EQ(tank(1).manual_rate, 29000.0);
  EXPECT_EQ(tank(2).manual_rate, 0.0) << "no valid slot";
  const auto packets = sent();
  ASSERT_FALSE(packets.empty());
  // The last packet is the one to check, since earlier ones may have been sent before the rates
  // were spread.
  EXPECT_EQ(packets.back().manual_rates[1][0], 29000.0);
}

TEST_F(VrDriveStateTest, AReportTellsWhenARateMovedFromOneRateToAnother) {
  struct Case {
    double before;
    double after;
    bool moved;
  };
  // A move needs two different rates that are both above zero. Starting from 0 or stopping to 0 is
  // not one, so a drive that is switched on or off does not count as a change of rate.
  for (const Case& c : {Case{30000.0, 32000.0, true}, Case{0.0, 32000.0, false}, Case{32000.0, 0.0, false},
                        Case{32000.0, 32000.0, false}}) {
    SCOPED_TRACE(c.before);
    // The result is ignored, as it depends on the rate left by the round before. This report only
    // sets the starting point.
    report(kAutomatic, c.before, 33000.0);
    EXPECT_EQ(report(kAutomatic, c.after, 33000.0), c.moved);
    EXPECT_EQ(tank(0).rate, c.after);
    EXPECT_EQ(vr_slot_target(state_.record.drive[0]), c.after);
  }
  EXPECT_EQ(state_.record.vr_mode, kAutomatic);
  EXPECT_TRUE((state_.record.report_flags & kVrReportReceived) != 0);
  EXPECT_TRUE(state_.marked);
}

TEST_F(VrDriveStateTest, SerialControllerDataOfAModuleBeyondTheDrivesIsIgnored) {
  // Index 18 is the first one past the modules, and the other two lie far outside on either side.
  // Both fresh flags are set, so the index alone can be the reason for ignoring the packet.
  for (const int32_t module : {-1, 18, INT32_MAX}) {
    SCOPED_TRACE(module);
    ThreadComm::DcSvDataPacket packet{};
    packet.module_index = module;
    packet.flags = ThreadComm::kSvData50HzFresh | ThreadComm::kSvDataControlFresh;
    state_.marked = false;
    vr_state_process_sv_data(state_, packet, config_, info_, now_us_);
    EXPECT_FALSE(state_.marked);
    // An ignored packet must not count as a sign of life from the drives, so the time of the last
    // report stays at 0.
    EXPECT_EQ(state_.last_drive_report_us, 0);
  }
}
