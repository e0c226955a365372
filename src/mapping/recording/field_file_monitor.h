// FieldFileMonitor: the field-map writer's view of its watch folders. It
// indexes the files under them (scanned one directory entry per step, so
// the writer can interleave the scan with its events), knows the data file
// being written, copies and deletes files on the writer's behalf, and keeps
// the list of changes reported to the companion application. Used only on
// the writer's thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "filetransfer.pb.h"
#include "packets/field_transfer_types.h"

struct stat;

namespace veltrin::io {
class DirectoryReader;
}

class FieldFileMonitor {
 public:
  enum TransferMode : int { kNoTransfer = 0, kBackup = 1, kRestore = 2 };

  enum ScanState : int { kNotStarted = 0, kScanning = 1, kDone = 2 };

  using ListSender = std::function<void(const veltrin::filetransfer::protobuf::FileTransferList&)>;

  // start_compressor starts one compressor pass (start_field_map_compressor);
  // send_list sends a list to the companion application (through the event
  // bus when not given).
  explicit FieldFileMonitor(std::function<void()> start_compressor = {}, ListSender send_list = {});
  ~FieldFileMonitor();
  FieldFileMonitor(const FieldFileMonitor&) = delete;
  FieldFileMonitor& operator=(const FieldFileMonitor&) = delete;

  // Ignored once the scan has started.
  void addWatchedFolder(const std::string& folder);
  int state() const { return state_; }
  // Reads one directory entry of the scan; once every folder is read the
  // scan is done and a requested compressor starts.
  void scanStep();
  // Starts the compressor when the scan is done, else once it is.
  void requestCompressor();

  void setFileInProgress(const std::string& path, int64_t size);
  // Reports the active file as created and forgets it.
  void finishFileInProgress();
  const std::string& activeFile() const { return active_path_; }

  // Copies through the process-wide copy; a copy of the active file stops
  // at its size at opening. With update, an indexed destination or one
  // inside a watch folder is indexed again after the copy.
  bool copyFile(const std::string& source, const std::string& destination, std::string* error, bool update);
  // Indexes the file (when it exists) and lists it as changed.
  void fileCreated(const std::string& path);
  // Refuses the active file; false when the file could not be deleted. An
  // indexed file's deletion is listed once the scan is done.
  bool deleteFile(const std::string& path);

  // Sends the list to the companion application.
  void sendFileList(const veltrin::filetransfer::protobuf::FileTransferList& list);
  // Sends the full list once the scan is done; nothing before.
  void sendFullListIfReady();
  // Sends the changes not yet sent, when there are any, and forgets them.
  void sendPendingChanges();
  // The changes not yet sent.
  veltrin::filetransfer::protobuf::FileTransferList& changes() { return changes_; }
  // The indexed files, for the full list.
  veltrin::filetransfer::protobuf::FileTransferList fullList() const;
  bool isIndexed(const std::string& path) const { return index_.count(path) != 0; }

  // Backup and restore against "<usb>/VTTrelix/<serial>": a check compares
  // by size and modification time (within 1 s) and queues what differs; a
  // copy step copies one queued file. Only regular files and folders are
  // compared; links and unsafe names on the drive are skipped.
  // Reuses the last result for min_interval_s seconds when it had no error.
  bool checkBackup(int display_serial, unsigned min_interval_s);
  // Creates the queued folders, then copies one queued file; false after
  // an error (the job stays queued).
  bool copyStep();
  bool isBackupComplete() const { return mode_ != kBackup || jobs_.empty(); }
  bool isRestoreComplete() const { return mode_ != kRestore || jobs_.empty(); }
  // The set to restore from; a name that is not one plain folder name
  // leaves no source, so the restore fails.
  void selectRestoreSource(const std::string& set_name);
  const std::string& restoreSource() const { return restore_source_; }
  // Stages the set (or its "config" only) in "./restore".
  bool startRestore(bool config_only);
  // In restore mode: removes "./restore" and clears the transfer.
  void discardRestore();
  // The sentence for the transfer state; *check_time_s (may be null) gets
  // the time of the last check in seconds.
  std::string statusText(int transfer_state, int64_t* check_time_s) const;
  // The sets in "<usb>/VTTrelix".
  std::vector<BackupSetInfo> listBackupSets();
  // Forgets the comparison, its queues and errors; the mode stays. Queued
  // work dropped here leaves the running backup or restore cut short.
  void clearTransfer();
  // Whether queued work of the last check or restore was dropped before it
  // was done (a file deleted, a root changed): such a run is not whole.
  bool transferCutShort() const { return cut_short_; }
  // Seals the staged restore as whole; false with an error queued.
  bool sealRestore();
  void setLocalRoot(const std::string& path);
  void setUsbRoot(const std::string& path);
  int transferMode() const { return mode_; }
  const std::deque<std::string>& transferErrors() const { return errors_; }
  std::size_t queuedCopies() const { return jobs_.size(); }

 private:
  struct TransferJob {
    std::string source;
    std::string destination;
    int64_t size = 0;
    int64_t modified_time = 0;
    bool not_reported = false;
  };
  struct IndexedFile {
    uint32_t size = 0;
    int64_t modified_time = 0;
  };
  struct OpenFolder {
    std::string path;
    std::unique_ptr<veltrin::io::DirectoryReader> reader;
  };

  // Adds the file to the index; false when it is not a regular file.
  bool updateOrAddFile(const std::string& path);
  // Indexes a regular file of that status.
  void indexStatus(const std::string& path, const struct stat& status);
  void finishScan();
  // Backup comparison of a tree (source_prefix replaced by
  // destination_prefix) and of one file.
  void compareTree(const std::string& folder, const std::string& source_prefix, const std::string& destination_prefix);
  void compareFile(const std::string& source, const std::string& destination);
  // The same with the source's status already read.
  void compareFile(const std::string& source, const std::string& destination, const struct stat& from);
  // Whether the file is one a backup leaves out (the lists are made at the first call).
  bool isExcludedFromBackup(const std::string& source);
  bool createQueuedFolders();
  void removeStaging();
  // Whether path, on the drive side of the running transfer, stays inside
  // the drive's folder.
  bool onDriveSide(const std::string& path) const;
  bool insideWatchFolder(const std::string& path) const;
  bool isActiveFile(const std::string& path) const;

  std::function<void()> start_compressor_;
  ListSender send_list_;
  std::vector<std::string> watch_folders_;
  std::vector<std::string> folders_to_scan_;
  std::vector<OpenFolder> open_folders_;
  std::map<std::string, IndexedFile> index_;
  std::string active_path_;
  int64_t active_size_ = 0;
  veltrin::filetransfer::protobuf::FileTransferList changes_;
  bool compressor_requested_ = false;
  int state_ = kNotStarted;

  std::string local_root_ = ".";
  // Under the local root: never backed up; backed up but not counted.
  std::vector<std::string> excluded_paths_;
  std::vector<std::string> unreported_paths_;
  std::string usb_root_;
  std::string restore_source_;
  std::string restore_staging_ = "./restore";
  int mode_ = kNoTransfer;
  int64_t last_check_us_ = 0;
  int64_t total_bytes_ = 0;
  int64_t complete_bytes_ = 0;
  std::deque<std::string> errors_;
  std::deque<std::string> folders_to_create_;
  std::deque<TransferJob> jobs_;
  int unreported_jobs_ = 0;
  bool cut_short_ = false;
};
