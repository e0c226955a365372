// The pass lines of a field: polylines of map points kept in memory and
// appended to a ".vec" file as each is finished. The file is a
// little-endian u32 version (3) followed by records {u32 n, n x (u32 x,
// u32 y)} to its end. Mapping control thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "geo/map_point.h"

namespace veltrin::mapping {

// A line in progress: the simplified points that will be stored, and the
// trail shown while it grows.
struct ActiveLine {
  std::vector<MapPoint> saved;
  std::vector<MapPoint> displayed;
};

inline constexpr uint32_t kVectorMapVersion = 3;

class VectorMap {
 public:
  // Opens path for reading and appending, creating it when missing; a file
  // that cannot be opened leaves the map in memory only.
  explicit VectorMap(std::string path);
  // Finishes (and so stores) every line in progress.
  ~VectorMap();
  VectorMap(const VectorMap&) = delete;
  VectorMap& operator=(const VectorMap&) = delete;

  // Reads the file into the stored lines, replacing them and the lines in
  // progress. True for an empty file or a whole read; only a read that
  // found lines logs "Loaded vector map". A file of another version fails,
  // is logged once and leaves memory as it was; it is never written, so the
  // map works in memory only. A record cut short fails the load, keeping
  // the lines before it and what was read of it; the file is then cut back
  // to its last whole record, so that appends go on from there.
  bool load();
  // After a load: whether finished lines reach the file (not when it could
  // not be opened or cut back, or is of another version).
  bool stores_lines() const { return file_ != nullptr && state_ == FileState::kWritable; }
  // The handle stays valid until the line is finished.
  ActiveLine* start_line();
  // Stores the line and appends it to the file; an unknown handle is ignored.
  void finish_line(ActiveLine* line);
  // Stores each line after the others and appends it to the file.
  void append_lines(const std::vector<std::vector<MapPoint>>& lines);

  const std::vector<std::vector<MapPoint>>& lines() const { return lines_; }
  const std::list<ActiveLine>& active() const { return active_; }
  const std::string& path() const { return path_; }

 private:
  enum class FileState { kUnchecked, kWritable, kForeign };
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  // Reads the records after the version word of a file of size bytes.
  bool load_records(int64_t size);
  // Cuts the file back to size bytes (its whole records).
  void cut_back(int64_t size);
  void append_record(const std::vector<MapPoint>& line);

  std::string path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  FileState state_ = FileState::kUnchecked;
  std::vector<std::vector<MapPoint>> lines_;
  std::list<ActiveLine> active_;
};

}  // namespace veltrin::mapping
