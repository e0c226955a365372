/*
 * Draws the seeds onto a pair of equally large surfaces. Each render builds the back surface from
 * the front one, moved left by the distance of the new records, draws those records at the right
 * and swaps the two. Seeds are drawn from stamps, one per characterization, prepared in advance
 * for a given marker size. Fractions of a pixel are carried from one render to the next, so the
 * scrolling does not drift from the ground distance.
 */
#include "gui/live_seed/live_seed_strip.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <utility>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr double kLiveSeedPictureTop = 1.0;
constexpr double kLiveSeedTriangleApexY = 36.0;
constexpr double kLiveSeedTriangleApexDx = 12.0;
constexpr double kLiveSeedSkipTriangleApexDx = 14.0;
// Records further left than this are off the strip.
constexpr double kLiveSeedWidestPicture = 64.0;

// A failed cairo create returns an error surface, not null; it is turned into null here so callers
// need only one test.
cairo_surface_t* new_surface(cairo_format_t format, int width) {
  cairo_surface_t* surface = cairo_image_surface_create(format, width, kLiveSeedStripHeight);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

void fill_soil(cairo_t* cr, double x, double width) {
  cairo_set_source_rgb(cr, kLiveSeedSoil.red, kLiveSeedSoil.green, kLiveSeedSoil.blue);
  cairo_rectangle(cr, x, 0, width, kLiveSeedStripHeight);
  cairo_fill(cr);
}

// Characterizations 0 and 6 have no picture. The result is also null for a picture that could not
// be read.
cairo_surface_t* picture_of(int32_t characterization, const LiveSeedPictures& pictures) {
  switch (characterization) {
    case 1:
    case 7:
      return pictures.green;
    case 2:
      return pictures.red;
    case 3:
      return pictures.skipped;
    case 4:
    case 5:
      return pictures.yellow;
    default:
      return nullptr;
  }
}

bool marked(int32_t characterization) { return characterization >= 2 && characterization <= 5; }

// A triangle of width and height `marker` pointing up, its apex at y 36.
void draw_marker(cairo_t* cr, int32_t characterization, int marker) {
  // The skip marker sits 2 pixels further right than the others. Of the marked kinds, 2 and 3 are
  // red, 4 and 5 yellow.
  const double apex = characterization == 3 ? kLiveSeedSkipTriangleApexDx : kLiveSeedTriangleApexDx;
  if (characterization <= 3) {
    cairo_set_source_rgb(cr, 1, 0, 0);
  } else {
    cairo_set_source_rgb(cr, 1, 1, 0);
  }
  cairo_move_to(cr, apex, kLiveSeedTriangleApexY);
  cairo_line_to(cr, apex + marker / 2.0, kLiveSeedTriangleApexY + marker);
  cairo_line_to(cr, apex - marker / 2.0, kLiveSeedTriangleApexY + marker);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The picture at (0, 1) and the marker of one characterization, or null
// when it draws nothing.
cairo_surface_t* new_stamp(int32_t characterization, int marker, const LiveSeedPictures& pictures) {
  cairo_surface_t* picture = picture_of(characterization, pictures);
  // A marked kind still gets its triangle when its picture is missing.
  if (picture == nullptr && !marked(characterization)) return nullptr;
  // Wide enough for the rightmost triangle: a marker of 10 reaches x 14 + 5 = 19, and the width is
  // 20.
  int width = static_cast<int>(kLiveSeedSkipTriangleApexDx) + (marker + 1) / 2 + 1;
  if (picture != nullptr) width = std::max(width, cairo_image_surface_get_width(picture));
  // A new ARGB32 surface is fully transparent, so the soil shows around the picture and marker.
  cairo_surface_t* stamp = new_surface(CAIRO_FORMAT_ARGB32, width);
  if (stamp == nullptr) return nullptr;
  cairo_t* cr = cairo_create(stamp);
  if (picture != nullptr) {
    cairo_set_source_surface(cr, picture, 0, kLiveSeedPictureTop);
    cairo_paint(cr);
  }
  if (marked(characterization)) draw_marker(cr, characterization, marker);
  cairo_destroy(cr);
  return stamp;
}

}  // namespace

LiveSeedStrip::LiveSeedStrip(cairo_format_t format)
    : front_(new_surface(format, kLiveSeedStripWidth)), back_(new_surface(format, kLiveSeedStripWidth)) {
  // Only the front needs soil now, as render() covers the whole back surface before it is shown.
  if (front_ == nullptr) return;
  cairo_t* cr = cairo_create(front_);
  fill_soil(cr, 0, kLiveSeedStripWidth);
  cairo_destroy(cr);
}

LiveSeedStrip::~LiveSeedStrip() {
  cairo_surface_destroy(front_);
  cairo_surface_destroy(back_);
  drop_stamps();
}

void LiveSeedStrip::drop_stamps() {
  for (cairo_surface_t*& stamp : stamps_) {
    cairo_surface_destroy(stamp);
    // Nulled so that a later drop, or a stamp that cannot be made, leaves no dangling pointer.
    stamp = nullptr;
  }
}

void LiveSeedStrip::make_stamps(int marker, const LiveSeedPictures& pictures) {
  // The marker size is the only key: pictures loaded after the stamps were made do not appear
  // until it changes. The player loads them in start(), before its first render.
  if (marker == stamp_marker_) return;
  drop_stamps();
  for (int32_t c = 0; c <= kLiveSeedLastCharacterization; ++c) {
    stamps_[static_cast<std::size_t>(c)] = new_stamp(c, marker, pictures);
  }
  stamp_marker_ = marker;
}

void LiveSeedStrip::draw_record(cairo_t* cr, const LiveSeedSeed& seed, double x) const {
  // The characterization comes from the stream and indexes stamps_, so the range is checked first.
  if (seed.characterization < 0 || seed.characterization > kLiveSeedLastCharacterization) {
    debug_printf(DLOG_TS "Received unknown live seed data characterization:  %d\n", get_current_time_us(),
                 seed.characterization);
    return;
  }
  if (opt::d_liveseed != 0) {
    debug_printf(DLOG_TS "Live\t%" PRId64 "\tDraw\t%.0f\t%d\n", get_current_time_us(), get_monotonic_time_us(), x,
                 seed.characterization);
  }
  cairo_surface_t* stamp = stamps_[static_cast<std::size_t>(seed.characterization)];
  if (stamp == nullptr) return;
  cairo_set_source_surface(cr, stamp, x, 0);
  cairo_rectangle(cr, x, 0, cairo_image_surface_get_width(stamp), kLiveSeedStripHeight);
  cairo_fill(cr);
}

void LiveSeedStrip::render(const LiveSeedSeedQueue& seeds, const LiveSeedConsumed& consumed, double pixels_per_foot,
                           int marker, bool whole, const LiveSeedPictures& pictures) {
  if (!valid()) return;
  make_stamps(marker, pictures);
  cairo_t* cr = cairo_create(back_);
  // At 20 pixels per foot, 0.53 ft with a carry of 0.5 gives 11.1: the strip moves 11 pixels and
  // 0.1 is carried on.
  const double shift = pixels_per_foot * consumed.distance_ft + carry_px_;
  // Nothing of the old picture is left after a shift of a full width. Written as a negation so
  // that a shift that is not a number also redraws everything.
  if (whole || !(shift < kLiveSeedStripWidth)) {
    carry_px_ = 0.0;
    fill_soil(cr, 0, kLiveSeedStripWidth);
  } else {
    const double whole_px = std::floor(shift);
    carry_px_ = shift - whole_px;
    // SOURCE replaces what the back surface still holds from an earlier frame; the stamps need
    // OVER again, or their transparent parts would erase the soil.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, front_, -whole_px, 0);
    cairo_rectangle(cr, 0, 0, kLiveSeedStripWidth - whole_px, kLiveSeedStripHeight);
    cairo_fill(cr);
    fill_soil(cr, kLiveSeedStripWidth - whole_px, whole_px);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  // The oldest record still on the strip, then oldest to newest, so newer
  // pictures lie on top.
  std::size_t first = consumed.end;
  double after_ft = 0.0;
  // after_ft sums the distances from record first to the newest, which is how far the record
  // before first lies left of the newest. The walk ends once that record would be off the strip.
  while (first > consumed.first && kLiveSeedNewestX - pixels_per_foot * after_ft >= -kLiveSeedWidestPicture) {
    --first;
    after_ft += seeds.at(first).distance_ft;
  }
  // The walk also added the first record's own distance, which leads to its predecessor. With 1, 2
  // and 3 ft the sum is 6; less 1, the oldest lies 5 ft behind the newest, the next 3 ft and the
  // last 0.
  if (first < consumed.end) after_ft -= seeds.at(first).distance_ft;
  for (std::size_t i = first; i < consumed.end; ++i) {
    draw_record(cr, seeds.at(i), std::round(kLiveSeedNewestX - pixels_per_foot * after_ft));
    if (i + 1 < consumed.end) after_ft -= seeds.at(i + 1).distance_ft;
  }
  cairo_destroy(cr);
  // The surface returned by front() changes here, so a pointer taken before a render is no longer
  // the current picture.
  std::swap(front_, back_);
}
