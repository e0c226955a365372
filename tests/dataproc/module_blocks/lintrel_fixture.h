// What the Lintrel block tests share: a block over a configuration, a
// system information record, drive records and a speed record the test
// changes, a hand-moved clock, the events it posts, the blocks the GUI
// inbox received, and data and event packets built field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "config/change_set/config_ref.h"
#include "packets/gps_status_block.h"
#include "dataproc/module_blocks/lintrel_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "options/options.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_packets.h"
#include "packets/vr_drive_state.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "syslog/event_status_range.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace lintrel_fixture {

struct LnmPosted {
  int32_t code;
  int32_t component;
  bool active;
  int32_t popup;
  bool operator==(const LnmPosted&) const = default;
};

inline void lnm_put_word(uint8_t* bytes, std::size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline ThreadComm::DcSvDataPacket lnm_data_packet(int module, uint8_t flags) {
  ThreadComm::DcSvDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_SV_DATA;
  packet.module_index = module;
  packet.flags = flags;
  return packet;
}

inline ThreadComm::DcLnmEventDataPacket lnm_event_packet(int module, std::initializer_list<int32_t> active_codes) {
  ThreadComm::DcLnmEventDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_LNM_EVENT_DATA;
  packet.module_index = module;
  for (const int32_t code : active_codes) {
    const int bit = code - 700;
    uint8_t& byte = bit < 64 ? packet.codes[bit / 8] : packet.extra[bit / 8 - 8];
    byte |= static_cast<uint8_t>(1u << (bit % 8));
  }
  return packet;
}

class LintrelBlockTest : public testing::Test {
 protected:
  LintrelBlockTest() { drain(); }
  ~LintrelBlockTest() override {
    drain();
    event_status_set_forced_code(0);
  }

  veltrin::config::PlanterConfig& config() { return *planter_; }

  uint8_t state(int module, int32_t code) const {
    return block_.block().modules[static_cast<std::size_t>(module)].event_states[static_cast<std::size_t>(code - 700)];
  }

  // The step at the clock's time after moving it on by step_us.
  void step_after(int64_t step_us, int32_t force = 0) {
    clock_.advance_us(step_us);
    block_.lintrel_event_step(force, 0);
  }

  std::vector<LnmPosted> take_posted() { return std::exchange(posted_, {}); }

  // The Lintrel blocks the GUI inbox received since the last look.
  static std::vector<GuiLintrelBlock> sent_blocks() {
    std::vector<GuiLintrelBlock> blocks;
    while (void* packet = ThreadComm::gui_in_pop()) {
      const auto* bytes = static_cast<const uint8_t*>(packet);
      int32_t type = 0;
      std::memcpy(&type, bytes, sizeof type);
      if (type == GUI_DATA_IN_MOTION_DATA) {
        GuiLintrelBlock block{};
        std::memcpy(&block, bytes + sizeof type, sizeof block);
        blocks.push_back(block);
      }
      release_gui_packet(packet);
    }
    return blocks;
  }

  static void drain() {
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  }

  ScopedOption x86_{opt::x86, 0};
  ManualClock clock_{100'000'000};
  std::shared_ptr<veltrin::config::PlanterConfig> planter_ = std::make_shared<veltrin::config::PlanterConfig>();
  veltrin::config::ConfigRef config_ref_{planter_, nullptr};
  system_info_data info_{};
  vr_drive_state_t drives_{};
  gps_status speed_;
  std::vector<LnmPosted> posted_;
  LintrelBlock block_{{clock_, config_ref_, info_, drives_, speed_,
                       [this](int32_t code, int32_t component, bool active, int32_t popup) {
                         posted_.push_back({code, component, active, popup});
                         return 1;
                       }}};
};

}  // namespace lintrel_fixture
