// The new seed processor's packets: the per-row packet to the data
// processing thread, which restarts each row's window, and its summary to
// the planter control thread.
#include <algorithm>
#include <span>
#include <string>

#include "comm/datasets/new_seed_data_set.h"
#include "comm/datasets/new_seed_status.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/link/dc_post.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_new_seed_packet.h"
#include "packets/planter_control_new_seed_packet.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

// The span points into the packet itself, so it must be used before the packet goes out of scope.
template <typename Packet>
std::span<const uint8_t> new_seed_bytes(const Packet& packet) {
  return {reinterpret_cast<const uint8_t*>(&packet), sizeof packet};
}

}  // namespace

// Copies each row into the packet and then clears its window figures, so every call starts a new
// window for all rows. Both packets must be built from the copied values, not from the rows.
void SrmNewSeedProcessor::post_packet(int64_t now_usec) {
  const bool with_text = opt::d_newseed != 0 || opt::d_detailed_log != 0;
  std::string text;
  ThreadComm::DcNewSeedPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA, 0, now_usec};
  float widest_window = 0;
  for (int r = 0; r < kDataSetRows; ++r) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    packet.window_s[r] = row.window_s;
    packet.seed_count[r] = row.seed_count;
    packet.seed_period[r] = row.seed_period;
    packet.status[r] = row.status;
    packet.population_div5[r] = row.population_div5;
    // The text has to be made before the figures are cleared below; it shows the population
    // multiplied back by 5.
    if (with_text && r < row_count_) {
      std::string entry;
      string_printf(&entry, "  %.3f,%u,%u,%u,%u,%u,%u,%u,%u", double{row.window_s}, unsigned{row.seed_count},
                    unsigned(row.seed_period & kSeedPeriodMask), unsigned(row.seed_period >> 14),
                    static_cast<unsigned>(row.population_div5 * 5), unsigned((row.status >> 1) & 1),
                    unsigned((row.status >> 2) & 1), unsigned(row.status >> 6), unsigned(new_seed_state(row.status)));
      text += entry;
    }
    widest_window = std::max(widest_window, row.window_s);
    row.window_s = 0;
    row.seed_count = 0;
    row.population_div5 = 0;
    // The planting flag, state and drive number carry over into the next window, as does the seed
    // period.
    row.status &= static_cast<uint8_t>(~(kSeedSampleSeen | kSeedsCounted));
  }
  // If no row has gathered window time, the time since the last packet stands in: 1,300,000 us
  // gives 1.3 s.
  const float window =
      widest_window > 0 ? widest_window : static_cast<float>((now_usec - last_packet_usec_) / 1'000'000.0);
  packet.planting = planting_ ? 1 : 0;
  packet.packet_window_s = window;
  packet.summary_value = summary_value_;
  packet.summary_level = summary_level_;

  ThreadComm::PlanterControlNewSeedPacket summary{};
  summary.type = PLANTER_CONTROL_IN_NEW_SEED_DATA;
  // Splits the time into whole seconds and the rest: 12,345,678 us becomes 12 and 345,678.
  summary.seconds = static_cast<uint32_t>(now_usec / 1'000'000);
  summary.microseconds = static_cast<uint32_t>(now_usec % 1'000'000);
  std::copy(std::begin(packet.seed_count), std::end(packet.seed_count), std::begin(summary.seed_count));
  summary.planting = packet.planting;
  summary.packet_window_s = window;
  summary.summary_value = summary_value_;
  summary.summary_level = summary_level_;
  // The result is ignored: if no record can be had, this summary is dropped and the per-row packet
  // still goes out.
  post_to_planter_control(new_seed_bytes(summary));

  if (with_text) {
    debug_printf(DLOG_TS "New seeds:  %.3f %d %d %s\n", get_current_time_us(), double{window}, summary_value_,
                 summary_level_, text.c_str());
  }
  poster_.post(new_seed_bytes(packet));
  // Starting point for the fallback window of the next packet.
  last_packet_usec_ = now_usec;
}

}  // namespace Comm
