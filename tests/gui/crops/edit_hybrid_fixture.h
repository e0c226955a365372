// The hybrid edit screen (window 19) shown from the hybrid list over a test
// configuration: a corn crop with two custom hybrids and a catalogue one,
// and taps on the editor's rows as the framework delivers them.
#pragma once

#include <string>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/crops/config_edit_hybrid_screen.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::RyzelCrop;
using EditHybrid = ConfigEditHybridScreen;
using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

inline constexpr int kEditHybridWindow = 19;
inline constexpr int kHybridListWindow = 18;

inline const SeedHybrid& first_p1(const PlanterConfig& config) {
  for (const auto& hybrid : config.crop(0).seed_hybrid()) {
    if (hybrid.ryzel().name() == "P1") return hybrid;
  }
  return SeedHybrid::default_instance();
}

// A corn crop with two custom hybrids ("P1", lot "A" twice) and the
// catalogue hybrid "Cat 9" selected when catalogue is set.
inline PlanterConfig edit_planter(
    bool catalogue = false, PlanterConfig_Planter::DriveSystem drive = PlanterConfig_Planter::DRIVE_SYSTEM_OTHER,
    PlanterConfig_VariableRate::KsortHybridMode mode = PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  config.mutable_planter()->set_drive_system(drive);
  config.mutable_variable_rate()->set_ksort_hybrid_mode(mode);
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Corn");
  crop->mutable_ryzel()->set_type(RyzelCrop::TYPE_CORN);
  crop->set_active(true);
  for (const char* name : {"P1", "P1", "Cat 9"}) {
    auto* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(name);
    hybrid->mutable_ryzel()->set_id(std::string(name) == "Cat 9" ? 9 : -1);
    hybrid->mutable_ryzel()->mutable_company()->set_name("Acme Seeds");
    hybrid->set_lot_number("A");
    hybrid->set_shape("Odd");
    hybrid->set_seeds_per_unit(90000);
    hybrid->set_seeds_per_pound(2000);
    hybrid->set_pounds_per_unit(45);
  }
  crop->set_seed_selected_index(catalogue ? 2 : 0);
  return config;
}

class EditHybridTest : public LintrelSetupTest {
 protected:
  // param2 is the editor opened after the show (the hybrid list asks for 1).
  EditHybrid& edit(const PlanterConfig& config = edit_planter(), int slot = 0, int editor = 0) {
    use_config(config);
    return shown<EditHybrid>(kEditHybridWindow, slot, editor, kHybridListWindow);
  }
  // The row's choice, then the item it asks for, as a tap does; the
  // choice's outcome in *out when given.
  static int choose(EditHybrid& screen, int row, EditResult* out = nullptr) {
    EditResult result;
    const int item = screen.selection_window().active_item();
    const int next = screen.apply_choice(nullptr, item, row, nullptr, -1, &result);
    if (out != nullptr) *out = result;
    if (next != item && screen.selection_window().active_item() == item) screen.select_item(next, -1, 0);
    return next;
  }
  static void enter_text(EditHybrid& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
};

}  // namespace Gui::test
