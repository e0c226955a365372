/*
 * Opens, holds and releases the coverage maps of one field and keeps the mapping I/O slots in step
 * with them. A load turns field and mode into a path, opens the file and hands the same shared map
 * to its slot; the release empties the slot again. Loading the planted map also sets up the cloud
 * map and the season, which the old-coverage check later compares with the current one, so that
 * check does nothing until a planted map is loaded.
 */
#include "mapping/control/field_map_set_coverage.h"

#include <cinttypes>

#include "ClientFarmFieldConfig.pb.h"
#include "config/field_data/field_map_folder.h"
#include "config/crops/planting_season.h"
#include "debuglog/debug_log.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/memory_tile_map.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/io/mapping_io_thread.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr char kOldCoveragePrompt[] =
    "It appears that you have old coverage maps for this field. It is recommended that you delete last year's data.";
// The data delete screen, opened on every field's data.
constexpr GuiJumpAction kDataDeleteScreen{67, -1, 3};

// Both coverage files are opened with the same zoom and bit depth. A failure is logged here with
// its path, so callers just return false on null.
std::shared_ptr<FileTileMap> open_coverage(const std::string& path) {
  auto map = open_file_tile_map(path, kCoverageZoom, kCoverageBitsPerPixel);
  if (!map) debug_printf(DLOG_TS "ERROR mapping %s\n", get_current_time_us(), path.c_str());
  return map;
}

}  // namespace

CoverageFileNames coverage_file_names(bool sidedress) {
  if (sidedress) return {"planted-lnl.tm", "overplanted-lnl.tm", "passlines-lnl.vec"};
  return {"planted.tm", "overplanted.tm", "passlines.vec"};
}

// The folder lookup comes first because its empty result marks a field without a usable id; the
// map path is asked for only after that.
std::string field_map_set_path(const protobuf::FieldConfig& field, const char* name) {
  if (FieldConfig::field_folder_file(field.uuid(), name).empty()) return {};
  return FieldConfig::field_map_file_path(field, name);
}

CoverageMaps::CoverageMaps(FieldMapSetServices& services) : services_(services) {}

CoverageMaps::~CoverageMaps() = default;

bool CoverageMaps::load_planted(const protobuf::FieldConfig& field, bool sidedress, uint32_t season_start_month) {
  // Cleared before the steps that can fail, so a failed load leaves season 0 and the old-coverage
  // check stays quiet.
  season_ = 0;
  planted_dirty_ = std::make_unique<GenericRectangle<MapPoint>>();
  cloud_dirty_ = std::make_unique<GenericRectangle<MapPoint>>();
  const std::string path = field_map_set_path(field, coverage_file_names(sidedress).planted);
  if (path.empty()) {
    debug_printf(DLOG_TS "WARNING, field name not set for planted raster\n", get_current_time_us());
    return false;
  }
  planted_ = open_coverage(path);
  if (!planted_) return false;
  // The cloud map takes its format from the planted map just opened, so both share one zoom and
  // pixel layout.
  cloud_ = std::make_shared<WeakMemoryTileMap>(planted_->format);
  services_.set_io_map(kPlantedMapSlot, planted_, field.uuid());
  // Each successful load allows one new prompt, even when the same field is loaded again.
  prompt_done_ = false;
  const FileTileMapHeader& header = *planted_->header();
  season_ = config::planting_season(header.year(), header.month(), season_start_month);
  return true;
}

bool CoverageMaps::load_overplanted(const protobuf::FieldConfig& field, bool sidedress) {
  overplanted_dirty_ = std::make_unique<GenericRectangle<MapPoint>>();
  const std::string path = field_map_set_path(field, coverage_file_names(sidedress).overplanted);
  if (path.empty()) {
    debug_printf(DLOG_TS "WARNING, field name not set for overplanted raster\n", get_current_time_us());
    return false;
  }
  overplanted_ = open_coverage(path);
  if (!overplanted_) return false;
  services_.set_io_map(kOverplantedMapSlot, overplanted_, field.uuid());
  return true;
}

// The map is shared, so dropping this handle and the slot's does not close the file while another
// holder, such as planter control, still keeps one.
void CoverageMaps::release_planted() {
  planted_.reset();
  planted_dirty_.reset();
  cloud_dirty_.reset();
  services_.set_io_map(kPlantedMapSlot, nullptr, "");
  cloud_.reset();
  season_ = 0;
}

void CoverageMaps::release_overplanted() {
  overplanted_.reset();
  overplanted_dirty_.reset();
  services_.set_io_map(kOverplantedMapSlot, nullptr, "");
}

void CoverageMaps::check_old_coverage(int32_t season, uint8_t swath_data_mode) {
  // A file of season 2023 prompts when the current season is 2024, but not when it is 2023. An
  // early return leaves prompt_done_ as it was, so a later call with a newer season can still
  // prompt.
  if (prompt_done_ || season_ == 0 || season_ >= season || swath_data_mode == kSwathModeTestStand) return;
  services_.post_gui_popup(kOldCoveragePrompt, kDataDeleteScreen);
  prompt_done_ = true;
}

}  // namespace veltrin::mapping
