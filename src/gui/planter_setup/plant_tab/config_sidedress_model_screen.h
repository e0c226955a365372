// The sidedress offsets screen (window 111): the hitch style, the distances
// from the pivot back to the lift wheels and to the application point, and
// the application width of a sidedress toolbar, over a drawing of the
// toolbar. Its down arrow leads to the Lintrel liquid setup. Every edit is
// one change set. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/planter_diagram/planter_diagram.h"
#include "gui/widgets/picture_cache.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigSidedressModelScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 8;
  static constexpr int kTextBoxes = 7;
  static constexpr int kPictures = 9;
  // Editor items.
  static constexpr int kPage = 0;
  static constexpr int kHitchChoice = 1;
  static constexpr int kWheelEntry = 2;
  static constexpr int kApplicationEntry = 3;
  static constexpr int kBarWidthEntry = 4;
  // Buttons.
  static constexpr int kFrameButton = 0;
  static constexpr int kHitchButton = 1;
  static constexpr int kWheelButton = 2;
  static constexpr int kApplicationButton = 3;
  static constexpr int kBarWidthButton = 4;
  static constexpr int kFirstHitchOption = 5;

  explicit ConfigSidedressModelScreen(int32_t window_id);
  ~ConfigSidedressModelScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int item() const;
  int shown_hitch_type() const { return hitch_type_; }
  bool holds_pictures() const;

 private:
  const veltrin::config::PlanterConfig& config() const;
  // Values, visibility and the toolbar drawing for the open item.
  void layout();
  void open_entry(int entry);
  // Loaded on first use; null when the file cannot be read.
  cairo_surface_t* picture(int index);
  void free_pictures();
  void draw_pictures(cairo_t* cr, int shown_item);

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  PlanterDiagram toolbar_;
  PictureCache pictures_{kPictures};
  int frame_type_ = -1;
  int hitch_type_ = -1;
  bool metric_ = false;
};

}  // namespace Gui
