// One element of the planter model: a part of the tractor or planter at a
// fixed offset from its parent element, whose state each GPS fix derives
// from the parent's state. Elements behind a swivelling hitch or an
// articulation joint work out their own heading, so in a turn they swing
// out and travel on their own arcs at their own speeds.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "planter_model/planter_element_state.h"

namespace veltrin::planting::planter_model {

class HeadingTrigCache;
class PlanterModel;
struct PlanterModelConfig;

// Element types; 0 is an element no configuration has set up yet.
enum PlanterElementType : int32_t {
  ELEMENT_UNUSED = 1,
  ELEMENT_TRACTOR_ORIGIN = 2,
  ELEMENT_REAR_SECTION = 3,
  ELEMENT_ARTICULATION_JOINT = 4,
  ELEMENT_GPS_ANTENNA = 5,
  ELEMENT_HITCH = 6,
  ELEMENT_PLANTER = 7,
  ELEMENT_DRIVE_SECTION = 8,
  ELEMENT_SERIAL_DRIVE = 9,
  ELEMENT_SWATH_SECTION = 10,
  ELEMENT_ROW = 11,
  ELEMENT_EXIT1_LEFT = 12,
  ELEMENT_EXIT1_CENTER = 13,
  ELEMENT_EXIT1_RIGHT = 14,
  ELEMENT_EXIT2_LEFT = 15,
  ELEMENT_EXIT2_CENTER = 16,
  ELEMENT_EXIT2_RIGHT = 17,
  ELEMENT_PRODUCT_SECTION = 18,
};

// Row-to-section entries from 6 on name the serial drives.
inline constexpr int kFirstSerialDriveSection = 6;
// Hitch angles of the turn-radius model are held within this many degrees.
inline constexpr float kMaxHitchAngle = 135.0f;

class PlanterElement {
 public:
  explicit PlanterElement(int32_t element_type = 0, HeadingTrigCache* trig_cache = nullptr)
      : type(element_type), trig(trig_cache) {}

  // Offsets and flags from the configuration, by type; the state is kept.
  void setup(const PlanterModelConfig& config);
  // Offset and width spanning the member rows of a group element.
  void fit_rows(const PlanterModelConfig& config);
  // The state at this fix from the parent's state.
  void update(const PlanterElementState& parent, const PlanterModel& model);
  // The heading by the model's pivot mode.
  void update_pivot(const PlanterElementState& parent, const PlanterModel& model, bool gap, uint8_t previous_flags,
                    float previous_heading);
  // The heading behind an articulation joint.
  void update_articulation(const PlanterElementState& parent, float previous_heading);
  // Last radius, last heading, angle a, angle b, hitch angle and weight,
  // each followed by ",".
  void write_csv(std::ostream& out) const;

  int32_t type = 0;
  int32_t index = 0;
  int32_t group = 0;  // product 0 or 1 of a product section
  float x = 0.0f;     // ft forward of the parent
  float y = 0.0f;     // ft right of the parent
  float z = 0.0f;     // ft up
  float arm = 0.0f;   // pivot arm of the turn-radius model, ft
  float width = 0.0f;
  float full_width = 0.0f;
  bool hitch_pivot = false;  // swivels at a hitch behind the parent
  bool articulated = false;  // heading follows an articulation joint
  bool scale_speeds = false;
  bool reserved = false;
  float coverage_shift = 0.0f;  // fore-aft shift of a swath section's switching point, ft
  float last_radius = 0.0f;
  float last_heading = 0.0f;
  float hitch_angle = 0.0f;  // own heading less the parent's, degrees
  float weight = 0.0f;       // heading smoothing weight of the last update
  float angle_a = 0.0f;
  float angle_b = 0.0f;
  HeadingTrigCache* trig = nullptr;
  PlanterElementState state;

 private:
  void clear_offsets();
  void place_exit_line(const PlanterModelConfig& config);
  void update_map_point(const PlanterElementState& parent);
  void update_track_pivot(const PlanterElementState& parent, bool gap, bool heading_known);
  void update_turn_pivot(const PlanterElementState& parent, const PlanterModelConfig& config, uint8_t previous_flags,
                         float previous_heading);
};

}  // namespace veltrin::planting::planter_model
