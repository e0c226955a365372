#include "dataproc/software_update/software_update.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>

#include "dataproc/software_update/software_update_link.h"
#include "dataproc/software_update/software_update_shared.h"
#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "network/network_thread.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

// Takes a finished or cancelled worker's thread out of the state.
GThread* take_update_worker(SoftwareUpdateShared& shared) {
  GThread* worker = shared.worker;
  shared.worker = nullptr;
  return worker;
}

void join_finished_update_worker(GThread* worker) {
  if (worker != nullptr) g_thread_join(worker);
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
    if (software_update_busy(shared.state.phase)) {
      debug_printf(DLOG_TS "SoftwareUpdate: Error, trying to get file list while update is in progress\n",
                   get_current_time_us());
      *message = translate("Update process is already running.");
      return -2;
    }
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
    veltrin::io::DirectoryReader folder(usb_root());
    while (const char* name = folder.next()) {
      UpdateImage image;
      if (parse_update_image_name(name, &image)) list->push_back(std::move(image));
    }
  }
  unmount_usb();
  if (list->empty()) return -1;
  std::sort(list->begin(), list->end(), compare_update_images);
  return static_cast<int>(list->size()) - 1;
}

bool start_software_update(const UpdateImage& entry, std::string* message) {
  if (opt::x86 != 0) {
    *message = translate("Software Updates are not supported on the Windows application.");
    return false;
  }
  UpdateImage checked;
  if (!parse_update_image_name(entry.file_name, &checked) || checked.file_name != entry.file_name) {
    *message = translate("Update file does not exist.");
    return false;
  }
  SoftwareUpdateShared& shared = software_update_shared();
  GThread* finished = nullptr;
  {
    std::lock_guard lock(shared.mutex);
    if (software_update_busy(shared.state.phase)) {
      *message = translate("Update process is already running.");
      return false;
    }
    finished = take_update_worker(shared);
    shared.state.file_name = checked.file_name;
    shared.state.source = kUpdateFromUsb;
    shared.state.done = false;
    shared.state.phase = kUpdatePhaseCopying;
    shared.state.progress = -1;
    shared.state.message.clear();
  }
  join_finished_update_worker(finished);
  GError* error = nullptr;
  GThread* worker = g_thread_try_new("software-update", software_update_thread, nullptr, &error);
  std::lock_guard lock(shared.mutex);
  if (worker == nullptr) {
    debug_printf(DLOG_TS "SoftwareUpdate: Failed to start the worker: %s\n", get_current_time_us(),
                 error != nullptr ? error->message : "");
    g_clear_error(&error);
    shared.state.done = true;
    shared.state.phase = kUpdatePhaseFailed;
    shared.state.message = translate("Failed to start the software update.");
    *message = shared.state.message;
    return false;
  }
  shared.worker = worker;
  return true;
}

void cancel_software_update() {
  abortNetworkTransfer();
  SoftwareUpdateShared& shared = software_update_shared();
  GThread* worker = nullptr;
  {
    std::lock_guard lock(shared.mutex);
    worker = take_update_worker(shared);
  }
  if (worker != nullptr) {
    if (SoftwareUpdateLink* link = software_update_link()) {
      link->join_worker(worker);
    } else {
      g_thread_join(worker);
    }
  }
  std::lock_guard lock(shared.mutex);
  shared.state.message = translate("Download canceled.");
}

void remove_update_image() {
  if (g_file_test(kUpdateImagePath, G_FILE_TEST_EXISTS) != 0) g_remove(kUpdateImagePath);
}

SoftwareUpdateState software_update_state() {
  SoftwareUpdateShared& shared = software_update_shared();
  std::lock_guard lock(shared.mutex);
  return shared.state;
}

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
}
