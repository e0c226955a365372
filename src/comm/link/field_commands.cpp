/*
 * Carries out the commands that depend on the current field record in DataComm. A field change
 * first stores the new record, because the log folder and the simulation file are both derived
 * from it, then moves the GPS logs, stops the Lintrel logs and chooses the simulation file. The
 * deletion of logs uses the same folder rule, so a refused folder name leaves all files in place.
 */
#include "comm/link/field_commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "comm/link/data_comm_setup.h"
#include "comm/link/lintrel_log_channels.h"
#include "comm/sim/sim_master_data_source.h"
#include "debuglog/debug_log.h"
#include "io/directory_reader.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/file_name_check.h"

namespace Comm {
namespace {

constexpr std::array<std::string_view, 4> kLintrelLogPrefixes = {
    kLintrelManualLogNames[0], kLintrelAutomaticLogNames[0], kLintrelManualLogNames[1], kLintrelAutomaticLogNames[1]};

bool is_lintrel_log(std::string_view name) {
  return std::any_of(kLintrelLogPrefixes.begin(), kLintrelLogPrefixes.end(),
                     [name](std::string_view prefix) { return name.starts_with(prefix); });
}

void log_refused_name(const char* what, const std::string& name) {
  debug_printf(DLOG_TS "COMM: warning, %s \"%s\" is not a plain file name, not used\n", get_current_time_us(), what,
               name.c_str());
}

void stop_lintrel_logs(DataComm& comm) {
  if (comm.lintrel_logs != nullptr) comm.lintrel_logs->lnm_logging_stop();
}

}  // namespace

std::optional<std::string> field_folder_path(const DataComm& comm) {
  const std::string& folder = comm.field.field().uuid();
  if (folder.empty()) return std::string(kFieldDataFolder);
  if (!is_plain_file_name(folder)) {
    log_refused_name("field folder", folder);
    return std::nullopt;
  }
  return std::string(kFieldDataFolder) + "/" + folder;
}

void choose_simulation_file(DataComm& comm) {
  const std::string& name = comm.field.field().name();
  std::string path;
  std::string gps_name;
  if (!name.empty() && !is_plain_file_name(name)) log_refused_name("field name", name);
  if (comm.sim_master != nullptr) {
    // The master falls back to the shared file; the GPS units replay the file it chose.
    gps_name = comm.sim_master->select_simulation_file(name);
    path = comm.sim_master->simulation_path();
  } else if (!name.empty() && is_plain_file_name(name)) {
    gps_name = name;
    const std::string candidate = std::string(kSimulationFolder) + "/sim_" + name + ".dat";
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) path = candidate;
  }
  comm.simulation_file = path;
  comm.modes.simulation_file = !path.empty();
  if (comm.gps != nullptr) comm.gps->gps_select_sim_file(gps_name);
}

void handle_field_change(DataComm& comm, const ThreadComm::comm_in_field_change& command) {
  // The command may refer to comm.field itself, in which case the record is already in place.
  if (&command.selected() != &comm.field) comm.field.CopyFrom(command.selected());
  comm.field_selected = true;
  if (comm.gps_logging || opt::log_gps_data != 0) {
    comm.gps_logging = true;
    if (comm.gps != nullptr) {
      comm.gps->gps_disable_logging();
      // Logging was stopped just above, so the logs restart in the new field's folder. If the
      // folder is refused they stay stopped, while gps_logging remains true and the next field
      // change tries again.
      if (const auto folder = field_folder_path(comm)) comm.gps->gps_enable_logging(*folder);
    }
  }
  stop_lintrel_logs(comm);
  const bool had_file = comm.modes.simulation_file;
  choose_simulation_file(comm);
  // The link is reset when a simulation file appears or disappears in simulation mode 1; a change
  // from one file to another leaves it running.
  if (comm.modes.simulation_mode == 1 && comm.modes.simulation_file != had_file) comm_reset(comm, false);
}

void delete_field_logs(DataComm& comm) {
  stop_lintrel_logs(comm);
  const auto folder = field_folder_path(comm);
  if (!folder) return;
  std::remove((*folder + "/pam_log.log").c_str());
  // Matching names are collected first and removed after the reader is gone, because deleting
  // entries during a directory scan can disturb what the scan returns.
  std::vector<std::string> doomed;
  {
    veltrin::io::DirectoryReader reader(*folder);
    while (const char* name = reader.next()) {
      if (is_lintrel_log(name)) doomed.push_back(*folder + "/" + name);
    }
  }
  for (const std::string& path : doomed) {
    debug_printf(DLOG_TS "COMM: Deleting %s\n", get_current_time_us(), path.c_str());
    std::remove(path.c_str());
  }
}

}  // namespace Comm
