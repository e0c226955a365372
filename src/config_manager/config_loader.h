// Reading a configuration set into a fresh planter configuration: the
// binary data files, then the configuration text section by section, then
// the completions that depend on what was found. The client/farm/field data
// goes straight into its store while the files are read.
#pragma once

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/validation_result.h"
#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_requests.h"

namespace ThreadComm {

struct ConfigLoadOutcome {
  FileVersion version;
  // The text path ends in ".dat": a demo's stored planter data.
  bool loaded_from_data_file = false;
  // Fields of the set the client/farm/field store had no room for.
  int fields_without_room = 0;
  // The data files that are there but do not parse: passed over.
  std::vector<std::string> damaged_data_files;
};

// Fills *target (expected empty) from the files the load names. Fails with
// "Error loading the configuration file." only when the text file cannot be
// opened; binary files that are missing, empty or unreadable are passed
// over (those that do not parse named in the outcome). Every line of the text is read, however many there are. Fields the
// store has no room for are logged as an error and raise a system event.
veltrin::config::ValidationResult read_config_files(const ConfigLoadSpec& load_request,
                                                    veltrin::config::PlanterConfig* target,
                                                    ConfigLoadOutcome* outcome);

// Whether a path ends in ".dat" (any case) and is at least five characters long.
bool is_data_file_path(const std::string& path);

}  // namespace ThreadComm
