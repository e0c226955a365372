/*
 * Lists recorded field-map data in a table and turns button presses and popup answers into
 * commands for the transfer driver. Each update passes the latest transfer state to handle_state,
 * which refills the table when the list time changes, then settles and acknowledges a finished or
 * failed job. rows_ and seasons_ mirror the table by index, so a selected row leads straight to
 * the items a job needs. pending_job_ allows one driver job at a time: start_job sets it, and a
 * done, error or idle state clears it. show_screen completes its setup before ask_for_list may
 * post the first list request.
 */
#include "gui/data_management/transfer/config_field_map_transfer_screen.h"

#include <gtk/gtk.h>

#include <cinttypes>
#include <utility>

#include "debuglog/debug_log.h"
#include "gui/data_management/jobs/transfer_commands.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/data_jobs.h"
#include "gui/window/screen_registry.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "mapping/import/harvest_data_runnables.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

// Both masks go to register_subscriber. The transfer-state bit is subscribed from the show
// onwards, the system-information bit just until that information has arrived.
constexpr uint32_t kTransferStateMask1 = 0x8000;
constexpr uint32_t kSystemInfoMask0 = 0x40000;
constexpr int kTransferButtonStyle = 10;
constexpr int kTransferBackgroundStyle = 10;
constexpr Rect kTransferEditorRect{1, 51, 538, 372};
constexpr float kTransferHectaresPerAcre = 0.404685642f;
// Shared by add_row, which writes the status cell, and handle_state, which overwrites the same
// cell as an upload advances, so both must follow the column order set in open_editor.
constexpr int kTransferStatusColumn = 3;
constexpr char kTransferNimbrelFolder[] = "Nimbrel";
constexpr RgbColor kTransferNoticeBack{224 / 255.0, 224 / 255.0, 224 / 255.0};

// The values index buttons_ and kTransferButtons and are compared with the button_index given to
// apply_choice, so the enum and the descriptor table must keep the same order.
enum TransferScreenButton : int {
  kTransferButton = 0,
  kTransferAllButton = 1,
  kExportHarvestButton = 2,
  kDeleteButton = 3,
  kDeleteAllButton = 4,
  kDeleteHarvestButton = 5,
};

// Rectangles relative to the content origin, moved there when installed.
SettingButtonDescriptor transfer_button_row(int32_t index, Rect rect, const char* label) {
  const TextArg text = TextSpec{0, label, nullptr};
  return {index, kTransferButtonStyle, rect, text, TextArg(), kLabelOnlyLayout, {}, -1, -1, 0, nullptr, 0};
}

// Buttons 0 and 3, 1 and 4, and 2 and 5 share a rectangle. That works because
// transfer_button_shown never shows both buttons of such a pair in the same editor.
const std::array<SettingButtonDescriptor, ConfigFieldMapTransferScreen::kButtonCount> kTransferButtons = {{
    transfer_button_row(0, {0, 372, 134, 56}, "Transfer"),
    transfer_button_row(1, {134, 372, 134, 56}, "Transfer All"),
    transfer_button_row(2, {268, 372, 268, 56}, "Export All Ruzozed Data"),
    transfer_button_row(3, {0, 372, 134, 56}, "Delete"),
    transfer_button_row(4, {134, 372, 134, 56}, "Delete All"),
    transfer_button_row(5, {268, 372, 268, 56}, "Delete All Ruzozed Data"),
}};

// The two notices made here occupy the same strip, so show_notices has to keep at least one of
// them hidden.
TextBoxDescriptor transfer_notice_row(int32_t id, const char* text) {
  return {id, TextSpec{0, text, nullptr}, {0, 171, 538, 32}, kAlignCentre, 18, 16, 3, 0, kTransferNoticeBack, kWhite,
          {}};
}

// Which editors show each button.
bool transfer_button_shown(int button, int editor) {
  switch (button) {
    case kTransferButton:
    case kTransferAllButton:
      return editor == ConfigFieldMapTransferScreen::kCurrentSeason ||
             editor == ConfigFieldMapTransferScreen::kOldSeasons;
    case kExportHarvestButton:
      return editor == ConfigFieldMapTransferScreen::kCurrentSeason;
    case kDeleteButton:
    case kDeleteAllButton:
      return editor == ConfigFieldMapTransferScreen::kSeasons || editor == ConfigFieldMapTransferScreen::kSeasonFields;
    // This is the harvest delete button, which belongs to editor 4 alone. Editor 0 matches no case
    // either, which is how show_buttons(0) hides the whole row.
    default:
      return editor == ConfigFieldMapTransferScreen::kSeasonFields;
  }
}

// The exact match picks the items that travel along with a single field's transfer, while the
// prefix match below picks what a delete-all leaves alone. A folder named "Nimbrel2" would meet
// the second test but not the first.
bool is_nimbrel_folder(const std::string& folder) { return folder == kTransferNimbrelFolder; }
bool starts_with_nimbrel(const std::string& folder) { return folder.rfind(kTransferNimbrelFolder, 0) == 0; }

void without_nimbrel_items(std::vector<FieldTransferItem>* items) {
  std::erase_if(*items, [](const FieldTransferItem& item) { return starts_with_nimbrel(item.folder); });
}

void ask_transfer_question(int kind, const std::string& text) { field_question(TextArg(text.c_str()), kind).post(); }

// Kind 0 for a field: the question names the field as far as it is known.
std::string delete_field_question(int year, const FieldTransferItem& item) {
  const char* format = nullptr;
  if (!item.number.empty() && !item.fieldName.empty()) {
    format =
        "Deleting data from %d for a field is an irreversible operation.\n\nAre you sure that you want to delete "
        "the data from %d for field %s - \"%s\"?";
  } else if (!item.number.empty()) {
    format =
        "Deleting data from %d for a field is an irreversible operation.\n\nAre you sure that you want to delete "
        "the data from %d for field %s?";
  } else if (!item.fieldName.empty()) {
    format =
        "Deleting data from %d for a field is an irreversible operation.\n\nAre you sure that you want to delete "
        "the data from %d for field \"%s\"?";
  } else {
    format =
        "Deleting data from %d for a field is an irreversible operation.\n\nAre you sure that you want to delete "
        "the data from %d for the selected field?";
  }
  // The first text argument is whichever identifier is known, number before name. With number "12"
  // and name "North" the question ends in field 12 - "North"; with the number empty, "North" moves
  // into the first place, where the name-only format has its single %s. The format for an unnamed
  // field has no %s at all.
  const std::string& first = item.number.empty() ? item.fieldName : item.number;
  return format_with_numbers_and_texts(TextSpec{0, format, nullptr}, year, year, first.c_str(), item.fieldName.c_str());
}

}  // namespace

// Indexes the table by status, so status 2 gives "Up-to-date". Uploading is answered first with
// the percentage, for example "45%" for progress 45, because its slot in the table is null. A
// status below 0 or above 10 gives an empty string.
std::string field_transfer_status_text(int32_t status, int32_t progress) {
  static constexpr std::array<const char*, 11> kStatusTexts = {
      "No Data", "Missing",    "Up-to-date",   "Uploaded", "Deleted",     "New Data",
      "Error",   "Copying...", "Packaging...", nullptr,    "Deleting...",
  };
  if (status == kFieldTransferUploading) {
    std::string percent;
    string_printf(&percent, "%d%%", progress);
    return percent;
  }
  if (status < 0 || status >= static_cast<int32_t>(kStatusTexts.size())) return {};
  return TextSpec{0, kStatusTexts[static_cast<std::size_t>(status)], nullptr}.translated();
}

ConfigFieldMapTransferScreen::ConfigFieldMapTransferScreen(int32_t window_id) : ConfigScreen(window_id) {
  // Buttons and notices are set up once here. Later calls change just their style, visibility and
  // drawing area.
  set_setting_buttons(kTransferButtons.data(), buttons_.data(), kButtonCount);
  std::array<TextBoxDescriptor, kNoticeCount> notices = {{
      transfer_notice_row(0, "Updating List..."),
      transfer_notice_row(1, "No data is available"),
  }};
  set_text_boxes(notices.data(), notices_.data(), kNoticeCount);
}

ConfigFieldMapTransferScreen::~ConfigFieldMapTransferScreen() {
  // The screen registered itself by pointer, so it must leave the subscriber list before it is
  // gone. The GUI data may already be missing at this point, hence the test.
  if (GuiData model = gui_data()) model->unregister_subscriber(this);
}

// The active item of the selection window is the one record of which editor is open; the screen
// keeps no copy of its own.
int ConfigFieldMapTransferScreen::editor() const { return selection_window().active_item(); }

void ConfigFieldMapTransferScreen::show_screen(GuiData data, GtkWidget* widget) {
  // Reset before the base show runs, so that an update arriving during setup finds kNotWanted and
  // ask_for_list returns without posting anything.
  first_list_ = FirstList::kNotWanted;
  initial_listing_ = true;
  select_current_ = true;
  if (data) {
    serial_number_ = data->live().system_info.serial_number;
    // A season of 0 or less means none is known yet, and the previous value, initially 2012, stays
    // in use.
    if (data->live().system_info.planting_season > 0) season_year_ = data->live().system_info.planting_season;
  }
  // The window's parameters are the year and the editor, not the base's.
  show_with_params(data, widget, 1);
  for (TextBox& box : notices_) box.set_widget(drawing_area());
  set_title(TextArg(screen_title(window_id())));
  if (data) {
    data->register_subscriber(this, window_id(), data->system_info_received() != 0 ? 0 : kSystemInfoMask0,
                              kTransferStateMask1, 0, 0);
  }
  selection_window().init(window_id(), drawing_area(), kTransferEditorRect);
  // A parameter below 1 counts as absent: the year falls back to the current season and the editor
  // to the current-season list.
  shown_year_ = side_param1() >= 1 ? side_param1() : season_year_;
  opened_editor_ = side_param2() >= 1 ? side_param2() : kCurrentSeason;
  select_item(opened_editor_, -1, 1);
  // The list request counts as a pending job even before it is posted, which makes start_job
  // refuse transfers and deletes while it stands.
  pending_job_ = TRANSFER_UPDATE_LIST;
  // Set last, once the year and editor are in place, because ask_for_list may select the editor
  // again and post the request at once.
  first_list_ = FirstList::kWaiting;
  ask_for_list(data);
}

// Posts the first list request at most once per show. It is called from show_screen and again from
// each update, and does nothing until the system information is there, since the command carries
// the serial number and season taken from it.
void ConfigFieldMapTransferScreen::ask_for_list(const GuiData& data) {
  if (first_list_ != FirstList::kWaiting || !data || data->system_info_received() == 0) return;
  first_list_ = FirstList::kAsked;
  // Registers again without the system-information bit, which has served its purpose now; the
  // transfer state stays subscribed.
  data->register_subscriber(this, window_id(), 0, kTransferStateMask1, 0, 0);
  // A year given as a parameter is kept even when it differs from the season that has just become
  // known.
  if (side_param1() < 1 && shown_year_ != season_year_) {
    // Shown before the season was known: the title and rows take it now.
    shown_year_ = season_year_;
    select_item(opened_editor_, -1, 1);
  }
  post_field_map_transfer_command(TRANSFER_UPDATE_LIST, serial_number_, season_year_);
}

// The serial number, season and units are refreshed before ask_for_list and handle_state, because
// the first puts them into its command and the second may format rows with them.
void ConfigFieldMapTransferScreen::update(GuiData data, int first) {
  if (!data) return;
  serial_number_ = data->live().system_info.serial_number;
  if (data->live().system_info.planting_season > 0) season_year_ = data->live().system_info.planting_season;
  metric_ = data->display_config().display_units == 1;
  ask_for_list(data);
  handle_state(false);
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigFieldMapTransferScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kTransferBackgroundStyle, 0);
  // The enter label depends on the open editor, so it is refreshed when the selection window's
  // draw returns true.
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  // The notices are drawn after the table because their strip lies across it.
  draw_frame(cr);
}

void ConfigFieldMapTransferScreen::update_enter_label() {
  update_nav_buttons();
  switch (editor()) {
    case kCurrentSeason:
    case kOldSeasons:
      set_enter_button(1, 0, TextSpec{0, "Transfer", nullptr});
      break;
    case kSeasons:
      set_enter_button(1, 0, TextSpec{0, "Show\nFields", nullptr});
      break;
    // A single space stands for no action: in editor 4 the enter button does nothing in
    // apply_value.
    default:
      set_enter_button(1, 0, TextArg(" "));
      break;
  }
}

void ConfigFieldMapTransferScreen::show_buttons(int editor) {
  for (int i = 0; i < kButtonCount; ++i) {
    buttons_[static_cast<std::size_t>(i)].set_style(
        drawing_area(), transfer_button_shown(i, editor) ? kTransferButtonStyle : kHiddenButtonStyle, 0);
  }
}

// Builds the table for editors 1 to 4; another item hides all six buttons and closes the list. The
// columns must exist before handle_state fills the rows, and shown_year_ must be set by the
// caller, since both the title and the row filter use it.
void ConfigFieldMapTransferScreen::open_editor(int item, int) {
  SelectionWindow& list = selection_window();
  if (item < kCurrentSeason || item > kSeasonFields) {
    show_buttons(0);
    list.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  show_buttons(item);
  std::string title;
  if (item == kOldSeasons) {
    title = TextSpec{0, "Old Field Map Data", nullptr}.translated();
  } else if (item == kSeasons) {
    title = TextSpec{0, "Field Map Seasons", nullptr}.translated();
  } else {
    title = format_with_number(TextSpec{0, "%d Field Map Data", nullptr}, shown_year_);
  }
  list.open(item, selection_mode::kTable, title.c_str(), -1, -1);
  // The four columns take 300 + 60 + 74 + 90 = 524 of the editor's width of 538.
  list.add_column(300, kAlignLeft, 12, 20, TextSpec{0, "Name", nullptr});
  list.add_column(60, kAlignLeft, 10, 20, TextSpec{0, metric_ ? "Hectares" : "Acres", nullptr});
  list.add_column(74, kAlignLeft, 10, 20, TextSpec{0, "Size (KB)", nullptr});
  list.add_column(90, kAlignLeft, 10, 20, TextSpec{0, "Status", nullptr});
  // Opening an editor selects the current field once. Afterwards the flag stays on just while the
  // first list is outstanding, so that later refreshes don't move the operator's selection.
  select_current_ = true;
  handle_state(true);
  select_current_ = initial_listing_;
}

// Appends one row, with the current row count as its index, then fills the remaining cells of that
// last row. The name cell must be added first, as it creates the row.
void ConfigFieldMapTransferScreen::add_row(const std::string& name, float acres, int64_t total_bytes, int32_t status) {
  SelectionWindow& list = selection_window();
  const int32_t row = list.row_count();
  list.add_item(row, name.empty() ? " " : name.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                nullptr, 0);
  std::string area = "--";
  // Negative acres mean the area is unknown and leave "--". Otherwise 100 acres read "100.0", or
  // "40.5" when hectares are shown.
  if (acres >= 0) string_printf(&area, "%.1f", static_cast<double>(metric_ ? acres * kTransferHectaresPerAcre : acres));
  std::string size;
  // The division drops the remainder: 2047 bytes show as 1 and anything under 1024 as 0.
  string_printf(&size, "%" PRId64, total_bytes / 1024);
  const int32_t progress = data() ? data()->transfer_status().progress : 0;
  list.set_item_in_last_row(1, area.c_str(), nullptr, kSelectionTextColour, kSelectionButtonColour);
  list.set_item_in_last_row(2, size.c_str(), nullptr, kSelectionTextColour, kSelectionButtonColour);
  list.set_item_in_last_row(kTransferStatusColumn, field_transfer_status_text(status, progress).c_str(), nullptr,
                            kSelectionTextColour, kSelectionButtonColour);
}

// Rebuilds the table together with rows_ or seasons_. Rows are added in the same order as the
// container's entries, because selected_row uses the table's row number as an index into them.
void ConfigFieldMapTransferScreen::fill_rows(const FieldMapTransferState& state) {
  SelectionWindow& list = selection_window();
  rows_.clear();
  seasons_.clear();
  list.clear_rows();
  const int shown = editor();
  if (shown < kCurrentSeason) return;
  if (shown == kSeasons) {
    // A copy is kept so that a later delete or year choice works on the seasons that are on
    // display.
    seasons_ = state.years;
    for (const FieldYearList& season : seasons_)
      add_row(std::to_string(season.year), season.acres, season.totalBytes, season.status);
    return;
  }
  for (const FieldYearList& season : state.years) {
    // With 2015 as the shown year, editor 2 takes the items of 2014 and earlier, while editors 1
    // and 4 take those of 2015 alone.
    const bool taken = shown == kOldSeasons ? season.year < shown_year_ : season.year == shown_year_;
    if (!taken) continue;
    for (const FieldTransferItem& item : season.items) rows_.add(item);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // A row stands for a whole folder group, but its name, area, size and status come from the
    // group's first item. The folder name steps in when the field has no name.
    const FieldTransferItem& first = rows_.group(i).front();
    add_row(first.fieldName.empty() ? first.folder : first.fieldName, first.acres, first.totalBytes, first.status);
    const int32_t row = static_cast<int32_t>(i);
    if (first.status == kFieldTransferUploading) uploading_row_ = row;
    if (select_current_ && first.configFlags != 0) list.select_row(row);
  }
}

// Applies the latest transfer state in a fixed order: refill, progress, job outcome, notices. The
// refill must come before the outcome, since a finished listing turns select_current_ off and the
// rows it delivers still need that flag.
void ConfigFieldMapTransferScreen::handle_state(bool forced) {
  if (!data()) return;
  const FieldMapTransferState& state = data()->transfer_status();
  if (opt::d_field_map_transfer != 0) {
    debug_printf(DLOG_TS "Received transfer status %d\n", get_current_time_us(), state.state);
  }
  // An unchanged list time means the same list as before, so the rows and the selection are left
  // alone. A newly opened editor passes forced because its table is empty although the list hasn't
  // changed.
  if (forced || state.listTime != list_time_) {
    list_time_ = state.listTime;
    uploading_row_ = -1;
    fill_rows(state);
  }
  // Progress moves on without a new list time, so just the status cell of the uploading row is
  // rewritten.
  if (uploading_row_ >= 0) {
    selection_window().set_item(uploading_row_, kTransferStatusColumn,
                                field_transfer_status_text(kFieldTransferUploading, state.progress).c_str(), nullptr,
                                kSelectionTextColour, kSelectionButtonColour);
  }
  if (state.state == TRANSFER_ERROR) {
    pending_job_ = 0;
    acknowledge();
  } else if (state.state == TRANSFER_DONE) {
    // A finished job other than a copy, upload or delete is taken as the list update, which ends
    // the initial listing. A finished delete, for instance, leaves both flags as they were.
    if (pending_job_ != TRANSFER_COPY_USB && pending_job_ != TRANSFER_UPLOAD && pending_job_ != TRANSFER_DELETE) {
      initial_listing_ = false;
      select_current_ = false;
    }
    pending_job_ = 0;
    acknowledge();
  } else if (state.state == TRANSFER_IDLE) {
    pending_job_ = 0;
  }
  last_state_ = state.state;
  show_notices(state.state);
}

// While a list is being made the table is emptied and "Updating List..." is shown. "No data is
// available" needs an idle or failed driver, a completed first list and an empty table, so the two
// notices never appear together.
void ConfigFieldMapTransferScreen::show_notices(int32_t state) {
  const bool listing = state == TRANSFER_UPDATE_LIST || initial_listing_;
  if (listing) {
    rows_.clear();
    seasons_.clear();
    selection_window().clear_rows();
    // The next state fills the list again.
    list_time_ = 0;
  }
  notices_[0].set_hidden(!listing);
  const bool resting = state == TRANSFER_IDLE || state == TRANSFER_ERROR;
  notices_[1].set_hidden(!resting || initial_listing_ || selection_window().row_count() > 0);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Posts the idle command in answer to a done or failed state.
void ConfigFieldMapTransferScreen::acknowledge() {
  post_field_map_transfer_command(TRANSFER_IDLE, serial_number_, season_year_);
}

void ConfigFieldMapTransferScreen::start_job(int32_t command, std::vector<FieldTransferItem> items) {
  // A request made while a job is pending is dropped, not queued, and pending_job_ keeps naming
  // the earlier job.
  if (pending_job_ != 0) return;
  pending_job_ = command;
  post_field_map_transfer_command(command, serial_number_, season_year_, std::move(items));
}

// Checks the table's selection against the container behind the open editor. The result is -1 or a
// valid index, so callers that have ruled out a negative row may index without a further test.
int ConfigFieldMapTransferScreen::selected_row() {
  const int row = selection_window().selected_row();
  const std::size_t count = editor() == kSeasons ? seasons_.size() : rows_.size();
  return row >= 0 && static_cast<std::size_t>(row) < count ? row : -1;
}

std::vector<FieldTransferItem> ConfigFieldMapTransferScreen::shown_items() const { return rows_.flatten(); }

void ConfigFieldMapTransferScreen::transfer_selected() {
  const int row = selected_row();
  if (row < 0 || editor() == kSeasons) return;
  const std::vector<FieldTransferItem>& group = rows_.group(static_cast<std::size_t>(row));
  std::vector<FieldTransferItem> items = group;
  // The pneumatic down-force data goes with every field.
  if (!is_nimbrel_folder(group.front().folder)) {
    for (const FieldTransferItem& item : shown_items()) {
      if (is_nimbrel_folder(item.folder)) items.push_back(item);
    }
  }
  start_job(TRANSFER_COPY_USB, std::move(items));
}

void ConfigFieldMapTransferScreen::transfer_all() {
  if (rows_.empty()) return;
  start_job(TRANSFER_COPY_USB, shown_items());
}

// Posts the question for a delete and starts nothing itself; the kind comes back as the tag in
// on_popup_answer. A question about one row needs a selection and one about all rows a non-empty
// table, otherwise no popup appears.
void ConfigFieldMapTransferScreen::ask(int kind) {
  const bool seasons = editor() == kSeasons;
  if (kind == kDeleteOneQuestion) {
    const int row = selected_row();
    if (row < 0) return;
    if (seasons) {
      ask_transfer_question(kind, TextSpec{0,
                                           "Deleting all data for a season is an irreversible operation.\n\nAre you "
                                           "sure that you want to delete the data for the selected season?",
                                           nullptr}
                                      .translated());
    } else {
      ask_transfer_question(kind,
                            delete_field_question(shown_year_, rows_.group(static_cast<std::size_t>(row)).front()));
    }
  } else if (kind == kDeleteAllQuestion) {
    if (selection_window().row_count() <= 0) return;
    if (seasons) {
      ask_transfer_question(kind, TextSpec{0,
                                           "Deleting all data for all seasons is an irreversible operation.\n\nAre "
                                           "you sure that you want to delete all data for all seasons?",
                                           nullptr}
                                      .translated());
    } else {
      ask_transfer_question(
          kind, format_with_numbers(TextSpec{0,
                                             "Deleting data from %d for all fields is an irreversible operation.\n\n"
                                             "Are you sure that you want to delete all data from %d for all fields?",
                                             nullptr},
                                    shown_year_, shown_year_));
    }
  } else {
    ask_transfer_question(kind, TextSpec{0,
                                         "Deleting all Kestrion harvest data is an irreversible operation.\n\nAre "
                                         "you sure you want to delete all Kestrion harvest data?",
                                         nullptr}
                                    .translated());
  }
}

// A season row hands over all items of that year, a field row the items of its folder group.
void ConfigFieldMapTransferScreen::delete_selected() {
  const int row = selected_row();
  if (row < 0) return;
  if (editor() == kSeasons) {
    start_job(TRANSFER_DELETE, seasons_[static_cast<std::size_t>(row)].items);
  } else {
    start_job(TRANSFER_DELETE, rows_.group(static_cast<std::size_t>(row)));
  }
}

void ConfigFieldMapTransferScreen::delete_all() {
  std::vector<FieldTransferItem> items;
  if (editor() == kSeasons) {
    // The latest season first.
    for (const FieldYearList& season : seasons_) items.insert(items.begin(), season.items.begin(), season.items.end());
  } else {
    items = shown_items();
  }
  without_nimbrel_items(&items);
  // The list can be empty although the table had rows, namely when all of them were Nimbrel
  // folders; no job is started then.
  if (items.empty()) return;
  start_job(TRANSFER_DELETE, std::move(items));
}

int ConfigFieldMapTransferScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                               EditResult*) {
  // A press on a row just moves the selection. Actions come from the buttons, which arrive with a
  // negative row.
  if (row >= 0) {
    selection_window().select_row(row);
    return item;
  }
  if (item == kSeasons) {
    if (button_index == kDeleteButton) ask(kDeleteOneQuestion);
    if (button_index == kDeleteAllButton) ask(kDeleteAllQuestion);
    return item;
  }
  // The harvest export doesn't pass through start_job, so this test is what keeps it from starting
  // beside a pending driver job.
  if (pending_job_ != 0) return item;
  switch (button_index) {
    case kTransferButton:
      transfer_selected();
      break;
    case kTransferAllButton:
      transfer_all();
      break;
    case kExportHarvestButton: {
      // The serial number is captured by value, so the job needs nothing from the screen once it
      // has been handed over.
      const auto serial = static_cast<int32_t>(serial_number_);
      run_data_job([serial]() -> DataJobFinish {
        Mapping::KSDExportRunnable(serial).run();
        return nullptr;
      });
      break;
    }
    case kDeleteButton:
      ask(kDeleteOneQuestion);
      break;
    case kDeleteAllButton:
      ask(kDeleteAllQuestion);
      break;
    case kDeleteHarvestButton:
      ask(kDeleteHarvestQuestion);
      break;
    default:
      break;
  }
  return item;
}

// The enter button transfers the selected field in editors 1 and 2, and in editor 3 opens the
// fields of the selected season.
int ConfigFieldMapTransferScreen::apply_value(int item, const char*, int, double, EditResult*) {
  if (item == kCurrentSeason || item == kOldSeasons) {
    if (pending_job_ == 0) transfer_selected();
  } else if (item == kSeasons) {
    const int row = selected_row();
    if (row >= 0) {
      // The year must change before editor 4 is selected, because its title and rows are built
      // from shown_year_.
      shown_year_ = seasons_[static_cast<std::size_t>(row)].year;
      select_item(kSeasonFields, -1, 1);
    }
  }
  return item;
}

void ConfigFieldMapTransferScreen::on_popup_answer(int tag, int button) {
  // Button 1 is the consent; any other answer leaves the data untouched.
  if (button != 1) return;
  if (tag == kDeleteOneQuestion) {
    delete_selected();
  } else if (tag == kDeleteAllQuestion) {
    // The harvest delete runs as a data job outside start_job, so it tests pending_job_ itself.
    // The other two deletes are checked by start_job.
    delete_all();
  } else if (tag == kDeleteHarvestQuestion && pending_job_ == 0) {
    run_data_job([]() -> DataJobFinish {
      Mapping::KSDDeleteRunnable().run();
      return nullptr;
    });
  }
}

void ConfigFieldMapTransferScreen::back() {
  // Editor 4 returns to the season list when it was reached from there. If the screen was opened
  // directly on editor 4, back leaves for the previous window.
  if (editor() == kSeasonFields && opened_editor_ != kSeasonFields) {
    select_item(kSeasons, -1, 1);
    return;
  }
  show_previous_window(1);
}

int ConfigFieldMapTransferScreen::scroll(int, int) { return 0; }

}  // namespace Gui
