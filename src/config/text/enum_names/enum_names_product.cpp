// Display names of the fertility, crop and field enumerations. Tables whose
// texts hold "\n" are for two-line buttons.
#include "config/text/enum_names/enum_names.h"

namespace veltrin::config {
namespace {

constexpr EnumName kFertilitySystem[] = {
    {0, "None"}, {1, "kDose HD"}, {2, "kDose"}, {3, "Meridox"}, {4, "Lintrel Liquid"}};
constexpr EnumName kPumpControlModule[] = {{0, "None"},    {1, "kDose_1"}, {2, "kDose_2"}, {3, "kDose_3"},
                                           {4, "kDose_4"}, {5, "kDose_5"}, {6, "kDose_6"}, {7, "Lintrel Liquid"}};
constexpr EnumName kRowControlModule[] = {{0, "None"}, {1, "kDoseHD_1"}, {2, "kDoseHD_2"}};
constexpr EnumName kRowMonitorModule[] = {{0, "None"}, {1, "First"}, {2, "Second"}};
constexpr EnumName kRowMonitorModuleOlder[] = {{0, "None"}, {1, "Meridox_1"}, {2, "Meridox_2"}};
constexpr EnumName kProductSwathControlStyle[] = {
    {0, "Tied To Seeding"}, {1, "Single Row"}, {2, "Dual Ends"}, {3, "Custom"}, {4, "Disabled"}};
constexpr EnumName kProductSwathControlStyleScreen[] = {
    {0, "Tied Seed"}, {1, "Single Row"}, {2, "Dual Ends"}, {3, "Custom"}, {4, "Disabled"}};
constexpr EnumName kProductSwathControlStyleButton[] = {{0, "Tie kDose HD\nTo Seeding"},
                                                        {1, "Single Row\nSwath Control"},
                                                        {2, "Single Row with\nOutside Rows\nTogether"},
                                                        {3, "Custom"},
                                                        {4, "Disabled"}};
constexpr EnumName kProductCoveragePattern[] = {{0, "Under Apply"}, {1, "Split 50-50"}, {2, "Over Apply"}};
constexpr EnumName kDeprecatedPumpStyle[] = {{0, "Disabled"},
                                             {1, "Electric Pump"},
                                             {2, "Hydraulic"},
                                             {3, "Motor Speed Control"},
                                             {4, "PWM D"},
                                             {5, "Motor Valve Application"},
                                             {6, "Motor Valve Bypass"},
                                             {7, "Motor Valve Application Shutoff"},
                                             {8, "Motor Valve Bypass Shutoff"}};
constexpr EnumName kPumpStyle[] = {{0, "Electric Diaphragm"}, {1, "Hydraulic Diaphragm"}, {2, "Hydraulic Piston"},
                                   {3, "Constant PWM"},       {4, "Ground Drive"},        {5, "Uncontrolled"}};
constexpr EnumName kPumpStyleButton[] = {{0, "Electric\nDiaphragm"}, {1, "Hydraulic\nDiaphragm"},
                                         {2, "Hydraulic\nPiston"},   {3, "Constant PWM"},
                                         {4, "Ground Drive"},        {5, "Uncontrolled"}};
constexpr EnumName kPumpStyleShort[] = {{0, "Elec Diaphr"}, {1, "Hydr Diaphr"}, {2, "Hydr Piston"},
                                        {3, "Const PWM"},   {4, "Ground Drv"},  {5, "No Control"}};
constexpr EnumName kPressureSensorType[] = {{0, "Veltrin"}, {4, "Custom"}};
constexpr EnumName kProductControlStyle[] = {{0, "kDose HD"}, {1, "kDose"}, {2, "Meridox"}, {3, "Disabled"}};
constexpr EnumName kEndRowRateAdjustment[] = {{0, "Normal Rate"}, {1, "Half Rate"}, {2, "1.5x Rate"}};
constexpr EnumName kPlacementHardware[] = {{0, "Cressly Tri-Band"}, {1, "Cressly Center"},
                                           {2, "Cressly Wings"},    {3, "Dolvek Firmer"},
                                           {4, "In Furrow"},        {5, "2\" x 2\""},
                                           {6, "On Surface 2\" away"}, {7, "Broadcast"},
                                           {8, "Other"}};
constexpr EnumName kPlacementHardwareButton[] = {{0, "Cressly\nTri-Band"}, {1, "Cressly\n Center"},
                                                 {2, "Cressly\nWings"},    {3, "Dolvek Firmer"},
                                                 {4, "In Furrow"},         {5, "2\" x 2\""},
                                                 {6, "On Surface\n2\" away"}, {7, "Broadcast"},
                                                 {8, "Other"}};
constexpr EnumName kPressureSensorVoltageRange[] = {{0, "No Sensor"}, {1, "0 - 5 V"}, {2, "0.5 - 4.5 V"}};
constexpr EnumName kFlowMeasurementSource[] = {{0, "kDose_HD"}, {1, "Meridox_1"}, {2, "Meridox_2"}};
constexpr EnumName kFlowMeasurementSourceScreen[] = {{0, "kDose HD"}, {1, "First\nMeridox"}, {2, "Second\nMeridox"}};

constexpr EnumName kCropType[] = {{0, "Corn"},        {1, "Seed Corn"}, {2, "Corn, Sweet"}, {3, "Soybeans"},
                                  {4, "Cotton"},      {5, "Sorghum"},   {6, "Sugar Beets"}, {7, "Popcorn"},
                                  {8, "Pumpkins"},    {9, "Other"}};
constexpr EnumName kSingulationSpacingDisplayMode[] = {{0, "On"}, {1, "Off"}, {2, "Always"}};
constexpr EnumName kSeedHybridAssignedRows[] = {{0, "None"},  {1, "All"},    {2, "Left"},
                                                {3, "Right"}, {4, "Others"}, {5, "List"}};
constexpr EnumName kSeedSizeSetting[] = {{0, "seeds/lb"}, {1, "lbs/unit"}};
constexpr EnumName kLiquidRowFailureAction[] = {
    {0, "Jump to Liquid\nBar Chart"}, {1, "Jump to\nDashboard"}, {2, "No Action"}};
constexpr EnumName kLiquidTankAction[] = {{0, "Jump to Tank"}, {1, "Jump to\nDashboard"}, {2, "No Action"}};

constexpr EnumName kCheckStripStatus[] = {
    {0, "Incomplete"}, {1, "Preparing"}, {2, "InProgress"}, {3, "Complete"}, {4, "Cancelled"}};
constexpr EnumName kFieldVrMode[] = {{2, "Auto"}, {3, "Manual"}};

}  // namespace

constexpr EnumNameMap fertility_system_names{kFertilitySystem};
constexpr EnumNameMap product_pump_control_module_names{kPumpControlModule};
constexpr EnumNameMap product_row_control_module_names{kRowControlModule};
constexpr EnumNameMap product_row_monitor_module_screen_names{kRowMonitorModule};
constexpr EnumNameMap product_row_monitor_module_names{kRowMonitorModuleOlder};
constexpr EnumNameMap product_swath_control_style_names{kProductSwathControlStyle};
constexpr EnumNameMap kProductSwathControlStyleScreenNames{kProductSwathControlStyleScreen};
constexpr EnumNameMap kProductSwathControlStyleButtonNames{kProductSwathControlStyleButton};
constexpr EnumNameMap product_coverage_pattern_names{kProductCoveragePattern};
constexpr EnumNameMap product_deprecated_pump_style_names{kDeprecatedPumpStyle};
constexpr EnumNameMap product_pump_style_names{kPumpStyle};
constexpr EnumNameMap kPumpStyleButtonNames{kPumpStyleButton};
constexpr EnumNameMap kPumpStyleShortNames{kPumpStyleShort};
constexpr EnumNameMap product_pressure_sensor_type_names{kPressureSensorType};
// The two-line button table has the same texts.
constexpr EnumNameMap kPressureSensorTypeButtonNames{kPressureSensorType};
constexpr EnumNameMap product_control_style_names{kProductControlStyle};
constexpr EnumNameMap product_end_row_rate_adjustment_names{kEndRowRateAdjustment};
constexpr EnumNameMap product_placement_hardware_names{kPlacementHardware};
constexpr EnumNameMap kPlacementHardwareButtonNames{kPlacementHardwareButton};
constexpr EnumNameMap product_pressure_sensor_voltage_range_names{kPressureSensorVoltageRange};
constexpr EnumNameMap product_flow_measurement_source_names{kFlowMeasurementSource};
constexpr EnumNameMap product_flow_measurement_source_button_names{kFlowMeasurementSourceScreen};

constexpr EnumNameMap kCropTypeNames{kCropType};
constexpr EnumNameMap kSingulationSpacingDisplayModeNames{kSingulationSpacingDisplayMode};
constexpr EnumNameMap seed_hybrid_rows_names{kSeedHybridAssignedRows};
constexpr EnumNameMap kSeedSizeSettingNames{kSeedSizeSetting};
constexpr EnumNameMap kLiquidRowFailureActionNames{kLiquidRowFailureAction};
constexpr EnumNameMap kLiquidTankActionNames{kLiquidTankAction};

constexpr EnumNameMap kCheckStripStatusNames{kCheckStripStatus};
constexpr EnumNameMap kFieldVrModeNames{kFieldVrMode};

}  // namespace veltrin::config
