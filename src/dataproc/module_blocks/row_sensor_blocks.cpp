#include "dataproc/module_blocks/row_sensor_blocks.h"

#include <cstring>

#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/messages/diagnostic_data_message.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/gui_packets.h"
#include "util/elapsed_time.h"

namespace {

constexpr int64_t kWPrismPostGapUs = 100'000;
constexpr uint8_t kWPrismRowPresent = 0x40;
constexpr float kVelloxGroundSpeedFactor = 17.9949f;
constexpr uint8_t kSrmStatusStaleBits = 0xF0;
constexpr uint8_t kSrmStatusSourceBits = 0x0F;

template <typename Block>
bool same_block(const Block& a, const Block& b) {
  return std::memcmp(&a, &b, sizeof(Block)) == 0;
}

}  // namespace

void RowSensorBlocks::update_wprism_block(const ThreadComm::DcWPrismDataPacket& packet) {
  for (int row = 0; row < kSensorBlockRows; ++row) {
    const uint8_t* b = packet.rows[row];
    wprism_.rows[row] =
        (b[1] & kWPrismRowPresent) == 0
            ? WPrismRow{}
            : WPrismRow{1, b[0] >> 6, b[1] & 0x01, (b[1] >> 1) & 0x07, (b[1] >> 4) & 0x03, b[2], b[3], b[4], b[5]};
  }
  wprism_dirty_ = true;
}

void RowSensorBlocks::send_wprism_block_if_due(int64_t now_us) {
  if (!wprism_dirty_ || (wprism_sent_ && elapsed_usec(now_us, wprism_sent_us_) <= kWPrismPostGapUs)) return;
  post_gui_block(GUI_DATA_IN_ROW_STATUS_DATA, wprism_);
  wprism_sent_ = true;
  wprism_sent_us_ = now_us;
  wprism_dirty_ = false;
}

void RowSensorBlocks::clear_wprism_block(int64_t now_us) {
  wprism_ = {};
  post_gui_block(GUI_DATA_IN_ROW_STATUS_DATA, wprism_);
  wprism_sent_ = true;
  wprism_sent_us_ = now_us;
  wprism_dirty_ = false;
}

void RowSensorBlocks::post_vellox_if_changed() {
  if (same_block(vellox_, posted_vellox_)) return;
  post_gui_block(GUI_DATA_IN_VELLOX_STATUS, vellox_);
  posted_vellox_ = vellox_;
}

void RowSensorBlocks::update_vellox_status(const ThreadComm::DcVelloxStatusPacket& packet) {
  for (int row = 0; row < kSensorBlockRows; ++row) {
    const ThreadComm::VelloxRowStatus s = packet.rows[row];
    VelloxRow& r = vellox_.rows[row];
    r.commanded_speed = static_cast<float>(s.commanded_speed) / 100.0f;
    r.actual_speed = static_cast<float>(s.actual_speed) / 100.0f;
    r.actual_ground_speed = r.actual_speed * kVelloxGroundSpeedFactor;
  }
  post_vellox_if_changed();
}

void RowSensorBlocks::update_vellox_diagnostics(const ThreadComm::DcVelloxDiagnosticsPacket& packet) {
  for (int row = 0; row < kSensorBlockRows; ++row) {
    const ThreadComm::VelloxRowDiagnostics d = packet.rows[row];
    VelloxRow& r = vellox_.rows[row];
    r.duty_cycle_pct = static_cast<float>(d.duty_cycle) * 100.0f / 1024.0f;
    r.stability = static_cast<float>(d.stability) / 1000.0f;
  }
  post_vellox_if_changed();
}

void RowSensorBlocks::update_srm_status(const ThreadComm::DcSrmStatusPacket& packet) {
  for (int slot = 0; slot < kSrmStatusBlockRows; ++slot) {
    const ThreadComm::DcSrmStatusEntry& e = packet.modules[slot];
    uint8_t* row = srm_status_.rows[slot];
    row[0] = e.supply_volts;
    row[1] = e.p_percent;
    row[2] = e.c_percent;
    row[3] = static_cast<uint8_t>(e.source_and_stale & kSrmStatusStaleBits);
    srm_status_.speed_source[slot] = static_cast<uint8_t>(e.source_and_stale & kSrmStatusSourceBits);
  }
  srm_status_known_ = true;
  if (srm_status_posted_ && same_block(srm_status_, posted_srm_status_)) return;
  post_gui_block(GUI_DATA_IN_SRM_STATUS, srm_status_);
  posted_srm_status_ = srm_status_;
  srm_status_posted_ = true;
}

void RowSensorBlocks::add_srm_diagnostic_data(std::vector<SrmSlotDiagnostics>& slots) const {
  if (!srm_status_known_) return;
  for (const auto& row : srm_status_.rows) {
    SrmSlotDiagnostics slot;
    if (row[3] == 0) {
      slot.present = true;
      slot.supply_voltage_x10 = row[0];
      slot.planter_can_error_pct = row[1];
      slot.row_can_error_pct = row[2];
    }
    slots.push_back(slot);
  }
}
