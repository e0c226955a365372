// The simulated SRM chain's overridden pump: its flow is shared by the
// modules that serve the product's sections; the pump reports the duty it
// runs at.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/sim/sim_srm_chain.h"
#include "sim_packets.h"

namespace {

using Product = veltrin::protobuf::kDoseData_ProductData;

constexpr uint32_t kChainPumpStatusKey = 0x98;
constexpr uint32_t kChainSectionStatusKey = 0x9F;
constexpr uint32_t kChainPumpDutyKey = 0x77;
constexpr uint32_t kChainFlowBits = 0x3FFFF;

std::vector<uint8_t> pump_override(uint8_t mode, double percent) {
  const auto value = static_cast<uint32_t>(percent * 10000);
  return sim_test::display_message(151, 32,
                                   {mode, 0, 0, 0, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

std::vector<uint8_t> pump_command(uint32_t flow) {
  const uint32_t word0 = 3 | flow << 14;
  return sim_test::display_message(129, 32,
                                   {static_cast<uint8_t>(word0), static_cast<uint8_t>(word0 >> 8),
                                    static_cast<uint8_t>(word0 >> 16), static_cast<uint8_t>(word0 >> 24), 0, 0, 0, 0});
}

struct ChainFlows {
  std::optional<uint32_t> pump;
  std::vector<uint32_t> sections;
  std::optional<uint32_t> duty;  // percent
  bool operator==(const ChainFlows&) const = default;
};

// A pump module and `sections` section modules of product 0, the last one failed when asked.
struct PumpChain {
  PumpChain(int sections, bool failed_last) : last_failed(failed_last) {
    chain.add(0, Comm::FirmwareVersion{});
    for (int s = 0; s < sections; ++s)
      chain.add(static_cast<uint64_t>(s + 1), Comm::FirmwareVersion{}).set_liquid_flags(true, false);
  }

  // What the modules report of records queued at now.
  ChainFlows flows(uint64_t now) {
    Product::ModuleData pump;
    pump.set_status(veltrin::protobuf::kDoseData::KDOSE_DISPENSING_STABLE);
    pump.set_flow_rate_gpf_x1000000(0x155);
    chain.module(0).queue_liquid_module(now, 1, 0, pump);
    for (std::size_t m = 1; m < chain.size(); ++m) {
      Product::HDModuleData section;
      section.set_status(veltrin::protobuf::kDoseData::KDOSE_DISPENSING_STABLE);
      section.set_flow_rate_gpf_x1000000(5);
      section.set_row_fail_active(last_failed && m + 1 == chain.size());
      chain.module(m).queue_liquid_section(now, 1, 0, section);
    }
    ChainFlows out;
    for (std::size_t m = 0; m < chain.size(); ++m) {
      while (const auto packet = sim_test::next_of(chain.module(m), now)) {
        const std::vector<uint8_t> data = sim_test::data_of(*packet);
        const uint32_t key = Comm::can_key(Comm::incab_id(*packet));
        if (key == kChainPumpDutyKey) {
          if (data.size() == 2) out.duty = data[1] & 0x7Fu;
          continue;
        }
        const uint32_t flow = (uint32_t{data[4]} | uint32_t{data[5]} << 8 | uint32_t{data[6]} << 16) & kChainFlowBits;
        if (key == kChainPumpStatusKey) out.pump = flow;
        if (key == kChainSectionStatusKey) out.sections.push_back(flow);
      }
    }
    return out;
  }

  bool last_failed;
  Comm::SimSrmChain chain;
};

// At 5 ft/s 4 gal/min (50 % duty) is 13333 millionths of a gallon a foot;
// the speed is the one the module last reported, else the display's.
TEST(SimSrmChainPumpTest, TheSectionsShareTheOverriddenPumpsFlow) {
  struct Case {
    const char* name;
    int sections;
    bool last_failed;
    std::vector<std::vector<uint8_t>> commands;
    ChainFlows expected;
    // A status record's ground speed (hundredths of ft/s), which the
    // display turns the flow back into gallons a minute with.
    uint32_t status_fps_x100 = 0;
  };
  const std::vector<uint8_t> ground = sim_test::display_message(0xF2A7, 0xFF, {0xF4, 0x01});
  const Case cases[] = {
      {"before any command: recorded (0.1 gal/min)", 2, false, {ground}, {0x155, {5, 5}, 11}},
      {"two sections at 50 %", 2, false, {ground, pump_override(5, 50)}, {13333, {6667, 6667}, 50}},
      {"four sections at 90 %", 4, false, {ground, pump_override(5, 90)}, {26667, {6667, 6667, 6667, 6667}, 90}},
      {"a failed section reports none", 2, true, {ground, pump_override(5, 50)}, {13333, {6667, 0}, 50}},
      {"below the pump's start", 2, false, {ground, pump_override(5, 5)}, {0, {0, 0}, 5}},
      {"at the 10 ft/s the modules report", 2, false, {ground, pump_override(5, 50)}, {6667, {3333, 3333}, 50}, 1'000},
      {"the override ended: commanded",
       2,
       false,
       {ground, pump_command(40), pump_override(5, 50), pump_override(0, 0)},
       {40, {5, 5}, 10}},
      {"commanded 4 gal/min", 2, false, {ground, pump_command(13333)}, {13333, {5, 5}, 50}},
      {"commanded beyond the pump's full flow", 2, false, {ground, pump_command(40000)}, {40000, {5, 5}, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PumpChain pumps(c.sections, c.last_failed);
    for (const auto& command : c.commands) pumps.chain.receive(command);
    if (c.status_fps_x100 != 0) {
      veltrin::protobuf::SrmData_SrmDataDetails status;
      status.set_ground_speed_x100(c.status_fps_x100);
      for (std::size_t m = 0; m < pumps.chain.size(); ++m) pumps.chain.module(m).queue_srm_status(0, 1, status);
    }
    EXPECT_EQ(pumps.flows(1000), c.expected);
  }
}

}  // namespace
