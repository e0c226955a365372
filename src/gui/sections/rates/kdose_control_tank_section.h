// The liquid tank panel of both kDose control screens: the product and the
// field's tank mix, a tank gauge coloured by the crop's tank alert and
// alarm levels, the tank level, and presses that mark the tank full or
// empty, open the product mix screen or the level entry. 200 x 230, always
// placed 329 high. GTK thread only.
#pragma once

#include <cairo.h>
#include <glib.h>

#include <cstdint>

#include "gui/sections/core/section.h"

namespace Gui {

class KDoseControlTankSection : public Section {
 public:
  static constexpr int kProductButton = 0;
  static constexpr int kFillButton = 1;
  static constexpr int kLevelButton = 2;
  static constexpr int kEmptyButton = 3;
  // The gauge, relative to the section.
  static constexpr Rect kGauge{10, 105, 40, 215};

  KDoseControlTankSection();
  ~KDoseControlTankSection() override;

  // Clamped to the configured products; a change refreshes at once.
  void set_product(int32_t index);
  void update(GuiData data);
  void set_position(GtkWidget* widget, const Rect& rect) override;
  void button_pressed(int32_t index) override;
  void draw(cairo_t* cr) override;

  int32_t product() const { return product_; }
  float level() const { return level_; }
  // The bar's height in pixels.
  int32_t bar_height() const;

 private:
  void draw_arrow(cairo_t* cr, cairo_surface_t* image, const SettingButton& button) const;
  void draw_gauge(cairo_t* cr) const;
  RgbColor bar_colour(double fraction) const;
  double fraction() const;

  cairo_surface_t* up_arrow_ = nullptr;
  cairo_surface_t* down_arrow_ = nullptr;
  bool arrows_loaded_ = false;
  int32_t units_ = 0;
  int32_t product_ = 0;
  int32_t meridox_ = 0;
  float tank_volume_ = 0.0f;
  float level_ = 0.0f;
  GString* name_ = nullptr;
};

}  // namespace Gui
