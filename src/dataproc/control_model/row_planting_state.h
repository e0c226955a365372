// What the row modules say about seeding and what swath control commands,
// as the planter model keeps it: new seeds and spacing, the controlled,
// commanded and planting unit masks, the active extent and the per-section
// swath state. The model fills the layout at each configuration. Planter
// control thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dataproc/planter_location/row_new_seeds.h"

struct PlanterLocationRecord;
namespace ThreadComm {
struct PlanterControlLnmSwathPacket;
struct PlanterControlEdriveStatusPacket;
struct DcSwathStatePacket;
class comm_in_sv_events;
}  // namespace ThreadComm

inline constexpr int kRowPlantingSections = 54;
inline constexpr float kSectionLookAheadFt = 204.0f;
inline constexpr uint64_t kAllUnits = ~uint64_t{0};

struct SwathSectionState {
  uint8_t controlled = 0;
  uint8_t commanded = 0;
  uint8_t planting = 0;
  int64_t change_time_us = 0;
  float width_ft = 0.0f;
  std::array<float, 2> look_ahead_ft{kSectionLookAheadFt, kSectionLookAheadFt};
};

// The configuration as the masks need it.
struct RowPlantingLayout {
  int row_count = 0;                                  // the model's rows, at most 54
  int configured_rows = 0;                            // num_rows: the extent after an electric drive status
  int section_count = 0;                              // swath sections, at most 54
  std::array<int8_t, kMaxPlanterRows> row_section{};  // row_swath_section_index, -1 none
  bool electric_drives = false;
  bool hydraulic_drive = false;       // swath control_style CONTROL_HYDRAULIC_DRIVE
  bool liquid_swath_control = false;  // liquid_swath_control_enabled
  int swath_output_count = 0;
  // Hydraulic drive units: the number of each enabled drive section 0..5 and
  // serial drive 0..3 (-1 none), their count N and those of module 0 (M0).
  std::array<int8_t, 6> section_unit{-1, -1, -1, -1, -1, -1};
  std::array<int8_t, 4> serial_unit{-1, -1, -1, -1};
  int unit_count = 0;
  int module0_units = 0;
};

class RowPlantingState {
 public:
  // The start state; reset_control_state returns to it.
  RowPlantingState() = default;

  void set_layout(const RowPlantingLayout& layout);
  // Masks and extent to their start values, every section record cleared
  // (look-ahead 204 ft).
  void reset_control_state();

  void update_lnm_swath_state(int64_t time_us, const ThreadComm::PlanterControlLnmSwathPacket& packet, bool demo);
  void update_edrive_swath_state(int64_t time_us, const ThreadComm::PlanterControlEdriveStatusPacket& status);
  // Rebuilds the commanded mask and section commanded states from the fix
  // record; fills the per-row words and output count of sv when given.
  void update_commanded_rows(const PlanterLocationRecord& record, ThreadComm::comm_in_sv_events* sv);
  // Rows whose tank A or B commanded speed is above 0, unless their valid
  // section does not plant.
  uint64_t planting_rows_mask(std::span<const float, kMaxPlanterRows> speed_a,
                              std::span<const float, kMaxPlanterRows> speed_b) const;
  // Fills out and returns true when the swath state packet is due: mode,
  // masks or extent changed, or 1 s passed since the last one (not when the
  // time went back and nothing changed).
  bool send_swath_state(int64_t time_us, int swath_mode, ThreadComm::DcSwathStatePacket& out);

  RowNewSeeds seeds;
  RowPlantingLayout layout;
  uint64_t controlled_mask = 0;
  uint64_t commanded_mask = kAllUnits;
  uint64_t planting_mask = kAllUnits;
  int active_extent = 0;
  std::array<SwathSectionState, kRowPlantingSections> sections{};
  // Last sent swath state; mode -1 so the first call sends.
  int32_t sent_mode = -1;
  int32_t sent_extent = 0;
  uint64_t sent_controlled = 0;
  uint64_t sent_commanded = 0;
  uint64_t sent_planting = 0;
  int64_t sent_time_us = 0;

 private:
  void merge_sections(int64_t time_us);
};
