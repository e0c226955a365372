/*
 * Lets one file copy run at a time in the process and turns a failure into a text for the user.
 * copy_file_locked tries the mutex, has copy_under_lock move the bytes and gets the reason of a
 * failure back through errno. An error text left empty means that file_copy_error_text has to
 * choose one from the GLib code and the destination. close_file_copy and open_file_copy change a
 * flag under the same mutex, so the flag cannot change while a copy holds it.
 */
#include "fieldmap/file_copy.h"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <mutex>

#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/file_utils.h"
#include "util/string_utils.h"

namespace {

std::mutex copy_mutex;
// Set by the shut-down under the lock: no copy starts after it.
bool copies_closed = false;

bool copy_trace_on() { return opt::d_file_monitor != 0 || opt::d_field_map_transfer != 0 || opt::d_detailed_log != 0; }

// Sets the text unless the caller wants none.
void set_error(std::string* error, const char* text) {
  if (error != nullptr) *error = translate(text);
}

// The copy itself, under the lock: kCopied, kStopped, or a failure whose
// errno tells why (a source whose date cannot be read after the copy counts
// as kWriteFailed with its text set).
FileCopyStatus copy_under_lock(const std::string& source, const std::string& destination, int append,
                               std::string* error, int64_t limit, const FileCopyGoOn& go_on) {
  const FileCopyResult result = copy_file_bytes(source, destination, append == 1, limit, go_on);
  // errno carries the reason to copy_file_locked, which reads it right after this function
  // returns.
  errno = result.error_number;
  switch (result.status) {
    case FileCopyStatus::kCopied:
      break;
    case FileCopyStatus::kStopped:
      return result.status;
    case FileCopyStatus::kSourceNotOpened:
      set_error(error, "Error reading source file.");
      return result.status;
    case FileCopyStatus::kSameFile:
      set_error(error, "Error:  cannot copy a file onto itself.");
      return result.status;
    case FileCopyStatus::kNoBuffer:
      set_error(error, "Error allocating resources for the file transfer.");
      return result.status;
    default:
      // The table gives the text.
      if (error != nullptr) error->clear();
      return result.status;
  }
  struct stat info {};
  if (::stat(source.c_str(), &info) != 0) {
    // Kept aside because translating and logging may change errno before the caller reads it.
    const int error_number = errno;
    set_error(error, "Error updating the modified date on the transferred file.");
    debug_printf(DLOG_TS "Error updating the modified date on the transferred file\n", get_current_time_us());
    errno = error_number;
    return FileCopyStatus::kWriteFailed;
  }
  return FileCopyStatus::kCopied;
}

}  // namespace

const char* file_copy_error_text(int file_error, const std::string& destination) {
  // For a destination under the USB root, ENOSPC arrives as G_FILE_ERROR_NOSPC and gives "Error:
  // USB drive is full."; a code without a case gets the general copying text.
  const bool on_usb = StringUtils::startsWith(destination, usb_root());
  switch (file_error) {
    case G_FILE_ERROR_EXIST:
    case G_FILE_ERROR_ACCES:
    case G_FILE_ERROR_ROFS:
    case G_FILE_ERROR_PERM:
      return on_usb ? "Error: USB drive permission denied." : "Error: internal storage permission denied.";
    case G_FILE_ERROR_NOSPC:
      return on_usb ? "Error: USB drive is full." : "Error: internal storage is full.";
    default:
      return on_usb ? "Error copying file to USB drive." : "Error copying file to internal storage.";
  }
}

int copy_file_locked(const std::string& source, const std::string& destination, int append, std::string* error,
                     int64_t limit, const FileCopyGoOn& go_on) {
  std::unique_lock<std::mutex> lock(copy_mutex, std::try_to_lock);
  // The flag is read only once the lock is owned. A closed state and a running copy give the
  // caller the same text.
  if (!lock.owns_lock() || copies_closed) {
    set_error(error, "Error:  Another file transfer operation is in progress.");
    debug_printf(DLOG_TS "Error acquiring lock to copy a file.\n", get_current_time_us());
    return 0;
  }
  if (copy_trace_on()) {
    debug_printf(DLOG_TS "CopyFile:    Copying file from %s to %s\n", get_current_time_us(), source.c_str(),
                 destination.c_str());
  }
  const FileCopyStatus status = copy_under_lock(source, destination, append, error, limit, go_on);
  // Read before the unlock and the logging, which may change errno. The lock is then given up
  // before the text is made, so another copy can start meanwhile.
  const int error_number = errno;
  lock.unlock();
  if (status == FileCopyStatus::kCopied) return 1;
  if (status == FileCopyStatus::kStopped) return 0;

  const int code = g_file_error_from_errno(error_number);
  // A text set by copy_under_lock is more exact than the table and stays. With no text wanted, the
  // code alone is logged.
  if (error == nullptr || !error->empty()) {
    debug_printf(DLOG_TS "CopyFile failed (%d)\n", get_current_time_us(), code);
    return 0;
  }
  *error = translate(file_copy_error_text(code, destination));
  debug_printf(DLOG_TS "CopyFile failed (%d): %s\n", get_current_time_us(), code, error->c_str());
  return 0;
}

void close_file_copy() {
  // Waits here, unlike copy_file_locked, so no copy is running once the flag is set.
  const std::lock_guard<std::mutex> lock(copy_mutex);
  copies_closed = true;
}

void open_file_copy() {
  const std::lock_guard<std::mutex> lock(copy_mutex);
  copies_closed = false;
}
