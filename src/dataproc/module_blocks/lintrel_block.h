// The Lintrel block of the GUI (type 19) and the raw copy of each module's
// data for the legacy field-map record. The data processing thread feeds
// it the modules' data and event packets and the CPM packets that patch the
// raw copy, and runs its periodic step, which sets the condition-driven
// event states, lets each module's event object post the changes and
// sends the block when it changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "dataproc/module_blocks/lintrel_conditions.h"
#include "dataproc/module_blocks/lintrel_events.h"
#include "dataproc/module_blocks/lintrel_module_data.h"
#include "dataproc/module_blocks/module_block_feeds.h"
#include "packets/gui_lintrel_block.h"

class ClockSource;
struct vr_drive_state_t;
struct gps_status;
struct system_info_data;

namespace veltrin::config {
class ConfigRef;
}  // namespace veltrin::config

namespace ThreadComm {
struct DcSvDataPacket;
struct DcLnmEventDataPacket;
struct DcCpmTrueSpeedPacket;
struct DcCpmAccelsPacket;
}  // namespace ThreadComm

// What the block reads of the thread; each must outlive the block.
struct LintrelBlockLinks {
  ClockSource& clock;
  const veltrin::config::ConfigRef& config;  // the thread's current configuration
  const system_info_data& info;
  const vr_drive_state_t& drives;
  const gps_status& speed;
  LintrelEventPoster post = post_lintrel_system_event;
};

class LintrelBlock {
 public:
  static constexpr std::size_t kLegacyBlockBytes = ModuleBlockFeeds::kLintrelLegacyBlockBytes;

  explicit LintrelBlock(LintrelBlockLinks links);
  LintrelBlock(const LintrelBlock&) = delete;
  LintrelBlock& operator=(const LintrelBlock&) = delete;

  // Packets. A data packet of a module other than 0 or 1 only marks the
  // block changed; the CPM packets patch module 0's raw copy only.
  void update_lintrel_block(const ThreadComm::DcSvDataPacket& packet);
  void copy_cpm_true_speed(const ThreadComm::DcCpmTrueSpeedPacket& packet);
  void copy_cpm_accels(const ThreadComm::DcCpmAccelsPacket& packet);
  void process_lintrel_events(const ThreadComm::DcLnmEventDataPacket& packet, int system_mode,
                              const veltrin::config::ConfigRef& config);

  // The periodic step; a flag equal to 1 forces codes 786 and 744 back.
  void lintrel_event_step(int32_t comm_reset_pending, int32_t field_changed);
  void send_lintrel_block();
  // Zeroes the block, event states included, and both raw copies; sends.
  void clear_lintrel_block();

  // Module n's part of the legacy record: the raw copy while it is fresh
  // (less than 5 s old), then the module's drive and serial rates.
  void copy_lintrel_legacy(int module, std::span<uint8_t, kLegacyBlockBytes> block) const;

  const GuiLintrelBlock& block() const { return block_; }
  const LintrelRawCopy& raw_copy(int module) const { return raw_[static_cast<std::size_t>(module)]; }
  bool changed() const { return dirty_; }

 private:
  void post_change(int module, int32_t code, bool active);
  // Marks the block changed when the module's event or component states
  // differ from before.
  void note_event_changes(int module, const GuiLintrelModule& before);

  LintrelBlockLinks links_;
  GuiLintrelBlock block_{};
  std::array<LintrelRawCopy, kLintrelModules> raw_{};
  std::array<std::optional<int64_t>, kLintrelModules> arrived_us_{};
  bool dirty_ = false;
  int64_t last_sent_us_ = 0;
  LintrelConditions conditions_;
  std::array<LintrelEventObject, kLintrelModules> events_;
};
