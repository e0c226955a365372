// Reading the records of a field-map file straight from the file, one at a
// time, for readers that go through a file too long to hold in memory. Each
// record gets the same checks as FieldMapRecordReader's: its length against
// kMaxFieldMapRecordBytes and against the bytes the file had when opened,
// and its bytes must parse. The file may be of any length.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fieldmap/field_map_record.h"

class FieldMapRecordStream {
 public:
  using Status = FieldMapRecordReader::Status;

  FieldMapRecordStream();
  ~FieldMapRecordStream();
  FieldMapRecordStream(const FieldMapRecordStream&) = delete;
  FieldMapRecordStream& operator=(const FieldMapRecordStream&) = delete;

  // Opens the records of path that start at byte offset; false (and
  // closed) when path is no plain file that can be opened or the offset
  // lies outside it.
  bool open(const std::string& path, int64_t offset);
  void close();
  bool is_open() const { return file_ != nullptr; }

  // Reads the next record. kEnd when closed or no bytes are left; after
  // kBad every further call gives kBad.
  Status next(veltrin::protobuf::FieldMapDataSet& set);

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  uint64_t bytes_left_ = 0;
  bool failed_ = false;
  std::vector<uint8_t> record_;
};
