// Where a tap on a level-two diagnostic screen leads: the title buttons to
// device status or the screen's status window, the control buttons to the
// other mode, the error-rows filter or the system log, the bottom values to
// their calibration screens, and labels and value boxes that are not READY
// to the system event log filtered for them.
#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <string>

#include "debuglog/debug_log.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

constexpr int kGpsConfigWindow = 23;
constexpr int kLiftSwitchCalibrationWindow = 47;
constexpr int kRadarCalibrationWindow = 46;
constexpr int kGyroZeroingWindow = 152;
constexpr int kAuxLevelTwoWindow = 89;

bool touch_traced() { return opt::d_config_diagnostic_info != 0; }

// Rejects window 0, the value callers start with, so a hook that returns true without naming a
// window still gets the default one.
bool screen_window(int window) { return window >= 1 && window <= 201; }

}  // namespace

// on_leave runs first, while this screen is still the one shown, and only then is the new window
// opened. param3 goes last in show_window, after a fixed 1; callers pass -1 there when they have
// no component index.
void ConfigDiagnosticLevelTwoScreen::leave_to(int window, int param1, int param2, int param3) {
  on_leave();
  show_window(window, param1, param2, 1, param3);
}

// Handles a tap only for item 0 with an event, and returns item unchanged in every case. The areas
// are tried in a fixed order, and the first that returns true ends the search, so where areas
// overlap the earlier one wins.
int ConfigDiagnosticLevelTwoScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int, EditResult*) {
  if (touch_traced()) {
    debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen _process_details_button_release\n", get_current_time_us());
  }
  if (item != 0 || event == nullptr) return item;
  // The fraction is cut off, so a tap at 119.8 is tested as 119.
  const int x = static_cast<int>(event->x);
  const int y = static_cast<int>(event->y);
  if (press_title_button(x, y) || press_control_button(x, y) || press_bottom_value(x, y) ||
      press_location_label(x, y)) {
    return item;
  }
  press_value_box(x, y);
  return item;
}

// Returns false when the buttons are inert or absent, which lets the tap go on to the areas tried
// next. A hit on a button is used up even if its type leads nowhere, as for a type that is neither
// this screen's own nor DISPLAY.
bool ConfigDiagnosticLevelTwoScreen::press_title_button(int x, int y) {
  if (title_buttons_inert() || title_count_ == 0) return false;
  for (int i = 0; i < kLevelTwoTitleButtons; ++i) {
    const int type = title_ids_[static_cast<std::size_t>(i)];
    // A negative type marks a slot without a button; it is skipped before its rectangle is tested.
    if (type < 0 || !point_in_rect(x, y, layout_.title_rects[static_cast<std::size_t>(i)])) continue;
    if (type == get_system_type()) {
      int window = 0;
      int param1 = 0;
      int param2 = 0;
      // Both tests must pass: the screen names a status window and its number is in range.
      // Otherwise device status opens instead.
      if (get_status_window(window, param1, param2) && screen_window(window)) {
        leave_to(window, param1, param2, -1);
        return true;
      }
      leave_to(kDeviceStatusWindow, -1, 1, -1);
    } else if (type == diag_type_index(DiagSystemType::DISPLAY)) {
      leave_to(kDeviceStatusWindow, -1, 1, -1);
    }
    return true;
  }
  return false;
}

// The first two buttons change this screen and share the redraw at the end. The log button leaves
// the screen and returns before it.
bool ConfigDiagnosticLevelTwoScreen::press_control_button(int x, int y) {
  if (point_in_rect(x, y, layout_.control_rects[0])) {
    // Any mode other than the diagram goes back to the diagram. The header text depends on the
    // mode, so it is updated before the redraw.
    mode_ = mode_ == kLevelTwoDiagramMode ? kLevelTwoTableMode : kLevelTwoDiagramMode;
    _update_header_text();
  } else if (point_in_rect(x, y, layout_.control_rects[1])) {
    // Without show_all_enabled_ the filter stays as it is, but the tap still counts as handled.
    if (show_all_enabled_ != 0) errors_only_ = errors_only_ != 0 ? 0 : 1;
  } else if (!hide_log_button() && point_in_rect(x, y, layout_.control_rects[2])) {
    int window = 0;
    int param1 = 0;
    int param2 = 0;
    if (get_control_window(window, param1, param2) && screen_window(window)) {
      leave_to(window, param1, param2, -1);
    } else {
      // param1 and param2 are passed on as get_control_window left them, so a screen can set them
      // for the log without naming a window; untouched they are 0.
      leave_to(kSystemLogWindow, param1, param2, -1);
    }
    return true;
  } else {
    return false;
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  return true;
}

bool ConfigDiagnosticLevelTwoScreen::press_bottom_value(int x, int y) {
  for (int j = 0; j < layout_.bottom_box_count; ++j) {
    // Boxes are counted by position on the screen, while index names the value shown in the box. A
    // negative index marks a box without a value.
    const int index = bottom_box_indices_[static_cast<std::size_t>(j)];
    if (index < 0 || !point_in_rect(x, y, layout_.bottom_rects[static_cast<std::size_t>(j)])) continue;
    int result = 0;
    // The screen's own handling comes first; true skips the standard windows below.
    if (process_bottom_value_press(index, result)) return true;
    switch (get_bottom_value_id(index)) {
      case kBottomGpsSpeed:
        leave_to(kGpsConfigWindow, 0, 0, -1);
        break;
      case kBottomLiftState:
        leave_to(kLiftSwitchCalibrationWindow, 0, 0, -1);
        break;
      case kBottomRadarSpeed:
        leave_to(kRadarCalibrationWindow, 0, 0, -1);
        break;
      case kBottomGyro:
        leave_to(kGyroZeroingWindow, 0, 0, -1);
        break;
      case kBottomMasterPlant:
        // On the aux page itself this value leads to device status, since opening window 89 again
        // would only lead back to the same page.
        if (window_id() == kAuxLevelTwoWindow) {
          leave_to(kDeviceStatusWindow, -1, 2, -1);
        } else {
          leave_to(kAuxLevelTwoWindow, 0, 0, -1);
        }
        break;
      default:
        break;
    }
    // A value without a calibration window, such as the active cells, still uses up the tap.
    return true;
  }
  return false;
}

bool ConfigDiagnosticLevelTwoScreen::press_location_label(int x, int y) {
  for (int k = 0; k < label_count_; ++k) {
    if (!point_in_rect(x, y, label_rects_[static_cast<std::size_t>(k)])) continue;
    // The displayable index drawn on that label; a combined line stands for
    // several locations and opens nothing.
    const int d = label_displayables_[static_cast<std::size_t>(k)];
    // Returns true without opening anything, so a tap on a combined or READY label does not go on
    // to the value boxes.
    if (d < 0 || _location_state(d) == DiagState::READY) return true;
    if (touch_traced()) {
      debug_printf(DLOG_TS
                   "ConfigDiagnosticLevelTwoScreen _process_details_button_release in location label index=%d\n",
                   get_current_time_us(), d);
    }
    int system_id = -1;
    int component = 0;
    int component_index = 0;
    // Sub line and column are both -1 to ask about the location as a whole; a filter may answer
    // that differently from a question about one column.
    const bool gotten = get_event_filter(system_id, component, component_index, d, -1, -1);
    if (touch_traced()) {
      debug_printf(DLOG_TS
                   "ConfigDiagnosticLevelTwoScreen _process_details_button_release location gotten=%d ret_sys_id=%d "
                   "ret_comp_or_event_id=%d ret_comp_index=%d\n",
                   get_current_time_us(), gotten ? 1 : 0, system_id, component, component_index);
    }
    // system_id starts at -1, so a filter that returns true without setting it opens no log.
    if (gotten && system_id >= 0) leave_to(kSystemLogWindow, system_id, component, component_index);
    return true;
  }
  return false;
}

bool ConfigDiagnosticLevelTwoScreen::press_value_box(int x, int y) {
  // Bounded by the layout and by the array size, since the line arrays hold kLevelTwoMaxLines
  // entries.
  for (int line = 0; line < layout_.lines && line < kLevelTwoMaxLines; ++line) {
    const int d = line_location_[static_cast<std::size_t>(line)];
    if (d < 0) continue;
    for (int k = 0; k < layout_.columns; ++k) {
      // Bit k of the mask says whether column k is in use on this line: a mask of 5 allows columns
      // 0 and 2 and skips column 1.
      if ((line_columns_[static_cast<std::size_t>(line)] & (1 << k)) == 0) continue;
      if (!point_in_rect(x, y, layout_.cell_rects[static_cast<std::size_t>(line)][static_cast<std::size_t>(k)])) {
        continue;
      }
      const int sub_line = line_sub_line_[static_cast<std::size_t>(line)];
      std::string text;
      DiagState state = DiagState::READY;
      // The value is asked for again at the time of the tap, so its state is the present one and
      // may differ from the one last drawn.
      const bool has_value = get_value_text(d, sub_line, k, &text, &state);
      int system_id = -1;
      int component = 0;
      int component_index = 0;
      bool gotten = false;
      if (has_value && state != DiagState::READY && _location_of(d) >= 0) {
        const int filter_sub_line = get_column_sub_lines(k) >= 2 ? sub_line : 0;
        gotten = get_event_filter(system_id, component, component_index, d, filter_sub_line, k);
      }
      if (touch_traced()) {
        debug_printf(DLOG_TS
                     "ConfigDiagnosticLevelTwoScreen _process_details_button_release value line=%d sub_line=%d "
                     "column=%d state=%d location=%d gotten=%d ret_sys_id=%d\n",
                     get_current_time_us(), line, sub_line, k, static_cast<int>(state), _location_of(d), gotten ? 1 : 0,
                     system_id);
      }
      if (gotten && system_id >= 0) leave_to(kSystemLogWindow, system_id, component, component_index);
      // The box uses up the tap even when its value is READY or has no matching event.
      return true;
    }
  }
  return false;
}

}  // namespace Gui
