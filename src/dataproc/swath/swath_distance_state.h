// Per swath section and GPS fix: the distance to the next edge between
// ground to plant and ground not to plant (already planted, outside the
// field, in an inner boundary or headland), the same distance with the
// section's start and stop compensation, and the section's on/off state.
// Reads the planted (swath) map and the plantable map through small tile
// read caches; walks in zoom-23 pixels with the travel direction's cosine
// and sine held as integers scaled by 1024.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "config/change_set/config_ref.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/swath/autoload_row_states.h"
#include "geo/map_point.h"
#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {
class TileReadCache;
}
class SwathTraceLine;

// No edge within reach: distances travel as tenths of a foot in 11 bits.
inline constexpr float kSwathNoEdgeFt = 204.7f;

// The distance, or kSwathNoEdgeFt when it is negative, not a number, or
// its tenths (rounded) reach 2047.
float swath_distance_in_reach(float distance_ft);

class SwathDistanceState : public AutoloadRowStates {
 public:
  using SectionStates = std::span<const int8_t, kPlanterLocationSections>;

  SwathDistanceState() { init(); }
  ~SwathDistanceState() override;
  SwathDistanceState(const SwathDistanceState&) = delete;
  SwathDistanceState& operator=(const SwathDistanceState&) = delete;

  // Puts every field back to its start value, maps detached.
  void init();
  // Releases both map caches (the maps count as detached) and the configuration.
  void free();

  void set_config(const veltrin::config::ConfigRef& config);
  // A null map detaches. Either call makes the next search recompute the scale.
  void set_swath_map(std::shared_ptr<veltrin::mapping::TileSource> map);
  void set_plantable_map(std::shared_ptr<veltrin::mapping::TileSource> map, bool inverted);
  void set_manual_states(SectionStates states);
  void set_row_override_states(SectionStates states, int override_active);
  void set_autoload_row(int section, int8_t value) override;
  void set_radius_adjust_off(int off) { radius_adjust_off_ = off; }

  // Writes processed, dte, adte and plt of the record's sections. mode is
  // the operator's control mode (2 automatic, 3 manual); cal_id the running
  // calibration or test, 0 for none.
  void update(PlanterLocationRecord& record, int mode, int autoload_active, int cal_id);

  float feet_per_pixel() const { return feet_per_pixel_; }
  int fine_step() const { return fine_step_; }
  int row_step() const { return row_step_; }
  int look_ahead() const { return look_ahead_; }

 private:
  struct Map {
    veltrin::mapping::TileMapFormat format;  // only the zoom is read
    std::shared_ptr<veltrin::mapping::TileReadCache> cache;
    int attached = 0;
  };
  void attach(Map& map, std::shared_ptr<veltrin::mapping::TileSource> source);
  void apply_default_states(PlanterLocationRecord& record, int mode, int autoload_active, int cal_id);
  // Whether distances decide the sections' states at this fix.
  bool distances_in_charge(int mode, int autoload_active, int cal_id) const;
  // The reference speed over the section's speed while turns count, else 1.
  float turn_compensation(const PlanterLocationRecord& record, const SwathSectionLocation& entry) const;
  // One section's distance: the centre search, and the side searches of
  // the under- and over-plant patterns. Sets centre_ft to the centre one.
  float section_distance(const SwathSectionLocation& entry, float compensation, int on, int expect, float& centre_ft,
                         SwathTraceLine* trace);
  // 1 for an edge square to travel, up to 3.8637 for a slanted one; edges
  // of -1 and blind sections are left out.
  static float edge_angle_multiplier(const PlanterLocationRecord& record, std::span<const float> edges,
                                     std::span<const bool> blind);
  // The start or stop compensation added to dte to give adte.
  float start_stop_adjustment(const SwathSectionLocation& entry, float previous_dte, int on, float offset_ft) const;

  // Distance in ft to the first confirmed cell whose state differs from
  // expect (1 to plant, 0 not to plant), offset_ft to the right of the
  // entry's point; -1 when none lies within the look-ahead.
  float find_edge(const SwathSectionLocation& entry, float offset_ft, int expect);
  // Whether the cells half a width to each side (or a full width on one
  // side) agree with state: guards against single-cell noise.
  bool confirm_edge(veltrin::mapping::MapPoint point, int width, int state);
  int is_no_plant(veltrin::mapping::MapPoint point);
  void update_scale(veltrin::mapping::MapPoint point);
  void update_travel_angle(float heading, int forward);
  // The governing map: swath map when it counts, else the plantable map.
  const Map* governing_map() const;
  veltrin::mapping::MapPoint sideways(veltrin::mapping::MapPoint point, int pixels) const;

  veltrin::config::ConfigRef config_;
  int radius_adjust_off_ = 0;
  int cache_tiles_ = 8;
  Map swath_;
  int map_coverage_enabled_ = 0;
  Map plantable_;
  int boundary_control_enabled_ = 0;
  bool plantable_inverted_ = false;
  int scale_valid_ = 0;
  float feet_per_pixel_ = 0.0f;
  int fine_step_ = 1;
  int row_step_ = 0;
  int look_ahead_ = 0;
  float last_heading_ = 0.0f;
  int last_forward_ = 1;
  int heading_cos_ = 0;
  int heading_sin_ = 1024;
  std::array<int8_t, kPlanterLocationSections> rows_per_section_{};
  std::array<int8_t, kPlanterLocationSections> manual_state_{};
  std::array<int8_t, kPlanterLocationSections> test_state_{};
  int override_active_ = 0;
  std::array<int8_t, kPlanterLocationSections> autoload_state_{};
};
