/*
 * Builds the tour's work list from two tables, first the diagnose screens and then the setup
 * screens. Each table row gives a window's factory, a file name pattern and a picture count, and
 * add_group turns it into one ScreenshotEntry with the group's folder in front of the pattern. The
 * list of file names is read from entries built the same way, so it follows the tables without
 * further work.
 */
#include "gui/health_checks/screenshot_tour_entries.h"

#include <glib/gstdio.h>

#include <memory>
#include <span>

#include "debuglog/debug_log.h"
#include "gui/window/screen_table.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr char kDiagnoseFolder[] = "./log/screenshots/diagnose/";
constexpr char kSetupFolder[] = "./log/screenshots/setup/";
constexpr int kScreenshotFolderMode = 0777;

// A row that gives just factory and pattern means one picture and no parameters. with_params is a
// separate flag because 0 and 0 is a real pair, as for kdose-product-1.png.
struct TourRow {
  ScreenshotEntry::Factory factory;
  const char* pattern;
  int32_t pictures = 1;
  bool with_params = false;
  int32_t param1 = 0;
  int32_t param3 = 0;
};

// A factory of the window's screen, of the class the window table gives it.
ScreenshotEntry::Factory window_screen(int32_t window) {
  // Captures the window number by value, as the factory is called after this function has
  // returned.
  return [window] { return create_screen(window); };
}

std::vector<TourRow> diagnose_rows() {
  return {
      {window_screen(88), "diagnose.png"},
      {window_screen(97), "tk-diagnose.png"},
      {window_screen(79), "lintrel-diagnostics-%s.png", 2},
      {window_screen(101), "srm-diagnose-%s.png", 15},
      {window_screen(89), "aux-diagnose-%s.png", 15},
      {window_screen(105), "krotor-diagnose-%s.png", 15},
      {window_screen(99), "vellox-diagnose-%s.png", 15},
      {window_screen(91), "kalvorn-diagnose-%s.png", 15},
      {window_screen(102), "systems-list-%s.png", 7},
      {window_screen(15), "device-status-%s.png"},
      {window_screen(103), "kdose-product-1-%s.png", 15},
      {window_screen(104), "kdose-product-2-%s.png", 15},
  };
}

std::vector<TourRow> setup_rows() {
  return {
      {window_screen(21), "planter-setup.png"},
      {window_screen(34), "gps-planter-setup.png"},
      {window_screen(26), "lintrel-setup.png"},
      {window_screen(40), "motor-setup-%s.png", 2},
      {window_screen(36), "swath-control-setup.png"},
      {window_screen(17), "calibration.png"},
      {window_screen(32), "crop-setup.png"},
      {window_screen(183), "kdose-setup.png"},
      {window_screen(186), "kdose-product-1.png", 1, true, 0, 0},
      {window_screen(186), "kdose-product-2.png", 1, true, 1, 0},
      {window_screen(187), "kdose-product-adv-1.png", 1, true, -1, 0},
      {window_screen(187), "kdose-product-adv-2.png", 1, true, -1, 1},
      {window_screen(192), "kdose-product-swath-1.png", 1, true, 0, 0},
      {window_screen(192), "kdose-product-swath-2.png", 1, true, 1, 0},
  };
}

void add_group(ScreenshotList& list, const char* folder, const std::vector<TourRow>& rows) {
  // An existing folder counts as success. On failure just this group is left out; the other one is
  // still tried.
  if (g_mkdir_with_parents(folder, kScreenshotFolderMode) != 0) {
    if (opt::d_window != 0) debug_printf(DLOG_TS "Failed to make screenshot directory %s\n", get_current_time_us(), folder);
    return;
  }
  for (const TourRow& row : rows) {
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

// Appends to names without clearing it. The temporary entries are built through add_group, so this
// call also creates the folders on disk.
void screenshot_file_names(std::vector<std::string>& names) {
  if (opt::disable_screenshots != 0) return;
  ScreenshotList entries;
  add_screenshot_entries(entries);
  for (const auto& entry : entries) {
    for (int32_t index = 0; index < entry->shot_count(); ++index) names.push_back(entry->file_name(index));
  }
}

}  // namespace Gui
