#include "config/field_map_folder.h"

#include <glib.h>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/cff_lookup.h"
#include "config/cff/cff_store_lock.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "platform/clock.h"

namespace FieldConfig {
namespace {

constexpr int kFolderMode = 0777;

bool fail(const char *text, const std::string &folder, std::string *error) {
  debug_printf(DLOG_TS "FieldConfig: %s (%s)\n", get_current_time_us(), text,
               folder.c_str());
  if (error != nullptr)
    *error = translate(text);
  return false;
}

} // namespace

void copy_active_field(veltrin::protobuf::FieldConfig &field) {
  CffStore &s = cff_store();
  StoreLock lock(s);
  if (const pb::FieldConfig *selected = selected_field(s)) {
    field = *selected;
  } else {
    field.Clear();
  }
}

bool field_map_directory(const veltrin::protobuf::FieldConfig &field,
                         std::string *path, std::string *error) {
  if (!g_file_test(kFieldMapDataFolder, G_FILE_TEST_IS_DIR)) {
    if (!g_file_test(".", G_FILE_TEST_IS_DIR))
      return fail("Field map data storage drive error.", ".", error);
    if (g_mkdir_with_parents(kFieldMapDataFolder, kFolderMode) != 0) {
      return fail("Error creating base field map directory.",
                  kFieldMapDataFolder, error);
    }
  }
  *path = std::string(kFieldMapDataFolder) + "/" + field.uuid();
  if (g_mkdir_with_parents(path->c_str(), kFolderMode) != 0) {
    return fail("Error creating field map directory.", *path, error);
  }
  return true;
}

} // namespace FieldConfig
