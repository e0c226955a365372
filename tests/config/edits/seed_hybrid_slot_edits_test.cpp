// Planting a crop's seed hybrids: a hybrid into a slot with its tank and
// rows, the Others and complement rules, a catalogue hybrid as the only
// one, clearing every assignment, and slot tables the operations did not
// write themselves.
#include "config/edits/seed_hybrids/seed_hybrid_slot_edits.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "open_change.h"

namespace {

using veltrin::config::AssignedRows;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;
using veltrin::config::PlanterConfig_Crop_SeedHybrid;
using veltrin::config::RyzelCrop;
using veltrin::config::ValidationResult;
using Rows = PlanterConfig_Crop_SeedHybrid;

// Eight rows split into a left half of indices 0 to 3 and a right half of 4 to 7, the same bounds
// the fixture uses for its row flags.
constexpr uint32_t kSlotTestRows = 8;
// Passed wherever the row option is not custom. It has static storage, so the default argument of
// assign can bind a reference to it.
const std::array<bool, 54> kNoCustomRows{};

// The defaults describe a hybrid that is in the list but not planted, so a test can write just
// {"B"} for a candidate that is still free.
struct PlantedHybrid {
  std::string name;
  int32_t slot = -1;
  uint32_t tank = 0;
  AssignedRows rows = Rows::ASSIGNED_ROWS_NONE;
};

// An 8-row planter with an active corn crop and a soybean crop, each with
// the hybrids (lot "L", 2000 seeds per pound), the slot table naming the
// planted ones.
PlanterConfig planter_with_hybrids(const std::vector<PlantedHybrid>& corn, const std::vector<PlantedHybrid>& beans) {
  PlanterConfig config = config_with_crops({{RyzelCrop::TYPE_CORN, "Corn"}, {RyzelCrop::TYPE_BEANS, "Soybeans"}}, 0);
  config.mutable_planter()->set_num_rows(kSlotTestRows);
  const auto fill = [](PlanterConfig_Crop& crop, const std::vector<PlantedHybrid>& hybrids) {
    // Every crop starts with four empty slots; -1 marks a slot without a hybrid.
    for (int s = 0; s < 4; ++s) crop.add_seed_active_index(-1);
    for (const PlantedHybrid& planted : hybrids) {
      auto* hybrid = crop.add_seed_hybrid();
      hybrid->mutable_ryzel()->set_name(planted.name);
      hybrid->set_lot_number("L");
      hybrid->set_seeds_per_pound(2000.0);
      hybrid->set_active(planted.slot);
      hybrid->set_active_tank(planted.tank);
      hybrid->set_rows(planted.rows);
      // Writes all 54 flags whatever the planter's size. For the option covering all rows even
      // those past the eighth are true, left gives 0 to 3 and right 4 to 7. With any other option
      // every flag stays false, including Others, whose rows the fixture does not work out.
      for (uint32_t row = 0; row < 54; ++row) {
        hybrid->add_row_active(planted.rows == Rows::ASSIGNED_ROWS_ALL ||
                               (planted.rows == Rows::ASSIGNED_ROWS_LEFT && row < 4) ||
                               (planted.rows == Rows::ASSIGNED_ROWS_RIGHT && row >= 4 && row < kSlotTestRows));
      }
      // The hybrid was just appended, so size - 1 is its index. This keeps the slot table in
      // agreement with the active slot set on the hybrid above.
      if (planted.slot >= 0) crop.set_seed_active_index(planted.slot, crop.seed_hybrid_size() - 1);
    }
  };
  fill(*config.mutable_crop(0), corn);
  fill(*config.mutable_crop(1), beans);
  return config;
}

// The crop of that type: corn, soybeans, or a missing one.
const char* slot_test_crop_name(RyzelCrop::Type crop) {
  // The fallback name belongs to no crop in the fixture, so any other type makes the lookup fail.
  if (crop == RyzelCrop::TYPE_CORN) return "Corn";
  return crop == RyzelCrop::TYPE_BEANS ? "Soybeans" : "Oats";
}

// Fixes the lot to "L", which matches every hybrid the fixture adds. The complement flag comes
// before the custom rows here but last in the operation itself, so take care with the order when
// adding an argument.
ValidationResult assign(const OpenChange& change, RyzelCrop::Type crop, unsigned slot, unsigned tank, const char* name,
                        AssignedRows rows, bool complement = false, const std::array<bool, 54>& custom = kNoCustomRows,
                        bool* changed = nullptr) {
  return veltrin::config::set_crop_active_seed_hybrid(change.handle(), crop, slot_test_crop_name(crop), slot, tank,
                                                      name, "L", rows, custom, changed, complement);
}

// Copies the table into a vector so that a comparison also covers its length, which tells four
// empty slots from a table that was cleared.
std::vector<int32_t> slot_table(const veltrin::config::PlanterConfig_CTCrop& crop) {
  return {crop.seed_active_index().begin(), crop.seed_active_index().end()};
}

// The slot range ends at 3, and the first case breaks both the slot and the crop to pin which
// check comes first. The wording follows the crop: hybrid for corn, variety for soybeans. Others
// is refused for B because A already has it in another slot, and for Bean because no other slot
// has rows to take the rest of.
TEST(SeedHybridSlotEditsTest, Refusals) {
  const PlanterConfig current =
      planter_with_hybrids({{"A", 0, 0, Rows::ASSIGNED_ROWS_OTHERS}, {"B"}}, {{"Bean", 0, 0, Rows::ASSIGNED_ROWS_ALL}});
  const struct {
    RyzelCrop::Type crop;
    unsigned slot;
    const char* name;
    AssignedRows rows;
    const char* refusal;
  } cases[] = {
      {RyzelCrop::TYPE_OTHER, 4, "A", Rows::ASSIGNED_ROWS_ALL, "Invalid hybrid index"},  // before the lookup
      {RyzelCrop::TYPE_OTHER, 0, "A", Rows::ASSIGNED_ROWS_ALL, "Invalid crop"},
      {RyzelCrop::TYPE_CORN, 0, "Z", Rows::ASSIGNED_ROWS_ALL, "The specified seed hybrid could not be found."},
      {RyzelCrop::TYPE_BEANS, 0, "Z", Rows::ASSIGNED_ROWS_ALL, "The specified seed variety could not be found."},
      {RyzelCrop::TYPE_CORN, 1, "B", Rows::ASSIGNED_ROWS_OTHERS,
       "The Others option cannot be specified on more than one hybrid at a time."},
      {RyzelCrop::TYPE_BEANS, 0, "Bean", Rows::ASSIGNED_ROWS_OTHERS,
       "You must assign active rows for another variety before selecting the Others option."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    OpenChange change(current);
    EXPECT_EQ(assign(change, c.crop, c.slot, 0, c.name, c.rows).message, c.refusal);
    // Refusals that come after the crop and hybrid were found must leave the change set as empty
    // as the early ones.
    EXPECT_TRUE(change.release().empty());
  }
}

// A hybrid entry holds a single slot, so planting A in slot 1 while it occupies slot 0 needs a
// second entry. The copy is appended at index 1, and the table goes from 0, -1, -1, -1 to 0, 1,
// -1, -1.
TEST(SeedHybridSlotEditsTest, TheHybridOfAnotherSlotIsPlantedAsACopy) {
  OpenChange change(planter_with_hybrids({{"A", 0, 0, Rows::ASSIGNED_ROWS_LEFT}}, {}));
  const ValidationResult result = assign(change, RyzelCrop::TYPE_CORN, 1, 0, "A", Rows::ASSIGNED_ROWS_RIGHT);
  EXPECT_TRUE(result.ok) << result.message;
  const auto& crop = change.tree().crop(0);
  ASSERT_EQ(crop.seed_hybrid_size(), 2);
  EXPECT_EQ(slot_table(crop), (std::vector<int32_t>{0, 1, -1, -1}));
  EXPECT_EQ(crop.seed_hybrid(0).active(), 0);
  EXPECT_EQ(crop.seed_hybrid(0).rows(), Rows::ASSIGNED_ROWS_LEFT);
  // The copy takes over the name, lot and seed size, but has its own slot and rows; the checks
  // above show that the original kept its slot and its left half.
  const auto& copy = crop.seed_hybrid(1);
  EXPECT_EQ(copy.ryzel().name(), "A");
  EXPECT_EQ(copy.lot_number(), "L");
  EXPECT_EQ(copy.seeds_per_pound(), 2000.0);
  EXPECT_EQ(copy.active(), 1);
  EXPECT_EQ(copy.rows(), Rows::ASSIGNED_ROWS_RIGHT);
}

// Only the tank differs, from 0 to 1, so the entry is updated in place. Treating the new tank like
// a new slot would leave a second copy of A in the list.
TEST(SeedHybridSlotEditsTest, AnotherTankInTheSameSlotKeepsTheEntry) {
  OpenChange change(planter_with_hybrids({{"A", 0, 0, Rows::ASSIGNED_ROWS_ALL}}, {}));
  EXPECT_TRUE(assign(change, RyzelCrop::TYPE_CORN, 0, 1, "A", Rows::ASSIGNED_ROWS_ALL).ok);
  const auto& crop = change.tree().crop(0);
  ASSERT_EQ(crop.seed_hybrid_size(), 1);
  EXPECT_EQ(crop.seed_hybrid(0).active_tank(), 1u);
  EXPECT_EQ(slot_table(crop), (std::vector<int32_t>{0, -1, -1, -1}));
}

TEST(SeedHybridSlotEditsTest, TheComplementFlagGivesTheOtherHybridTheRestOfTheRows) {
  // Only the planter's eight rows are set, not all 54. The custom case expects this to be stored
  // as the option for all rows, so that check has to go by the planter's row count.
  std::array<bool, 54> all_rows{};
  for (uint32_t row = 0; row < kSlotTestRows; ++row) all_rows[row] = true;
  // An empty name clears the slot instead of looking up a hybrid. The last two columns give the
  // options expected for A in slot 0 and B in slot 1 afterwards: when A takes every row B has
  // none, and when A is cleared B gets them all.
  const struct {
    const char* name;
    AssignedRows rows;
    std::array<bool, 54> custom;
    AssignedRows first_after;
    AssignedRows second_after;
  } cases[] = {
      {"A", Rows::ASSIGNED_ROWS_LEFT, kNoCustomRows, Rows::ASSIGNED_ROWS_LEFT, Rows::ASSIGNED_ROWS_RIGHT},
      {"A", Rows::ASSIGNED_ROWS_CUSTOM, all_rows, Rows::ASSIGNED_ROWS_ALL, Rows::ASSIGNED_ROWS_NONE},
      {"", Rows::ASSIGNED_ROWS_NONE, kNoCustomRows, Rows::ASSIGNED_ROWS_NONE, Rows::ASSIGNED_ROWS_ALL},  // cleared
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    OpenChange change(
        planter_with_hybrids({{"A", 0, 0, Rows::ASSIGNED_ROWS_LEFT}, {"B", 1, 0, Rows::ASSIGNED_ROWS_RIGHT}}, {}));
    const ValidationResult result = assign(change, RyzelCrop::TYPE_CORN, 0, 0, c.name, c.rows, true, c.custom);
    EXPECT_TRUE(result.ok) << result.message;
    const auto& crop = change.tree().crop(0);
    EXPECT_EQ(crop.seed_hybrid(0).rows(), c.first_after);
    EXPECT_EQ(crop.seed_hybrid(1).rows(), c.second_after);
    // Clearing one slot empties its entry but does not shorten the table, so the other slots keep
    // their positions.
    EXPECT_EQ(crop.seed_active_index_size(), 4);
  }
}

// B takes slot 0 from A. A stays in the list but must lose its slot, its row option and its row
// flags together; flags left true would still claim rows for a hybrid that is not planted.
TEST(SeedHybridSlotEditsTest, AReplacedOccupantPlantsNoRow) {
  OpenChange change(planter_with_hybrids({{"A", 0, 0, Rows::ASSIGNED_ROWS_ALL}, {"B"}}, {}));
  bool changed = false;
  const ValidationResult result =
      assign(change, RyzelCrop::TYPE_CORN, 0, 0, "B", Rows::ASSIGNED_ROWS_LEFT, false, kNoCustomRows, &changed);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_TRUE(changed);
  const auto& replaced = change.tree().crop(0).seed_hybrid(0);
  EXPECT_EQ(replaced.active(), -1);
  EXPECT_EQ(replaced.rows(), Rows::ASSIGNED_ROWS_NONE);
  // Clearing writes 54 false flags and not an empty list, and the size has to hold before the loop
  // can index it.
  ASSERT_EQ(replaced.row_active_size(), 54);
  for (int row = 0; row < 54; ++row) EXPECT_FALSE(replaced.row_active(row)) << row;
  // Slot 0 now holds 1, the index of B in the hybrid list.
  EXPECT_EQ(slot_table(change.tree().crop(0)), (std::vector<int32_t>{1, -1, -1, -1}));
}

TEST(SeedHybridSlotEditsTest, TheRowMapBoolReportsOnlyForTheActiveCrop) {
  const PlanterConfig current =
      planter_with_hybrids({{"A", 0, 0, Rows::ASSIGNED_ROWS_ALL}}, {{"Bean", 0, 0, Rows::ASSIGNED_ROWS_ALL}, {"Pea"}});
  {
    OpenChange change(current);
    // Starts as true so that the false expected below must have been written by the operation.
    bool changed = true;
    EXPECT_TRUE(
        assign(change, RyzelCrop::TYPE_CORN, 0, 0, "A", Rows::ASSIGNED_ROWS_ALL, false, kNoCustomRows, &changed).ok);
    EXPECT_FALSE(changed);  // the same rows
  }
  OpenChange change(current);
  // Soybeans is not the active crop, so the caller's value has to survive even though the planted
  // variety changes from Bean to Pea.
  bool untouched = true;
  EXPECT_TRUE(
      assign(change, RyzelCrop::TYPE_BEANS, 0, 0, "Pea", Rows::ASSIGNED_ROWS_ALL, false, kNoCustomRows, &untouched).ok);
  EXPECT_TRUE(untouched);
}

// The stored table and the hybrid disagree: entry 0 points at A, but A claims slot 7, outside the
// range 0 to 3. Planting B has to pass over that entry without using 7 as an index, and then put
// B, index 1, into slot 0.
TEST(SeedHybridSlotEditsTest, AnEntryWhoseHybridHasNoPlantingSlotIsSkipped) {
  PlanterConfig current = planter_with_hybrids({{"A"}, {"B"}}, {});
  // Written by no operation: entry 0 names a hybrid whose slot is 7.
  current.mutable_crop(0)->mutable_seed_hybrid(0)->set_active(7);
  // The first argument is the slot and the second the index of the hybrid, here A.
  current.mutable_crop(0)->set_seed_active_index(0, 0);
  OpenChange change(current);
  const ValidationResult result = assign(change, RyzelCrop::TYPE_CORN, 0, 0, "B", Rows::ASSIGNED_ROWS_ALL);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_EQ(slot_table(change.tree().crop(0)), (std::vector<int32_t>{1, -1, -1, -1}));
}

// The stored P1197 differs in catalogue id and has no lot number, but its name matches. It is
// therefore updated in place with id 301 and company 7, and the list stays at three entries
// instead of gaining a fourth. It then gets slot 0 and all rows, while A and B are unplanted.
TEST(SeedHybridSlotEditsTest, ACatalogueHybridBecomesTheOnlyPlantedOne) {
  PlanterConfig current =
      planter_with_hybrids({{"A", 0, 0, Rows::ASSIGNED_ROWS_LEFT}, {"B", 1, 0, Rows::ASSIGNED_ROWS_RIGHT}}, {});
  auto* hand_entered = current.mutable_crop(0)->add_seed_hybrid();
  hand_entered->mutable_ryzel()->set_name("P1197");  // no lot number, another catalogue id
  OpenChange change(current);
  // The name is left unset, so the crop is found by its type alone.
  RyzelCrop corn;
  corn.set_type(RyzelCrop::TYPE_CORN);
  const ValidationResult result = veltrin::config::select_ryzel_seed_hybrid(change.handle(), corn, 301, 7, "P1197");
  EXPECT_TRUE(result.ok) << result.message;
  const auto& crop = change.tree().crop(0);
  ASSERT_EQ(crop.seed_hybrid_size(), 3);
  const auto& chosen = crop.seed_hybrid(2);
  EXPECT_EQ(chosen.ryzel().id(), 301);
  EXPECT_EQ(chosen.ryzel().company().id(), 7);
  EXPECT_EQ(chosen.active(), 0);
  EXPECT_EQ(chosen.rows(), Rows::ASSIGNED_ROWS_ALL);
  EXPECT_EQ(crop.seed_hybrid(0).active(), -1);
  EXPECT_EQ(crop.seed_hybrid(1).rows(), Rows::ASSIGNED_ROWS_NONE);
  // The table is rebuilt with a single entry for slot 0, unlike the assignments to one slot, which
  // keep all four.
  EXPECT_EQ(slot_table(crop), (std::vector<int32_t>{2}));
}

// The clearing covers the inactive soybean crop as well as the active corn crop, and a hybrid in
// slot 2 as well as one in slot 0.
TEST(SeedHybridSlotEditsTest, ClearingEmptiesEverySlotTable) {
  OpenChange change(
      planter_with_hybrids({{"A", 0, 0, Rows::ASSIGNED_ROWS_ALL}}, {{"Bean", 2, 1, Rows::ASSIGNED_ROWS_ALL}}));
  bool changed = false;
  EXPECT_TRUE(veltrin::config::clear_seed_hybrid_assignments(change.handle(), &changed).ok);
  EXPECT_TRUE(changed);
  for (int c = 0; c < 2; ++c) {
    const auto& crop = change.tree().crop(c);
    // The table itself becomes empty; it is not refilled with four -1 entries, so code reading it
    // has to cope with a table that has no slots.
    EXPECT_EQ(crop.seed_active_index_size(), 0);
    EXPECT_EQ(crop.seed_hybrid(0).active(), -1);
    EXPECT_EQ(crop.seed_hybrid(0).rows(), Rows::ASSIGNED_ROWS_NONE);
  }
  // Both crops are cleared within the one open change set, so there is a single change to commit.
  EXPECT_EQ(change.release().size(), 1u);
}

}  // namespace
