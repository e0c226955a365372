#include "mapping/recording/field_map_transfer_jobs.h"

#include <glib.h>

#include <algorithm>
#include <utility>

#include "debuglog/debug_log.h"
#include "fieldmap/field_map_events.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "mapping/recording/field_file_monitor.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

bool transfer_state_is_resting(int32_t state) {
  return state == kTransferIdle || state == kTransferError || state == kTransferDone;
}

bool transfer_state_between(int32_t state, int32_t low, int32_t high) { return state >= low && state <= high; }

bool transfer_detail_log() { return opt::d_field_map_transfer != 0 || opt::d_detailed_log != 0; }

}  // namespace

void transfer_detail(const char* line) {
  if (transfer_detail_log()) debug_printf(DLOG_TS "%s\n", get_current_time_us(), line);
}

FieldMapTransferJobs::FieldMapTransferJobs(FieldMapTransferLinks links) : links_(std::move(links)) {}

void FieldMapTransferJobs::sendState() {
  if (opt::d_field_map_transfer) {
    debug_printf(DLOG_TS "Sending transfer state to GUI: %d\n", get_current_time_us(), state_.state);
  }
  if (links_.send_state) links_.send_state(state_);
}

void FieldMapTransferJobs::stamp() { state_.listTime = get_current_time_us(); }

void FieldMapTransferJobs::fail(const std::string& error) {
  state_.state = kTransferError;
  state_.error = error;
  error_raised_now_ = true;
}

int32_t FieldMapTransferJobs::start(const veltrin::event::FieldMapTransferCommandEvent& command,
                                    FieldFileMonitor& monitor) {
  int32_t code = command.command();
  const int32_t running = state_.state;
  bool accepted = false;
  switch (code) {
    case kTransferUpdateList:
    case kTransferCopyUsb:
    case kTransferUpload:
    case kTransferDelete:
    case kTransferBackupCheck:
    case kTransferBackup:
    case kTransferListBackups:
    case kTransferRestoreConfig:
    case kTransferRestoreAll:
      accepted = running == kTransferIdle;
      break;
    case kTransferIdle:
      accepted = transfer_state_is_resting(running);
      break;
    case kTransferCancel:
      if (transfer_state_is_resting(running)) {
        sendState();
        return state_.state;
      }
      accepted = true;
      break;
    default:
      break;
  }
  if (!accepted) {
    // The running job is not stepped any further; a half staged restore
    // must not be put in place at the next start.
    if (transfer_state_between(running, kTransferRestoreConfig, kTransferRestoringAll)) monitor.discardRestore();
    state_.state = kTransferError;
    state_.error = translate(
        "A transfer is already in progress. Please wait for this transfer to complete before attempting another "
        "transfer.");
    sendState();
    return state_.state;
  }
  if (code == kTransferCopyUsb && state_.mode == 2) code = kTransferUpload;
  if (opt::d_field_map_transfer) {
    debug_printf(DLOG_TS "Updating FieldMap transfer status to %d\n", get_current_time_us(), code);
  }
  // Items are matched against the field list; one never built is built
  // first, so a command sent before any refresh finds its items.
  if (state_.listTime == 0 && !command.items().empty()) {
    rebuildTransferList(command.displaySerial(), command.cropYear(), monitor);
  }
  for (const FieldTransferItem& item : command.items()) {
    if (findItem(item.year, item.folder) != nullptr) pending_.push_back({item.year, item.folder});
  }
  switch (code) {
    case kTransferRestoreConfig:
    case kTransferRestoreAll:
      monitor.selectRestoreSource(command.text());
      state_.operation = code;
      break;
    case kTransferIdle:
    case kTransferCancel:
      break;
    default:
      state_.operation = code;
      break;
  }
  state_.state = code;
  if ((code == kTransferCopyUsb || code == kTransferUpload || code == kTransferDelete) && pending_.empty()) {
    state_.state = kTransferError;
    state_.error = translate("No fields were selected to transfer.");
  } else if ((code == kTransferRestoreConfig || code == kTransferRestoreAll) && command.text().empty()) {
    // No set named: nothing to ask about, nothing staged.
    state_.state = kTransferError;
    state_.error = translate("Data restore failed.");
  }
  sendState();
  return state_.state;
}

FieldTransferItem* FieldMapTransferJobs::pendingFront() {
  while (!pending_.empty()) {
    if (FieldTransferItem* item = findItem(pending_.front().year, pending_.front().folder)) return item;
    pending_.erase(pending_.begin());
  }
  return nullptr;
}

void FieldMapTransferJobs::refreshBackupStatus(FieldFileMonitor& monitor) {
  int64_t check_time = 0;
  state_.backup_status = monitor.statusText(state_.state, &check_time);
  state_.backupCheckTime = check_time;
}

int32_t FieldMapTransferJobs::step(uint32_t display_serial, int32_t crop_year, const std::string& recorded_field,
                                   FieldFileMonitor& monitor) {
  const int32_t entry = state_.state;
  error_raised_now_ = false;
  const bool upload_step = transfer_state_between(entry, kTransferUpload, kTransferUploading);
  if (upload_step && (opt::disable_network != 0 || !links_.network_usable || !links_.network_usable())) {
    if (links_.stop_upload) links_.stop_upload();
    fail(translate("A USB cellular modem is not available to upload data."));
  }
  if (!mounted_ && !transfer_state_is_resting(state_.state) && !upload_step) {
    transfer_detail("FieldMap: Mounting USB drive");
    std::string error;
    if (mount_usb(&error) != 0) {
      mounted_ = true;
    } else if (state_.state == kTransferCopyUsb || state_.state == kTransferCopyingUsb ||
               transfer_state_between(state_.state, kTransferBackupCheck, kTransferRestoringAll)) {
      fail(error);
    }
  }
  if (opt::d_field_map_transfer && !transfer_state_is_resting(state_.state)) {
    debug_printf(DLOG_TS "Pending FieldMap transfers: %u\n", get_current_time_us(),
                 static_cast<unsigned>(pending_.size()));
  }
  act(display_serial, crop_year, recorded_field, monitor);
  // A restore that failed leaves nothing staged.
  if (state_.state == kTransferError && transfer_state_between(entry, kTransferRestoreConfig, kTransferRestoringAll)) {
    monitor.discardRestore();
  }

  if (state_.state == kTransferDone && pending_.empty()) {
    const char* message = nullptr;
    bool restarts = false;
    bool idle = true;
    switch (state_.operation) {
      case kTransferCopyUsb:
        message = "Field map data transfer complete.";
        break;
      case kTransferUpload:
        message = "Field map data upload complete.";
        break;
      case kTransferDelete:
        message = "Field map data deletion complete.";
        break;
      case kTransferBackup:
        message = "Data backup complete.";
        break;
      case kTransferRestoreConfig:
      case kTransferRestoreAll:
        message = "Restarting system...";
        restarts = true;
        break;
      case kTransferBackupCheck:
      case kTransferListBackups:
        break;
      default:
        idle = false;
        break;
    }
    state_.operation = 0;
    if (idle) {
      state_.state = kTransferIdle;
      sendState();
    }
    const auto& notice = restarts ? links_.restart_popup : links_.popup;
    if (message != nullptr && notice) notice(translate(message));
  }

  if (!transfer_state_is_resting(state_.state)) return state_.state;
  if (transfer_state_between(entry, kTransferBackupCheck, kTransferRestoringAll)) {
    refreshBackupStatus(monitor);
    sendState();
  } else if (!transfer_state_is_resting(entry)) {
    rebuildTransferList(display_serial, crop_year, monitor);
    sendState();
  }
  if (mounted_) {
    unmount_usb();
    mounted_ = false;
  }
  return state_.state;
}

void FieldMapTransferJobs::act(uint32_t serial, int32_t crop_year, const std::string& recorded_field,
                               FieldFileMonitor& monitor) {
  switch (state_.state) {
    case kTransferUpdateList:
      if (opt::d_field_map_transfer) debug_printf(DLOG_TS "FieldMap: Updating field list\n", get_current_time_us());
      if (links_.export_test_stand_log) links_.export_test_stand_log(crop_year);
      pending_.clear();
      state_.state = kTransferDone;
      sendState();
      return;
    case kTransferCopyUsb: {
      state_.state = kTransferCopyingUsb;
      FieldTransferItem* first = pendingFront();
      if (first != nullptr) first->status = kFieldTransferPreparing;
      stamp();
      sendState();
      transfer_detail("FieldMap: Exporting fields");
      if (links_.export_display_files) {
        links_.export_display_files(serial, first != nullptr ? first->year : crop_year, crop_year);
      }
      [[fallthrough]];
    }
    case kTransferCopyingUsb: {
      FieldTransferItem* item = pendingFront();
      if (item == nullptr) {
        state_.state = kTransferDone;
        return;
      }
      pending_.erase(pending_.begin());
      std::string error;
      if (!copyItemToUsb(*item, serial, crop_year, &error, monitor)) {
        debug_printf(DLOG_TS "FieldMap: Copy to USB errored\n", get_current_time_us());
        fail(error);
        sendState();
        return;
      }
      if (pendingFront() != nullptr) return;
      transfer_detail("FieldMap: Transfer complete");
      if (links_.clear_unarchived_counter) links_.clear_unarchived_counter();
      state_.state = kTransferDone;
      return;
    }
    case kTransferUpload:
    case kTransferPackaging:
    case kTransferUploading:
      actUpload(crop_year);
      return;
    case kTransferDelete:
      state_.state = kTransferDeleting;
      sendState();
      [[fallthrough]];
    case kTransferDeleting: {
      FieldTransferItem* item = pendingFront();
      if (item != nullptr) {
        pending_.erase(pending_.begin());
        const bool recorded = g_ascii_strcasecmp(item->folder.c_str(), recorded_field.c_str()) == 0;
        if (!recorded || item->year < crop_year) {
          std::string error;
          if (!deleteItem(*item, crop_year, &error, monitor)) fail(error);
        } else if (transfer_detail_log()) {
          debug_printf(DLOG_TS "Skipping active field %s\n", get_current_time_us(), item->fieldName.c_str());
        }
      }
      if (state_.state == kTransferDeleting && pendingFront() != nullptr) return;
      if (state_.state == kTransferDeleting) state_.state = kTransferDone;
      return;
    }
    case kTransferBackupCheck:
      state_.progress = 0;
      if (!monitor.checkBackup(static_cast<int>(serial), 0)) {
        fail(translate("Backup status check failed."));
        return;
      }
      refreshBackupStatus(monitor);
      stamp();
      sendState();
      state_.state = kTransferDone;
      return;
    case kTransferBackup:
      state_.state = kTransferBackingUp;
      state_.progress = 0;
      if (!monitor.checkBackup(static_cast<int>(serial), 60)) {
        fail(translate("Backup status check failed."));
        return;
      }
      refreshBackupStatus(monitor);
      stamp();
      sendState();
      [[fallthrough]];
    case kTransferBackingUp:
      // A deletion dropped the queue: compare again, so that what is left
      // is queued anew and what was copied counts as complete.
      if (monitor.transferCutShort() && !monitor.checkBackup(static_cast<int>(serial), 0)) {
        fail(translate("Backup status check failed."));
        return;
      }
      if (monitor.isBackupComplete()) {
        transfer_detail("FieldMap: Backup complete");
        if (links_.clear_unarchived_counter) links_.clear_unarchived_counter();
        state_.state = kTransferDone;
        stamp();
        sendState();
        return;
      }
      if (!monitor.copyStep()) fail(translate("Data backup failed."));
      refreshBackupStatus(monitor);
      stamp();
      sendState();
      return;
    case kTransferListBackups:
      state_.backupSets = monitor.listBackupSets(&state_.backupSetsTime);
      state_.state = kTransferDone;
      return;
    case kTransferRestoreConfig:
    case kTransferRestoreAll: {
      const bool config_only = state_.state == kTransferRestoreConfig;
      if (!monitor.startRestore(config_only)) {
        fail(translate("Data restore failed."));
        return;
      }
      state_.progress = 0;
      state_.state = config_only ? kTransferRestoringConfig : kTransferRestoringAll;
      refreshBackupStatus(monitor);
      stamp();
      sendState();
      [[fallthrough]];
    }
    case kTransferRestoringConfig:
    case kTransferRestoringAll:
      if (monitor.transferCutShort()) {
        fail(translate("Data restore failed."));
      } else if (monitor.isRestoreComplete()) {
        // Only a whole staging is put in place at the next start.
        if (monitor.sealRestore()) {
          transfer_detail("FieldMap: Restore complete");
          state_.state = kTransferDone;
        } else {
          fail(translate("Data restore failed."));
        }
      } else if (!monitor.copyStep()) {
        fail(translate("Data restore failed."));
      }
      refreshBackupStatus(monitor);
      stamp();
      sendState();
      return;
    case kTransferCancel:
      if (links_.stop_upload) links_.stop_upload();
      monitor.discardRestore();
      state_.state = kTransferIdle;
      return;
    case kTransferError:
      if (error_raised_now_) return;
      state_.state = kTransferIdle;
      if (links_.popup) links_.popup(state_.error);
      return;
    default:
      return;
  }
}
