// The set-points panel of the kDose HD control screen: applies one of the
// product's eight stored liquid rates with one press, switches the
// product's manual mode between single and multiple, opens the rate
// set-point screen, and in multiple mode shows and opens the manual rate of
// each group of kDose sections, the groups following the planter's seeding
// drive sections. 200 x 230, always placed 329 high. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/sections/core/section.h"

namespace Gui {

inline constexpr int32_t kKDoseSetPointsWidth = 200;
inline constexpr int32_t kKDosePanelHeight = 230;
inline constexpr int32_t kKDoseTallPanelHeight = 329;

class KDoseHDControlSetPointsSection : public Section {
 public:
  static constexpr int kSetupButton = 0;
  static constexpr int kModeButton = 1;
  static constexpr int kFirstSetPoint = 2;
  static constexpr int kSetPoints = 8;
  static constexpr int kFirstGroupLabel = 10;
  static constexpr int kFirstGroupRate = 14;
  static constexpr int kButtonCount = 18;
  static constexpr int kSections = 54;

  KDoseHDControlSetPointsSection();

  // Clamped to the configured products; a change refreshes at once.
  void set_product(int32_t index);
  void update(GuiData data);
  void set_position(GtkWidget* widget, const Rect& rect) override;
  void button_pressed(int32_t index) override;

  // The group rate of the row last chosen, -1 when no section belongs to it.
  float selected_row_rate() const;
  // Sends the rate to every kDose section of the row last chosen.
  void set_selected_row_rate(float rate);

  int32_t product() const { return product_; }
  bool multi() const { return multi_ != 0; }
  int32_t selected_row() const { return selected_row_; }
  int32_t section_row(int32_t section) const { return section_row_[static_cast<std::size_t>(section)]; }

 private:
  void show_set_points(GtkWidget* widget, GuiData data, int units);
  void show_groups(GtkWidget* widget, GuiData data, int units);
  // The group rate of a row: -1 without a section, mixed when they differ.
  float group_rate(GuiData data, int32_t row, bool* mixed) const;
  int32_t section_limit(GuiData data) const;

  int32_t product_ = 0;
  int32_t multi_ = 0;
  int32_t selected_row_ = 0;
  std::array<int32_t, kSections> section_row_{};
  std::array<bool, 4> rate_valid_{};
};

}  // namespace Gui
