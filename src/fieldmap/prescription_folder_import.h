// Brings the prescriptions of an unpacked delivery into the import folder
// "./mapping", where "M/<name>" references find them: every shapefile part
// (".shp", ".shx", ".dbf", ".prj", ".cpg") and every VTLML ".xml" found
// below the folder is copied there by the field-map writer under its own
// name, replacing a file of that name; each Terravo package (".terravo")
// goes to the companion archive reader.
#pragma once

#include <string>

namespace veltrin::fieldmap {

// True when the folder held at least one prescription file and every one
// was imported; each failure is logged.
bool import_prescription_folder(const std::string& folder);

}  // namespace veltrin::fieldmap
