// Reader of older field-map files: the text header with the configuration
// it records, then the planting records one by one, a repair that cuts
// blocks of current-format records out of such a file and one that
// recalculates its populations. One parser belongs to one thread and one
// file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class RecordReplayer;
struct FieldMapConfigHolder;
struct planting_log_data_t;

class FieldMapParser {
 public:
  static constexpr int kPlanting = 1;
  static constexpr int kSidedress = 2;
  static constexpr int kUnknownVersion = -999;
  static constexpr int kMaxRecords = 1'000'000;

  FieldMapParser(std::string path, int kind, int version, int revision);
  ~FieldMapParser();
  FieldMapParser(const FieldMapParser&) = delete;
  FieldMapParser& operator=(const FieldMapParser&) = delete;

  void close();
  // 1 when open (logged failure: 0).
  int open();
  // The read offset; 0 when not open.
  int64_t position() const;

  // Reads the header up to its "[Data]" line; 1 when it was a field-map
  // header with a version, the stream then at the first record. The
  // holder's planter configuration is replaced by a default one first.
  // Outputs may be null; rum_rows is 54 flags.
  int read_header(FieldMapConfigHolder& holder, int* version, int* revision, int* quarnel, int32_t* rum_rows);

  // Reads one planting record: *offset non-zero places the stream there
  // first, zero returns the record's start through it. 1: read; 0: an
  // invalid record or misuse (logged); -1: no more records or not a
  // planting field map. full 0 reads only the leading fields and the
  // Lintrel status.
  int read_record(planting_log_data_t* record, int full, int64_t* offset);

  // Writes the file without the current-format record blocks found where a
  // record should start to output; returns the number of blocks left out
  // (a damaged tail counts as one). Output exists only when the result is
  // at least 1.
  int remove_stray_protobuf(const std::string& output);

  // For planting files of record versions 16 to 29 recorded by software
  // 8.51.54 to 8.51.86, 8.80.x or 8.81.0 to 8.81.3 only: writes the header
  // and every readable record to output, each record's population
  // recalculated from the replayer's sums after replaying it; invalid
  // records are left out. 1 when any population changed, else 0; 0 also
  // when output could not be written whole (and is then removed).
  int recalculate_population(const std::string& output, RecordReplayer& replayer);

  // Copies length bytes of in to out; false when a read or write failed.
  bool copy_bytes(std::FILE* in, std::FILE* out, int64_t length);

  int kind() const { return kind_; }
  const std::string& software_version() const { return software_version_; }

 private:
  int header_line(const std::string& line, FieldMapConfigHolder& holder, int32_t* rum_rows);

  std::string path_;
  int kind_;
  int version_;
  int revision_;
  bool header_parsed_ = false;
  int record_count_ = 0;
  std::string software_version_;
  int quarnel_ = 0;
  std::FILE* in_ = nullptr;
  int64_t file_size_ = 0;
  std::vector<char> scratch_;
};
