/*
 * Each public setter pairs one generated setter with a range and hands both to set_in_range or,
 * for gear ratios, to set_section_ratio. These two check the value first and touch the change set
 * only after it passed, so the order of their steps is what keeps a refusal free of side effects.
 * Refusals leave through the change set's fail or fail_with, accepted values through its validate.
 * A recommendation is held to the same range as the setting it belongs to, but goes into a field
 * of its own.
 */
#include "config/calibration_settings.h"

#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/drive_sections.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using SwathControl = PlanterConfig_CTSwathControl;

// Both bounds belong to the range. The label is inserted after "The" in the refusal message, so it
// is a lower-case noun phrase.
struct SettingRange {
  const char* label;
  float minimum;
  float maximum;
};

constexpr SettingRange kStartDelayRange{"swath control start delay", 0.0f, 5.0f};
// Electric drives stop seed up to a second before their output.
constexpr SettingRange kStopDelayRange{"swath control stop delay", -1.0f, 5.0f};
constexpr SettingRange kVariationRange{"swath control stop delay variation", 0.0f, 100.0f};
constexpr SettingRange kMeterRpsRange{"swath delay calibration meter speed", 0.0f, 20.0f};

// The minimum lies above zero, so a ratio of 0 is refused as out of range and so are negative
// ones.
constexpr SettingRange kGearRatioRange{"variable rate drive gear ratio", 0.1f, 100.0f};
// Bounds the section index in addition to the length of the active list: index 6 is refused even
// if the list is longer.
constexpr int kGearRatioSections = 6;
const char kInvalidDriveSection[] = "Invalid drive section";

// The range's message when value lies outside it (or is not a number).
bool refuse(const SettingRange& range, float value, ValidationResult* result) {
  // False means the value is accepted. For the start delay 5.0 passes, while 5.1 yields "The swath
  // control start delay must be between 0.000 and 5.000."
  if (std::isfinite(value) && value >= range.minimum && value <= range.maximum) return false;
  char text[160];
  std::snprintf(text, sizeof text, "The %s must be between %.3f and %.3f.", range.label,
                static_cast<double>(range.minimum), static_cast<double>(range.maximum));
  *result = ValidationResult::failure(text);
  // True means refused, and only then has result been written.
  return true;
}

// The member pointer selects the field, so one body serves all the swath settings. A refused value
// returns before mutable_swath_control is reached.
ValidationResult set_in_range(const ChangeSet<CTPlanterConfig>& change_set, const SettingRange& range,
                              void (SwathControl::*set)(float), float value) {
  ValidationResult refused;
  if (refuse(range, value, &refused)) return change_set.fail_with(refused);
  (change_set->mutable_swath_control()->*set)(value);
  return change_set.validate();
}

// The change tree's entry for the drive section of the active list; null
// beyond the list.
PlanterConfig_VariableRate_CTDriveSection* edited_section(const ChangeSet<CTPlanterConfig>& change_set,
                                                          const PlanterConfig& current, int section) {
  // Tested before anything is asked of the change set, so a bad index adds no entry to the
  // overlay. With three active sections, 2 passes and 3 gives null.
  if (section < 0 || section >= kGearRatioSections || section >= active_drive_sections(current).size()) return nullptr;
  auto* rates = change_set->mutable_variable_rate();
  // The mode in current picks the list, whatever mode the change set itself may hold, and the
  // length test above also used current.
  auto* sections = current.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS
                       ? rates->mutable_sidedress_drive_section()
                       : rates->mutable_planting_drive_section();
  while (sections->size() <= section) sections->add();
  // The loop has padded the list up to this index: for section 3 in an empty list it adds entries
  // 0 to 3, of which only the last is then written.
  return sections->mutable_get(section);
}

// The ratio is checked before the section, so when both are wrong the caller gets the range
// message.
ValidationResult set_section_ratio(const ChangeSet<CTPlanterConfig>& change_set, const PlanterConfig& current,
                                   int section, float value,
                                   void (PlanterConfig_VariableRate_CTDriveSection::*set)(float)) {
  ValidationResult refused;
  if (refuse(kGearRatioRange, value, &refused)) return change_set.fail_with(refused);
  PlanterConfig_VariableRate_CTDriveSection* drive = edited_section(change_set, current, section);
  // Null also covers a section that is within 0 to 5 but beyond the active list.
  if (drive == nullptr) return change_set.fail(kInvalidDriveSection);
  (drive->*set)(value);
  return change_set.validate();
}

}  // namespace

// The by-value change set is a holder of its own, so the commit cannot come before the helper,
// which only borrows it, has written the value.
ValidationResult set_variable_rate_drive_section_gear_ratio(ChangeSet<CTPlanterConfig> change_set,
                                                            const PlanterConfig& current, int section, float value) {
  return set_section_ratio(change_set, current, section, value,
                           &PlanterConfig_VariableRate_CTDriveSection::set_gear_ratio);
}
ValidationResult set_variable_rate_drive_section_gear_ratio_recommendation(ChangeSet<CTPlanterConfig> change_set,
                                                                           const PlanterConfig& current, int section,
                                                                           float value) {
  return set_section_ratio(change_set, current, section, value,
                           &PlanterConfig_VariableRate_CTDriveSection::set_gear_ratio_recommendation);
}

ValidationResult set_swath_control_start_delay(ChangeSet<CTPlanterConfig> change_set, float value) {
  return set_in_range(change_set, kStartDelayRange, &SwathControl::set_start_delay, value);
}
ValidationResult set_swath_control_start_delay_recommendation(ChangeSet<CTPlanterConfig> change_set, float value) {
  return set_in_range(change_set, kStartDelayRange, &SwathControl::set_start_delay_recommendation, value);
}
// Unlike the start delay, this accepts negative values: -0.5 is stored here but refused there.
ValidationResult set_swath_control_stop_delay(ChangeSet<CTPlanterConfig> change_set, float value) {
  return set_in_range(change_set, kStopDelayRange, &SwathControl::set_stop_delay, value);
}
ValidationResult set_swath_control_stop_delay_recommendation(ChangeSet<CTPlanterConfig> change_set, float value) {
  return set_in_range(change_set, kStopDelayRange, &SwathControl::set_stop_delay_recommendation, value);
}
ValidationResult set_swath_control_stop_delay_variation(ChangeSet<CTPlanterConfig> change_set, float value) {
  return set_in_range(change_set, kVariationRange, &SwathControl::set_stop_delay_variation, value);
}
ValidationResult set_swath_control_stop_delay_variation_recommendation(ChangeSet<CTPlanterConfig> change_set,
                                                                       float value) {
  return set_in_range(change_set, kVariationRange, &SwathControl::set_stop_delay_variation_recommendation, value);
}
// Zero is within the range, so a reader that divides by this speed has to handle it.
ValidationResult set_swath_control_delay_cal_meter_rps(ChangeSet<CTPlanterConfig> change_set, float value) {
  return set_in_range(change_set, kMeterRpsRange, &SwathControl::set_delay_cal_meter_rps, value);
}
ValidationResult set_swath_control_delay_cal_meter_rps_recommendation(ChangeSet<CTPlanterConfig> change_set,
                                                                      float value) {
  return set_in_range(change_set, kMeterRpsRange, &SwathControl::set_delay_cal_meter_rps_recommendation, value);
}

}  // namespace veltrin::config
