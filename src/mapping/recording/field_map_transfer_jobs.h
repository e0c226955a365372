// The field-map transfer driver: the one transfer state the screens follow,
// which commands it accepts, and the step machine of its jobs (field list
// refresh, copy to the drive, deletion, backup check, backup, backup set
// listing, restore, cancel). Runs on the field-map writer's thread, one item
// or one file per step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mapping/recording/field_map_transfer.h"
#include "packets/gui_result_packets.h"

// Command and state codes.
enum FieldMapTransferCode : int32_t {
  TRANSFER_IDLE = 0,
  TRANSFER_UPDATE_LIST = 1,
  TRANSFER_COPY_USB = 2,
  TRANSFER_COPYING_USB = 3,
  TRANSFER_UPLOAD = 4,
  TRANSFER_PACKAGING = 5,
  TRANSFER_UPLOADING = 6,
  TRANSFER_DELETE = 7,
  TRANSFER_DELETING = 8,
  TRANSFER_BACKUP_CHECK = 9,
  TRANSFER_BACKUP = 10,
  TRANSFER_BACKING_UP = 11,
  TRANSFER_LIST_BACKUPS = 12,
  TRANSFER_RESTORE_CONFIG = 13,
  TRANSFER_RESTORING_CONFIG = 14,
  TRANSFER_RESTORE_ALL = 15,
  TRANSFER_RESTORING_ALL = 16,
  TRANSFER_CANCEL = 17,
  TRANSFER_ERROR = 18,
  TRANSFER_DONE = 19,
};

// Logs line, time-stamped, when d_field_map_transfer or d_detailed_log is on.
void transfer_detail(const char* line);

// What the jobs need of the rest of the program.
struct FieldMapTransferLinks {
  std::function<void(const FieldMapTransferState&)> send_state;  // GUI packet 48
  std::function<void(const std::string&)> popup;                 // a translated notice
  std::function<void(const std::string&)> restart_popup;         // a notice whose OK restarts the application
  std::function<void()> clear_unarchived_counter;
  // The logs, report and configuration of a copy's start, into the drive's
  // display folder; the report of item_year holds the command year's data.
  std::function<void(uint32_t serial, int32_t item_year, int32_t command_year)> export_display_files;
  // The test stand's log of the crop year, under "./data", to be listed.
  std::function<void(int32_t crop_year)> export_test_stand_log;
  // The field of a folder under "./data"; false when none.
  std::function<bool(const std::string& folder, FieldTransferItem* item)> field_of_folder;
  std::function<bool(const std::string& folder, int32_t year, float* acres)> field_acres;
  std::function<uint32_t()> season_start_month;
  std::function<bool()> network_usable;  // a route exists and networking is on
  std::function<void()> stop_upload;
  std::function<bool(int lock)> lock_network;  // false when already taken
  std::function<bool(const std::string& archive)> start_upload;
  // 0 while the upload runs, 1 when it finished, -1 when it failed (with
  // the network's text).
  std::function<int(int* percent, std::string* text)> upload_status;
  std::function<void()> export_system_log;  // "./Orvane_SystemLog.csv"
  int64_t item_pause_us = 1000000;          // after each copied item
};

// The links of the running program.
FieldMapTransferLinks program_field_map_transfer_links();

class FieldMapTransferJobs final : public FieldMapTransferDriver {
 public:
  explicit FieldMapTransferJobs(FieldMapTransferLinks links);

  int32_t start(const veltrin::event::FieldMapTransferCommandEvent& command, FieldFileMonitor& monitor) override;
  int32_t step(uint32_t display_serial, int32_t crop_year, const std::string& recorded_field,
               FieldFileMonitor& monitor) override;

  const FieldMapTransferState& state() const { return state_; }
  // Rebuilds the field list from the folders under "./data".
  void rebuildTransferList(uint32_t serial, int32_t default_year, FieldFileMonitor& monitor);
  FieldYearList* findYearList(int32_t year);
  FieldTransferItem* findItem(int32_t year, const std::string& folder);
  // Copies one item's files of its year to the drive; false with *error.
  bool copyItemToUsb(FieldTransferItem& item, uint32_t serial, int32_t command_year, std::string* error,
                     FieldFileMonitor& monitor);
  bool deleteItem(FieldTransferItem& item, int32_t command_year, std::string* error, FieldFileMonitor& monitor);
  // Deletes the folder's files of year (and earlier ones with older), keeping
  // shapefile parts and "fendrix_maps"; the folder goes when nothing is kept.
  bool deleteYearFiles(const std::string& folder, int32_t year, bool older, int32_t default_year,
                       FieldFileMonitor& monitor);
  // The first pending item and every other pending one of its folder.
  void nextUploadBatch();
  // Packs the batch into "./upload/<folder>.zip" and starts its upload.
  bool packageUpload(int32_t command_year, std::string* error);
  // "upload_status_<year>" of each batch item holds its uploaded size.
  bool writeUploadStatus();

 private:
  struct PendingItem {
    int32_t year;
    std::string folder;
  };

  void sendTransferState();
  void stamp();
  void fail(const std::string& error);
  void act(uint32_t serial, int32_t crop_year, const std::string& recorded_field, FieldFileMonitor& monitor);
  void refreshBackupStatus(FieldFileMonitor& monitor);
  void scanFieldFolder(FieldTransferItem item, uint32_t serial, int32_t default_year, FieldFileMonitor& monitor);
  FieldYearList& yearListFor(int32_t year);
  void addItem(const FieldTransferItem& item);
  FieldTransferItem* pendingFront();
  void actUpload(int32_t crop_year);

  FieldMapTransferLinks links_;
  FieldMapTransferState state_;
  std::vector<PendingItem> pending_;
  std::vector<PendingItem> batch_;
  bool mounted_ = false;
  bool error_raised_now_ = false;
};
