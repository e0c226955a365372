// The kRotor insecticide monitor: the meters' states from the module
// packets, their active bits expiring 5 s after the last kRotor packet, the
// record sent to the GUI at most every 100 ms, and the mode and rate
// changes made through change sets.
#include "dataproc/monitors/krotor/krotor_insecticide.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/monitor_posts.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/planter_control_mode_packets.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::PlanterConfig;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

// Microseconds, so 100 s. The tests add offsets to it, such as 200'000 for 200 ms.
constexpr int64_t kStart = 100'000'000;

// Three sections of rates 1, 2 and 3 lb/acre; section s has row s + 1 enabled.
PlanterConfig insecticide_planter(VariableRate::VRManualMode manual_mode = VariableRate::VR_MANUAL_MODE_MULTIPLE) {
  PlanterConfig config;
  auto* insecticide = config.mutable_insecticide();
  insecticide->set_enabled(true);
  insecticide->set_vr_manual_mode(manual_mode);
  for (int s = 0; s < 3; ++s) {
    auto* section = insecticide->add_section();
    section->set_application_rate(s + 1.0);
    // The flags run from row 0 and only the last one is true: section 0 gets {false, true} and
    // section 2 {false, false, false, true}. Row 0 is therefore enabled in no section.
    for (int row = 0; row <= s + 1; ++row) section->add_rows_enabled(row == s + 1);
  }
  return config;
}

// Rows 0 to 3 on modules 10 to 13; the others have none.
system_info_data modules_on_rows() {
  system_info_data info;
  // 255 marks a row without a module, so the fill has to come before the loop that assigns the
  // four modules.
  info.row_srm.fill(255);
  for (int row = 0; row < 4; ++row) info.row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(10 + row);
  return info;
}

// Reduces a change set to one number a section, with -1.0 for a section whose rate the change
// leaves unset. A change of section 1 alone to 15 reads {-1, 15, -1}, so a test sees both what was
// changed and what was left alone.
std::vector<double> section_rates(const PlanterConfig& changes) {
  std::vector<double> rates;
  for (const auto& section : changes.insecticide().section()) {
    rates.push_back(section.has_application_rate() ? section.application_rate() : -1.0);
  }
  return rates;
}

// Changes the monitor makes wait in the queue of manager_ and do not reach config_, which keeps
// the rates 1, 2 and 3 through a test. Expected changes are worked out from those rates, whatever
// earlier calls have queued.
class KRotorInsecticideTest : public testing::Test {
 protected:
  KRotorInsecticideTest() : manager_(insecticide_planter()) {}

  // Takes the records out as it returns them, so a second call gives only what was sent since.
  // Some tests call it just to drop earlier records.
  std::vector<KRotorInsecticideStatus> posted() {
    return posts_.gui<KRotorInsecticideStatus>(GUI_DATA_IN_KROTOR_INSECTICIDE_STATUS);
  }

  void meter_states(const std::vector<uint8_t>& states, int64_t now_us) {
    ThreadComm::DcKrotorStatusPacket packet{};
    for (std::size_t row = 0; row < states.size(); ++row) {
      // The insecticide meter is entry 2 of its module. The 150 and 100 become a commanded speed
      // of 90 and an actual speed of 60, a factor of 0.6.
      packet.entries[10 + row][2] = {states[row], 0, 150, 100};
      // The 999s would show up in a row's speeds if the monitor read this entry in place of the
      // meter's.
      packet.entries[10 + row][0] = {PLANTING_STABLE, 0, 999, 999};  // a seed motor
    }
    krotor_insecticide_process_meter_status(state_, packet.header, config_, now_us, info_);
  }

  MonitorPosts posts_;
  ScopedConfigManager manager_;
  PlanterConfig config_ = insecticide_planter();
  system_info_data info_ = modules_on_rows();
  KRotorInsecticide state_;
};

TEST_F(KRotorInsecticideTest, MeterStatesGiveThePresentAndActiveBits) {
  meter_states({LOST, NOT_DETECTED, PLANTING_STABLE, LOADING}, kStart);
  struct Expected {
    uint8_t flags;
    uint8_t state;
    float commanded;
  };
  // A lost meter is still present but not active, while one that is not detected has neither bit.
  // Row 1 shows that the commanded speed is taken even then; row 4 has no module to read, so its
  // speed stays 0.
  const Expected expected[] = {
      {kInsecticideMeterPresent, LOST, 90.0f},
      {0, NOT_DETECTED, 90.0f},
      {kInsecticideMeterPresent | kInsecticideMeterActive, PLANTING_STABLE, 90.0f},
      {kInsecticideMeterPresent | kInsecticideMeterActive, LOADING, 90.0f},
      {0, NOT_DETECTED, 0.0f},  // row 4 has no module
  };
  for (std::size_t row = 0; row < std::size(expected); ++row) {
    SCOPED_TRACE(row);
    const KRotorInsecticideRow& got = state_.status.rows[row];
    EXPECT_EQ(got.flags, expected[row].flags);
    EXPECT_EQ(got.meter_state, expected[row].state);
    EXPECT_EQ(got.commanded_speed, expected[row].commanded);
  }
  EXPECT_EQ(state_.status.rows[0].actual_speed, 60.0f);
  EXPECT_EQ(state_.status.data_valid, 1);
  EXPECT_EQ(state_.status.enabled, 1);
}

TEST_F(KRotorInsecticideTest, ActiveBitsExpireFiveSecondsAfterTheLastKRotorPacket) {
  meter_states({PLANTING_STABLE}, kStart);
  krotor_insecticide_tick(state_, config_, kStart + 200'000);
  ASSERT_EQ(posted().size(), 1u);
  // Exactly 5 s still counts as active, so the record is unchanged and nothing is sent. One
  // microsecond more drops the active bit.
  krotor_insecticide_tick(state_, config_, kStart + 5'000'000);
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(state_.status.rows[0].flags, kInsecticideMeterPresent | kInsecticideMeterActive);
  krotor_insecticide_tick(state_, config_, kStart + 5'000'001);
  const std::vector<KRotorInsecticideStatus> sent = posted();
  ASSERT_EQ(sent.size(), 1u);
  // Expiry removes the active bit only, and that change by itself is enough to have the record
  // sent again.
  EXPECT_EQ(sent[0].rows[0].flags, kInsecticideMeterPresent);
}

TEST_F(KRotorInsecticideTest, AChangedRecordIsSentAtMostEveryHundredMilliseconds) {
  // The 100 ms are counted from this post, not from the meter change 10 ms later.
  krotor_insecticide_post_gui(state_, kStart);
  posted();
  meter_states({PLANTING_STABLE}, kStart + 10'000);
  // At exactly 100 ms the change is still held back; it goes out with the next tick, one
  // microsecond later.
  krotor_insecticide_tick(state_, config_, kStart + 100'000);
  EXPECT_TRUE(posted().empty());
  krotor_insecticide_tick(state_, config_, kStart + 100'001);
  EXPECT_EQ(posted().size(), 1u);
  // Well over 100 ms have passed, but the record has not changed since it was sent, and time alone
  // does not send it.
  krotor_insecticide_tick(state_, config_, kStart + 300'000);
  EXPECT_TRUE(posted().empty());
}

TEST_F(KRotorInsecticideTest, SwitchingToASingleManualRateGivesEverySectionSectionZerosRate) {
  // A refresh in the multiple mode queues nothing; the rates are copied when the next refresh
  // brings the single mode.
  krotor_insecticide_refresh_config(state_, config_);
  EXPECT_TRUE(manager_->take_queued().empty());
  const PlanterConfig single = insecticide_planter(VariableRate::VR_MANUAL_MODE_SINGLE);
  krotor_insecticide_refresh_config(state_, single);
  const std::vector<PlanterConfig> changes = manager_->take_queued();
  ASSERT_EQ(changes.size(), 2u);
  // There is one change set for each section to be altered: sections 1 and 2 had 2 and 3 and take
  // the 1 of section 0, which needs no change itself.
  EXPECT_EQ(section_rates(changes[0]), (std::vector<double>{-1.0, 1.0, -1.0}));
  EXPECT_EQ(section_rates(changes[1]), (std::vector<double>{-1.0, -1.0, 1.0}));
}

TEST_F(KRotorInsecticideTest, RatesChangeOnlyWithinTheLimitsAndWhenTheyDiffer) {
  struct Case {
    const char* what;
    int32_t section;
    double rate;
    std::vector<std::vector<double>> changes;
  };
  // A section of -1 means all of them: at 2.0, sections 0 and 2 change and section 1 is skipped
  // because it has that rate already. A rate of 15.0 is accepted, while 15.5 is refused outright
  // and not cut to 15.
  const Case cases[] = {
      {"the configured rate", 1, 2.0, {}},
      {"above the maximum", 1, 15.5, {}},
      {"below the minimum", 1, -0.1, {}},
      {"a section it lacks", 3, 4.0, {}},
      {"one section", 1, 15.0, {{-1.0, 15.0, -1.0}}},
      {"every section", -1, 2.0, {{2.0, -1.0, -1.0}, {-1.0, -1.0, 2.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    posted();
    krotor_insecticide_set_rate(state_, c.section, config_, c.rate, kStart);
    std::vector<std::vector<double>> got;
    for (const PlanterConfig& change : manager_->take_queued()) got.push_back(section_rates(change));
    EXPECT_EQ(got, c.changes);
    // A call that changes something sends one record, even when it queues two change sets.
    EXPECT_EQ(posted().size(), c.changes.empty() ? 0u : 1u);
  }
}

TEST_F(KRotorInsecticideTest, AnAdjustmentBeyondTheMaximumStopsAtTheMaximum) {
  // 3 + 20 = 23 is cut to 15, whereas setting a rate above the maximum directly is refused.
  krotor_insecticide_adjust_rate(state_, 2, config_, 20.0, kStart);
  // 1 - 5 = -4 stops at 0 in the same way.
  krotor_insecticide_adjust_rate(state_, 0, config_, -5.0, kStart);
  // An adjustment of 0 leaves section 1 at 2, so no change set is expected for it.
  krotor_insecticide_adjust_rate(state_, 1, config_, 0.0, kStart);
  std::vector<std::vector<double>> got;
  for (const PlanterConfig& change : manager_->take_queued()) got.push_back(section_rates(change));
  EXPECT_EQ(got, (std::vector<std::vector<double>>{{-1.0, -1.0, 15.0}, {0.0, -1.0, -1.0}}));
}

TEST_F(KRotorInsecticideTest, ManualModeFromAutomaticStartsFromTheRowsTargets) {
  ThreadComm::DcVrReportPacket report{};
  report.insecticide_vmode = VariableRate::VR_MODE_AUTOMATIC;
  // Rows 0 to 3 get the targets 4, 5, 6 and 7. The 4 must not turn up in the changes, since no
  // section has row 0 enabled.
  for (int row = 0; row < 4; ++row) report.drives[static_cast<std::size_t>(row)].insecticide_rate = 4.0f + row;
  krotor_insecticide_process_vr_state(state_, report.header);
  meter_states({PLANTING_STABLE}, kStart);
  krotor_insecticide_refresh_config(state_, config_);
  // The switch queues the rows' targets over the configured 1, 2 and 3, so manual mode carries on
  // from the rates automatic mode asked for.
  krotor_insecticide_set_vr_mode(state_, VariableRate::VR_MODE_MANUAL, config_, kStart);
  std::vector<std::vector<double>> got;
  for (const PlanterConfig& change : manager_->take_queued()) got.push_back(section_rates(change));
  // Section s takes the target of row s + 1, its first enabled row.
  EXPECT_EQ(got, (std::vector<std::vector<double>>{{5.0, -1.0, -1.0}, {-1.0, 6.0, -1.0}, {-1.0, -1.0, 7.0}}));
  // The mode itself travels as a planter control packet, apart from the change sets that carry the
  // rates.
  const auto modes = posts_.planter_control<PlanterControlTimedModePacket>(PLANTER_CONTROL_IN_INSECTICIDE_VR_MODE);
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0].mode, VariableRate::VR_MODE_MANUAL);
  EXPECT_EQ(posted().size(), 1u);
}

}  // namespace
