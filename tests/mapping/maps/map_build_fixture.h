// What the prescription and plantable map tests share: a working folder
// with a field's map folder, shapefiles and VTLML rings written into it, the mapping
// control state with a recording view, openers of tile files that cannot
// hold the map (a full tile table, failing writes, a full storage), a
// recorder of full-storage notices, and the display's units.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/planter/planter_config_init.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/prescription/shapefile_fixture.h"
#include "geo/storage/change_tracked.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/fstream_segmented_file.h"
#include "geo/storage/faulty_segmented_file.h"
#include "geo/storage/open_tile_map.h"
#include "geo/storage/tile_file_checks.h"
#include "io/safe_xml_input.h"
#include "io/storage_full.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/control/map_view_hooks.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/maps/map_build_support.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace veltrin::mapping::map_build_fixture {

inline constexpr char kFieldUuid[] = "6f1c2a4e-0000-4000-8000-0000000000b7";
inline constexpr double kSouth = 41.5;
inline constexpr double kWest = -93.5;
// Degrees of latitude per foot on the flat earth.
inline constexpr double kDegreesPerFoot = 360.0 / 131481144.0;

struct RecordingView : MapViewHooks {
  void mark_all_dirty() override { ++all_dirty; }
  int all_dirty = 0;
};

// An opener that puts a file whose tile table is full of other tiles (far
// away) at the path before opening it.
inline TileMapOpener full_table_opener() {
  return [](const std::string& path, uint16_t zoom, uint16_t bits) -> std::shared_ptr<TileMap> {
    std::vector<uint8_t> header = blank_tile_file_header(bits);
    store_u16(header.data(), tile_file::header_v12::kZoomOffset, zoom);
    for (uint32_t x = 0; x < tile_file::kSlotCount; ++x) put_tile_entry(header, x, 0, true, 0);
    store_u32(header.data(), tile_file::header_v12::kTileCountOffset, tile_file::kSlotCount);
    write_file_text(path, std::string(header.begin(), header.end()));
    return open_file_tile_map(path, zoom, bits);
  };
}

// An opener of a new file whose every write after its creation fails; with
// an error number, each failure reports it as the file-backed kind reports
// errno (ENOSPC: the storage is full).
inline TileMapOpener failing_write_opener(int error_number = 0) {
  return [error_number](const std::string& path, uint16_t zoom, uint16_t bits) -> std::shared_ptr<TileMap> {
    auto plan = std::make_shared<FaultySegmentedFile::Plan>();
    auto file = std::make_shared<FaultySegmentedFile>(std::make_shared<FStreamSegmentedFile>(path, true), plan);
    auto header = std::make_shared<FileTileMapHeader>();
    if (!header->create(file, zoom, bits)) return nullptr;
    const int first_failing = plan->calls + 1;
    plan->fail_at = first_failing;
    if (error_number != 0) {
      plan->before_call = [error_number, first_failing, path](int call) {
        if (call >= first_failing) io::note_write_error(error_number, path);
      };
    }
    return std::make_shared<FileTileMap>(header);
  };
}

// Counts the full-storage notices raised while it lives.
class StorageFullRecorder : public io::StorageFullNotice {
 public:
  StorageFullRecorder() { io::set_storage_full_notice(this); }
  ~StorageFullRecorder() override { io::set_storage_full_notice(nullptr); }
  StorageFullRecorder(const StorageFullRecorder&) = delete;
  StorageFullRecorder& operator=(const StorageFullRecorder&) = delete;
  void storage_full() override { ++raised; }
  int raised = 0;
};

// The display's units (1: metric) while it lives, the defaults' after.
class ScopedDisplayUnits {
 public:
  explicit ScopedDisplayUnits(int8_t units) { set(units); }
  ~ScopedDisplayUnits() { set(display_config_defaults.display_units); }
  ScopedDisplayUnits(const ScopedDisplayUnits&) = delete;
  ScopedDisplayUnits& operator=(const ScopedDisplayUnits&) = delete;

 private:
  static void set(int8_t units) {
    const std::lock_guard<std::mutex> lock(display_config_mutex);
    display_config.display_units = units;
  }
};

// The pixel of map at the position.
inline uint32_t pixel_at(const std::shared_ptr<TileSource>& map, const LatLon& position) {
  TileReadCache cache(4, map);
  return cache.tile_map_get_pixel(position.to_pixel(map->format.zoom));
}

// A ring as the coordinates text of a VTLML file.
inline std::string vtlml_ring(const shapefile_fixture::Ring& ring) {
  std::string text;
  for (const LatLon& point : ring) {
    char pair[64];
    std::snprintf(pair, sizeof pair, "%s%.14f,%.14f", text.empty() ? "" : " ", point.longitude, point.latitude);
    text += pair;
  }
  return text;
}

class MapBuildTest : public ::testing::Test {
 protected:
  MapBuildTest() : working_(folder_.path()) {
    field_.set_uuid(kFieldUuid);
    field_folder_ = std::string("./data/") + kFieldUuid;
    g_mkdir_with_parents((field_folder_ + "/fendrix_maps").c_str(), 0777);
    g_mkdir_with_parents("./mapping", 0777);
    config::initialise_planter_config(&config_, false);
    state_.view = &view_;
    EXPECT_TRUE(register_safe_xml_input());
    take_log_lines();
  }

  // A ring side_ft from south to north (as many degrees of longitude wide)
  // with its south-west corner east and north of the field's corner; a hole
  // runs the other way round.
  static shapefile_fixture::Ring square(double side_ft, double feet_east = 0.0, double feet_north = 0.0,
                                        bool hole = false) {
    LatLon corner;
    corner.moved_by_ft(feet_east, feet_north, LatLon{kSouth, kWest});
    return shapefile_fixture::square_ring(corner.latitude, corner.longitude, side_ft * kDegreesPerFoot, !hole);
  }
  // A position east and north of the field's corner.
  static LatLon at(double feet_east, double feet_north) {
    LatLon position;
    position.moved_by_ft(feet_east, feet_north, LatLon{kSouth, kWest});
    return position;
  }

  std::string field_file(const std::string& name) const { return field_folder_ + "/" + name; }

  TempDir folder_;
  ScopedWorkingDir working_;
  std::string field_folder_;
  protobuf::FieldConfig field_;
  config::PlanterConfig config_;
  FakeFieldMapSetServices services_;
  RecordingView view_;
  MappingControlState state_;
};

}  // namespace veltrin::mapping::map_build_fixture
