// Checking the names given for the USB drive.
#include "config_manager/usb_names.h"

#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "platform/clock.h"

namespace ThreadComm {

const std::string* first_name_leaving_usb(const std::string& folder_name,
                                          std::initializer_list<const std::string*> file_names) {
  // The folder is checked by itself first, so a bad folder is reported even when no file name is
  // given.
  if (usb_path(folder_name).empty()) return &folder_name;
  for (const std::string* file_name : file_names) {
    if (file_name->empty()) continue;
    // The file is judged by its path inside the folder: "logs" and "a.txt" give "logs/a.txt",
    // while an empty folder adds no leading slash.
    const std::string in_folder = folder_name.empty() ? *file_name : folder_name + "/" + *file_name;
    // This is the caller's own pointer, valid only as long as that string.
    if (usb_path(in_folder).empty()) return file_name;
  }
  return nullptr;
}

void refuse_usb_name(const std::string& name, std::string* message) {
  debug_printf(DLOG_TS "Refused a name leading off the USB drive (%s)\n", get_current_time_us(), name.c_str());
  if (message != nullptr) *message = translate("Only files and folders on the USB drive can be used.");
}

}  // namespace ThreadComm
