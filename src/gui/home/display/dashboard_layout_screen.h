// What the three dashboard layout screens (windows 72, 73 and 74) share:
// a live preview of a part of the current layout, drawn by a tile
// collection of the screen's own that re-places the shared tiles, and a
// tile chooser in the selection window for the place the operator touched
// in the preview. A chosen tile is stored in the current layout at once;
// the screens differ in their buttons, the places they edit and the tiles
// they offer. GTK thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gui/config_screen/config_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"

namespace Gui {

// The editor items: no chooser, or the tile chooser.
inline constexpr int kNoChooser = 0;
inline constexpr int kTileChooser = 1;

class DashboardLayoutScreen : public ConfigScreen {
 public:
  // The preview's tiles are drawn with their dashboard cells moved to the origin.
  DashboardLayoutScreen(int32_t window_id, Point preview_origin);
  ~DashboardLayoutScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  // Places the preview when first is 1 or the display settings changed
  // (after the chooser closes when it is open), then redraws.
  void update(GuiData data, int first) override;
  // The frame; the chooser, or the buttons, boxes, extras and the preview.
  void draw(cairo_t* cr) override;
  // Closes an open chooser, else back to the previous window.
  void back() override;

  void update_enter_label() override;
  // kNoChooser closes the chooser; kTileChooser opens it for the slot.
  void open_editor(int item, int sub) override;
  // A chosen tile is stored in the remembered slot; touches elsewhere go
  // to the screen's buttons.
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  int layout() const;
  int chosen_slot() const { return chosen_slot_; }
  bool chooser_open() const;
  const DashboardButtonCollection& preview() const { return preview_; }
  SettingButton& button(int i) { return buttons_[i]; }
  TextBox& text_box(int i) { return text_boxes_[i]; }

 protected:
  // Builds the screen's buttons and boxes from its tables into the storage
  // the derived screen holds (from its constructor's body).
  void install(std::span<const SettingButtonDescriptor> buttons, SettingButton* storage,
               std::span<TextBoxDescriptor> text_box_rows, TextBox* text_boxes);
  // The chooser's presentation (selection_mode) and the tiles it offers.
  virtual int chooser_mode() const = 0;
  virtual void add_chooser_tiles(SelectionWindow& chooser) const = 0;
  // Whether a chosen tile may be stored.
  virtual bool accepts_tile(int tile) const = 0;
  // The notice shown once a tile is stored; empty for none.
  virtual std::string stored_notice(int tile) const;
  // A touch on button `index` with no chooser open.
  virtual void apply_button(int index, GdkEventButton* event, EditResult* result) = 0;
  // What the screen draws after its boxes (before the preview) and after the preview.
  virtual void draw_under_preview(cairo_t* cr);
  virtual void draw_over_preview(cairo_t* cr);

  // The preview's slot under the touch, or -1.
  int preview_slot(GdkEventButton* event);
  // Opens the chooser for the slot unless it is open already.
  void choose_tile_for(int slot);
  // Adds one chooser row for the tile (named by its configuration name).
  static void add_tile_row(SelectionWindow& chooser, int tile);

 private:
  void place_preview(GuiData data);

  SettingButton* buttons_ = nullptr;
  TextBox* text_boxes_ = nullptr;
  int text_box_count_ = 0;
  Point preview_origin_;
  DashboardButtonCollection preview_;
  int chosen_slot_ = -1;
  // The settings changed while the chooser was open.
  bool place_when_closed_ = false;
};

// The texts of the popups.
inline constexpr const char* kErrorSavingLayout = "Error saving the dashboard layout.";
inline constexpr const char* kErrorSettingLayout = "Error setting the dashboard layout.";
inline constexpr const char* kErrorApplyingDefaults = "Error applying the default configuration.";

}  // namespace Gui
