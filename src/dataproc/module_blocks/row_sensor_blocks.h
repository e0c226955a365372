// The wPrism, Vellox and module status blocks of the GUI. wPrism changes
// with every packet and is posted at most every 100 ms by the periodic
// step; Vellox and module status are posted only when they change. The
// module status also gives the per-slot entries of the diagnostic data.
#pragma once

#include <cstdint>
#include <vector>

#include "packets/gui_row_sensor_blocks.h"

struct SrmSlotDiagnostics;
namespace ThreadComm {
struct DcWPrismDataPacket;
struct DcVelloxStatusPacket;
struct DcVelloxDiagnosticsPacket;
struct DcSrmStatusPacket;
}  // namespace ThreadComm

class RowSensorBlocks {
 public:
  void update_wprism_block(const ThreadComm::DcWPrismDataPacket& packet);
  // Every 200 ms: posts a changed block more than 100 ms after the last post.
  void send_wprism_block_if_due(int64_t now_us);
  void clear_wprism_block(int64_t now_us);

  void update_vellox_status(const ThreadComm::DcVelloxStatusPacket& packet);
  void update_vellox_diagnostics(const ThreadComm::DcVelloxDiagnosticsPacket& packet);

  void update_srm_status(const ThreadComm::DcSrmStatusPacket& packet);
  // One entry per module slot of the latest status; none before the first.
  void add_srm_diagnostic_data(std::vector<SrmSlotDiagnostics>& slots) const;

  const GuiWPrismBlock& wprism() const { return wprism_; }
  const GuiVelloxBlock& vellox() const { return vellox_; }
  const GuiSrmStatusBlock& srm_status() const { return srm_status_; }

 private:
  void post_vellox_if_changed();

  GuiWPrismBlock wprism_{};
  bool wprism_dirty_ = false;
  bool wprism_sent_ = false;
  int64_t wprism_sent_us_ = 0;
  GuiVelloxBlock vellox_{};
  GuiVelloxBlock posted_vellox_{};
  GuiSrmStatusBlock srm_status_{};
  GuiSrmStatusBlock posted_srm_status_{};
  bool srm_status_posted_ = false;
  bool srm_status_known_ = false;
};
