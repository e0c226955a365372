// The scripted replay on any script file. Every record it loads holds 1 to
// 74 bytes, a direction and no negative period; reads stepped over the
// script's times never hand out more than the buffer holds, and each write
// sends at most one scripted record to the inner source, before the
// caller's bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/scripted_source.h"
#include "comm/sources/replay_script.h"
#include "comm/sources/tee_from_file_data_source.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "support/manual_clock.h"

namespace {

constexpr int64_t kStepUs = 50'000;
constexpr int kSteps = 200;

void check_records(const std::vector<Comm::PacketTraceRecord>& records) {
  if (records.size() > Comm::kReplayMaxRecords) std::abort();
  for (const Comm::PacketTraceRecord& record : records) {
    if (record.length == 0 || record.length > record.data.size()) std::abort();
    const bool directed = record.direction == Comm::PACKET_TRACE_DIRECTION_READ ||
                          record.direction == Comm::PACKET_TRACE_DIRECTION_WRITE;
    if (!directed) std::abort();
    if (record.period_us < 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  file.assign(data, size);
  opt::d_tee = size % 2;
  ManualClock clock;
  check_records(Comm::load_replay_script(file.path(), Comm::PACKET_TRACE_TYPE_INCAB, clock));
  ScriptedSource inner;
  Comm::TeeFromFileDataSource replay(inner, file.path(), clock);
  std::vector<uint8_t> buffer(1 + size % 80);
  const std::vector<uint8_t> caller{0x77};
  for (int step = 0; step < kSteps; ++step) {
    for (int read = 0; read < 4; ++read) {
      const int count = replay.read(buffer);
      if (count < 0 || static_cast<std::size_t>(count) > buffer.size()) std::abort();
    }
    const std::size_t writes_before = inner.writes().size();
    if (replay.write(caller) != 1) std::abort();
    const std::size_t written = inner.writes().size() - writes_before;
    if (written < 1 || written > 2 || inner.writes().back() != caller) std::abort();
    clock.advance_us(kStepUs);
  }
  fuzz::drain_debug_log();
  return 0;
}
