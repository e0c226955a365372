// The control plan editor of the Lintrel/kRotor control screen: four
// toggles choosing what switches the swath sections (field boundary, inner
// boundaries, map coverage, simulated headlands). The toggles edit a working
// copy that apply writes through one change set. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/sections/core/section.h"

namespace Gui {

inline constexpr int32_t kDetailSectionWidth = 200;
inline constexpr int32_t kDetailSectionHeight = 230;
// Detail panels are placed this high whatever the list gives them.
inline constexpr int32_t kDetailSectionPlacedHeight = 329;

struct ControlPlan {
  bool field_boundary = true;
  bool inner_boundary = true;
  bool map_coverage = true;
  bool sim_headlands = true;
  bool operator==(const ControlPlan&) const = default;
};

class RowControlControlPlanSection final : public Section {
 public:
  static constexpr int32_t kFieldBoundaryButton = 0;
  static constexpr int32_t kInnerBoundaryButton = 1;
  static constexpr int32_t kMapCoverageButton = 2;
  static constexpr int32_t kSimHeadlandsButton = 3;

  RowControlControlPlanSection();

  void set_position(GtkWidget* widget, const Rect& rect) override;
  void button_pressed(int32_t index) override;

  // The working values become the configured ones.
  void begin_edit(GuiData data);
  // Rereads the configured values and colours each toggle by its working value.
  void refresh(GuiData data);
  // Writes the working values through a change set; asks the mapping control
  // thread to reread the boundary when a boundary or headland choice changed.
  // False, with a popup of the refusal, when the edit was refused.
  bool apply();

  const ControlPlan& configured() const { return configured_; }
  const ControlPlan& working() const { return working_; }

 private:
  void show_working();

  ControlPlan configured_;
  ControlPlan working_;
};

}  // namespace Gui
