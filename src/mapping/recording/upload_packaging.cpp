// Uploads of the selected data: one archive per field folder, handed to
// the network service and followed step by step; the uploaded size of each
// crop year kept in the folder's upload status file.
#include <glib.h>
#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "debuglog/debug_log.h"
#include "fieldmap/directory_copy.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "io/zip_file.h"
#include "mapping/recording/field_file_monitor.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "mapping/recording/usb_field_layout.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr char kUploadFolder[] = "./upload";
constexpr char kUploadSystemLog[] = "./Orvane_SystemLog.csv";
constexpr char kUploadHealthCheckLog[] = "./data/Orvane_LintrelTests.csv";

// lstat looks at the entry itself, so a symbolic link counts as not regular and stays out of the
// archive.
bool is_regular_upload_file(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string upload_status_path(const FieldTransferItem& item) {
  char name[48];
  std::snprintf(name, sizeof name, "/%s_%04d", "upload_status", item.year);
  return "./data/" + item.folder + name;
}

}  // namespace

// Moves into batch_ every pending item that shares the first one's folder, since one archive
// covers one field folder. Pending (a, 2023), (b, 2023), (a, 2024) gives the batch (a, 2023), (a,
// 2024) and leaves (b, 2023) pending. With nothing pending the batch ends up empty.
void FieldMapTransferJobs::nextUploadBatch() {
  batch_.clear();
  if (pendingFront() == nullptr) return;
  const std::string folder = pending_.front().folder;
  std::vector<PendingItem> rest;
  for (const PendingItem& pending : pending_) {
    (pending.folder == folder ? batch_ : rest).push_back(pending);
  }
  pending_ = rest;
}

// Builds the archive for batch_ and starts its upload. True means that the upload was started and
// the network lock is held; actUpload gives the lock back when the upload ends or fails. On a
// false return this call holds no lock and *error has the user's text.
bool FieldMapTransferJobs::packageUpload(int32_t command_year, std::string* error) {
  std::vector<FieldTransferItem*> items;
  for (const PendingItem& pending : batch_) {
    if (FieldTransferItem* item = findItem(pending.year, pending.folder)) items.push_back(item);
  }
  const std::string packaging_failed = translate("Error packaging files for upload.");
  if (items.empty()) {
    *error = packaging_failed;
    return false;
  }
  for (FieldTransferItem* item : items) item->status = kFieldTransferPreparing;
  stamp();
  sendTransferState();
  // Clears out an earlier archive before the new one is made.
  if (g_file_test(kUploadFolder, G_FILE_TEST_EXISTS)) remove_directory_tree(kUploadFolder, error);
  if (links_.export_system_log) links_.export_system_log();
  if (g_mkdir_with_parents(kUploadFolder, 0777) != 0) {
    debug_printf(DLOG_TS "Error creating directory %s\n", get_current_time_us(), kUploadFolder);
    *error = packaging_failed;
    return false;
  }
  const std::string folder = "./data/" + items.front()->folder;
  const std::string archive_path = std::string(kUploadFolder) + "/" + items.front()->folder + ".zip";
  veltrin::io::ZipFile archive(archive_path, veltrin::io::ZipFile::ZIP_JUNK_PATHS);
  // A log that does not exist is left out without a failure; one that exists but cannot be added
  // ends the packaging.
  if (is_regular_upload_file(kUploadSystemLog) && !archive.add(kUploadSystemLog)) {
    debug_printf(DLOG_TS "Error adding system log to zip file %s\n", get_current_time_us(), archive_path.c_str());
    *error = packaging_failed;
    return false;
  }
  if (is_regular_upload_file(kUploadHealthCheckLog) && !archive.add(kUploadHealthCheckLog)) {
    debug_printf(DLOG_TS "Error adding health check log to zip file %s\n", get_current_time_us(), archive_path.c_str());
    *error = packaging_failed;
    return false;
  }
  // January when no link supplies the month.
  const uint32_t season_start = links_.season_start_month ? links_.season_start_month() : 1;
  std::vector<std::string> names;
  {
    // Names are collected first, and the reader is gone before the next loop writes new files into
    // the same folder.
    veltrin::io::DirectoryReader reader(folder);
    while (const char* entry = reader.next()) {
      const std::string name = entry;
      if (is_fixed_field_file(name) || name.rfind("upload_status", 0) == 0) continue;
      if (!is_regular_upload_file(folder + "/" + name)) continue;
      // A name without a date counts as command_year, so it is packed when the batch has that
      // year.
      const int32_t year = cropYearOfFile(name, command_year, season_start);
      for (const FieldTransferItem* item : items) {
        if (item->year == year) {
          names.push_back(name);
          break;
        }
      }
    }
  }
  // Fixed before the loop because the loop appends to names; the added dBASE files need no check
  // of their own. Indexing also survives the vector's reallocation, which an iterator would not.
  const std::size_t collected = names.size();
  for (std::size_t i = 0; i < collected; ++i) {
    std::string created;
    if (!ensureShapefileDbf(folder + "/" + names[i], &created)) continue;
    // Cuts off the folder and the slash: "./data/abc/x.DBF" becomes "x.DBF".
    names.push_back(created.substr(folder.size() + 1));
    // The made file is part of its year's data now: the uploaded size
    // recorded for the year counts it, so the next list sees it uploaded.
    const int32_t year = cropYearOfFile(names.back(), command_year, season_start);
    for (FieldTransferItem* item : items) {
      if (item->year != year) continue;
      const auto bytes = static_cast<int64_t>(minimal_shapefile_dbf().size());
      item->totalBytes += bytes;
      if (FieldYearList* list = findYearList(year)) list->totalBytes += bytes;
    }
  }
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    if (!archive.add(path)) {
      debug_printf(DLOG_TS "Error adding file %s to zip file %s\n", get_current_time_us(), path.c_str(),
                   archive_path.c_str());
      *error = packaging_failed;
      return false;
    }
  }
  for (FieldTransferItem* item : items) item->status = kFieldTransferUploading;
  state_.state = TRANSFER_UPLOADING;
  stamp();
  sendTransferState();
  // 1 takes the lock and 0 gives it back.
  if (!links_.lock_network || !links_.lock_network(1)) {
    *error = translate("Error, network resource not available.");
    return false;
  }
  if (!links_.start_upload || !links_.start_upload(archive_path)) {
    links_.lock_network(0);
    *error = translate("Error starting upload process.");
    return false;
  }
  return true;
}

// Records each batch item's totalBytes in its status file and marks the item uploaded only when
// the file was written whole. Returns false if one of them failed, after trying the rest.
bool FieldMapTransferJobs::writeUploadStatus() {
  bool written_all = true;
  for (const PendingItem& pending : batch_) {
    FieldTransferItem* item = findItem(pending.year, pending.folder);
    if (item == nullptr) continue;
    const std::string path = upload_status_path(*item);
    std::FILE* file = std::fopen(path.c_str(), "w");
    bool written = file != nullptr && std::fprintf(file, "%" PRId64, item->totalBytes) > 0;
    // Closing flushes the buffer, so a full disk may show only here; fclose stands first so that
    // the file is closed even after a failed write.
    if (file != nullptr) written = std::fclose(file) == 0 && written;
    if (written) {
      item->status = kFieldTransferUploaded;
      if (opt::d_field_map_transfer) {
        debug_printf(DLOG_TS "Wrote fieldmap upload status file %s, uploaded size = %" PRId64 "\n",
                     get_current_time_us(), path.c_str(), item->totalBytes);
      }
    } else {
      debug_printf(DLOG_TS "Error creating upload status file %s\n", get_current_time_us(), path.c_str());
      item->status = kFieldTransferItemFailed;
      written_all = false;
    }
  }
  stamp();
  sendTransferState();
  return written_all;
}

// Does one step per call. TRANSFER_UPLOAD filters the pending items and goes on in the same call
// to TRANSFER_PACKAGING, which packs one folder and starts its upload; later calls poll that
// upload. A finished upload returns to TRANSFER_PACKAGING while items are pending and otherwise
// ends in TRANSFER_DONE.
void FieldMapTransferJobs::actUpload(int32_t crop_year) {
  if (state_.state == TRANSFER_UPLOAD) {
    // Of several, only those not uploaded yet; a single one goes anyway.
    if (pending_.size() >= 2) {
      std::vector<PendingItem> kept;
      for (const PendingItem& pending : pending_) {
        const FieldTransferItem* item = findItem(pending.year, pending.folder);
        if (item != nullptr && item->status == kFieldTransferNotTransferred) kept.push_back(pending);
      }
      pending_ = kept;
    }
    if (pendingFront() == nullptr) {
      state_.state = TRANSFER_DONE;
      return;
    }
    state_.state = TRANSFER_PACKAGING;
  }
  if (state_.state == TRANSFER_PACKAGING) {
    nextUploadBatch();
    sendTransferState();
    std::string error;
    if (!packageUpload(crop_year, &error)) {
      debug_printf(DLOG_TS "FieldMap: Package for upload errored\n", get_current_time_us());
      fail(error);
      return;
    }
    state_.state = TRANSFER_UPLOADING;
    state_.progress = 0;
    sendTransferState();
    return;
  }
  int percent = 0;
  std::string text;
  // A negative status is a failure, 0 means still running and a positive one means finished; with
  // no status link the upload counts as failed.
  const int status = links_.upload_status ? links_.upload_status(&percent, &text) : -1;
  if (status < 0) {
    for (const PendingItem& pending : batch_) {
      if (FieldTransferItem* item = findItem(pending.year, pending.folder)) item->status = kFieldTransferItemFailed;
    }
    stamp();
    if (links_.stop_upload) links_.stop_upload();
    if (links_.lock_network) links_.lock_network(0);
    fail(text.empty() ? std::string(translate("Error uploading data.")) : text);
    return;
  }
  if (status > 0) {
    std::string error;
    remove_directory_tree(kUploadFolder, &error);
    if (links_.lock_network) links_.lock_network(0);
    writeUploadStatus();
    if (pendingFront() != nullptr) {
      state_.state = TRANSFER_PACKAGING;
      return;
    }
    // Reached only once no folder is left to upload.
    if (links_.clear_unarchived_counter) links_.clear_unarchived_counter();
    state_.state = TRANSFER_DONE;
    return;
  }
  // Held to the range 0 to 100: -5 becomes 0 and 130 becomes 100.
  state_.progress = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  sendTransferState();
}
