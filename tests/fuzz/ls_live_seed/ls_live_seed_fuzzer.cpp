// The LiveSeed periph's answers, as any bytes: the packet never counts more
// entries than the answer holds (at most 36), holds exactly the bytes of
// those entries and zero after them, and the dump (d_ls on) walks only what
// is held.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "comm/link/dc_post.h"
#include "comm/periph/live_seed_periph.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"

namespace {

void* no_record(std::size_t) { return nullptr; }
void no_post(void*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  const auto packet = Comm::make_ls_live_seed_packet(input, 7);
  int counted = 0;
  for (const uint8_t count : packet.row_counts) counted += count;
  const std::size_t block = size >= Comm::kLsEntriesOffset
                                ? std::min<std::size_t>(data[Comm::kLsData2LengthOffset], size - Comm::kLsEntriesOffset)
                                : 0;
  const auto held = static_cast<int>(std::min<std::size_t>(block / 4, ThreadComm::kLsLiveSeedEntries));
  if (counted > held) std::abort();
  for (int i = 0; i < ThreadComm::kLsLiveSeedEntries; ++i) {
    for (std::size_t b = 0; b < 4; ++b) {
      const uint8_t expected = i < held ? data[Comm::kLsEntriesOffset + 4 * static_cast<std::size_t>(i) + b] : 0;
      if (packet.entries[i][b] != expected) std::abort();
    }
  }

  Comm::DcPoster poster({no_record, no_post});
  Comm::LiveSeedPeriph live_seed(poster);
  Comm::rs485_periph& record = live_seed.periph();
  std::copy_n(input.begin(), std::min(input.size(), record.response.size()), record.response.begin());
  opt::d_ls = 1;
  live_seed.on_response(record);
  opt::d_ls = 0;
  fuzz::drain_debug_log();
  return 0;
}
