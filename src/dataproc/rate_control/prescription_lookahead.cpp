// Zone look-ups and the walk ahead of an element over the prescription map.
#include "dataproc/rate_control/prescription_lookahead.h"

#include <cinttypes>
#include <cmath>
#include <limits>
#include <utility>

#include "debuglog/debug_log.h"
#include "geo/cache/tile_pixel_cursor.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/map_point.h"
#include "geo/prescription/index_table.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "planter_model/planter_element_state.h"
#include "platform/clock.h"

namespace {

using veltrin::mapping::MapPoint;

constexpr int32_t kPrescriptionCacheTiles = 8;
constexpr double kLookaheadFt = 100.0;
constexpr double kLookaheadPi = 3.1415926536;
constexpr uint32_t kElementZoom = 23;

constexpr int kLookaheadDriveSections = 6;
constexpr int kLookaheadSerialDrives = 4;
constexpr int kLookaheadTanks = 2;
constexpr int kLookaheadKdoseProducts = 2;
constexpr int kLookaheadInsecticideSections = 4;
// Table columns run in blocks: drives 0 to 5 use two each (0 to 11), serial drives use 12, 14, 16
// and 18, kDose products 20 and 21, and insecticide sections 24 to 27.
constexpr int kKdoseAttribute = 20;
constexpr int kInsecticideAttribute = 24;

}  // namespace

// The old walks are dropped before sharing starts, so none from an earlier fix or map can be
// matched. Guards should not overlap: the first one destroyed ends sharing for both.
PrescriptionLookahead::FixWalks::FixWalks(PrescriptionLookahead& rx) : rx_(rx) {
  rx_.forget_walks();
  rx_.sharing_walks_ = true;
}

PrescriptionLookahead::FixWalks::~FixWalks() {
  rx_.sharing_walks_ = false;
  rx_.forget_walks();
}

// Resetting the counts is enough, since the search and the store go by walk_count_ and never reach
// the old entries.
void PrescriptionLookahead::forget_walks() {
  walk_count_ = 0;
  next_walk_ = 0;
}

void PrescriptionLookahead::install(std::shared_ptr<veltrin::mapping::TileSource> map,
                                    std::shared_ptr<veltrin::mapping::IndexTable> table) {
  // A map is of no use without its table and the reverse, so if either is missing the installed
  // prescription is dropped as well.
  if (!map || !table) {
    clear();
    return;
  }
  cache_ = std::make_shared<veltrin::mapping::TileReadCache>(kPrescriptionCacheTiles, std::move(map));
  table_ = std::move(table);
  map_zoom_ = cache_->format.zoom;
  // The ground size of a pixel depends on the zoom and latitude, so it is learned again from the
  // first element looked up on the new map.
  resolution_known_ = false;
  loaded_ = true;
  forget_walks();
}

void PrescriptionLookahead::clear() {
  loaded_ = false;
  resolution_known_ = false;
  cache_.reset();
  table_.reset();
  forget_walks();
}

bool PrescriptionLookahead::loaded() const { return loaded_; }

// Done once per installed map, from the latitude of the first element; later elements use the same
// pixel size.
void PrescriptionLookahead::learn_resolution(uint32_t x23, uint32_t y23) {
  const veltrin::mapping::LatLon position = veltrin::mapping::pixel_to_lat_lon(MapPoint{x23, y23}, kElementZoom);
  feet_per_pixel_ = static_cast<float>(veltrin::mapping::ground_resolution(position.latitude, map_zoom_));
  // Rounded to the nearest whole count: 0.5 ft per pixel gives 200 steps. A pixel size that is not
  // positive gives 0 steps, and a walk then reports just the zone under the element.
  step_count_ = feet_per_pixel_ > 0.0f ? static_cast<int>(kLookaheadFt / feet_per_pixel_ + 0.5) : 0;
  resolution_known_ = true;
}

void PrescriptionLookahead::aim(float heading, bool forward) {
  // Turns a clockwise heading from north into a counter-clockwise angle from east: heading 0 gives
  // 90 degrees, 90 gives 0, and 300 gives 450 - 300 = 150. Travelling backwards adds half a turn.
  double angle = ((heading > 270.0f ? 450.0 : 90.0) - heading) * kLookaheadPi / 180.0;
  if (!forward) angle += kLookaheadPi;
  heading_seen_ = heading;
  forward_seen_ = forward;
  // A heading that is no number keeps the last direction.
  if (!std::isfinite(angle)) return;
  step_x_ = static_cast<int>(std::cos(angle) * 1024.0 + 0.5);
  step_y_ = static_cast<int>(std::sin(angle) * 1024.0 + 0.5);
}

PrescriptionLookahead::Walk PrescriptionLookahead::walk(MapPoint at, float heading, bool forward) {
  Walk walk{.at = at, .heading = heading, .forward = forward};
  veltrin::mapping::TilePixelCursor pixels(*cache_);
  walk.zone = pixels.pixel(at);
  for (int i = 0; i < step_count_; ++i) {
    // The direction is scaled by 1024 but divided by 256, so each step moves four map pixels, and
    // adding 128 rounds. Due east, step 3 gives (3072 + 128) / 256 = 12.
    const int64_t dx = (int64_t{i} * step_x_ + 128) / 256;
    // Map y grows towards the south while step_y_ grows towards the north, hence the minus sign.
    const int64_t dy = -((int64_t{i} * step_y_ + 128) / 256);
    const MapPoint step{static_cast<uint32_t>(at.x + dx), static_cast<uint32_t>(at.y + dy)};
    const uint32_t value = pixels.pixel(step);
    // Step 0 reads the starting pixel again and so matches; a change can first show at step 1.
    if (value == walk.zone) continue;
    walk.found = true;
    walk.distance = dx == 0 && dy == 0
                        ? 0.0f
                        : static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)) * feet_per_pixel_);
    // May be 0 when the walk runs out of the zones, which is why callers test next_zone as well as
    // the distance.
    walk.next_zone = value;
    break;
  }
  return walk;
}

const PrescriptionLookahead::Walk* PrescriptionLookahead::shared_walk(MapPoint at, float heading, bool forward) {
  // Elements come in the same order in every pass over them: the search
  // starts after the last walk found.
  for (int k = 0; k < walk_count_; ++k) {
    // Wraps round the stored walks: with three stored and next_walk_ at 2 the order is 2, 0, 1.
    // The loop does not run when none is stored, so the remainder never divides by 0.
    const int index = (next_walk_ + k) % walk_count_;
    const Walk& walk = walks_[static_cast<std::size_t>(index)];
    if (walk.at == at && walk.heading == heading && walk.forward == forward) {
      next_walk_ = (index + 1) % walk_count_;
      return &walk;
    }
  }
  return nullptr;
}

void PrescriptionLookahead::look_ahead(const veltrin::planting::planter_model::PlanterElementState& element,
                                       float& distance, uint32_t& zone, uint32_t& next_zone) {
  // The outputs are left untouched here, and the distance and next zone also when no change is
  // found, so callers must set them to -1 and 0 first.
  if (!loaded_) return;
  if (!resolution_known_) learn_resolution(element.map_x, element.map_y);
  if (opt::d_planter_control != 0) {
    debug_printf(DLOG_TS "Current element location: %u, %u\n", get_current_time_us(), element.map_x, element.map_y);
  }
  const MapPoint at = veltrin::mapping::zoom23_to_zoom(MapPoint{element.map_x, element.map_y}, map_zoom_);
  const bool forward = element.has(veltrin::planting::planter_model::STATE_FORWARD);
  // The sine and cosine are worked out again only when the heading or direction changes. A NaN
  // heading differs even from itself, so it passes this test each time and aim keeps the former
  // direction.
  if (element.heading != heading_seen_ || forward != forward_seen_) aim(element.heading, forward);
  // A heading that is no finite number walks the last direction: never shared.
  const bool shared = sharing_walks_ && std::isfinite(element.heading);
  const Walk* found = shared ? shared_walk(at, element.heading, forward) : nullptr;
  Walk made;
  if (found == nullptr) {
    made = walk(at, element.heading, forward);
    found = &made;
    // Once the store is full, further walks are still made and used, just not kept for sharing.
    if (shared && walk_count_ < kFixWalks) walks_[static_cast<std::size_t>(walk_count_++)] = made;
  }
  zone = found->zone;
  if (found->found) {
    distance = found->distance;
    next_zone = found->next_zone;
  }
}

double PrescriptionLookahead::zone_value(uint32_t zone, int attribute) const {
  // The zone is checked before the cast because a larger number would turn negative as a table
  // row.
  if (!table_ || zone > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return -1.0;
  const double value = table_->value(static_cast<int32_t>(zone), attribute);
  // NaN becomes -1, so a single test for a negative value covers a missing table, a zone out of
  // range and an empty entry.
  return std::isnan(value) ? -1.0 : value;
}

bool PrescriptionLookahead::table_rate(uint32_t zone, int attribute, double& rate) const {
  const double value = zone_value(zone, attribute);
  if (value < 0.0) return false;
  // Written on success only, so callers can keep the rate they already had. A table value of 0
  // counts as a rate.
  rate = value;
  return true;
}

bool PrescriptionLookahead::float_rate(uint32_t zone, int attribute, float& rate) const {
  double value = 0.0;
  // A value a float cannot hold is no rate.
  if (!table_rate(zone, attribute, value) || value > std::numeric_limits<float>::max()) return false;
  rate = static_cast<float>(value);
  return true;
}

bool PrescriptionLookahead::drive_zone_rate(int drive, int tank, uint32_t zone, double& rate) const {
  if (drive >= 0 && drive < kLookaheadDriveSections && tank >= 0 && tank < kLookaheadTanks) {
    // Tanks alternate within a drive's pair of columns: drive 3, tank 1 reads column 7.
    return table_rate(zone, 2 * drive + tank, rate);
  }
  // A serial drive s as drive s + 6 has one rate, at 2 (s + 6).
  if (drive >= kLookaheadDriveSections && drive < kLookaheadDriveSections + kLookaheadSerialDrives)
    return table_rate(zone, 2 * drive, rate);
  return false;
}

bool PrescriptionLookahead::kdose_zone_rate(int product, uint32_t zone, float& rate) const {
  if (product < 0 || product >= kLookaheadKdoseProducts) return false;
  return float_rate(zone, kKdoseAttribute + product, rate);
}

bool PrescriptionLookahead::insecticide_zone_rate(int section, uint32_t zone, float& rate) const {
  if (section < 0 || section >= kLookaheadInsecticideSections) return false;
  return float_rate(zone, kInsecticideAttribute + section, rate);
}

uint32_t event_distance_ft_x100(float feet) {
  // Written as a negated test so that NaN also becomes the no-event distance.
  if (!(feet >= 0.0f)) return ThreadComm::kSrmNoEventDistance;
  const double hundredths = static_cast<double>(feet) * 100.0 + 0.5;
  // The limit is tested while the value is still a double, because casting one too large for
  // uint32_t is undefined.
  return hundredths < ThreadComm::kSrmNoEventDistance ? static_cast<uint32_t>(hundredths)
                                                      : ThreadComm::kSrmNoEventDistance;
}
