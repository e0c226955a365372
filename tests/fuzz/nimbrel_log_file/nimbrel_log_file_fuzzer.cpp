// The Nimbrel log file reader on any bytes, and the same bytes as a log
// data answer of the module. Whatever they hold, every log stays in rising
// index order within the module's range with values within bounds, and the
// logs read, written out and read again write out the very same text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dataproc/down_force/nimbrel_log.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/dc_nimbrel_packets.h"

namespace {

constexpr uint32_t kSerial = 9'812'345;

void check(const NimbrelLogState& log) {
  if (log.entries.empty() ? log.lowest != -1 || log.highest != -1
                          : log.lowest != log.entries.front().index || log.highest != log.entries.back().index) {
    std::abort();
  }
  int32_t previous = -1;
  for (const NimbrelLogEntry& entry : log.entries) {
    if (entry.index <= previous || entry.index > kLastNimbrelLogIndex) std::abort();
    for (const float value : entry.values) {
      if (!(value >= -kNimbrelNoValue && value <= kNimbrelNoValue)) std::abort();
    }
    previous = entry.index;
  }
}

NimbrelLogs read_logs(const std::string& text) {
  NimbrelLogs logs{};
  if (text.empty()) return logs;
  std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  if (file == nullptr) fuzz::fail_setup("fmemopen");
  read_nimbrel_log_file(file, kSerial, logs);
  std::fclose(file);
  for (const NimbrelLogState& log : logs) {
    check(log);
    if (log.exported_count != log.entries.size()) std::abort();
  }
  return logs;
}

// The logs as the export writes them, every log complete.
std::string written(NimbrelLogs logs) {
  for (NimbrelLogState& log : logs) log.complete = true;
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&bytes, &size);
  if (file == nullptr) fuzz::fail_setup("open_memstream");
  const bool ok = write_nimbrel_log_file(file, NimbrelLogFileHeader{1, 2, kSerial}, NimbrelHourCounters{}, logs);
  std::fclose(file);
  std::string text(bytes, size);
  std::free(bytes);
  if (!ok) fuzz::fail_setup("writing the log file");
  return text;
}

// The bytes as the body of a log data packet after its header.
void answer(const uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  ThreadComm::DcKvLogDataPacket packet{};
  std::memcpy(packet.data, data, std::min(size, sizeof packet.data));
  NimbrelLog log(default_down_force_outputs(), folder.path() + "/data");
  log.on_log_data(packet.header, 100.0f);
  for (int32_t l = 0; l < static_cast<int32_t>(kNimbrelLogs); ++l) {
    const std::vector<NimbrelLogEntry>& entries = *log.entries(l);
    if (entries.size() > 5) std::abort();
    for (std::size_t i = 1; i < entries.size(); ++i) {
      if (entries[i].index >= entries[i - 1].index) std::abort();
    }
  }
  fuzz::drain_debug_log();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const NimbrelLogs logs = read_logs(std::string(reinterpret_cast<const char*>(data), size));
  const std::string once = written(logs);
  if (written(read_logs(once)) != once) std::abort();
  answer(data, size);
  return 0;
}
