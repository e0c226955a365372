// Where the file a field's prescription or boundary reference names lies.
// A reference is a two-character prefix and a name: "F/" a file of the
// field's map folder, "S/" one of its "fendrix_maps" folder, "M/" one of
// "./mapping" (where the import from a USB drive puts them); any other
// prefix names a file of the field's map folder.
#pragma once

#include <string>
#include <string_view>

namespace FieldConfig {

inline constexpr char kImportMapFolder[] = "./mapping";
inline constexpr char kFendrixMapFolder[] = "fendrix_maps";

// The path of the reference's file. Empty, so that the reference loads
// nothing, when the name is empty, longer than 255 characters, starts with
// "/", holds a "..", a backslash or a NUL, or when a field's folder is
// needed and field_map_directory is empty.
std::string resolve_field_script_path(std::string_view reference, const std::string& field_map_directory);

}  // namespace FieldConfig
