#include "dataproc/system_status/peripherals/periph_decode.h"

#include <algorithm>
#include <array>

#include "dataproc/system_info/system_info_data.h"

namespace {

constexpr int kProgressFullAbove = 201;
constexpr int kFullProgress = 100;
constexpr int kPoorErrorPercent = 5;
constexpr int kPoorResetCount = 9;
constexpr int kFewReplies = 2;
constexpr int kBusWithoutReplies = 2;

// The entry kinds share these member names.
template <typename Entry>
void decode_state(Entry& entry, const Comm::BasicPeriphRecord& report) {
  const int code = report.state;
  entry.seen = code != kPeriphCodeOff && code != kPeriphCodeReset ? 1 : 0;
  if (code == kPeriphCodeUpdating) {
    // Byte 0 holds the percentage doubled, the active flag in its low bit.
    const int byte0 = (report.update_percent << 1) | (report.active ? 1 : 0);
    entry.periph_state = PERIPH_UPDATING;
    entry.progress = static_cast<uint8_t>(byte0 > kProgressFullAbove ? kFullProgress : byte0 / 2);
  } else if (code > kPeriphCodeUpdating) {
    entry.periph_state = PERIPH_ACTIVE;
  } else if (entry.periph_state != PERIPH_LOST) {
    entry.periph_state = PERIPH_INACTIVE;
  }
  entry.counter = static_cast<uint32_t>(report.reset_count);
}

template <typename Entry>
void decode_comm_stats(Entry& entry, const Comm::BasicPeriphRecord& report, const Comm::Rs485PeriphCounters& counters) {
  entry.frame_count = static_cast<int32_t>(counters.tx);
  const std::array<uint32_t, 3> errors = {counters.error, counters.multislot, counters.noresponse};
  for (std::size_t i = 0; i < errors.size(); ++i) {
    entry.error_percent[i] =
        entry.frame_count > 0
            ? std::min(100.0f, static_cast<float>(errors[i]) * 100.0f / static_cast<float>(entry.frame_count))
            : 0.0f;
  }
  const bool silent = report.state == kPeriphCodeOff || report.state == kPeriphCodeReset;
  if (silent && (counters.rx < kFewReplies || report.bus == kBusWithoutReplies)) {
    entry.comm_quality = 0;
    return;
  }
  const bool poor = std::any_of(entry.error_percent.begin(), entry.error_percent.end(),
                                [](float percent) { return percent >= kPoorErrorPercent; }) ||
                    report.reset_count > kPoorResetCount;
  entry.comm_quality = poor ? 2 : 1;
}

}  // namespace

void decode_periph_state(PeriphEntry& entry, const Comm::BasicPeriphRecord& report) { decode_state(entry, report); }
void decode_periph_state(TkSlotEntry& slot, const Comm::BasicPeriphRecord& report) { decode_state(slot, report); }

void decode_periph_comm_stats(Rs485PeriphEntry& entry, const Comm::BasicPeriphRecord& report,
                              const Comm::Rs485PeriphCounters& counters) {
  decode_comm_stats(entry, report, counters);
}

void decode_periph_comm_stats(TkSlotEntry& slot, const Comm::BasicPeriphRecord& report,
                              const Comm::Rs485PeriphCounters& counters) {
  decode_comm_stats(slot, report, counters);
}
