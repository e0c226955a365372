// Writing the queued records into the open record file: each as a 4-byte
// little-endian length and its bytes, the first after an opening with the
// system-log backlog spliced in before the record's own log part. A record
// is written whole or cut off again; a full storage is reported.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

#include "FieldMapData.pb.h"
#include "debuglog/debug_log.h"
#include "io/storage_full.h"
#include "mapping/recording/field_map_writer.h"
#include "platform/clock.h"
#include "util/protocol_packet.h"

namespace veltrin::subscriber {
namespace {

bool write_record_bytes(std::FILE* file, const void* bytes, std::size_t size) {
  return size == 0 || std::fwrite(bytes, 1, size, file) == size;
}

}  // namespace

int64_t FieldMapWriter::writeRecords(int64_t now) {
  if (!open_ || !stream_ || file_kind_ != kRecordFile) return 0;
  if (now == 0) now = clock_.monotonic_us();
  if (!checkDriveSpace(now, false) || queue_.empty()) return 0;
  int64_t total = 0;
  while (!queue_.empty() && stream_) {
    const event::FieldMapProtoDataEvent& record = queue_.front();
    const bool carries_backlog = insert_backlog_;
    std::string backlog;
    if (carries_backlog) {
      insert_backlog_ = false;
      backlog = log_collector_.takeBacklog();
    }
    const int64_t before = file_bytes_;
    if (writeRecord(record, backlog)) {
      total += file_bytes_ - before;
      if (record.logSet()) log_collector_.removeWritten(*record.logSet());
      // Ended backlog entries have reached a file now; active ones stay to
      // be carried into the next file.
      if (carries_backlog) log_collector_.forget_inactive();
    } else {
      io::note_write_error(errno, path_);
      debug_printf(DLOG_TS "FieldMapWriter: record dropped, not written to %s\n", get_current_time_us(), path_.c_str());
      if (record.logSet()) log_collector_.noteDroppedRecord(*record.logSet());
      // The backlog is still owed to the file.
      if (carries_backlog) insert_backlog_ = true;
      discardTornWrite();
    }
    queue_.pop_front();
  }
  if (total > 0) last_write_ = now;
  return total;
}

// A failed write leaves its errno (0 when no call failed).
bool FieldMapWriter::writeRecord(const event::FieldMapProtoDataEvent& record, const std::string& backlog) {
  errno = 0;
  const ProtocolPacket* packet = record.packet().get();
  const uint8_t* bytes = packet != nullptr ? packet->payload().readPointer() : nullptr;
  const uint64_t length = bytes != nullptr ? packet->payload().remaining() : 0;
  const uint64_t log_part = std::min<uint64_t>(static_cast<uint64_t>(std::max(record.logSetSize(), 0)), length);
  const uint64_t total = length + backlog.size();
  if (total > std::numeric_limits<uint32_t>::max()) return false;
  const uint32_t prefix = static_cast<uint32_t>(total);
  const uint8_t length_bytes[4] = {static_cast<uint8_t>(prefix), static_cast<uint8_t>(prefix >> 8),
                                   static_cast<uint8_t>(prefix >> 16), static_cast<uint8_t>(prefix >> 24)};
  std::FILE* file = stream_.get();
  bool written = write_record_bytes(file, length_bytes, sizeof length_bytes);
  if (backlog.empty()) {
    written = written && write_record_bytes(file, bytes, length);
  } else {
    written = written && write_record_bytes(file, bytes, length - log_part) &&
              write_record_bytes(file, backlog.data(), backlog.size()) &&
              write_record_bytes(file, bytes + (length - log_part), log_part);
  }
  if (!written || std::ferror(file) != 0) return false;
  file_bytes_ += static_cast<int64_t>(sizeof length_bytes + total);
  good_bytes_ = file_bytes_;
  return true;
}

void FieldMapWriter::discardTornWrite() {
  std::FILE* file = stream_.get();
  if (file == nullptr) return;
  if (ftruncate(fileno(file), good_bytes_) != 0) {
    // Whatever is appended after a torn record could not be read: the
    // file ends here and the next start opens a new one.
    debug_printf(DLOG_TS "FieldMapWriter: cannot cut %s back to its last record; closing it\n", get_current_time_us(),
                 path_.c_str());
    closeStream();
    open_ = false;
    force_new_file_ = true;
    if (!monitor_.activeFile().empty()) monitor_.finishFileInProgress();
    return;
  }
  std::clearerr(file);
  file_bytes_ = good_bytes_;
}

}  // namespace veltrin::subscriber
