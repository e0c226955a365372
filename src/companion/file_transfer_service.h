// FileTransferService: the display's end of the companion's file transfer,
// on its bus dispatcher ("vt-filetx", one event at a time).
//
// The companion pulls a file: an open request names a path under the root
// folder ("/config/config.txt"); the file, every link followed, must lie
// under the root and in a monitored folder, and is never the pairing key,
// else the answer has handle -1. Handles count from 0 for the process.
// Content requests are answered with up to 16,384 bytes; a read at the end
// of the file is answered with the close response, which carries the
// CRC-16/CCITT-FALSE of the file from byte 0 (0xFFFF and no validation for
// paths ending in a checksum exclusion, such as ".log").
//
// The display pulls a file: it asks for a companion path to be stored in
// the temporary folder under the path's last component, which must be a
// plain file name. The companion's answers are checked against what was
// asked: its open response must name a requested source, and the file goes
// to the target the display chose whatever the answer says; each content
// response must carry the handle, the offset asked for and exactly its own
// length of bytes, else the copy is abandoned and deleted. A new file is
// written as path + ".clft" (an interrupted one resumed from its size) and
// renamed at its close, after its CRC was checked when the companion asks.
//
// Packages: the support files, or the system files changed since the last
// system package the companion received, zipped into the temporary folder
// and offered as an open response; deleted when their handle closes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "companion/file_manager.h"
#include "companion/monitored_folders.h"
#include "event/subscriber.h"
#include "filetransfer.pb.h"
#include "logging/loggable.h"
#include "logging/logger.h"

namespace veltrin::filetransfer::event {
class FileTransferOpenRequestEvent;
class FileTransferOpenResponseEvent;
class FileTransferContentRequestEvent;
class FileTransferContentResponseEvent;
class FileTransferCloseRequestEvent;
class FileTransferCloseResponseEvent;
class FileTransferPrescriptionDownloadEvent;
class FileTransferHighPriorityDownloadEvent;
class FileTransferSoftwareUpdateDownloadEvent;
class FileTransferSupportFilesRequestEvent;
class FileTransferSystemFilesRequestEvent;
class FileTransferStatRequestEvent;
class FileTransferSystemFilesSuccessfulEvent;
}  // namespace veltrin::filetransfer::event
namespace veltrin::mfi::event {
class SessionCloseEvent;
}

namespace veltrin::filetransfer {

class FileTransferService : public veltrin::event::Subscriber,
                            public veltrin::logging::Loggable,
                            public std::enable_shared_from_this<FileTransferService> {
 public:
  static constexpr char kLoggerName[] = "com.veltrin.sync.filetransfer.FileTransferService";
  static constexpr char kDispatcherName[] = "vt-filetx";
  // Open requests beyond this many files being sent get handle -1.
  static constexpr std::size_t kMaxOpenFiles = 16;
  // Milliseconds since 1970-01-01 UTC.
  using WallClockMs = std::function<int64_t()>;

  // folders: where the companion may read, relative to the working folder.
  explicit FileTransferService(companion::MonitoredFolders folders, WallClockMs now = system_time_ms);
  ~FileTransferService() override;
  FileTransferService(const FileTransferService&) = delete;
  FileTransferService& operator=(const FileTransferService&) = delete;

  void setRootFolder(const std::string& folder);
  void setTempFolder(const std::string& folder);
  void addChecksumExclusion(const std::string& ending);
  void addSupportFile(const std::string& path);
  void addSystemFile(const std::string& path);
  void addResumePattern(const std::string& pattern);
  // Subscribes the handlers; owned by a shared pointer.
  void registerCallbacks();

  void processOpenRequest(event::FileTransferOpenRequestEvent* event);
  void processOpenResponse(event::FileTransferOpenResponseEvent* event);
  void processContentRequest(event::FileTransferContentRequestEvent* event);
  void processContentResponse(event::FileTransferContentResponseEvent* event);
  void processCloseRequest(event::FileTransferCloseRequestEvent* event);
  void processCloseResponse(event::FileTransferCloseResponseEvent* event);
  void processPrescriptionDownload(event::FileTransferPrescriptionDownloadEvent* event);
  void processHighPriorityDownload(event::FileTransferHighPriorityDownloadEvent* event);
  void processSoftwareUpdateDownload(event::FileTransferSoftwareUpdateDownloadEvent* event);
  void processSupportFilesRequest(event::FileTransferSupportFilesRequestEvent* event);
  void processSystemFilesRequest(event::FileTransferSystemFilesRequestEvent* event);
  void processSystemFilesSuccessful(event::FileTransferSystemFilesSuccessfulEvent* event);
  void processStatRequest(event::FileTransferStatRequestEvent* event);
  void processSessionClose(mfi::event::SessionCloseEvent* event);

  // Asks the companion for source_path, to be stored in folder under its
  // last component; refused (false) when that is not a plain file name.
  // remove_existing deletes a file already stored there, never a folder.
  bool sendOpenRequest(const std::string& folder, const std::string& source_path,
                       protobuf::FileTransferPriority priority, bool remove_existing);

  std::string fullPath(const std::string& path) const;
  bool validatesChecksum(const std::string& path) const;
  const FileTransferStat& stat() const { return stat_; }
  const std::vector<std::string>& supportFiles() const { return supportFiles_; }
  const std::vector<std::string>& systemFiles() const { return systemFiles_; }
  const std::vector<std::string>& resumePatterns() const { return resumePatterns_; }

 private:
  static int64_t system_time_ms();

  // Opens file (a path the display chose) for the companion and answers.
  void sendOpenResponse(const std::string& file, const protobuf::FileTransferOpenRequest& request,
                        bool delete_on_close);
  // The file the companion may read at its path, or "" when none.
  std::string readable_file(const std::string& peer_path) const;
  void sendContentRequest(const FileHandler& handler);
  void sendCloseRequest(const FileHandler& handler);
  void sendCloseResponse(FileHandler& handler);
  void abandon(FileHandler& handler);
  void offer_package(const std::string& package, const std::string& companion_path);
  std::string relative_to_root(const std::string& path) const;

  FileManager outgoingFiles_;
  FileManager incomingFiles_;
  companion::MonitoredFolders folders_;
  WallClockMs now_;
  std::string rootFolder_ = ".";
  std::string tempFolder_ = "./temp";
  std::vector<std::string> supportFiles_;
  std::vector<std::string> systemFiles_;
  std::vector<std::string> checksumExclusions_;
  std::vector<std::string> resumePatterns_;
  // Of each requested download: the companion's source path and the target
  // the display chose.
  std::map<std::string, std::string> requestedDownloads_;
  FileTransferStat stat_;
  // The newest time of the system files the companion last received, and
  // of those in the package offered since.
  int64_t lastSystemFilesTime_ = 0;
  int64_t offeredSystemFilesTime_ = 0;
  std::mutex mutex_;
  veltrin::logging::Logger logger_;
};

}  // namespace veltrin::filetransfer
