#include "config/field_data/field_map_folder.h"

#include <glib.h>
#include <glib/gstdio.h>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/cff/store/uuid_text.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "util/file_name_check.h"

namespace FieldConfig {
namespace {

constexpr int kFolderMode = 0777;

bool fail(const char* text, std::string* error) {
  if (error != nullptr) *error = translate(text);
  return false;
}

std::string data_folder_entry(const std::string& name) { return std::string(kFieldMapDataFolder) + "/" + name; }

bool exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

// The folder of a field stored under its unique name, moved to its uuid.
// A unique name that is not one plain folder name ("..", "a/b") would name
// something outside "./data" or "./data" itself: it is never moved.
void migrate_field_folder(const pb::FieldConfig& field) {
  if (!is_uuid_text(field.uuid()) || field.unique_name().empty()) return;
  const std::string target = data_folder_entry(field.uuid());
  const std::string source = data_folder_entry(field.unique_name());
  if (exists(target) || !exists(source)) return;
  if (is_plain_file_name(field.unique_name()) && g_rename(source.c_str(), target.c_str()) == 0) {
    debug_printf(DLOG_TS "Renamed field data directory from %s to %s\n", get_current_time_us(), source.c_str(),
                 target.c_str());
  } else {
    debug_printf(DLOG_TS "Error renaming directory %s to %s\n", get_current_time_us(), source.c_str(), target.c_str());
  }
}

}  // namespace

void copy_active_field(veltrin::protobuf::FieldConfig& field) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  if (const pb::FieldConfig* selected = selected_field(s)) {
    field = *selected;
  } else {
    field.Clear();
  }
}

bool field_map_directory(const veltrin::protobuf::FieldConfig& field, std::string* path, std::string* error) {
  if (!is_uuid_text(field.uuid())) return false;
  if (!g_file_test(kFieldMapDataFolder, G_FILE_TEST_IS_DIR)) {
    if (!g_file_test(".", G_FILE_TEST_IS_DIR)) {
      debug_printf(DLOG_TS "Field map directory (%s) does not exist.\n", get_current_time_us(), ".");
      return fail("Field map data storage drive error.", error);
    }
    if (g_mkdir_with_parents(kFieldMapDataFolder, kFolderMode) != 0) {
      debug_printf(DLOG_TS "Error creating field map directory (%s).\n", get_current_time_us(), kFieldMapDataFolder);
      return fail("Error creating base field map directory.", error);
    }
  }
  const std::string folder = data_folder_entry(field.uuid());
  if (path != nullptr) *path = folder;
  if (g_mkdir_with_parents(folder.c_str(), kFolderMode) != 0) {
    debug_printf(DLOG_TS "Error creating directory %s\n", get_current_time_us(), folder.c_str());
    return fail("Error creating field map directory.", error);
  }
  return true;
}

std::string field_map_file_path(const veltrin::protobuf::FieldConfig& field, const char* name) {
  if (!is_uuid_text(field.uuid())) return {};
  const std::string folder = data_folder_entry(field.uuid());
  if (!exists(folder)) g_mkdir_with_parents(folder.c_str(), kFolderMode);
  return folder + "/" + name;
}

std::string field_folder_file(std::string_view uuid, std::string_view file_name) {
  const std::string folder_name(uuid);
  if (!is_uuid_text(folder_name) || !is_plain_file_name(file_name)) return {};
  return data_folder_entry(folder_name) + "/" + std::string(file_name);
}

std::string prescription_tm_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "prescription.tm");
}

std::string prescription_fm_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "prescription.fm");
}

std::string plantable_tm_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "plantable.tm");
}

std::string plantable_fm_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "plantable.fm");
}

std::string planted_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "planted.tm");
}

std::string overplanted_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "overplanted.tm");
}

std::string passlines_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "passlines.vec");
}

std::string planted_lnl_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "planted-lnl.tm");
}

std::string overplanted_lnl_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "overplanted-lnl.tm");
}

std::string passlines_lnl_path(const veltrin::protobuf::FieldConfig& field) {
  return field_map_file_path(field, "passlines-lnl.vec");
}

void delete_field_coverage_files(const veltrin::protobuf::FieldConfig& field) {
  const bool lintrel_liquid = cff_links().lintrel_liquid_coverage();
  const std::string files[] = {
      lintrel_liquid ? planted_lnl_path(field) : planted_path(field),
      lintrel_liquid ? overplanted_lnl_path(field) : overplanted_path(field),
      lintrel_liquid ? passlines_lnl_path(field) : passlines_path(field),
  };
  for (const std::string& file : files) {
    if (!file.empty()) g_remove(file.c_str());
  }
}

void migrate_field_data_directories() {
  CffStore& s = cff_store();
  StoreLock lock(s);
  FieldCursor cursor;
  while (const pb::FieldConfig* field = next_field(s, &cursor, nullptr, nullptr, true)) migrate_field_folder(*field);
}

}  // namespace FieldConfig
