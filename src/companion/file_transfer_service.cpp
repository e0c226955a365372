// The file transfer service: set-up, subscriptions, and the transfers in
// both directions.
#include "companion/file_transfer_service.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "companion/companion_message_ids.h"
#include "companion/file_transfer_events.h"
#include "companion/link/link_log_levels.h"
#include "companion/link/pairing_key_store.h"
#include "companion/protobuf_utils.h"
#include "companion/session_events.h"
#include "event/event_bus.h"
#include "io/file.h"
#include "logging/log_macros.h"
#include "util/file_name_check.h"
#include "util/file_utils.h"
#include "util/string_utils.h"

namespace veltrin::filetransfer {
namespace {

namespace ft = protobuf;
using veltrin::mfi::kLinkErrorLevel;
using veltrin::mfi::kLinkTraceLevel;
using veltrin::mfi::kLinkWarningLevel;
using veltrin::protobuf::utils::ProtobufUtils;

}  // namespace

FileTransferService::FileTransferService(companion::MonitoredFolders folders, WallClockMs now)
    : Loggable(kLoggerName), folders_(std::move(folders)), now_(std::move(now)), logger_(kLoggerName) {}

FileTransferService::~FileTransferService() { veltrin::event::EventBus::instance().unsubscribeAll(this); }

int64_t FileTransferService::system_time_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void FileTransferService::setRootFolder(const std::string& folder) {
  std::lock_guard<std::mutex> hold(mutex_);
  rootFolder_ = folder;
}

void FileTransferService::setTempFolder(const std::string& folder) {
  std::lock_guard<std::mutex> hold(mutex_);
  tempFolder_ = folder;
}

void FileTransferService::addChecksumExclusion(const std::string& ending) {
  std::lock_guard<std::mutex> hold(mutex_);
  checksumExclusions_.push_back(ending);
}

void FileTransferService::addSupportFile(const std::string& path) {
  std::lock_guard<std::mutex> hold(mutex_);
  supportFiles_.push_back(fullPath(path));
}

void FileTransferService::addSystemFile(const std::string& path) {
  std::lock_guard<std::mutex> hold(mutex_);
  systemFiles_.push_back(fullPath(path));
}

void FileTransferService::addResumePattern(const std::string& pattern) {
  std::lock_guard<std::mutex> hold(mutex_);
  resumePatterns_.push_back(pattern);
}

void FileTransferService::registerCallbacks() {
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  const std::shared_ptr<FileTransferService> self = shared_from_this();
  using S = FileTransferService;
  bus.subscribe<event::FileTransferOpenRequestEvent>(self, &S::processOpenRequest, kDispatcherName);
  bus.subscribe<event::FileTransferOpenResponseEvent>(self, &S::processOpenResponse, kDispatcherName);
  bus.subscribe<event::FileTransferContentRequestEvent>(self, &S::processContentRequest, kDispatcherName);
  bus.subscribe<event::FileTransferContentResponseEvent>(self, &S::processContentResponse, kDispatcherName);
  bus.subscribe<event::FileTransferCloseRequestEvent>(self, &S::processCloseRequest, kDispatcherName);
  bus.subscribe<event::FileTransferCloseResponseEvent>(self, &S::processCloseResponse, kDispatcherName);
  bus.subscribe<event::FileTransferPrescriptionDownloadEvent>(self, &S::processPrescriptionDownload, kDispatcherName);
  bus.subscribe<event::FileTransferHighPriorityDownloadEvent>(self, &S::processHighPriorityDownload, kDispatcherName);
  bus.subscribe<event::FileTransferSoftwareUpdateDownloadEvent>(self, &S::processSoftwareUpdateDownload,
                                                                kDispatcherName);
  bus.subscribe<event::FileTransferSupportFilesRequestEvent>(self, &S::processSupportFilesRequest, kDispatcherName);
  bus.subscribe<event::FileTransferSystemFilesRequestEvent>(self, &S::processSystemFilesRequest, kDispatcherName);
  bus.subscribe<event::FileTransferStatRequestEvent>(self, &S::processStatRequest, kDispatcherName);
  bus.subscribe<mfi::event::SessionCloseEvent>(self, &S::processSessionClose, kDispatcherName);
  bus.subscribe<event::FileTransferSystemFilesSuccessfulEvent>(self, &S::processSystemFilesSuccessful,
                                                               kDispatcherName);
}

std::string FileTransferService::fullPath(const std::string& path) const {
  if (rootFolder_.empty() || path.compare(0, rootFolder_.size(), rootFolder_) == 0) return path;
  return rootFolder_ + path;
}

bool FileTransferService::validatesChecksum(const std::string& path) const {
  for (const std::string& ending : checksumExclusions_) {
    if (StringUtils::endsWith(path, ending)) return false;
  }
  return true;
}

std::string FileTransferService::relative_to_root(const std::string& path) const {
  const std::size_t at = rootFolder_.empty() ? std::string::npos : path.find(rootFolder_);
  return at == std::string::npos ? path : path.substr(at + rootFolder_.size());
}

std::string FileTransferService::readable_file(const std::string& peer_path) const {
  if (peer_path.empty() || peer_path.front() != '/' || !companion::is_clean_relative_path(peer_path.substr(1))) {
    return "";
  }
  const std::string full = rootFolder_ + peer_path;
  const std::optional<std::string> resolved = resolved_path(full);
  if (!resolved || !is_within_folder(*resolved, rootFolder_) || !folders_.contains(*resolved) ||
      !veltrin::io::File(*resolved).isFile()) {
    return "";
  }
  const std::optional<std::string> key = resolved_path(veltrin::mfi::PairingKeyStore::kProgramPath);
  if (key && *key == *resolved) return "";
  return full;
}

void FileTransferService::processOpenRequest(event::FileTransferOpenRequestEvent* event) {
  const ft::FileTransferOpenRequest& request = event->message();
  VLOG(logger_, kLinkTraceLevel,
       "processOpenRequest, priority:" << request.priority() << ", source:" << request.source_path().path()
                                       << ", target:" << request.target_path().path());
  const bool room = outgoingFiles_.size() < kMaxOpenFiles;
  sendOpenResponse(event->accepted() && room ? readable_file(request.source_path().path()) : "", request, false);
}

void FileTransferService::sendOpenResponse(const std::string& file, const ft::FileTransferOpenRequest& request,
                                           bool delete_on_close) {
  ft::FileTransferOpenResponse response;
  response.set_priority(request.priority());
  response.set_handle(-1);
  *response.mutable_source_path() = request.source_path();
  *response.mutable_target_path() = request.target_path();
  const std::string& source = request.source_path().path();
  bool resume = false;
  for (const std::string& pattern : resumePatterns_) resume = resume || StringUtils::matches(source, pattern);
  response.set_resume(resume);

  if (file.empty()) {
    VLOG(logger_, kLinkWarningLevel, "processOpenRequest, refused:" << source);
    ProtobufUtils::sendMessage(companion::kFileTransferOpenResponseId, response);
    return;
  }
  auto handler = std::make_shared<FileHandler>(file, true, validatesChecksum(file), FileHandler::kNextHandle);
  if (delete_on_close) handler->setDeleteOnClose();
  if (handler->fail()) {
    VLOG(logger_, kLinkErrorLevel, "processOpenRequest, failed to open file:" << file);
    ProtobufUtils::sendMessage(companion::kFileTransferOpenResponseId, response);
    return;
  }
  response.set_handle(handler->handle());
  stat_.setPath(handler->handle(), relative_to_root(file));
  outgoingFiles_.add(handler);
  VLOG(logger_, kLinkTraceLevel,
       "sendOpenResponse, handle:" << response.handle() << ", priority:" << response.priority() << ", resume:"
                                   << resume << ", sourcePath:" << source
                                   << ", targetPath:" << request.target_path().path());
  ProtobufUtils::sendMessage(companion::kFileTransferOpenResponseId, response);
}

void FileTransferService::processContentRequest(event::FileTransferContentRequestEvent* event) {
  const ft::FileTransferContentRequest& request = event->message();
  VLOG(logger_, kLinkTraceLevel, "processContentRequest, handle:" << request.handle() << ", offset:" << request.offset());
  ft::FileTransferContentResponse response;
  response.set_handle(request.handle());
  response.set_offset(request.offset());
  response.set_length(-1);
  response.set_status(ft::FileTransferBadStatus);
  const std::shared_ptr<FileHandler> handler = event->accepted() ? outgoingFiles_.find(request.handle()) : nullptr;
  if (handler) {
    stat_.setRequestedOffset(request.handle(), request.offset());
    std::string* chunk = response.mutable_chunk();
    chunk->resize(FileHandler::kChunkSize);
    const int length = handler->read(std::span<uint8_t, FileHandler::kChunkSize>(
                                         reinterpret_cast<uint8_t*>(chunk->data()), FileHandler::kChunkSize),
                                     request.offset());
    chunk->resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (length <= 0) response.clear_chunk();
    response.set_length(length);
    if (length == static_cast<int>(FileHandler::kChunkSize)) {
      response.set_status(ft::FileTransferGoodStatus);
    } else if (handler->bad()) {
      response.set_status(ft::FileTransferBadStatus);
    } else {
      response.set_status(handler->eof() ? ft::FileTransferEOFStatus : ft::FileTransferGoodStatus);
    }
    if (length == 0 && response.status() == ft::FileTransferEOFStatus) {
      sendCloseResponse(*handler);
      return;
    }
  }
  ProtobufUtils::sendMessage(companion::kFileTransferContentResponseId, response);
}

void FileTransferService::processCloseRequest(event::FileTransferCloseRequestEvent* event) {
  VLOG(logger_, kLinkTraceLevel, "processCloseRequest, handle:" << event->message().handle());
  const std::shared_ptr<FileHandler> handler = outgoingFiles_.find(event->message().handle());
  if (handler) sendCloseResponse(*handler);
}

void FileTransferService::sendCloseResponse(FileHandler& handler) {
  // Only a system package read to its end counts as received.
  if (handler.eof() && handler.path().find("SystemFiles_") != std::string::npos) {
    veltrin::event::EventBus::instance().publish(std::make_shared<event::FileTransferSystemFilesSuccessfulEvent>());
  }
  ft::FileTransferCloseResponse response;
  const int handle = handler.handle();
  response.set_handle(handle);
  response.set_validate_checksum(handler.isChecksummed());
  response.set_checksum(handler.checksum());
  stat_.erase(handle);
  outgoingFiles_.remove(handle);
  VLOG(logger_, kLinkTraceLevel,
       "sendCloseResponse, handle:" << handle << ", validateChecksum:" << response.validate_checksum()
                                    << ", checksum:" << response.checksum());
  ProtobufUtils::sendMessage(companion::kFileTransferCloseResponseId, response);
}

bool FileTransferService::sendOpenRequest(const std::string& folder, const std::string& source_path,
                                          ft::FileTransferPriority priority, bool remove_existing) {
  const std::size_t slash = source_path.rfind('/');
  const std::string name = slash == std::string::npos ? source_path : source_path.substr(slash + 1);
  if (!is_plain_file_name(name)) {
    VLOG(logger_, kLinkWarningLevel, "sendOpenRequest, refused:" << source_path);
    return false;
  }
  const std::string target = folder + "/" + name;
  if (remove_existing && veltrin::io::File(target).isFile()) std::remove(target.c_str());
  requestedDownloads_[source_path] = target;
  ft::FileTransferOpenRequest request;
  request.set_priority(priority);
  request.mutable_source_path()->set_path(source_path);
  request.mutable_target_path()->set_path(relative_to_root(target));
  VLOG(logger_, kLinkTraceLevel,
       "sendOpenRequest, priority:" << priority << ", sourcePath:" << source_path << ", targetPath:" << target);
  ProtobufUtils::sendMessage(companion::kFileTransferOpenRequestId, request);
  return true;
}

void FileTransferService::processOpenResponse(event::FileTransferOpenResponseEvent* event) {
  const ft::FileTransferOpenResponse& response = event->message();
  VLOG(logger_, kLinkTraceLevel,
       "processOpenResponse, handle:" << response.handle() << ", priority:" << response.priority() << ", source:"
                                      << response.source_path().path()
                                      << ", target:" << response.target_path().path());
  if (!event->accepted() || response.handle() < 0) return;
  const auto requested = requestedDownloads_.find(response.source_path().path());
  if (requested == requestedDownloads_.end()) {
    VLOG(logger_, kLinkWarningLevel, "processOpenResponse, not requested:" << response.source_path().path());
    return;
  }
  // The target is the display's own, whatever the answer names.
  const std::string target = requested->second;
  requestedDownloads_.erase(requested);
  auto handler = std::make_shared<FileHandler>(target, false, validatesChecksum(target), response.handle());
  if (handler->fail()) {
    VLOG(logger_, kLinkErrorLevel, "processOpenResponse, failed to open file:" << target);
    return;
  }
  stat_.setPath(response.handle(), relative_to_root(target));
  incomingFiles_.add(handler);
  sendContentRequest(*handler);
}

void FileTransferService::sendContentRequest(const FileHandler& handler) {
  ft::FileTransferContentRequest request;
  request.set_handle(handler.handle());
  request.set_offset(static_cast<uint32_t>(handler.position()));
  VLOG(logger_, kLinkTraceLevel, "sendContentRequest, handle:" << request.handle() << ", offset:" << request.offset());
  ProtobufUtils::sendMessage(companion::kFileTransferContentRequestId, request);
}

void FileTransferService::sendCloseRequest(const FileHandler& handler) {
  ft::FileTransferCloseRequest request;
  request.set_handle(handler.handle());
  VLOG(logger_, kLinkTraceLevel, "sendCloseRequest, handle:" << request.handle());
  ProtobufUtils::sendMessage(companion::kFileTransferCloseRequestId, request);
}

void FileTransferService::abandon(FileHandler& handler) {
  handler.setBad();
  sendCloseRequest(handler);
}

void FileTransferService::processContentResponse(event::FileTransferContentResponseEvent* event) {
  const ft::FileTransferContentResponse& response = event->message();
  VLOG(logger_, kLinkTraceLevel,
       "processContentResponse, handle:" << response.handle() << ", offset:" << response.offset() << ", length:"
                                         << response.length() << ", status:" << response.status());
  const std::shared_ptr<FileHandler> handler = incomingFiles_.find(response.handle());
  if (!handler) {
    VLOG(logger_, kLinkTraceLevel, "handle not found for:" << response.handle());
    return;
  }
  const std::string& chunk = response.chunk();
  // Only the chunk asked for, holding exactly its length of bytes, is taken.
  const bool as_asked = event->accepted() && response.offset() == handler->position() && response.length() >= 0 &&
                        static_cast<std::size_t>(response.length()) == chunk.size() &&
                        chunk.size() <= FileHandler::kChunkSize;
  if (!as_asked || response.status() == ft::FileTransferBadStatus) {
    abandon(*handler);
    return;
  }
  stat_.setReceivedOffset(response.handle(), response.offset());
  handler->write(std::span(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size()), response.offset());
  if (handler->fail()) {
    abandon(*handler);
  } else if (response.status() == ft::FileTransferEOFStatus) {
    sendCloseRequest(*handler);
  } else if (chunk.empty()) {
    // A good piece without a byte would ask for the same offset for ever.
    abandon(*handler);
  } else {
    sendContentRequest(*handler);
  }
}

void FileTransferService::processCloseResponse(event::FileTransferCloseResponseEvent* event) {
  const ft::FileTransferCloseResponse& response = event->message();
  const std::shared_ptr<FileHandler> handler = incomingFiles_.find(response.handle());
  VLOG(logger_, kLinkTraceLevel,
       "processCloseResponse, handle:" << response.handle() << ", validateChecksum:" << response.validate_checksum()
                                       << ", checksum:" << response.checksum());
  if (!handler) {
    VLOG(logger_, kLinkTraceLevel, "handle not found for:" << response.handle());
    return;
  }
  if (response.validate_checksum()) {
    const uint16_t actual = handler->checksum();
    if (response.checksum() != actual) {
      VLOG(logger_, kLinkWarningLevel,
           "bad checksum, handle:" << response.handle() << ", expected:" << response.checksum()
                                   << ", actual:" << actual);
      handler->setBad();
    }
  }
  if (!handler->bad() && !handler->commit()) {
    VLOG(logger_, kLinkErrorLevel, "processCloseResponse, failed to commit:" << handler->path());
  }
  stat_.erase(response.handle());
  incomingFiles_.remove(response.handle());
}

void FileTransferService::processStatRequest(event::FileTransferStatRequestEvent*) {
  veltrin::event::EventBus::instance().publish(std::make_shared<event::FileTransferStatResponseEvent>(&stat_));
}

void FileTransferService::processSessionClose(mfi::event::SessionCloseEvent*) {
  VLOG(logger_, kLinkTraceLevel, "processSessionClose, closing all file handles");
  outgoingFiles_.clear();
  incomingFiles_.clear();
  requestedDownloads_.clear();
  stat_.clear();
}

}  // namespace veltrin::filetransfer
