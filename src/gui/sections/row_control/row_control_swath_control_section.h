// The swath-control panel of the Lintrel/kRotor control screen: shows the
// swath mode and switches it between automatic and manual, shows which
// features the control plan uses and opens or closes the control plan
// editor, and in manual mode offers the manual section control list.
// GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/sections/core/section.h"

namespace Gui {

class RowControlSwathSectionsProducer;

inline constexpr int32_t kSideSectionWidth = 170;
inline constexpr int32_t kSideSectionHeight = 230;

class RowControlSwathControlSection final : public Section {
 public:
  static constexpr int32_t kControlPlanButton = 0;
  static constexpr int32_t kSwathModeButton = 1;
  static constexpr int32_t kManualSectionsButton = 2;

  explicit RowControlSwathControlSection(RowControlSwathSectionsProducer& producer);

  void update(GuiData data);
  void button_pressed(int32_t index) override;
  // The base draw and, while the plan is edited, a yellow outline around
  // the control plan button.
  void draw(cairo_t* cr) override;

  bool editing() const { return editing_; }
  bool sections_detected() const { return sections_detected_; }

 private:
  void press_swath_mode();

  RowControlSwathSectionsProducer& producer_;
  bool row_control_present_ = false;
  bool sections_detected_ = false;
  bool swath_configured_ = false;
  int32_t swath_mode_ = 0;
  bool editing_ = false;
  bool electric_drives_ = false;
};

}  // namespace Gui
