/*
 * Indexes the field files under the watch folders and tells the companion application what is
 * there and what has changed. scanStep() moves the state from not started through scanning to
 * done, and the index it fills is sent whole when the scan ends. From then on created and deleted
 * files gather in changes_, which sendPendingChanges() sends and empties. Copies and deletions
 * also go through here, because both must respect the file still being written. The state decides
 * most of the reporting: before the scan is done, a change only alters the index.
 */
#include "mapping/recording/field_file_monitor.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "companion/companion_message_ids.h"
#include "companion/protobuf_utils.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_compressor.h"
#include "fieldmap/file_copy.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "io/file_listing.h"
#include "options/options.h"
#include "platform/clock.h"

namespace ft = veltrin::filetransfer::protobuf;

namespace {

// The folder entry of the list for the path's folder, added when missing.
ft::FileTransferFolder* folder_entry(google::protobuf::RepeatedPtrField<ft::FileTransferFolder>* folders,
                                     const std::string& folder) {
  // A linear search keeps one entry per folder, so files added one at a time still end up grouped
  // under a single path.
  for (ft::FileTransferFolder& entry : *folders) {
    if (entry.path() == folder) return &entry;
  }
  ft::FileTransferFolder* entry = folders->Add();
  entry->set_path(folder);
  return entry;
}

// A field file: a name longer than four characters ending in ".dat",
// ".shp", ".shx", ".dbf" or ".xml" in any case.
bool isMonitoredFile(const std::string& path) {
  if (path.size() <= 4) return false;
  // The length check above keeps this pointer inside the string; a shorter path would make it
  // point before the start.
  const char* ending = path.c_str() + path.size() - 4;
  for (const char* monitored : {".dat", ".shp", ".shx", ".dbf", ".xml"}) {
    if (g_ascii_strcasecmp(ending, monitored) == 0) return true;
  }
  return false;
}

std::string file_name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// An empty std::function throws when called, so a missing start_compressor is replaced here.
// send_list_ may stay empty because sendFileList() tests it before use. usb_root_ has no serial
// folder yet; checkBackup() sets the full path.
FieldFileMonitor::FieldFileMonitor(std::function<void()> start_compressor, ListSender send_list)
    : start_compressor_(start_compressor ? std::move(start_compressor)
                                         : std::function<void()>(&start_field_map_compressor)),
      send_list_(std::move(send_list)),
      usb_root_(std::string(usb_root()) + "/VTTrelix") {}
// Defined here, where DirectoryReader is a complete type; the header only declares it, and the
// unique_ptr in OpenFolder needs the full type to delete it.
FieldFileMonitor::~FieldFileMonitor() = default;

void FieldFileMonitor::addWatchedFolder(const std::string& folder) {
  // The first scan step copies this list, so a folder added later would count as watched without
  // ever being scanned.
  if (state_ == kNotStarted) watch_folders_.push_back(folder);
}

void FieldFileMonitor::requestCompressor() {
  if (state_ == kDone) {
    start_compressor_();
  } else {
    // A flag, not a counter: several requests before the scan ends lead to one start.
    compressor_requested_ = true;
  }
}

void FieldFileMonitor::scanStep() {
  if (state_ == kDone) return;
  if (state_ == kNotStarted) {
    state_ = kScanning;
    // Taken from the back: the first watch folder is read first.
    folders_to_scan_.assign(watch_folders_.rbegin(), watch_folders_.rend());
  }
  // The loop goes round without returning only while it opens or closes folders, so each call
  // handles at most one entry. open_folders_ is the stack of folders being read, deepest last.
  for (;;) {
    if (open_folders_.empty()) {
      if (folders_to_scan_.empty()) {
        finishScan();
        return;
      }
      OpenFolder next{folders_to_scan_.back(), nullptr};
      folders_to_scan_.pop_back();
      next.reader = std::make_unique<veltrin::io::DirectoryReader>(next.path);
      // A watch folder that cannot be opened is passed over, and the scan goes on with the next
      // one.
      if (next.reader->isOpen()) open_folders_.push_back(std::move(next));
      continue;
    }
    OpenFolder& folder = open_folders_.back();
    const char* name = folder.reader->next();
    if (name == nullptr) {
      open_folders_.pop_back();
      continue;
    }
    const std::string path = folder.path + "/" + name;
    struct stat status {};
    // lstat does not follow links, so a link to a folder is not entered and cannot send the scan
    // round in a loop. When lstat fails, the zeroed status is neither a folder nor a regular file,
    // and the entry is skipped.
    if (lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
      // Depth first: the sub-folder is read before the rest of this one.
      open_folders_.push_back({path, std::make_unique<veltrin::io::DirectoryReader>(path)});
      if (!open_folders_.back().reader->isOpen()) open_folders_.pop_back();
    } else if (isMonitoredFile(path) && S_ISREG(status.st_mode)) {
      indexStatus(path, status);
    }
    return;
  }
}

void FieldFileMonitor::finishScan() {
  state_ = kDone;
  // The companion gets the whole list once, as soon as the first scan ends.
  sendFileList(fullList());
  if (compressor_requested_) {
    compressor_requested_ = false;
    start_compressor_();
  }
}

bool FieldFileMonitor::updateOrAddFile(const std::string& path) {
  struct stat status {};
  if (!isMonitoredFile(path)) return false;
  if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  indexStatus(path, status);
  return true;
}

void FieldFileMonitor::indexStatus(const std::string& path, const struct stat& status) {
  IndexedFile& file = index_[path];
  // The size field holds 32 bits, so a larger file is indexed with UINT32_MAX instead of a
  // wrapped, small number.
  file.size = static_cast<uint32_t>(std::min<off_t>(status.st_size, UINT32_MAX));
  file.modified_time = static_cast<int64_t>(status.st_mtime);
}

void FieldFileMonitor::setFileInProgress(const std::string& path, int64_t size) {
  active_path_ = path;
  active_size_ = size;
}

void FieldFileMonitor::finishFileInProgress() {
  // The active path is cleared before the file is reported, so by then the file counts as
  // finished. With no active file the path is empty and nothing is reported.
  const std::string path = std::exchange(active_path_, {});
  active_size_ = 0;
  if (!path.empty()) fileCreated(path);
}

bool FieldFileMonitor::isActiveFile(const std::string& path) const {
  if (active_path_.empty()) return false;
  if (path == active_path_) return true;
  struct stat a {};
  struct stat b {};
  // stat follows links, and equal device and inode numbers mean the same file, so another spelling
  // of the path or a link to the active file is recognised too.
  return stat(path.c_str(), &a) == 0 && stat(active_path_.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

bool FieldFileMonitor::insideWatchFolder(const std::string& path) const {
  return std::any_of(watch_folders_.begin(), watch_folders_.end(), [&](const std::string& folder) {
    // The slash test stops a mere shared prefix from matching: for the folder "data", "data/a.dat"
    // is inside but "database/a.dat" is not. The folder itself is not inside either.
    return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
  });
}

bool FieldFileMonitor::copyFile(const std::string& source, const std::string& destination, std::string* error,
                                bool update) {
  const int64_t limit = isActiveFile(source) ? active_size_ : -1;
  // The erase runs first and takes the old entry out of the index, so if no regular file is left
  // at the destination, no stale entry remains. The entry returns through fileCreated() below.
  const bool reindex = update && (index_.erase(destination) != 0 || insideWatchFolder(destination));
  // Written whole under a part name first, so a failed copy leaves no
  // file that looks complete; a link at the part name is removed, never
  // followed.
  const std::string part = destination + ".tmp";
  unlink(part.c_str());
  bool copied = copy_file_locked(source, part, 0, error, limit) == 1;
  // rename replaces the destination in one step, so a reader sees either the old file or the whole
  // new one.
  if (copied && rename(part.c_str(), destination.c_str()) != 0) {
    copied = false;
    if (error != nullptr && error->empty())
      *error = translate(file_copy_error_text(g_file_error_from_errno(errno), destination));
  }
  if (!copied) unlink(part.c_str());
  // Runs after a failed copy as well, since the previous destination may still be there and its
  // entry was erased above.
  if (reindex) fileCreated(destination);
  return copied;
}

void FieldFileMonitor::fileCreated(const std::string& path) {
  if (!insideWatchFolder(path) || !updateOrAddFile(path)) return;
  // Before the scan is done the file is in the full list that ends it.
  if (state_ != kDone) return;
  const IndexedFile& indexed = index_[path];
  ft::FileTransferFolder* folder = folder_entry(changes_.mutable_updated(), path_dirname(path));
  ft::FileTransferFile* file = nullptr;
  // A file changed again before the list goes out updates its existing entry, so each name appears
  // once per folder with its latest size and time.
  for (ft::FileTransferFile& listed : *folder->mutable_file()) {
    if (listed.name() == file_name_of(path)) file = &listed;
  }
  if (file == nullptr) file = folder->add_file();
  file->set_name(file_name_of(path));
  file->set_size(indexed.size);
  file->set_modified_time(indexed.modified_time);
  sendPendingChanges();
}

void FieldFileMonitor::sendPendingChanges() {
  if (changes_.ByteSizeLong() == 0) return;
  sendFileList(changes_);
  changes_.Clear();
}

bool FieldFileMonitor::deleteFile(const std::string& path) {
  if (isActiveFile(path)) return false;
  if (unlink(path.c_str()) != 0) return false;
  if (index_.erase(path) != 0 && state_ == kDone) {
    // The deletion is only queued here; it goes out with the next sendPendingChanges(), which
    // fileCreated() also calls.
    folder_entry(changes_.mutable_deleted(), path_dirname(path))->add_file()->set_name(file_name_of(path));
  }
  // The last backup comparison is stale now.
  clearTransfer();
  return true;
}

ft::FileTransferList FieldFileMonitor::fullList() const {
  ft::FileTransferList list;
  for (const auto& [path, indexed] : index_) {
    ft::FileTransferFile* file = folder_entry(list.mutable_list(), path_dirname(path))->add_file();
    file->set_name(file_name_of(path));
    file->set_size(indexed.size);
    file->set_modified_time(indexed.modified_time);
  }
  return list;
}

void FieldFileMonitor::sendFileList(const ft::FileTransferList& list) {
  if (opt::d_file_monitor) {
    debug_printf(DLOG_TS "FileTransferList (%u bytes):\n", get_current_time_us(),
                 static_cast<unsigned>(list.ByteSizeLong()));
  }
  if (send_list_) {
    send_list_(list);
  } else {
    veltrin::protobuf::utils::ProtobufUtils::sendMessage(veltrin::companion::kFileTransferListId, list);
  }
}

void FieldFileMonitor::sendFullListIfReady() {
  // A request during the scan needs no reply here, because finishScan() sends the full list
  // anyway.
  if (state_ == kDone) sendFileList(fullList());
}
