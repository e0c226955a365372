/*
 * Builds a paged tile screen from one table and runs its longer work as data jobs, so that the GTK
 * thread stays free. A tile press arrives in apply_choice, which opens a window, posts an
 * explanation popup or names the update list; open_editor then fills that list and apply_value
 * starts the chosen row. Job results come back through finish functions that touch the widgets, or
 * as notices posted from the job itself. Popup answers return by tag to on_popup_answer, which
 * starts a cleaning run or notes a reboot. The flags installing_ and reboot_asked_ join that
 * answer to the end of the update job.
 */
#include "gui/data_management/transfer/config_data_screen.h"

#include <gtk/gtk.h>

#include <string>
#include <utility>

#include "dataproc/software_update/software_update.h"
#include "debuglog/debug_log.h"
#include "gui/data_management/jobs/data_tile_pages.h"
#include "gui/data_management/jobs/folder_picker.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/data_jobs.h"
#include "gui/window/gui_toolkit.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr uint32_t kDataTabMask0 = 0x10;
constexpr int kDataTab = 4;
constexpr int kDataTileStyle = 10;
constexpr int kDataArrowShown = 8;
constexpr int kDataDeviceStatusWindow = 15;
constexpr int kDataWebSetupWindow = 69;
// These two are positions on page 1, counted from 0 in the order of kDataTabTiles, so moving a
// tile in the table means changing them as well.
constexpr int kDataWebTile = 2;
constexpr int kDataUpdateTile = 3;
constexpr Rect kDataTabPage{1, 97, 538, 382};
constexpr int kDataRebootTag = 0;
constexpr int kDataCleanStrayTag = 3;
constexpr int kDataCleanPopulationTag = 4;

// Six entries make a page, so entry 6 is button 0 of page 2. The four titled tiles with -1 as
// their third value get their action in apply_choice; the null entries fill page 2 up to six.
constexpr std::array<DataTile, kDataTileCount> kDataTabTiles = {{
    {"Export", "Save Data to a USB\nDrive or the Web", 66, -1, -1},
    {"Import", "Read Data from a USB\nDrive or the Web", 65, -1, -1},
    {"Web Setup", "Requires a supported cellular\nmodem and data plan", -1, -1, -1},
    {"Software Update", "Update software from a\nUSB Drive or the Web", -1, -1, -1},
    {"Delete", "Delete data from the system", 67, -1, -1},
    {"Backup / Restore", "Backup or restore data\nfrom a USB Drive", 68, -1, -1},
    {"Cleanup Field Map Files", "Remove stray data from\nPlanting Field Map data files", -1, -1, -1},
    {"Cleanup Missing Population", "Add missing population data\nto Planting Field Map data files", -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
    {nullptr, nullptr, -1, -1, -1},
}};

}  // namespace

ConfigDataScreen::ConfigDataScreen(int32_t window_id) : ConfigScreen(window_id) {}

// Pairs with the registration in show_screen, so that the model does not go on notifying a
// destroyed screen. The model may already be gone, hence the test.
ConfigDataScreen::~ConfigDataScreen() {
  if (GuiData model = gui_data()) model->unregister_subscriber(this);
}

void ConfigDataScreen::show_page(int page) {
  page_ = page;
  DataTilePage rows = data_tile_page(kDataTabTiles, page);
  // The boxes first: they make the screen framed, whose buttons are placed on the screen.
  set_text_boxes(rows.boxes.data(), boxes_.data(), rows.box_count);
  set_setting_buttons(rows.buttons.data(), tiles_.data(), kTilesPerPage);
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDataScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Setup & Configuration", nullptr});
  set_tab_bar(1, kDataTab);
  if (data) data->register_subscriber(this, window_id(), kDataTabMask0, 0, 0, 0);
  // page_ outlives a visit, so the screen comes back on the page it was left on.
  show_page(page_);
  update(data, 1);
}

// Only a call with first equal to 1 asks for a redraw; nothing drawn here is read from the model.
void ConfigDataScreen::update(GuiData data, int first) {
  if (!data) return;
  if (opt::d_software_update != 0) debug_printf(DLOG_TS "update state = %i\n", get_current_time_us(), 0);
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// With a list open the base class paints everything. Otherwise the order matters, since later
// painting covers earlier: the tab page goes down before the tiles and their texts.
void ConfigDataScreen::draw(cairo_t* cr) {
  if (selection_window().is_open()) {
    ConfigScreen::draw(cr);
    return;
  }
  draw_frame(cr);
  draw_tab_bar(cr);
  draw_button(cr, kDataTabPage, kDataTileStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

void ConfigDataScreen::update_enter_label() {
  update_nav_buttons();
  if (selection_window().is_open()) return;
  // An arrow shows only where there is a page to go to: Down on page 1, Up on page 2.
  set_up_button(TextArg(), 0, page_ == 2 ? kDataArrowShown : 0);
  set_down_button(TextArg(), 0, page_ == 1 ? kDataArrowShown : 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void ConfigDataScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  if (item != kUpdateListItem) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  editor.open(kUpdateListItem, selection_mode::kList, TextSpec{0, "Software Update Selection", nullptr}.translated(),
              -1, -1);
  editor.add_column(520, TextArg());
  // Emptied before the job starts, so until the new listing arrives apply_value finds no row in
  // range and does nothing.
  updates_.clear();
  const int32_t window = window_id();
  run_data_job([this, window]() -> DataJobFinish {
    auto images = std::make_shared<std::vector<UpdateImage>>();
    auto message = std::make_shared<std::string>();
    const int selected = find_software_updates(message.get(), images.get());
    return [this, window, images, message, selected] {
      // The operator may have left the window or closed the list while the drive was read; a late
      // result is then dropped, its error message included.
      if (!gui_data() || gui_data()->window() != window || selection_window().active_item() != kUpdateListItem) return;
      if (selected == -2) {
        on_update_list_failed(*message);
      } else if (images->empty()) {
        on_update_list_failed(translate("No update files were found."));
      } else {
        fill_update_list(*images, selected);
      }
    };
  });
}

void ConfigDataScreen::fill_update_list(const std::vector<UpdateImage>& images, int selected) {
  updates_ = images;
  for (const UpdateImage& image : updates_) selection_window().add_item(image.display_name.c_str());
  // A negative selection falls back to the last row: with three images and -1, row 2 is selected.
  // The caller has already dealt with -2 and with an empty list, so there is a last row.
  selection_window().select_row(selected >= 0 ? selected : selection_window().row_count() - 1);
  update_enter_label();
}

void ConfigDataScreen::on_update_list_failed(const std::string& message) {
  Popup popup;
  popup.set_text(TextArg(message.c_str()));
  popup.post();
  WizardHook* wizard = current_wizard();
  const bool wizard_elsewhere = wizard != nullptr && !wizard->matches_current_step(window_id(), -1, 0);
  // Leaves the list when the screen was opened for this one edit or when the wizard stands at
  // another step.
  if (return_after_edit() == 1 || wizard_elsewhere) select_item(0, -1, 0);
}

int ConfigDataScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index, EditResult*) {
  if (item == kUpdateListItem) {
    if (row >= 0) selection_window().select_row(row);
    return item;
  }
  if (button_index < 0) return item;
  // The page is tested first because button indexes repeat: index 0 is "Export" on page 1 but the
  // stray data cleanup on page 2.
  if (page_ == 2) {
    if (button_index == 0) explain_cleaning(kDataCleanStrayTag);
    if (button_index == 1) explain_cleaning(kDataCleanPopulationTag);
    return item;
  }
  if (button_index == kDataWebTile) show_window(kDataWebSetupWindow, 0, 0, 1, -1);
  // The one case that returns an item other than the one passed in: kUpdateListItem, for which
  // open_editor builds the list.
  if (button_index == kDataUpdateTile) return kUpdateListItem;
  return item;
}

int ConfigDataScreen::apply_value(int item, const char*, int, double, EditResult* result) {
  if (item != kUpdateListItem) return item;
  const int row = selection_window().selected_row();
  if (row < 0 || row >= static_cast<int>(updates_.size())) return item;
  Popup updating;
  updating.priority = true;
  updating.set_text(TextSpec{0, "Updating software -- Do not cycle power during this operation.", nullptr});
  updating.set_buttons(TextArg(), TextArg(), TextArg());
  updating.post();
  // The job gets its own copy, since updates_ can be cleared or refilled while the installer is
  // starting.
  const UpdateImage entry = updates_[static_cast<std::size_t>(row)];
  // Set before the job is queued, so that a reboot answer is accepted from the first moment;
  // end_install clears it.
  installing_ = true;
  const bool started = run_data_job([this, entry, updating]() -> DataJobFinish {
    std::string message;
    const bool accepted = start_software_update(entry, &message);
    // The progress popup goes once the installer has answered, shown or still queued.
    updating.withdraw();
    if (!accepted && !message.empty()) post_field_notice(message);
    return [this] { end_install(); };
  });
  // Without a job there is no finish step to call end_install, so the popup and the flag are
  // undone here.
  if (!started) {
    updating.withdraw();
    installing_ = false;
    post_field_notice(translate("Failed to start the software update."));
  }
  (void)result;
  return item;
}

void ConfigDataScreen::end_install() {
  installing_ = false;
  // No system reboot runs here: the program's own shut-down stands for it.
  if (std::exchange(reboot_asked_, false)) gui_quit_for_restart();
}

void ConfigDataScreen::explain_cleaning(int tag) {
  Popup popup;
  popup.set_text(tag == kDataCleanStrayTag
                     ? TextSpec{0,
                                "Please select the folder that contains field map data to be cleaned.  This will "
                                "remove stray data from all DAT files found in this folder and its subfolders.",
                                nullptr}
                     : TextSpec{0,
                                "Please select the folder that contains field map data to be scanned.  This will "
                                "correct missing population values in all DAT files found in this folder and its "
                                "subfolders.",
                                nullptr});
  // The tag picks the text above and comes back in on_popup_answer, where it picks the cleaning
  // mode.
  popup.set_screen_callback(tag);
  popup.post();
}

void ConfigDataScreen::on_popup_answer(int tag, int button) {
  if (tag == kDataRebootTag && button == 1) {
    // Only while the installer starts: the reboot, and so the notice's end,
    // waits for its answer.
    if (!installing_) return;
    Popup rebooting;
    rebooting.priority = true;
    rebooting.set_text(TextSpec{0, "Rebooting system ...", nullptr});
    rebooting.set_buttons(TextArg(), TextArg(), TextArg());
    rebooting.post();
    // Only noted here; end_install acts on it, so the installer's start is not cut short.
    reboot_asked_ = true;
    return;
  }
  if (tag != kDataCleanStrayTag && tag != kDataCleanPopulationTag) return;
  const FieldMapCleaningMode mode =
      tag == kDataCleanStrayTag ? FieldMapCleaningMode::kStrayData : FieldMapCleaningMode::kPopulation;
  // Both lambdas capture values and not the screen, so the cleaning can go on after the operator
  // leaves. The job posts its own report and returns nullptr, as no finish step is needed.
  choose_folder(translate("Select the Field Map Data Folder"), [mode](const std::string& folder) {
    run_data_job([mode, folder]() -> DataJobFinish {
      post_field_notice(field_map_cleaning_message(clean_field_map_files(folder, mode), mode));
      return nullptr;
    });
  });
}

// Tests the counts from widest to narrowest, so the first zero decides the text. With 10 found, 4
// processed and 0 changed it says that 4 were processed and none required changes; with 3 changed
// in stray data mode it says "Stray data was removed from 3 files."
std::string field_map_cleaning_message(const FieldMapCleaningCount& count, FieldMapCleaningMode mode) {
  if (count.found == 0) return translate("No field map files were found in the selected folder.");
  if (count.processed == 0) return translate("No unprocessed field map files were found in the selected folder.");
  if (count.changed == 0) {
    return format_with_number(TextSpec{0, "%d field map files were processed.  None required changes.", nullptr},
                              count.processed);
  }
  const char* what =
      mode == FieldMapCleaningMode::kStrayData ? "Stray data was removed from" : "Population data was added to";
  // The middle phrase is translated by itself and put in at %s, so a translation of the whole
  // sentence must keep the order number, text, number.
  return format_with_number_text_and_number(TextSpec{0, "%d field map files were processed.  %s %d files.", nullptr},
                                            count.processed, TextSpec{0, what, nullptr}.translated(), count.changed);
}

void ConfigDataScreen::browse_enter() { show_window(kDataDeviceStatusWindow, -1, 1, 1, -1); }

// Paging is blocked while a list is open, as show_page would rebuild the tiles beneath it.
void ConfigDataScreen::browse_up() {
  if (!selection_window().is_open() && page_ != 1) show_page(1);
}

void ConfigDataScreen::browse_down() {
  if (!selection_window().is_open() && page_ != 2) show_page(2);
}

int ConfigDataScreen::scroll(int, int) { return 0; }

void ConfigDataScreen::back() {
  // An open list is closed first and the tiles are set up again. When the screen was opened for a
  // single edit, the list is all there is to leave, so control goes straight to the previous
  // window.
  if (selection_window().is_open() && return_after_edit() != 1) {
    select_item(0, -1, 0);
    show_page(page_);
    return;
  }
  show_previous_window(1);
}

}  // namespace Gui
