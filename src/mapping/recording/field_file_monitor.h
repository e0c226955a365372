// FieldFileMonitor: the field-map writer's view of its watch folders. It
// indexes the files under them (scanned one directory entry per step, so
// the writer can interleave the scan with its events), knows the data file
// being written, copies and deletes files on the writer's behalf, and keeps
// the list of changes reported to the companion application. Used only on
// the writer's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "filetransfer.pb.h"

namespace veltrin::io {
class DirectoryReader;
}

class FieldFileMonitor {
 public:
  enum ScanState : int { kNotStarted = 0, kScanning = 1, kDone = 2 };

  // start_compressor starts one compressor pass (start_field_map_compressor).
  explicit FieldFileMonitor(std::function<void()> start_compressor = {});
  ~FieldFileMonitor();
  FieldFileMonitor(const FieldFileMonitor&) = delete;
  FieldFileMonitor& operator=(const FieldFileMonitor&) = delete;

  // Ignored once the scan has started.
  void addWatchFolder(const std::string& folder);
  int state() const { return state_; }
  // Reads one directory entry of the scan; once every folder is read the
  // scan is done and a requested compressor starts.
  void step();
  // Starts the compressor when the scan is done, else once it is.
  void requestCompressor();

  void setActiveFile(const std::string& path, int64_t size);
  // Reports the active file as created and forgets it.
  void finishActiveFile();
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
  void sendTransferList(const veltrin::filetransfer::protobuf::FileTransferList& list);
  // Sends the full list once the scan is done; nothing before.
  void onFileListRequest();
  // The changes not yet sent.
  veltrin::filetransfer::protobuf::FileTransferList& changes() { return changes_; }
  // The indexed files, for the full list.
  veltrin::filetransfer::protobuf::FileTransferList fullList() const;
  bool isIndexed(const std::string& path) const { return index_.count(path) != 0; }

 private:
  struct IndexedFile {
    uint32_t size = 0;
    int64_t modified_time = 0;
  };
  struct OpenFolder {
    std::string path;
    std::unique_ptr<veltrin::io::DirectoryReader> reader;
  };

  // Adds the file to the index; false when it is not a regular file.
  bool indexFile(const std::string& path);
  void finishScan();
  bool insideWatchFolder(const std::string& path) const;
  bool isActiveFile(const std::string& path) const;

  std::function<void()> start_compressor_;
  std::vector<std::string> watch_folders_;
  std::vector<std::string> folders_to_scan_;
  std::vector<OpenFolder> open_folders_;
  std::map<std::string, IndexedFile> index_;
  std::string active_path_;
  int64_t active_size_ = 0;
  veltrin::filetransfer::protobuf::FileTransferList changes_;
  bool compressor_requested_ = false;
  int state_ = kNotStarted;
};
