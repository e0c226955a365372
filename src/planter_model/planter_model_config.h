// The planter model's configuration: the geometry of tractor, hitch,
// planter, rows and sections as one packed little-endian record of 752
// bytes. The same bytes go to the companion application, so the layout is
// fixed. The model compares the first 748 bytes with the record in force.
#pragma once

#include <cstddef>
#include <cstdint>

namespace veltrin::planting::planter_model {

inline constexpr int kPlanterModelRows = 54;
inline constexpr int kPlanterModelDriveSections = 6;
inline constexpr int kPlanterModelSerialDrives = 4;
inline constexpr int kPlanterModelProducts = 2;
inline constexpr std::size_t kPlanterModelConfigSize = 752;
inline constexpr std::size_t kPlanterModelConfigCompared = 748;
// Row-to-section entries: -1 (255 on the wire) means none.
inline constexpr int8_t kNoSection = -1;

#pragma pack(push, 1)
struct PlanterModelOffset {
  float x = 0.0f;  // forward, ft
  float y = 0.0f;  // right, ft
  float z = 0.0f;  // up, ft
};

struct PlanterModelProduct {
  uint8_t enabled = 0;
  uint8_t section_count = 0;  // at most 54
  int8_t row_section[kPlanterModelRows] = {};
};

struct PlanterModelConfig {
  uint8_t row_count = 0;
  uint8_t articulated = 0;
  uint8_t hitch_pivots = 0;
  uint8_t frame_count = 0;
  uint8_t pivot_mode = 0;  // 0 turn-radius model, other track-following
  uint8_t gps_on_planter = 0;
  uint8_t row_active[kPlanterModelRows] = {};
  float row_spacing = 0.0f;            // inches
  float effective_row_spacing = 0.0f;  // inches
  float effective_width = 0.0f;        // ft
  PlanterModelOffset pivot_offset;
  PlanterModelOffset rear_axle_offset;
  PlanterModelOffset gps_offset;
  PlanterModelOffset hitch_offset;
  PlanterModelOffset planter_offset;
  PlanterModelOffset exit1_offset;
  PlanterModelOffset exit2_offset;
  float row_lateral[kPlanterModelRows] = {};                    // ft, right positive
  uint8_t row_exit[kPlanterModelRows] = {};                     // 1 or 2
  uint8_t drive_section_kind[kPlanterModelDriveSections] = {};  // 0 none, 1 seeding, 2 fluid or granular
  uint8_t serial_drive_enabled[kPlanterModelSerialDrives] = {};
  int8_t row_drive_section[kPlanterModelRows] = {};  // 6 to 9 are serial drives 0 to 3
  uint8_t swath_section_count = 0;
  uint8_t coverage_split = 0;  // 0 under-plant, 100 over-plant, 50 otherwise
  int8_t row_swath_section[kPlanterModelRows] = {};
  int8_t row_physical_output[kPlanterModelRows] = {};
  PlanterModelProduct product[kPlanterModelProducts];
  uint8_t product_count = 0;
  uint8_t padding[7] = {};
  char planter_make_name[16] = {};
  uint8_t reserved[16] = {};
};
#pragma pack(pop)

static_assert(sizeof(PlanterModelConfig) == kPlanterModelConfigSize);
static_assert(offsetof(PlanterModelConfig, row_active) == 6);
static_assert(offsetof(PlanterModelConfig, row_spacing) == 60);
static_assert(offsetof(PlanterModelConfig, pivot_offset) == 72);
static_assert(offsetof(PlanterModelConfig, planter_offset) == 120);
static_assert(offsetof(PlanterModelConfig, exit2_offset) == 144);
static_assert(offsetof(PlanterModelConfig, row_lateral) == 156);
static_assert(offsetof(PlanterModelConfig, row_exit) == 372);
static_assert(offsetof(PlanterModelConfig, drive_section_kind) == 426);
static_assert(offsetof(PlanterModelConfig, serial_drive_enabled) == 432);
static_assert(offsetof(PlanterModelConfig, row_drive_section) == 436);
static_assert(offsetof(PlanterModelConfig, swath_section_count) == 490);
static_assert(offsetof(PlanterModelConfig, coverage_split) == 491);
static_assert(offsetof(PlanterModelConfig, row_swath_section) == 492);
static_assert(offsetof(PlanterModelConfig, row_physical_output) == 546);
static_assert(offsetof(PlanterModelConfig, product) == 600);
static_assert(offsetof(PlanterModelConfig, product_count) == 712);
static_assert(offsetof(PlanterModelConfig, planter_make_name) == 720);
static_assert(offsetof(PlanterModelConfig, reserved) == 736);

}  // namespace veltrin::planting::planter_model
