// The worker: copies the chosen image from the drive, or downloads it from
// the server, to a temporary file, checks its signature ("<name>.sig" beside
// it on the drive, or the address and ".sig" on the server) and the signed
// member digest, and only then renames it to the image the installer takes.
// Any failure removes the temporary files and ends in phase 6 with one
// message for the operator. A cancel is looked at between the steps and
// before each block of the copy; it ends the same way, and an image it finds
// already put in place is removed.
#include <glib.h>
#include <glib/gstdio.h>

#include <cstdio>
#include <functional>

#include "config/display/display_config.h"
#include "dataproc/software_update/software_update.h"
#include "dataproc/software_update/software_update_log.h"
#include "dataproc/software_update/software_update_shared.h"
#include "dataproc/software_update/update_download.h"
#include "dataproc/software_update/update_image_check.h"
#include "dataproc/software_update/update_network.h"
#include "dataproc/software_update/update_signature.h"
#include "debuglog/debug_log.h"
#include "fieldmap/file_copy.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "platform/clock.h"

namespace {

constexpr int kUpdateFolderMode = 0777;

void set_update_progress(int phase, int progress) {
  SoftwareUpdateShared& shared = software_update_shared();
  std::lock_guard lock(shared.mutex);
  shared.state.phase = phase;
  shared.state.progress = progress;
}

void set_update_usb_in_use(bool in_use) {
  SoftwareUpdateShared& shared = software_update_shared();
  std::lock_guard lock(shared.mutex);
  shared.state.usb_in_use = in_use;
}

std::string update_public_key() {
  std::lock_guard lock(display_config_mutex);
  return display_config.software_update_public_key;
}

std::string update_server_address(bool development_server) {
  std::lock_guard lock(display_config_mutex);
  return development_server ? display_config.software_update_development_server : display_config.software_update_server;
}

bool update_cancelled() {
  SoftwareUpdateShared& shared = software_update_shared();
  std::lock_guard lock(shared.mutex);
  return shared.cancel_requested;
}

// Asked before each block copied from the drive: tells the observer, then
// goes on unless a cancel was asked.
bool update_copy_goes_on(int64_t copied) {
  std::function<void(int64_t)> observer;
  {
    SoftwareUpdateShared& shared = software_update_shared();
    std::lock_guard lock(shared.mutex);
    observer = shared.copy_observer;
  }
  if (observer) observer(copied);
  return !update_cancelled();
}

bool update_source_exists(const std::string& path) {
  return !path.empty() && g_file_test(path.c_str(), G_FILE_TEST_EXISTS) != 0;
}

// Whether the temporary image is signed under the configured key; the
// signed check line goes to *check_line.
bool temporary_image_signed(const std::string& signature_path, std::string* check_line) {
  UpdateSignature signature;
  Sha512Digest digest{};
  if (signature_path.empty() || !read_update_signature(signature_path, &signature) ||
      !file_sha512(kUpdateTemporaryPath, &digest) || !update_signature_valid(update_public_key(), digest, signature)) {
    return false;
  }
  *check_line = signature.check_line;
  return true;
}

// Checks the temporary image and puts it in place.
bool place_checked_image(const std::string& signature_path, std::string* message) {
  std::string check_line;
  if (!temporary_image_signed(signature_path, &check_line)) {
    debug_printf(DLOG_TS "SoftwareUpdate: The image has no valid signature\n", get_current_time_us());
    *message = translate("The update image is not signed or its signature is not valid.");
    return false;
  }
  if (!verify_update_image(kUpdateTemporaryPath, check_line)) {
    *message = translate("The update image is damaged.");
    return false;
  }
  if (update_cancelled()) return false;
  if (std::rename(kUpdateTemporaryPath, kUpdateImagePath) != 0) {
    debug_printf(DLOG_TS "SoftwareUpdate: Error renaming %s\n", get_current_time_us(), kUpdateTemporaryPath);
    *message = translate("The update image could not be put in place.");
    return false;
  }
  return true;
}

bool update_from_usb(const std::string& file_name, std::string* message) {
  set_update_progress(kUpdatePhaseCopying, -1);
  if (mount_usb(message) != 1) return false;
  set_update_usb_in_use(true);
  bool placed = false;
  const std::string source = usb_path(file_name);
  if (!update_source_exists(source)) {
    debug_printf(DLOG_TS "SoftwareUpdate: Update file %s down not exist\n", get_current_time_us(), file_name.c_str());
    *message = translate("Update file does not exist.");
  } else if (copy_file_locked(source, kUpdateTemporaryPath, 0, message, -1, update_copy_goes_on) == 1 &&
             !update_cancelled()) {
    placed = place_checked_image(usb_path(file_name + kUpdateSignatureSuffix), message);
  }
  unmount_usb();
  set_update_usb_in_use(false);
  return placed;
}

// Downloads the image and its signature file with the network taken, then
// checks and places the image.
bool update_from_network(const std::string& file_name, bool development_server, std::string* message) {
  set_update_progress(kUpdatePhaseDownloading, -1);
  const std::string address = update_server_address(development_server) + "/" + file_name;
  if (software_update_log_on()) debug_printf(DLOG_TS "SoftwareUpdate: lock network\n", get_current_time_us());
  UpdateNetwork& network = update_network();
  if (!network.lock(1)) {
    *message = translate("Network busy.");
    return false;
  }
  bool placed = false;
  if (download_update_file(network, address, kUpdateTemporaryPath, message) && !update_cancelled()) {
    std::string signature_error;
    const bool signature_downloaded = download_update_file(network, address + kUpdateSignatureSuffix,
                                                           kUpdateSignatureTemporaryPath, &signature_error);
    placed = place_checked_image(signature_downloaded ? kUpdateSignatureTemporaryPath : "", message);
  }
  g_remove(kUpdateSignatureTemporaryPath);
  network.lock(0);
  return placed;
}

bool run_update(const std::string& file_name, int source, bool development_server, std::string* message) {
  if (g_mkdir_with_parents(kUpdateFolder, kUpdateFolderMode) != 0) {
    debug_printf(DLOG_TS "SoftwareUpdate: Error creating directory: %s\n", get_current_time_us(), kUpdateFolder);
    *message = translate("Error creating temporary directory.");
    return false;
  }
  g_remove(kUpdateTemporaryPath);
  bool placed = false;
  if (source == kUpdateFromUsb) {
    placed = update_from_usb(file_name, message);
  } else if (source == kUpdateFromNetwork) {
    placed = update_from_network(file_name, development_server, message);
  } else {
    *message = translate("Unknown software update type.");
  }
  if (!placed) g_remove(kUpdateTemporaryPath);
  return placed;
}

}  // namespace

gpointer software_update_thread(gpointer) {
  SoftwareUpdateShared& shared = software_update_shared();
  std::string file_name;
  int source = kUpdateFromUsb;
  bool development_server = false;
  {
    std::lock_guard lock(shared.mutex);
    file_name = shared.state.file_name;
    source = shared.state.source;
    development_server = shared.state.development_server;
  }
  debug_printf(DLOG_TS "SoftwareUpdate: Software update thread: Executing software update %s from %s\n",
               get_current_time_us(), file_name.c_str(), source == kUpdateFromUsb ? "usb" : "network");
  std::string message;
  const bool placed = run_update(file_name, source, development_server, &message);
  if (software_update_log_on())
    debug_printf(DLOG_TS "SoftwareUpdate: Software update thread exit\n", get_current_time_us());
  bool cancelled = false;
  {
    std::lock_guard lock(shared.mutex);
    cancelled = shared.cancel_requested;
    shared.state.done = true;
    shared.state.phase = placed && !cancelled ? kUpdatePhaseInPlace : kUpdatePhaseFailed;
    shared.state.message = cancelled ? translate("Download canceled.") : message;
  }
  // The cancel came after the rename; the canceller joins this thread, so
  // the image is gone when it returns.
  if (placed && cancelled) remove_update_image();
  if (software_update_log_on()) {
    debug_printf(DLOG_TS "SoftwareUpdate: Software update thread exiting\n", get_current_time_us());
  }
  return nullptr;
}
