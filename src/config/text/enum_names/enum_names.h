// The display names of every configuration enumeration that a user sees or
// that a configuration text stores. Each enumeration has one file table,
// whose texts are written into and read from configuration texts; some
// also have screen tables with the same values worded for two-line buttons
// or short labels, and two have an older file wording that is still read.
// Files always hold the texts of the file table. Callers translate a name
// for screens (TextSpec::translated) and print its message id unchanged
// into files.
//
// Enumerations are those of veltrin::config::PlanterConfig unless the
// comment names another message.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "config/text/enum_names/enum_name_map.h"

namespace veltrin::config {

// Where a table's texts are used.
enum class NameUse : uint8_t {
  kFile,       // written into and read from configuration texts (screens may show them too)
  kFileOlder,  // an older file wording, only read
  kScreen,     // screens only
};

struct EnumNameTable {
  const char* enumeration;  // full protobuf name, e.g. "veltrin.config.PlanterConfig.ActiveRows"
  NameUse use;
  const EnumNameMap* map;
};

// Every table once, in the order of the declarations below.
std::span<const EnumNameTable> enum_name_tables();

extern const EnumNameMap kActiveRowsNames;
extern const EnumNameMap kCalibrationStatusNames;

// GPS, Tractor
extern const EnumNameMap kGpsPrimarySpeedSourceNames;
extern const EnumNameMap kGpsCorrectionModeNames;
extern const EnumNameMap kGpsCorrectionLevelNames;
extern const EnumNameMap kGpsHeadingModeNames;
extern const EnumNameMap kGpsPrimaryPacketNames;
extern const EnumNameMap kTractorMakeNames;
extern const EnumNameMap kSteeringTypeNames;
extern const EnumNameMap kHitchTypeNames;
extern const EnumNameMap kGpsMountingLocationNames;

// Planter, Population
extern const EnumNameMap planter_make_names;
extern const EnumNameMap kFrameTypeNames;
extern const EnumNameMap kMeterTypeNames;
extern const EnumNameMap kDriveSystemNames;
extern const EnumNameMap kFeedSystemNames;
extern const EnumNameMap kPopulationModeNames;
extern const EnumNameMap kPopulationAssignedRowsNames;
extern const EnumNameMap kPopulationAssignedRowsScreenNames;  // "Variety A" for "Hybrid A"

// VariableRate
extern const EnumNameMap kDriveSectionStateNames;
extern const EnumNameMap kDriveSectionBrandNames;
extern const EnumNameMap kSerialDriveStateNames;
extern const EnumNameMap kVrModeNames;
extern const EnumNameMap kVrManualModeNames;
extern const EnumNameMap kKsortHybridModeNames;
extern const EnumNameMap kKsortHybridControlModeNames;

// SwathControl
extern const EnumNameMap kSwathControlStyleNames;
extern const EnumNameMap kClutchTypeNames;
extern const EnumNameMap kSwathCoveragePatternNames;
extern const EnumNameMap kTimingCalModeNames;

// PlanterSensors, PDM, SRM, Lintrel, KRotor
extern const EnumNameMap kSeedModeNames;
extern const EnumNameMap kAutoZeroModeNames;
extern const EnumNameMap kLoadDiagnosticModeNames;
extern const EnumNameMap kPdmMountLocationNames;
extern const EnumNameMap kPdmMountOrientationNames;
extern const EnumNameMap kTurnRateSourceNames;
extern const EnumNameMap kTurningRateCompModeNames;
extern const EnumNameMap kModuleOrientationNames;
extern const EnumNameMap kSwathOutputModeNames;
extern const EnumNameMap kFlowReducerModeNames;
extern const EnumNameMap kBlowerControlModeNames;

// DownForce, Nimbrel, Kalvorn
extern const EnumNameMap kDownForceSystemNames;
extern const EnumNameMap kLiftForceSystemNames;
extern const EnumNameMap kAppliedForceUnitsNames;
extern const EnumNameMap kDownForceControlModeNames;
extern const EnumNameMap kControlAutoHoldNames;
extern const EnumNameMap kControlGainNames;
extern const EnumNameMap kLoadSensorTypeNames;
extern const EnumNameMap kCompressorTypeNames;
extern const EnumNameMap kAirSpringTypeNames;
extern const EnumNameMap kResponseModeNames;
extern const EnumNameMap kLiftOverrideModeNames;
extern const EnumNameMap kRowControlModeNames;

// Vellox, WeightManagement, PlanterControl, Advanced
extern const EnumNameMap kSeedDetectionAlgorithmNames;
extern const EnumNameMap hitch_mode_names;
extern const EnumNameMap kVacuumControlModeNames;
extern const EnumNameMap kVacuumControlTargetNames;
extern const EnumNameMap kPressureControlModeNames;
extern const EnumNameMap kPassClosureModeNames;

// Fertility and Fertility::Product
extern const EnumNameMap fertility_system_names;
extern const EnumNameMap product_pump_control_module_names;
extern const EnumNameMap product_row_control_module_names;
extern const EnumNameMap product_row_monitor_module_screen_names;  // "First", "Second"
extern const EnumNameMap product_row_monitor_module_names;         // "Meridox_1", "Meridox_2": read only
extern const EnumNameMap product_swath_control_style_names;
extern const EnumNameMap kProductSwathControlStyleScreenNames;
extern const EnumNameMap kProductSwathControlStyleButtonNames;
extern const EnumNameMap product_coverage_pattern_names;
extern const EnumNameMap product_deprecated_pump_style_names;
extern const EnumNameMap product_pump_style_names;
extern const EnumNameMap kPumpStyleButtonNames;
extern const EnumNameMap kPumpStyleShortNames;
extern const EnumNameMap product_pressure_sensor_type_names;
extern const EnumNameMap kPressureSensorTypeButtonNames;
extern const EnumNameMap product_control_style_names;
extern const EnumNameMap product_end_row_rate_adjustment_names;
extern const EnumNameMap product_placement_hardware_names;
extern const EnumNameMap kPlacementHardwareButtonNames;
extern const EnumNameMap product_pressure_sensor_voltage_range_names;
extern const EnumNameMap product_flow_measurement_source_names;
extern const EnumNameMap product_flow_measurement_source_button_names;

// veltrin::config::RyzelCrop, Crop
extern const EnumNameMap kCropTypeNames;
extern const EnumNameMap kSingulationSpacingDisplayModeNames;
extern const EnumNameMap seed_hybrid_rows_names;
extern const EnumNameMap kSeedSizeSettingNames;
extern const EnumNameMap kLiquidRowFailureActionNames;
extern const EnumNameMap kLiquidTankActionNames;

// veltrin::protobuf::FieldConfig
extern const EnumNameMap kCheckStripStatusNames;
extern const EnumNameMap kFieldVrModeNames;

// Readers of values that older files hold in other wording: the file
// table's texts first, then the other table's. False leaves *value as it was.
bool row_monitor_module_from_name(std::string_view text, int32_t* value);
bool flow_measurement_source_from_name(std::string_view text, int32_t* value);

// The two tables of the client/farm/field text under the names it uses.
TextSpec check_strip_status_name(int32_t value);
bool check_strip_status_from_name(std::string_view text, int32_t* value);
TextSpec field_vr_mode_name(int32_t value);
bool field_vr_mode_from_name(std::string_view text, int32_t* value);

// A seed hybrid's rows choice by name ("None" ... "List"), "Unknown" for
// any other value.
inline TextSpec lookup_enum_name(int32_t value) { return lookup_enum_text(seed_hybrid_rows_names, value); }

// The short display name of a product's pump style ("Elec Diaphr" ...),
// "Unknown" for any other value.
TextSpec pump_style_name(int32_t value);

}  // namespace veltrin::config
