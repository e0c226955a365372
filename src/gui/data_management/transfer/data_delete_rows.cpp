/*
 * Collects the rows of deletable data from disk and works out which file paths a chosen row stands
 * for. Three functions scan different places, namely boundary folders, the imported-map folder and
 * the configured fields' coverage files, and each returns rows with a name and the files behind
 * it. data_delete_paths then expands such a row with the companion files of a shapefile. The scans
 * leave the files unchanged, and the shared helpers accept real directories and regular files but
 * no symbolic links.
 */
#include "gui/data_management/transfer/data_delete_rows.h"

#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "config/crops/planting_season.h"
#include "config/field_data/field_map_folder.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/open_tile_map.h"
#include "io/directory_reader.h"
#include "platform/local_time.h"

namespace Gui {

namespace {

// Counts the dot and three letters, as in ".shp". The helpers cut and compare exactly this many
// characters, so a longer or shorter extension wouldn't work with them.
constexpr std::size_t kDeleteExtensionLength = 4;

bool delete_row_has_extension(const std::string& name, const char* extension) {
  // The length test comes first because the subtraction is unsigned and would wrap for names under
  // four characters. The comparison is case-sensitive.
  return name.size() > kDeleteExtensionLength - 1 &&
         name.compare(name.size() - kDeleteExtensionLength, kDeleteExtensionLength, extension) == 0;
}

// lstat doesn't follow links, so a symbolic link counts as neither a folder nor a file. The caller
// also gets the filled status, which recorded_boundary_rows uses for the file's time.
bool delete_row_entry_is(const std::string& path, bool folder, struct stat* status) {
  if (lstat(path.c_str(), status) != 0) return false;
  return folder ? S_ISDIR(status->st_mode) : S_ISREG(status->st_mode);
}

std::string delete_row_season_of(time_t when, uint32_t start_month) {
  struct tm local {};
  if (!local_time(when, &local)) return {};
  // struct tm counts years from 1900 and months from 0, so 114 and 2 become 2014 and 3 before the
  // season is computed.
  return std::to_string(veltrin::config::planting_season(local.tm_year + 1900, local.tm_mon + 1, start_month));
}

// The path must hold at least four characters; data_delete_paths ensures this by testing for
// ".shp" first. "a/b.shp" with ".shx" gives "a/b.shx".
std::string delete_row_with_extension(const std::string& path, const char* extension) {
  return path.substr(0, path.size() - kDeleteExtensionLength) + extension;
}

}  // namespace

// Looks exactly one level down: shapefiles directly in data_folder are passed over, as are deeper
// folders.
std::vector<DataDeleteRow> recorded_boundary_rows(const std::string& data_folder, uint32_t season_start_month) {
  std::vector<DataDeleteRow> rows;
  veltrin::io::DirectoryReader folders(data_folder);
  while (const char* folder = folders.next()) {
    const std::string folder_path = data_folder + "/" + folder;
    struct stat status {};
    if (!delete_row_entry_is(folder_path, true, &status)) continue;
    veltrin::io::DirectoryReader files(folder_path);
    while (const char* entry = files.next()) {
      const std::string name = entry;
      const std::string path = folder_path + "/" + name;
      // This check overwrites the folder's status with the file's, so the season below comes from
      // the shapefile's own modification time.
      if (!delete_row_has_extension(name, ".shp") || !delete_row_entry_is(path, false, &status)) continue;
      rows.push_back({name.substr(0, name.size() - kDeleteExtensionLength),
                      delete_row_season_of(status.st_mtime, season_start_month),
                      {path},
                      {}});
    }
  }
  return rows;
}

std::vector<DataDeleteRow> imported_map_rows(const std::string& mapping_folder) {
  std::vector<DataDeleteRow> rows;
  veltrin::io::DirectoryReader files(mapping_folder);
  while (const char* entry = files.next()) {
    const std::string name = entry;
    const std::string path = mapping_folder + "/" + name;
    struct stat status {};
    // Both kinds give a row of their own, so "north.shp" and "north.xml" appear as two rows named
    // "north". The season stays empty.
    if (!delete_row_has_extension(name, ".shp") && !delete_row_has_extension(name, ".xml")) continue;
    if (!delete_row_entry_is(path, false, &status)) continue;
    rows.push_back({name.substr(0, name.size() - kDeleteExtensionLength), {}, {path}, {}});
  }
  return rows;
}

std::vector<DataDeleteRow> old_coverage_rows(const veltrin::protobuf::ClientFarmFieldConfig& fields, int season_year,
                                             uint32_t season_start_month) {
  std::vector<DataDeleteRow> rows;
  for (const veltrin::protobuf::ClientConfig& client : fields.client()) {
    for (const veltrin::protobuf::FarmConfig& farm : client.farm()) {
      for (const veltrin::protobuf::FieldConfig& field : farm.field()) {
        // The paths without making the field's folder.
        const std::string planted = FieldConfig::field_folder_file(field.uuid(), "planted.tm");
        struct stat status {};
        if (planted.empty() || !delete_row_entry_is(planted, false, &status)) continue;
        const std::shared_ptr<veltrin::mapping::FileTileMap> map = veltrin::mapping::open_read_only_tile_map(planted);
        if (!map || !map->header()) continue;
        // The date comes from the map's header, not from the file's time. With season_year 2014, a
        // map of season 2013 is listed and one of 2014 is left out.
        const int season =
            veltrin::config::planting_season(map->header()->year(), map->header()->month(), season_start_month);
        if (season >= season_year) continue;
        DataDeleteRow row{field.name(), {}, {planted}, {}};
        for (const char* other : {"overplanted.tm", "passlines.vec"}) {
          const std::string path = FieldConfig::field_folder_file(field.uuid(), other);
          // These files are optional, so just those present join the planted map in the row.
          if (delete_row_entry_is(path, false, &status)) row.files.push_back(path);
        }
        rows.push_back(std::move(row));
      }
    }
  }
  return rows;
}

// Appends to both lists without clearing them, so several rows can be gathered in turn. "a.shp"
// adds "a.shp" and "a.shx" to paths and "a.dbf" to quiet, without checking that the companions
// exist; other files add just themselves.
void data_delete_paths(const DataDeleteRow& row, std::vector<std::string>* paths, std::vector<std::string>* quiet) {
  for (const std::string& file : row.files) {
    paths->push_back(file);
    if (!delete_row_has_extension(file, ".shp")) continue;
    paths->push_back(delete_row_with_extension(file, ".shx"));
    quiet->push_back(delete_row_with_extension(file, ".dbf"));
  }
}

}  // namespace Gui
