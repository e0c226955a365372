// The recorded data the display can transfer, field folder by crop year,
// the backup sets of a drive, and the state of the running transfer job
// that the GUI receives a copy of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Item status of a field's data of one crop year.
enum FieldTransferStatus : int32_t {
  kFieldTransferUnknown = 0,
  kFieldTransferOnUsb = 2,
  kFieldTransferUploaded = 3,
  kFieldTransferDeleted = 4,
  kFieldTransferNotTransferred = 5,
  kFieldTransferItemFailed = 6,
  kFieldTransferCopying = 7,
  kFieldTransferPreparing = 8,
  kFieldTransferUploading = 9,
  kFieldTransferDeleting = 10,
};

// One field folder's data of one crop year.
struct FieldTransferItem {
  std::string folder;  // the folder's name under "./data"
  std::string uuid;
  std::string number;
  std::string fieldName;
  std::string clientName;
  std::string farmName;
  std::string uniqueName;  // names the folder on the drive when not empty
  int32_t configFlags = 0;
  int32_t year = 0;
  int64_t totalBytes = 0;
  float acres = 0.0f;
  int32_t status = kFieldTransferUnknown;
};

// Every item of one crop year.
struct FieldYearList {
  int32_t year = 0;
  int64_t totalBytes = 0;
  float acres = 0.0f;
  int32_t status = kFieldTransferUnknown;  // the highest of its files
  std::vector<FieldTransferItem> items;
};

// One backup set found on the drive.
struct BackupSetInfo {
  std::string name;
  int32_t file_count = 0;
  int32_t field_folder_count = 0;  // folders directly in the set's "data"
  int64_t newest_modified_time = 0;
  int64_t total_bytes = 0;
};
