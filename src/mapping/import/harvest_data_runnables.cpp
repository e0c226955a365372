#include "mapping/import/harvest_data_runnables.h"

#include <cinttypes>
#include <string>

#include "debuglog/debug_log.h"
#include "fieldmap/directory_copy.h"
#include "fieldmap/usb_drive.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace Mapping {
namespace {

Gui::Popup post_harvest_waiting_popup() {
  Gui::Popup popup;
  popup.set_text(TextSpec{0, "Please wait...", nullptr});
  popup.set_buttons(TextArg(), TextArg(), TextArg());
  popup.post();
  return popup;
}

// Replaces the waiting text by the result, with an "OK" button.
void post_harvest_result(Gui::Popup& popup, const std::string& message) {
  popup.set_text(message.c_str());
  popup.set_buttons(TextSpec{0, "OK", nullptr}, TextArg(), TextArg());
  popup.post();
}

}  // namespace

void KSDExportRunnable::run() {
  debug_printf(DLOG_TS "KSDExportRunnable: Starting\n", get_current_time_us());
  Gui::Popup popup = post_harvest_waiting_popup();
  if (opt::x86 == 0 && mount_usb(nullptr) == 0) {
    post_harvest_result(popup, TextSpec{0, "Please insert USB Flash drive, and try again", nullptr}.translated());
    return;
  }
  std::string message = TextSpec{0, "Ruzozed data has been exported.", nullptr}.translated();
  std::string destination;
  string_printf(&destination, "%s/Dadizor_%d/", usb_root(), export_number_);
  if (copy_directory(kHarvestDataFolder, destination, &message) == 0) {
    debug_printf(DLOG_TS "KSDExportRunnable: copy_directory returned FALSE\n", get_current_time_us());
  }
  post_harvest_result(popup, message);
  if (opt::x86 == 0) unmount_usb();
  debug_printf(DLOG_TS "KSDExportRunnable: Complete\n", get_current_time_us());
}

void KSDDeleteRunnable::run() {
  debug_printf(DLOG_TS "KSDDeleteRunnable: Starting\n", get_current_time_us());
  Gui::Popup popup = post_harvest_waiting_popup();
  std::string message = TextSpec{0, "Ruzozed data has been deleted.", nullptr}.translated();
  if (remove_directory_tree(kHarvestDataFolder, &message) == 0) {
    debug_printf(DLOG_TS "KSDDeleteRunnable: remove_directory returned FALSE\n", get_current_time_us());
  }
  post_harvest_result(popup, message);
  debug_printf(DLOG_TS "KSDDeleteRunnable: Complete\n", get_current_time_us());
}

}  // namespace Mapping
