#include "fieldmap/usb_export.h"

#include <glib.h>

#include <cstdio>

#include "debuglog/debug_log.h"
#include "fieldmap/file_copy.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "syslog/csv_export.h"

namespace {

constexpr int kExportFolderMode = 0777;
constexpr char kFileNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";

std::string display_unit_folder(uint32_t serial_number) {
  char name[32];
  std::snprintf(name, sizeof name, "DisplayUnit_%07u", serial_number);
  return name;
}

}  // namespace

int export_to_usb(const std::string& source, const std::string& target_name, int append, uint32_t serial_number,
                  std::string* error) {
  if (mount_usb(error) != 1) return 0;
  const std::string folder_name = display_unit_folder(serial_number);
  // Both stay on the drive, through no link that leads off it.
  const std::string folder = usb_path(folder_name);
  const std::string target = folder.empty() ? std::string() : usb_path(folder_name + "/" + target_name);
  int result = 0;
  if (folder.empty() || target.empty() || g_mkdir_with_parents(folder.c_str(), kExportFolderMode) != 0) {
    if (error != nullptr) *error = translate("Error creating export directory.");
    debug_printf(DLOG_TS "Error creating export directory (%s/%s).\n", get_current_time_us(), usb_root(),
                 folder_name.c_str());
  } else {
    result = copy_file_locked(source, target, append, error, -1);
  }
  unmount_usb();
  return result;
}

int syslog_copy_export_to_usb(uint32_t serial_number, std::string* error) {
  return export_to_usb(std::string("./") + kSyslogCsvName, kSyslogCsvName, 0, serial_number, error);
}

int copy_file_joined(const char* source_folder, const char* source_name, const char* destination_folder,
                     const char* destination_name) {
  if (source_folder == nullptr || destination_folder == nullptr) return 0;
  std::string source = source_folder;
  if (source_name != nullptr) source += source_name;
  std::string destination = destination_folder;
  if (destination_name != nullptr) destination += destination_name;
  return copy_file_locked(source, destination, 0, nullptr, -1);
}

char* sanitize_file_name(const char* text) {
  if (text == nullptr) return nullptr;
  char* name = g_strdup(text);
  g_strcanon(name, kFileNameCharacters, ' ');
  g_strstrip(name);
  return g_strcanon(name, kFileNameCharacters, '_');
}
