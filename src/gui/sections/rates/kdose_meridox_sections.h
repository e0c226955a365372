// The outer panels of the Meridox control screen: the product's measured
// application rate and the liquid system pressure, each a unit box over a
// value box on a raised panel. Display only: presses do nothing. 170 x 329.
// GTK thread only.
#pragma once

#include <cstdint>
#include <span>

#include "gui/sections/core/section.h"

namespace Gui {

inline constexpr int32_t kMeridoxPanelWidth = 170;
inline constexpr int32_t kMeridoxPanelHeight = 329;

// What both panels share: the product, its clamping and the panel drawing.
class KDoseMeridoxPanel : public Section {
 public:
  static constexpr int kUnitBox = 0;
  static constexpr int kValueBox = 1;

  explicit KDoseMeridoxPanel(std::span<const TextBoxDescriptor> boxes);

  // Clamped to the configured products; a change refreshes at once.
  void set_product(int32_t index);
  virtual void update(GuiData data) = 0;
  void draw(cairo_t* cr) override;

  int32_t product() const { return product_; }

 protected:
  TextBox& unit_box() { return text_boxes()[kUnitBox]; }
  TextBox& value_box() { return text_boxes()[kValueBox]; }
  // Shows "No Meridox" or "No Setup" and returns true when the product
  // has no modules or is not set up.
  bool show_missing(GuiData data, bool grey);

 private:
  int32_t product_ = 0;
};

class KDoseMeridoxControlRateSection : public KDoseMeridoxPanel {
 public:
  KDoseMeridoxControlRateSection();
  void update(GuiData data) override;
};

class KDoseMeridoxControlPressureSection : public KDoseMeridoxPanel {
 public:
  KDoseMeridoxControlPressureSection();
  void update(GuiData data) override;
};

}  // namespace Gui
