// The dusty-conditions flag and the spacing-stability monitor's event 312.
#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/seed_sensing/dusty_conditions_monitor.h"
#include "dataproc/monitors/seed_sensing/spacing_stability_monitor.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_tk_packets.h"
#include "packets/gui_packets.h"
#include "support/health_check_run.h"
#include "support/manual_clock.h"

namespace {

TEST(DustyConditionsTest, MoreThanOneActiveDustyRowRaisesTheFlag) {
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  config->mutable_planter()->set_num_rows(4);
  for (const bool active : {true, true, false, true}) config->mutable_planter()->add_row_active(active);
  struct Case {
    std::vector<int> dusty_rows;
    int32_t flag;
  };
  // Row 2 is inactive, row 5 beyond the planter.
  const Case cases[] = {{{0}, 0}, {{0, 1}, 1}, {{0, 2}, 0}, {{0, 5}, 0}, {{0, 1, 3}, 1}, {{}, 0}};
  RecordingHealthCheckOutputs outputs;
  DustyConditionsMonitor monitor(outputs);
  int32_t posted = 0;
  for (const Case& c : cases) {
    auto packet = std::make_unique<ThreadComm::DcRowCalcPacket>();
    for (const int r : c.dusty_rows) packet->entries[r][6] = 1;
    const size_t posts = outputs.gui_types.size();
    monitor.process_rows(*packet, *config);
    EXPECT_EQ(monitor.flag(), c.flag);
    EXPECT_EQ(outputs.gui_types.size(), posts + (c.flag != posted ? 1 : 0)) << "posted only on a change";
    if (c.flag != posted) {
      EXPECT_EQ(outputs.gui_types.back(), GUI_DATA_IN_AUTOLOAD_STATUS);
      EXPECT_EQ(outputs.last_gui_record<int32_t>(), c.flag);
    }
    posted = c.flag;
  }
}

class RecordingErraticEvents final : public ErraticSpacingEvents {
 public:
  void post(int drive_system) override { raised.push_back(drive_system); }
  std::vector<int> raised;
};

// Steady planting fed every second; spacing variation reports of drive
// system 1 counted once stability has lasted 30 s.
struct SpacingRig {
  SpacingRig() { monitor.clear(); }
  void second(float speed = 5.0f, float distance = 100.0f) {
    clock.advance_us(1'000'000);
    monitor.set_planting(true, 100, false);
    monitor.set_singulation(true, false);
    monitor.set_population_and_rows(32000.0, rows);
    monitor.set_speed(speed);
    monitor.add_distance(distance, true);
  }
  void variation(uint8_t tens_of_percent) {
    ThreadComm::DcTkSeedTransitionsPacket report{};  // any 64-byte body: bytes 16 to 19
    reinterpret_cast<uint8_t*>(&report)[16 + 1] = tens_of_percent;
    monitor.set_spacing_variation(report.header);
    second();
  }

  std::array<uint8_t, 54> rows{};
  ManualClock clock;
  RecordingErraticEvents events;
  SpacingStabilityMonitor monitor{clock, events};
};

TEST(SpacingStabilityTest, FiveErraticReportsOfSteadyPlantingRaiseTheEventOnce) {
  SpacingRig rig;
  for (int s = 0; s < 31; ++s) rig.second();
  ASSERT_TRUE(rig.monitor.stable());
  rig.variation(14);  // 140 %: counts nothing
  for (int i = 0; i < 4; ++i) rig.variation(15);
  EXPECT_TRUE(rig.events.raised.empty()) << "four counts";
  rig.variation(15);
  EXPECT_EQ(rig.events.raised, std::vector<int>{1});
  EXPECT_TRUE(erratic_spacing_raised(1));
  EXPECT_FALSE(erratic_spacing_raised(0));
  rig.variation(20);
  EXPECT_EQ(rig.events.raised, std::vector<int>{1}) << "once until cleared";
  rig.monitor.clear();
  EXPECT_FALSE(erratic_spacing_raised(1));
}

TEST(SpacingStabilityTest, ReportsDoNotCountBeforeThirtySecondsOfStability) {
  struct Case {
    const char* name;
    std::function<void(SpacingRig&)> disturb;
  };
  const Case cases[] = {
      {"a speed change of 1.0", [](SpacingRig& t) { t.second(6.0f); }},
      {"a row changing state",
       [](SpacingRig& t) {
         t.rows[3] = 2;
         t.second();
       }},
      {"planting too fast",
       [](SpacingRig& t) {
         t.clock.advance_us(1'000'000);
         t.monitor.set_planting(true, 20, false);  // 50 seeds/s
       }},
  };
  for (const Case& c : cases) {
    SpacingRig rig;
    for (int s = 0; s < 31; ++s) rig.second();
    c.disturb(rig);
    for (int i = 0; i < 6; ++i) rig.variation(15);
    EXPECT_TRUE(rig.events.raised.empty()) << c.name;
  }
}

TEST(SpacingStabilityTest, CountsOlderThan5000DistanceUnitsExpire) {
  SpacingRig rig;
  for (int s = 0; s < 31; ++s) rig.second();
  for (int i = 0; i < 10; ++i) {
    rig.variation(15);
    for (int s = 0; s < 12; ++s) rig.second(5.0f, 100.0f);  // 1300 units between counts
  }
  EXPECT_TRUE(rig.events.raised.empty()) << "at most four counts within 5000";
}

}  // namespace
