#include "gui/screen_set/screen_table.h"

#include "gui/crops/crops_screens.h"
#include "gui/dashboard/dashboard_screens.h"
#include "gui/data_management/data_management_screens.h"
#include "gui/diagnostics/diagnostics_screens.h"
#include "gui/downforce/downforce_screens.h"
#include "gui/gps_swath/gps_swath_screens.h"
#include "gui/health_checks/health_checks_screens.h"
#include "gui/health_checks/hubs/gyro_zeroing_screen.h"
#include "gui/health_checks/planter_control/planter_control_diag_screen.h"
#include "gui/health_checks/planter_control/vac_ccs_diag_control_screen.h"
#include "gui/home/home_screens.h"
#include "gui/home/status_screens/replay_status_screen.h"
#include "gui/home/status_screens/splash_screen.h"
#include "gui/lintrel/lintrel_screens.h"
#include "gui/liquid/liquid_screens.h"
#include "gui/planter_setup/planter_setup_screens.h"
#include "gui/row_drives/row_drives_screens.h"
#include "gui/terravo/terravo_screens.h"
#include "gui/test_stand/test_stand_screens.h"

namespace Gui {

namespace {

constexpr int kSharedDashboardWindow = 1;

template <typename Screen>
std::unique_ptr<BaseScreen> make_screen(int id) {
  return std::make_unique<Screen>(id);
}

using ScreenFactory = std::unique_ptr<BaseScreen> (*)(int id);

// The class of each window id; null for window 1 (it shares window 0's
// object) and window 4 (none).
constexpr std::array<ScreenFactory, kWindowCount> kScreenFactories{{
    &make_screen<DashboardScreen>,
    nullptr,
    &make_screen<NotesScreen>,
    &make_screen<TouchscreenCalScreen>,
    nullptr,
    &make_screen<RowDetailsScreen>,
    &make_screen<ReplayStatusScreen>,
    &make_screen<DownForceCalScreen>,
    &make_screen<SeedDiagnosticsScreen>,
    &make_screen<SplashScreen>,
    &make_screen<CounterDetailScreen>,
    &make_screen<ConfigPlantTabScreen>,
    &make_screen<ConfigCalvexUltraTestLogScreen>,
    &make_screen<CalvexUltraPrintScreen>,
    &make_screen<ConfigFieldMapTransferScreen>,
    &make_screen<DeviceStatusScreen>,
    &make_screen<ConfigAdvancedAdjustScreen>,
    &make_screen<ConfigCalibrationScreen>,
    &make_screen<ConfigHybridsScreen>,
    &make_screen<ConfigEditHybridScreen>,
    &make_screen<ConfigDownForceSetupScreen>,
    &make_screen<ConfigPlanterScreen>,
    &make_screen<ConfigGPSSetupScreen>,
    &make_screen<ConfigGPSConfigurationScreen>,
    &make_screen<ConfigGPSOffsetEditScreen>,
    &make_screen<ConfigTractorModelScreen>,
    &make_screen<ConfigLintrelScreen>,
    &make_screen<ConfigLimitsScreen>,
    &make_screen<ConfigKRotorInsecticideSetupScreen>,
    &make_screen<ConfigKRotorInsecticideAdvancedScreen>,
    &make_screen<ConfigKRotorInsecticideRowAdjustScreen>,
    &make_screen<ConfigKRotorInsecticideControlScreen>,
    &make_screen<ConfigCropsTabScreen>,
    &make_screen<ConfigAlertEconomicsScreen>,
    &make_screen<ConfigPlanterModelScreen>,
    &make_screen<ConfigPlanterCustomTableScreen>,
    &make_screen<ConfigSwathControlScreen>,
    &make_screen<ConfigSwathControlStyleScreen>,
    &make_screen<ConfigSwathCalibrationScreen>,
    &make_screen<ConfigSwathCoverageScreen>,
    &make_screen<ConfigMotorScreen>,
    &make_screen<ConfigDriveMotorEditScreen>,
    &make_screen<ConfigDriveMotorCalibrationScreen>,
    &make_screen<ConfigHealthChecksScreen>,
    &make_screen<ConfigLintrelLiquidMotorCalibrationScreen>,
    &make_screen<ConfigSerialMotorEditScreen>,
    &make_screen<ConfigRadarCalibrationScreen>,
    &make_screen<ConfigLiftSwitchCalibrationScreen>,
    &make_screen<ConfigLintrelHiddenScreen>,
    &make_screen<ConfigFieldScreen>,
    &make_screen<ConfigFarmScreen>,
    &make_screen<ConfigClientScreen>,
    &make_screen<ConfigDisplayScreen>,
    &make_screen<ConfigDisplayBrightnessScreen>,
    &make_screen<ConfigFarmScreen>,
    &make_screen<ConfigClientScreen>,
    &make_screen<ConfigHiddenSystemScreen>,
    &make_screen<ConfigHiddenDiagScreen>,
    &make_screen<ConfigHiddenDiagScreen>,
    &make_screen<ConfigCalvexUltraScreen>,
    &make_screen<ConfigCalvexUltraEditScreen>,
    &make_screen<ConfigCalvexUltraAdvScreen>,
    &make_screen<ConfigLNMOrientationScreen>,
    &make_screen<ConfigSystemsScreen>,
    &make_screen<ConfigDataScreen>,
    &make_screen<ConfigDataImportScreen>,
    &make_screen<ConfigDataExportScreen>,
    &make_screen<ConfigDataDeleteScreen>,
    &make_screen<ConfigDataBackupScreen>,
    &make_screen<ConfigDataWebScreen>,
    &make_screen<ConfigAdvancedScreen>,
    &make_screen<ConfigDashViewScreen>,
    &make_screen<ConfigDashboardButtonsScreen>,
    &make_screen<ConfigDashboardLeftButtonsScreen>,
    &make_screen<ConfigDashboardMapButtonsScreen>,
    &make_screen<ConfigGPSRawLogScreen>,
    &make_screen<DownForceControlScreen>,
    &make_screen<LintrelKRotorControlScreen>,
    &make_screen<LintrelAdvSwathScreen>,
    &make_screen<LintrelDiagnosticsScreen>,
    &make_screen<NimbrelDiagnosticsScreen>,
    &make_screen<RecordBoundaryScreen>,
    &make_screen<SimulatedHeadlandsScreen>,
    &make_screen<TerravoExpressScreen>,
    &make_screen<TerravoParameterScreen>,
    &make_screen<GlimoraScreen>,
    &make_screen<WeatherControlScreen>,
    &make_screen<DashboardDUVSummary>,
    &make_screen<ConfigDiagnosticScreen>,
    &make_screen<ConfigDiagnosticLevelTwoAuxScreen>,
    &make_screen<ConfigDiagnosticLevelTwoBlowerControlScreen>,
    &make_screen<ConfigDiagnosticLevelTwoKvScreen>,
    &make_screen<ConfigDiagnosticLevelTwoFlowReducerScreen>,
    &make_screen<ConfigDiagnosticLevelTwoMeridoxOneScreen>,
    &make_screen<ConfigDiagnosticLevelTwoMeridoxTwoScreen>,
    &make_screen<ConfigDiagnosticLevelTwoLoadCellScreen>,
    &make_screen<ConfigDiagnosticLevelTwoRumScreen>,
    &make_screen<ConfigDiagnosticLevelTwoTkScreen>,
    &make_screen<ConfigDiagnosticLevelTwoSeedDataScreen>,
    &make_screen<ConfigDiagnosticLevelTwoRaveltScreen>,
    &make_screen<ConfigDiagnosticLevelTwoTessikFirmerScreen>,
    &make_screen<ConfigDiagnosticLevelTwoSrmScreen>,
    &make_screen<ConfigDiagnosticLevelTwoSystemsScreen>,
    &make_screen<ConfigDiagnosticLevelTwoKDoseOneScreen>,
    &make_screen<ConfigDiagnosticLevelTwoKDoseTwoScreen>,
    &make_screen<ConfigDiagnosticLevelTwoKRotorKSortScreen>,
    &make_screen<ConfigDiagnosticLevelTwoKRotorInsecticideScreen>,
    &make_screen<ConfigDiagnosticLevelTwoWprismScreen>,
    &make_screen<LintrelLiquidControlScreen>,
    &make_screen<ConfigLintrelLiquidCalibrationScreen>,
    &make_screen<ConfigAlertLintrelLiquidScreen>,
    &make_screen<ConfigSidedressModelScreen>,
    &make_screen<ConfigGPSOffsetCheckScreen>,
    &make_screen<ConfigCustomOutputsScreen>,
    &make_screen<ConfigKRotorSetupScreen>,
    &make_screen<ConfigRaveltSetupScreen>,
    &make_screen<KalvornAdvancedAppliedForceTestScreen>,
    &make_screen<KalvornAirPurgeTestScreen>,
    &make_screen<KalvornAppliedForceTestScreen>,
    &make_screen<KalvornTestScreen>,
    &make_screen<KalvornVoltageCurrentTestScreen>,
    &make_screen<LintrelTestScreen>,
    &make_screen<LintrelManualSwathTestScreen>,
    &make_screen<LintrelWiringTestScreen>,
    &make_screen<LintrelWiringTestResultsScreen>,
    &make_screen<LintrelVoltageTestScreen>,
    &make_screen<LintrelVoltageTestResultsScreen>,
    &make_screen<LintrelMotorStabilityTestScreen>,
    &make_screen<LintrelMotorStabilityTestResultsScreen>,
    &make_screen<LintrelOrientationTestScreen>,
    &make_screen<LintrelOrientationTestResultsScreen>,
    &make_screen<LintrelHydraulicMotorPurgeScreen>,
    &make_screen<WeightMgmtControlScreen>,
    &make_screen<WeightMgmtAutoSetupScreen>,
    &make_screen<WeightMgmtManualSetupScreen>,
    &make_screen<ConfigMFIScreen>,
    &make_screen<PlanterControlDiagScreen>,
    &make_screen<VacCCSDiagControlScreen>,
    &make_screen<VacCCSDiagControlScreen>,
    &make_screen<KRotorHealthCheckScreen>,
    &make_screen<KRotorVoltageCurrentNoLoadTestScreen>,
    &make_screen<KRotorVoltageCurrentLoadedTestScreen>,
    &make_screen<VelloxHealthChecksScreen>,
    &make_screen<VelloxVoltageCurrentTestScreen>,
    &make_screen<KDoseHealthChecksScreen>,
    &make_screen<KDoseManualTestScreen>,
    &make_screen<KDoseQuickTestScreen>,
    &make_screen<KDoseQuickTestSettingsScreen>,
    &make_screen<KDosePumpCalibrationScreen>,
    &make_screen<KDosePumpCalibrationSettingsScreen>,
    &make_screen<SystemHealthChecksScreen>,
    &make_screen<SystemVoltageCurrentTestScreen>,
    &make_screen<GyroZeroingScreen>,
    &make_screen<GyroAccelerometerTestScreen>,
    &make_screen<KRotorInsecticideHealthCheckScreen>,
    &make_screen<KRotorInsecticideVoltageCurrentTestScreen>,
    &make_screen<KRotorInsecticideCalibrationScreen>,
    &make_screen<SystemLogScreen>,
    &make_screen<Level2KalvornScreen>,
    &make_screen<Level2NimbrelScreen>,
    &make_screen<Level2PopulationScreen>,
    &make_screen<Level2SingulationScreen>,
    &make_screen<Level2RideQualityScreen>,
    &make_screen<Level2SRIScreen>,
    &make_screen<Level2PlacementScreen>,
    &make_screen<Level2VacuumScreen>,
    &make_screen<Level2EconomicLossScreen>,
    &make_screen<Level2KDoseMeridoxProductOneScreen>,
    &make_screen<Level2KDoseMeridoxProductTwoScreen>,
    &make_screen<ConfigKalvornHiddenScreen>,
    &make_screen<ConfigKalvornHealthChecksScreen>,
    &make_screen<ConfigDateTimeScreen>,
    &make_screen<ConfigPopulationScreen>,
    &make_screen<ConfigSoundScreen>,
    &make_screen<SwitchToggleTestScreen>,
    &make_screen<ConfigHiddenLoggingScreen>,
    &make_screen<RowSelectionScreen>,
    &make_screen<ConfigKalvornSpeedOverrideScreen>,
    &make_screen<ConfigLnmBumpHoldWizard>,
    &make_screen<ConfigRaveltRowOverrideScreen>,
    &make_screen<FirmerCalScreen>,
    &make_screen<ConfigSerialNumberScreen>,
    &make_screen<ConfigLiquidProductMixScreen>,
    &make_screen<KDoseSetupScreen>,
    &make_screen<KDoseAdvancedSetupScreen>,
    &make_screen<KDoseSetupAlertsScreen>,
    &make_screen<KDoseHDProductSetupScreen>,
    &make_screen<KDoseHDProductAdvancedSetupScreen>,
    &make_screen<KDoseHDProductPressureSensorSetupScreen>,
    &make_screen<KDoseMeridoxProductSetupScreen>,
    &make_screen<KDoseMeridoxProductAdvancedSetupScreen>,
    &make_screen<KDoseProductSetupPositionScreen>,
    &make_screen<KDoseProductSetupSwathScreen>,
    &make_screen<KDoseProductSetupSwathCoverageScreen>,
    &make_screen<KDoseHDControlScreen>,
    &make_screen<KDoseMeridoxControlScreen>,
    &make_screen<KDoseRateSetupScreen>,
    &make_screen<KDoseCalibrationsScreen>,
    &make_screen<KDoseProductSwathCalibrationScreen>,
    &make_screen<KDoseProductSetupFlowRateAdjustmentScreen>,
    &make_screen<MeridoxTargetRateScreen>,
    &make_screen<ConfigHiddenFakeBCMScreen>,
}};

}  // namespace

ScreenTable::~ScreenTable() { clear(); }

std::unique_ptr<BaseScreen> create_screen(int id) {
  if (!is_window_id(id)) return nullptr;
  ScreenFactory factory = kScreenFactories[static_cast<std::size_t>(id)];
  return factory != nullptr ? factory(id) : nullptr;
}

void ScreenTable::build(int id) {
  std::unique_ptr<BaseScreen> screen = create_screen(id);
  if (screen == nullptr) return;
  owned_.push_back(std::move(screen));
  table_[static_cast<std::size_t>(id)] = owned_.back().get();
}

void ScreenTable::build_first() {
  build(kDashboardWindow);
  build(kSplashWindow);
}

void ScreenTable::build_rest() {
  for (int id = 0; id < kWindowCount; ++id) {
    if (id == kDashboardWindow || id == kSplashWindow) continue;
    if (id == kSharedDashboardWindow) {
      table_[kSharedDashboardWindow] = table_[kDashboardWindow];
      continue;
    }
    build(id);
  }
}

void ScreenTable::clear() {
  table_.fill(nullptr);
  owned_.clear();
}

}  // namespace Gui
