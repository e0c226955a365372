// The display settings screen (window 52): units, the row-failure action,
// the down-force and pass-summary views, the quick population step (also
// the active crop's), the quad map zoom, the dashboard strip's auto scroll,
// streaming coverage and the system mode, each edited in the selection
// window as one numbered item (display_item), and the ways to the
// dashboard view, brightness, sound, date and time, touch calibration and
// advanced screens. Display settings change through their setters, the
// crop through a change set, the mode by a command to the data processing
// thread. The window's param1 is the item opened at once; with param1 6 the
// crop's population list returns to the caller. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gui/config_screen/config_screen.h"
#include "gui/home/display/config_display_layout.h"

namespace Gui {

class ConfigDisplayScreen final : public ConfigScreen {
 public:
  explicit ConfigDisplayScreen(int32_t window_id);
  ~ConfigDisplayScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  // Tag 0, "Yes": the reboot notice. Nothing else.
  void on_popup_answer(int tag, int button) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int item() const;
  int system_mode() const { return system_mode_; }
  bool demo_mode() const { return demo_mode_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  // The value texts of the buttons and boxes.
  void show_values();
  void show_boxes_for(int item);
  // The first row whose value is `value`, else `otherwise`.
  int row_of_value(int value, int otherwise);
  void open_list(int item, const char* title);
  void add_rows(std::initializer_list<const char*> texts);
  void open_population_list(int item, int32_t current);
  void open_keypad(int item, int32_t current);
  int apply_button(int button_index, EditResult* result);
  int apply_row(int item, int row, EditResult* result);
  int apply_mode(int row, EditResult* result);
  // The population step of a list row or the keypad (typed), for the
  // display and the active crop (the crop alone for items 6 and 7 of an
  // inactive crop).
  int apply_population(int item, int32_t value, bool typed, EditResult* result);
  // The active crop's population step through a change set; false with the
  // validation's text in result when refused.
  bool store_crop_population_step(int32_t value, EditResult* result);
  void store_autoscroll_pages_from_list();
  // Posts the mode change; the demo notice when it turns demo mode on.
  void change_mode(std::optional<uint32_t> mode, bool demo);
  bool opened_for_crop_step() const;

  std::array<SettingButton, kDisplayButtonCount> buttons_;
  std::array<TextBoxDescriptor, kDisplayTextBoxCount> text_box_rows_;
  std::array<TextBox, kDisplayTextBoxCount> text_boxes_;
  int system_mode_ = 0;
  bool demo_mode_ = false;
  bool electric_drives_ = false;
  bool kalvorn_ = false;
  int32_t opening_item_ = 0;
};

}  // namespace Gui
