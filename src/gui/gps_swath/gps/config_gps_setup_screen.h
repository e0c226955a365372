// The GPS setup hub (window 22): picture buttons to the tractor geometry
// (window 25), the planter or sidedress-bar geometry (34 or 111) and the GPS
// communication page (23); Up starts the GPS offset check (112) unless the
// tractor is articulated. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/gps_swath/gps/gps_setup_selection_buttons.h"
#include "gui/widgets/picture_cache.h"

namespace Gui {

class ConfigGPSSetupScreen final : public ConfigScreen {
 public:
  static constexpr int kTractorButton = 0;
  static constexpr int kPlanterButton = 1;
  static constexpr int kCommunicationButton = 2;

  explicit ConfigGPSSetupScreen(int32_t window_id);
  ~ConfigGPSSetupScreen() override;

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
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  bool sidedress() const { return sidedress_ == 1; }
  // The picture drawn at row 0, 1 or 2; null when its file cannot be read.
  cairo_surface_t* picture(int row);

 private:
  std::array<SettingButton, kGpsSetupSelectionButtonCount> buttons_;
  PictureCache pictures_{kGpsSetupSelectionButtonCount};
  int sidedress_ = 0;
  int steering_type_ = 0;
};

}  // namespace Gui
