// The maps the mapping control thread keeps for the selected field: the
// planted and overplanted coverage with their drawing blocks, the cloud
// coverage and the pass lines. Loads them when a field is chosen or the
// mode changes, closes them without racing planter control, and deletes
// the coverage on request or when a scheduled delete finds it near.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "geo/map_point.h"
#include "mapping/control/field_map_set_coverage.h"

namespace veltrin::mapping {

class FieldMapLoaders;
class FieldMapSetServices;
class LineBetweenPassesRenderer;
class PlantedBlocks;
class ProcessOverplanted;
class VectorMap;
class VectorMapAccessor;
struct MappingControlState;
struct SeedSample;

class FieldMapSet {
 public:
  // Clock and planter-control / GUI / comm posts are injected for tests;
  // loaders (null: none) load and close the prescription and plantable maps.
  FieldMapSet(MappingControlState& state, FieldMapSetServices& services, FieldMapLoaders* loaders = nullptr);
  ~FieldMapSet();
  FieldMapSet(const FieldMapSet&) = delete;
  FieldMapSet& operator=(const FieldMapSet&) = delete;

  // false: not a packet of the set. The caller still owns the packet.
  bool handle(int32_t type, void* packet);
  // The swath data mode change and the scheduled delete decision of a
  // seed sample.
  void on_location(const SeedSample& sample);
  // A sample that restarts the history: both trackers take its time and
  // the pass lines start over.
  void restart_at(uint64_t time_us);
  // The delete path, when an auto-reset is pending or a delete was asked.
  void after_packet();
  // Closing: every map of the set is closed, the coverage first.
  void reset_all();

  // Null until the first planting sample is drawn.
  PlantedBlocks* planted_blocks() { return planted_blocks_.get(); }
  PlantedBlocks* overplanted_blocks() { return overplanted_blocks_.get(); }
  // Both, where they exist.
  void set_history_distance_ft(float feet);
  ProcessOverplanted* overplant_detector() { return overplant_detector_.get(); }
  // Creates the missing blocks (the planted map must be open), stamping
  // each file's date first; on_create gets each new one with its mapping
  // I/O slot.
  void ensure_blocks(const std::function<void(PlantedBlocks&, int32_t slot)>& on_create);
  bool planted_map_open() const { return coverage_.planted() != nullptr; }
  bool planting_seen = false;
  GenericRectangle<MapPoint>* planted_dirty() { return coverage_.planted_dirty(); }
  GenericRectangle<MapPoint>* cloud_dirty() { return coverage_.cloud_dirty(); }
  const CoverageMaps& coverage() const { return coverage_; }
  uint8_t swath_data_mode() const { return swath_data_mode_; }
  // Null while not loaded; the planting lines only in sidedress mode. The
  // map view sets their bounds and draws them.
  VectorMapAccessor* pass_line_accessor() const { return pass_line_accessor_.get(); }
  VectorMapAccessor* planting_line_accessor() const { return planting_line_accessor_.get(); }

 private:
  void field_changed(const protobuf::FieldConfig& field);
  // The field's prescription or boundary map loaded (1) or not (0); 0 without loaders.
  int32_t load_prescription();
  int32_t load_boundary();
  void field_config(const protobuf::FieldConfig& field);
  void planter_config(const config::ConfigRef& config);
  void delete_swath_data(int32_t value);
  void swath_maps_busy();
  void swath_maps_ready();
  void current_season(int32_t season);

  void reset_swath_maps();
  bool load_maps(int32_t season);
  // The planted map, then the old-coverage check against season.
  bool load_planted(int32_t season);
  bool load_pass_lines();
  void load_planting_lines();
  void send_swath_map();
  void run_delete_path();
  void delete_coverage_files();
  bool sidedress() const;
  float edge_probe_factor() const;

  MappingControlState& state_;
  FieldMapSetServices& services_;
  FieldMapLoaders* loaders_;
  protobuf::FieldConfig field_;
  config::ConfigRef config_;
  CoverageMaps coverage_;
  std::shared_ptr<PlantedBlocks> planted_blocks_;
  std::shared_ptr<PlantedBlocks> overplanted_blocks_;
  std::unique_ptr<ProcessOverplanted> overplant_detector_;
  std::shared_ptr<VectorMap> pass_lines_;
  std::unique_ptr<VectorMapAccessor> pass_line_accessor_;
  // Along the planter's left and right edges.
  std::shared_ptr<LineBetweenPassesRenderer> line_renderers_[2];
  std::shared_ptr<VectorMap> planting_lines_;
  std::unique_ptr<VectorMapAccessor> planting_line_accessor_;
  bool busy_ = false;
  bool delete_scheduled_ = false;
  uint8_t swath_data_mode_ = 0;
};

}  // namespace veltrin::mapping
