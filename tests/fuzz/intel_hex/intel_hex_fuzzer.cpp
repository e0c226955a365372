// Both Intel HEX readers on any file content. The line reader writes only
// inside its buffer, whatever addresses and counts the records claim; the
// record reader never hands out more than 32 data bytes, ends in kEnd only
// after an end-of-file record, and keeps its final result.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/firmware/hex_file.h"
#include "comm/firmware/intel_hex_reader.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using veltrin::bootloader::flash::HexFile;
using veltrin::bootloader::flash::HexRecord;
using veltrin::bootloader::flash::HexRecordResult;

// Just over 64 KiB, so both the low addresses and the first extended segment land.
constexpr std::size_t kBufferSize = 0x10010;

void check_records(const std::string& path) {
  HexFile file(path);
  HexRecord record;
  HexRecordResult result;
  bool end_record = false;
  while ((result = file.next_record(record)) == HexRecordResult::kRecord) {
    if (record.count > HexRecord::kMaxData) std::abort();
    for (std::size_t i = record.count; i < record.data.size(); ++i) {
      if (record.data[i] != 0) std::abort();
    }
    end_record = end_record || record.type == 1;
  }
  if (result == HexRecordResult::kEnd && !end_record) std::abort();
  if (file.next_record(record) != result) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  file.assign(data, size);
  std::vector<uint8_t> buffer(kBufferSize);
  const int result = Comm::read_intel_hex_file(file.path(), buffer);
  if (result != 0 && result != -1) std::abort();
  check_records(file.path());
  fuzz::drain_debug_log();
  return 0;
}
