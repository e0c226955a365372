// The planter geometry screen (window 34): the frame type, the hitch style,
// the distances from the tractor's pivot back to the lift wheels and the
// seed exits, which rows drop seed at which exit and the exits' lateral
// offsets, over a diagram of the planter. Every edit is one change set.
// GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "gui/config_screen/config_screen.h"
#include "gui/planter_diagram/planter_diagram.h"
#include "gui/widgets/picture_cache.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// The display names of frame and hitch types, "Unknown" for other values.
std::string frame_type_display_text(int value);
std::string hitch_type_display_text(int value);

// The 1-based numbers of the first count rows whose location equals the
// given one, as runs: rows 1, 2, 3, 5, 6 and 8 read "1-3, 5-6, 8"; empty
// when none matches.
std::string format_exit_rows(std::span<const uint32_t> locations, uint32_t location, int count);

class ConfigPlanterModelScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 15;
  static constexpr int kTextBoxes = 13;
  static constexpr int kPictures = 15;
  // Editor states.
  static constexpr int kPage = 0;
  static constexpr int kHitchChooser = 1;
  static constexpr int kFrameChooser = 2;
  static constexpr int kWheelKeypad = 3;
  static constexpr int kExit1Keypad = 4;
  static constexpr int kExit1Rows = 5;
  static constexpr int kExit1RowList = 6;
  static constexpr int kExit2Keypad = 7;
  static constexpr int kExit2Rows = 8;
  static constexpr int kExit2RowList = 9;
  // Buttons.
  static constexpr int kFrameButton = 0;
  static constexpr int kHitchButton = 1;
  static constexpr int kWheelButton = 2;
  static constexpr int kExit1Button = 3;
  static constexpr int kExit2Button = 4;
  static constexpr int kOffCentre1Button = 5;
  static constexpr int kOffCentre2Button = 6;
  static constexpr int kFlipButton = 7;
  static constexpr int kFirstFrameOption = 8;
  static constexpr int kFirstHitchOption = 12;

  explicit ConfigPlanterModelScreen(int32_t window_id);
  ~ConfigPlanterModelScreen() override;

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
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int state() const;
  bool holds_pictures() const;

 private:
  const veltrin::config::PlanterConfig& config() const;
  void refresh();
  void show_values(const veltrin::config::PlanterConfig& config);
  void show_state(const veltrin::config::PlanterConfig& config, int state);
  void open_keypad(int state, const veltrin::config::PlanterConfig& config);
  void open_rows_list(int state, const veltrin::config::PlanterConfig& config);
  void open_row_list(int state, const veltrin::config::PlanterConfig& config);
  // Loaded on first use; null when the file cannot be read.
  cairo_surface_t* picture(int index);
  void free_pictures();
  void draw_pictures(cairo_t* cr, int state, int frame);

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  PlanterDiagram diagram_;
  PictureCache pictures_{kPictures};
  int frame_type_ = -1;
  int hitch_type_ = -1;
  bool metric_ = false;
  bool new_pivot_modeling_ = false;
};

}  // namespace Gui
