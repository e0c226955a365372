// The kRotor insecticide's editing operations: its scalar settings, set
// points, row lists and up to four sections with their catalogue product.
// A refused index or an undeclared option writes nothing and the change set
// is still validated: the result is the change set's as it stands.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/edits/edit_frame.h"
#include "config/planter/row_flags.h"

#define ORV_INSECTICIDE_FIELD_EDITS(FIELD, CHOICE)                                                                    \
  FIELD(set_insecticide_product_start_delay, double, mutable_insecticide(), PlanterConfig_CTInsecticide,              \
        product_start_delay)                                                                                          \
  FIELD(set_insecticide_product_stop_delay, double, mutable_insecticide(), PlanterConfig_CTInsecticide,               \
        product_stop_delay)                                                                                           \
  FIELD(set_insecticide_delivery_offset, double, mutable_insecticide(), PlanterConfig_CTInsecticide, delivery_offset) \
  FIELD(set_insecticide_drive_ratio, double, mutable_insecticide(), PlanterConfig_CTInsecticide, drive_ratio)         \
  FIELD(set_insecticide_cal_volume, double, mutable_insecticide(), PlanterConfig_CTInsecticide, cal_volume)           \
  FIELD(set_insecticide_cal_mass, double, mutable_insecticide(), PlanterConfig_CTInsecticide, cal_mass)               \
  FIELD(set_insecticide_application_rate, double, mutable_insecticide(), PlanterConfig_CTInsecticide,                 \
        application_rate)                                                                                             \
  FIELD(set_insecticide_enabled, bool, mutable_insecticide(), PlanterConfig_CTInsecticide, enabled)

namespace veltrin::config {

// The operations ORV_INSECTICIDE_FIELD_EDITS defines.
ValidationResult set_insecticide_product_start_delay(ChangeSet<CTPlanterConfig> handle, double value);
ValidationResult set_insecticide_product_stop_delay(ChangeSet<CTPlanterConfig> handle, double value);
ValidationResult set_insecticide_delivery_offset(ChangeSet<CTPlanterConfig> handle, double value);
ValidationResult set_insecticide_drive_ratio(ChangeSet<CTPlanterConfig> handle, double value);
ValidationResult set_insecticide_cal_volume(ChangeSet<CTPlanterConfig> handle, double value);
ValidationResult set_insecticide_cal_mass(ChangeSet<CTPlanterConfig> handle, double value);
ValidationResult set_insecticide_application_rate(ChangeSet<CTPlanterConfig> handle, double value);
ValidationResult set_insecticide_enabled(ChangeSet<CTPlanterConfig> handle, bool value);

inline constexpr unsigned kInsecticideSectionCount = 4;
using InsecticideRowFlags = std::array<uint8_t, kRowListSize>;  // non-zero: enabled
using InsecticideRowAdjustments = std::array<float, kRowListSize>;

ValidationResult enable_insecticide(ChangeSet<CTPlanterConfig> handle);
ValidationResult disable_insecticide(ChangeSet<CTPlanterConfig> handle);
// A number MeterType does not declare writes nothing.
ValidationResult set_insecticide_meter_type(ChangeSet<CTPlanterConfig> handle, int type);
// The system, and enabled for any system but none; a number the
// enumeration does not declare writes nothing.
ValidationResult set_insecticide_system(ChangeSet<CTPlanterConfig> handle, int system);
ValidationResult set_insecticide_vr_manual_mode(ChangeSet<CTPlanterConfig> handle, int mode);
// The rate-control mode the insecticide starts in; a number VRMode does not
// declare writes nothing.
ValidationResult set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig> handle, int mode);
// Set point 0 to 7, the list padded with 0 up to it; others write nothing.
ValidationResult set_insecticide_set_point(ChangeSet<CTPlanterConfig> handle, int set_point, double value);

ValidationResult set_insecticide_row_adjustments(ChangeSet<CTPlanterConfig> handle,
                                                 const InsecticideRowAdjustments& adjustments);
ValidationResult zero_insecticide_row_adjustments(ChangeSet<CTPlanterConfig> handle);
// The option, then rows 0 to 53 over the planter's row count (custom keeps
// the flags); a number ActiveRows does not declare writes nothing.
ValidationResult set_insecticide_rows_active_option(ChangeSet<CTPlanterConfig> handle, int option);
ValidationResult set_insecticide_custom_rows(ChangeSet<CTPlanterConfig> handle, const InsecticideRowFlags& rows);
ValidationResult set_insecticide_non_seeding_rows_enabled(ChangeSet<CTPlanterConfig> handle,
                                                          const InsecticideRowFlags& rows);

// Section operations take sections 0 to 3 (others write nothing) and grow
// the section list to the section, each new one with every field written at
// its default. A section's new rows are taken from every other section,
// which turns custom when it loses one.
ValidationResult set_insecticide_section_rows_active(ChangeSet<CTPlanterConfig> handle, int section, int option);
ValidationResult set_insecticide_section_custom_rows(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                     const InsecticideRowFlags& rows);
// The catalogue product and its company. A product given to a section that
// had none, in single manual rate mode, brings the first positive section
// rate along.
ValidationResult set_insecticide_section_product(ChangeSet<CTPlanterConfig> handle, unsigned section, int product_id,
                                                 const std::string& product_name, int company_id,
                                                 const std::string& company_name);
ValidationResult set_insecticide_section_cal_mass(ChangeSet<CTPlanterConfig> handle, unsigned section, double cal_mass);
ValidationResult set_insecticide_section_application_rate(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                          double rate);

// Clears from every other section the rows section `section` (0 to 3)
// enables; a section that loses a row becomes custom. Every other section's
// row list is written whole (54 rows). Does not validate.
void remove_insecticide_section_row_overlaps(CTPlanterConfig& tree, unsigned section);

}  // namespace veltrin::config
