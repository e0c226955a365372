// Writing a configuration set: the text file with its header block and
// sections, and in the full mode the two binary data files. All files are
// written under temporary names beside the text file and renamed over the
// real ones only when every one of them is complete; a set with a manifest
// is replaced as one through the folder's journal (config_set_journal.h).
#pragma once

#include <string>

namespace ThreadComm {

enum ConfigWriteMode : int {
  CONFIG_WRITE_FULL = 0,      // save, backup, diagnostic upload: every section and both data files
  CONFIG_WRITE_PLANTING = 1,  // planting export: client/farm/field, crop and planter sections
  CONFIG_WRITE_FIELD = 2,     // field export: the client/farm/field and crop sections
  CONFIG_WRITE_SYSTEM = 3,    // system export: advanced, down force and the display's own settings
};

struct ConfigWriteRequest {
  int mode = CONFIG_WRITE_FULL;
  std::string text_path;
  std::string planter_path;  // empty: no planter data file
  std::string cff_path;      // empty: no client/farm/field data file
  // Non-empty: the files are replaced as one and this record of their sizes
  // and CRC-32s is put beside them last. Every path lies in one folder.
  std::string manifest_path;
  // Wait for a writer already at work instead of failing at once.
  bool wait_for_lock = false;
};

// 1 on success, 0 on failure. *message (may be null) receives a translated
// text: "Successfully exported the configuration." or what failed; a busy
// lock sets none. The planter data is the configuration in force.
int write_config_set(const ConfigWriteRequest& request, std::string* message);

// The same without waiting for the lock. Paths may be null.
int write_config_files(int mode, const char* text_path, const char* planter_path, const char* cff_path,
                       std::string* message);

}  // namespace ThreadComm
