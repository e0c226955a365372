/*
 * Offers a backup check, a full backup and two kinds of restore, and shows how the transfer driver
 * is getting on. A tile press posts a command; for a restore the screen then sits in a waiting
 * editor until an update brings a new listing number, and swaps it for the table of backup sets.
 * Choosing a set raises a question, and only a "Yes" posts the restore. Enter doubles as "Cancel"
 * while waiting or while a job runs, so its label is set again whenever the editor or the state
 * changes.
 */
#include "gui/data_management/transfer/config_data_backup_screen.h"

#include <gtk/gtk.h>

#include "gui/data_management/jobs/data_tile_pages.h"
#include "gui/data_management/jobs/transfer_commands.h"
#include "gui/data_management/transfer/backup_status_texts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr uint32_t kBackupTransferMask1 = 0x8000;
constexpr int kBackupTab = 4;
constexpr int kBackupTileStyle = 10;
constexpr int kBackupCheckTile = 0;
constexpr int kBackupAllTile = 1;
constexpr int kBackupRestoreConfigTile = 2;
constexpr int kBackupRestoreAllTile = 3;
constexpr Rect kBackupPage{1, 97, 538, 382};

// On the screen: the content area's origin is (1, 51).
constexpr SettingButtonDescriptor backup_tile(int32_t index, Rect rect) {
  return {index, kBackupTileStyle, rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
}

// The fifth tile is only the frame behind the status texts: apply_choice has no action for index
// 4.
constexpr std::array<SettingButtonDescriptor, 5> kBackupTiles = {{
    backup_tile(0, {1, 97, 268, 126}),
    backup_tile(1, {271, 97, 268, 126}),
    backup_tile(2, {1, 225, 268, 126}),
    backup_tile(3, {271, 225, 268, 126}),
    backup_tile(4, {1, 353, 538, 126}),
}};

bool is_waiting_item(int item) {
  return item == ConfigDataBackupScreen::kConfigWaitItem || item == ConfigDataBackupScreen::kAllWaitItem;
}

}  // namespace

ConfigDataBackupScreen::ConfigDataBackupScreen(int32_t window_id) : ConfigScreen(window_id) {}

ConfigDataBackupScreen::~ConfigDataBackupScreen() {
  // The subscription holds a pointer to this screen, so it must end with it. The model is asked
  // for anew, as it may already be gone.
  if (GuiData model = gui_data()) model->unregister_subscriber(this);
}

void ConfigDataBackupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Backup / Restore", nullptr});
  set_tab_bar(1, kBackupTab);
  // The boxes first: they make the screen framed, whose buttons are placed
  // on the screen.
  std::array<TextBoxDescriptor, 10> rows = {{
      data_tile_box(0, "Check Backup Status", {0, 76, 268, 26}, 18),
      data_tile_box(1, "Compare the local data with\nthe data on the USB drive", {0, 112, 268, 36}, 14),
      data_tile_box(2, "Backup All", {270, 76, 268, 26}, 18),
      data_tile_box(3, "Copy all configuration, prescription,\nand field map data to the USB drive",
                    {270, 112, 268, 36}, 14),
      data_tile_box(4, "Restore Config", {0, 206, 268, 26}, 18),
      data_tile_box(5, "Restore all configuration\ndata from the USB drive", {0, 240, 268, 36}, 14),
      data_tile_box(6, "Restore All", {270, 206, 268, 26}, 18),
      data_tile_box(7, "Restore all configuration, prescription,\nand field map data from the USB drive",
                    {270, 240, 268, 36}, 14),
      data_tile_box(kStatusBox, "Status", {0, 310, 538, 32}, 18),
      data_tile_box(kStatusDetailBox, nullptr, {0, 342, 538, 72}, 18),
  }};
  // Boxes count from the content area's origin, tiles from the screen's: the title box at (270,
  // 76) lands at (271, 127), inside the tile that starts at (271, 97).
  set_text_boxes(rows.data(), boxes_.data(), static_cast<int>(rows.size()));
  set_setting_buttons(kBackupTiles.data(), tiles_.data(), static_cast<int>(kBackupTiles.size()));
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  selection_window().init(window_id(), drawing_area(), kEditorRect);
  if (data) {
    // The present listing number is the baseline, so that only a later change counts as the answer
    // to a list request.
    backup_listings_ = data->transfer_status().backupListings;
    data->register_subscriber(this, window_id(), 0, kBackupTransferMask1, 0, 0);
  }
  update(data, 1);
}

void ConfigDataBackupScreen::update(GuiData data, int first) {
  if (!data) return;
  serial_number_ = data->live().system_info.serial_number;
  season_year_ = data->live().system_info.planting_season;
  const FieldMapTransferState& transfer = data->transfer_status();
  const int item = selection_window().active_item();
  // A changed number means that a new listing has arrived. It is stored even when no editor waits
  // for it, so an old change cannot end a later wait.
  if (transfer.backupListings != backup_listings_) {
    backup_listings_ = transfer.backupListings;
    if (item == kConfigWaitItem) select_item(kConfigListItem, -1, 0);
    if (item == kAllWaitItem) select_item(kAllListItem, -1, 0);
  }
  // A cancelled or failed job closes whichever editor is open, so the operator is not left in
  // front of the waiting text.
  if ((transfer.state == TRANSFER_CANCEL || transfer.state == TRANSFER_ERROR) && selection_window().is_open()) {
    select_item(0, -1, 0);
  }
  update_enter_label();
  refresh_status();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDataBackupScreen::refresh_status() {
  if (!data()) return;
  const FieldMapTransferState& transfer = data()->transfer_status();
  GtkWidget* widget = drawing_area();
  // Half a second is added before the division, which rounds to the nearest second: 1,600,000 us
  // gives 2 and 1,400,000 us gives 1.
  const std::string line = backup_status_line(transfer, (get_current_time_us() + 500000) / kMicrosecondsPerSecond);
  const std::string detail = backup_status_detail(transfer);
  // line and detail are named locals, so the pointers passed here stay valid for the length of the
  // calls.
  text_box(kStatusBox).set_text(widget, TextArg(line.c_str()));
  text_box(kStatusDetailBox).set_text(widget, TextArg(detail.c_str()));
  if (widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigDataBackupScreen::draw(cairo_t* cr) {
  SelectionWindow& editor = selection_window();
  // An open editor takes the place of the page: tabs, tiles and texts are drawn only when it is
  // closed.
  if (editor.is_open()) {
    draw_button(cr, kEditorRect, kBackupTileStyle, 0);
    if (editor.draw(cr)) update_enter_label();
  } else {
    draw_tab_bar(cr);
    draw_button(cr, kBackupPage, kBackupTileStyle, 0);
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

// Two cases make Enter a "Cancel": a waiting editor, whatever the driver does, or no editor at all
// while a backup or restore runs. In the table of sets Enter keeps its normal role even during a
// job.
bool ConfigDataBackupScreen::enter_cancels() const {
  const int item = selection_window().active_item();
  if (is_waiting_item(item)) return true;
  return item == 0 && data() && backup_or_restore_running(data()->transfer_status().state);
}

void ConfigDataBackupScreen::update_enter_label() {
  // The normal labels are set first, which also takes away a "Cancel" that no longer applies.
  update_nav_buttons();
  if (!enter_cancels()) return;
  set_enter_button(1, 0, TextSpec{0, "Cancel", nullptr});
  // Enter has to reach browse_enter, which posts the cancel, and not be used up by the open
  // editor.
  selection_window().set_enter_to_screen(1);
}

void ConfigDataBackupScreen::post_command(int32_t command, const std::string& backup_set) const {
  // The serial number and crop year are those update last read from the live data; before that
  // they are 0 and 2017.
  post_field_map_transfer_command(command, serial_number_, season_year_, backup_set);
}

// Opens the waiting text or the table of sets for the item, and closes the editor for any other
// item, 0 included. The label of Enter depends on the active item, so it is set again at the end
// in each case.
void ConfigDataBackupScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  const bool config_only = item == kConfigWaitItem || item == kConfigListItem;
  const char* title = config_only ? "Select Backup to Restore Config" : "Select Backup to Restore All";
  // The item number alone remembers which restore was asked for: update turns each waiting item
  // into its own list item.
  if (is_waiting_item(item)) {
    editor.open(item, selection_mode::kList, TextSpec{0, title, nullptr}.translated(), -1, -1);
    editor.add_item(translate("Retrieving list of backups..."));
  } else if (item == kConfigListItem || item == kAllListItem) {
    editor.open(item, selection_mode::kTable, TextSpec{0, title, nullptr}.translated(), -1, -1);
    editor.add_column(178, TextSpec{0, "Name", nullptr});
    editor.add_column(120, TextSpec{0, "Fields", nullptr});
    editor.add_column(120, TextSpec{0, "Modified", nullptr});
    editor.add_column(120, TextSpec{0, "Size (KB)", nullptr});
    // Without data the table opens with its headings and no rows.
    if (data()) {
      for (const BackupSetInfo& set : data()->transfer_status().backupSets) {
        const std::array<std::string, 4> cells = backup_set_row(set);
        // The name starts a new row in column 0; the loop then fills columns 1 to 3 of that same
        // row.
        editor.add_item(cells[0].c_str());
        for (int column = 1; column < 4; ++column) {
          editor.set_item_in_last_row(column, cells[static_cast<std::size_t>(column)].c_str(), nullptr,
                                      kSelectionTextColour, kSelectionButtonColour);
        }
      }
    }
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

// With an editor open, a click can only move the cursor in the table of sets. With none open,
// button_index is the tile pressed: the check and the backup leave the item as it is, while the
// restore tiles first ask for the list and then return their waiting item.
int ConfigDataBackupScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                         EditResult*) {
  if (item != 0) {
    if (row >= 0 && (item == kConfigListItem || item == kAllListItem)) selection_window().select_row(row);
    return item;
  }
  switch (button_index) {
    case kBackupCheckTile:
      post_command(TRANSFER_BACKUP_CHECK);
      return item;
    case kBackupAllTile:
      post_command(TRANSFER_BACKUP);
      return item;
    case kBackupRestoreConfigTile:
      post_command(TRANSFER_LIST_BACKUPS);
      return kConfigWaitItem;
    case kBackupRestoreAllTile:
      post_command(TRANSFER_LIST_BACKUPS);
      return kAllWaitItem;
    default:
      return item;
  }
}

// Takes the name of the selected set and asks before anything is restored. The name is kept in
// chosen_set_, since the answer comes later and carries only a tag and a button.
int ConfigDataBackupScreen::apply_value(int item, const char*, int, double, EditResult*) {
  if (item != kConfigListItem && item != kAllListItem) return item;
  SelectionWindow& editor = selection_window();
  chosen_set_ = editor.selected_row() >= 0 ? editor.text_at(editor.selected_row(), 0) : std::string();
  const bool config_only = item == kConfigListItem;
  Popup popup;
  popup.set_text(config_only ? TextSpec{0,
                                        "Restoring this configuration will restart the system and overwrite the "
                                        "entire existing configuration.\n\nAre you sure that you want to continue?",
                                        nullptr}
                             : TextSpec{0,
                                        "Restoring this backup will restart the system and overwrite the entire "
                                        "existing configuration and any conflicting data on this system.\n\nAre you "
                                        "sure that you want to continue?",
                                        nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  // The tag tells the two restores apart when the answer comes back to on_popup_answer.
  popup.set_screen_callback(config_only ? kRestoreConfigQuestion : kRestoreAllQuestion);
  popup.post();
  return item;
}

void ConfigDataBackupScreen::on_popup_answer(int tag, int button) {
  // Button 1 is "Yes", the first of the two. After a "No" nothing is posted and the table stays
  // open for another choice.
  if (button != 1 || (tag != kRestoreConfigQuestion && tag != kRestoreAllQuestion)) return;
  post_command(tag == kRestoreConfigQuestion ? TRANSFER_RESTORE_CONFIG : TRANSFER_RESTORE_ALL, chosen_set_);
  // The old status is blanked, as it describes the time before this restore; refresh_status fills
  // both boxes again.
  text_box(kStatusBox).set_text(drawing_area(), TextArg(""));
  text_box(kStatusDetailBox).set_text(drawing_area(), TextArg(""));
  select_item(0, -1, 0);
}

void ConfigDataBackupScreen::browse_enter() {
  const int item = selection_window().active_item();
  if (is_waiting_item(item)) {
    // Closing the editor alone would not tell the driver that the list is no longer wanted.
    post_command(TRANSFER_CANCEL);
    select_item(0, -1, 0);
  } else if (item == 0 && enter_cancels()) {
    // The screen stays open here; what becomes of the job shows in the next transfer state.
    post_command(TRANSFER_CANCEL);
  } else if (item == 0) {
    show_previous_window(1);
  }
}

void ConfigDataBackupScreen::back() {
  // Back goes one level at a time: an open editor closes first, and only the next press leaves the
  // screen. Unlike Enter in a waiting editor, it posts no cancel.
  if (selection_window().is_open()) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

int ConfigDataBackupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
