// The coverage maps of the selected field: the planted map with the cloud
// coverage shown beside it, the overplanted map, their dirty rectangles,
// the season of the planted file and the prompt about old coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geo/map_point.h"

namespace veltrin::protobuf {
class FieldConfig;
}

namespace veltrin::mapping {

class FieldMapSetServices;
class FileTileMap;
class WeakMemoryTileMap;

// The coverage file names of a swath data mode.
struct CoverageFileNames {
  const char* planted;
  const char* overplanted;
  const char* pass_lines;
};
CoverageFileNames coverage_file_names(bool sidedress);

// The path of name in the field's folder, the folder made when missing;
// empty when the field has no id fit for a folder name.
std::string field_map_set_path(const protobuf::FieldConfig& field, const char* name);

inline constexpr uint16_t kCoverageZoom = 20;
inline constexpr uint16_t kCoverageBitsPerPixel = 1;

class CoverageMaps {
 public:
  explicit CoverageMaps(FieldMapSetServices& services);
  ~CoverageMaps();
  CoverageMaps(const CoverageMaps&) = delete;
  CoverageMaps& operator=(const CoverageMaps&) = delete;

  // Opens or creates the planted map, gives it to mapping I/O slot 0, makes
  // an empty cloud map and takes the season of the file's date stamp;
  // logs and fails without a field or a usable file.
  bool load_planted(const protobuf::FieldConfig& field, bool sidedress, uint32_t season_start_month);
  // The same for the overplanted map and slot 1.
  bool load_overplanted(const protobuf::FieldConfig& field, bool sidedress);
  // Drops the planted and cloud maps (slot 0 emptied) and their rectangles.
  void release_planted();
  // Drops the overplanted map (slot 1 emptied) and its rectangle.
  void release_overplanted();

  // Prompts once per load when the planted file is from a season before
  // season, except in test-stand mode.
  void check_old_coverage(int32_t season, uint8_t swath_data_mode);
  void mark_prompt_done() { prompt_done_ = true; }

  const std::shared_ptr<FileTileMap>& planted() const { return planted_; }
  const std::shared_ptr<WeakMemoryTileMap>& cloud() const { return cloud_; }
  const std::shared_ptr<FileTileMap>& overplanted() const { return overplanted_; }
  // Null while the matching map is not held.
  GenericRectangle<MapPoint>* planted_dirty() const { return planted_dirty_.get(); }
  GenericRectangle<MapPoint>* cloud_dirty() const { return cloud_dirty_.get(); }
  GenericRectangle<MapPoint>* overplanted_dirty() const { return overplanted_dirty_.get(); }
  // 0 while no planted map is held.
  int32_t season() const { return season_; }

 private:
  FieldMapSetServices& services_;
  std::shared_ptr<FileTileMap> planted_;
  std::shared_ptr<WeakMemoryTileMap> cloud_;
  std::shared_ptr<FileTileMap> overplanted_;
  std::unique_ptr<GenericRectangle<MapPoint>> planted_dirty_;
  std::unique_ptr<GenericRectangle<MapPoint>> cloud_dirty_;
  std::unique_ptr<GenericRectangle<MapPoint>> overplanted_dirty_;
  int32_t season_ = 0;
  bool prompt_done_ = false;
};

}  // namespace veltrin::mapping
