// The list of every display-name table, and the lookups that combine two
// tables or go by the names the client/farm/field text uses.
#include "config/text/enum_names/enum_names.h"

namespace veltrin::config {
namespace {

constexpr EnumNameTable kEnumNameTables[] = {
    {"veltrin.config.PlanterConfig.ActiveRows", NameUse::kFile, &kActiveRowsNames},
    {"veltrin.config.PlanterConfig.CalibrationStatus", NameUse::kFile, &kCalibrationStatusNames},
    {"veltrin.config.PlanterConfig.GPS.PrimarySpeedSource", NameUse::kFile, &kGpsPrimarySpeedSourceNames},
    {"veltrin.config.PlanterConfig.GPS.CorrectionMode", NameUse::kFile, &kGpsCorrectionModeNames},
    {"veltrin.config.PlanterConfig.GPS.CorrectionLevel", NameUse::kFile, &kGpsCorrectionLevelNames},
    {"veltrin.config.PlanterConfig.GPS.HeadingMode", NameUse::kFile, &kGpsHeadingModeNames},
    {"veltrin.config.PlanterConfig.GPS.PrimaryPacket", NameUse::kFile, &kGpsPrimaryPacketNames},
    {"veltrin.config.PlanterConfig.Tractor.TractorMake", NameUse::kFile, &kTractorMakeNames},
    {"veltrin.config.PlanterConfig.Tractor.SteeringType", NameUse::kFile, &kSteeringTypeNames},
    {"veltrin.config.PlanterConfig.Tractor.HitchType", NameUse::kFile, &kHitchTypeNames},
    {"veltrin.config.PlanterConfig.Tractor.GpsMountingLocation", NameUse::kFile, &kGpsMountingLocationNames},
    {"veltrin.config.PlanterConfig.Planter.PlanterMake", NameUse::kFile, &planter_make_names},
    {"veltrin.config.PlanterConfig.Planter.FrameType", NameUse::kFile, &kFrameTypeNames},
    {"veltrin.config.PlanterConfig.Planter.MeterType", NameUse::kFile, &kMeterTypeNames},
    {"veltrin.config.PlanterConfig.Planter.DriveSystem", NameUse::kFile, &kDriveSystemNames},
    {"veltrin.config.PlanterConfig.Planter.FeedSystem", NameUse::kFile, &kFeedSystemNames},
    {"veltrin.config.PlanterConfig.Population.Mode", NameUse::kFile, &kPopulationModeNames},
    {"veltrin.config.PlanterConfig.Population.AssignedRows", NameUse::kFile, &kPopulationAssignedRowsNames},
    {"veltrin.config.PlanterConfig.Population.AssignedRows", NameUse::kScreen, &kPopulationAssignedRowsScreenNames},
    {"veltrin.config.PlanterConfig.VariableRate.DriveSection.State", NameUse::kFile, &kDriveSectionStateNames},
    {"veltrin.config.PlanterConfig.VariableRate.DriveSection.Brand", NameUse::kFile, &kDriveSectionBrandNames},
    {"veltrin.config.PlanterConfig.VariableRate.SerialDrive.State", NameUse::kFile, &kSerialDriveStateNames},
    {"veltrin.config.PlanterConfig.VariableRate.VRMode", NameUse::kFile, &kVrModeNames},
    {"veltrin.config.PlanterConfig.VariableRate.VRManualMode", NameUse::kFile, &kVrManualModeNames},
    {"veltrin.config.PlanterConfig.VariableRate.KsortHybridMode", NameUse::kFile, &kKsortHybridModeNames},
    {"veltrin.config.PlanterConfig.VariableRate.KsortHybridControlMode", NameUse::kFile, &kKsortHybridControlModeNames},
    {"veltrin.config.PlanterConfig.SwathControl.ControlStyle", NameUse::kFile, &kSwathControlStyleNames},
    {"veltrin.config.PlanterConfig.SwathControl.ClutchType", NameUse::kFile, &kClutchTypeNames},
    {"veltrin.config.PlanterConfig.SwathControl.CoveragePattern", NameUse::kFile, &kSwathCoveragePatternNames},
    {"veltrin.config.PlanterConfig.SwathControl.TimingCalMode", NameUse::kFile, &kTimingCalModeNames},
    {"veltrin.config.PlanterConfig.PlanterSensors.Seed.SeedMode", NameUse::kFile, &kSeedModeNames},
    {"veltrin.config.PlanterConfig.PlanterSensors.Load.AutoZeroMode", NameUse::kFile, &kAutoZeroModeNames},
    {"veltrin.config.PlanterConfig.PlanterSensors.Load.DiagnosticMode", NameUse::kFile, &kLoadDiagnosticModeNames},
    {"veltrin.config.PlanterConfig.PDM.PdmMountLocation", NameUse::kFile, &kPdmMountLocationNames},
    {"veltrin.config.PlanterConfig.PDM.PdmMountOrientation", NameUse::kFile, &kPdmMountOrientationNames},
    {"veltrin.config.PlanterConfig.SRM.TurnRateSource", NameUse::kFile, &kTurnRateSourceNames},
    {"veltrin.config.PlanterConfig.SRM.TurningRateCompMode", NameUse::kFile, &kTurningRateCompModeNames},
    {"veltrin.config.PlanterConfig.Lintrel.ModuleOrientation", NameUse::kFile, &kModuleOrientationNames},
    {"veltrin.config.PlanterConfig.KRotor.SwathOutputMode", NameUse::kFile, &kSwathOutputModeNames},
    {"veltrin.config.PlanterConfig.KRotor.FlowReducerMode", NameUse::kFile, &kFlowReducerModeNames},
    {"veltrin.config.PlanterConfig.KRotor.BlowerControlMode", NameUse::kFile, &kBlowerControlModeNames},
    {"veltrin.config.PlanterConfig.DownForce.DownForceSystem", NameUse::kFile, &kDownForceSystemNames},
    {"veltrin.config.PlanterConfig.DownForce.LiftForceSystem", NameUse::kFile, &kLiftForceSystemNames},
    {"veltrin.config.PlanterConfig.DownForce.AppliedForceUnits", NameUse::kFile, &kAppliedForceUnitsNames},
    {"veltrin.config.PlanterConfig.DownForce.ControlMode", NameUse::kFile, &kDownForceControlModeNames},
    {"veltrin.config.PlanterConfig.DownForce.ControlAutoHold", NameUse::kFile, &kControlAutoHoldNames},
    {"veltrin.config.PlanterConfig.DownForce.ControlGain", NameUse::kFile, &kControlGainNames},
    {"veltrin.config.PlanterConfig.DownForce.SensorType", NameUse::kFile, &kLoadSensorTypeNames},
    {"veltrin.config.PlanterConfig.Nimbrel.CompressorType", NameUse::kFile, &kCompressorTypeNames},
    {"veltrin.config.PlanterConfig.Nimbrel.AirSpringType", NameUse::kFile, &kAirSpringTypeNames},
    {"veltrin.config.PlanterConfig.Kalvorn.ResponseMode", NameUse::kFile, &kResponseModeNames},
    {"veltrin.config.PlanterConfig.Kalvorn.LiftOverrideMode", NameUse::kFile, &kLiftOverrideModeNames},
    {"veltrin.config.PlanterConfig.Kalvorn.RowControlMode", NameUse::kFile, &kRowControlModeNames},
    {"veltrin.config.PlanterConfig.Vellox.SeedDetectionAlgorithm", NameUse::kFile, &kSeedDetectionAlgorithmNames},
    {"veltrin.config.PlanterConfig.WeightManagement.HitchMode", NameUse::kFile, &hitch_mode_names},
    {"veltrin.config.PlanterConfig.PlanterControl.VacuumControlMode", NameUse::kFile, &kVacuumControlModeNames},
    {"veltrin.config.PlanterConfig.PlanterControl.VacuumControlTarget", NameUse::kFile, &kVacuumControlTargetNames},
    {"veltrin.config.PlanterConfig.PlanterControl.PressureControlMode", NameUse::kFile, &kPressureControlModeNames},
    {"veltrin.config.PlanterConfig.Advanced.PassClosureMode", NameUse::kFile, &kPassClosureModeNames},
    {"veltrin.config.PlanterConfig.Fertility.FertilitySystem", NameUse::kFile, &fertility_system_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.PumpControlModule", NameUse::kFile,
     &product_pump_control_module_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.RowControlModule", NameUse::kFile,
     &product_row_control_module_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.RowMonitorModule", NameUse::kFile,
     &product_row_monitor_module_screen_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.RowMonitorModule", NameUse::kFileOlder,
     &product_row_monitor_module_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.SwathControlStyle", NameUse::kFile,
     &product_swath_control_style_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.SwathControlStyle", NameUse::kScreen,
     &kProductSwathControlStyleScreenNames},
    {"veltrin.config.PlanterConfig.Fertility.Product.SwathControlStyle", NameUse::kScreen,
     &kProductSwathControlStyleButtonNames},
    {"veltrin.config.PlanterConfig.Fertility.Product.CoveragePattern", NameUse::kFile, &product_coverage_pattern_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.DeprecatedPumpStyle", NameUse::kFile,
     &product_deprecated_pump_style_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.PumpStyle", NameUse::kFile, &product_pump_style_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.PumpStyle", NameUse::kScreen, &kPumpStyleButtonNames},
    {"veltrin.config.PlanterConfig.Fertility.Product.PumpStyle", NameUse::kScreen, &kPumpStyleShortNames},
    {"veltrin.config.PlanterConfig.Fertility.Product.PressureSensorType", NameUse::kFile,
     &product_pressure_sensor_type_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.PressureSensorType", NameUse::kScreen,
     &kPressureSensorTypeButtonNames},
    {"veltrin.config.PlanterConfig.Fertility.Product.ControlStyle", NameUse::kFile, &product_control_style_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.EndRowRateAdjustment", NameUse::kFile,
     &product_end_row_rate_adjustment_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.PlacementHardware", NameUse::kFile,
     &product_placement_hardware_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.PlacementHardware", NameUse::kScreen,
     &kPlacementHardwareButtonNames},
    {"veltrin.config.PlanterConfig.Fertility.Product.PressureSensorVoltageRange", NameUse::kFile,
     &product_pressure_sensor_voltage_range_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.FlowMeasurementSource", NameUse::kFile,
     &product_flow_measurement_source_names},
    {"veltrin.config.PlanterConfig.Fertility.Product.FlowMeasurementSource", NameUse::kScreen,
     &product_flow_measurement_source_button_names},
    {"veltrin.config.RyzelCrop.Type", NameUse::kFile, &kCropTypeNames},
    {"veltrin.config.PlanterConfig.Crop.SingulationSpacingDisplayMode", NameUse::kFile,
     &kSingulationSpacingDisplayModeNames},
    {"veltrin.config.PlanterConfig.Crop.SeedHybrid.AssignedRows", NameUse::kFile, &seed_hybrid_rows_names},
    {"veltrin.config.PlanterConfig.Crop.SeedHybrid.SeedSizeSetting", NameUse::kFile, &kSeedSizeSettingNames},
    {"veltrin.config.PlanterConfig.Crop.Product.LiquidRowFailureAction", NameUse::kFile, &kLiquidRowFailureActionNames},
    {"veltrin.config.PlanterConfig.Crop.Product.LiquidTankAction", NameUse::kFile, &kLiquidTankActionNames},
    {"veltrin.protobuf.FieldConfig.CheckStripStatus", NameUse::kFile, &kCheckStripStatusNames},
    {"veltrin.protobuf.FieldConfig.Planter.VRMode", NameUse::kFile, &kFieldVrModeNames},
};

bool value_of_either(const EnumNameMap& first, const EnumNameMap& second, std::string_view text, int32_t* value) {
  return first.value_of(text, value) || second.value_of(text, value);
}

}  // namespace

std::span<const EnumNameTable> enum_name_tables() { return kEnumNameTables; }

bool row_monitor_module_from_name(std::string_view text, int32_t* value) {
  return value_of_either(product_row_monitor_module_screen_names, product_row_monitor_module_names, text, value);
}

bool flow_measurement_source_from_name(std::string_view text, int32_t* value) {
  return value_of_either(product_flow_measurement_source_names, product_flow_measurement_source_button_names, text,
                         value);
}

TextSpec check_strip_status_name(int32_t value) { return kCheckStripStatusNames.name(value); }

TextSpec pump_style_name(int32_t value) { return kPumpStyleShortNames.name(value); }

bool check_strip_status_from_name(std::string_view text, int32_t* value) {
  return kCheckStripStatusNames.value_of(text, value);
}

TextSpec field_vr_mode_name(int32_t value) { return kFieldVrModeNames.name(value); }

bool field_vr_mode_from_name(std::string_view text, int32_t* value) { return kFieldVrModeNames.value_of(text, value); }

}  // namespace veltrin::config
