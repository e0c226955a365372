// Two panels of the kDose HD control screen. The rate panel shows the
// product's rate control mode and either the prescription rates or the
// manual rate with its one-unit adjust buttons, and switches between
// automatic and manual rate control. The swath panel shows the liquid swath
// mode, switches it between automatic and manual, and chooses whether the
// screen's second panel shows the set points or the tank. 170 x 230 each.
// GTK thread only.
#pragma once

#include <cstdint>

#include "gui/sections/core/section.h"

namespace Gui {

inline constexpr int32_t kKDoseHDPanelWidth = 170;

class KDoseHDControlRateSection : public Section {
 public:
  static constexpr int kModeButton = 0;
  static constexpr int kCurrentRxButton = 1;
  static constexpr int kNextRxButton = 2;
  static constexpr int kPlusButton = 3;
  static constexpr int kMinusButton = 4;
  static constexpr int kRateBox = 0;

  KDoseHDControlRateSection();

  // Clamped to the configured products; a change refreshes at once.
  void set_product(int32_t index);
  void update(GuiData data);
  void button_pressed(int32_t index) override;

  int32_t product() const { return product_; }
  bool configured() const { return configured_ != 0; }
  bool rx_available() const { return rx_available_ != 0; }

 private:
  void show_mode(GtkWidget* widget);
  void switch_mode();
  void adjust(int32_t direction);

  int32_t units_ = 0;
  int32_t product_ = 0;
  int32_t configured_ = 0;
  int32_t enabled_ = 0;
  int32_t rx_available_ = 0;
  int32_t vr_mode_ = 0;
};

class KDoseHDControlSwathSection : public Section {
 public:
  static constexpr int kSwathButton = 0;
  static constexpr int kViewButton = 1;

  KDoseHDControlSwathSection();

  // Clamped to the configured products; a change refreshes at once.
  void set_product(int32_t index);
  void update(GuiData data);
  void button_pressed(int32_t index) override;

  int32_t product() const { return product_; }
  // The second panel shows the set points (else the tank).
  bool show_set_points() const { return show_set_points_ != 0; }

 private:
  void switch_swath();

  int32_t product_ = 0;
  int32_t kdose_system_ = 0;
  int32_t sections_detected_ = 0;
  int32_t swath_configured_ = 0;
  int32_t show_set_points_ = 0;
  int32_t swath_mode_ = 0;
};

}  // namespace Gui
