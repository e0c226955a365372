/*
 * Shows the event log as a table of pages or as the details of one event, both fed by asynchronous
 * requests to the log. Opening a mode clears the content and pending flags; a request then sets
 * the pending flag, and the page that arrives in update() clears it and fills the table or the
 * details box. While nothing is pending, each update without a new page asks again, which keeps
 * the display current. Request offsets are relative to the log's current position, so moving
 * between list and details has to undo the shift a picked row caused.
 */
#include "gui/diagnostics/logs_tools/system_log_screen.h"

#include <glib-object.h>
#include <gtk/gtk.h>

#include <string>

#include "SystemLog.pb.h"
#include "debuglog/debug_log.h"
#include "gui/diagnostics/logs_tools/system_log_details.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/system_event_log.h"

namespace Gui {

namespace {

using veltrin::protobuf::SystemLog;

constexpr uint32_t kSystemLogMask0 = 0x10;     // the one-second tick
constexpr uint32_t kSystemLogMask2 = 0x10000;  // a page of the log
constexpr int kSystemLogBackgroundStyle = 10;
constexpr int32_t kSystemLogLastSystem = SystemLog::SYSTEM_ID_KDOSE;
constexpr int kSystemLogArrowLit = 8;
constexpr int kSystemLogArrowPlain = 1;
constexpr int kSystemLogCellPlain = 0;
constexpr int kSystemLogDetailsWrapLines = 20;
constexpr RgbColor kSystemLogActiveRow{1, 1, 0};
constexpr RgbColor kSystemLogEndedRow{1, 1, 1};

TextBoxDescriptor system_log_box_rows[kSystemLogBoxCount] = {
    {kSystemLogPlaceholderBox,
     TextSpec{0, "Processing Events...", nullptr},
     {0, 0, 538, 428},
     kAlignCentre,
     18,
     16,
     0,
     0,
     kBlack,
     kBoxGrey,
     {}},
    {kSystemLogDetailsBox, TextArg(), {5, 5, 533, 423}, kAlignLeft, 22, 23, 0, 0, kBlack, kWhite, {}},
};

// The number is stored in the pointer itself, so a key that was never set reads as 0, the same as
// a null widget.
int system_log_window_int(GtkWidget* widget, const char* key) {
  return widget != nullptr ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), key)) : 0;
}

bool system_log_detail_mode(int mode) { return mode == kSystemLogPickedEventMode || mode == kSystemLogCodeEventMode; }

}  // namespace

SystemLogScreen::SystemLogScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_text_boxes(system_log_box_rows, boxes_, kSystemLogBoxCount);
  boxes_[kSystemLogDetailsBox].set_wrap_lines(kSystemLogDetailsWrapLines);
  boxes_[kSystemLogDetailsBox].set_vcenter(false);
}

SystemLogScreen::~SystemLogScreen() {
  // The subscription holds a pointer to this screen, so it has to end before the screen is gone.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The mode is not stored separately: it is the item the selection window was last opened with.
int SystemLogScreen::mode() const { return selection_window().active_item(); }

void SystemLogScreen::show_screen(GuiData data, GtkWidget* widget) {
  const int param1 = system_log_window_int(widget, "param1");
  const int param2 = system_log_window_int(widget, "param2");
  const int param3 = system_log_window_int(widget, "param3");
  const bool single_event = param1 == SystemLog::SYSTEM_ID_SHOW_SINGLE_EVENT;
  // The conditional applies to the whole chain of tests, so a single event request, a negative
  // number or one above the last system all give filter 0.
  filter_system_ = single_event || param1 < 0 || param1 > kSystemLogLastSystem ? 0 : param1;
  const int32_t component = single_event || param2 < 0 ? 0 : param2;
  // The filter is set before open_editor() sends the first request, so that the first page is
  // already filtered.
  syslog_request_filter(filter_system_, component, param3);
  // While this is set, update() and _request_events() return at once, so nothing is requested
  // before open_editor() below has chosen the mode.
  opening_ = true;
  show_with_params(data, widget, 1);
  opening_ = false;
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kSystemLogMask0, 0, kSystemLogMask2, 0);
  open_editor(single_event ? kSystemLogCodeEventMode : kSystemLogListMode, -1);
}

void SystemLogScreen::update(GuiData data, int first) {
  if (!data || opening_) return;
  if (data->syslog_page_changed()) {
    const GuiSyslogPagePacket& page = data->syslog_page();
    request_pending_ = 0;
    // A nonzero head or tail marks the end of the log in that direction and turns off its arrow.
    can_page_up_ = page.head == 0 ? 1 : 0;
    can_page_down_ = page.tail == 0 ? 1 : 0;
    if (mode() == kSystemLogListMode) {
      _show_list(page);
    } else {
      // An empty page becomes a null record, which shows the "not available" text; otherwise only
      // the first record is used.
      _show_single_event(page.records.empty() ? nullptr : &page.records.front());
    }
    update_enter_label();
  } else {
    _request_events();
  }
  show_boxes();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void SystemLogScreen::show_boxes() {
  // The placeholder shows from open_editor() until the first answer, even if that answer is empty
  // or finds no event.
  boxes_[kSystemLogPlaceholderBox].set_hidden(has_content_ != 0);
  boxes_[kSystemLogDetailsBox].set_hidden(!system_log_detail_mode(mode()));
}

void SystemLogScreen::_request_events() {
  // One request at a time: ticks that come before the answer are dropped here.
  if (opening_ || request_pending_ != 0) return;
  request_pending_ = 1;
  if (system_log_detail_mode(mode())) {
    // Offset 0 asks for the event at the current position again, so an event still active gets its
    // end time once it has one.
    syslog_request_page(0, 1);
    return;
  }
  // When the last page received reached the end of the log, the list follows the end, so new
  // events appear without paging.
  if (can_page_down_ == 0) {
    syslog_request_last_page();
  } else {
    // Undoes the shift of a picked row. If apply_choice() moved the position by -11, this moves it
    // by 11, back to the page the row came from.
    syslog_request_page(-detail_offset_, kSystemLogPageEntries);
  }
  // Cleared once used, so that later refreshes ask for offset 0 and the list stays on its page.
  detail_offset_ = 0;
}

void SystemLogScreen::request_page_now(int32_t offset, int32_t entries) {
  // Skips the pending check, so a press is not lost while a refresh is outstanding, and sets the
  // flag to hold back the next tick.
  request_pending_ = 1;
  syslog_request_page(offset, entries);
}

void SystemLogScreen::open_editor(int item, int) {
  has_content_ = 0;
  request_pending_ = 0;
  SelectionWindow& editor = selection_window();
  if (item == kSystemLogListMode) {
    // The title goes in the title bar, so the table keeps its 12 rows.
    editor.open(kSystemLogListMode, selection_mode::kTable, nullptr, -1, -1);
    editor.add_column(100, kAlignLeft, 10, 12, TextSpec{0, "Start", nullptr});
    editor.add_column(100, kAlignLeft, 10, 12, TextSpec{0, "End", nullptr});
    editor.add_column(328, kAlignLeft, 10, 14, TextSpec{0, "Description (click for details)", nullptr});
    // With no rows counted, apply_choice() rejects every press until _show_list() has filled the
    // table.
    listed_entries_ = 0;
    set_title(filter_system_ == SystemLog::SYSTEM_ID_NIMBREL ? TextSpec{0, "Nimbrel Event Log", nullptr}
                                                             : TextSpec{0, "System Event Log", nullptr});
    _request_events();
  } else {
    // Only an event given by its code is requested here; for a picked row apply_choice() sends the
    // request after the mode change.
    if (item == kSystemLogCodeEventMode) {
      syslog_request_event(side_param2());
      request_pending_ = 1;
    }
    editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
    // Removes the previous event's text while the new one is awaited.
    boxes_[kSystemLogDetailsBox].set_text(drawing_area(), TextArg(""));
    set_title(TextSpec{0, "System Event Log Details", nullptr});
  }
  show_boxes();
  update_enter_label();
}

void SystemLogScreen::_show_list(const GuiSyslogPagePacket& page) {
  has_content_ = 1;
  SelectionWindow& editor = selection_window();
  // Cleared before the empty check, so an empty page leaves an empty table rather than the old
  // rows.
  editor.clear_rows();
  listed_entries_ = static_cast<int32_t>(page.records.size());
  if (page.records.empty()) {
    if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: GUI: The system log is empty\n", get_current_time_us());
    return;
  }
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: GUI: Showing %d events from system log\n", get_current_time_us(), listed_entries_);
  }
  editor.reserve_rows(listed_entries_);
  // Rows are added in record order, which lets apply_choice() turn a row number into a log offset.
  for (const SyslogEventRecord& record : page.records) {
    const RgbColor colour = record.active ? kSystemLogActiveRow : kSystemLogEndedRow;
    const std::string start = system_log_start_cell(record);
    const std::string end = system_log_end_cell(record);
    editor.add_item(record.event_code, start.c_str(), nullptr, 0, colour, kSelectionButtonColour, nullptr, 0);
    editor.set_item_in_last_row(1, end.c_str(), nullptr, colour, kSelectionButtonColour);
    editor.set_item_in_last_row(2, record.text.c_str(), nullptr, colour, kSelectionButtonColour);
  }
}

void SystemLogScreen::_show_single_event(const SyslogEventRecord* record) {
  has_content_ = 1;
  TextBox& details = boxes_[kSystemLogDetailsBox];
  if (record == nullptr) {
    if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: GUI: A single event was not found\n", get_current_time_us());
    details.set_text(drawing_area(), TextSpec{0, "Details are not available for the selected event.", nullptr});
    return;
  }
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: GUI: Showing a single event\n", get_current_time_us());
  const std::string text = system_log_details_text(*record, data()->config().config);
  details.set_text(drawing_area(), TextArg(text.c_str()));
}

void SystemLogScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(), can_page_up_ != 0 ? kSystemLogArrowLit : kSystemLogArrowPlain,
                can_page_up_ != 0 ? kSystemLogArrowLit : kSystemLogCellPlain);
  set_down_button(TextArg(), can_page_down_ != 0 ? kSystemLogArrowLit : kSystemLogArrowPlain,
                  can_page_down_ != 0 ? kSystemLogArrowLit : kSystemLogCellPlain);
  SelectionWindow& editor = selection_window();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

int SystemLogScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult*) {
  if (item != kSystemLogListMode || row < 0 || row >= listed_entries_) return item;
  // The position is that of the page's last entry, so offsets run back from it: with 12 entries
  // listed, row 11 gives 0 and row 0 gives -11.
  const int32_t offset = row + 1 - listed_entries_;
  select_item(kSystemLogPickedEventMode, -1, 0);
  detail_offset_ = offset;
  // Sent after the mode change, because open_editor() clears request_pending_ and the next tick
  // would then send a second request.
  request_page_now(offset, 1);
  return kSystemLogPickedEventMode;
}

void SystemLogScreen::browse_enter() {
  if (system_log_detail_mode(mode())) {
    select_item(kSystemLogListMode, -1, 0);
  } else {
    show_previous_window(1);
  }
}

void SystemLogScreen::back() {
  // Only an event picked from the list returns to it. One opened by its code had no list before
  // it, so Back leaves the screen; Enter leads from either to the list.
  if (mode() == kSystemLogPickedEventMode) {
    select_item(kSystemLogListMode, -1, 0);
  } else {
    ConfigScreen::back();
  }
}

void SystemLogScreen::browse_up() {
  if (mode() == kSystemLogListMode) {
    // The list moves by a whole page, the details by one event.
    request_page_now(-kSystemLogPageEntries, kSystemLogPageEntries);
  } else {
    request_page_now(-1, 1);
  }
}

void SystemLogScreen::browse_down() {
  if (mode() == kSystemLogListMode) {
    request_page_now(kSystemLogPageEntries, kSystemLogPageEntries);
  } else {
    request_page_now(1, 1);
  }
}

void SystemLogScreen::draw(cairo_t* cr) {
  // The background is painted first and the frame last, so the frame lies over the table, buttons
  // and boxes.
  draw_button(cr, kConfigContent, kSystemLogBackgroundStyle, 0);
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

}  // namespace Gui
