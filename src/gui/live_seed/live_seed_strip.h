// The two off-screen strips of a live-seed player, 4200 x 52 pixels each:
// each render copies the shown (front) strip onto the other one shifted
// left by the distance newly travelled, fills the uncovered right end with
// soil, draws only the newly consumed seeds and swaps the two. The newest
// seed's picture has its left edge at x 3514. Each characterization's
// picture and marker are put together once into a stamp, so a seed costs
// one composite. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>

#include "gui/live_seed/live_seed_pictures.h"
#include "gui/live_seed/live_seed_seed_queue.h"
#include "util/rgb_color.h"

inline constexpr int kLiveSeedStripWidth = 4200;
inline constexpr int kLiveSeedStripHeight = 52;
inline constexpr double kLiveSeedNewestX = 3514.0;
inline constexpr RgbColor kLiveSeedSoil{102.0 / 255.0, 27.0 / 255.0, 24.0 / 255.0};

class LiveSeedStrip {
 public:
  // Both strips in the format given, the front one filled with soil.
  explicit LiveSeedStrip(cairo_format_t format);
  ~LiveSeedStrip();
  LiveSeedStrip(const LiveSeedStrip&) = delete;
  LiveSeedStrip& operator=(const LiveSeedStrip&) = delete;

  bool valid() const { return front_ != nullptr && back_ != nullptr; }
  cairo_surface_t* front() const { return front_; }

  // Draws the records `consumed` of `seeds` with `pixels_per_foot` and
  // triangles of size `marker`; `whole` starts from soil instead of the
  // shifted front (a new scale). Then the strips swap.
  void render(const LiveSeedSeedQueue& seeds, const LiveSeedConsumed& consumed, double pixels_per_foot, int marker,
              bool whole, const LiveSeedPictures& pictures);

 private:
  // The stamp of each characterization 0..7 (null: nothing to draw),
  // made for one marker size.
  void make_stamps(int marker, const LiveSeedPictures& pictures);
  void drop_stamps();
  void draw_record(cairo_t* cr, const LiveSeedSeed& seed, double x) const;

  cairo_surface_t* front_ = nullptr;
  cairo_surface_t* back_ = nullptr;
  std::array<cairo_surface_t*, kLiveSeedLastCharacterization + 1> stamps_{};
  int stamp_marker_ = -1;
  // The part of a pixel of shift not yet applied.
  double carry_px_ = 0.0;
};
