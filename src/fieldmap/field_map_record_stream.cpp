/*
 * Steps through a file's framed records while holding only one of them in memory. Opening fixes
 * the number of bytes left, and each good record takes its prefix and body off that count;
 * reaching zero is the normal end.
 */
#include "fieldmap/field_map_record_stream.h"

#include <sys/stat.h>

#include <array>

FieldMapRecordStream::FieldMapRecordStream() : file_(nullptr, &std::fclose) {}

FieldMapRecordStream::~FieldMapRecordStream() = default;

bool FieldMapRecordStream::open(const std::string& path, int64_t offset) {
  // Clears the failure of an earlier file too, so one stream can be used again after kBad.
  close();
  file_.reset(std::fopen(path.c_str(), "rb"));
  struct stat status {};
  if (!file_ || fstat(fileno(file_.get()), &status) != 0 || !S_ISREG(status.st_mode) || offset < 0 ||
      offset > status.st_size || fseeko(file_.get(), offset, SEEK_SET) != 0) {
    close();
    return false;
  }
  bytes_left_ = static_cast<uint64_t>(status.st_size - offset);
  return true;
}

void FieldMapRecordStream::close() {
  file_.reset();
  bytes_left_ = 0;
  failed_ = false;
  std::vector<uint8_t>().swap(record_);
}

FieldMapRecordStream::Status FieldMapRecordStream::next(veltrin::protobuf::FieldMapDataSet& set) {
  if (failed_) return Status::kBad;
  if (!file_ || bytes_left_ == 0) return Status::kEnd;
  // Stays set on each early return below, since the file position is then no longer at a record's
  // start.
  failed_ = true;
  std::array<uint8_t, kFieldMapLengthBytes> prefix{};
  if (bytes_left_ < prefix.size() || std::fread(prefix.data(), 1, prefix.size(), file_.get()) != prefix.size()) {
    return Status::kBad;
  }
  const uint32_t length = field_map_record_length(prefix);
  if (!field_map_record_length_fits(length, bytes_left_ - prefix.size())) return Status::kBad;
  record_.resize(length);
  // Catches a file that became shorter after it was opened.
  if (std::fread(record_.data(), 1, length, file_.get()) != length) return Status::kBad;
  if (!parse_field_map_record(record_, set)) return Status::kBad;
  bytes_left_ -= prefix.size() + length;
  failed_ = false;
  return Status::kRecord;
}
