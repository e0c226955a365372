// The system event log screen (window 157): the log's entries under a filter
// a page of 12 at a time, newest page first, and one event in detail when
// a row is tapped or when the window is opened for one event code (param1
// 9999, param2 the code). The screen never reads the log: it posts requests
// to the log's thread and shows the pages that come back through the GUI
// data model, asking again once a second while no request is pending.
// Enter, the arrows and Back are always the screen's own. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/widgets/text_box.h"
#include "packets/gui_syslog_page_packet.h"

namespace Gui {

// The screen's modes, its active item.
inline constexpr int kSystemLogListMode = 0;
inline constexpr int kSystemLogPickedEventMode = 1;  // a row tapped in the list
inline constexpr int kSystemLogCodeEventMode = 2;    // the event of a code (param1 9999)
inline constexpr int32_t kSystemLogPageEntries = 12;
inline constexpr int kSystemLogPlaceholderBox = 0;
inline constexpr int kSystemLogDetailsBox = 1;
inline constexpr int kSystemLogBoxCount = 2;

class SystemLogScreen final : public ConfigScreen {
 public:
  explicit SystemLogScreen(int32_t window_id);
  ~SystemLogScreen() override;

  // Sets the log's filter from the window's parameters and opens the list,
  // or the event of the code.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // A new page is shown; without one, the next is asked for unless a
  // request is pending.
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  // The details of a tapped row return to the list; else back.
  void back() override;

  // The arrows lit while the log can move that way; Enter and the arrows
  // routed to the screen.
  void update_enter_label() override;
  // Opens a mode: the list table, or the details of an event.
  void open_editor(int item, int sub) override;
  // A tap on a received row of the list asks for that entry alone.
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char*, int, double, EditResult*) override { return item; }
  // From the details to the list; from the list back.
  void browse_enter() override;
  // A page of 12 older or newer entries in the list, one entry in the details.
  void browse_up() override;
  void browse_down() override;
  int scroll(int, int) override { return 0; }

  int mode() const;
  int32_t filter_system() const { return filter_system_; }
  bool request_pending() const { return request_pending_ != 0; }
  bool has_content() const { return has_content_ != 0; }
  bool can_page_up() const { return can_page_up_ != 0; }
  bool can_page_down() const { return can_page_down_ != 0; }
  int32_t detail_offset() const { return detail_offset_; }
  TextBox& text_box(int index) { return boxes_[index]; }

 private:
  void _request_events();
  // Moves the log's view by offset entries and asks for a page at once.
  void request_page_now(int32_t offset, int32_t entries);
  void _show_list(const GuiSyslogPagePacket& page);
  void _show_single_event(const SyslogEventRecord* record);
  void show_boxes();

  TextBox boxes_[kSystemLogBoxCount];
  int32_t filter_system_ = 0;
  int32_t request_pending_ = 0;
  int32_t has_content_ = 0;
  int32_t can_page_up_ = 0;
  int32_t can_page_down_ = 0;
  int32_t detail_offset_ = 0;
  int32_t listed_entries_ = 0;  // records of the page the list shows
  // While the show sets the screen up: no requests until its mode is open.
  bool opening_ = false;
};

}  // namespace Gui
