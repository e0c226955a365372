/*
 * Shows a live preview of dashboard tiles and lets the operator replace one through a chooser in
 * the selection window. A derived screen calls install() in its constructor, and show_screen()
 * then subscribes to the model and places the preview by a forced update(). A touch goes from
 * preview_slot() to choose_tile_for(), which opens the chooser; apply_choice() stores the tile for
 * the remembered slot. Preview and chooser show the same tiles, so a settings change during a
 * choice is only noted in place_when_closed_, and closing the chooser places the preview again.
 */
#include "gui/home/display/dashboard_layout_screen.h"

#include <gtk/gtk.h>

#include "config/display/display_config.h"
#include "config/display/display_value_names.h"
#include "config_manager/dashboard_settings.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"

namespace Gui {

namespace {

// Must contain kDisplaySettingsChanged, the one bit update() looks at: 0x810 is 0x800 plus 0x10.
constexpr uint32_t kLayoutScreenMask0 = 0x810;
constexpr uint32_t kDisplaySettingsChanged = 0x800;
constexpr int kPanelStyle = 10;
constexpr int kReturnAfterEdit = 1;
// The setup tabs above the content, with the display settings' tab active.
constexpr int kSystemsTab = 1;
constexpr const char* kChooserTitle = "Dashboard Button Selection";

}  // namespace

// Leaves the button and box pointers null; they become usable only after install().
DashboardLayoutScreen::DashboardLayoutScreen(int32_t window_id, Point preview_origin)
    : ConfigScreen(window_id), preview_origin_(preview_origin) {}

void DashboardLayoutScreen::install(std::span<const SettingButtonDescriptor> buttons, SettingButton* storage,
                                    std::span<TextBoxDescriptor> text_box_rows, TextBox* text_boxes) {
  // These pointers are borrowed, not owned: the arrays must live as long as the screen does.
  buttons_ = storage;
  text_boxes_ = text_boxes;
  text_box_count_ = static_cast<int>(text_box_rows.size());
  set_setting_buttons(buttons.data(), storage, static_cast<int>(buttons.size()));
  set_text_boxes(text_box_rows.data(), text_boxes, text_box_count_);
}

// Members of a derived screen are already destroyed when this body runs, so it must not touch
// buttons_ or text_boxes_, whose storage lies there.
DashboardLayoutScreen::~DashboardLayoutScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  preview_.clear();
}

int DashboardLayoutScreen::layout() const {
  const GuiData data = gui_data();
  return data ? data->display_config().dashboard_layout : 0;
}

bool DashboardLayoutScreen::chooser_open() const { return selection_window().active_item() == kTileChooser; }

// The drawing area is read after show_with_params(), which gets the widget. The closing call
// passes 1 to place the preview without waiting for a change; with no model it does nothing.
void DashboardLayoutScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (int i = 0; i < text_box_count_; ++i) text_boxes_[i].set_widget(drawing_area());
  set_tab_bar(1, kSystemsTab);
  set_title(TextSpec{0, "Dashboard Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kLayoutScreenMask0, 0, 0, 0);
  update(data, 1);
}

// Clearing the flag here covers each caller, so a placement that was put off is never done twice.
void DashboardLayoutScreen::place_preview(GuiData data) {
  preview_.place_for_window(window_id(), drawing_area(), -1, data, nullptr, false, preview_origin_.x,
                            preview_origin_.y);
  place_when_closed_ = false;
}

void DashboardLayoutScreen::update(GuiData data, int first) {
  if (!data) return;
  // A first call skips the change test; later calls go on only when the display settings changed.
  if (first != 1 && (data->change_word(0) & kDisplaySettingsChanged) == 0) return;
  // The chooser shows the same tiles: the preview takes them back when it closes.
  if (chooser_open()) {
    place_when_closed_ = true;
    return;
  }
  place_preview(data);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// An open chooser takes the place of the whole content, so the preview isn't drawn while its tiles
// are in use there. Otherwise the two hooks let a derived screen paint below and above the
// preview.
void DashboardLayoutScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  if (selection_window().is_open()) {
    draw_button(cr, kConfigContent, kPanelStyle, 0);
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  draw_tab_bar(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_under_preview(cr);
  preview_.draw(cr);
  draw_over_preview(cr);
}

void DashboardLayoutScreen::draw_under_preview(cairo_t*) {}

void DashboardLayoutScreen::draw_over_preview(cairo_t*) {}

// Closes the chooser and stays only outside a wizard and when the edit wasn't asked to return to
// its caller. In those two cases, or with no chooser open, it leaves the window.
void DashboardLayoutScreen::back() {
  if (selection_window().is_open() && current_wizard() == nullptr && return_after_edit() != kReturnAfterEdit) {
    open_editor(kNoChooser, -1);
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
    update_enter_label();
    if (event_box() != nullptr) gtk_widget_grab_focus(event_box());
    return;
  }
  show_previous_window(1);
}

void DashboardLayoutScreen::update_enter_label() { update_nav_buttons(); }

void DashboardLayoutScreen::open_editor(int item, int sub) {
  SelectionWindow& chooser = selection_window();
  if (item != kTileChooser) {
    const bool was_open = chooser.is_open();
    chooser.open(kNoChooser, selection_mode::kClosed, nullptr, -1, -1);
    // The preview is placed again after every close, even with unchanged settings, since the
    // chooser had the tiles. The flag covers a chooser that was already closed by the time this
    // runs.
    if (was_open || place_when_closed_) place_preview(data());
    return;
  }
  // Remembered for apply_choice(), which is told the row but not the slot.
  chosen_slot_ = sub;
  chooser.init(window_id(), drawing_area(), kEditorRect);
  chooser.open(kTileChooser, chooser_mode(), translate(kChooserTitle), -1, -1);
  add_chooser_tiles(chooser);
}

// The tile number is stored as the row's value, which apply_choice() reads back with item_value();
// the row's position doesn't matter.
void DashboardLayoutScreen::add_tile_row(SelectionWindow& chooser, int tile) {
  chooser.add_item(tile, tile_name(tile), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

std::string DashboardLayoutScreen::stored_notice(int) const { return {}; }

// The returned item decides what stays open: the same item keeps the chooser, kNoChooser closes
// it. A tile that isn't accepted keeps it open without a message, and a failed store keeps it open
// with one, so the operator can pick again.
int DashboardLayoutScreen::apply_choice(GdkEventButton* event, int item, int row, const char*, int button_index,
                                        EditResult* result) {
  if (item == kTileChooser) {
    // A touch beside every tile chooses nothing.
    if (row < 0) return item;
    const int tile = selection_window().item_value(row);
    if (!accepts_tile(tile)) return item;
    if (!ThreadComm::set_dashboard_tile(layout(), chosen_slot_, tile, true)) {
      result->ok = false;
      result->message = translate(kErrorSavingLayout);
      return item;
    }
    result->message = stored_notice(tile);
    return kNoChooser;
  }
  if (item == kNoChooser && button_index >= 0) apply_button(button_index, event, result);
  return item;
}

int DashboardLayoutScreen::preview_slot(GdkEventButton* event) {
  int slot = -1;
  if (preview_.hit_test(drawing_area(), event, &slot) == 0) return -1;
  return slot;
}

// A further touch is ignored while the chooser is open, so chosen_slot_ can't change in the middle
// of a choice.
void DashboardLayoutScreen::choose_tile_for(int slot) {
  if (chooser_open()) return;
  select_item(kTileChooser, slot, 1);
}

int DashboardLayoutScreen::apply_value(int, const char*, int, double, EditResult*) { return kNoChooser; }

void DashboardLayoutScreen::browse_enter() { show_previous_window(1); }



int DashboardLayoutScreen::scroll(int, int) { return 0; }

}  // namespace Gui
