// The index of this season's recorded field-map data points, by position,
// and the replay of what was recorded where the tractor is. The index is
// rebuilt from the field folders under the data folder, parsing only new or
// changed files, and cached in "field_map_index.dat" there. Owned by the
// data processing thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/change_set/config_data_snapshot.h"
#include "dataproc/monitors/field_records/field_map_index_file.h"

namespace Comm {
struct GpsFix;
}
class FieldMapParser;
struct planting_log_data_t;

// What the GUI is told of the replayed file.
struct ReplayConfigRecord {
  ThreadComm::ConfigData data;
  FieldMapFileHeader header{};
};

class FieldMapIndex {
 public:
  static constexpr double kReplayRadiusFt = 100.0;
  // Millionths of a degree around the position that a look-up searches.
  static constexpr int32_t kSearchWindow = 300;

  explicit FieldMapIndex(std::string data_folder = "./data");
  ~FieldMapIndex();
  FieldMapIndex(const FieldMapIndex&) = delete;
  FieldMapIndex& operator=(const FieldMapIndex&) = delete;

  // Rebuilds the index for the season: reads the cached file, then indexes
  // the season's field-map files that are new or changed and drops the
  // points of files that are gone; writes the file when anything changed.
  void read(int32_t season);
  // 1 when the cached file was written whole.
  int write(int32_t season);
  // Indexes one file; 1 when it was read to its end.
  int parse(FieldMapIndexFile& file, int32_t index);
  void remove_points(int32_t index);

  // The record recorded nearest the position within 100 ft, copied into
  // out; 1 when found. A new replayed file is described to the GUI through
  // target (when given). Without a position, closes the replayed file.
  int replay(const Comm::GpsFix* position, planting_log_data_t* out, ReplayConfigRecord* target);
  // Posts GUI packet 58 with the record; 1.
  int send_replay_info(const ReplayConfigRecord& record);

  const FieldMapIndexContent& content() const { return content_; }

 private:
  void load_cached(int32_t season, bool* changed);
  void scan(int32_t season, bool* changed);
  void index_file(const std::string& path, int64_t size, bool* changed);
  void close_replay();
  // The point nearest (lat, lon) within the window, -1 for none.
  int64_t nearest_point(int32_t lat, int32_t lon, double cos_lat, int64_t* score) const;
  bool open_replay_file(int32_t entry);

  std::string data_folder_;
  std::string index_path_;
  bool built_ = false;
  FieldMapIndexContent content_;
  std::unique_ptr<FieldMapParser> reader_;
  int32_t reader_entry_ = -1;
  int64_t hint_ = 0;
  int32_t sent_entry_ = -1;
};
