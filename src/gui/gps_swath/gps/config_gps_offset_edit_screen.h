// The planter off-center distance screen (window 24): the lateral distance
// between the planter's pivot and the center of the front (seed exit 1) or
// rear (seed exit 2) frame's rows, of the planter section (items 1, 2) or of
// the active crop's planter (items 3, 4), with "Flip" choosing the side and
// a picture of the frame. Every write is one change set. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/widgets/picture_cache.h"

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_Planter;
}  // namespace veltrin::config

namespace Gui {

class ConfigGPSOffsetEditScreen final : public ConfigScreen {
 public:
  static constexpr int kExit1Item = 1;
  static constexpr int kExit2Item = 2;
  static constexpr int kCropExit1Item = 3;
  static constexpr int kCropExit2Item = 4;
  static constexpr int kTextBoxes = 3;
  static constexpr int kLabelBox = 0;
  static constexpr int kEntryBox = 1;
  static constexpr int kInstructionBox = 2;
  static constexpr const char* kCustomTableQuestion =
      "This will overwrite your custom table offset entries. Do you wish to continue?";

  explicit ConfigGPSOffsetEditScreen(int32_t window_id);
  ~ConfigGPSOffsetEditScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  int scroll(int direction, int accelerated) override;

  SettingButton& flip_button() { return flip_; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  bool negative() const { return negative_ == 1; }
  // The picture drawn for the item and side; null when its file cannot be read.
  cairo_surface_t* picture(int item, bool negative);

 private:
  const veltrin::config::PlanterConfig& config() const;
  // The planter section an item edits: the planter's or the active crop's.
  const veltrin::config::PlanterConfig_Planter& edited_planter(int item) const;
  // The writes of a new lateral offset y for the item; an empty message
  // when they all succeeded.
  EditResult write_offset(int item, double y);

  SettingButton flip_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  PictureCache pictures_{4};
  int negative_ = 0;
  bool metric_ = false;
  int frame_type_ = -1;
  int hitch_type_ = -1;
  double pending_y_ = 0;
};

}  // namespace Gui
