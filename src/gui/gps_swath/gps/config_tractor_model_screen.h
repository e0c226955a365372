// The tractor model and geometry screen (window 25): the tractor's make,
// model, steering type and GPS mounting, and the distances that place the
// GPS receiver, hitch, rear axle and pivot, over pictures of the tractor
// that follow the steering, mounting, hitch and offset signs. Every edit is
// one change set. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig_Tractor;
}  // namespace veltrin::config

namespace Gui {

// The picture variant 0 to 9: with the GPS on the tractor 0 to 3 by the
// signs of its x and y; on the planter 4, 6 or 8 by the hitch type, plus 1
// for a negative y.
int tractor_picture_variant(const veltrin::config::PlanterConfig_Tractor& tractor);

class ConfigTractorModelScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 14;
  static constexpr int kTextBoxes = 16;
  static constexpr int kFlipButton = 13;
  static constexpr int kMountingBox = 0;
  // Items.
  static constexpr int kMakeList = 1;
  static constexpr int kMakeNameEntry = 2;
  static constexpr int kModelEntry = 3;
  static constexpr int kSteeringList = 4;
  static constexpr int kMountingList = 5;
  static constexpr int kGpsForward = 6;
  static constexpr int kGpsCenter = 7;
  static constexpr int kGpsHeight = 8;
  static constexpr int kArtGpsForward = 9;
  static constexpr int kArtGpsCenter = 10;
  static constexpr int kArtGpsHeight = 11;
  static constexpr int kHitch = 12;
  static constexpr int kRearAxle = 13;
  static constexpr int kPivot = 14;

  explicit ConfigTractorModelScreen(int32_t window_id);
  ~ConfigTractorModelScreen() override;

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
  int variant() const { return variant_; }
  int item() const;

 private:
  const veltrin::config::PlanterConfig_Tractor& tractor() const;
  bool articulated() const;
  void show_values();
  void lay_out(int item);
  cairo_surface_t* picture(const std::string& name);
  void paint(cairo_t* cr, const std::string& name, double x, double y);

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  std::map<std::string, cairo_surface_t*> pictures_;
  int steering_ = -1;
  int mounting_ = -1;
  int units_ = 0;
  bool sidedress_ = false;
  int variant_ = 0;
};

}  // namespace Gui
