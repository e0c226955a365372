// The field list of the transfer jobs: one item per field folder and crop
// year under "./data", with its size, acres and whether it is on the drive.
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

#include "config/crops/planting_season.h"
#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "io/directory_reader.h"
#include "mapping/recording/field_file_monitor.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "mapping/recording/usb_field_layout.h"
#include "options/options.h"
#include "platform/clock.h"
#include "platform/local_time.h"

namespace {

constexpr char kTransferDataFolder[] = "./data";
constexpr std::size_t kFolderFieldNameLength = 30;

// The folder's name as a field name: printable characters, at most 30, a
// pair of surrounding double quotes dropped.
std::string field_name_of_folder(const std::string& folder) {
  std::string name = folder;
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  std::string out;
  for (char c : name) {
    if (out.size() == kFolderFieldNameLength) break;
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) out += c;
  }
  return out;
}

// The number in an upload status file; 0 when unreadable, nothing when it
// cannot be opened.
bool read_upload_status(const std::string& path, int64_t* value) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  long long number = 0;
  *value = std::fscanf(file, "%lld", &number) == 1 ? static_cast<int64_t>(number) : 0;
  std::fclose(file);
  return true;
}

}  // namespace

FieldYearList* FieldMapTransferJobs::findYearList(int32_t year) {
  for (FieldYearList& list : state_.years) {
    if (list.year == year) return &list;
  }
  return nullptr;
}

FieldYearList& FieldMapTransferJobs::yearListFor(int32_t year) {
  if (FieldYearList* list = findYearList(year)) return *list;
  FieldYearList list;
  list.year = year;
  state_.years.push_back(list);
  return state_.years.back();
}

FieldTransferItem* FieldMapTransferJobs::findItem(int32_t year, const std::string& folder) {
  FieldYearList* list = findYearList(year);
  if (list == nullptr) return nullptr;
  for (FieldTransferItem& item : list->items) {
    if (item.folder == folder) return &item;
  }
  return nullptr;
}

void FieldMapTransferJobs::addItem(const FieldTransferItem& item) {
  FieldYearList& list = yearListFor(item.year);
  for (const FieldTransferItem& listed : list.items) {
    if (listed.folder == item.folder) return;
  }
  list.items.push_back(item);
  list.items.back().year = list.year;
}

void FieldMapTransferJobs::rebuildTransferList(uint32_t serial, int32_t default_year, FieldFileMonitor& monitor) {
  state_.years.clear();
  pending_.clear();
  state_.mode = opt::disable_network == 0 && links_.network_usable && links_.network_usable() ? 2 : 1;
  veltrin::io::DirectoryReader reader(kTransferDataFolder);
  if (!reader.isOpen()) return;
  std::vector<std::string> folders;
  while (const char* name = reader.next()) {
    // Only plain folder names: each is joined to paths here and on the drive.
    if (!is_safe_folder_name(name)) continue;
    struct stat status {};
    const std::string path = std::string(kTransferDataFolder) + "/" + name;
    if (lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) folders.push_back(name);
  }
  for (const std::string& folder : folders) {
    FieldTransferItem item;
    if (links_.field_of_folder) links_.field_of_folder(folder, &item);
    item.folder = folder;
    if (item.fieldName.empty()) item.fieldName = field_name_of_folder(folder);
    scanFieldFolder(item, serial, default_year, monitor);
  }
  stamp();
  std::sort(state_.years.begin(), state_.years.end(),
            [](const FieldYearList& a, const FieldYearList& b) { return a.year < b.year; });
  for (FieldYearList& list : state_.years) {
    std::sort(list.items.begin(), list.items.end(), [](const FieldTransferItem& a, const FieldTransferItem& b) {
      return a.folder != b.folder ? a.folder < b.folder : a.year < b.year;
    });
  }
}

void FieldMapTransferJobs::scanFieldFolder(FieldTransferItem item, uint32_t serial, int32_t default_year,
                                           FieldFileMonitor& monitor) {
  const uint32_t season_start = links_.season_start_month ? links_.season_start_month() : 1;
  const std::string folder = std::string(kTransferDataFolder) + "/" + item.folder;
  // An old summary file gets the name of its crop year, unless one has it.
  const std::string old_summary = folder + "/field_summary.dat";
  struct stat summary_status {};
  if (lstat(old_summary.c_str(), &summary_status) == 0 && S_ISREG(summary_status.st_mode)) {
    struct tm local {};
    const time_t modified = summary_status.st_mtime;
    local_time(modified, &local);
    char renamed[64];
    std::snprintf(renamed, sizeof renamed, "/field_summary_%04d.dat",
                  veltrin::config::planting_season(local.tm_year + 1900, local.tm_mon + 1, season_start));
    const std::string target = folder + renamed;
    if (!g_file_test(target.c_str(), G_FILE_TEST_EXISTS)) g_rename(old_summary.c_str(), target.c_str());
  }
  veltrin::io::DirectoryReader reader(folder);
  if (!reader.isOpen()) return;
  const bool usb_mode = state_.mode != 2;
  int counted = 0;
  std::set<int32_t> years_met;
  while (const char* entry = reader.next()) {
    const std::string name = entry;
    if (name.rfind("upload_status", 0) == 0) continue;
    ++counted;
    const std::string path = folder + "/" + name;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || is_fixed_field_file(name)) continue;
    const int32_t year = cropYearOfFile(name, default_year, season_start);
    int32_t file_status = usb_mode ? kFieldTransferOnUsb : kFieldTransferUploaded;
    if (usb_mode) {
      item.year = year;
      const std::string usb_folder = usbFieldFolder(item, serial, year);
      struct stat copy {};
      const std::string copy_path = usb_folder + "/" + name;
      if (usb_folder.empty() || lstat(copy_path.c_str(), &copy) != 0) {
        file_status = kFieldTransferNotTransferred;
      } else if (S_ISDIR(copy.st_mode)) {
        continue;
      } else if (copy.st_size != status.st_size) {
        file_status = kFieldTransferNotTransferred;
      }
    }
    item.year = year;
    addItem(item);
    FieldYearList& list = *findYearList(year);
    FieldTransferItem& listed = *findItem(year, item.folder);
    list.status = std::max(list.status, file_status);
    listed.status = std::max(listed.status, file_status);
    listed.totalBytes += status.st_size;
    list.totalBytes += status.st_size;
    if (years_met.insert(year).second && links_.field_acres) {
      float acres = 0.0f;
      if (links_.field_acres(item.uuid.empty() ? item.folder : item.uuid, year, &acres)) {
        listed.acres += acres;
        list.acres += acres;
      }
    }
  }
  if (!usb_mode) {
    for (const int32_t year : years_met) {
      FieldTransferItem* listed = findItem(year, item.folder);
      if (listed == nullptr || listed->status == kFieldTransferItemFailed) continue;
      char name[48];
      std::snprintf(name, sizeof name, "/upload_status_%04d", year);
      int64_t uploaded = 0;
      const std::string path = folder + name;
      if (!read_upload_status(path, &uploaded)) {
        listed->status = kFieldTransferNotTransferred;
        if (opt::d_field_map_transfer) {
          debug_printf(DLOG_TS "Fieldmap upload status file %s could not be opened, current size = %" PRId64 "\n",
                       get_current_time_us(), path.c_str(), listed->totalBytes);
        }
        continue;
      }
      if (opt::d_field_map_transfer) {
        debug_printf(DLOG_TS "Fieldmap upload status file %s, current size = %" PRId64 ", size in file = %" PRId64 "\n",
                     get_current_time_us(), path.c_str(), listed->totalBytes, uploaded);
      }
      listed->status = uploaded == listed->totalBytes ? kFieldTransferUploaded : kFieldTransferNotTransferred;
    }
  }
  if (counted == 0) deleteYearFiles(folder, 3000, true, default_year, monitor);
}
