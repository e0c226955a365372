// Display names of the enumerations of the planter, its drives, sensors,
// down force and control sections. Each list ascends by value; where an
// enumeration skips numbers the entry carries the enumeration's own number.
#include "config/text/enum_names/enum_names.h"

namespace veltrin::config {
namespace {

constexpr EnumName kActiveRows[] = {{0, "All"},  {1, "Odd"},  {2, "Even"}, {3, "Left"},
                                    {4, "Right"}, {5, "None"}, {6, "List"}};
constexpr EnumName kCalibrationStatus[] = {{0, "Uncalibrated"}, {1, "Calibrated"}, {2, "Custom"}};

constexpr EnumName kGpsPrimarySpeedSource[] = {{0, "GPS"}, {1, "Radar"}, {2, "Wheel Speed"}};
constexpr EnumName kGpsCorrectionMode[] = {{0, "Enabled"}, {1, "Disabled"}, {2, "GPS Speed"}};
constexpr EnumName kGpsCorrectionLevel[] = {{0, "Normal"}, {1, "High"}};
constexpr EnumName kGpsHeadingMode[] = {{0, "Calc"}, {1, "GPS"}};
constexpr EnumName kGpsPrimaryPacket[] = {{0, "Normal"}, {1, "RMC"}};
constexpr EnumName kTractorMake[] = {{0, "Agco"},       {1, "Case IH"},     {2, "Challenger"},
                                     {3, "John Deere"}, {4, "New Holland"}, {5, "Custom"}};
constexpr EnumName kSteeringType[] = {{0, "Front"}, {1, "Articulated"}, {2, "Track"}};
constexpr EnumName kHitchType[] = {{0, "Drawn"}, {1, "2-Point Pivot"}, {2, "3-Point"}};
constexpr EnumName kGpsMountingLocation[] = {{0, "Tractor"}, {1, "Planter"}};

constexpr EnumName kPlanterMake[] = {{0, "CNH"},   {1, "John Deere"}, {2, "Great Plains"}, {3, "Kinze"},
                                     {4, "White"}, {5, "Custom"},     {6, "White 9000"}};
constexpr EnumName kFrameType[] = {{0, "Single"}, {1, "Dual - Front"}, {2, "Center Trailing"}, {3, "Dual - Rear"}};
constexpr EnumName kMeterType[] = {{0, "Finger (JD)"},      {1, "Finger (Kinze)"}, {2, "Finger (VT)"},
                                   {3, "Pos+ Air (White)"}, {4, "Vac (CNH)"},      {5, "Vac (jPrism)"},
                                   {6, "Vac (JD cell)"},    {7, "Vac (JD flat)"},  {8, "Vac (kPrism)"},
                                   {9, "Other"}};
constexpr EnumName kDriveSystem[] = {{0, "Ground"}, {1, "Lintrel"}, {2, "kRotor"},
                                     {3, "kPrism Select"}, {4, "Other"}, {5, "wPrism"}};
constexpr EnumName kFeedSystem[] = {
    {0, "1.6bu Hopper without CCS"}, {1, "1.6bu Hopper with CCS"}, {2, "Mini Hopper"}};
constexpr EnumName kPopulationMode[] = {{0, "Single Setting"}, {1, "Variable Rate"}, {2, "Specific Rows"}};
constexpr EnumName kPopulationAssignedRows[] = {
    {0, "All"},      {1, "None"},     {2, "Odd"},      {3, "Even"},   {4, "Left"}, {5, "Right"},
    {6, "Hybrid A"}, {7, "Hybrid B"}, {8, "Hybrid C"}, {9, "Hybrid D"}, {10, "Others"}, {11, "List"}};
constexpr EnumName kPopulationAssignedRowsScreen[] = {
    {0, "All"},       {1, "None"},      {2, "Odd"},       {3, "Even"},      {4, "Left"}, {5, "Right"},
    {6, "Variety A"}, {7, "Variety B"}, {8, "Variety C"}, {9, "Variety D"}, {10, "Others"}, {11, "List"}};

constexpr EnumName kDriveSectionState[] = {{0, "Disabled"}, {1, "Seeding"}, {2, "Liquid"}, {3, "Granular"}};
constexpr EnumName kDriveSectionBrand[] = {{0, "Veltrin"}, {1, "John Deere"}, {2, "Kinze"},
                                           {3, "CNH"},     {4, "Great Plains"}, {5, "Dickey John"},
                                           {6, "Agco"},    {7, "kRotor"},     {8, "Custom"}};
constexpr EnumName kSerialDriveState[] = {{0, "Disabled"}, {1, "Enabled"}};
constexpr EnumName kVrMode[] = {
    {0, "Not Present"}, {1, "Master Plant Off"}, {2, "Automatic"}, {3, "Manual"}, {4, "Automatic Hold"}};
constexpr EnumName kVrManualMode[] = {{0, "Single"}, {1, "Multiple"}};
constexpr EnumName kKsortHybridMode[] = {{0, "Single"}, {1, "Dual"}, {2, "Advanced"}};
constexpr EnumName kKsortHybridControlMode[] = {{0, "Variable"}, {1, "Manual"}, {2, "Default Rate"}};

constexpr EnumName kSwathControlStyle[] = {{0, "Disabled"},
                                           {1, "Row Clutches"},
                                           {2, "Driveline Disconnects"},
                                           {3, "Hydraulic Drive Shut-off"},
                                           {4, "kRotor"}};
constexpr EnumName kClutchType[] = {
    {0, "Disabled"},          {1, "Air Clutches"},     {2, "Electric Clutches"}, {3, "Electric Merger"},
    {4, "Electric Dual"},     {5, "Electric Ends"},    {6, "Electric Custom"},   {7, "3 Output Harness"},
    {8, "Relay Module Harness"}, {9, "Hydraulic Drive"}, {10, "kRotor Single"},  {11, "kRotor Dual Ends"},
    {12, "kRotor Custom"}};
constexpr EnumName kSwathCoveragePattern[] = {{0, "Single-Rows"}, {1, "Under-Plant"}, {2, "50-50"}, {3, "Over-Plant"}};
constexpr EnumName kTimingCalMode[] = {{0, "Disabled"}, {1, "Prompt"}, {2, "Auto"}};

constexpr EnumName kSeedMode[] = {{0, "TK"}, {1, "SRM"}};
constexpr EnumName kAutoZeroMode[] = {{0, "Enabled"}, {1, "Disabled"}};
constexpr EnumName kLoadDiagnosticMode[] = {{0, "Enabled"}, {1, "Disabled"}};
constexpr EnumName kPdmMountLocation[] = {{0, "Above Bar"}, {1, "Below Bar"}};
constexpr EnumName kPdmMountOrientation[] = {
    {0, "Unspecified"}, {1, "Fuses Forward"}, {2, "Fuses Right"}, {3, "Fuses Backward"}, {4, "Fuses Left"}};
constexpr EnumName kTurnRateSource[] = {{0, "Gyro then GPS"}, {1, "Gyro Only"}, {2, "GPS Only"}};
constexpr EnumName kTurningRateCompMode[] = {{0, "On"}, {1, "Control Only"}, {2, "Monitor Only"}, {3, "Off"}};
constexpr EnumName kModuleOrientation[] = {{0, "Undefined"},
                                           {1, "Label Up, Connector Left Facing"},
                                           {2, "Label Up, Connector Right Facing"},
                                           {3, "Label Up, Connector Front Facing"},
                                           {4, "Label Up, Connector Rear Facing"},
                                           {5, "Label Down, Connector Left Facing"},
                                           {6, "Label Down, Connector Right Facing"},
                                           {7, "Label Down, Connector Front Facing"},
                                           {8, "Label Down, Connector Rear Facing"},
                                           {9, "Connector Down Forward Facing Label"},
                                           {10, "Connector Down Rear Facing Label"},
                                           {11, "Connector Down Left Facing Label"},
                                           {12, "Connector Down Right Facing Label"}};
constexpr EnumName kSwathOutputMode[] = {
    {0, "Off While Planting"}, {1, "On While Planting"}, {2, "Always Off"}, {3, "Always On"}};
constexpr EnumName kFlowReducerMode[] = {{0, "Automatic"}, {1, "Open"}, {2, "Blue Only"}, {3, "Orange Only"}};
constexpr EnumName kBlowerControlMode[] = {{0, "Automatic"}, {1, "Fan On"}, {2, "Fan Off"}};

constexpr EnumName kDownForceSystem[] = {{0, "Single Airbags"}, {1, "Dual Airbags"},   {2, "VT Airbags"},
                                         {3, "Side Springs"},   {4, "Adj HD Springs"}, {5, "Kalvorn"},
                                         {6, "Other"}};
constexpr EnumName kLiftForceSystem[] = {{0, "None"}, {1, "VT Airbags"}, {2, "Kalvorn"}};
constexpr EnumName kAppliedForceUnits[] = {{0, "lbs"}, {1, "psi"}};
constexpr EnumName kDownForceControlMode[] = {
    {0, "Light"}, {1, "Standard"}, {2, "Heavy"}, {3, "Custom"}, {4, "Manual"}};
constexpr EnumName kControlAutoHold[] = {{0, "Enabled"}, {1, "Disabled"}};
constexpr EnumName kControlGain[] = {{0, "Stable"}, {1, "Moderate"}, {2, "Aggressive"}};
constexpr EnumName kLoadSensorType[] = {{0, "Case IH 1200 Load Sensor"},
                                        {1, "Deere Tessik Pin"},
                                        {2, "Great Plains Tessik Pin"},
                                        {3, "Kinze 3000 Tessik Link"},
                                        {4, "Kinze 2000 Tessik Pin"},
                                        {5, "White 6000/8000 Tessik Link"},
                                        {6, "White 9000 Tessik Link"},
                                        {7, "White 9000 Tessik Pin"},
                                        {8, "Custom"},
                                        {9, "Case IH 2100 Load Sensor"}};
constexpr EnumName kCompressorType[] = {{0, "Electric"}, {1, "Hydraulic"}};
constexpr EnumName kAirSpringType[] = {{0, "Down Only"}, {1, "Down+Lift"}, {2, "Lift Only"}, {3, "None"}};
constexpr EnumName kResponseMode[] = {{0, "Normal"}, {1, "Relaxed"}};
constexpr EnumName kLiftOverrideMode[] = {{0, "Manual"}, {1, "Auto"}};
constexpr EnumName kRowControlMode[] = {
    {0, "RowByRow"}, {1, "PlanterWide"}, {2, "Section"}, {3, "Manual"}, {4, "Disabled"}};

constexpr EnumName kSeedDetectionAlgorithm[] = {{0, "Corn1"}, {1, "Corn2"}, {2, "Soy1"}, {3, "Soy2"}};
constexpr EnumName kWmHitchMode[] = {{0, "Semi-Auto"}, {1, "Full Auto A"}, {2, "Full Auto B"}};
constexpr EnumName kVacuumControlMode[] = {{0, "Manual"}, {1, "Auto"}};
constexpr EnumName kVacuumControlTarget[] = {{0, "Row Minimum"}, {1, "Row Average"}};
constexpr EnumName kPressureControlMode[] = {{0, "Manual"}, {1, "Auto"}};
constexpr EnumName kPassClosureMode[] = {{0, "Normal"}, {1, "Enhanced"}};

}  // namespace

constexpr EnumNameMap kActiveRowsNames{kActiveRows};
constexpr EnumNameMap kCalibrationStatusNames{kCalibrationStatus};

constexpr EnumNameMap kGpsPrimarySpeedSourceNames{kGpsPrimarySpeedSource};
constexpr EnumNameMap kGpsCorrectionModeNames{kGpsCorrectionMode};
constexpr EnumNameMap kGpsCorrectionLevelNames{kGpsCorrectionLevel};
constexpr EnumNameMap kGpsHeadingModeNames{kGpsHeadingMode};
constexpr EnumNameMap kGpsPrimaryPacketNames{kGpsPrimaryPacket};
constexpr EnumNameMap kTractorMakeNames{kTractorMake};
constexpr EnumNameMap kSteeringTypeNames{kSteeringType};
constexpr EnumNameMap kHitchTypeNames{kHitchType};
constexpr EnumNameMap kGpsMountingLocationNames{kGpsMountingLocation};

constexpr EnumNameMap planter_make_names{kPlanterMake};
constexpr EnumNameMap kFrameTypeNames{kFrameType};
constexpr EnumNameMap kMeterTypeNames{kMeterType};
constexpr EnumNameMap kDriveSystemNames{kDriveSystem};
constexpr EnumNameMap kFeedSystemNames{kFeedSystem};
constexpr EnumNameMap kPopulationModeNames{kPopulationMode};
constexpr EnumNameMap kPopulationAssignedRowsNames{kPopulationAssignedRows};
constexpr EnumNameMap kPopulationAssignedRowsScreenNames{kPopulationAssignedRowsScreen};

constexpr EnumNameMap kDriveSectionStateNames{kDriveSectionState};
constexpr EnumNameMap kDriveSectionBrandNames{kDriveSectionBrand};
constexpr EnumNameMap kSerialDriveStateNames{kSerialDriveState};
constexpr EnumNameMap kVrModeNames{kVrMode};
constexpr EnumNameMap kVrManualModeNames{kVrManualMode};
constexpr EnumNameMap kKsortHybridModeNames{kKsortHybridMode};
constexpr EnumNameMap kKsortHybridControlModeNames{kKsortHybridControlMode};

constexpr EnumNameMap kSwathControlStyleNames{kSwathControlStyle};
constexpr EnumNameMap kClutchTypeNames{kClutchType};
constexpr EnumNameMap kSwathCoveragePatternNames{kSwathCoveragePattern};
constexpr EnumNameMap kTimingCalModeNames{kTimingCalMode};

constexpr EnumNameMap kSeedModeNames{kSeedMode};
constexpr EnumNameMap kAutoZeroModeNames{kAutoZeroMode};
constexpr EnumNameMap kLoadDiagnosticModeNames{kLoadDiagnosticMode};
constexpr EnumNameMap kPdmMountLocationNames{kPdmMountLocation};
constexpr EnumNameMap kPdmMountOrientationNames{kPdmMountOrientation};
constexpr EnumNameMap kTurnRateSourceNames{kTurnRateSource};
constexpr EnumNameMap kTurningRateCompModeNames{kTurningRateCompMode};
constexpr EnumNameMap kModuleOrientationNames{kModuleOrientation};
constexpr EnumNameMap kSwathOutputModeNames{kSwathOutputMode};
constexpr EnumNameMap kFlowReducerModeNames{kFlowReducerMode};
constexpr EnumNameMap kBlowerControlModeNames{kBlowerControlMode};

constexpr EnumNameMap kDownForceSystemNames{kDownForceSystem};
constexpr EnumNameMap kLiftForceSystemNames{kLiftForceSystem};
constexpr EnumNameMap kAppliedForceUnitsNames{kAppliedForceUnits};
constexpr EnumNameMap kDownForceControlModeNames{kDownForceControlMode};
constexpr EnumNameMap kControlAutoHoldNames{kControlAutoHold};
constexpr EnumNameMap kControlGainNames{kControlGain};
constexpr EnumNameMap kLoadSensorTypeNames{kLoadSensorType};
constexpr EnumNameMap kCompressorTypeNames{kCompressorType};
constexpr EnumNameMap kAirSpringTypeNames{kAirSpringType};
constexpr EnumNameMap kResponseModeNames{kResponseMode};
constexpr EnumNameMap kLiftOverrideModeNames{kLiftOverrideMode};
constexpr EnumNameMap kRowControlModeNames{kRowControlMode};

constexpr EnumNameMap kSeedDetectionAlgorithmNames{kSeedDetectionAlgorithm};
constexpr EnumNameMap hitch_mode_names{kWmHitchMode};
constexpr EnumNameMap kVacuumControlModeNames{kVacuumControlMode};
constexpr EnumNameMap kVacuumControlTargetNames{kVacuumControlTarget};
constexpr EnumNameMap kPressureControlModeNames{kPressureControlMode};
constexpr EnumNameMap kPassClosureModeNames{kPassClosureMode};

}  // namespace veltrin::config
