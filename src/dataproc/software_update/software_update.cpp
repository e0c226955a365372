/*
 * Runs the update worker through one shared state: a start fills in the file name, source and
 * phase under the mutex, then launches the thread, which reads them from there. The thread handle
 * stays in the state after the worker ends, until the next listing, start, cancel, finish or reset
 * takes it out and joins it. Joins are made with the mutex released, because the worker locks it
 * to write its final state and would otherwise never end.
 */
#include "dataproc/software_update/software_update.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>

#include "config/display/display_config.h"
#include "dataproc/software_update/software_update_link.h"
#include "dataproc/software_update/software_update_shared.h"
#include "dataproc/software_update/update_network.h"
#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

// Takes a finished or cancelled worker's thread out of the state.
GThread* take_update_worker(SoftwareUpdateShared& shared) {
  // The caller holds the mutex. Clearing the pointer in the same step gives the handle to one
  // caller only, as a GThread may be joined just once.
  GThread* worker = shared.worker;
  shared.worker = nullptr;
  return worker;
}

void join_finished_update_worker(GThread* worker) {
  if (worker != nullptr) g_thread_join(worker);
}

// Lies outside the SoftwareUpdateSource values 0 and 1.
constexpr int kNoUpdateSource = -1;

bool update_image_on_drive(const std::string& file_name) {
  if (mount_usb(nullptr) != 1) return false;
  const std::string path = usb_path(file_name);
  const bool found = !path.empty() && g_file_test(path.c_str(), G_FILE_TEST_EXISTS) != 0;
  // The drive is mounted only for this look; the worker mounts it again for its copy.
  unmount_usb();
  return found;
}

bool update_server_set(bool development_server) {
  std::lock_guard lock(display_config_mutex);
  return !(development_server ? display_config.software_update_development_server
                              : display_config.software_update_server)
              .empty();
}

bool development_server_chosen() {
  std::lock_guard lock(display_config_mutex);
  return display_config.software_update_use_development_server != 0;
}

// The drive when it holds the image; else the chosen download server when
// its address is set and the network can be reached; else none.
int choose_update_source(const std::string& file_name, bool development_server) {
  if (update_image_on_drive(file_name)) return kUpdateFromUsb;
  if (update_server_set(development_server) && update_network().available()) return kUpdateFromNetwork;
  return kNoUpdateSource;
}

// For callers that already hold the mutex, which is not recursive; refused_while_busy takes it
// itself.
bool refused_while_busy_locked(const SoftwareUpdateShared& shared, std::string* message) {
  if (!software_update_busy(shared.state.phase)) return false;
  *message = translate("Update process is already running.");
  return true;
}

bool refused_while_busy(SoftwareUpdateShared& shared, std::string* message) {
  std::lock_guard lock(shared.mutex);
  return refused_while_busy_locked(shared, message);
}

// Asks the worker's download to stop (never another user's transfer) and
// takes the worker's thread, for joining.
GThread* ask_update_worker_to_stop() {
  SoftwareUpdateShared& shared = software_update_shared();
  GThread* worker = nullptr;
  bool downloading = false;
  {
    std::lock_guard lock(shared.mutex);
    // Set even when no worker exists, and before the abort, so a worker that is between two
    // transfers still stops at its next check.
    shared.cancel_requested = true;
    worker = take_update_worker(shared);
    downloading = worker != nullptr && shared.state.source == kUpdateFromNetwork;
  }
  if (downloading) update_network().abort();
  return worker;
}

}  // namespace

SoftwareUpdateShared& software_update_shared() {
  static SoftwareUpdateShared shared;
  return shared;
}

int find_software_updates(std::string* message, std::vector<UpdateImage>* list) {
  list->clear();
  SoftwareUpdateShared& shared = software_update_shared();
  GThread* finished = nullptr;
  {
    std::lock_guard lock(shared.mutex);
    // Phase 4 counts as busy too, so an image in place blocks a new listing, while a failed update
    // in phase 6 does not.
    if (software_update_busy(shared.state.phase)) {
      debug_printf(DLOG_TS "SoftwareUpdate: Error, trying to get file list while update is in progress\n",
                   get_current_time_us());
      *message = translate("Update process is already running.");
      return -2;
    }
    // The phase and message are left alone: after a failure the state still reads 6 once the drive
    // has been listed.
    shared.state.file_name.clear();
    shared.state.done = false;
    shared.state.usb_in_use = false;
    shared.state.progress = -1;
    shared.state.source = kUpdateFromUsb;
    finished = take_update_worker(shared);
  }
  join_finished_update_worker(finished);
  if (mount_usb(nullptr) != 1) {
    *message = translate("Please insert a USB drive or wireless modem.");
    return -2;
  }
  {
    // The inner scope ends the reader's life before the drive is unmounted.
    veltrin::io::DirectoryReader folder(usb_root());
    while (const char* name = folder.next()) {
      UpdateImage image;
      if (parse_update_image_name(name, &image)) list->push_back(std::move(image));
    }
  }
  unmount_usb();
  if (list->empty()) return -1;
  std::sort(list->begin(), list->end(), compare_update_images);
  // Three images give 2, the index of the last one after sorting.
  return static_cast<int>(list->size()) - 1;
}

bool start_software_update(const UpdateImage& entry, std::string* message) {
  if (opt::x86 != 0) {
    *message = translate("Software Updates are not supported on the Windows application.");
    return false;
  }
  UpdateImage checked;
  const bool development_server = development_server_chosen();
  // The name becomes part of a drive path and a download address, so it is parsed afresh and
  // accepted only if parsing gives back the same text.
  if (!parse_update_image_name(entry.file_name, &checked) || checked.file_name != entry.file_name) {
    *message = translate("Update file does not exist.");
    return false;
  }
  SoftwareUpdateShared& shared = software_update_shared();
  // Refusing here keeps the source probe from mounting and unmounting the drive while a worker
  // copies from it.
  if (refused_while_busy(shared, message)) return false;
  const int source = choose_update_source(checked.file_name, development_server);
  if (source == kNoUpdateSource) {
    *message = translate("Update file does not exist.");
    return false;
  }
  GThread* finished = nullptr;
  {
    std::lock_guard lock(shared.mutex);
    // Asked again because the probe ran without the mutex. This check and the new phase below
    // share one lock, so no other start can slip in between them.
    if (refused_while_busy_locked(shared, message)) return false;
    finished = take_update_worker(shared);
    shared.state.file_name = checked.file_name;
    shared.state.source = source;
    shared.state.development_server = development_server;
    shared.state.done = false;
    // An earlier cancel leaves this flag set, and the new worker would stop at its first check.
    shared.cancel_requested = false;
    shared.state.phase = source == kUpdateFromUsb ? kUpdatePhaseCopying : kUpdatePhaseDownloading;
    shared.state.progress = -1;
    shared.state.message.clear();
  }
  // The old thread must be gone before the new one starts, since both work on the same temporary
  // files.
  join_finished_update_worker(finished);
  GError* error = nullptr;
  // Unlike g_thread_new, this returns null on failure instead of ending the program.
  GThread* worker = g_thread_try_new("software-update", software_update_thread, nullptr, &error);
  std::lock_guard lock(shared.mutex);
  if (worker == nullptr) {
    debug_printf(DLOG_TS "SoftwareUpdate: Failed to start the worker: %s\n", get_current_time_us(),
                 error != nullptr ? error->message : "");
    g_clear_error(&error);
    shared.state.done = true;
    // Without this the phase would stay at 2 or 3 with no worker to end it, and later starts would
    // be refused as busy.
    shared.state.phase = kUpdatePhaseFailed;
    shared.state.message = translate("Failed to start the software update.");
    *message = shared.state.message;
    return false;
  }
  // The worker may already have finished by now; its handle remains valid until it is joined.
  shared.worker = worker;
  return true;
}

void cancel_software_update() {
  GThread* worker = ask_update_worker_to_stop();
  if (worker != nullptr) {
    if (SoftwareUpdateLink* link = software_update_link()) {
      link->join_worker(worker);
    } else {
      // With no link installed the calling thread simply blocks until the worker ends.
      g_thread_join(worker);
    }
  }
  // Locked only after the join, so the phase tested below is the one the worker ended with.
  SoftwareUpdateShared& shared = software_update_shared();
  std::lock_guard lock(shared.mutex);
  // An update that had ended with its image in place before the cancel came
  // keeps its state.
  if (shared.state.phase != kUpdatePhaseInPlace) shared.state.message = translate("Download canceled.");
}

void finish_software_update() { join_finished_update_worker(ask_update_worker_to_stop()); }

void remove_update_image() {
  if (g_file_test(kUpdateImagePath, G_FILE_TEST_EXISTS) != 0) g_remove(kUpdateImagePath);
}

SoftwareUpdateState software_update_state() {
  SoftwareUpdateShared& shared = software_update_shared();
  std::lock_guard lock(shared.mutex);
  // The copy is made before the lock is released, so its fields belong together.
  return shared.state;
}

// No cancel is requested here: a worker still running is waited for until it ends by itself. The
// state is cleared after the join, or the worker's last write would overwrite the idle values.
void reset_software_update() {
  SoftwareUpdateShared& shared = software_update_shared();
  GThread* worker = nullptr;
  {
    std::lock_guard lock(shared.mutex);
    worker = take_update_worker(shared);
  }
  join_finished_update_worker(worker);
  std::lock_guard lock(shared.mutex);
  shared.state = SoftwareUpdateState{};
  shared.cancel_requested = false;
  shared.copy_observer = nullptr;
}
