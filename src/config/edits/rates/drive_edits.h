// The editing operations of the variable-rate drives in use: the drive
// sections 0 to 5 and serial drives 0 to 3 of the active configuration
// mode. An operation on section (or serial drive) i grows the list to i + 1
// elements, each new one with every field written at its default; a higher
// index fails with "Invalid drive section".
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

// 16-bit arguments sign-extend into their 32-bit unsigned fields.
#define ORV_DRIVE_SECTION_FIELD_EDITS(ELEMENT)                                                                         \
  ELEMENT(set_variable_rate_drive_section_encoder_pulses_per_rev, int16_t, PlanterConfig_VariableRate_CTDriveSection,  \
          encoder_pulses_per_rev)                                                                                      \
  ELEMENT(set_variable_rate_drive_section_pwm_frequency, int16_t, PlanterConfig_VariableRate_CTDriveSection,           \
          pwm_frequency)                                                                                               \
  ELEMENT(set_variable_rate_drive_section_seeds_per_revolution, uint32_t, PlanterConfig_VariableRate_CTDriveSection,   \
          seeds_per_revolution)                                                                                        \
  ELEMENT(set_variable_rate_drive_section_start_delay, float, PlanterConfig_VariableRate_CTDriveSection, start_delay)  \
  ELEMENT(set_variable_rate_drive_section_start_delay_recommendation, float,                                           \
          PlanterConfig_VariableRate_CTDriveSection, start_delay_recommendation)                                       \
  ELEMENT(set_variable_rate_drive_section_stop_delay, float, PlanterConfig_VariableRate_CTDriveSection, stop_delay)    \
  ELEMENT(set_variable_rate_drive_section_stop_delay_recommendation, float, PlanterConfig_VariableRate_CTDriveSection, \
          stop_delay_recommendation)                                                                                   \
  ELEMENT(set_variable_rate_drive_section_use_current_population, bool, PlanterConfig_VariableRate_CTDriveSection,     \
          use_current_population)                                                                                      \
  ELEMENT(set_variable_rate_drive_section_pump_liquid_ratio, float, PlanterConfig_VariableRate_CTDriveSection,         \
          pump_liquid_ratio)                                                                                           \
  ELEMENT(set_variable_rate_drive_section_max_pump_rpm, int16_t, PlanterConfig_VariableRate_CTDriveSection,            \
          max_pump_rpm)                                                                                                \
  ELEMENT(set_variable_rate_drive_section_gear_ratio, float, PlanterConfig_VariableRate_CTDriveSection, gear_ratio)    \
  ELEMENT(set_variable_rate_drive_section_gear_ratio_recommendation, float, PlanterConfig_VariableRate_CTDriveSection, \
          gear_ratio_recommendation)

#define ORV_SERIAL_DRIVE_FIELD_EDITS(ELEMENT)                                                                    \
  ELEMENT(set_variable_rate_serial_drive_base_population, double, PlanterConfig_VariableRate_CTSerialDrive,      \
          base_population)                                                                                       \
  ELEMENT(set_variable_rate_serial_drive_incremental_change, float, PlanterConfig_VariableRate_CTSerialDrive,    \
          incremental_change)                                                                                    \
  ELEMENT(set_variable_rate_serial_drive_default_population, double, PlanterConfig_VariableRate_CTSerialDrive,   \
          default_population)                                                                                    \
  ELEMENT(set_variable_rate_serial_drive_use_current_population, bool, PlanterConfig_VariableRate_CTSerialDrive, \
          use_current_population)

namespace veltrin::config {

// The operations ORV_DRIVE_SECTION_FIELD_EDITS defines.
ValidationResult set_variable_rate_drive_section_encoder_pulses_per_rev(ChangeSet<CTPlanterConfig> handle,
                                                                        unsigned index, int16_t value);
ValidationResult set_variable_rate_drive_section_pwm_frequency(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                               int16_t value);
ValidationResult set_variable_rate_drive_section_seeds_per_revolution(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                      uint32_t value);
ValidationResult set_variable_rate_drive_section_start_delay(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                             float value);
ValidationResult set_variable_rate_drive_section_start_delay_recommendation(ChangeSet<CTPlanterConfig> handle,
                                                                            unsigned index, float value);
ValidationResult set_variable_rate_drive_section_stop_delay(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            float value);
ValidationResult set_variable_rate_drive_section_stop_delay_recommendation(ChangeSet<CTPlanterConfig> handle,
                                                                           unsigned index, float value);
ValidationResult set_variable_rate_drive_section_use_current_population(ChangeSet<CTPlanterConfig> handle,
                                                                        unsigned index, bool value);
ValidationResult set_variable_rate_drive_section_pump_liquid_ratio(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                   float value);
ValidationResult set_variable_rate_drive_section_max_pump_rpm(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                              int16_t value);
ValidationResult set_variable_rate_drive_section_gear_ratio(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            float value);
ValidationResult set_variable_rate_drive_section_gear_ratio_recommendation(ChangeSet<CTPlanterConfig> handle,
                                                                           unsigned index, float value);
// The operations ORV_SERIAL_DRIVE_FIELD_EDITS defines.
ValidationResult set_variable_rate_serial_drive_base_population(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                double value);
ValidationResult set_variable_rate_serial_drive_incremental_change(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                   float value);
ValidationResult set_variable_rate_serial_drive_default_population(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                   double value);
ValidationResult set_variable_rate_serial_drive_use_current_population(ChangeSet<CTPlanterConfig> handle,
                                                                       unsigned index, bool value);

// Tank `tank` of drive section `section`, the tank list grown to hold it.
// A section has one tank on a kSort or wPrism planter in single hybrid
// mode, two otherwise; "Invalid tank index" past them.
ValidationResult set_variable_rate_drive_section_tank_default_population(ChangeSet<CTPlanterConfig> handle,
                                                                         unsigned section, int tank, double population);

// The brand of drive section `section`. A brand other than the previous one
// (as the caller showed it) brings its encoder pulses and PWM frequency:
// the lowest its limits allow for a fixed brand, the defaults for a custom
// one, the current ones for kRotor.
ValidationResult set_variable_rate_drive_section_brand(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                       PlanterConfig_VariableRate_DriveSection_Brand brand,
                                                       PlanterConfig_VariableRate_DriveSection_Brand previous);

// The manual population of drive `drive` (sections 0 to 5, serial drives
// 6 to 9, -1 all) and tank `tank` (-1 all), growing the lists to six
// sections and four serial drives. Without hybrid switching, setting tank 0
// clears the other tank, and all tanks set tank 0 and those that hold a
// population. Refused: "Invalid drive section", "Invalid tank index".
ValidationResult set_variable_rate_manual_population(ChangeSet<CTPlanterConfig> handle, int drive, int tank,
                                                     double population);
// Every manual population at once: rows 0 to 5 are the sections' tanks,
// rows 6 to 9 the serial drives (column 0).
using DriveManualPopulations = double[10][2];
ValidationResult set_variable_rate_manual_populations(ChangeSet<CTPlanterConfig> handle,
                                                      const DriveManualPopulations& populations);

// The state of drive section `section`. Making it fluid or granular while
// another listed section is either fails with "Lintrel only supports one
// Liquid Motor. Please ensure that no other motors are setup as Liquid
// Motors.". A changed state brings its delays (0.0 for fluid and granular,
// else 0.5) and, for seeding, tank 0 the active crop's default population
// and tank 1 (when the section has one) 0.0. The hydraulic drive's swath
// sections follow in every case.
ValidationResult set_variable_rate_drive_section_state(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                       PlanterConfig_VariableRate_DriveSection_State state);
// The state of serial drive `serial`; the hydraulic drive's swath sections
// follow.
ValidationResult set_variable_rate_serial_drive_state(ChangeSet<CTPlanterConfig> handle, unsigned serial,
                                                      PlanterConfig_VariableRate_SerialDrive_State state);
// The rows pattern of a drive section or serial drive; unless custom, the
// drive takes the pattern's rows, those it takes from another drive
// turning that one's pattern custom.
ValidationResult set_variable_rate_drive_section_rows(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                      PlanterConfig_ActiveRows rows);
ValidationResult set_variable_rate_serial_drive_rows(ChangeSet<CTPlanterConfig> handle, unsigned serial,
                                                     PlanterConfig_ActiveRows rows);
// Drive `drive` (sections 0 to 5, serial drives 6 to 9) drives exactly the
// flagged rows, its pattern custom; a drive losing a row to it turns
// custom, and rows it had outside the flags drive nothing (-1). The drive
// lists grow to six sections and four serial drives, row_section to 54
// entries. "Invalid drive section" past drive 9.
ValidationResult set_variable_rate_row_sections(ChangeSet<CTPlanterConfig> handle, unsigned drive,
                                                const PlanterRowFlags& rows);

// The number of tanks each drive section has on the tree's planter.
int drive_section_tank_count(const CTPlanterConfig& tree);

}  // namespace veltrin::config
