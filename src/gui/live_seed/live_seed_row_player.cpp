/*
 * Turns one row's seed stream into a scrolling picture, one render() call per frame. A frame
 * drains the stream into the seed queue, takes the records old enough to show, works out how far
 * the ground has moved since the newest of them, and has the strip redrawn only when records were
 * taken or the zoom changed. The range taken from the queue is a pair of indexes that the strip
 * reads again later in the frame, so no record may be removed in between.
 */
#include "gui/live_seed/live_seed_row_player.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>

#include "debuglog/debug_log.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "gui/widgets/widget_helpers.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/rgb_color.h"

namespace {

constexpr int kNameFontSize = 16;
constexpr int kNameMinFontSize = 8;
constexpr RgbColor kNameColour{1.0, 1.0, 1.0};
constexpr int kSixteenBitDepthCode = 4;
constexpr double kFeetPerMile = 5280.0;
constexpr double kSecondsPerHour = 3600.0;
// Without records the strip is carried at most this far (it is long gone
// from the panel by then).
constexpr double kLiveSeedFarthestCarriedFt = 1000.0;

// 16-bit strips on a 16-bit display, else 24-bit.
cairo_format_t live_seed_strip_format() {
  // The display test comes first, so the depth is asked for only when there is a display.
  if (gdk_display_get_default() != nullptr && Gui::visual_depth_code() == kSixteenBitDepthCode) {
    return CAIRO_FORMAT_RGB16_565;
  }
  return CAIRO_FORMAT_RGB24;
}

}  // namespace

LiveSeedRowPlayer::LiveSeedRowPlayer(std::string name, int32_t parameter, ClockSource& clock)
    : name_(std::move(name)), clock_(clock), stream_(parameter) {}

// The idle state this leaves makes the next render() start afresh, even for the same row.
void LiveSeedRowPlayer::stop() {
  stream_.stop();
  seeds_.clear();
}

void LiveSeedRowPlayer::draw(cairo_t* cr, const LiveSeedLaneBoxes& boxes, int32_t, int32_t, int32_t, bool) const {
  if (cr == nullptr || name_.empty()) return;
  const TextArg name(name_.c_str());
  Gui::draw_label(cr, &boxes.upper_text, 0, &name, Gui::kAlignLeft, kNameFontSize, kNameMinFontSize, kLiveSeedSoil,
                  kNameColour);
}

void LiveSeedRowPlayer::start(int32_t row) {
  row_ = row;
  stream_.start(row, seeds_);
  if (!strip_) strip_ = std::make_unique<LiveSeedStrip>(live_seed_strip_format());
  pictures_.load();
}

cairo_surface_t* LiveSeedRowPlayer::render(int32_t row, int zoom_index, int width_px, int marker, bool paused,
                                           const LiveSeedGround& ground, double* reported_ft) {
  const int64_t now = clock_.monotonic_us();
  if (stream_.state() == LiveSeedStreamState::kIdle || row != stream_.row()) {
    // Stopping first leaves the stream idle, so a reset among the old replies cannot restart the
    // old row while they are thrown away.
    stream_.stop();
    stream_.drain(true, seeds_);
    seeds_.clear();
    start(row);
    extrapolated_ft_ = 0.0;
    reported_ft_ = 0.0;
    last_record_us_ = now;
    last_frame_us_ = now;
  }
  // On resuming, what is still queued from before the pause is dropped, ahead of the drain that
  // adds new records.
  if (paused_ && !paused) seeds_.clear();
  paused_ = paused;
  stream_.drain(paused, seeds_);

  const int64_t cutoff = now - kLiveSeedDelayUs;
  // Trimming shifts the indexes, so it has to come before consume().
  seeds_.trim();
  const int zoom = std::clamp(zoom_index, 0, static_cast<int>(kLiveSeedZoomFeet.size()) - 1);
  // A width of 200 at zoom index 1 (10 feet) gives 20 pixels per foot.
  pixels_per_foot_ = std::max(width_px, 1) / static_cast<double>(kLiveSeedZoomFeet[static_cast<std::size_t>(zoom)]);
  // Also true on the first frame, as zoom_index_ starts at -1.
  const bool whole = zoom != zoom_index_;
  if (whole) seeds_.mark_all_undrawn();
  zoom_index_ = zoom;

  const LiveSeedConsumed consumed = seeds_.consume(cutoff);
  if (consumed.any()) {
    last_record_us_ = seeds_.at(consumed.end - 1).time_us;
    // A seed restarts the extrapolation; fillers only take their part of it.
    bool fillers_only = true;
    for (std::size_t i = consumed.first; i < consumed.end; ++i) {
      fillers_only = fillers_only && seeds_.at(i).characterization == kLiveSeedFiller;
    }
    // A filler stands for distance already extrapolated: 10.75 ft less a filler of 10.5 ft leaves
    // 0.25 ft to carry on from. The floor of 0 absorbs the rounding of the filler's float
    // distance.
    extrapolated_ft_ = fillers_only ? std::max(0.0, extrapolated_ft_ - consumed.distance_ft) : 0.0;
    if (opt::d_liveseed != 0) {
      debug_printf(DLOG_TS "Live\t%" PRId64 "\tProc\t%zu\t%.3f\n", get_current_time_us(), now,
                   consumed.end - consumed.first, consumed.distance_ft);
    }
  }
  *reported_ft = paused ? reported_ft_ : carry_on(ground, now);
  // Updated while paused too, so paused time does not count as travel on resuming.
  last_frame_us_ = now;
  if (!strip_ || !strip_->valid()) return nullptr;
  if (!consumed.any() && !whole) return strip_->front();
  strip_->render(seeds_, consumed, pixels_per_foot_, marker, whole, pictures_);
  return strip_->front();
}

double LiveSeedRowPlayer::carry_on(const LiveSeedGround& ground, int64_t now) {
  const double seconds = static_cast<double>(std::max<int64_t>(now - last_frame_us_, 0)) / 1e6;
  const double speed = std::isfinite(ground.speed_mph) && ground.speed_mph > 0.0 ? ground.speed_mph : 0.0;
  // At 6 mph the ground moves 8.8 ft per second, so a frame of 0.1 s adds 0.88 ft.
  extrapolated_ft_ =
      std::min(extrapolated_ft_ + seconds * speed * kFeetPerMile / kSecondsPerHour, kLiveSeedFarthestCarriedFt);
  const bool filler_due = std::isfinite(ground.filler_ft) && ground.filler_ft > 0.0 &&
                          extrapolated_ft_ >= kLiveSeedFillerSpans * ground.filler_ft;
  // One filler at a time: it waits among the records not yet drawn.
  if (filler_due && seeds_.all_drawn()) {
    // Stamped with the last record's time, not the present, so the display delay counts from that
    // record and does not start anew.
    seeds_.append({last_record_us_, 0.0f, static_cast<float>(extrapolated_ft_), kLiveSeedFiller});
  }
  reported_ft_ = extrapolated_ft_;
  if (opt::d_liveseed != 0) {
    debug_printf(DLOG_TS "Live\t%" PRId64 "\tDist\t%.3f\n", get_current_time_us(), now, reported_ft_);
  }
  return reported_ft_;
}
