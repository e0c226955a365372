// The bottom strip of the Lintrel/kRotor control screen: two arrows that
// switch swath sections on or off one at a time, walking in from the left
// or the right edge of the planter. Each press sends one swath command; a
// press while swath control runs automatically first switches it to manual
// with every section planting. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "gui/sections/core/section.h"

struct SwathSectionStatus;

namespace veltrin::config {
class ConfigRef;
}  // namespace veltrin::config

namespace Gui {

inline constexpr int32_t kClutchSectionsWidth = 540;
inline constexpr int32_t kClutchSectionsHeight = 99;

// The swath sections in planter order: each row below the planter's and the
// swath configuration's row counts, by lateral offset (rows of equal offset
// in row order), gives its section once, at its leftmost row, or with
// from_right at its rightmost.
std::vector<int32_t> clutch_section_order(const veltrin::config::ConfigRef& config, bool from_right);

class RowControlClutchLeftRightSections final : public Section {
 public:
  static constexpr int32_t kLeftButton = 0;
  static constexpr int32_t kRightButton = 1;

  enum class Step : int32_t { kIdle = 0, kLeftOn = 1, kRightOn = 2, kLeftOff = 3, kRightOff = 4 };

  RowControlClutchLeftRightSections();
  ~RowControlClutchLeftRightSections() override;

  void update(GuiData data);
  void button_pressed(int32_t index) override;
  // The base draw, the arrow images, and a grey veil over the arrows while
  // swath control is not available (they still send).
  void draw(cairo_t* cr) override;

  bool enabled() const { return enabled_; }
  Step step() const { return step_; }
  int32_t step_index() const { return step_index_; }
  const std::vector<int32_t>& order() const { return order_; }

 private:
  void start_walk(bool from_right, bool just_switched);
  // Moves the walk one position and sends that section.
  void take_step(bool from_right);

  GuiData data_;
  const SwathSectionStatus* swath_ = nullptr;
  int32_t swath_mode_ = 0;
  bool enabled_ = false;
  Step step_ = Step::kIdle;
  int32_t step_index_ = -1;
  std::vector<int32_t> order_;
  cairo_surface_t* left_image_ = nullptr;
  cairo_surface_t* right_image_ = nullptr;
  bool images_tried_ = false;
};

}  // namespace Gui
