// The GPS offset check (window 112): a four-step field measurement of the
// antenna-to-seed-exit distance and the lateral offset from three GPS
// positions, with the configured and measured values side by side; Enter
// at the summary stamps the GPS health check. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>

#include "geo/map_point.h"
#include "gui/config_screen/config_screen.h"
#include "gui/gps_swath/gps/gps_offset_check_buttons.h"
#include "platform/clock_source.h"

namespace Gui {

class GuiImage;

class ConfigGPSOffsetCheckScreen final : public ConfigScreen {
 public:
  static constexpr int kTextBoxes = 10;
  static constexpr int kPictures = 11;
  static constexpr int kSummaryStep = 3;
  static constexpr int kSetupTotalBox = 7;
  static constexpr int kAlongBox = 8;
  static constexpr int kLateralBox = 9;

  explicit ConfigGPSOffsetCheckScreen(int32_t window_id);
  ~ConfigGPSOffsetCheckScreen() override;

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
  int scroll(int direction, int accelerated) override;

  void use_clock(ClockSource& clock) { clock_ = &clock; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int step() const;

 private:
  void show_setup_values();
  void open_step(int step);
  veltrin::mapping::LatLon current_position() const;

  std::array<SettingButton, kGpsOffsetCheckButtonCount> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  std::array<std::unique_ptr<GuiImage>, kPictures> pictures_;
  std::array<bool, kPictures> picture_shown_{};
  veltrin::mapping::LatLon a_;
  veltrin::mapping::LatLon b_;
  veltrin::mapping::LatLon c_;
  int units_ = 0;
  ClockSource* clock_ = &system_clock_source();
};

}  // namespace Gui
