#include "dataproc/module_blocks/tessikfirmer_block.h"

#include <cstdint>

#include "dataproc/gui_feeds/gui_block_post.h"
#include "packets/dc_firmer_packets.h"
#include "packets/gui_packets.h"
#include "util/elapsed_time.h"

namespace {

constexpr int64_t kFirmerPostGapUs = 100'001;
constexpr int64_t kFirmerSilentUs = 999'999;
constexpr uint8_t kFirmerRowValid = 0x01;

struct FirmerGroupLayout {
  int32_t TessikFirmerRow::*present;
  int first;  // the group's first value among the 22
  int count;
};

constexpr FirmerGroupLayout kFirmerLayouts[kFirmerGroupCount] = {
    {&TessikFirmerRow::data_present, 0, 7},
    {&TessikFirmerRow::normalized_present, 7, 4},
    {&TessikFirmerRow::raw_present, 11, 5},
    {&TessikFirmerRow::volts_present, 16, 6},
};

float* firmer_values(TessikFirmerRow& row, int group) {
  switch (group) {
    case 0:
      return row.data;
    case 1:
      return row.normalized;
    case 2:
      return row.raw;
    default:
      return row.volts;
  }
}

uint16_t message_word(const uint8_t* message, int index) {
  return static_cast<uint16_t>(message[2 * index] | message[2 * index + 1] << 8);
}

float reflectance(unsigned bits) { return static_cast<float>(bits) * 0.1f - 2.0f; }

void decode_firmer_message(int group, const uint8_t* message, float* out) {
  switch (group) {
    case 0:
      out[0] = static_cast<float>(message_word(message, 0) >> 6) * 0.1f;
      for (int i = 1; i < 7; ++i) out[i] = static_cast<float>(message[i + 1]) * 0.5f;
      break;
    case 1:
      for (int i = 0; i < 4; ++i) out[i] = reflectance(message_word(message, i) >> 6);
      break;
    case 2:
      out[0] = reflectance(message_word(message, 0) >> 6);
      for (int i = 1; i < 4; ++i) out[i] = reflectance(message_word(message, i) & 0x3FFu);
      out[4] = static_cast<float>(message_word(message, 3) >> 10) * 0.01f - 0.1f;
      break;
    default:
      for (int i = 0; i < 6; ++i) out[i] = static_cast<float>(message[i + 1]) * 0.013f;
      break;
  }
}

}  // namespace

void TessikFirmerBlock::update(FirmerGroup group, const ThreadComm::DcFirmerTablePacket& packet, int64_t now_us) {
  const int g = static_cast<int>(group);
  const FirmerGroupLayout& layout = kFirmerLayouts[g];
  for (int row = 0; row < kSensorBlockRows; ++row) {
    TessikFirmerRow& r = block_.rows[row];
    RowAccumulators& sums = accumulators_[static_cast<std::size_t>(row)];
    for (int v = layout.first; v < layout.first + layout.count; ++v) sums[static_cast<std::size_t>(v)] = {};
    const uint8_t* message = packet.rows[row];
    if ((message[0] & kFirmerRowValid) != 0) {
      r.*layout.present = 1;
      times_us_[static_cast<std::size_t>(row)][static_cast<std::size_t>(g)] = now_us;
      float* values = firmer_values(r, g);
      decode_firmer_message(g, message, values);
      for (int i = 0; i < layout.count; ++i) sums[static_cast<std::size_t>(layout.first + i)] = {values[i], 1};
      dirty_ = true;
    } else if (r.*layout.present != 0) {
      r.*layout.present = 0;
      dirty_ = true;
    }
  }
  send_tessikfirmer_block(now_us);
}

void TessikFirmerBlock::clear_row(int row) {
  block_.rows[row] = {};
  accumulators_[static_cast<std::size_t>(row)] = {};
  times_us_[static_cast<std::size_t>(row)] = {};
}

void TessikFirmerBlock::average_tessikfirmer(int64_t now_us) {
  for (int row = 0; row < kSensorBlockRows; ++row) {
    const int64_t data_time = times_us_[static_cast<std::size_t>(row)][0];
    if (block_.rows[row].data_present != 0 && elapsed_usec(now_us, data_time) > kFirmerSilentUs) clear_row(row);
  }
  for (int v = 0; v < kFirmerValueCount; ++v) {
    double total = 0.0;
    int contributions = 0;
    for (RowAccumulators& sums : accumulators_) {
      Accumulator& a = sums[static_cast<std::size_t>(v)];
      if (a.count == 0) continue;
      total += a.sum / a.count;
      ++contributions;
      a = {};
    }
    block_.averages[v] = contributions > 0 ? static_cast<float>(total / contributions) : 0.0f;
    for (int g = 0; g < kFirmerGroupCount; ++g) {
      if (v == kFirmerLayouts[g].first) block_.group_present[g] = contributions > 0 ? 1 : 0;
    }
  }
  dirty_ = true;
  send_tessikfirmer_block(now_us);
}

void TessikFirmerBlock::clear_tessikfirmer_block(int64_t now_us) {
  block_ = {};
  accumulators_ = {};
  times_us_ = {};
  dirty_ = true;
  send_tessikfirmer_block(now_us);
}

void TessikFirmerBlock::send_tessikfirmer_block(int64_t now_us) {
  if (!dirty_ || (sent_ && elapsed_usec(now_us, last_sent_us_) < kFirmerPostGapUs)) return;
  post_gui_block(GUI_DATA_IN_ROW_MODULE_DATA, block_);
  sent_ = true;
  last_sent_us_ = now_us;
  dirty_ = false;
}
