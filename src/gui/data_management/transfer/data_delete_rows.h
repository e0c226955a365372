// The rows the data delete screen lists, each with the files it deletes:
// boundaries recorded under the field folders of "./data", prescription and
// boundary files imported into "./mapping", and the coverage of fields
// planted in an earlier season. Only real folders are entered and only
// regular files listed, so a link never leads a deletion elsewhere. File
// work: not for the GTK thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrin::protobuf {
class ClientFarmFieldConfig;
}  // namespace veltrin::protobuf

namespace Gui {

struct DataDeleteRow {
  std::string name;
  std::string year;  // "Year Created" of a recorded boundary, else empty
  std::vector<std::string> files;
  std::vector<std::string> users;  // an imported file's: the fields naming it
};

// Each "<folder>/<name>.shp" (case as written) directly in a folder of
// data_folder, folder by folder; the year is the planting season of its
// modification time.
std::vector<DataDeleteRow> recorded_boundary_rows(const std::string& data_folder, uint32_t season_start_month);
// Each "<name>.shp" and "<name>.xml" of mapping_folder.
std::vector<DataDeleteRow> imported_map_rows(const std::string& mapping_folder);
// The fields whose planted map's header dates it to a season before
// season_year, in configuration order; each row deletes the planted map
// and those of the overplanted and pass-line files that exist.
std::vector<DataDeleteRow> old_coverage_rows(const veltrin::protobuf::ClientFarmFieldConfig& fields, int season_year,
                                             uint32_t season_start_month);

// What deleting a row asks of the field-map writer: its files, with a
// shapefile's ".shx" (must go) and ".dbf" (goes when it can).
void data_delete_paths(const DataDeleteRow& row, std::vector<std::string>* paths, std::vector<std::string>* quiet);

}  // namespace Gui
