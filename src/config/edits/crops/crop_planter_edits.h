// The editing operations of a crop's own planter settings, the crop named
// by its catalogue type and name; a crop that is not found fails with
// "Invalid crop", writing nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "RyzelConfig.pb.h"
#include "config/edits/edit_frame.h"

// The sidedress toolbar's counterparts of the planter type settings.
#define ORV_SIDEDRESS_PLANTER_FIELD_EDITS(FIELD, CHOICE)                                                            \
  CHOICE(set_sidedress_hitch_type, PlanterConfig_Tractor_HitchType, mutable_sidedress(), PlanterConfig_CTSidedress, \
         hitch_type)                                                                                                \
  CHOICE(set_sidedress_frame_type, PlanterConfig_Planter_FrameType, mutable_sidedress(), PlanterConfig_CTSidedress, \
         frame_type)

namespace veltrin::config {

// The operations ORV_SIDEDRESS_PLANTER_FIELD_EDITS defines.
ValidationResult set_sidedress_hitch_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Tractor_HitchType value);
ValidationResult set_sidedress_frame_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_FrameType value);

// The crop planter's type and row count, with an empty model. The row count
// must be one the main planter's make and type allow, else "Invalid row
// count." fails the change set. The crop planter takes the main planter's
// make, so that its type and rows are judged by the make in use.
ValidationResult set_crop_planter_type_and_row_count(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                     const std::string& crop_name,
                                                     PlanterConfig_Planter_PlanterType planter_type, unsigned rows);

// The crop planter's rows choice; its row flags follow the choice over the
// main planter's row count (a custom choice keeps them).
ValidationResult set_crop_planter_active_rows_option(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                     const std::string& crop_name, PlanterConfig_ActiveRows choice);

// A custom rows choice with the 54 row flags given.
ValidationResult set_crop_planter_custom_rows(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                              const std::string& crop_name, const std::array<bool, 54>& rows);

// The crop's coverage pattern, as it fits the main row-to-section map.
ValidationResult set_crop_swath_control_coverage_pattern(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                         const std::string& crop_name,
                                                         PlanterConfig_SwathControl_CoveragePattern pattern);

// The crop's coverage offset; a negative offset is stored sign-extended.
ValidationResult set_crop_swath_control_coverage_offset(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                        const std::string& crop_name, int16_t offset);

// The crop planter's seed exit offsets.
ValidationResult set_crop_planter_exit1_offset(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                               const std::string& crop_name, float x, float y, float z);
ValidationResult set_crop_planter_exit2_offset(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                               const std::string& crop_name, float x, float y, float z);

// The crop's own seeds per revolution. When the crop is active and the
// count changes between two non-zero values, the main stop delay variation
// and its recommendation are scaled by new / old, kept inside their limits.
ValidationResult set_crop_seeds_per_revolution(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                               const std::string& crop_name, unsigned seeds_per_revolution);

// The write and rescaling of set_crop_seeds_per_revolution, validating
// nothing.
void set_crop_vr_drive_seeds_per_revolution(PlanterConfig_CTCrop& crop, unsigned seeds_per_revolution,
                                            CTPlanterConfig& root);
void rescale_stop_delay_variation(int new_seeds_per_revolution, int old_seeds_per_revolution, CTPlanterConfig& root);

}  // namespace veltrin::config
