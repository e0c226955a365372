// The editing operations of the crop list: adding, removing and renaming a
// crop, changing its catalogue id and making a crop the active one. A crop
// is named by its catalogue type and name (crop_lookup.h). After an add or
// a rename the crops are sorted by name, crop_active_index following the
// active crop. The zero-loss flag makes a new crop's three loss thresholds
// 0 instead of their defaults.
#pragma once

#include <cstdint>
#include <string>

#include "RyzelConfig.pb.h"
#include "config/edits/edit_frame.h"

namespace veltrin::config {

// Makes the crop active: "Invalid crop type" for a type above 9 (a
// negative one included), then as activate_crop.
ValidationResult set_active_crop(ChangeSet<CTPlanterConfig> handle, uint32_t crop_type, const std::string& crop_name);

// Every crop inactive, then the crop active and crop_active_index its
// index; the hybrids' rows follow the new crop and its seeds per revolution
// is applied. The active crop itself writes nothing. Fails with "Invalid
// active crop" when crop_active_index names no crop and "The specified crop
// was not found" when the crop is missing.
ValidationResult activate_crop(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                               const std::string& crop_name);

// The crop found gets the catalogue id; without one a crop (id, type, name)
// is created with one tank and the list sorted. Then the crop is activated.
ValidationResult select_ryzel_crop(ChangeSet<CTPlanterConfig> handle, int32_t ryzel_id, RyzelCrop_Type crop_type,
                                   const std::string& crop_name, bool zero_loss);

// A new, inactive crop (id, type, name) with one tank and the seeds per
// revolution of its type on an electric drive; "The specified crop already
// exists." when the lookup finds one.
ValidationResult add_crop(ChangeSet<CTPlanterConfig> handle, int32_t ryzel_id, RyzelCrop_Type crop_type,
                          const std::string& crop_name, bool zero_loss);

// Erases the crop (a missing one removes nothing). The last crop gone, the
// default crop (Corn, catalogue id 11) takes its place with two products
// and one tank. The crop at the old active index (one lower when the crop
// before it went, the last when past the end) is marked active and
// crop_active_index names it; its planter settings are not applied.
ValidationResult remove_crop(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type, const std::string& crop_name,
                             bool zero_loss);

// Renames a user crop, making it TYPE_OTHER. Fails with "Invalid crop",
// "Ryzel crops cannot be modified" (catalogue id 0 or more), "Invalid crop
// name" (empty) or "Duplicate crop" (the name in use, by itself too unless
// it is TYPE_OTHER, whose own name writes nothing).
ValidationResult set_crop_ryzel(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                const std::string& crop_name, const std::string& new_name);

// The crop's catalogue id; "Invalid crop" when it is missing.
ValidationResult set_crop_ryzel_id(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                   const std::string& crop_name, int32_t ryzel_id);

}  // namespace veltrin::config
