/*
 * Brings a swath coverage export or import to its end and keeps a running flag for each. A
 * finished job unmounts the USB drive, posts the result popup, sends the mapping control thread
 * the packet to reopen its maps and only then clears its flag; the import does all but the
 * unmounting in a data job. A job that never started reports failure and clears its flag, with no
 * drive or maps to give back.
 */
#include "gui/data_management/jobs/swath_transfer_done.h"

#include <atomic>
#include <string>

#include "fieldmap/directory_copy.h"
#include "fieldmap/usb_drive.h"
#include "gui/window/data_jobs.h"
#include "packets/gui_popup.h"
#include "packets/mapping_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr char kSwathExportFailed[] = "Failed to export Swath Coverage Map";
constexpr char kSwathImportFailed[] = "Failed to import Swath Coverage Map";
constexpr char kSwathImportWorkFolder[] = "./tmp";

// Atomic because the import's flag is cleared inside a data job, off the GTK thread.
std::atomic<bool> swath_export_running{false};
std::atomic<bool> swath_import_running{false};

void report(const char* message) {
  Gui::Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

// The mapping control thread takes up the field's maps again and reloads them.
void reopen_maps() {
  auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
  *packet = MAPPING_CONTROL_IN_SWATH_MAPS_READY;
  ThreadComm::mapping_control_in_post(packet);
}

}  // namespace

void hold_swath_maps() {
  auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
  *packet = MAPPING_CONTROL_IN_SWATH_MAPS_BUSY;
  ThreadComm::mapping_control_in_post(packet);
}

bool swath_export_in_progress() { return swath_export_running.load(); }
bool swath_import_in_progress() { return swath_import_running.load(); }
void set_swath_export_in_progress(bool running) { swath_export_running.store(running); }
void set_swath_import_in_progress(bool running) { swath_import_running.store(running); }

void swath_export_done(int32_t success) {
  unmount_usb();
  report(success != 0 ? "Swath Coverage Map exported successfully." : kSwathExportFailed);
  reopen_maps();
  // Cleared last, so the flag still reads true while the drive is unmounted and the maps packet is
  // sent.
  set_swath_export_in_progress(false);
}

void swath_import_done(int32_t success) {
  unmount_usb();
  // The work folder goes off the GTK thread; the import ends once it is gone.
  auto finish = [success]() -> Gui::DataJobFinish {
    std::string ignored;
    remove_directory_tree(kSwathImportWorkFolder, &ignored);
    report(success != 0 ? "Swath Coverage Map imported successfully." : kSwathImportFailed);
    reopen_maps();
    set_swath_import_in_progress(false);
    return nullptr;
  };
  // When no data job can be started the same work runs here at once, so the flag is still cleared
  // and the maps are still reopened.
  if (!Gui::run_data_job(finish)) finish();
}

void swath_export_not_started() {
  report(kSwathExportFailed);
  set_swath_export_in_progress(false);
}

void swath_import_not_started() {
  report(kSwathImportFailed);
  set_swath_import_in_progress(false);
}
