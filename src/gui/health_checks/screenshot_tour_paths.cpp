// The screenshot tour's file names.
#include "gui/health_checks/screenshot_tour_paths.h"

#include <cstddef>

#include "options/options.h"

namespace Gui {
namespace {

// A count above 1 needs a stem without ".png", since a whole name comes out the same for each
// index and would be listed repeatedly.
struct TourPictures {
  const char* folder;
  const char* stem;  // the name before the picture number, or the whole name
  int pictures;
};

constexpr char kDiagnose[] = "./log/screenshots/diagnose/";
constexpr char kSetup[] = "./log/screenshots/setup/";

// Repeats by hand the rows of diagnose_rows and setup_rows, in the same order and with the same
// counts, so a change there needs one here. The rows add up to 132 paths, 117 for diagnose and 15
// for setup.
constexpr TourPictures kTour[] = {
    {kDiagnose, "diagnose.png", 1},         {kDiagnose, "tk-diagnose.png", 1},
    {kDiagnose, "lintrel-diagnostics-", 2}, {kDiagnose, "srm-diagnose-", 15},
    {kDiagnose, "aux-diagnose-", 15},       {kDiagnose, "krotor-diagnose-", 15},
    {kDiagnose, "vellox-diagnose-", 15},    {kDiagnose, "kalvorn-diagnose-", 15},
    {kDiagnose, "systems-list-", 7},        {kDiagnose, "device-status-", 1},
    {kDiagnose, "kdose-product-1-", 15},    {kDiagnose, "kdose-product-2-", 15},
    {kSetup, "planter-setup.png", 1},       {kSetup, "gps-planter-setup.png", 1},
    {kSetup, "lintrel-setup.png", 1},       {kSetup, "motor-setup", 2},
    {kSetup, "swath-control-setup.png", 1}, {kSetup, "calibration.png", 1},
    {kSetup, "crop-setup.png", 1},          {kSetup, "kdose-setup.png", 1},
    {kSetup, "kdose-product-1.png", 1},     {kSetup, "kdose-product-2.png", 1},
    {kSetup, "kdose-product-adv-1.png", 1}, {kSetup, "kdose-product-adv-2.png", 1},
    {kSetup, "kdose-product-swath-1.png", 1}, {kSetup, "kdose-product-swath-2.png", 1},
};

// A numbered stem ends in "-" ("srm-diagnose-1st.png", "-2.png", ...); the
// motor setup's first picture has no number ("motor-setup.png", then
// "motor-setup-2.png").
std::string picture_name(const TourPictures& entry, int index) {
  const std::string stem = entry.stem;
  if (stem.ends_with(".png")) return stem;
  // The closing dash decides the form, not the count: index 14 of "srm-diagnose-" gives
  // "srm-diagnose-15.png", and "device-status-" with its single picture still becomes
  // "device-status-1st.png".
  const bool numbered = stem.ends_with("-");
  if (index == 0) return numbered ? stem + "1st.png" : stem + ".png";
  return (numbered ? stem : stem + "-") + std::to_string(index + 1) + ".png";
}

}  // namespace

// Works from the table alone, so unlike screenshot_file_names it builds no entries and creates no
// folders.
std::vector<std::string> screenshot_tour_paths() {
  std::vector<std::string> paths;
  if (opt::disable_screenshots != 0) return paths;
  for (const TourPictures& entry : kTour) {
    for (int index = 0; index < entry.pictures; ++index) paths.push_back(entry.folder + picture_name(entry, index));
  }
  return paths;
}

}  // namespace Gui
