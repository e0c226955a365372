// The field-map data folder "./data" and the folder of one field in it, and
// the copy of the active field that tells which folder is in use.
#pragma once

#include <string>

namespace veltrin::protobuf {
class FieldConfig;
}

inline constexpr char kFieldMapDataFolder[] = "./data";

namespace FieldConfig {

// Copies the active field under the store's lock; clears field when no
// field is active.
void copy_active_field(veltrin::protobuf::FieldConfig &field);

// Makes sure "./data" and "./data/<uuid>" exist (with parents, mode 0777)
// and stores the field's folder in *path. False, with the translated text
// in *error (when given) and a debug-log line, when "." is missing or a
// folder cannot be made; *path is set only once "./data" exists.
bool field_map_directory(const veltrin::protobuf::FieldConfig &field,
                         std::string *path, std::string *error);

} // namespace FieldConfig
