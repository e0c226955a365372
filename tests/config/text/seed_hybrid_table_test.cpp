// The seed-hybrid table of the configuration text and the tank-slot lines of
// the data-log block.
#include "config/text/column_tables/seed_hybrid_table.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RyzelConfig.pb.h"
#include "config/scoped_hybrid_catalogue.h"
#include "config/text/text_lines.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;
using veltrin::config::PlanterConfig_Crop_SeedHybrid;
using veltrin::config::SeedHybridTableReader;
using veltrin::config::catalogue_files::ScopedHybridCatalogue;

// Reads the lines of a "[Seed Hybrid Configurations]" section after its section line.
void read_hybrid_table(const std::string& text, PlanterConfig* config, bool legacy = false) {
  SeedHybridTableReader reader;
  config_text_test::for_each_line(
      text, 1, [&](std::string_view line) { reader.read_seed_hybrid_config_table_line(config, line, legacy); });
}

PlanterConfig two_crops() {
  PlanterConfig config;
  config.add_crop()->mutable_ryzel()->set_name("Corn");
  config.add_crop()->mutable_ryzel()->set_name("Barley");
  return config;
}

TEST(SeedHybridTable, HybridsReadBackIntoTheirCrops) {
  PlanterConfig written = two_crops();
  PlanterConfig_Crop_SeedHybrid* first = written.mutable_crop(0)->add_seed_hybrid();
  first->mutable_ryzel()->set_name("P1197");
  first->mutable_ryzel()->set_id(77);
  first->mutable_ryzel()->mutable_company()->set_name("Seeds Inc");
  first->set_lot_number("L-12");
  first->set_rows(PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_CUSTOM);
  for (int row = 0; row < 54; ++row) first->add_row_active(row == 1 || row == 3);
  first->set_size_setting(PlanterConfig_Crop_SeedHybrid::SEED_SIZE_POUNDS_PER_UNIT);
  first->set_pounds_per_unit(42.5);
  PlanterConfig_Crop_SeedHybrid* second = written.mutable_crop(1)->add_seed_hybrid();
  second->mutable_ryzel()->set_name("Golden");
  second->set_active(2);
  second->set_rows(PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_LEFT);

  std::string text;
  veltrin::config::write_seed_hybrid_config_table(&text, written);
  EXPECT_NE(text.find("\n\t0\tCorn\tP1197\t"), std::string::npos) << text;  // active -1 as an empty cell
  EXPECT_NE(text.find("\t2, 4\t"), std::string::npos) << text;

  PlanterConfig read = two_crops();
  read_hybrid_table(text, &read);
  google::protobuf::util::MessageDifferencer differ;
  differ.set_message_field_comparison(google::protobuf::util::MessageDifferencer::EQUIVALENT);
  for (int crop = 0; crop < 2; ++crop) {
    ASSERT_EQ(read.crop(crop).seed_hybrid_size(), 1);
    EXPECT_TRUE(differ.Compare(read.crop(crop).seed_hybrid(0), written.crop(crop).seed_hybrid(0)))
        << read.crop(crop).seed_hybrid(0).DebugString();
  }
}

TEST(SeedHybridTable, TheSectionAndHeaderAreWrittenWithoutCrops) {
  std::string text;
  veltrin::config::write_seed_hybrid_config_table(&text, PlanterConfig());
  EXPECT_EQ(text,
            "[Seed Hybrid Configurations]\nseed_hybrid_active\tseed_hybrid_tank\tseed_hybrid_crop_name\t"
            "seed_hybrid_name\tseed_hybrid_seeds_per_unit\tseed_hybrid_seeds_per_pound\tseed_hybrid_pounds_per_unit\t"
            "seed_hybrid_size_setting\tseed_hybrid_shape\tseed_hybrid_lot_number\tseed_hybrid_rows\t"
            "seed_hybrid_ryzel_id\tseed_hybrid_company_id\tseed_hybrid_company\t\n");
}

TEST(SeedHybridTable, RowsJoinTheCropTheyNameOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // crop, hybrid, lot number
    std::vector<std::string> corn;
    std::vector<std::string> barley;
  };
  const Case cases[] = {
      {"by crop name", {"Barley\tA\t1\t", "Corn\tB\t1\t"}, {"B"}, {"A"}},
      {"no crop name is corn", {"\tA\t1\t"}, {"A"}, {}},
      {"unknown crop", {"Oats\tA\t1\t"}, {}, {}},
      {"same name and lot", {"Corn\tA\t1\t", "Corn\tA\t1\t"}, {"A"}, {}},
      {"another lot", {"Corn\tA\t1\t", "Corn\tA\t2\t"}, {"A", "A"}, {}},
      {"no name or None", {"Corn\t\t1\t", "Corn\tNone\t1\t"}, {}, {}},
      {"a cell short", {"Corn\tA\t"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text =
        "[Seed Hybrid Configurations]\nseed_hybrid_crop_name\tseed_hybrid_name\tseed_hybrid_lot_number\t\n";
    for (const std::string& row : c.rows) text += row + "\n";
    PlanterConfig config = two_crops();
    read_hybrid_table(text, &config);
    const auto names = [&](int crop) {
      std::vector<std::string> out;
      for (const auto& hybrid : config.crop(crop).seed_hybrid()) out.push_back(hybrid.ryzel().name());
      return out;
    };
    EXPECT_EQ(names(0), c.corn);
    EXPECT_EQ(names(1), c.barley);
  }
}

// A catalogue holding hybrid id 5 twice (under Corn first) and id 6 under
// Barley.
class SeedHybridTableLegacyTest : public testing::Test {
 protected:
  void SetUp() override {
    catalogue_ = std::make_unique<ScopedHybridCatalogue>(veltrin::config::catalogue_files::WrittenCatalogue{
        {{40, "Corn"}, {41, "Barley"}}, {}, {{5, "Other", 0, {}}, {5, "Later twin", 1, {}}, {6, "Known", 1, {}}}, {}});
  }
  void TearDown() override { catalogue_.reset(); }

 private:
  std::unique_ptr<ScopedHybridCatalogue> catalogue_;
};

TEST_F(SeedHybridTableLegacyTest, OlderFilesFileAKnownHybridUnderTheCatalogueCrop) {
  struct Case {
    const char* name;
    const char* row;  // crop, hybrid, id
    bool legacy;
    std::size_t corn;
    std::size_t barley;
  };
  const Case cases[] = {
      {"known id moves the hybrid", "Corn\tA\t6\t", true, 0, 1},
      {"first of two equal ids wins", "Barley\tA\t5\t", true, 1, 0},
      {"not an older file", "Corn\tA\t6\t", false, 1, 0},
      {"unknown id", "Corn\tA\t9\t", true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = two_crops();
    read_hybrid_table(std::string("[Seed Hybrid Configurations]\nseed_hybrid_crop_name\tseed_hybrid_name\t"
                                  "seed_hybrid_ryzel_id\t\n") +
                          c.row + "\n",
                      &config, c.legacy);
    EXPECT_EQ(static_cast<std::size_t>(config.crop(0).seed_hybrid_size()), c.corn);
    EXPECT_EQ(static_cast<std::size_t>(config.crop(1).seed_hybrid_size()), c.barley);
  }
}

TEST(SeedHybridTable, RowChoicesAndSizeSettings) {
  PlanterConfig config = two_crops();
  read_hybrid_table(
      "[Seed Hybrid "
      "Configurations]\nseed_hybrid_crop_name\tseed_hybrid_name\tseed_hybrid_rows\tseed_hybrid_size_setting\t"
      "seed_hybrid_lot_number\t\n"
      "Corn\tA\tLeft\tlbs/unit\t1\t\nCorn\tB\t2, 4\tLBS/UNIT\t2\t\nCorn\tC\t\tseeds/lb\t3\t\n",
      &config);
  const auto& hybrids = config.crop(0).seed_hybrid();
  ASSERT_EQ(hybrids.size(), 3);
  EXPECT_EQ(hybrids[0].rows(), PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_LEFT);
  EXPECT_EQ(hybrids[0].size_setting(), PlanterConfig_Crop_SeedHybrid::SEED_SIZE_POUNDS_PER_UNIT);
  EXPECT_EQ(hybrids[1].rows(), PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_CUSTOM);
  ASSERT_EQ(hybrids[1].row_active_size(), 54);
  EXPECT_TRUE(hybrids[1].row_active(1));
  EXPECT_TRUE(hybrids[1].row_active(3));
  EXPECT_FALSE(hybrids[1].row_active(2));
  EXPECT_EQ(hybrids[1].size_setting(), PlanterConfig_Crop_SeedHybrid::SEED_SIZE_SEEDS_PER_POUND);
  EXPECT_EQ(hybrids[2].rows(), PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE);
}

TEST(SeedHybridTable, TankSlotKeysGrowTheCropOnlyForSeedHybridKeys) {
  struct Case {
    const char* key;
    bool taken;
    int hybrids;
  };
  const Case cases[] = {
      {"seed_hybrid_name_3", true, 3},       {"seed_hybrid_name_5", false, 0}, {"population_set_point_3", false, 0},
      {"seed_hybrid_crop_name_2", false, 0}, {"seed_hybrid_name_0", false, 0}, {"_1", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PlanterConfig_Crop crop;
    EXPECT_EQ(veltrin::config::read_seed_hybrid_header_key(&crop, c.key, "Hybrid X"), c.taken);
    ASSERT_EQ(crop.seed_hybrid_size(), c.hybrids);
    for (int i = 0; i < c.hybrids; ++i) EXPECT_EQ(crop.seed_active_index(i), i);
    if (c.hybrids > 0) {
      EXPECT_EQ(crop.seed_hybrid(c.hybrids - 1).ryzel().name(), "Hybrid X");
    }
  }
}

TEST(SeedHybridTable, TankSlotLinesFollowTheActiveIndexes) {
  PlanterConfig_Crop crop;
  crop.mutable_ryzel()->set_name("Corn");
  crop.add_seed_hybrid()->mutable_ryzel()->set_name("First");
  crop.add_seed_hybrid()->mutable_ryzel()->set_name("Second");
  crop.add_seed_active_index(1);
  crop.add_seed_active_index(7);
  std::string lines;
  veltrin::config::write_seed_hybrid_header_keys(&lines, crop, true);
  EXPECT_NE(lines.find("\nseed_hybrid_crop_name_1=Corn\nseed_hybrid_name_1=Second\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\nseed_hybrid_name_2=\n"), std::string::npos);
  EXPECT_NE(lines.find("\nseed_hybrid_name_tank_1=Second\n"), std::string::npos);
  EXPECT_NE(lines.find("\nseed_hybrid_name_tank_2=\n"), std::string::npos);
  EXPECT_EQ(lines.find("seed_hybrid_name_tank_3"), std::string::npos);
  EXPECT_EQ(lines.find("seed_hybrid_size_1="), std::string::npos);

  PlanterConfig_Crop read;
  config_text_test::for_each_line(lines, 0, [&](std::string_view line) {
    const std::size_t equals = line.find('=');
    veltrin::config::read_seed_hybrid_header_key(&read, line.substr(0, equals), line.substr(equals + 1));
  });
  ASSERT_EQ(read.seed_hybrid_size(), 4);
  EXPECT_EQ(read.seed_hybrid(0).ryzel().name(), "Second");
}

}  // namespace
