/*
 * Lists the stored test runs in the selection window and turns the selected row into a load
 * request for the data processing thread. open_table binds source_ to the GUI data model's log and
 * hands the window its address, so the pointer is withdrawn before another editor opens or the
 * screen is destroyed. update follows changes of the log and remembers the current run, which
 * open_table then selects. Tapping a row and Home both load through load_selected, while the
 * number pad only moves the selection.
 */
#include "gui/test_stand/config_calvex_ultra_test_log_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <utility>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

constexpr uint32_t kCxLogIndexMask2 = 0x8;
constexpr int32_t kCxLogWindowId = 12;
constexpr int32_t kCxDashboardWindow = 1;

}  // namespace

ConfigCalvexUltraTestLogScreen::ConfigCalvexUltraTestLogScreen(int32_t window_id) : ConfigScreen(window_id) {}

ConfigCalvexUltraTestLogScreen::~ConfigCalvexUltraTestLogScreen() {
  selection_window().set_source(nullptr);
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigCalvexUltraTestLogScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  if (data && window_id() == kCxLogWindowId) data->register_subscriber(this, window_id(), 0, 0, kCxLogIndexMask2, 0);
  set_title(TextSpec{0, "Calvex Ultra Test Log", nullptr});
  select_item(kTable, -1, 1);
}

void ConfigCalvexUltraTestLogScreen::update(GuiData data, int first) {
  if (!data) return;
  current_test_ = static_cast<int32_t>(data->live().cx_test_data.test_number);
  if (data->test_log_changes() != log_changes_) {
    log_changes_ = data->test_log_changes();
    // A changed log can shift the row numbers or erase the entry under the cursor, so the cursor
    // goes back to the start before redraw reads any cells.
    source_.rewind();
    if (selection_window().is_open()) selection_window().redraw();
  }
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigCalvexUltraTestLogScreen::collect_shown_texts(std::vector<std::string>* texts) {
  BaseScreen::collect_shown_texts(texts);
  SelectionWindow& table = selection_window();
  if (!table.is_open()) return;
  // Clips the page to the table: with 20 rows, row 15 the first visible and a page of 8, end is
  // min(20, 23) = 20 and rows 15 to 19 are collected.
  const int32_t end = std::min(table.row_count(), table.first_visible() + table.page_size());
  for (int32_t row = std::max(table.first_visible(), 0); row < end; ++row) {
    std::string line;
    for (int32_t column = 0; column < table.column_count(); ++column) {
      const SelectionCell& cell = table.cell_at(row, column);
      if (column > 0) line += "; ";
      line += cell.text + cell.suffix;
    }
    texts->push_back(std::move(line));
  }
}

void ConfigCalvexUltraTestLogScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, 10, 0);
  ConfigScreen::draw(cr);
}

void ConfigCalvexUltraTestLogScreen::open_table() {
  SelectionWindow& editor = selection_window();
  editor.open(kTable, selection_mode::kTable, nullptr, -1, -1);
  editor.add_column(60, 0, 10, 18, TextSpec{0, "Test", nullptr});
  editor.add_column(100, 0, 11, 13, TextSpec{0, "Date/Time", nullptr});
  editor.add_column(60, 0, 10, 18, TextSpec{0, "%Sing", nullptr});
  editor.add_column(60, 0, 10, 18, TextSpec{0, "Skips", nullptr});
  editor.add_column(60, 0, 10, 18, TextSpec{0, "Mults", nullptr});
  const uint8_t metric = data() ? data()->config().test_stand.spacing_metric : 0;
  // The heading follows spacing_metric by the same rule as column 5 in CXUltraLogSource::cell;
  // change both together, or the heading names another value than the one shown.
  editor.add_column(60, 0, 10, 18, TextSpec{0, metric == 1 ? "CP1" : metric == 2 ? "Space" : "SRI", nullptr});
  editor.add_column(128, -1, 16, 18, TextSpec{0, "Customer", nullptr});
  // Binding comes before set_source so that the row search below sees the current log; a source
  // never bound reports zero rows.
  if (data()) source_.bind(&data()->test_log_rows(), &data()->config().test_stand);
  editor.set_source(&source_);
  for (int32_t row = 0; row < editor.row_count(); ++row) {
    if (editor.item_value(row) == current_test_) {
      editor.select_row(row);
      break;
    }
  }
  editor.redraw();
}

void ConfigCalvexUltraTestLogScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item == kTable) {
    open_table();
  } else if (item == kGoToRun) {
    editor.set_source(nullptr);
    editor.open(kGoToRun, selection_mode::kNumberPad, translate("Go to Test Run"), -1, -1);
    editor.set_edit_text(-1, "");
  } else {
    editor.set_source(nullptr);
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

// Relies on the rows being in ascending test number. With runs 3, 7 and 9, typing 5 selects 7,
// while 12 matches none, so chosen keeps its starting value, the last row.
void ConfigCalvexUltraTestLogScreen::go_to_run(int number) {
  SelectionWindow& editor = selection_window();
  const int32_t rows = editor.row_count();
  if (rows <= 0) return;
  int32_t chosen = rows - 1;
  for (int32_t row = 0; row < rows; ++row) {
    if (editor.item_value(row) >= number) {
      chosen = row;
      break;
    }
  }
  editor.select_row(chosen);
}

void ConfigCalvexUltraTestLogScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  if (editor.is_open() && editor.active_item() == kTable) {
    set_enter_button(1, 0, TextSpec{0, "Goto\nRun #", nullptr});
    editor.set_enter_to_screen(1);
  }
}

// Counts as unselected when the table is not the active item, when no row is selected, or when the
// row's number is not positive. True means that the request was posted, not that the run is
// loaded.
bool ConfigCalvexUltraTestLogScreen::load_selected() {
  SelectionWindow& editor = selection_window();
  const int32_t row = editor.active_item() == kTable ? editor.selected_row() : -1;
  const int32_t test_number = row >= 0 ? editor.item_value(row) : 0;
  if (test_number <= 0) {
    Popup popup;
    popup.set_text(TextSpec{0, "A test must be selected before it can be loaded.", nullptr});
    popup.post();
    return false;
  }
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<1>>();
  packet->type = PROC_CMD_SHOW_STORED_TEST;
  packet->values[0] = test_number;
  ThreadComm::data_proc_in_post(packet);
  return true;
}

int ConfigCalvexUltraTestLogScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult*) {
  if (item != kTable || row < 0) return item;
  // load_selected reads the window's selected row, so the tapped row is selected first; without a
  // valid run the screen is not left.
  selection_window().select_row(row);
  if (load_selected()) show_previous_window(1);
  return item;
}

int ConfigCalvexUltraTestLogScreen::apply_value(int item, const char* text, int int_value, double, EditResult*) {
  if (item != kGoToRun) return item;
  // The table comes back before go_to_run, which searches the rows of the selection window; an
  // empty entry skips the search.
  select_item(kTable, -1, 1);
  if (text != nullptr && *text != '\0') go_to_run(int_value);
  return kTable;
}

void ConfigCalvexUltraTestLogScreen::browse_enter() {
  if (selection_window().is_open() && selection_window().active_item() == kTable) select_item(kGoToRun, -1, 0);
}

// Leaves for the dashboard whether or not load_selected found a run, unlike a tap, which stays on
// this screen without one.
void ConfigCalvexUltraTestLogScreen::home() {
  load_selected();
  show_window(kCxDashboardWindow, 0, 0, 1, -1);
}

void ConfigCalvexUltraTestLogScreen::back() {
  if (selection_window().is_open() && selection_window().active_item() == kGoToRun) {
    select_item(kTable, -1, 1);
    return;
  }
  show_previous_window(1);
}

int ConfigCalvexUltraTestLogScreen::scroll(int, int) { return 0; }

}  // namespace Gui
