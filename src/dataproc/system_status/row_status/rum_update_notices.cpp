/*
 * Records firmware update progress for the row unit modules or the Glimora sensors and raises one
 * popup per update. Each report stores its clamped percentage and updating flag, publishes the
 * record, and builds a message only while that update's popup is still owed. A report of 100
 * closes the update and re-arms the popup for the next one. The two kinds of update keep separate
 * flags, so both can be under way at once.
 */
#include "dataproc/system_status/row_status/rum_update_notices.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/status_outputs.h"
#include "i18n/text_spec.h"
#include "packets/gui_popup.h"

namespace {

constexpr TextSpec kGlimoraUpdating{
    0,
    "The Glimora firmware is currently being updated.  Data will be unavailable until the update is complete.  Refer "
    "to the Diagnostic Tab for more details.",
    nullptr};
constexpr TextSpec kRumUpdating{0, "The Row Unit Module firmware is currently being updated.", nullptr};
constexpr const char* kRumFailedOne =
    "The Row Unit Module on row %s failed to update.  The firmware on this RUM is being updated again.";
constexpr const char* kRumFailedMany =
    "The Row Unit Modules on rows %s failed to update.  The firmware on these RUM is being updated again.";
constexpr TextSpec kDataUnavailable{0, "  Data will be unavailable until the update is complete.", nullptr};
constexpr TextSpec kReferToDiagnostics{0, "  Refer to the Diagnostic Tab for more details.", nullptr};

// Stores the percentage and the updating flag; the first report below 100
// marks the system as updating and asks the field map to stop.
template <typename Flag>
void track_progress(int32_t percent, int32_t& stored_percent, Flag& updating, int32_t* field_map_stop) {
  stored_percent = percent;
  if (percent >= 100) {
    updating = 0;
    return;
  }
  // The flag doubles as a latch: reports of 10, 40 and 70 set the status and the stop request
  // once, at 10.
  if (updating != 0) return;
  updating = 1;
  system_info().set_system_status(1);
  if (field_map_stop != nullptr) *field_map_stop = 1;
}

// The one-based numbers of the rows whose update failed, joined by ", ".
std::string failed_rows(int& count) {
  std::string list;
  count = 0;
  for (int r = 0; r < kSystemInfoRows; ++r) {
    // If rows 3 and 7 are in state 6 the list is "3, 7" and count is 2; with none, count stays 0
    // and the plain updating text is chosen.
    if (system_info().rows[r].rum_state != 6) continue;
    if (count++ > 0) list += ", ";
    list += std::to_string(r + 1);
  }
  return list;
}

// The translated format with its one "%s" replaced by rows.
std::string with_rows(const char* format, const std::string& rows) {
  std::string text = format;
  const std::size_t at = text.find("%s");
  // A translation without the placeholder comes back unchanged, so only the row numbers are lost.
  if (at != std::string::npos) text.replace(at, 2, rows);
  return text;
}

}  // namespace

void RumUpdateNotices::notify_rum_update_failure(int32_t percent, int32_t* field_map_stop, bool glimora) {
  percent = std::clamp(percent, 0, 100);
  system_info_data& record = system_info();
  // Bound by reference so the assignments below reach the member itself.
  bool& shown = glimora ? glimora_notice_shown_ : rum_notice_shown_;
  std::string message;
  if (glimora) {
    track_progress(percent, record.glimora_update_percent, record.glimora_updating, field_map_stop);
    record.publish();
    if (percent < 100 && !shown) message = kGlimoraUpdating.translated();
  } else {
    track_progress(percent, record.rum_update_percent, record.rum_updating, field_map_stop);
    int count = 0;
    const std::string rows = failed_rows(count);
    record.publish();
    if (percent < 100 && !shown) {
      message = count == 0 ? kRumUpdating.translated()
                           : with_rows(TextSpec{count, kRumFailedOne, kRumFailedMany}.translated(), rows);
      message += kDataUnavailable.translated();
      message += kReferToDiagnostics.translated();
    }
  }
  if (percent >= 100) {
    shown = false;
    return;
  }
  // Rows that fail after the popup has gone out raise no second one until a report of 100 clears
  // the flag.
  if (shown) return;
  outputs_.show_system_status_window();
  Gui::Popup popup;
  popup.set_text(message.c_str());
  outputs_.post_popup(popup);
  shown = true;
}
