// The seed lane of one planter row as the live-seed views animate it. The
// seed animation is not built yet: a player names its row in the lane's
// upper text line and holds no seeds. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "gui/widgets/rect.h"

// Where a player draws: its lane and the boxes inside it, in the drawing's
// units.
struct LiveSeedLaneBoxes {
  Gui::Rect lane;
  Gui::Rect seed_strip;
  Gui::Rect upper_text;
  Gui::Rect lower_text;
  Gui::Rect scale_line;  // the distance scale under the last lane
  int32_t half_width = 0;
};

// The length of road a live-seed strip shows, in feet, by zoom index.
inline constexpr std::array<float, 4> kLiveSeedWindowFeet{5.0f, 10.0f, 20.0f, 30.0f};

// The last-lane flag of draw.
inline constexpr int32_t kLiveSeedLastLane = 8;

class LiveSeedRowPlayer {
 public:
  explicit LiveSeedRowPlayer(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // Drops the queued seeds.
  void stop() {}
  // Paints the lane of lane index `lane` of `lane_count`; last_lane is
  // kLiveSeedLastLane for the lowest lane, else 0.
  void draw(cairo_t* cr, const LiveSeedLaneBoxes& boxes, int32_t lane, int32_t lane_count, int32_t last_lane,
            bool paused) const;

 private:
  std::string name_;
};
