// The simulated gateways' radar: the pulses each data packet carries, read
// back through the gateway drivers' own report decoder.
#include "comm/sim/sim_radar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/gateways/gateway_reports.h"
#include "comm/sim/dug_sim_periph.h"
#include "comm/sim/incab_sim_periph.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

// A step without a speed leaves the radar field unset, which is a different input from a speed of
// 0: it drops the pulses still owed, while a 0 keeps them.
struct RadarStep {
  uint64_t time_us;
  std::optional<uint32_t> speed_x1000;
};

veltrin::protobuf::SystemLocationData radar_location(const RadarStep& step) {
  veltrin::protobuf::SystemLocationData location;
  location.set_monotonic_time_usec(step.time_us);
  if (step.speed_x1000) location.set_radar_speed_x1000(*step.speed_x1000);
  location.mutable_status()->set_radar_stable(true);
  return location;
}

// Each gateway's data packet of a location record, decoded as its driver decodes it.
struct InCabRadar {
  // Polled once at time 0 to bring the module past its start, so that the poll at 1 returns a
  // step's data packet.
  InCabRadar() { next_of(module, 0); }
  std::optional<Comm::RadarSwitchReport> operator()(const RadarStep& step) {
    module.queue_incab_data(radar_location(step));
    const auto packet = next_of(module, 1);
    if (!packet) return std::nullopt;
    return Comm::read_radar_switch_report(data_of(*packet));
  }
  Comm::InCabSimPeriph module;
};

struct DugRadar {
  // The reset and then the boot message set the module running. The poll at 0 takes a packet left
  // from that, if there is one.
  DugRadar() {
    module.handle_packet(display_message(0xBE, Comm::DugSimPeriph::kAddress, {1}));
    module.handle_packet(display_message(0xE5, Comm::DugSimPeriph::kAddress));
    next_of(module, 0);
  }
  std::optional<Comm::RadarSwitchReport> operator()(const RadarStep& step) {
    module.add_location(radar_location(step));
    const auto packet = next_of(module, 1);
    if (!packet) return std::nullopt;
    return Comm::read_radar_switch_report(data_of(*packet));
  }
  Comm::DugSimPeriph module;
};

// 5 mph for 0.2 s is 1.4667 ft; 12 mph for 0.5 s 8.8 ft, more than a byte of pulses.
const struct RadarCase {
  const char* name;
  std::vector<RadarStep> steps;
  // One entry for each step. In the last case 8.8 ft is about 461 pulses: the first half second
  // gives 255 and owes 206, the next makes that 667, giving 255 and owing 412, and the two
  // standing records pay out 255 and 157.
  std::vector<unsigned> pulses;
} kRadarCases[] = {
    {"the first record counts nothing", {{1'000'000, 5000}}, {0}},
    {"5 mph at five records a second, the fractions carried",
     {{0, 5000}, {200'000, 5000}, {400'000, 5000}, {600'000, 5000}},
     {0, 76, 77, 77}},
    {"standing still", {{0, 0}, {200'000, 0}}, {0, 0}},
    {"no radar speed counts nothing and drops what was owed",
     {{0, 5000}, {200'000, 5000}, {400'000, std::nullopt}, {600'000, 5000}},
     {0, 76, 0, 76}},
    {"a step back in time or a gap of a second counts nothing",
     {{5'000'000, 5000}, {1'000'000, 5000}, {2'000'000, 5000}, {2'200'000, 5000}},
     {0, 0, 0, 76}},
    {"more than a byte goes with the next report",
     {{0, 12'000}, {500'000, 12'000}, {1'000'000, 12'000}, {1'100'000, 0}, {1'200'000, 0}},
     {0, 255, 255, 255, 922 - 3 * 255}},
};

template <typename Gateway>
void expect_radar_cases() {
  for (const RadarCase& c : kRadarCases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, because the last time and the owed pulses carry over from record to
    // record.
    Gateway gateway;
    ASSERT_EQ(c.steps.size(), c.pulses.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const auto report = gateway(c.steps[i]);
      // Ends the case when no packet came or it did not decode, since the lines below read through
      // the optional.
      ASSERT_TRUE(report);
      EXPECT_EQ(static_cast<unsigned>(report->pulses), c.pulses[i]);
      EXPECT_FLOAT_EQ(report->voltage, 12.0f);
    }
  }
}

TEST(SimRadarTest, TheInCabModuleReportsThePulsesOfTheDistanceTravelled) {
  expect_radar_cases<InCabRadar>();
}

TEST(SimRadarTest, TheDisplayUnitGatewayReportsThePulsesOfTheDistanceTravelled) {
  expect_radar_cases<DugRadar>();
}

TEST(SimRadarTest, APassOfFiveHundredFeetCountsItsPulsesPerFootToWithinAPulse) {
  Comm::SimRadar radar;
  constexpr uint32_t kSpeedX1000 = 5000;
  constexpr int kRecords = 341;  // 68 s at five records a second
  unsigned total = 0;
  for (int i = 0; i < kRecords; ++i) total += radar.pulses(radar_location({uint64_t(i) * 200'000, kSpeedX1000}));
  // The first record counts nothing, which leaves 340 intervals of 1.4667 ft, or 498.67 ft. About
  // 77 pulses a record stay below the 255 a report holds, so the total lacks no more than the
  // fraction still owed.
  const double feet = 5.0 * 5280.0 / 3600.0 * 0.2 * (kRecords - 1);
  EXPECT_NEAR(total, feet * Comm::kSimRadarPulsesPerFoot, 1.0);
}

}  // namespace
