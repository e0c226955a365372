// A row-module driver with everything it is linked to, on a simulated daisy
// chain, stepped in 10 ms frames: each frame hands the modules' packets to
// the driver and every packet the driver sends to the modules. DC packets
// go to link_test::KeptDcPackets, which the rig empties at both ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/srm_daisy_chain.h"
#include "comm/drivers/srm.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_modes.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "comm/link/link_test_support.h"
#include "comm/periph/srm_device_table.h"
#include "comm/sim/sim_periph.h"
#include "comm/sim/sim_srm_chain.h"
#include "config/change_set/config_ref.h"
#include "config_manager/module_row_map.h"
#include "packets/comm_in_srm_packets.h"
#include "support/manual_clock.h"

class SrmDriverRig {
 public:
  using Bytes = std::vector<uint8_t>;
  static constexpr int64_t kFrameUs = 10'000;

  // store keeps the table of each finished daisy-chain run; none by default.
  explicit SrmDriverRig(Comm::SrmDaisyChain::TableSink store = {})
      : srm_{{clock_, poster_, row_map_, features_, ready_, registry_, modes_, std::move(store)}} {
    link_test::KeptDcPackets::clear();
  }
  ~SrmDriverRig() { link_test::KeptDcPackets::clear(); }
  SrmDriverRig(const SrmDriverRig&) = delete;
  SrmDriverRig& operator=(const SrmDriverRig&) = delete;

  void send_planter_config(int rows) {
    auto planter = std::make_shared<veltrin::config::PlanterConfig>();
    planter->mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
    ThreadComm::comm_in_srm_planter_config command(veltrin::config::ConfigRef(planter, nullptr));
    srm_.handle_srm_command(command);
  }

  void send_periph_config(const Comm::SrmDeviceTable& previous = {}) {
    ThreadComm::comm_in_srm_periph_config command;
    command.table = Comm::srm_table_bytes(previous);
    srm_.handle_srm_command(command);
  }

  void frame() {
    Comm::SimPacket in{};
    while (chain_.next_packet(static_cast<uint64_t>(clock_.monotonic_us()), in)) srm_.process_read_data(in);
    Comm::SimPacket out{};
    while (const int length = srm_.get_write_data(out)) {
      sent_.emplace_back(out.begin(), out.begin() + length);
      chain_.receive(sent_.back());
      while (chain_.next_packet(static_cast<uint64_t>(clock_.monotonic_us()), in)) srm_.process_read_data(in);
    }
  }

  void run_for(int64_t duration_us) {
    const int64_t end = clock_.monotonic_us() + duration_us;
    while (clock_.monotonic_us() < end) {
      frame();
      clock_.advance_us(kFrameUs);
    }
  }

  // Enables the driver, hands it the planter configuration and the stored
  // table, and runs the daisy chain.
  void boot(int rows, const Comm::SrmDeviceTable& previous = {}) {
    srm_.enable(1);
    send_planter_config(rows);
    send_periph_config(previous);
    finish_daisy_chain();
  }

  // Steps until the driver has created the device objects (which are then
  // still in reset).
  void finish_daisy_chain() {
    for (int step = 0; step < 200 && srm_.state() == Comm::SRM_DRIVER_STATE_DAISY_CHAIN; ++step) {
      frame();
      clock_.advance_us(kFrameUs);
    }
    ASSERT_EQ(srm_.state(), Comm::SRM_DRIVER_STATE_BOOTING);
  }

  ManualClock clock_{50'000'000};
  Comm::DcPoster poster_{link_test::KeptDcPackets::inbox()};
  Comm::CommModes modes_;
  Comm::DataSetRegistry registry_;
  ThreadComm::ModuleRowMap row_map_;
  Comm::PlanterFeatureStatus features_{row_map_, poster_};
  Comm::CommReady ready_{poster_, clock_, modes_};
  Comm::Srm srm_;
  Comm::SimSrmChain chain_;
  std::vector<Bytes> sent_;
};
