// The TessikFirmer soil sensor block of the GUI: per row the latest values
// of the four message groups, and once a second the planter averages. The
// block changes with every packet, so it is posted at most every 100 ms.
#pragma once

#include <array>
#include <cstdint>

#include "packets/gui_row_sensor_blocks.h"

namespace ThreadComm {
struct DcFirmerTablePacket;
}

enum class FirmerGroup { kData = 0, kNormalized = 1, kRaw = 2, kVolts = 3 };

class TessikFirmerBlock {
 public:
  // One group's rows from its packet, at the packet's time.
  void update(FirmerGroup group, const ThreadComm::DcFirmerTablePacket& packet, int64_t now_us);
  // Once a second: drops the rows silent for a second, then averages.
  void average_tessikfirmer(int64_t now_us);
  void clear_tessikfirmer_block(int64_t now_us);
  // Posts the block when it changed and 100 ms have passed since the last post.
  void send_tessikfirmer_block(int64_t now_us);

  const GuiTessikFirmerBlock& block() const { return block_; }

 private:
  struct Accumulator {
    double sum = 0.0;
    int32_t count = 0;
  };
  using RowAccumulators = std::array<Accumulator, kFirmerValueCount>;

  void clear_row(int row);

  GuiTessikFirmerBlock block_{};
  std::array<RowAccumulators, kSensorBlockRows> accumulators_{};
  std::array<std::array<int64_t, kFirmerGroupCount>, kSensorBlockRows> times_us_{};
  bool dirty_ = false;
  bool sent_ = false;
  int64_t last_sent_us_ = 0;
};
