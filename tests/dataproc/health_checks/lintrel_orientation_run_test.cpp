// The Lintrel orientation check: the drive it asks for, the module data it
// takes, its judgement per orientation, and how it ends.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dataproc/health_checks/lintrel/lintrel_orientation_test.h"
#include "packets/gui_packets.h"
#include "support/lintrel_check_run.h"

namespace {

// Module data of module 0 with raw values for the accelerations given
// (units of raw / 100 - 35).
ThreadComm::DcSvDataPacket lnm_data(float forward, float vertical, bool early_start, int32_t module = 0) {
  ThreadComm::DcSvDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_SV_DATA;
  packet.module_index = module;
  auto* bytes = reinterpret_cast<unsigned char*>(&packet);
  // Inverse of the scaling above, with 0.5 added to round to the nearest step: 2.5 becomes 3750, 0
  // becomes 3500 and -25 becomes 1000.
  const auto raw = [](float value) { return static_cast<uint16_t>((value + 35.0f) * 100.0f + 0.5f); };
  // With the bit set, 3750 is sent as 36518, so a reading that kept the bit would be far off.
  const uint16_t forward_raw = static_cast<uint16_t>(raw(forward) | 0x8000);  // the top bit is no part of it
  const uint16_t reference = raw(0);
  const uint16_t vertical_raw = raw(vertical);
  std::memcpy(bytes + 110, &forward_raw, 2);
  std::memcpy(bytes + 112, &reference, 2);
  // Both vertical words get the same value, so these tests do not tell them apart.
  std::memcpy(bytes + 106, &vertical_raw, 2);
  std::memcpy(bytes + 108, &vertical_raw, 2);
  if (early_start) bytes[99] = 0x80;
  return packet;
}

// Fixture for the orientation check. The helpers take the check as an argument, so the case table
// can use a fresh one per row while the other tests share test_.
class LintrelOrientationTestRun : public ::testing::Test, protected LintrelCheckFixture {
 protected:
  static void start(LintrelOrientationTest& test, int orientation) {
    veltrin::config::PlanterConfig config;
    config.mutable_lintrel()->set_orientation(
        static_cast<veltrin::config::PlanterConfig_Lintrel_ModuleOrientation>(orientation));
    test.start_test(health_check_config(config));
  }

  // Drives off to 5 mph with the readings, keeps driving 10 s and stops.
  void drive(LintrelOrientationTest& test, float starting, float stopping, float vertical, bool early_start) {
    // The starting readings go in before the speed, while the check is still waiting for the
    // drive-off. The second packet has the early start bit clear, so a pass also shows that the
    // flag from the first packet is kept. The last speed ends the check inside its own call, with
    // no tick after it.
    test.process_lnm_data(lnm_data(starting, vertical, early_start));
    test.process_speed(5.0f);
    run_for(test, 10'100'000);
    test.process_lnm_data(lnm_data(stopping, vertical, false));
    test.process_speed(0.2f);
  }

  LintrelOrientationTest test_{context};
};

TEST_F(LintrelOrientationTestRun, TheMountingIsJudgedByOrientation) {
  struct Case {
    int orientation;
    float starting;
    float stopping;
    float vertical;
    bool early_start;
    const char* result;
  };
  // Each failing row differs from a passing one in one value. A starting reading of 2.0 or a
  // stopping one of -2.0 is too weak, where 2.5 and -2.5 pass. Orientations 1 and 10 pass with +25
  // vertical, 7 with -25 but not with -15, and 0 fails with readings that pass for 1.
  const Case cases[] = {
      {1, 2.5f, -2.5f, 25.0f, true, "Orientation: Passed"},  {7, 2.5f, -2.5f, -25.0f, true, "Orientation: Passed"},
      {7, 2.5f, -2.5f, -15.0f, true, "Orientation: Failed"}, {10, 2.5f, -2.5f, 25.0f, true, "Orientation: Passed"},
      {1, 2.0f, -2.5f, 25.0f, true, "Orientation: Failed"},  {1, 2.5f, -2.0f, 25.0f, true, "Orientation: Failed"},
      {1, 2.5f, -2.5f, 25.0f, false, "Orientation: Failed"}, {0, 2.5f, -2.5f, 25.0f, true, "Orientation: Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    outputs.events.clear();
    LintrelOrientationTest test(context);
    start(test, c.orientation);
    drive(test, c.starting, c.stopping, c.vertical, c.early_start);
    EXPECT_EQ(test.state(), 6);
    EXPECT_EQ(event_texts(), std::vector<std::string>{c.result});
    // The record's state is 4 for a pass and for a failure alike; the event text tells them apart.
    EXPECT_EQ(test.record().test_state, 4);
    EXPECT_EQ(results.records().orientation, test.record());
  }
}

TEST_F(LintrelOrientationTestRun, TheDriveAdvancesOnlyWithItsSpeeds) {
  start(test_, 1);
  ASSERT_EQ(test_.state(), 1);
  ASSERT_EQ(outputs.starts.size(), 1u);
  EXPECT_EQ(outputs.starts[0].id, 9);
  // Exactly 4.0 mph does not count as driving off, however long it lasts; 4.1 does.
  test_.process_speed(4.0f);
  run_for(test_, 20'000'000);
  EXPECT_EQ(test_.state(), 1);
  test_.process_speed(4.1f);
  // Ten seconds of ticks are not quite enough to leave state 2, another 0.1 s is. This is why
  // drive() runs for 10.1 s.
  run_for(test_, 10'000'000);
  EXPECT_EQ(test_.state(), 2);
  run_for(test_, 100'000);
  EXPECT_EQ(test_.state(), 3);
  // 0.5 mph is still too fast to count as stopped, unlike the 0.2 mph that drive() ends with.
  test_.process_speed(0.5f);
  run_for(test_, 1'000'000);
  EXPECT_EQ(test_.state(), 3);
  EXPECT_EQ(outputs.last_gui_record<GuiLnmOrientationTestRecord>().test_state, 3);
}

TEST_F(LintrelOrientationTestRun, OnlyTheFirstModulesDataCountsAndTheSmallestVerticalStays) {
  start(test_, 1);
  // 3.0 is larger than the readings that follow, so if module 1 counted, it would also spoil the
  // maximum checked below.
  test_.process_lnm_data(lnm_data(3.0f, 25.0f, true, 1));
  EXPECT_EQ(test_.record().starting_max_accel, 0.0f);
  test_.process_lnm_data(lnm_data(1.0f, 30.0f, false));
  // The second packet is lower in both values: the starting maximum must stay at 1.0 while the
  // vertical minimum drops from 30 to 22. The tolerance of 0.011 is just over one raw step of
  // 0.01.
  test_.process_lnm_data(lnm_data(0.5f, 22.0f, false));
  EXPECT_NEAR(test_.record().starting_max_accel, 1.0f, 0.011f);
  EXPECT_NEAR(test_.record().vertical_min_accel, 22.0f, 0.011f);
  EXPECT_EQ(test_.record().early_start_set, 0);
}

TEST_F(LintrelOrientationTestRun, ACancelWhileIdleStopsPlanterControlAndWithoutAModuleTheStartIsIgnored) {
  test_.stop_test();
  EXPECT_EQ(test_.state(), 7);
  EXPECT_EQ(test_.record().test_state, 5);
  EXPECT_EQ(outputs.stops, std::vector<int32_t>{9});
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Orientation: Canceled"});
  inputs.present = {false, false};
  start(test_, 1);
  // An accepted start would have moved the state to 1, so the canceled state staying at 7 shows
  // that it was refused.
  EXPECT_EQ(test_.state(), 7);
  EXPECT_TRUE(outputs.starts.empty());
}

}  // namespace
