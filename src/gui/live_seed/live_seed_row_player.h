// The live seed row player: asks data processing for one row's live seed
// stream, keeps the arriving seeds and renders them on each GUI tick into a
// strip that scrolls with the ground, newest seed on the right. Seeds are
// shown half a second late; between records the strip is carried on by the
// ground speed, and after ten times the filler distance without a record a
// filler record keeps it scrolling. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "gui/live_seed/live_seed_pictures.h"
#include "gui/live_seed/live_seed_seed_queue.h"
#include "gui/live_seed/live_seed_stream.h"
#include "gui/live_seed/live_seed_strip.h"
#include "gui/widgets/rect.h"
#include "platform/clock_source.h"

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

// The length of road a strip shows, in feet, by zoom index.
inline constexpr std::array<float, 5> kLiveSeedZoomFeet{5.0f, 10.0f, 20.0f, 30.0f, 40.0f};
// The screens step through zoom indexes 0 to this (5 to 30 feet).
inline constexpr int kLiveSeedLastScreenZoom = 3;

// The last-lane flag of draw.
inline constexpr int32_t kLiveSeedLastLane = 8;

// Seeds are shown this late.
inline constexpr int64_t kLiveSeedDelayUs = 500000;
// A filler follows this many filler distances without a record.
inline constexpr double kLiveSeedFillerSpans = 10.0;

// What the render reads of the ground.
struct LiveSeedGround {
  double speed_mph = 0.0;
  double filler_ft = 0.0;  // not above 0: no fillers
};

class LiveSeedRowPlayer {
 public:
  explicit LiveSeedRowPlayer(std::string name = {}, int32_t parameter = 0, ClockSource& clock = system_clock_source());

  // The player's own label (the title instead of "Row %d" when not empty).
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // Stops the stream and drops the queued seeds.
  void stop();
  // Paints the lane of lane index `lane` of `lane_count`; last_lane is
  // kLiveSeedLastLane for the lowest lane, else 0.
  void draw(cairo_t* cr, const LiveSeedLaneBoxes& boxes, int32_t lane, int32_t lane_count, int32_t last_lane,
            bool paused) const;

  // The render step for a strip `width_px` wide: returns the strip to paint
  // (null when none could be made) and sets *reported_ft to the distance
  // travelled since the newest seed drawn (kept still while paused).
  cairo_surface_t* render(int32_t row, int zoom_index, int width_px, int marker, bool paused,
                          const LiveSeedGround& ground, double* reported_ft);

  // The row last asked for.
  int32_t row() const { return row_; }
  void set_row(int32_t row) { row_ = row; }
  double pixels_per_foot() const { return pixels_per_foot_; }
  int zoom_index() const { return zoom_index_; }
  bool paused() const { return paused_; }

  // The planter picture's frame (0..2) and its step.
  int planter_frame() const { return planter_frame_; }
  void advance_planter_frame() { planter_frame_ = (planter_frame_ + 1) % 3; }

  const LiveSeedPictures& pictures() const { return pictures_; }
  const LiveSeedStream& stream() const { return stream_; }
  const LiveSeedSeedQueue& seeds() const { return seeds_; }

 private:
  void start(int32_t row);
  // Steps 6 and 7 of a frame: the extrapolated distance and the filler.
  double carry_on(const LiveSeedGround& ground, int64_t now);

  std::string name_;
  ClockSource& clock_;
  LiveSeedStream stream_;
  LiveSeedSeedQueue seeds_;
  std::unique_ptr<LiveSeedStrip> strip_;
  LiveSeedPictures pictures_;
  int32_t row_ = 0;
  int zoom_index_ = -1;
  double pixels_per_foot_ = 0.0;
  bool paused_ = false;
  int64_t last_record_us_ = 0;
  int64_t last_frame_us_ = 0;
  double extrapolated_ft_ = 0.0;
  double reported_ft_ = 0.0;
  int planter_frame_ = 0;
};
