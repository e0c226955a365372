// Fendrix map references: the files a field's prescription or boundary
// reference names, and the references a field can choose from. A reference
// is a two-character prefix and a name: "F/" a file of the field's map
// folder, "S/" one of its "fendrix_maps" folder, "M/" one of "./mapping"
// (where the import from a USB drive puts them); any other prefix names a
// file of the field's map folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace FieldConfig {

inline constexpr char kImportMapFolder[] = "./mapping";
inline constexpr char kFendrixMapFolder[] = "fendrix_maps";

// The path of the reference's file, with every backslash turned into "/".
// A reference of fewer than two characters is returned unchanged. Empty,
// so that the reference loads nothing, when the name is empty, longer than
// 255 characters, starts with "/" or holds a ".." component or a NUL (once
// its backslashes are "/"), or when a field's folder is needed and
// field_map_directory is empty.
std::string resolve_fendrix_map_path(std::string_view reference, const std::string& field_map_directory);

// The translated "None", then the references of the field's map folder
// ("F/") and of "./mapping" ("M/"), in the order each folder lists its
// entries: a name holding ".xml" (any case) gives the name up to and with
// its last ".xml", and one holding ".shp" (any case) the name before its
// last ".shp". A missing folder gives nothing.
std::vector<std::string> list_fendrix_maps(const std::string& field_map_directory);

}  // namespace FieldConfig
