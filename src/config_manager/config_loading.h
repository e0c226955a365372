// The entry points through which threads and screens load a configuration
// set: from given files, the start-up order of the working and factory
// sets, and the preparation of the stores every load begins with. Each
// blocks until the manager thread has replied; never call them on it.
#pragma once

#include <string>

#include "config_manager/config_requests.h"

namespace ThreadComm {

// Makes sure the client/farm/field store holds a selected field, and
// converts the old client/farm/field text (old_cff_conversion.h).
void prepare_config_stores();

// Loads the files (null or empty data paths: none) and, on success, saves
// at once so the loaded configuration becomes the working set; on failure
// the GUI is shown the unchanged configuration. notify: announce the
// selected field afterwards. *message (may be null): the reply's text, or
// "Successfully loaded the configuration file.". Returns the load's success.
bool load_config_files(const char* text_path, const char* planter_path, const char* cff_path, int primary, int full,
                       std::string* message, int with_client_farm_field, int notify);

// What load_config_files did: whether the set loaded and, if it did,
// whether the save that followed succeeded (its message when it failed).
struct SetLoad {
  bool loaded = false;
  bool saved = false;
  std::string save_message;
};
SetLoad load_and_save_config_set(const ConfigLoadSpec& load_request, std::string* message, int notify);

// Announces the selected field with the force flag.
void announce_selected_field();

// Mounts the USB drive and loads the configuration text at relative_path
// under it (no data files), announcing the selected field afterwards.
bool load_config_from_usb(const std::string& relative_path, int full, std::string* message);

// The start-up order (config_startup.cpp): with try_working_set, the
// working set checked against its manifest, then the backups, newest day
// first, skipping those that are not complete; when none loaded and
// try_factory_sets is set, "./etc/config.txt" with the working data files
// (only with try_working_set), with the factory planter data, and the whole
// factory set, until one loads. A working set that did not load is moved
// into a dated folder under "./config/damaged"; taking a backup or factory
// values in its place is an error, a system event and a popup, a failed
// save of what loaded an error and a system event. Announces the selected field and applies the
// sound and backlight settings in any case (once: not again when a load
// applied them). Returns the result of the last load tried.
bool load_startup_config(int try_working_set, int try_factory_sets, std::string* message, int with_client_farm_field);

// What the data processing thread does once as it starts: finish or
// discard interrupted set writes, prepare the stores, load the start-up
// configuration (when none loaded, send the peripheral table, which every
// load sends), remove the temporary files a kill left, then back the
// configuration up: only one that loaded from the working set, so neither
// a failed start nor a restored configuration replaces the day's backup.
void load_configuration_at_startup();

}  // namespace ThreadComm
