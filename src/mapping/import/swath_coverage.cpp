/*
 * Packs a field's coverage files into a zip archive and merges such an archive into another
 * field's map folder. The import unpacks into a temporary folder, then handles each layer by file
 * name: tile maps are merged tile map into tile map, pass lines are appended or copied. Export and
 * import both treat the plain set as decisive and the Lintrel set as optional. Layers are merged
 * one by one into the field's own files, so a failure leaves the layers already merged in place.
 */
#include "mapping/import/swath_coverage.h"

#include <glib.h>

#include <array>
#include <cinttypes>
#include <memory>
#include <utility>

#include "debuglog/debug_log.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile_map_merge.h"
#include "io/file_listing.h"
#include "io/temp_dir.h"
#include "io/zip_file.h"
#include "mapping/drawing/vector_map.h"
#include "platform/clock.h"
#include "util/file_utils.h"

namespace veltrin::mapping {
namespace {

// Zoom and bit depth passed when the field's tile map is opened; the import's map is opened
// without them.
constexpr uint16_t kSwathZoom = 20;
constexpr uint16_t kSwathBitsPerPixel = 1;
constexpr std::array<const char*, 3> kPlainSwathFiles = {"planted.tm", "overplanted.tm", "passlines.vec"};
constexpr std::array<const char*, 3> kLintrelSwathFiles = {"planted-lnl.tm", "overplanted-lnl.tm",
                                                           "passlines-lnl.vec"};

// A file the field does not have is left out of the archive.
bool add_swath_file(veltrin::io::ZipFile& archive, const std::string& folder, const char* name) {
  const std::string path = path_join(folder, name);
  // The existence test comes first, so a missing file yields true without touching the archive;
  // false means that a file which is there could not be added.
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS) || archive.add(path)) return true;
  debug_printf(DLOG_TS "SwathExport: failed to add %s to zipfile\n", get_current_time_us(), name);
  return false;
}

// Merges the tile layer named layer + suffix + ".tm"; true when merged or
// when the import has none.
bool merge_swath_layer(const std::string& field_map_directory, const std::string& import_folder,
                       const std::string& layer, const std::string& suffix) {
  const std::string name = layer + suffix + ".tm";
  const std::string field_file = path_join(field_map_directory, name);
  const std::string import_file = path_join(import_folder, name);
  debug_printf(DLOG_TS "SwathImport: Opening field %s%s tilemap %s\n", get_current_time_us(), layer.c_str(),
               suffix.c_str(), field_file.c_str());
  // The field's map is opened before the import is looked at, so a failure here counts even when
  // the archive lacks this layer.
  const std::shared_ptr<FileTileMap> field_map = open_file_tile_map(field_file, kSwathZoom, kSwathBitsPerPixel);
  if (field_map == nullptr) {
    debug_printf(DLOG_TS "SwathImport: Failed to create field %s%s tilemap\n", get_current_time_us(), layer.c_str(),
                 suffix.c_str());
    return false;
  }
  debug_printf(DLOG_TS "SwathImport: Opening merging %s%s tilemap %s\n", get_current_time_us(), layer.c_str(),
               suffix.c_str(), import_file.c_str());
  // An archive may lack a layer, because the export leaves out files the field does not have; that
  // case ends in true below.
  const std::shared_ptr<FileTileMap> import_map =
      g_file_test(import_file.c_str(), G_FILE_TEST_IS_REGULAR) ? open_read_only_tile_map(import_file) : nullptr;
  if (import_map == nullptr) {
    debug_printf(DLOG_TS "SwathImport: No %s%s map to merge\n", get_current_time_us(), layer.c_str(),
                 suffix.c_str());
    return true;
  }
  if (merge_tile_maps(field_map, import_map, nullptr)) return true;
  debug_printf(DLOG_TS "SwathImport: Failed to merge %s%s\n", get_current_time_us(), layer.c_str(), suffix.c_str());
  return false;
}

}  // namespace

SwathExport::SwathExport(std::string field_map_directory, std::string archive_path)
    : field_map_directory_(std::move(field_map_directory)), archive_path_(std::move(archive_path)) {}

bool SwathExport::export_swath_coverage() const {
  // The import looks for the layers by bare name directly in the unpacked folder, so the entries
  // must not carry the field's folder.
  veltrin::io::ZipFile archive(archive_path_, veltrin::io::ZipFile::ZIP_JUNK_PATHS);
  for (const char* name : kPlainSwathFiles) {
    // The first plain file that cannot be added ends the export; the Lintrel files are then not
    // tried.
    if (!add_swath_file(archive, field_map_directory_, name)) return false;
  }
  // The result is dropped on purpose: add_swath_file() has logged the failure, and the plain set
  // is already in.
  for (const char* name : kLintrelSwathFiles) add_swath_file(archive, field_map_directory_, name);
  return true;
}

SwathImport::SwathImport(std::string archive_path, std::string work_folder, std::string field_map_directory)
    : archive_path_(std::move(archive_path)),
      work_folder_(std::move(work_folder)),
      field_map_directory_(std::move(field_map_directory)) {}

bool SwathImport::import_swath_coverage() const {
  // Must stay in scope until both merges are done, as they read the unpacked files from its path.
  const veltrin::io::TempDir work(work_folder_);
  if (!work.is_directory() || !veltrin::io::ZipFile(archive_path_, 0).unzip(work.path())) {
    debug_printf(DLOG_TS "SwathImport: Failed to extract data to import\n", get_current_time_us());
    return false;
  }
  const bool merged = merge_swath_maps(field_map_directory_, work.path(), "");
  // Tried only after the whole plain set went in; its result does not change what the caller gets.
  if (merged) merge_swath_maps(field_map_directory_, work.path(), "-lnl");
  return merged;
}

bool merge_swath_maps(const std::string& field_map_directory, const std::string& import_folder,
                      const std::string& suffix) {
  // Each result is stored before they are combined. Chaining the calls with && would skip the
  // later layers after the first failure.
  const bool overplanted = merge_swath_layer(field_map_directory, import_folder, "overplanted", suffix);
  const bool planted = merge_swath_layer(field_map_directory, import_folder, "planted", suffix);
  const bool pass_lines = merge_pass_lines(field_map_directory, import_folder, "passlines" + suffix + ".vec");
  return overplanted && planted && pass_lines;
}

// Loads the import before looking at the field's file, so an import that does not load can never
// replace existing lines.
bool merge_pass_lines(const std::string& field_map_directory, const std::string& import_folder,
                      const std::string& name) {
  const std::string import_file = path_join(import_folder, name);
  if (!g_file_test(import_file.c_str(), G_FILE_TEST_IS_REGULAR)) {
    debug_printf(DLOG_TS "No passlines file to import\n", get_current_time_us());
    return true;
  }
  VectorMap imported(import_file);
  if (!imported.load()) {
    debug_printf(DLOG_TS "Failed to load passlines import file\n", get_current_time_us());
    return false;
  }
  const std::string field_file = path_join(field_map_directory, name);
  if (g_file_test(field_file.c_str(), G_FILE_TEST_EXISTS)) {
    VectorMap field(field_file);
    // An unreadable field file may still hold lines, so it is not treated like an empty one and
    // the copy below is not reached.
    if (!field.load()) {
      debug_printf(DLOG_TS "Failed to load passlines existing file %s - kept, nothing merged\n",
                   get_current_time_us(), field_file.c_str());
      return false;
    }
    // Only a field with at least one line is appended to; one that loads but is empty goes on to
    // the copy.
    if (!field.lines().empty()) {
      field.append_lines(imported.lines());
      return true;
    }
  }
  debug_printf(DLOG_TS "Failed to load passlines existing file - copying import file instead of merging\n",
               get_current_time_us());
  // Reached when the field has no file or no lines, so the copy loses no pass line.
  return copy_file(import_file, field_file);
}

}  // namespace veltrin::mapping
