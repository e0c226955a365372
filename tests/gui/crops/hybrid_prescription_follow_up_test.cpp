// A change of the active hybrids (an assignment, "None", a planted
// hybrid's delete) or the active crop's delete takes the current field's
// companion "S/" prescription off once its commit is applied; an "M/"
// prescription stays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/config_screen/field_setup_fixture.h"
#include "gui/crops/config_crops_tab_screen.h"
#include "gui/crops/config_edit_hybrid_screen.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::RyzelCrop;
using EditHybrid = ConfigEditHybridScreen;
using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;
using Drive = veltrin::config::PlanterConfig_Planter;

constexpr int kHybridList = 18;
constexpr int kEditHybrid = 19;
constexpr int kSetupTab = 11;
constexpr int kCrops = 32;

// Eight rows; Corn (active) with "P1" and "P2", P1 planting every row from
// slot 0 on a kSort drive; an inactive "Milo".
PlanterConfig planted_corn() {
  // The row count, the drive system and the hybrid's own assignment all describe one planted
  // state, which the paths below then change or delete.
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  config.mutable_planter()->set_drive_system(Drive::DRIVE_SYSTEM_KSORT);
  auto* corn = config.add_crop();
  corn->mutable_ryzel()->set_name("Corn");
  corn->mutable_ryzel()->set_type(RyzelCrop::TYPE_CORN);
  corn->set_active(true);
  for (const char* name : {"P1", "P2"}) {
    SeedHybrid* hybrid = corn->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(name);
    hybrid->mutable_ryzel()->set_id(-1);
    hybrid->set_lot_number("A");
  }
  // P1's planting is recorded on both sides: the hybrid carries its active slot and eight row
  // flags, and the crop's four-entry slot list holds P1's index 0 first, with -1 in the slots that
  // have no hybrid.
  corn->mutable_seed_hybrid(0)->set_active(0);
  corn->mutable_seed_hybrid(0)->set_rows(SeedHybrid::ASSIGNED_ROWS_ALL);
  for (int row = 0; row < 8; ++row) corn->mutable_seed_hybrid(0)->add_row_active(true);
  for (int slot : {0, -1, -1, -1}) corn->add_seed_active_index(slot);
  auto* milo = config.add_crop();
  milo->mutable_ryzel()->set_name("Milo");
  milo->mutable_ryzel()->set_type(RyzelCrop::TYPE_OTHER);
  milo->mutable_ryzel()->set_id(-1);
  return config;
}

class HybridPrescriptionTest : public FieldSetupTest {
 protected:
  // North, selected, with that prescription.
  void use_prescription(const std::string& name) {
    // The store is rebuilt on each call, because an earlier run may already have taken the
    // prescription off North.
    clear_store();
    fill_store(false, false);
    {
      // The lock lives only in this block, so settle_selection runs after the mutex is released.
      std::lock_guard<std::mutex> lock(cff_store().lock);
      for (pb::ClientConfig& client : *cff_store().config.mutable_client()) {
        for (pb::FarmConfig& farm : *client.mutable_farm()) {
          for (pb::FieldConfig& each : *farm.mutable_field()) {
            if (each.uuid() == kNorthUuid) each.set_prescription_name(name);
          }
        }
      }
    }
    settle_selection();
  }
  static EditHybrid& edit_hybrid(int slot, int editor) {
    return shown_from<EditHybrid>(kHybridList, kEditHybrid, slot, editor);
  }
  // The commits applied, then the store operations they asked for run.
  void apply_commits() {
    (*manager_)->accept_kept_commits();
    // The tick comes after the commits are accepted and before the store operations run, so
    // operations asked for by then are in place when they are run.
    gui_data()->tick();
    run_store_operations();
  }
  static std::string north_prescription() {
    pb::FieldConfig north;
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // A missing field fails here, even where the caller expects an empty name.
    EXPECT_TRUE(stored_field(kNorthUuid, &north));
    return north.prescription_name();
  }
};

TEST_F(HybridPrescriptionTest, AChangeOfTheActiveHybridsTakesOffOnlyACompanionPrescription) {
  struct Path {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Path> paths = {
      {"slot 1 assigned",
       [] {
         // Slot 1 is empty in planted_corn, so entering a choice there adds an assignment and
         // leaves P1 in slot 0.
         edit_hybrid(1, 0);
         tap_enter();
       }},
      {"slot 0 set to none",
       [] {
         EditHybrid& screen = edit_hybrid(0, EditHybrid::kChoiceList);
         SelectionWindow& editor = screen.selection_window();
         EditResult result;
         // "None" is the last row, so its index is taken from the row count and does not depend on
         // how many hybrids are listed.
         screen.apply_choice(nullptr, EditHybrid::kChoiceList, editor.row_count() - 1, nullptr, -1, &result);
       }},
      {"planted hybrid deleted",
       [] { edit_hybrid(0, 0).on_popup_answer(EditHybrid::kDeleteQuestion, 1); }},
      {"active crop deleted",
       [] {
         auto& crops = shown_from<ConfigCropsTabScreen>(kSetupTab, kCrops, -1, ConfigCropsTabScreen::kDeleteList);
         EditResult result;
         // The row has to be chosen before the question is answered, since the answer itself does
         // not say which crop is meant.
         crops.apply_choice(nullptr, ConfigCropsTabScreen::kDeleteList, 0, nullptr, -1, &result);
         crops.on_popup_answer(ConfigCropsTabScreen::kDeleteQuestion, 1);
       }},
  };
  for (const Path& path : paths) {
    // Each pair is the prescription before the change and the one expected after it, so the four
    // paths make eight runs.
    for (const auto& [prescription, kept] :
         std::vector<std::pair<std::string, std::string>>{{"S/Service Rx", ""}, {"M/Imported", "M/Imported"}}) {
      SCOPED_TRACE(std::string(path.name) + ", " + prescription);
      use_config(planted_corn());
      use_prescription(prescription);
      path.change();
      // Without this check the "M/" runs would also pass if the path had changed nothing, as their
      // prescription is expected to stay.
      ASSERT_EQ(committed().size(), 1u);
      // Nothing comes off before the commit is applied.
      run_store_operations();
      EXPECT_EQ(north_prescription(), prescription);
      apply_commits();
      EXPECT_EQ(north_prescription(), kept);
      // The screen is left before the next run replaces the configuration and the store under it.
      show_window(0, 0, 0, 1, -1);
    }
  }
}

}  // namespace
}  // namespace Gui::test
