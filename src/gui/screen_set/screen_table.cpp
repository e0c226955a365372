/*
 * Creates the screen objects from a constant list of factories indexed by window id, and keeps
 * them for lookup. Ownership and lookup are separate: owned_ holds each object once, while table_
 * maps an id to a plain pointer, which lets two ids lead to one object. build_first has to run
 * before build_rest, because the shared dashboard slot is copied from a slot that build_first
 * fills. clear empties both members, after which the two build steps can run again in the same
 * order.
 */
#include "gui/screen_set/screen_table.h"

#include "gui/crops/crops_screens.h"
#include "gui/dashboard/dashboard_screens.h"
#include "gui/dashboard_base/level_two/level2_screens.h"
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

// This id has no factory of its own, so create_screen returns null for it. Its slot in table_ is
// filled by build_rest with the dashboard's pointer instead.
constexpr int kSharedDashboardWindow = 1;

// Each instantiation is an ordinary function with the same signature, so its address fits in a
// ScreenFactory whatever class it makes. The class must derive from BaseScreen and have a
// constructor that accepts the window id. Objects are later deleted through the base pointer,
// which requires a virtual destructor in BaseScreen.
template <typename Screen>
std::unique_ptr<BaseScreen> make_screen(int id) {
  // The id is passed on because a class can serve more than one window: ConfigFarmScreen is made
  // for 50 and 54, and VacCCSDiagControlScreen for 137 and 138. Each of those windows gets a
  // separate object, unlike windows 0 and 1.
  return std::make_unique<Screen>(id);
}

using ScreenFactory = std::unique_ptr<BaseScreen> (*)(int id);

// One row of the factory list. Lookup goes by the row's position and never reads the id; the id is
// there so that the compile-time check can prove that position and window id agree.
struct ScreenEntry {
  int id;
  // May be null, which means that no object is created for the window. create_screen tests this
  // before the call, since calling a null function pointer is undefined.
  ScreenFactory factory;
};

// The class of each window id, in window-id order; null for window 1 (it
// shares window 0's object) and window 4 (none).
constexpr std::array<ScreenEntry, kWindowCount> kScreenEntries{{
    {0, &make_screen<DashboardScreen>},
    {1, nullptr},
    {2, &make_screen<NotesScreen>},
    {3, &make_screen<TouchscreenCalScreen>},
    {4, nullptr},
    {5, &make_screen<RowDetailsScreen>},
    {6, &make_screen<ReplayStatusScreen>},
    {7, &make_screen<DownForceCalScreen>},
    {8, &make_screen<SeedDiagnosticsScreen>},
    {9, &make_screen<SplashScreen>},
    {10, &make_screen<CounterDetailScreen>},
    {11, &make_screen<ConfigPlantTabScreen>},
    {12, &make_screen<ConfigCalvexUltraTestLogScreen>},
    {13, &make_screen<CalvexUltraPrintScreen>},
    {14, &make_screen<ConfigFieldMapTransferScreen>},
    {15, &make_screen<DeviceStatusScreen>},
    {16, &make_screen<ConfigAdvancedAdjustScreen>},
    {17, &make_screen<ConfigCalibrationScreen>},
    {18, &make_screen<ConfigHybridsScreen>},
    {19, &make_screen<ConfigEditHybridScreen>},
    {20, &make_screen<ConfigDownForceSetupScreen>},
    {21, &make_screen<ConfigPlanterScreen>},
    {22, &make_screen<ConfigGPSSetupScreen>},
    {23, &make_screen<ConfigGPSConfigurationScreen>},
    {24, &make_screen<ConfigGPSOffsetEditScreen>},
    {25, &make_screen<ConfigTractorModelScreen>},
    {26, &make_screen<ConfigLintrelScreen>},
    {27, &make_screen<ConfigLimitsScreen>},
    {28, &make_screen<ConfigKRotorInsecticideSetupScreen>},
    {29, &make_screen<ConfigKRotorInsecticideAdvancedScreen>},
    {30, &make_screen<ConfigKRotorInsecticideRowAdjustScreen>},
    {31, &make_screen<ConfigKRotorInsecticideControlScreen>},
    {32, &make_screen<ConfigCropsTabScreen>},
    {33, &make_screen<ConfigAlertEconomicsScreen>},
    {34, &make_screen<ConfigPlanterModelScreen>},
    {35, &make_screen<ConfigPlanterCustomTableScreen>},
    {36, &make_screen<ConfigSwathControlScreen>},
    {37, &make_screen<ConfigSwathControlStyleScreen>},
    {38, &make_screen<ConfigSwathCalibrationScreen>},
    {39, &make_screen<ConfigSwathCoverageScreen>},
    {40, &make_screen<ConfigMotorScreen>},
    {41, &make_screen<ConfigDriveMotorEditScreen>},
    {42, &make_screen<ConfigDriveMotorCalibrationScreen>},
    {43, &make_screen<ConfigHealthChecksScreen>},
    {44, &make_screen<ConfigLintrelLiquidMotorCalibrationScreen>},
    {45, &make_screen<ConfigSerialMotorEditScreen>},
    {46, &make_screen<ConfigRadarCalibrationScreen>},
    {47, &make_screen<ConfigLiftSwitchCalibrationScreen>},
    {48, &make_screen<ConfigLintrelHiddenScreen>},
    {49, &make_screen<ConfigFieldScreen>},
    {50, &make_screen<ConfigFarmScreen>},
    {51, &make_screen<ConfigClientScreen>},
    {52, &make_screen<ConfigDisplayScreen>},
    {53, &make_screen<ConfigDisplayBrightnessScreen>},
    {54, &make_screen<ConfigFarmScreen>},
    {55, &make_screen<ConfigClientScreen>},
    {56, &make_screen<ConfigHiddenSystemScreen>},
    {57, &make_screen<ConfigHiddenDiagScreen>},
    {58, &make_screen<ConfigHiddenDiagScreen>},
    {59, &make_screen<ConfigCalvexUltraScreen>},
    {60, &make_screen<ConfigCalvexUltraEditScreen>},
    {61, &make_screen<ConfigCalvexUltraAdvScreen>},
    {62, &make_screen<ConfigLNMOrientationScreen>},
    {63, &make_screen<ConfigSystemsScreen>},
    {64, &make_screen<ConfigDataScreen>},
    {65, &make_screen<ConfigDataImportScreen>},
    {66, &make_screen<ConfigDataExportScreen>},
    {67, &make_screen<ConfigDataDeleteScreen>},
    {68, &make_screen<ConfigDataBackupScreen>},
    {69, &make_screen<ConfigDataWebScreen>},
    {70, &make_screen<ConfigAdvancedScreen>},
    {71, &make_screen<ConfigDashViewScreen>},
    {72, &make_screen<ConfigDashboardButtonsScreen>},
    {73, &make_screen<ConfigDashboardLeftButtonsScreen>},
    {74, &make_screen<ConfigDashboardMapButtonsScreen>},
    {75, &make_screen<ConfigGPSRawLogScreen>},
    {76, &make_screen<DownForceControlScreen>},
    {77, &make_screen<LintrelKRotorControlScreen>},
    {78, &make_screen<LintrelAdvSwathScreen>},
    {79, &make_screen<LintrelDiagnosticsScreen>},
    {80, &make_screen<NimbrelDiagnosticsScreen>},
    {81, &make_screen<RecordBoundaryScreen>},
    {82, &make_screen<SimulatedHeadlandsScreen>},
    {83, &make_screen<TerravoExpressScreen>},
    {84, &make_screen<TerravoParameterScreen>},
    {85, &make_screen<GlimoraScreen>},
    {86, &make_screen<WeatherControlScreen>},
    {87, &make_screen<DashboardDUVSummary>},
    {88, &make_screen<ConfigDiagnosticScreen>},
    {89, &make_screen<ConfigDiagnosticLevelTwoAuxScreen>},
    {90, &make_screen<ConfigDiagnosticLevelTwoBlowerControlScreen>},
    {91, &make_screen<ConfigDiagnosticLevelTwoKvScreen>},
    {92, &make_screen<ConfigDiagnosticLevelTwoFlowReducerScreen>},
    {93, &make_screen<ConfigDiagnosticLevelTwoMeridoxOneScreen>},
    {94, &make_screen<ConfigDiagnosticLevelTwoMeridoxTwoScreen>},
    {95, &make_screen<ConfigDiagnosticLevelTwoLoadCellScreen>},
    {96, &make_screen<ConfigDiagnosticLevelTwoRumScreen>},
    {97, &make_screen<ConfigDiagnosticLevelTwoTkScreen>},
    {98, &make_screen<ConfigDiagnosticLevelTwoSeedDataScreen>},
    {99, &make_screen<ConfigDiagnosticLevelTwoRaveltScreen>},
    {100, &make_screen<ConfigDiagnosticLevelTwoTessikFirmerScreen>},
    {101, &make_screen<ConfigDiagnosticLevelTwoSrmScreen>},
    {102, &make_screen<ConfigDiagnosticLevelTwoSystemsScreen>},
    {103, &make_screen<ConfigDiagnosticLevelTwoKDoseOneScreen>},
    {104, &make_screen<ConfigDiagnosticLevelTwoKDoseTwoScreen>},
    {105, &make_screen<ConfigDiagnosticLevelTwoKRotorKSortScreen>},
    {106, &make_screen<ConfigDiagnosticLevelTwoKRotorInsecticideScreen>},
    {107, &make_screen<ConfigDiagnosticLevelTwoWprismScreen>},
    {108, &make_screen<LintrelLiquidControlScreen>},
    {109, &make_screen<ConfigLintrelLiquidCalibrationScreen>},
    {110, &make_screen<ConfigAlertLintrelLiquidScreen>},
    {111, &make_screen<ConfigSidedressModelScreen>},
    {112, &make_screen<ConfigGPSOffsetCheckScreen>},
    {113, &make_screen<ConfigCustomOutputsScreen>},
    {114, &make_screen<ConfigKRotorSetupScreen>},
    {115, &make_screen<ConfigRaveltSetupScreen>},
    {116, &make_screen<KalvornAdvancedAppliedForceTestScreen>},
    {117, &make_screen<KalvornAirPurgeTestScreen>},
    {118, &make_screen<KalvornAppliedForceTestScreen>},
    {119, &make_screen<KalvornTestScreen>},
    {120, &make_screen<KalvornVoltageCurrentTestScreen>},
    {121, &make_screen<LintrelTestScreen>},
    {122, &make_screen<LintrelManualSwathTestScreen>},
    {123, &make_screen<LintrelWiringTestScreen>},
    {124, &make_screen<LintrelWiringTestResultsScreen>},
    {125, &make_screen<LintrelVoltageTestScreen>},
    {126, &make_screen<LintrelVoltageTestResultsScreen>},
    {127, &make_screen<LintrelMotorStabilityTestScreen>},
    {128, &make_screen<LintrelMotorStabilityTestResultsScreen>},
    {129, &make_screen<LintrelOrientationTestScreen>},
    {130, &make_screen<LintrelOrientationTestResultsScreen>},
    {131, &make_screen<LintrelHydraulicMotorPurgeScreen>},
    {132, &make_screen<WeightMgmtControlScreen>},
    {133, &make_screen<WeightMgmtAutoSetupScreen>},
    {134, &make_screen<WeightMgmtManualSetupScreen>},
    {135, &make_screen<ConfigMFIScreen>},
    {136, &make_screen<PlanterControlDiagScreen>},
    {137, &make_screen<VacCCSDiagControlScreen>},
    {138, &make_screen<VacCCSDiagControlScreen>},
    {139, &make_screen<KRotorHealthCheckScreen>},
    {140, &make_screen<KRotorVoltageCurrentNoLoadTestScreen>},
    {141, &make_screen<KRotorVoltageCurrentLoadedTestScreen>},
    {142, &make_screen<VelloxHealthChecksScreen>},
    {143, &make_screen<VelloxVoltageCurrentTestScreen>},
    {144, &make_screen<KDoseHealthChecksScreen>},
    {145, &make_screen<KDoseManualTestScreen>},
    {146, &make_screen<KDoseQuickTestScreen>},
    {147, &make_screen<KDoseQuickTestSettingsScreen>},
    {148, &make_screen<KDosePumpCalibrationScreen>},
    {149, &make_screen<KDosePumpCalibrationSettingsScreen>},
    {150, &make_screen<SystemHealthChecksScreen>},
    {151, &make_screen<SystemVoltageCurrentTestScreen>},
    {152, &make_screen<GyroZeroingScreen>},
    {153, &make_screen<GyroAccelerometerTestScreen>},
    {154, &make_screen<KRotorInsecticideHealthCheckScreen>},
    {155, &make_screen<KRotorInsecticideVoltageCurrentTestScreen>},
    {156, &make_screen<KRotorInsecticideCalibrationScreen>},
    {157, &make_screen<SystemLogScreen>},
    {158, &make_screen<Level2KalvornScreen>},
    {159, &make_screen<Level2NimbrelScreen>},
    {160, &make_screen<Level2PopulationScreen>},
    {161, &make_screen<Level2SingulationScreen>},
    {162, &make_screen<Level2RideQualityScreen>},
    {163, &make_screen<Level2SRIScreen>},
    {164, &make_screen<Level2PlacementScreen>},
    {165, &make_screen<Level2VacuumScreen>},
    {166, &make_screen<Level2EconomicLossScreen>},
    {167, &make_screen<Level2KDoseMeridoxProductOneScreen>},
    {168, &make_screen<Level2KDoseMeridoxProductTwoScreen>},
    {169, &make_screen<ConfigKalvornHiddenScreen>},
    {170, &make_screen<ConfigKalvornHealthChecksScreen>},
    {171, &make_screen<ConfigDateTimeScreen>},
    {172, &make_screen<ConfigPopulationScreen>},
    {173, &make_screen<ConfigSoundScreen>},
    {174, &make_screen<SwitchToggleTestScreen>},
    {175, &make_screen<ConfigHiddenLoggingScreen>},
    {176, &make_screen<RowSelectionScreen>},
    {177, &make_screen<ConfigKalvornSpeedOverrideScreen>},
    {178, &make_screen<ConfigLnmBumpHoldWizard>},
    {179, &make_screen<ConfigRaveltRowOverrideScreen>},
    {180, &make_screen<FirmerCalScreen>},
    {181, &make_screen<ConfigSerialNumberScreen>},
    {182, &make_screen<ConfigLiquidProductMixScreen>},
    {183, &make_screen<KDoseSetupScreen>},
    {184, &make_screen<KDoseAdvancedSetupScreen>},
    {185, &make_screen<KDoseSetupAlertsScreen>},
    {186, &make_screen<KDoseHDProductSetupScreen>},
    {187, &make_screen<KDoseHDProductAdvancedSetupScreen>},
    {188, &make_screen<KDoseHDProductPressureSensorSetupScreen>},
    {189, &make_screen<KDoseMeridoxProductSetupScreen>},
    {190, &make_screen<KDoseMeridoxProductAdvancedSetupScreen>},
    {191, &make_screen<KDoseProductSetupPositionScreen>},
    {192, &make_screen<KDoseProductSetupSwathScreen>},
    {193, &make_screen<KDoseProductSetupSwathCoverageScreen>},
    {194, &make_screen<KDoseHDControlScreen>},
    {195, &make_screen<KDoseMeridoxControlScreen>},
    {196, &make_screen<KDoseRateSetupScreen>},
    {197, &make_screen<KDoseCalibrationsScreen>},
    {198, &make_screen<KDoseProductSwathCalibrationScreen>},
    {199, &make_screen<KDoseProductSetupFlowRateAdjustmentScreen>},
    {200, &make_screen<MeridoxTargetRateScreen>},
    {201, &make_screen<ConfigHiddenFakeBCMScreen>},
}};

// The position of the first entry whose id is not its position, or
// kWindowCount when every entry stands at its own id.
consteval int first_misplaced_entry() {
  // Runs only in the compiler, so the check costs nothing at start-up. If the rows of 5 and 6 were
  // swapped, position 5 would hold id 6 and the result would be 5. A row left out in the middle
  // shifts the later ones up and is found at the gap. A row missing at the end leaves a
  // zero-filled entry, whose id 0 differs from its position, so that is found too.
  for (int position = 0; position < kWindowCount; ++position) {
    if (kScreenEntries[static_cast<std::size_t>(position)].id != position) return position;
  }
  // This value cannot be mistaken for a misplaced row, as valid positions end at kWindowCount - 1.
  return kWindowCount;
}
// Without this guarantee create_screen would silently build the wrong class for an id. The last
// row is 201, so the assertion holds with kWindowCount at 202. Adding a window means raising that
// constant and adding the row at the matching position; doing only one of the two stops the build.
static_assert(first_misplaced_entry() == kWindowCount, "each screen entry stands at the position of its window id");

}  // namespace

// Uses the same path as an explicit clear, so the plain pointers are reset before the objects go.
// After an earlier clear both members are already empty and this does nothing.
ScreenTable::~ScreenTable() { clear(); }

// The caller owns the result, and each call makes a new object. Nothing is entered in a
// ScreenTable here, so an object obtained directly is independent of the one that at() returns for
// the same id.
std::unique_ptr<BaseScreen> create_screen(int id) {
  // Must come before the lookup: the cast below would turn a negative id into a huge index, and
  // std::array's operator[] is not obliged to check its range.
  if (!is_window_id(id)) return nullptr;
  ScreenFactory factory = kScreenEntries[static_cast<std::size_t>(id)].factory;
  // Passes the id through to the screen's constructor. Ids 1 and 4 take the null branch.
  return factory != nullptr ? factory(id) : nullptr;
}

// Creates one screen, takes ownership and publishes its pointer under the id. It should run once
// per id between two clears: a second run would replace the pointer in table_ while the earlier
// object stayed alive in owned_.
void ScreenTable::build(int id) {
  std::unique_ptr<BaseScreen> screen = create_screen(id);
  // An id without a factory leaves its slot as it was, which is null after construction or clear.
  // That is how window 4 comes to have no screen.
  if (screen == nullptr) return;
  // Growth of the vector moves the unique_ptrs but not the screens they point to, so pointers
  // already stored in table_ stay valid.
  owned_.push_back(std::move(screen));
  // Read back from owned_ because the local unique_ptr is null once it has been moved from.
  table_[static_cast<std::size_t>(id)] = owned_.back().get();
}

// Fills just these two slots; at() returns null for the other ids until build_rest has run. The
// dashboard built here is also the object that window 1 will share.
void ScreenTable::build_first() {
  build(kDashboardWindow);
  build(kSplashWindow);
}

// Goes through the ids in ascending order and completes the table. Together with build_first it
// leaves 200 objects in owned_ for 202 ids, because window 1 borrows its object and window 4 has
// none. It does not check for slots that are already filled, so it is meant to run once after
// build_first.
void ScreenTable::build_rest() {
  for (int id = 0; id < kWindowCount; ++id) {
    // These two exist already. Building them again would put new objects in their slots, and
    // pointers fetched from at() earlier would no longer match the table.
    if (id == kDashboardWindow || id == kSplashWindow) continue;
    if (id == kSharedDashboardWindow) {
      // Copies the pointer only and adds nothing to owned_, so the shared object has one owner and
      // is deleted once. If build_first had not run, this would copy null and window 1 would stay
      // empty.
      table_[kSharedDashboardWindow] = table_[kDashboardWindow];
      continue;
    }
    // Window 4 also comes through here; build finds no factory for it and returns without a
    // change.
    build(id);
  }
}

// Drops all screens and returns the table to its initial state. Pointers that callers took from
// at() dangle afterwards and must be forgotten by then.
void ScreenTable::clear() {
  // The lookup pointers go first, so a screen's destructor that asks the table for a screen gets
  // null and not a pointer to an object that is already deleted.
  table_.fill(nullptr);
  // Deletion goes through owned_ and not table_, where the dashboard appears under two ids and
  // would be deleted twice.
  owned_.clear();
}

}  // namespace Gui
