// The files of a field that the companion is told of: the prescription's
// files, and the recorded files of a season window. Paths stay inside the
// field's folder "./data/<uuid>" or "./mapping": a uuid that is no uuid, or
// a prescription name that would lead elsewhere, gives no path and no files.
#pragma once

#include <cstdint>
#include <string>

namespace veltrin::accessorysync::protobuf {
class ASFieldFile;
}

namespace veltrin::protobuf {
class FieldConfig;
}

namespace veltrin::companion {

struct FieldPaths {
  std::string folder;        // "./data/<uuid>", made when missing; empty when it cannot be
  std::string prescription;  // the prescription's file; empty when there is none
};

FieldPaths field_paths(const veltrin::protobuf::FieldConfig& field);

// Appends, in name order, every regular file beside the prescription whose
// name is the prescription's file name without its extension, alone or
// followed by "." and more ("rx/north.shp": north.shp, north.shx,
// north.dbf, north.shp.xml; not northern.shp). Each has its modification
// time in whole seconds as microseconds, 0 when it cannot be read.
void add_prescription_files(const std::string& prescription, accessorysync::protobuf::ASFieldFile* answer);

// Appends, in name order, every non-empty regular file of the folder
// modified in (season_start_us, season_end_us], except the prescription
// file, names ending in "tm" or "vec" (coverage and pass lines) and
// "swath-export.xml" and "swath-export-lnl.xml".
void add_season_files(const std::string& folder, const std::string& prescription, int64_t season_start_us,
                      int64_t season_end_us, accessorysync::protobuf::ASFieldFile* answer);

}  // namespace veltrin::companion
