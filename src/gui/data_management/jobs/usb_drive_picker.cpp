/*
 * Shows removable drives as rows of a selection window and follows drives plugged in while the
 * table is open. Opening makes a new watcher from the current drive source, takes a first
 * enumeration as the baseline and posts the insert popup; later updates add what has appeared
 * since, while browsing lists what is present now. Each row added is also kept in listed_, which
 * serves to find a drive's volume by its path.
 */
#include "gui/data_management/jobs/usb_drive_picker.h"

#include <glib.h>

#include <mutex>
#include <utility>
#include <vector>

#include "fieldmap/usb_drive.h"
#include "gui/selection_window/selection_window.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kDriveColumnWidth = 120;
constexpr int kNameColumnWidth = 400;

class UsbMountPointDrives final : public RemovableDriveSource {
 public:
  bool list(std::vector<RemovableDrive>* drives) override {
    const char* root = usb_root();
    // A missing mount folder is no error: the list stays empty and the call still returns true.
    if (g_file_test(root, G_FILE_TEST_IS_DIR) == 0) return true;
    drives->push_back({root, root, translate("USB Drive")});
    return true;
  }
};

// Guards drive_source_override, which set_data_drive_source writes and current_drive_source reads.
std::mutex drive_source_mutex;
std::shared_ptr<RemovableDriveSource> drive_source_override;

std::shared_ptr<RemovableDriveSource> current_drive_source() {
  std::lock_guard<std::mutex> lock(drive_source_mutex);
  if (drive_source_override) return drive_source_override;
  return usb_mount_point_drives();
}

}  // namespace

std::unique_ptr<RemovableDriveSource> usb_mount_point_drives() { return std::make_unique<UsbMountPointDrives>(); }

void set_data_drive_source(std::shared_ptr<RemovableDriveSource> source) {
  std::lock_guard<std::mutex> lock(drive_source_mutex);
  drive_source_override = std::move(source);
}

UsbDrivePicker::UsbDrivePicker() : watcher_(std::make_unique<RemovableDriveWatcher>(current_drive_source())) {}

void UsbDrivePicker::open(SelectionWindow& editor, int item, const char* title, int browse_tag) {
  // A new watcher on each opening picks up a drive source set since the last one.
  watcher_ = std::make_unique<RemovableDriveWatcher>(current_drive_source());
  listed_.clear();
  editor.open(item, selection_mode::kTable, TextSpec{0, title, nullptr}.translated(), -1, -1);
  editor.add_column(kDriveColumnWidth, TextSpec{0, "Drive", nullptr});
  editor.add_column(kNameColumnWidth, TextSpec{0, "Name", nullptr});
  watcher_->attach();
  // The first enumeration marks the drives present as known.
  std::vector<RemovableDrive> present;
  // The result itself is dropped, so drives already present get no row until browse adds them.
  watcher_->enumerate(&present);
  // A popup left from an earlier opening is cancelled before its object is overwritten; afterwards
  // it could no longer be reached from here.
  cancel_insert_popup();
  insert_popup_ = Popup();
  insert_popup_.priority = true;
  insert_popup_.set_text(TextSpec{0, "Please insert a USB key.", nullptr});
  insert_popup_.set_buttons(TextSpec{0, "Browse", nullptr}, TextArg(), TextArg());
  insert_popup_.set_screen_callback(browse_tag);
  insert_popup_.post();
  insert_popup_showing_ = true;
}

void UsbDrivePicker::add_row(SelectionWindow& editor, const RemovableDrive& drive) {
  listed_.push_back(drive);
  // Column 0 holds the path, the key by which volume_of finds the drive again; the label goes into
  // column 1.
  editor.add_item(drive.path.c_str());
  editor.set_item_in_last_row(1, drive.label.c_str(), nullptr, kSelectionTextColour, kSelectionButtonColour);
  // The new row is the last one, so with three rows the cursor goes to row 2.
  editor.select_row(editor.row_count() - 1);
}

void UsbDrivePicker::add_new_drives(SelectionWindow& editor) {
  if (!watcher_->attached()) return;
  RemovableDrive drive;
  while (watcher_->nextNewDrive(&drive)) {
    add_row(editor, drive);
    cancel_insert_popup();
  }
}

void UsbDrivePicker::browse(SelectionWindow& editor) {
  cancel_insert_popup();
  Popup detecting;
  detecting.priority = true;
  detecting.set_text(TextSpec{0, "Detecting drives. Please wait...", nullptr});
  detecting.set_buttons(TextArg(), TextArg(), TextArg());
  detecting.post();
  std::vector<RemovableDrive> drives;
  watcher_->enumerate(&drives);
  for (const RemovableDrive& drive : drives) add_row(editor, drive);
  // Also when another popup holds the screen and this one waits behind it.
  detecting.withdraw();
}

std::string UsbDrivePicker::volume_of(const std::string& path) const {
  for (const RemovableDrive& drive : listed_) {
    if (drive.path == path) return drive.volume;
  }
  return {};
}

void UsbDrivePicker::close() {
  watcher_->detach();
  cancel_insert_popup();
}

void UsbDrivePicker::cancel_insert_popup() {
  // Lets callers cancel without checking first: a second call finds the flag false and does
  // nothing.
  if (!insert_popup_showing_) return;
  insert_popup_.cancel();
  insert_popup_showing_ = false;
}

}  // namespace Gui
