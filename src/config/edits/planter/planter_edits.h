// The planter section's editing operations.
#pragma once

#include <cstdint>
#include <string>

#include "config/edits/edit_frame.h"

#define ORV_PLANTER_FIELD_EDITS(FIELD, CHOICE)                                                                       \
  FIELD(set_planter_model, std::string, mutable_planter(), PlanterConfig_CTPlanter, model)                           \
  FIELD(set_planter_effective_row_spacing, float, mutable_planter(), PlanterConfig_CTPlanter, effective_row_spacing) \
  FIELD(set_planter_effective_planter_width, float, mutable_planter(), PlanterConfig_CTPlanter, effective_planter_width)

namespace veltrin::config {

// The operations ORV_PLANTER_FIELD_EDITS defines.
ValidationResult set_planter_model(ChangeSet<CTPlanterConfig> handle, std::string value);
ValidationResult set_planter_effective_row_spacing(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_planter_effective_planter_width(ChangeSet<CTPlanterConfig> handle, float value);

// The planter's offset, feet; validated once for the three.
ValidationResult set_planter_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
// The meter type with the name shown for it. An undeclared type is refused
// with its limits' verdict, writing nothing.
ValidationResult set_planter_meter_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_MeterType type,
                                        const char* name);
// The make, with an empty model; the White 9000 make, the type and row
// count the make allows and its down-force sensor type follow. A make other
// than the previous one (as the caller showed it) brings the load sensors'
// gains, refused with "Error updating the down force sensor gains based on
// the planter make." when the change set then fails, and a custom
// planter's outputs.
ValidationResult set_planter_make(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_PlanterMake make,
                                  PlanterConfig_Planter_PlanterMake previous);
// The planter type and row count, the model emptied when clear_model is
// set. A row count the make and type do not allow fails with "Invalid row
// count." (the written values stay in the failed change set); otherwise the
// frame's exits, the computed row offsets, the custom planter's outputs and
// the row-count cascade follow.
ValidationResult set_planter_type_and_row_count(ChangeSet<CTPlanterConfig> handle,
                                                PlanterConfig_Planter_PlanterType type, uint32_t rows,
                                                bool clear_model);
// The frame type, written only when it differs from the current one; then
// the frame's exits, the rows of each exit, computed row offsets and the
// seed hybrid rows follow.
ValidationResult set_planter_frame_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_FrameType frame);
// The row spacing, inches; the effective spacing and width and the computed
// row offsets follow.
ValidationResult set_planter_row_spacing(ChangeSet<CTPlanterConfig> handle, float spacing);
// A seed exit's offset, feet. A changed y switches the row offsets back to
// computed ones; the offsets are computed again after the writes.
ValidationResult set_planter_exit1_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
ValidationResult set_planter_exit2_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
// A custom planter whose type or row count differs from the stored ones
// gets row r wired to Tessik Connector output r, rows 0 to 53.
void apply_custom_planter_row_outputs(ChangeSet<CTPlanterConfig> handle);
// The drive system with the name shown for it. Leaving the electric drives
// gives the first six sections in use the Veltrin brand; every crop takes
// its type's seeds per revolution on an electric drive; the extra tanks'
// populations, the swath style, the electric drives' defaults and the
// population mode follow the new system.
ValidationResult set_planter_drive_system(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_DriveSystem system,
                                          const char* name);
// The feed system; the kSort hybrid mode becomes dual. An undeclared system
// is refused with its limits' verdict, writing nothing.
ValidationResult set_planter_feed_system(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_FeedSystem system);

}  // namespace veltrin::config
