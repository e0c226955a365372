// The module GUI blocks inside the data processing thread: packets posted
// to its DC inbox go through the thread's own dispatch and periodic steps
// to the blocks, and the blocks reach the GUI inbox.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/module_blocks/diagnostics_block.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/thread/cycle_test_support.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/program_links/program_cycle_services.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_cpm_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/dc_tk_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_diagnostics_block.h"
#include "packets/gui_lintrel_block.h"
#include "packets/gui_packets.h"
#include "packets/gui_row_sensor_blocks.h"
#include "support/manual_clock.h"
#include "support/running_system_event_log.h"

namespace {

// Checks the path from a module's packet to the block the GUI receives. A test posts a packet,
// moves the manual clock and runs the thread, then takes the newest block of one type out of the
// GUI inbox and compares its figures. The fixture builds the thread's record on services that do
// not wait, and clears the shared options, system info and inboxes before and after each test.
// Those are global, so a leftover packet or setting would otherwise reach the next test.
constexpr int64_t kModuleWiringStartUs = 100'000'000;
// A usual step between runs. Two of them make half a second, enough for the Lintrel block to go
// out after its packet.
constexpr int64_t kModuleWiringCycleUs = 250'000;
constexpr int64_t kModuleWiringSecondUs = 1'000'000;

// The newest GUI block of this type in the GUI inbox; the inbox is emptied.
template <typename Block>
std::optional<Block> module_wiring_last_block(int32_t type) {
  std::optional<Block> found;
  // The loop runs until the inbox is empty and keeps the latest match. Blocks of other types are
  // released unseen, so two calls in a row cannot fetch two types from the same run.
  while (void* packet = ThreadComm::gui_in_pop()) {
    const auto* bytes = static_cast<const uint8_t*>(packet);
    int32_t posted_type = 0;
    std::memcpy(&posted_type, bytes, sizeof posted_type);
    if (posted_type == type) {
      Block block{};
      // The block follows the four type bytes directly. It is copied whole, so Block must be the
      // plain struct that was posted under this type.
      std::memcpy(&block, bytes + sizeof posted_type, sizeof block);
      found = block;
    }
    release_gui_packet(packet);
  }
  return found;
}

// A Tessik Connector voltage packet: connector 0's first supply at tenths.
ThreadComm::DcTkVoltagePacket module_wiring_tk_voltage(uint8_t tenths) {
  ThreadComm::DcTkVoltagePacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_TK_VOLTAGE;
  // The reading counts only with its valid mark. The voltage is in tenths, so 90 shows up as 9.0
  // in the GUI block.
  packet.voltage_valid[0] = 1;
  packet.voltage_x10[0] = tenths;
  return packet;
}

class ModuleBlocksThreadTest : public testing::Test {
 protected:
  // The global state is reset and the inboxes are emptied before the configuration is set, and the
  // services are attached last, when the record has its configuration.
  ModuleBlocksThreadTest() {
    reset_options_to_defaults();
    reset_system_info();
    reset_system_info_publication();
    drain_cycle_test_inboxes();
    record_->config.config = cycle_test_config(veltrin::config::PlanterConfig(), 4);
    services_.attach(*record_);
  }

  // The record goes first, so that anything its destruction still posts is drained with the rest
  // and the resets come after its last use of the shared state.
  ~ModuleBlocksThreadTest() override {
    record_.reset();
    drain_cycle_test_inboxes();
    reset_options_to_defaults();
    reset_system_info();
    reset_system_info_publication();
  }

  // The clock moves before the run, so the run and the ages it works out use the new time.
  void cycle_after(int64_t step_us) {
    clock_.advance_us(step_us);
    record_->run();
  }

  // Takes the low voltage events out of the whole log, since other events may have been recorded
  // in the same cycles.
  static std::vector<SyslogEventRecord> low_voltage_events() {
    std::vector<SyslogEventRecord> found;
    for (const SyslogEventRecord& event : RunningSystemEventLog::events())
      if (event.event_code == kTkLowVoltageEvent) found.push_back(event);
    return found;
  }

  RunningSystemEventLog log_;
  // The services hold this clock and the record holds the services, so the three members must stay
  // in this order: built from the clock up, destroyed the other way round.
  ManualClock clock_{kModuleWiringStartUs};
  UnwaitedCycleServices services_{clock_};
  std::unique_ptr<data_proc> record_ = std::make_unique<data_proc>(services_);
};

// Runs one case for each kind of packet against a single thread record, so each case also runs
// after the packets of the cases before it.
TEST_F(ModuleBlocksThreadTest, EachModulePacketReachesItsGuiBlock) {
  // Posting and checking are separate functions because the cycles have to run between them.
  struct Case {
    std::string name;
    std::function<void()> post;
    std::function<void()> expect_block;
  };
  const Case cases[] = {
      {"Lintrel data",
       [] {
         auto packet = ThreadComm::DcSvDataPacket{};
         packet.header.type = ThreadComm::DC_PACKET_TYPE_SV_DATA;
         // The control flag marks the control bytes as fresh; the supply value below is one of
         // them.
         packet.flags = ThreadComm::kSvDataAlways | ThreadComm::kSvDataControlFresh;
         packet.control[0] = 124;  // the controller supply, tenths of a volt
         post_cycle_test_packet(packet);
       },
       [] {
         const auto block = module_wiring_last_block<GuiLintrelBlock>(GUI_DATA_IN_MOTION_DATA);
         ASSERT_TRUE(block.has_value());
         EXPECT_EQ(block->module_present, 1);
         EXPECT_FLOAT_EQ(lintrel_float(block->modules[0], kLnmController12v), 12.4f);
       }},
      {"Tessik Connector voltage", [] { post_cycle_test_packet(module_wiring_tk_voltage(90)); },
       [] {
         const auto block = module_wiring_last_block<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA);
         ASSERT_TRUE(block.has_value());
         EXPECT_EQ(block->tk[0].present, 4);  // low voltage
         EXPECT_FLOAT_EQ(block->tk[0].a, 9.0f);
       }},
      {"flow reducer status",
       [] {
         ThreadComm::DcSrmFlowReducerPacket packet{};
         packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_DU_FLOW_REDUCER_STATUS;
         // Hundredths of a volt: 1250 must arrive as 12.5, and the blower's 1375 as 13.75. The
         // connector voltage above is in tenths.
         packet.voltage_supply_x100 = 1250;
         post_cycle_test_packet(packet);
       },
       [] {
         const auto block = module_wiring_last_block<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA);
         ASSERT_TRUE(block.has_value());
         EXPECT_EQ(block->flow_reducer.present, 1);
         EXPECT_FLOAT_EQ(block->flow_reducer.a, 12.5f);
       }},
      {"blower control status",
       [] {
         ThreadComm::DcSrmBlowerControlPacket packet{};
         packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_DU_BLOWER_CONTROL_STATUS;
         packet.voltage_supply_x100 = 1375;
         post_cycle_test_packet(packet);
       },
       [] {
         const auto block = module_wiring_last_block<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA);
         ASSERT_TRUE(block.has_value());
         EXPECT_EQ(block->blower.present, 1);
         EXPECT_FLOAT_EQ(block->blower.a, 13.75f);
       }},
      {"CPM vacuum",
       [] {
         ThreadComm::DcCpmVacCcsStatusPacket packet{};
         packet.header.type = ThreadComm::DC_PACKET_TYPE_CPM_VAC_CCS_STATUS_DATA;
         // The flag with the same index marks the value as present; the value itself is a float
         // and passes unscaled.
         packet.flags[0] = 1;
         packet.values[0] = 15.9f;
         post_cycle_test_packet(packet);
       },
       [] {
         const auto block = module_wiring_last_block<GuiCpmVacuumControlBlock>(GUI_DATA_IN_CCS_PRESSURE);
         ASSERT_TRUE(block.has_value());
         EXPECT_EQ(block->vacuum_present, 1);
         EXPECT_FLOAT_EQ(block->measured_vacuum, 15.9f);
       }},
  };
  cycle_after(kModuleWiringCycleUs);
  // The first cycle may post blocks of its own. They are thrown away so that a case cannot pass on
  // a block from before its packet.
  drain_cycle_test_inboxes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.post();
    // The Lintrel block goes out from the periodic step after the packet.
    cycle_after(kModuleWiringCycleUs);
    // The inbox is not read between the two cycles, so a block from either of them is found.
    cycle_after(kModuleWiringCycleUs);
    c.expect_block();
  }
}

// Two low readings, 9.0 and 8.5 volts, come in successive cycles. The second finds the connector
// already low and must not raise a second event.
TEST_F(ModuleBlocksThreadTest, ALowConnectorVoltageRaisesTheLowVoltageEventOnce) {
  post_cycle_test_packet(module_wiring_tk_voltage(90));
  cycle_after(kModuleWiringCycleUs);
  post_cycle_test_packet(module_wiring_tk_voltage(85));
  cycle_after(kModuleWiringCycleUs);
  const std::vector<SyslogEventRecord> events = low_voltage_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].active);
  // The component is the connector's index, here connector 0.
  EXPECT_EQ(events[0].component_id, 0);
}

// Checks both sides of the limit: a reading exactly 10 s old stays, and one that is 11.25 s old is
// dropped.
TEST_F(ModuleBlocksThreadTest, TheOnceASecondStepExpiresAReadingOlderThanTenSeconds) {
  post_cycle_test_packet(module_wiring_tk_voltage(120));
  cycle_after(kModuleWiringCycleUs);
  const auto fresh = module_wiring_last_block<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA);
  ASSERT_TRUE(fresh.has_value());
  ASSERT_EQ(fresh->tk[0].present, 1);

  cycle_after(10 * kModuleWiringSecondUs);  // 10 s old: kept, nothing posted
  // An empty result means that no diagnostics block was posted, so an unchanged reading causes no
  // traffic to the GUI.
  EXPECT_FALSE(module_wiring_last_block<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA).has_value());

  // The reading's age is now 10 + 1 + 0.25 s. Its expiry posts a block again, this time with the
  // connector marked as not present.
  cycle_after(kModuleWiringSecondUs + kModuleWiringCycleUs);
  const auto block = module_wiring_last_block<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA);
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(block->tk[0].present, 0);
}

}  // namespace
