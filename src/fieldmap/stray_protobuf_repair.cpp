// Repair of older field-map files into which blocks of current-format
// records were written: records are copied while they read as planting
// records; where one does not, length-prefixed record sets with a location
// are left out until planting records read again. Whatever reads as
// neither ends the copy.
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "FieldMapData.pb.h"
#include "config/field_data/configuration_keys.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/field_map_record.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "platform/clock.h"
#include "proto/bounded_parse.h"
#include "util/byte_buffer.h"

namespace {

constexpr int kRecordFileVersion = 30;

// The input is opened a second time so that copying and probing for blocks never move in_, from
// which read_record takes the records.
struct RepairStreams {
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
  bool written = true;

  ~RepairStreams() {
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
  }
};

// The length of the block at offset when it holds a record set with a
// location within the file, else -1.
int64_t stray_block_length(std::FILE* in, int64_t offset, int64_t file_size, std::string* bytes) {
  uint8_t prefix[kFieldMapLengthBytes];
  // Fewer bytes than a length prefix left at the end of the file means there is no block.
  if (offset > file_size - int64_t{kFieldMapLengthBytes} || fseeko(in, offset, SEEK_SET) != 0 ||
      std::fread(prefix, 1, sizeof prefix, in) != sizeof prefix) {
    return -1;
  }
  ByteBuffer view(prefix, sizeof prefix, ByteBuffer::LittleEndian);
  uint32_t length = 0;
  view >> length;
  const int64_t left = file_size - offset - kFieldMapLengthBytes;
  // Checked before the resize, so a length made of unrelated bytes cannot ask for a huge buffer.
  if (length > left || length > kMaxFieldMapRecordBytes) return -1;
  bytes->resize(length);
  if (std::fread(bytes->data(), 1, length, in) != length) return -1;
  veltrin::protobuf::FieldMapDataSet set;
  // Parsing alone proves little: zero bytes parse as an empty message. Requiring a location
  // rejects that case.
  if (!veltrin::protobuf::parse_bounded(bytes->data(), bytes->size(), &set) || set.location_size() < 1) return -1;
  if (opt::d_replay) {
    debug_printf(DLOG_TS "Skipped %d bytes of protobuf data:  %" PRId64 ",%" PRId64 "\n", get_current_time_us(),
                 static_cast<int>(length), static_cast<int64_t>(set.location(0).monotonic_time_usec()),
                 static_cast<int64_t>(set.location(0).gps().gps_time_usec()));
  }
  return length;
}

}  // namespace

// Returns the number of blocks left out, plus one if an unreadable tail was dropped. 0 means that
// nothing had to be repaired or that the repair failed. The output is created only at the first
// record that does not read.
int FieldMapParser::remove_stray_protobuf(const std::string& output) {
  FieldMapConfigHolder scratch_holder;
  if (read_header(scratch_holder, nullptr, nullptr, nullptr, nullptr) != 1 || kind_ != kPlanting ||
      version_ >= kRecordFileVersion) {
    return 0;
  }
  const auto record = std::make_unique<planting_log_data_t>();
  RepairStreams streams;
  std::string block;
  int blocks = 0;
  int64_t last_failed_attempt = -1;
  for (;;) {
    int64_t start = 0;
    const int result = read_record(record.get(), 1, &start);
    if (result == 1) {
      // Before the first failure there is no output yet; those records are copied in one piece
      // when it is opened.
      if (streams.out != nullptr) {
        // The record's own bytes are copied, from its start to where reading stopped, so nothing
        // is converted or encoded again.
        streams.written = streams.written && fseeko(streams.in, start, SEEK_SET) == 0 &&
                          copy_bytes(streams.in, streams.out, position() - start);
      }
      continue;
    }
    if (opt::d_replay) {
      debug_printf(DLOG_TS "%s parsing %s at %u after %d records (%u %u %u)\n", get_current_time_us(),
                   result < 0 ? "Done" : "Error", path_.c_str(), static_cast<unsigned>(start), record_count_,
                   static_cast<unsigned>(position()), static_cast<unsigned>(file_size_), static_cast<unsigned>(blocks));
    }
    if (result < 0) break;
    // The last skip ended exactly here and the record still does not read, so neither form fits.
    // Without this test the loop would try the same position forever.
    if (last_failed_attempt == start) {
      if (opt::d_replay) {
        debug_printf(DLOG_TS "Error parsing %d bytes of remaining data at %u\n", get_current_time_us(),
                     static_cast<int>(file_size_ - start), static_cast<unsigned>(start));
      }
      // The dropped tail counts as a block, so the result is not 0 even when no record set was
      // found.
      ++blocks;
      break;
    }
    if (streams.out == nullptr) {
      streams.in = std::fopen(path_.c_str(), "rb");
      streams.out = streams.in != nullptr ? std::fopen(output.c_str(), "wb") : nullptr;
      if (streams.out == nullptr) {
        debug_printf(DLOG_TS "Error opening %s to repair %s\n", get_current_time_us(), output.c_str(), path_.c_str());
        return 0;
      }
      // Brings over the header and all records read so far. With the first failure at 5,000, bytes
      // 0 to 4,999 are copied.
      streams.written = copy_bytes(streams.in, streams.out, start);
    }
    int64_t attempt = start;
    int64_t length = 0;
    // Several blocks may follow one another. Each step passes the prefix and the block, and the
    // loop stops at the first position that holds no record set.
    while ((length = stray_block_length(streams.in, attempt, file_size_, &block)) >= 0) {
      ++blocks;
      attempt += kFieldMapLengthBytes + length;
    }
    if (opt::d_replay) {
      debug_printf(DLOG_TS "Error skipping past stray protobuf data at %u\n", get_current_time_us(),
                   static_cast<unsigned>(attempt));
    }
    // Set even when no block was found. Then attempt equals start, the next read fails at the same
    // place, and the loop ends there.
    last_failed_attempt = attempt;
    // Moves the record reader behind the blocks; without it read_record would go on from where the
    // failed read stopped.
    if (attempt >= file_size_ || fseeko(in_, attempt, SEEK_SET) != 0) break;
  }
  // No output means that no record failed, so blocks is still 0 here.
  if (streams.out == nullptr) return blocks;
  // Closed here, not in the destructor, because a failed close makes the copy incomplete. The null
  // keeps the destructor from closing it again.
  const bool closed = std::fclose(streams.out) == 0;
  streams.out = nullptr;
  if (!streams.written || !closed) {
    debug_printf(DLOG_TS "Error writing %s to repair %s\n", get_current_time_us(), output.c_str(), path_.c_str());
    std::remove(output.c_str());
    return 0;
  }
  return blocks;
}
