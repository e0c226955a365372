/*
 * Turns two fixed tables of screens into tour entries, the diagnose group before the setup group.
 * Each table row holds a factory, so building the list constructs no screen. The file names are
 * read from entries built the same way, so they follow the tour's order and leave out a group
 * whose folder fails; asking for names therefore also makes the folders.
 */
#include "gui/screen_set/screenshot_tour_entries.h"

#include <glib/gstdio.h>

#include <memory>
#include <span>

#include "debuglog/debug_log.h"
#include "gui/crops/crops_screens.h"
#include "gui/diagnostics/diagnostics_screens.h"
#include "gui/gps_swath/gps_swath_screens.h"
#include "gui/lintrel/lintrel_screens.h"
#include "gui/lintrel/setup/lintrel_diagnostics_screen.h"
#include "gui/liquid/liquid_screens.h"
#include "gui/planter_setup/calibrations/config_calibration_screen.h"
#include "gui/planter_setup/plant_tab/config_planter_model_screen.h"
#include "gui/planter_setup/plant_tab/config_planter_screen.h"
#include "gui/row_drives/config_motor_screen.h"
#include "gui/test_stand/test_stand_screens.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr char kDiagnoseFolder[] = "./log/screenshots/diagnose/";
constexpr char kSetupFolder[] = "./log/screenshots/setup/";
// The process umask still takes bits away: with 022 the folders get 0755.
constexpr int kScreenshotFolderMode = 0777;

// param1 and param3 reach the entry only when with_params is set, so a row that wants zeros passed
// must still set the flag.
struct TourRow {
  ScreenshotEntry::Factory factory;
  const char* pattern;
  int32_t pictures = 1;
  bool with_params = false;
  int32_t param1 = 0;
  int32_t param3 = 0;
};

// A factory of the screen class.
template <class Screen>
ScreenshotEntry::Factory screen_of(int32_t window) {
  // The id is captured by value because the lambda runs after this function has returned.
  return [window] { return std::unique_ptr<BaseScreen>(std::make_unique<Screen>(window)); };
}

// Row order is tour order. A row that names no count takes one picture; the rows with more than
// one have a %s in their pattern.
std::vector<TourRow> diagnose_rows() {
  return {
      {screen_of<ConfigDiagnosticScreen>(88), "diagnose.png"},
      {screen_of<ConfigDiagnosticLevelTwoTkScreen>(97), "tk-diagnose.png"},
      {screen_of<LintrelDiagnosticsScreen>(79), "lintrel-diagnostics-%s.png", 2},
      {screen_of<ConfigDiagnosticLevelTwoSrmScreen>(101), "srm-diagnose-%s.png", 15},
      {screen_of<ConfigDiagnosticLevelTwoAuxScreen>(89), "aux-diagnose-%s.png", 15},
      {screen_of<ConfigDiagnosticLevelTwoKRotorKSortScreen>(105), "krotor-diagnose-%s.png", 15},
      {screen_of<ConfigDiagnosticLevelTwoRaveltScreen>(99), "vellox-diagnose-%s.png", 15},
      {screen_of<ConfigDiagnosticLevelTwoKvScreen>(91), "kalvorn-diagnose-%s.png", 15},
      {screen_of<ConfigDiagnosticLevelTwoSystemsScreen>(102), "systems-list-%s.png", 7},
      {screen_of<DeviceStatusScreen>(15), "device-status-%s.png"},
      {screen_of<ConfigDiagnosticLevelTwoKDoseOneScreen>(103), "kdose-product-1-%s.png", 15},
      {screen_of<ConfigDiagnosticLevelTwoKDoseTwoScreen>(104), "kdose-product-2-%s.png", 15},
  };
}

// A screen that appears twice is told apart by its parameters: the kdose-product pair differs in
// param1 (0 and 1), the kdose-product-adv pair in param3. Separate file names keep the two from
// sharing a path.
std::vector<TourRow> setup_rows() {
  return {
      {screen_of<ConfigPlanterScreen>(21), "planter-setup.png"},
      {screen_of<ConfigPlanterModelScreen>(34), "gps-planter-setup.png"},
      {screen_of<ConfigLintrelScreen>(26), "lintrel-setup.png"},
      {screen_of<ConfigMotorScreen>(40), "motor-setup-%s.png", 2},
      {screen_of<ConfigSwathControlScreen>(36), "swath-control-setup.png"},
      {screen_of<ConfigCalibrationScreen>(17), "calibration.png"},
      {screen_of<ConfigCropsTabScreen>(32), "crop-setup.png"},
      {screen_of<KDoseSetupScreen>(183), "kdose-setup.png"},
      {screen_of<KDoseHDProductSetupScreen>(186), "kdose-product-1.png", 1, true, 0, 0},
      {screen_of<KDoseHDProductSetupScreen>(186), "kdose-product-2.png", 1, true, 1, 0},
      {screen_of<KDoseHDProductAdvancedSetupScreen>(187), "kdose-product-adv-1.png", 1, true, -1, 0},
      {screen_of<KDoseHDProductAdvancedSetupScreen>(187), "kdose-product-adv-2.png", 1, true, -1, 1},
      {screen_of<KDoseProductSetupSwathScreen>(192), "kdose-product-swath-1.png", 1, true, 0, 0},
      {screen_of<KDoseProductSetupSwathScreen>(192), "kdose-product-swath-2.png", 1, true, 1, 0},
  };
}

void add_group(ScreenshotList& list, const char* folder, const std::vector<TourRow>& rows) {
  // An existing folder also gives 0, so a repeated tour passes. On failure the group is skipped,
  // and the log line needs d_window.
  if (g_mkdir_with_parents(folder, kScreenshotFolderMode) != 0) {
    if (opt::d_window != 0) debug_printf(DLOG_TS "Failed to make screenshot directory %s\n", get_current_time_us(), folder);
    return;
  }
  for (const TourRow& row : rows) {
    // Plain joining, so the folder must end in a slash.
    auto entry = std::make_unique<ScreenshotEntry>(row.factory, std::string(folder) + row.pattern);
    entry->set_shot_count(row.pictures);
    if (row.with_params) entry->set_params(row.param1, row.param3);
    list.push_back(std::move(entry));
  }
}

}  // namespace

void add_screenshot_entries(ScreenshotList& list) {
  if (opt::disable_screenshots != 0) return;
  add_group(list, kDiagnoseFolder, diagnose_rows());
  add_group(list, kSetupFolder, setup_rows());
}

void screenshot_file_names(std::vector<std::string>& names) {
  if (opt::disable_screenshots != 0) return;
  // A local list, so the entries of a running tour stay untouched.
  ScreenshotList entries;
  add_screenshot_entries(entries);
  for (const auto& entry : entries) {
    for (int32_t index = 0; index < entry->shot_count(); ++index) names.push_back(entry->file_name(index));
  }
}

}  // namespace Gui
