// The field-map data folder "./data", the folder of one field in it (named
// by the field's uuid), the names of the map files inside, the deletion of
// a field's coverage and the move of folders older software named by the
// field's unique name. The copy of the active field tells which folder is
// in use.
#pragma once

#include <string>
#include <string_view>

namespace veltrin::protobuf {
class FieldConfig;
}

inline constexpr char kFieldMapDataFolder[] = "./data";

namespace FieldConfig {

// Copies the active field under the store's lock; clears field when no
// field is active.
void copy_active_field(veltrin::protobuf::FieldConfig& field);

// Makes sure "./data" and "./data/<uuid>" exist (with parents, mode 0777)
// and stores the field's folder in *path (when given). False, with the
// translated text in *error (when given) and a debug-log line, when "." is
// missing or a folder cannot be made; *path is set only once "./data"
// exists. False, with nothing made, set or logged, when the uuid does not
// pass is_uuid_text (no field is selected, for one).
bool field_map_directory(const veltrin::protobuf::FieldConfig& field, std::string* path, std::string* error);

// "./data/<uuid>/<name>"; the field's folder is created when nothing
// exists at its path (a failure shows in the caller's file operation).
// Empty, with nothing made, when the uuid does not pass is_uuid_text.
std::string field_map_file_path(const veltrin::protobuf::FieldConfig& field, const char* name);

// "./data/<uuid>/<file_name>" when uuid passes is_uuid_text and file_name
// is one plain file name (is_plain_file_name); empty otherwise. Creates
// nothing: the data logging thread makes missing folders when it opens.
std::string field_folder_file(std::string_view uuid, std::string_view file_name);

// The map files of a field. The mapping control thread passes its own copy
// of the selected field for the prescription and plantable-area maps.
std::string prescription_tm_path(const veltrin::protobuf::FieldConfig& field);
std::string prescription_fm_path(const veltrin::protobuf::FieldConfig& field);
std::string plantable_tm_path(const veltrin::protobuf::FieldConfig& field);
std::string plantable_fm_path(const veltrin::protobuf::FieldConfig& field);
// Seeding coverage.
std::string planted_path(const veltrin::protobuf::FieldConfig& field);
std::string overplanted_path(const veltrin::protobuf::FieldConfig& field);
std::string passlines_path(const veltrin::protobuf::FieldConfig& field);
// Coverage recorded in the Lintrel liquid coverage mode.
std::string planted_lnl_path(const veltrin::protobuf::FieldConfig& field);
std::string overplanted_lnl_path(const veltrin::protobuf::FieldConfig& field);
std::string passlines_lnl_path(const veltrin::protobuf::FieldConfig& field);

// Removes the field's three coverage files of the coverage mode in force
// (the store's links tell whether it is the Lintrel liquid mode); missing
// files, and every file of a field without a uuid of uuid shape, are
// skipped.
void delete_field_coverage_files(const veltrin::protobuf::FieldConfig& field);

// Under the store's lock, for every field, deleted ones included: when
// nothing exists at "./data/<uuid>" and something at
// "./data/<unique name>", the latter is renamed to the former. Only a
// uuid of uuid shape and a unique name that is one plain folder name
// reach a path.
void migrate_field_data_directories();

}  // namespace FieldConfig
