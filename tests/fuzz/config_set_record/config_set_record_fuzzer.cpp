// The manifest and journal reader on any bytes, as both kinds, once as
// they are and once sealed with the end line whose CRC-32 matches them (so
// the lines behind the CRC check are reached too): a record it accepts
// stays within the bounds and formats back to the same bytes.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "config_manager/config_set_record.h"

namespace {

void check(std::string_view bytes) {
  for (const ThreadComm::SetRecordKind kind : {ThreadComm::SetRecordKind::kManifest, ThreadComm::SetRecordKind::kJournal}) {
    std::vector<ThreadComm::SetFileEntry> entries;
    if (!ThreadComm::parse_set_record(kind, bytes, &entries)) {
      if (!entries.empty()) std::abort();
      continue;
    }
    if (entries.empty() || entries.size() > ThreadComm::kMaxSetRecordEntries) std::abort();
    if (ThreadComm::format_set_record(kind, entries) != bytes) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  char end[32];
  std::snprintf(end, sizeof end, "end %08" PRIx32 "\n", ThreadComm::digest_of(bytes).crc);
  check(std::string(bytes) + end);
  return 0;
}
