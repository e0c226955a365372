// The seed hybrid list of a crop: adding, editing, removing and selecting
// hybrids and their seed size, read through the open change set's tree.
#include "config/edits/seed_hybrids/seed_hybrid_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "open_change.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop_SeedHybrid;
using veltrin::config::RyzelCrop;
using veltrin::config::ValidationResult;

// The hybrid operations are told which crop to work on by a RyzelCrop value and not by an index.
// The name may be empty, which one test uses to look up a crop by type alone.
RyzelCrop named_crop(RyzelCrop::Type type, const std::string& name) {
  RyzelCrop crop;
  crop.set_type(type);
  crop.set_name(name);
  return crop;
}

const RyzelCrop kCornCrop = named_crop(RyzelCrop::TYPE_CORN, "Corn");

// Corn (active) with the hybrids (name, lot, catalogue id), and Soybeans.
PlanterConfig corn_with_hybrids(const std::vector<std::tuple<std::string, std::string, int32_t>>& hybrids) {
  PlanterConfig config = config_with_crops({{RyzelCrop::TYPE_CORN, "Corn"}, {RyzelCrop::TYPE_BEANS, "Soybeans"}}, 0);
  for (const auto& [name, lot, id] : hybrids) {
    auto* hybrid = config.mutable_crop(0)->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(name);
    // The tests use -1 for a hybrid entered by hand and a positive id for one from the catalogue.
    // The difference matters to editing, which refuses to rename a catalogue hybrid.
    hybrid->mutable_ryzel()->set_id(id);
    hybrid->set_lot_number(lot);
  }
  return config;
}

// Joins name and lot in list order, so one comparison checks the sorting, the count and both parts
// of a hybrid's identity. A hybrid without a lot number reads as "Zed/".
std::vector<std::string> hybrid_names(const veltrin::config::PlanterConfig_CTCrop& crop) {
  std::vector<std::string> names;
  for (int i = 0; i < crop.seed_hybrid_size(); ++i) {
    names.push_back(crop.seed_hybrid(i).ryzel().name() + "/" + crop.seed_hybrid(i).lot_number());
  }
  return names;
}

// Name and lot number together identify a hybrid: P1197 with lot L1 is a duplicate, while P1197
// with L2 or with an empty lot is a new entry. A null lot is refused where an empty one is
// accepted; for the name, null, empty and "None" are all refused.
TEST(SeedHybridEditsTest, AddingChecksTheNameAndLotNumber) {
  const struct {
    const char* name;
    const char* lot;
    const char* refusal;
  } cases[] = {
      {"None", "L1", "Invalid name and lot number"},
      {"", "L1", "Invalid name and lot number"},
      {nullptr, "L1", "Invalid name and lot number"},
      {"P1197", nullptr, "Invalid name and lot number"},
      {"P1197", "L1", "Duplicate seed hybrid"},
      {"P1197", "", ""},  // an empty lot number is one
      {"P1197", "L2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.name ? c.name : "null") << "/" << (c.lot ? c.lot : "null"));
    OpenChange change(corn_with_hybrids({{"P1197", "L1", -1}}));
    bool duplicate = false;
    const ValidationResult result =
        veltrin::config::add_seed_hybrid(change.handle(), kCornCrop, -1, c.name, c.lot, 4, nullptr, &duplicate);
    EXPECT_EQ(result.message, c.refusal);
    // The flag lets a caller tell a duplicate from the other refusals without comparing messages,
    // so it must stay false for an invalid name or lot.
    EXPECT_EQ(duplicate, std::string(c.refusal) == "Duplicate seed hybrid");
    // An accepted hybrid yields one change on release, and a refusal must leave nothing behind to
    // commit.
    EXPECT_EQ(change.release().size(), result.ok ? 1u : 0u);
  }
}

// Both crops already hold "Zed", so the new "Able" has to sort ahead of it to index 0 and the
// selection must point there. The soybean case passes an empty crop name and still finds the crop
// by its type. The default seeds per unit depends on the crop: 80000 for corn, 140000 for beans.
TEST(SeedHybridEditsTest, AnAddedHybridIsSortedInSelectedAndSizedForItsCrop) {
  const struct {
    RyzelCrop crop;
    uint32_t seeds_per_unit;
  } cases[] = {{kCornCrop, 80000}, {named_crop(RyzelCrop::TYPE_BEANS, ""), 140000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seeds_per_unit);
    PlanterConfig current = corn_with_hybrids({});
    current.mutable_crop(1)->add_seed_hybrid()->mutable_ryzel()->set_name("Zed");
    current.mutable_crop(0)->add_seed_hybrid()->mutable_ryzel()->set_name("Zed");
    OpenChange change(current);
    // The duplicate flag is optional; a null pointer is accepted here.
    const ValidationResult result =
        veltrin::config::add_seed_hybrid(change.handle(), c.crop, 55, "Able", "L", 9, "Seeds Co", nullptr);
    EXPECT_TRUE(result.ok) << result.message;
    const int index = c.crop.type() == RyzelCrop::TYPE_CORN ? 0 : 1;
    const auto& crop = change.tree().crop(index);
    EXPECT_EQ(hybrid_names(crop), (std::vector<std::string>{"Able/L", "Zed/"}));
    EXPECT_EQ(crop.seed_selected_index(), 0u);
    const auto& hybrid = crop.seed_hybrid(0);
    EXPECT_EQ(hybrid.ryzel().id(), 55);
    EXPECT_EQ(hybrid.ryzel().company().id(), 9);
    EXPECT_EQ(hybrid.ryzel().company().name(), "Seeds Co");
    EXPECT_EQ(hybrid.seeds_per_unit(), c.seeds_per_unit);
  }
}

// The first two hybrids share name and lot, so an edit has to change both. A null string or a
// negative number leaves that value as it is. Renaming Hand to Cat is refused because the lot
// stays L1 and Cat/L1 exists.
TEST(SeedHybridEditsTest, EditingRenamesRelotsAndResizesEveryMatch) {
  const PlanterConfig current = corn_with_hybrids({{"Hand", "L1", -1}, {"Hand", "L1", -1}, {"Cat", "L1", 12}});
  const struct {
    const char* old_name;
    const char* new_name;
    const char* new_lot;
    int seeds_per_unit;
    const char* refusal;
    // Kept apart from the refusal because an edit can succeed without writing: giving a hybrid the
    // name and lot it already has returns ok and leaves no change.
    bool writes;
  } cases[] = {
      {"Hand", "None", nullptr, -1, "The name cannot be blank or \"None\".", false},
      {"Hand", "", nullptr, -1, "The name cannot be blank or \"None\".", false},
      {"Hand", "Cat", nullptr, -1,
       "This name is already in use. Please choose a different name or assign a different lot number.", false},
      {"Cat", "Kitten", nullptr, -1, "This name cannot be modified.", false},
      {"Gone", "New", nullptr, -1, "Invalid seed hybrid", false},
      {"Hand", "Hand", "L1", -1, "", false},  // its own name and lot: nothing new
      {"Cat", nullptr, "L9", -1, "", true},   // a catalogue hybrid keeps its name, not its lot
      {"Hand", "Renamed", nullptr, 90000, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.old_name << " -> " << (c.new_name ? c.new_name : "null"));
    // A fresh change set for each case, so a rename made by one case cannot affect the lookup in
    // the next.
    OpenChange change(current);
    const ValidationResult result = veltrin::config::edit_seed_hybrid(
        change.handle(), kCornCrop, c.old_name, "L1", c.new_name, c.new_lot, nullptr, c.seeds_per_unit, -1.0, -1.0);
    EXPECT_EQ(result.message, c.refusal);
    EXPECT_EQ(change.release().size(), c.writes ? 1u : 0u);
  }
  // Runs the last edit again to look at its content. Both Hand entries are renamed and the list is
  // sorted again, so Cat moves to index 0 and the renamed pair to 1 and 2.
  OpenChange change(current);
  EXPECT_TRUE(veltrin::config::edit_seed_hybrid(change.handle(), kCornCrop, "Hand", "L1", "Renamed", nullptr, "Flat",
                                                90000, -1.0, -1.0)
                  .ok);
  const auto& crop = change.tree().crop(0);
  EXPECT_EQ(hybrid_names(crop), (std::vector<std::string>{"Cat/L1", "Renamed/L1", "Renamed/L1"}));
  // Index 2 is the second of the two matches, so this fails if the shape and the seeds per unit
  // were set only on the first.
  EXPECT_EQ(crop.seed_hybrid(2).shape(), "Flat");
  EXPECT_EQ(crop.seed_hybrid(2).seeds_per_unit(), 90000u);
}

TEST(SeedHybridEditsTest, RemovingTakesEveryMatchAndReportsAPlantedOne) {
  PlanterConfig current = corn_with_hybrids({{"Twin", "L", -1}, {"Keep", "L", -1}, {"Twin", "L", -1}});
  auto& crop = *current.mutable_crop(0);
  // Planting is recorded twice: the hybrid names its slot (0), and the slot table's entry 0 names
  // the hybrid's index (2). The fixture sets both sides so that they agree.
  crop.mutable_seed_hybrid(2)->set_active(0);
  crop.add_seed_active_index(2);
  crop.set_seed_selected_index(1);
  OpenChange change(current);
  bool removed_planted = false;
  EXPECT_TRUE(veltrin::config::remove_seed_hybrid(change.handle(), kCornCrop, "Twin", "L", &removed_planted).ok);
  EXPECT_TRUE(removed_planted);
  EXPECT_EQ(hybrid_names(change.tree().crop(0)), (std::vector<std::string>{"Keep/L"}));
  // Keep was selected at index 1. Removing the Twin before it moves it to index 0, and the
  // selection has to follow it.
  EXPECT_EQ(change.tree().crop(0).seed_selected_index(), 0u);
  // The slot held the removed hybrid at index 2, which no longer exists, so the entry must become
  // -1 instead of dangling.
  EXPECT_EQ(change.tree().crop(0).seed_active_index(0), -1);

  // Removing a hybrid that is not in the list succeeds and writes nothing, whereas an empty name
  // is refused outright.
  OpenChange missing(current);
  EXPECT_TRUE(veltrin::config::remove_seed_hybrid(missing.handle(), kCornCrop, "Gone", "L", nullptr).ok);
  EXPECT_TRUE(missing.release().empty());
  OpenChange unnamed(current);
  EXPECT_EQ(veltrin::config::remove_seed_hybrid(unnamed.handle(), kCornCrop, "", "L", nullptr).message,
            "Invalid name and lot number");
}

// The unit holds 80000 seeds, and the value that is given yields the other one: 80000 / 2000 = 40
// pounds per unit, and 80000 / 50 = 1600 seeds per pound. A negative argument means not given.
// Zero counts as given, so the setting is still recorded, but no division is made and both values
// end at 0.
TEST(SeedHybridEditsTest, TheSeedSizeDerivesTheOtherValue) {
  using Size = PlanterConfig_Crop_SeedHybrid;
  const struct {
    double seeds_per_pound;
    double pounds_per_unit;
    double expected_pounds_per_unit;
    double expected_seeds_per_pound;
    Size::SeedSizeSetting setting;
  } cases[] = {
      {2000.0, -1.0, 40.0, 2000.0, Size::SEED_SIZE_SEEDS_PER_POUND},
      {0.0, -1.0, 0.0, 0.0, Size::SEED_SIZE_SEEDS_PER_POUND},  // 0 derives nothing
      {-1.0, 50.0, 50.0, 1600.0, Size::SEED_SIZE_POUNDS_PER_UNIT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seeds_per_pound);
    OpenChange change(corn_with_hybrids({{"H", "L", -1}}));
    const ValidationResult result = veltrin::config::edit_seed_hybrid(
        change.handle(), kCornCrop, "H", "L", nullptr, nullptr, nullptr, -1, c.seeds_per_pound, c.pounds_per_unit);
    EXPECT_TRUE(result.ok) << result.message;
    const auto& hybrid = change.tree().crop(0).seed_hybrid(0);
    // Neither the fixture nor this call supplies the seeds per unit, yet the derived values depend
    // on it being 80000.
    EXPECT_EQ(hybrid.seeds_per_unit(), 80000u);
    EXPECT_DOUBLE_EQ(hybrid.pounds_per_unit(), c.expected_pounds_per_unit);
    EXPECT_DOUBLE_EQ(hybrid.seeds_per_pound(), c.expected_seeds_per_pound);
    EXPECT_EQ(hybrid.size_setting(), c.setting);
  }
}

// B is planted in slot 2 while the call passes 0 as its last argument, and it must be found all
// the same. The stored selection is the position in the hybrid list, 1, and not the slot number.
TEST(SeedHybridEditsTest, SelectionFindsTheHybridInAnySlot) {
  PlanterConfig current = corn_with_hybrids({{"A", "L", -1}, {"B", "L", -1}});
  current.mutable_crop(0)->mutable_seed_hybrid(1)->set_active(2);
  OpenChange change(current);
  EXPECT_TRUE(veltrin::config::set_crop_seed_selected_index(change.handle(), kCornCrop, "B", "L", 0).ok);
  EXPECT_EQ(change.tree().crop(0).seed_selected_index(), 1u);
  OpenChange missing(current);
  EXPECT_EQ(veltrin::config::set_crop_seed_selected_index(missing.handle(), kCornCrop, "C", "L", 0).message,
            "Seed variety not found");
  // An unknown crop gives its own message, so it can be told apart from a known crop that lacks
  // the hybrid.
  OpenChange no_crop(current);
  EXPECT_EQ(veltrin::config::set_crop_seed_selected_index(no_crop.handle(), named_crop(RyzelCrop::TYPE_OTHER, "Oats"),
                                                          "A", "L", 0)
                .message,
            "Invalid crop");
}

}  // namespace
