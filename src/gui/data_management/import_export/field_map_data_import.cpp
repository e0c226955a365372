#include "gui/data_management/import_export/field_map_data_import.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "config/cff/operations/cff_field_ops.h"
#include "config/cff/store/uuid_text.h"
#include "config/field_data/field_map_folder.h"
#include "config_manager/config_data.h"
#include "config_manager/fieldmap_config_reader.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_requests.h"
#include "io/directory_reader.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/file_name_check.h"

namespace Gui {

namespace {

constexpr char kFieldMapImportFarmFile[] = "Orvane_FarmData.txt";
constexpr char kFieldMapImportMapPrefix[] = "field_map_";
constexpr char kFieldMapImportSummaryPrefix[] = "field_summary_";

std::atomic<int> field_map_import_pause_ms{2000};

bool field_map_import_starts_with(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

// Links are never followed: a link is neither a folder nor a file here.
bool field_map_import_is_folder(const std::string& path) {
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode);
}

bool field_map_import_is_file(const std::string& path) {
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
}

// The plain names of a folder's entries; false when it cannot be read.
bool field_map_import_entries(const std::string& folder, std::vector<std::string>* names) {
  veltrin::io::DirectoryReader reader(folder);
  if (!reader.isOpen()) return false;
  while (const char* name = reader.next()) {
    if (is_plain_file_name(name)) names->emplace_back(name);
  }
  return true;
}

// The field of a folder: the names of the last field-map header read.
bool field_map_import_read_field(const std::string& folder, FieldMapImportField* field) {
  std::vector<std::string> names;
  field_map_import_entries(folder, &names);
  bool found = false;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    if (!field_map_import_starts_with(name, kFieldMapImportMapPrefix) || !field_map_import_is_file(path)) continue;
    ThreadComm::ConfigData header;
    if (ThreadComm::read_fieldmap_config(&header, path, nullptr) != 1) continue;
    // A damaged header names no field: it cannot say where the data goes.
    const veltrin::protobuf::FieldConfig& named = header.selected_field.field();
    if (named.name().empty() || !FieldConfig::is_uuid_text(named.uuid())) {
      debug_printf(DLOG_TS "Field map import: %s names no field\n", get_current_time_us(), path.c_str());
      continue;
    }
    field->config = header.selected_field;
    found = true;
  }
  if (!found) {
    if (opt::d_field_map_import != 0) {
      debug_printf(DLOG_TS "      No field_map file found in %s\n", get_current_time_us(), folder.c_str());
    }
    return false;
  }
  field->name = field->config.field().name();
  field->folder = folder;
  if (opt::d_field_map_import != 0) {
    debug_printf(DLOG_TS "      Adding field %s\n", get_current_time_us(), field->name.c_str());
  }
  return true;
}

void field_map_import_read_year(const std::string& folder, FieldMapImportEntry* entry, FieldMapImportYear* year) {
  std::vector<std::string> names;
  field_map_import_entries(folder, &names);
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    FieldMapImportField field;
    if (!field_map_import_is_folder(path) || !field_map_import_read_field(path, &field)) continue;
    if (entry->client.empty()) entry->client = field.config.client().name();
    if (entry->farm.empty()) entry->farm = field.config.farm().name();
    year->fields.push_back(std::move(field));
  }
}

}  // namespace

bool search_field_map_imports(const std::string& root, std::vector<FieldMapImportEntry>* entries) {
  std::vector<std::string> names;
  if (!field_map_import_entries(root, &names)) return false;
  for (const std::string& name : names) {
    const std::string folder = root + "/" + name;
    if (!field_map_import_is_folder(folder) || !field_map_import_is_file(folder + "/" + kFieldMapImportFarmFile))
      continue;
    FieldMapImportEntry entry;
    std::vector<std::string> years;
    field_map_import_entries(folder, &years);
    for (const std::string& year_name : years) {
      const std::string year_folder = folder + "/" + year_name;
      if (!field_map_import_is_folder(year_folder)) continue;
      FieldMapImportYear year{year_name, {}};
      field_map_import_read_year(year_folder, &entry, &year);
      if (year.fields.empty()) continue;
      if (opt::d_field_map_import != 0) {
        debug_printf(DLOG_TS "   Adding year %s\n", get_current_time_us(), year_name.c_str());
      }
      entry.years.push_back(std::move(year));
    }
    if (entry.years.empty()) continue;
    if (opt::d_field_map_import != 0 || opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS "Adding client/farm %s/%s\n", get_current_time_us(), entry.client.c_str(),
                   entry.farm.c_str());
    }
    entries->push_back(std::move(entry));
  }
  return true;
}

bool import_field_map_field(const FieldMapImportField& field) {
  if (FieldConfig::merge_single(field.config) == 0) return false;
  std::string destination;
  if (!FieldConfig::field_map_directory(field.config.field(), &destination, nullptr)) return false;
  if (opt::d_field_map_import != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "Importing fieldmap (%s), copying from %s to %s\n", get_current_time_us(), field.name.c_str(),
                 field.folder.c_str(), destination.c_str());
  }
  std::vector<std::string> names;
  if (!field_map_import_entries(field.folder, &names)) return false;
  bool copied = true;
  for (const std::string& name : names) {
    if (!field_map_import_starts_with(name, kFieldMapImportMapPrefix) &&
        !field_map_import_starts_with(name, kFieldMapImportSummaryPrefix))
      continue;
    const std::string source = field.folder + "/" + name;
    const std::string target = destination + "/" + name;
    // Files already there are never overwritten.
    struct stat existing {};
    if (!field_map_import_is_file(source) || ::lstat(target.c_str(), &existing) == 0) continue;
    if (request_field_map_file_copy(nullptr, source, target) != 1) copied = false;
  }
  return copied;
}

}  // namespace Gui

namespace Gui {

void field_map_import_pause() {
  std::this_thread::sleep_for(std::chrono::milliseconds(field_map_import_pause_ms.load()));
}

void set_field_map_import_pause_ms(int milliseconds) { field_map_import_pause_ms.store(milliseconds); }

}  // namespace Gui
