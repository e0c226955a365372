// The drive list of the data export and import screens: a table of the
// removable drives ("Drive", "Name") in the screen's editor, the insert
// popup with "Browse" that lists the drives already present, and the
// drives plugged in while the list is open, added on each GUI data update.
// The drives come from a source: by default the USB drive's mount point,
// under which the file work of the screens reaches the drive. GTK thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "packets/gui_popup.h"
#include "platform/removable_drives.h"

namespace Gui {

class SelectionWindow;

// The mount point, when it is a folder, as one drive labelled "USB Drive".
std::unique_ptr<RemovableDriveSource> usb_mount_point_drives();
// Null restores usb_mount_point_drives; the pickers made afterwards use it.
void set_data_drive_source(std::shared_ptr<RemovableDriveSource> source);

class UsbDrivePicker {
 public:
  UsbDrivePicker();

  // Opens the table as the editor's item with the title, starts watching
  // and posts the insert popup, whose "Browse" answers browse_tag.
  void open(SelectionWindow& editor, int item, const char* title, int browse_tag);
  // The drives plugged in since, as rows; the last takes the cursor and
  // closes the insert popup.
  void add_new_drives(SelectionWindow& editor);
  // Lists every drive present, behind a "Detecting drives" popup.
  void browse(SelectionWindow& editor);
  // Stops watching and closes the insert popup.
  void close();
  bool watching() const { return watcher_->attached(); }
  // The volume of the listed drive mounted at path; empty when none is.
  std::string volume_of(const std::string& path) const;

 private:
  void add_row(SelectionWindow& editor, const RemovableDrive& drive);
  void cancel_insert_popup();

  std::unique_ptr<RemovableDriveWatcher> watcher_;
  std::vector<RemovableDrive> listed_;
  Popup insert_popup_;
  bool insert_popup_showing_ = false;
};

}  // namespace Gui
