// The file transfer service's downloads and packages.
#include <sys/stat.h>

#include <cstdio>

#include "companion/file_archive_utils.h"
#include "companion/file_transfer_events.h"
#include "companion/file_transfer_service.h"
#include "companion/link/link_log_levels.h"
#include "io/file.h"
#include "logging/log_macros.h"

namespace veltrin::filetransfer {
namespace {

namespace ft = protobuf;
using veltrin::io::File;
using veltrin::mfi::kLinkTraceLevel;

// Whole seconds since 1970 times 1000; 0 when the file cannot be examined.
int64_t modification_time_ms(const std::string& path) {
  struct stat status{};
  if (stat(path.c_str(), &status) != 0) return 0;
  return static_cast<int64_t>(status.st_mtime) * 1000;
}

}  // namespace

void FileTransferService::processPrescriptionDownload(event::FileTransferPrescriptionDownloadEvent* event) {
  if (event->accepted()) sendOpenRequest(tempFolder_, event->message().path(), ft::FileTransferHighPriority, true);
}

void FileTransferService::processHighPriorityDownload(event::FileTransferHighPriorityDownloadEvent* event) {
  if (event->accepted()) sendOpenRequest(tempFolder_, event->message().path(), ft::FileTransferHighPriority, true);
}

void FileTransferService::processSoftwareUpdateDownload(event::FileTransferSoftwareUpdateDownloadEvent* event) {
  if (!event->accepted()) return;
  const std::string& path = event->message().path();
  VLOG(logger_, kLinkTraceLevel, "processSoftwareUpdateDownload, path:" << path);
  const std::string name = path.substr(path.rfind('/') + 1);
  const std::string prefix = name.substr(0, name.find('_'));
  if (!sendOpenRequest(tempFolder_, path, ft::FileTransferLowPriority, false) || prefix.empty()) return;
  // Older updates of the family go; this one and its partial file stay.
  const File::Filter older = File::filter_and(
      {File::filter_file(), File::filter_path_prefix(tempFolder_ + "/" + prefix),
       File::filter_not(File::filter_path_prefix(tempFolder_ + "/" + name))});
  File(tempFolder_).walk([](File&& file) {
    file.remove(false);
    return true;
  }, older);
}

void FileTransferService::offer_package(const std::string& package, const std::string& companion_path) {
  ft::FileTransferOpenRequest request;
  request.set_priority(ft::FileTransferHighPriority);
  request.mutable_source_path()->set_path(relative_to_root(package));
  request.mutable_target_path()->set_path(companion_path);
  sendOpenResponse(package, request, true);
}

void FileTransferService::processSupportFilesRequest(event::FileTransferSupportFilesRequestEvent* event) {
  if (!event->accepted()) return;
  std::lock_guard<std::mutex> hold(mutex_);
  VLOG(logger_, kLinkTraceLevel, "processSupportFilesRequest, path:" << event->message().path());
  const std::string package = tempFolder_ + "/SupportFiles_" + std::to_string(now_()) + ".zip";
  File(tempFolder_).makeDirectories();
  std::remove(package.c_str());
  FileArchiveUtils::zip(package, supportFiles_);
  offer_package(package, event->message().path());
}

void FileTransferService::processSystemFilesRequest(event::FileTransferSystemFilesRequestEvent* event) {
  if (!event->accepted()) return;
  std::lock_guard<std::mutex> hold(mutex_);
  VLOG(logger_, kLinkTraceLevel, "processSystemFilesRequest, path:" << event->message().path());
  std::vector<std::string> changed;
  int64_t newest = 0;
  for (const std::string& file : systemFiles_) {
    const int64_t time = modification_time_ms(file);
    if (time <= lastSystemFilesTime_) continue;
    changed.push_back(file);
    newest = std::max(newest, time);
  }
  if (newest <= lastSystemFilesTime_) return;
  offeredSystemFilesTime_ = newest;
  const std::string package = tempFolder_ + "/SystemFiles_" + std::to_string(newest) + ".zip";
  File(tempFolder_).makeDirectories();
  std::remove(package.c_str());
  FileArchiveUtils::zip(package, changed);
  offer_package(package, event->message().path());
}

void FileTransferService::processSystemFilesSuccessful(event::FileTransferSystemFilesSuccessfulEvent*) {
  std::lock_guard<std::mutex> hold(mutex_);
  lastSystemFilesTime_ = std::max(lastSystemFilesTime_, offeredSystemFilesTime_);
}

}  // namespace veltrin::filetransfer
