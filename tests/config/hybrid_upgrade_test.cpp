// The hybrid upgrade against a small catalogue: converted hybrids, removed
// ones with their count and order, the version bounds, and a crop the
// catalogue lacks.
#include "config/upgrade/hybrid_upgrade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/scoped_hybrid_catalogue.h"
#include "support/debug_log_lines.h"

namespace veltrin::config {
namespace {

constexpr int32_t kHybridUpgradeCornId = 11;
constexpr int32_t kHybridUpgradeBeansId = 48;

catalogue_files::WrittenCatalogue hybrid_upgrade_catalogue() {
  return {{{kHybridUpgradeCornId, "Corn"}, {kHybridUpgradeBeansId, "Soybeans"}},
          {{7, "Seed Co"}, {8, "Other Co"}, {9, "Dekal"}, {10, std::string(49, 'c')}, {12, "Beans Co"}},
          {{501, "P1197", 0, {0, 1}},
           {502, "DKC 62-08", 0, {2}},
           {503, "No Company", 0, {}},
           {504, "A Hybrid Name Longer Than Thirty Chars", 0, {0}},
           {505, "Long Company", 0, {3}},
           {601, "AG2536", 1, {4}},
           {506, "Hybrid Short", 0, {0}}},
          {}};
}

PlanterConfig_Crop* add_hybrid_crop(PlanterConfig& config, int32_t crop_id) {
  PlanterConfig_Crop* crop = config.add_crop();
  crop->mutable_ryzel()->set_id(crop_id);
  crop->mutable_ryzel()->set_name("crop");
  return crop;
}

PlanterConfig_Crop_SeedHybrid* add_old_hybrid(PlanterConfig_Crop* crop, const std::string& name, int32_t id = -1) {
  PlanterConfig_Crop_SeedHybrid* hybrid = crop->add_seed_hybrid();
  hybrid->mutable_ryzel()->set_id(id);
  hybrid->mutable_ryzel()->set_name(name);
  return hybrid;
}

std::vector<std::string> hybrid_names(const PlanterConfig_Crop& crop) {
  std::vector<std::string> names;
  for (const auto& hybrid : crop.seed_hybrid()) names.push_back(hybrid.ryzel().name());
  return names;
}

class HybridUpgradeTest : public testing::Test {
 protected:
  void SetUp() override {
    catalogue_ = std::make_unique<catalogue_files::ScopedHybridCatalogue>(hybrid_upgrade_catalogue());
  }
  void TearDown() override { catalogue_.reset(); }
  void close_catalogue() { catalogue_.reset(); }

 private:
  std::unique_ptr<catalogue_files::ScopedHybridCatalogue> catalogue_;
};

TEST_F(HybridUpgradeTest, FoundHybridGetsTheCatalogueIdNameAndFirstCompanyAndKeepsItsSettings) {
  PlanterConfig config;
  PlanterConfig_Crop_SeedHybrid* hybrid = add_old_hybrid(add_hybrid_crop(config, kHybridUpgradeCornId), "p1197");
  hybrid->set_lot_number("L-7");
  hybrid->set_active_tank(1);
  hybrid->add_row_active(true);
  int removed = -1;
  upgrade_hybrids(&config, 7, 73, 11, &removed);
  EXPECT_EQ(removed, 0);
  const PlanterConfig_Crop_SeedHybrid& upgraded = config.crop(0).seed_hybrid(0);
  EXPECT_EQ(upgraded.ryzel().id(), 501);
  EXPECT_EQ(upgraded.ryzel().name(), "P1197");
  EXPECT_EQ(upgraded.ryzel().company().id(), 7);
  EXPECT_EQ(upgraded.ryzel().company().name(), "Seed Co");
  EXPECT_EQ(upgraded.lot_number(), "L-7");
  EXPECT_EQ(upgraded.active_tank(), 1u);
  EXPECT_EQ(upgraded.row_active_size(), 1);
}

TEST_F(HybridUpgradeTest, UnqualifiedFirstResultsRemoveTheHybrid) {
  struct Case {
    const char* name;
    bool kept;
  };
  const Case cases[] = {
      {"DKC 62-08", true},     {"62-08 dkc", true},  // same words
      {"No Company", false},   {"A Hybrid Name Longer Than Thirty Chars", false},
      {"Long Company", false}, {"Unknown", false},
      {"AG2536", false},  // another crop's hybrid
      {"p11", true},      // the start of a catalogue name
      {"Hybrid", false},  // the first match is too long, a later one would do
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    add_old_hybrid(add_hybrid_crop(config, kHybridUpgradeCornId), c.name);
    int removed = -1;
    upgrade_hybrids(&config, 2, 0, 0, &removed);
    EXPECT_EQ(config.crop(0).seed_hybrid_size(), c.kept ? 1 : 0);
    EXPECT_EQ(removed, c.kept ? 0 : 1);
  }
}

TEST_F(HybridUpgradeTest, AdjacentUnknownHybridsGoAndTheOthersKeepTheirOrder) {
  PlanterConfig config;
  PlanterConfig_Crop* crop = add_hybrid_crop(config, kHybridUpgradeCornId);
  add_old_hybrid(crop, "Mine", 3);
  add_old_hybrid(crop, "Gone 1");
  add_old_hybrid(crop, "Gone 2");
  add_old_hybrid(crop, "P1197");
  add_old_hybrid(crop, "Yours", 4);
  int removed = 0;
  upgrade_hybrids(&config, 7, 0, 0, &removed);
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(hybrid_names(config.crop(0)), (std::vector<std::string>{"Mine", "P1197", "Yours"}));
}

TEST_F(HybridUpgradeTest, HybridOfACropWithoutIdIsRemovedAndLogged) {
  PlanterConfig config;
  add_old_hybrid(add_hybrid_crop(config, -1), "P1197");
  take_log_lines();
  int removed = 0;
  upgrade_hybrids(&config, 7, 0, 0, &removed);
  EXPECT_EQ(removed, 1);
  const std::vector<std::string> expected = {
      "Hybrid: Performing hybrid upgrade...\n",
      "Hybrid: Skipping hybrid \"P1197\" because the crop could not be located\n",
      "Hybrid: Hybrid upgrade complete\n",
  };
  EXPECT_EQ(take_log_lines(), expected);
}

TEST_F(HybridUpgradeTest, CropMissingFromTheCatalogueNeverSearchesThePreviousCrop) {
  PlanterConfig config;
  add_old_hybrid(add_hybrid_crop(config, kHybridUpgradeBeansId), "AG2536");
  add_old_hybrid(add_hybrid_crop(config, 99), "AG2536");
  int removed = 0;
  upgrade_hybrids(&config, 7, 0, 0, &removed);
  EXPECT_EQ(config.crop(0).seed_hybrid(0).ryzel().id(), 601);
  EXPECT_EQ(config.crop(1).seed_hybrid_size(), 0);
  EXPECT_EQ(removed, 1);
}

TEST_F(HybridUpgradeTest, VersionBoundsOfTheSearchAndOfTheZeroIds) {
  struct Case {
    int major;
    int minor;
    int build;
    bool searched;
    int32_t zero_id_becomes;
  };
  const Case cases[] = {
      {7, 73, 11, true, 0}, {7, 73, 12, false, 0}, {6, 9, 0, true, -1}, {6, 10, 0, true, 0}, {2015, 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.build);
    PlanterConfig config;
    PlanterConfig_Crop* crop = add_hybrid_crop(config, kHybridUpgradeCornId);
    add_old_hybrid(crop, "Unknown");
    add_old_hybrid(crop, "Zero", 0);
    upgrade_hybrids(&config, c.major, c.minor, c.build, nullptr);
    ASSERT_EQ(config.crop(0).seed_hybrid_size(), c.searched ? 1 : 2);
    EXPECT_EQ(config.crop(0).seed_hybrid(c.searched ? 0 : 1).ryzel().id(), c.zero_id_becomes);
  }
}

TEST_F(HybridUpgradeTest, WithoutACatalogueHybridsAreKept) {
  close_catalogue();
  PlanterConfig config;
  add_old_hybrid(add_hybrid_crop(config, kHybridUpgradeCornId), "Unknown");
  int removed = -1;
  upgrade_hybrids(&config, 7, 0, 0, &removed);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(config.crop(0).seed_hybrid_size(), 1);
}

}  // namespace
}  // namespace veltrin::config
