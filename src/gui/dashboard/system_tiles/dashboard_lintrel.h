// The rate-control tile (id 15): the rate state and the swath state of the
// Lintrel, electric-drive or two-tank meter system; for kPrism Select and
// wPrism planters also a strip with one segment per planting row in the
// colour of the hybrid it plants, under the hybrid's name while all rows
// plant one. Its body is near-black (status 8); its release opens the
// Lintrel control screen. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "util/rgb_color.h"

namespace Gui {

class DashboardLintrel : public BoxedTile<4> {
 public:
  static constexpr int kStripRows = 54;

  DashboardLintrel();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

  bool two_tank_layout() const { return two_tank_layout_; }
  int strip_rows() const { return strip_rows_; }

  // What the rate state is made of; a change recomputes it.
  struct RateInputs {
    int32_t vr_mode = 1;
    int32_t vr_manual_mode = -1;
    int32_t drive_system = -1;
    bool shown = false;
    bool benchmark = false;
    bool available = false;
    bool prescription = false;
    bool manual_found = false;
    double manual_rate = 0.0;
    int seeding_sections = 0;
    bool operator==(const RateInputs&) const = default;
  };
  // What the swath state is made of.
  struct SwathInputs {
    int32_t swath_mode = 1;
    int32_t drive_system = -1;
    bool shown = false;
    bool available = false;
    bool operator==(const SwathInputs&) const = default;
  };

 private:
  // Binds the boxes to the layout of the drive system; true when it changed.
  bool choose_layout(bool two_tank);
  void show_rate_state(const RateInputs& inputs, bool electric);
  void show_swath_state(const SwathInputs& inputs, bool electric);
  void update_strip(GuiData data);

  bool two_tank_layout_ = false;
  bool states_stale_ = true;
  RateInputs rate_;
  SwathInputs swath_;
  int strip_rows_ = 0;
  std::array<int8_t, kStripRows> row_states_{};
  std::array<RgbColor, kStripRows> row_colors_{};
};

}  // namespace Gui
