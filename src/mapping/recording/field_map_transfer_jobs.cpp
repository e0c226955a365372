/*
 * Runs one field-map transfer at a time as a state machine driven by repeated calls. start()
 * checks a command against the current state, queues the chosen fields in pending_ and makes the
 * command's code the state; step() then has act() do one piece of work per call. When the state
 * comes to rest, step() announces the result, refreshes what the job changed and releases the USB
 * drive. state_ is both the machine's memory and what is sent to the GUI, so the order of setting
 * and sending it matters.
 */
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
  return state == TRANSFER_IDLE || state == TRANSFER_ERROR || state == TRANSFER_DONE;
}

// Both ends count. Callers rely on the numeric order of the TRANSFER_ constants, so renumbering
// them changes which states pass as upload, backup or restore.
bool transfer_state_between(int32_t state, int32_t low, int32_t high) { return state >= low && state <= high; }

bool transfer_detail_log() { return opt::d_field_map_transfer != 0 || opt::d_detailed_log != 0; }

}  // namespace

void transfer_detail(const char* line) {
  if (transfer_detail_log()) debug_printf(DLOG_TS "%s\n", get_current_time_us(), line);
}

// Any link may be left empty; each is tested before it is called.
FieldMapTransferJobs::FieldMapTransferJobs(FieldMapTransferLinks links) : links_(std::move(links)) {}

void FieldMapTransferJobs::sendTransferState() {
  if (opt::d_field_map_transfer) {
    debug_printf(DLOG_TS "Sending transfer state to GUI: %d\n", get_current_time_us(), state_.state);
  }
  if (links_.send_state) links_.send_state(state_);
}

// A listTime of 0 tells start() that the field list was never built.
void FieldMapTransferJobs::stamp() { state_.listTime = get_current_time_us(); }

// Sends nothing itself: the caller or the end of step() does. The flag keeps act() from clearing
// an error raised earlier in the same step, before it was reported.
void FieldMapTransferJobs::fail(const std::string& error) {
  state_.state = TRANSFER_ERROR;
  state_.error = error;
  error_raised_now_ = true;
}

// Only queues and labels the job; the work begins with the next step(). A new job needs
// TRANSFER_IDLE, so one arriving while another runs is refused, and the refusal itself replaces
// the running state with TRANSFER_ERROR. Codes without a case are refused too.
int32_t FieldMapTransferJobs::start(const veltrin::event::FieldMapTransferCommandEvent& command,
                                    FieldFileMonitor& monitor) {
  int32_t code = command.command();
  const int32_t running = state_.state;
  bool accepted = false;
  switch (code) {
    case TRANSFER_UPDATE_LIST:
    case TRANSFER_COPY_USB:
    case TRANSFER_UPLOAD:
    case TRANSFER_DELETE:
    case TRANSFER_BACKUP_CHECK:
    case TRANSFER_BACKUP:
    case TRANSFER_LIST_BACKUPS:
    case TRANSFER_RESTORE_CONFIG:
    case TRANSFER_RESTORE_ALL:
      accepted = running == TRANSFER_IDLE;
      break;
    case TRANSFER_IDLE:
      accepted = transfer_state_is_resting(running);
      break;
    case TRANSFER_CANCEL:
      // With nothing running there is nothing to undo, so the present state is just sent again.
      if (transfer_state_is_resting(running)) {
        sendTransferState();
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
    if (transfer_state_between(running, TRANSFER_RESTORE_CONFIG, TRANSFER_RESTORING_ALL)) monitor.discardRestore();
    state_.state = TRANSFER_ERROR;
    state_.error = translate(
        "A transfer is already in progress. Please wait for this transfer to complete before attempting another "
        "transfer.");
    sendTransferState();
    return state_.state;
  }
  // Swapped before the code is stored, so the operation, the state and the closing message all
  // follow the upload.
  if (code == TRANSFER_COPY_USB && state_.mode == 2) code = TRANSFER_UPLOAD;
  if (opt::d_field_map_transfer) {
    debug_printf(DLOG_TS "Updating FieldMap transfer status to %d\n", get_current_time_us(), code);
  }
  // Items are matched against the field list; one never built is built
  // first, so a command sent before any refresh finds its items.
  if (state_.listTime == 0 && !command.items().empty()) {
    rebuildTransferList(command.displaySerial(), command.cropYear(), monitor);
  }
  // Year and folder are kept rather than a pointer, since the list can be rebuilt before the
  // item's turn comes. Items not in the list are passed over; if none remains, the check for an
  // empty selection below reports it.
  for (const FieldTransferItem& item : command.items()) {
    if (findItem(item.year, item.folder) != nullptr) pending_.push_back({item.year, item.folder});
  }
  // The operation outlives the state, which moves on as the job runs, and lets step() pick the
  // closing message. Idle and cancel are no jobs and leave it alone.
  switch (code) {
    case TRANSFER_RESTORE_CONFIG:
    case TRANSFER_RESTORE_ALL:
      monitor.selectRestoreSource(command.text());
      state_.operation = code;
      break;
    case TRANSFER_IDLE:
    case TRANSFER_CANCEL:
      break;
    default:
      state_.operation = code;
      break;
  }
  state_.state = code;
  if ((code == TRANSFER_COPY_USB || code == TRANSFER_UPLOAD || code == TRANSFER_DELETE) && pending_.empty()) {
    state_.state = TRANSFER_ERROR;
    state_.error = translate("No fields were selected to transfer.");
  } else if ((code == TRANSFER_RESTORE_CONFIG || code == TRANSFER_RESTORE_ALL) && command.text().empty()) {
    // No set named: nothing to ask about, nothing staged.
    state_.state = TRANSFER_ERROR;
    state_.error = translate("Data restore failed.");
  }
  sendTransferState();
  return state_.state;
}

// Finds the next item still in the field list without taking it off the queue; the caller erases
// it. Entries whose item has vanished are dropped: with A, B, C queued and A gone, A is erased and
// B returned, still in front. Null means nothing is left.
FieldTransferItem* FieldMapTransferJobs::pendingFront() {
  while (!pending_.empty()) {
    if (FieldTransferItem* item = findItem(pending_.front().year, pending_.front().folder)) return item;
    pending_.erase(pending_.begin());
  }
  return nullptr;
}

// The text depends on state_.state, so set the state before calling this.
void FieldMapTransferJobs::refreshBackupStatus(FieldFileMonitor& monitor) {
  int64_t check_time = 0;
  state_.backup_status = monitor.statusText(state_.state, &check_time);
  state_.backupCheckTime = check_time;
}

int32_t FieldMapTransferJobs::step(uint32_t display_serial, int32_t crop_year, const std::string& recorded_field,
                                   FieldFileMonitor& monitor) {
  // act() moves the state on, but the cleanup below must know what kind of job this step began
  // with.
  const int32_t entry = state_.state;
  error_raised_now_ = false;
  const bool upload_step = transfer_state_between(entry, TRANSFER_UPLOAD, TRANSFER_UPLOADING);
  // Checked at every upload step, so losing the network midway ends the job. A missing
  // network_usable link counts as no network.
  if (upload_step && (opt::disable_network != 0 || !links_.network_usable || !links_.network_usable())) {
    if (links_.stop_upload) links_.stop_upload();
    fail(translate("A USB cellular modem is not available to upload data."));
  }
  if (!mounted_ && !transfer_state_is_resting(state_.state) && !upload_step) {
    transfer_detail("FieldMap: Mounting USB drive");
    std::string error;
    // A nonzero result means mounted. Failure ends only the jobs named below; others go on without
    // the drive, and the mount is tried again at their next step.
    if (mount_usb(&error) != 0) {
      mounted_ = true;
    } else if (state_.state == TRANSFER_COPY_USB || state_.state == TRANSFER_COPYING_USB ||
               transfer_state_between(state_.state, TRANSFER_BACKUP_CHECK, TRANSFER_RESTORING_ALL)) {
      fail(error);
    }
  }
  if (opt::d_field_map_transfer && !transfer_state_is_resting(state_.state)) {
    debug_printf(DLOG_TS "Pending FieldMap transfers: %u\n", get_current_time_us(),
                 static_cast<unsigned>(pending_.size()));
  }
  act(display_serial, crop_year, recorded_field, monitor);
  // A restore that failed leaves nothing staged.
  if (state_.state == TRANSFER_ERROR &&
      transfer_state_between(entry, TRANSFER_RESTORE_CONFIG, TRANSFER_RESTORING_ALL)) {
    monitor.discardRestore();
  }

  // A list update falls to the default case and stays at TRANSFER_DONE, from which start() accepts
  // TRANSFER_IDLE but no new job. The other finished jobs return to idle here.
  if (state_.state == TRANSFER_DONE && pending_.empty()) {
    const char* message = nullptr;
    bool restarts = false;
    bool idle = true;
    switch (state_.operation) {
      case TRANSFER_COPY_USB:
        message = "Field map data transfer complete.";
        break;
      case TRANSFER_UPLOAD:
        message = "Field map data upload complete.";
        break;
      case TRANSFER_DELETE:
        message = "Field map data deletion complete.";
        break;
      case TRANSFER_BACKUP:
        message = "Data backup complete.";
        break;
      case TRANSFER_RESTORE_CONFIG:
      case TRANSFER_RESTORE_ALL:
        message = "Restarting system...";
        restarts = true;
        break;
      case TRANSFER_BACKUP_CHECK:
      case TRANSFER_LIST_BACKUPS:
        break;
      default:
        idle = false;
        break;
    }
    state_.operation = 0;
    if (idle) {
      state_.state = TRANSFER_IDLE;
      sendTransferState();
    }
    const auto& notice = restarts ? links_.restart_popup : links_.popup;
    if (message != nullptr && notice) notice(translate(message));
  }

  if (!transfer_state_is_resting(state_.state)) return state_.state;
  // Backup and restore jobs alter the backup status, the others the field list. A step that began
  // at rest changed neither and refreshes nothing.
  if (transfer_state_between(entry, TRANSFER_BACKUP_CHECK, TRANSFER_RESTORING_ALL)) {
    refreshBackupStatus(monitor);
    sendTransferState();
  } else if (!transfer_state_is_resting(entry)) {
    rebuildTransferList(display_serial, crop_year, monitor);
    sendTransferState();
  }
  // The drive stays mounted between the steps of a running job. This does not depend on the entry
  // state, so a drive left mounted by a job that start() ended is released at the next step.
  if (mounted_) {
    unmount_usb();
    mounted_ = false;
  }
  return state_.state;
}

// Does one piece of work and returns; an unchanged running state means more to do next time.
// Starting states do their one-time setup and fall through, so the first piece is done in the same
// call.
void FieldMapTransferJobs::act(uint32_t serial, int32_t crop_year, const std::string& recorded_field,
                               FieldFileMonitor& monitor) {
  switch (state_.state) {
    case TRANSFER_UPDATE_LIST:
      if (opt::d_field_map_transfer) debug_printf(DLOG_TS "FieldMap: Updating field list\n", get_current_time_us());
      if (links_.export_test_stand_log) links_.export_test_stand_log(crop_year);
      // step() treats TRANSFER_DONE as complete only with an empty queue.
      pending_.clear();
      state_.state = TRANSFER_DONE;
      sendTransferState();
      return;
    case TRANSFER_COPY_USB: {
      state_.state = TRANSFER_COPYING_USB;
      FieldTransferItem* first = pendingFront();
      // Marked and sent before the copying, which holds up this call, so the GUI can show the item
      // being prepared.
      if (first != nullptr) first->status = kFieldTransferPreparing;
      stamp();
      sendTransferState();
      transfer_detail("FieldMap: Exporting fields");
      if (links_.export_display_files) {
        links_.export_display_files(serial, first != nullptr ? first->year : crop_year, crop_year);
      }
      [[fallthrough]];
    }
    case TRANSFER_COPYING_USB: {
      FieldTransferItem* item = pendingFront();
      if (item == nullptr) {
        state_.state = TRANSFER_DONE;
        return;
      }
      // Taken off before the copy, so a failing item is not tried again. The item itself lives in
      // the field list and stays valid.
      pending_.erase(pending_.begin());
      std::string error;
      if (!copyItemToUsb(*item, serial, crop_year, &error, monitor)) {
        debug_printf(DLOG_TS "FieldMap: Copy to USB errored\n", get_current_time_us());
        fail(error);
        sendTransferState();
        return;
      }
      // One item per step: three fields take three steps, and the third finds the queue empty and
      // finishes the job.
      if (pendingFront() != nullptr) return;
      transfer_detail("FieldMap: Transfer complete");
      if (links_.clear_unarchived_counter) links_.clear_unarchived_counter();
      state_.state = TRANSFER_DONE;
      return;
    }
    case TRANSFER_UPLOAD:
    case TRANSFER_PACKAGING:
    case TRANSFER_UPLOADING:
      actUpload(crop_year);
      return;
    case TRANSFER_DELETE:
      state_.state = TRANSFER_DELETING;
      sendTransferState();
      [[fallthrough]];
    case TRANSFER_DELETING: {
      FieldTransferItem* item = pendingFront();
      if (item != nullptr) {
        pending_.erase(pending_.begin());
        const bool recorded = g_ascii_strcasecmp(item->folder.c_str(), recorded_field.c_str()) == 0;
        // Only the field being recorded is spared, and only from the current crop year on. With
        // crop year 2024 and "North" recorded, "north" of 2023 is deleted and that of 2024
        // skipped. A skipped item still leaves the queue.
        if (!recorded || item->year < crop_year) {
          std::string error;
          if (!deleteItem(*item, crop_year, &error, monitor)) fail(error);
        } else if (transfer_detail_log()) {
          debug_printf(DLOG_TS "Skipping active field %s\n", get_current_time_us(), item->fieldName.c_str());
        }
      }
      // A failed deletion has set TRANSFER_ERROR, which both tests leave standing.
      if (state_.state == TRANSFER_DELETING && pendingFront() != nullptr) return;
      if (state_.state == TRANSFER_DELETING) state_.state = TRANSFER_DONE;
      return;
    }
    case TRANSFER_BACKUP_CHECK:
      state_.progress = 0;
      if (!monitor.checkBackup(static_cast<int>(serial), 0)) {
        fail(translate("Backup status check failed."));
        return;
      }
      refreshBackupStatus(monitor);
      stamp();
      sendTransferState();
      state_.state = TRANSFER_DONE;
      return;
    case TRANSFER_BACKUP:
      // Set first so that the status text is made for the running backup, and later steps do not
      // repeat this setup.
      state_.state = TRANSFER_BACKING_UP;
      state_.progress = 0;
      if (!monitor.checkBackup(static_cast<int>(serial), 60)) {
        fail(translate("Backup status check failed."));
        return;
      }
      refreshBackupStatus(monitor);
      stamp();
      sendTransferState();
      [[fallthrough]];
    case TRANSFER_BACKING_UP:
      // A deletion dropped the queue: compare again, so that what is left
      // is queued anew and what was copied counts as complete.
      if (monitor.transferCutShort() && !monitor.checkBackup(static_cast<int>(serial), 0)) {
        fail(translate("Backup status check failed."));
        return;
      }
      // Tested before copying, so a backup with nothing to copy finishes at once; otherwise the
      // end is noticed one step after the last copy.
      if (monitor.isBackupComplete()) {
        transfer_detail("FieldMap: Backup complete");
        if (links_.clear_unarchived_counter) links_.clear_unarchived_counter();
        state_.state = TRANSFER_DONE;
        stamp();
        sendTransferState();
        return;
      }
      if (!monitor.copyStep()) fail(translate("Data backup failed."));
      refreshBackupStatus(monitor);
      stamp();
      sendTransferState();
      return;
    case TRANSFER_LIST_BACKUPS:
      state_.backupSets = monitor.listBackupSets();
      // Counts up even when the sets are the same, so a repeated listing still differs in the
      // state sent.
      ++state_.backupListings;
      state_.state = TRANSFER_DONE;
      return;
    case TRANSFER_RESTORE_CONFIG:
    case TRANSFER_RESTORE_ALL: {
      // Read before the state is overwritten below.
      const bool config_only = state_.state == TRANSFER_RESTORE_CONFIG;
      if (!monitor.startRestore(config_only)) {
        fail(translate("Data restore failed."));
        return;
      }
      state_.progress = 0;
      state_.state = config_only ? TRANSFER_RESTORING_CONFIG : TRANSFER_RESTORING_ALL;
      refreshBackupStatus(monitor);
      stamp();
      sendTransferState();
      [[fallthrough]];
    }
    case TRANSFER_RESTORING_CONFIG:
    case TRANSFER_RESTORING_ALL:
      // Unlike a backup, a restore that was cut short is not compared again but fails, and step()
      // then discards what was staged.
      if (monitor.transferCutShort()) {
        fail(translate("Data restore failed."));
      } else if (monitor.isRestoreComplete()) {
        // Only a whole staging is put in place at the next start.
        if (monitor.sealRestore()) {
          transfer_detail("FieldMap: Restore complete");
          state_.state = TRANSFER_DONE;
        } else {
          fail(translate("Data restore failed."));
        }
      } else if (!monitor.copyStep()) {
        fail(translate("Data restore failed."));
      }
      refreshBackupStatus(monitor);
      stamp();
      sendTransferState();
      return;
    case TRANSFER_CANCEL:
      // start() has overwritten the state of the cancelled job, so both the upload and the staged
      // restore are ended whichever was running.
      if (links_.stop_upload) links_.stop_upload();
      monitor.discardRestore();
      state_.state = TRANSFER_IDLE;
      return;
    case TRANSFER_ERROR:
      // An error raised in this step stays so that it can be sent; the next step shows its text
      // and returns to idle. Errors set by start() come without the flag and are shown at the
      // first step after it.
      if (error_raised_now_) return;
      state_.state = TRANSFER_IDLE;
      if (links_.popup) links_.popup(state_.error);
      return;
    default:
      return;
  }
}
