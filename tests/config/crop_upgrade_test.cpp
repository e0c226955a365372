// The crop upgrade: old free-text crops matched to catalogue crops by their
// words ("beans" becomes "soybeans"), the crops that go, the default crop,
// and the active crop's values in the drive sections.
#include "config/upgrade/crop_upgrade.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "config/scoped_hybrid_catalogue.h"
#include "support/debug_log_lines.h"

namespace veltrin::config {
namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;

// The length matters here, 42 characters: an old crop spelled with the same words is expected to
// be removed, not converted, while "CORN" shows that a difference in case alone does not stop a
// match.
constexpr char kCropUpgradeLongName[] = "Sunflower Of A Name Longer Than Thirty Two";

// The entries compete with each other: "Soybeans" and "Soy Beans" are separate crops, "Wheat"
// stands twice so that a match has to settle on id 90, and "Oats" carries quotes inside its name.
catalogue_files::WrittenCatalogue crop_upgrade_catalogue() {
  return {{{11, "Corn"},
           {48, "Soybeans"},
           {70, "Soy Beans"},
           {90, "Wheat"},
           {91, "Wheat"},
           {95, kCropUpgradeLongName},
           {96, "\"Oats\""}},
          {},
          {},
          {}};
}

// The default id of -1 marks an old crop without a catalogue id, the kind the conversion works on.
// The config owns the returned crop, so the pointer must not outlive it.
PlanterConfig_Crop* add_old_crop(PlanterConfig& config, const std::string& name, int32_t id = -1) {
  PlanterConfig_Crop* crop = config.add_crop();
  crop->mutable_ryzel()->set_id(id);
  crop->mutable_ryzel()->set_name(name);
  return crop;
}

// The open catalogue and the display settings are shared by the whole process, so both are put
// back before and after a test. Otherwise metric units or a population adjustment set by one test
// would leak into the next.
class CropUpgradeTest : public testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    close_hybrid_database();
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
};

TEST_F(CropUpgradeTest, OldNamesMatchCatalogueCropsByTheirWords) {
  const catalogue_files::ScopedHybridCatalogue catalogue(crop_upgrade_catalogue());
  struct Case {
    const char* name;
    int32_t id;  // -2: removed
    const char* catalogue_name;
  };
  // "Beans" and "Soy-Beans" go to the one-word entry 48, but "Soy Beans" and "beans  soy" go to
  // entry 70, so word order and doubled spaces do not count. "Seed Corn" and "corn (white)" reach
  // "Corn" despite their extra word.
  const Case cases[] = {
      {"Beans", 48, "Soybeans"},       {"Seed Corn", 11, "Corn"},
      {"corn (white)", 11, "Corn"},    {"CORN", 11, "Corn"},
      {"Soy-Beans", 48, "Soybeans"},   {"Soy Beans", 70, "Soy Beans"},
      {"beans  soy", 70, "Soy Beans"}, {"wheat", 90, "Wheat"},
      {"Barley", -2, nullptr},         {"Sunflower of a name longer than thirty two", -2, nullptr},
      {"oats", -2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    add_old_crop(config, c.name);
    // The id 5 keeps this crop out of the conversion although the catalogue has no such entry. It
    // also keeps the list from running empty when the other crop is removed, which would bring in
    // the default Corn.
    add_old_crop(config, "Kept", 5);
    // No case can yield 99, so a 0 read later proves that the count was written.
    unsigned dropped = 99;
    // 7.73.11 still gets the conversion; the test with 7.73.12 shows it skipped.
    upgrade_crops(&config, 7, 73, 11, &dropped);
    if (c.id == -2) {
      EXPECT_EQ(dropped, 1u);
      ASSERT_EQ(config.crop_size(), 1);
      EXPECT_EQ(config.crop(0).ryzel().name(), "Kept");
      continue;
    }
    EXPECT_EQ(dropped, 0u);
    ASSERT_EQ(config.crop_size(), 2);
    // The upgrade sorts by name, so "Corn" lands before "Kept", but "Soybeans" and "Wheat" land
    // after it.
    const PlanterConfig_Crop& converted = config.crop(0).ryzel().name() == "Kept" ? config.crop(1) : config.crop(0);
    EXPECT_EQ(converted.ryzel().id(), c.id);
    EXPECT_EQ(converted.ryzel().name(), c.catalogue_name);
    EXPECT_EQ(converted.ryzel().type(), RyzelCrop::TYPE_OTHER);  // the type is kept
  }
}

TEST_F(CropUpgradeTest, ConversionIsLogged) {
  const catalogue_files::ScopedHybridCatalogue catalogue(crop_upgrade_catalogue());
  // Discards lines logged so far, so that the comparison below starts with the upgrade's own.
  take_log_lines();
  PlanterConfig config;
  add_old_crop(config, "Beans");
  add_old_crop(config, "Barley");
  add_old_crop(config, "Corn", 11);
  upgrade_crops(&config, 7, 0, 0, nullptr);
  // The lines follow the order in which the crops were added; had the sort by name come first,
  // Barley would lead.
  const std::vector<std::string> expected = {
      "Crop: Performing crop upgrade for 3 crops\n",
      "Crop: Converting crop \"Beans\" to Ryzel crop \"Soybeans\" [48]\n",
      "Crop: Removing unknown crop \"Barley\"\n",
      "Crop: Crop Corn is already an Ryzel crop with ID 11\n",
      "Crop: Crop upgrade complete\n",
  };
  EXPECT_EQ(take_log_lines(), expected);
}

// Two nameless crops stand side by side, which would catch a removal loop that skips the element
// after the one it erased. They do not add to the dropped count, and Barley keeps its id of -1.
TEST_F(CropUpgradeTest, CurrentFilesSkipTheConversionButLoseNamelessCrops) {
  const catalogue_files::ScopedHybridCatalogue catalogue(crop_upgrade_catalogue());
  PlanterConfig config;
  add_old_crop(config, "Barley");
  add_old_crop(config, "");
  add_old_crop(config, "");
  add_old_crop(config, "Wheat", 90);
  unsigned dropped = 99;
  upgrade_crops(&config, 7, 73, 12, &dropped);
  EXPECT_EQ(dropped, 0u);
  ASSERT_EQ(config.crop_size(), 2);
  EXPECT_EQ(config.crop(0).ryzel().name(), "Barley");
  EXPECT_EQ(config.crop(0).ryzel().id(), -1);
  EXPECT_EQ(config.crop(1).ryzel().name(), "Wheat");
}

// The fixture has closed the database and nothing opens one here. Version 2.0.0 is old enough for
// the conversion, yet with nothing to match against the crop stays.
TEST_F(CropUpgradeTest, WithoutACatalogueOldCropsAreKept) {
  PlanterConfig config;
  add_old_crop(config, "Barley");
  unsigned dropped = 99;
  upgrade_crops(&config, 2, 0, 0, &dropped);
  EXPECT_EQ(dropped, 0u);
  ASSERT_EQ(config.crop_size(), 1);
  EXPECT_EQ(config.crop(0).ryzel().name(), "Barley");
}

// Unlike a missing catalogue, an open one without entries counts as knowing no crop. The Corn that
// fills the emptied list is not subtracted from the dropped count of 2.
TEST_F(CropUpgradeTest, AnEmptyCatalogueRemovesEveryOldCropAndTheDefaultCornComesIn) {
  const catalogue_files::ScopedHybridCatalogue catalogue({});
  PlanterConfig config;
  add_old_crop(config, "Barley");
  add_old_crop(config, "Beans");
  unsigned dropped = 0;
  upgrade_crops(&config, 2, 0, 0, &dropped);
  EXPECT_EQ(dropped, 2u);
  ASSERT_EQ(config.crop_size(), 1);
  EXPECT_EQ(config.crop(0).ryzel().name(), "Corn");
}

TEST_F(CropUpgradeTest, AnEmptyListGetsOneActiveCornCrop) {
  for (int8_t units : {0, 1}) {
    SCOPED_TRACE(units == 1 ? "metric" : "imperial");
    {
      // The inner block releases the lock before the upgrade runs, so the upgrade is not called
      // with the mutex held.
      std::lock_guard lock(display_config_mutex);
      display_config.display_units = units;
    }
    PlanterConfig config;
    upgrade_crops(&config, 2017, 1, 0, nullptr);
    ASSERT_EQ(config.crop_size(), 1);
    const PlanterConfig_Crop& corn = config.crop(0);
    EXPECT_EQ(corn.ryzel().id(), 11);
    EXPECT_EQ(corn.ryzel().name(), "Corn");
    EXPECT_EQ(corn.ryzel().type(), RyzelCrop::TYPE_CORN);
    EXPECT_TRUE(corn.active());
    EXPECT_EQ(config.crop_active_index(), 0u);
    // Metric units give the new crop a good-loss threshold and an alarm threshold of 0; imperial
    // units leave the first unset and make the second 20.
    EXPECT_EQ(corn.has_loss_good_threshold(), units == 1);
    EXPECT_FLOAT_EQ(corn.loss_alarm_threshold(), units == 1 ? 0.0f : 20.0f);
  }
}

// The stored index 2 points at Corn, and both Barley and Corn are flagged. Barley keeps the flag,
// and the index becomes its place after the sort, 0. Barley is the first flagged crop both before
// and after sorting, so this does not tell which order decides.
TEST_F(CropUpgradeTest, OneActiveCropAndTheCropsSortedByName) {
  PlanterConfig config;
  add_old_crop(config, "Wheat", 90);
  add_old_crop(config, "Barley", 3)->set_active(true);
  add_old_crop(config, "Corn", 11)->set_active(true);
  config.set_crop_active_index(2);
  upgrade_crops(&config, 2017, 1, 0, nullptr);
  ASSERT_EQ(config.crop_size(), 3);
  EXPECT_EQ(config.crop(0).ryzel().name(), "Barley");
  EXPECT_EQ(config.crop(1).ryzel().name(), "Corn");
  EXPECT_EQ(config.crop(2).ryzel().name(), "Wheat");
  EXPECT_EQ(config.crop_active_index(), 0u);
  EXPECT_TRUE(config.crop(0).active());
  EXPECT_FALSE(config.crop(1).active());
}

TEST_F(CropUpgradeTest, ActiveCropSeedingValuesGoToTheSeedingSections) {
  PlanterConfig config;
  PlanterConfig_Crop* crop = add_old_crop(config, "Corn", 11);
  crop->set_default_tank(1);
  crop->set_default_population(34000);
  crop->mutable_vr_drive()->set_seeds_per_revolution(24);
  auto* variable_rate = config.mutable_variable_rate();
  // Eight sections leave 6 and 7 beyond the limit of six, and section 1 is the one not seeding.
  // Tanks start at 1, so an untouched tank can be told from one reset to 0.
  for (int i = 0; i < 8; ++i) {
    DriveSection* section = variable_rate->add_planting_drive_section();
    section->set_state(i == 1 ? DriveSection::VR_DRIVE_STATE_FLUID : DriveSection::VR_DRIVE_STATE_SEEDING);
    section->add_tank()->set_default_population(1);
    section->add_tank()->set_default_population(1);
    section->add_tank()->set_default_population(1);
  }
  upgrade_crops(&config, 2017, 1, 0, nullptr);
  const auto& sections = config.variable_rate().planting_drive_section();
  for (int i : {0, 2, 5}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sections.Get(i).seeds_per_revolution(), 24u);
    // With default tank 1, tank 0 falls from 1 to 0, tank 1 takes 34000 and tank 2 keeps its 1.
    EXPECT_DOUBLE_EQ(sections.Get(i).tank(0).default_population(), 0);
    EXPECT_DOUBLE_EQ(sections.Get(i).tank(1).default_population(), 34000);
    EXPECT_DOUBLE_EQ(sections.Get(i).tank(2).default_population(), 1);
  }
  EXPECT_DOUBLE_EQ(sections.Get(1).tank(1).default_population(), 1);  // not seeding
  EXPECT_DOUBLE_EQ(sections.Get(6).tank(1).default_population(), 1);  // past the first six
}

TEST_F(CropUpgradeTest, FilesBefore4_6_7CopyThePlanterSettingsIntoEveryCrop) {
  {
    std::lock_guard lock(display_config_mutex);
    display_config.population_adjustment = 750;
  }
  PlanterConfig config;
  add_old_crop(config, "Corn", 11);
  add_old_crop(config, "Wheat", 90);
  config.mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_ODD);
  config.mutable_planter()->add_row_active(true);
  config.mutable_planter()->add_row_active(false);
  // Creates the offset without setting a value in it, so the check below is about presence being
  // copied.
  config.mutable_planter()->mutable_exit1_offset();
  DriveSection* seeding = config.mutable_variable_rate()->add_planting_drive_section();
  seeding->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  seeding->set_seeds_per_revolution(48);
  seeding->add_tank()->set_default_population(31000);
  auto* serial = config.mutable_variable_rate()->add_planting_serial_drive();
  serial->set_state(PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED);
  serial->set_base_population(29000);
  serial->set_incremental_change(2);
  config.mutable_swath_control()->set_coverage_offset(7);
  for (const auto& version : {std::vector<int>{4, 6, 6}, std::vector<int>{4, 6, 7}}) {
    SCOPED_TRACE(testing::Message() << version[0] << "." << version[1] << "." << version[2]);
    // Works on a copy, since crops filled in by the 4.6.6 run would otherwise still hold their
    // settings in the 4.6.7 run.
    PlanterConfig upgraded = config;
    upgrade_crops(&upgraded, version[0], version[1], version[2], nullptr);
    const bool copied = version[2] == 6;
    for (const PlanterConfig_Crop& crop : upgraded.crop()) {
      EXPECT_EQ(crop.has_planter_config(), copied);
      if (!copied) continue;
      EXPECT_EQ(crop.planter_config().planter().active_rows(), PlanterConfig::ACTIVE_ROWS_ODD);
      EXPECT_EQ(crop.planter_config().planter().row_active_size(), 2);
      EXPECT_TRUE(crop.planter_config().planter().has_exit1_offset());
      EXPECT_DOUBLE_EQ(crop.vr_drive().tank(0).default_population(), 31000);
      EXPECT_EQ(crop.vr_drive().seeds_per_revolution(), 48u);
      EXPECT_DOUBLE_EQ(crop.serial_drive().base_population(), 29000);
      EXPECT_EQ(crop.planter_config().swath_control().coverage_offset(), 7u);
      EXPECT_EQ(crop.display_population_adjustment(), 750u);
    }
  }
}

}  // namespace
}  // namespace veltrin::config
