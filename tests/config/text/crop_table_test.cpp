// The crop table of the configuration text and the crop lines of the
// data-log block: written and read back, and the rows a reader drops.
#include "config/text/column_tables/crop_table.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RyzelConfig.pb.h"
#include "config/planter/planter_config_init.h"
#include "config/scoped_hybrid_catalogue.h"
#include "config/text/key_tables/key_tables.h"
#include "config/text/planter_keys/planter_text.h"
#include "config/text/text_lines.h"

namespace {

using veltrin::config::CropTableReader;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;
using veltrin::config::RyzelCrop;
using veltrin::config::catalogue_files::ScopedHybridCatalogue;

// Reads the lines of a "[Crop Configurations]" section after its section line.
void read_crop_table(const std::string& text, PlanterConfig* config, bool metric = false, bool legacy = false) {
  // One reader must see all lines of the section in order, because the header line decides which
  // columns the rows after it are read from. A new reader per line would ignore every row.
  CropTableReader reader;
  config_text_test::for_each_line(
      text, 1, [&](std::string_view line) { reader.read_crop_config_table_line(config, line, metric, legacy); });
}

std::string table_of(const PlanterConfig& config) {
  std::string text;
  veltrin::config::write_crop_config_table(&text, config);
  return text;
}

// EQUIVALENT treats an unset field as equal to one set to its default, so a reader that sets a
// field explicitly to its default still matches. The report has to be attached before Compare
// runs. The failure is added here with the differences in it, since the caller's EXPECT_TRUE could
// only say that the crops differ.
bool equivalent(const PlanterConfig_Crop& a, const PlanterConfig_Crop& b) {
  google::protobuf::util::MessageDifferencer differ;
  differ.set_message_field_comparison(google::protobuf::util::MessageDifferencer::EQUIVALENT);
  std::string report;
  differ.ReportDifferencesToString(&report);
  const bool same = differ.Compare(a, b);
  if (!same) ADD_FAILURE() << report;
  return same;
}

TEST(CropTable, TheFactoryCropsReadBackAsWritten) {
  // The same unit flag goes to the factory settings and to the reader, because it changes the
  // values a crop starts from.
  for (const bool metric : {false, true}) {
    PlanterConfig written;
    veltrin::config::initialise_planter_config(&written, metric);
    // Without a crop the loop below would compare nothing and the test would pass.
    ASSERT_GT(written.crop_size(), 0);
    PlanterConfig read;
    read_crop_table(table_of(written), &read, metric);
    ASSERT_EQ(read.crop_size(), written.crop_size());
    for (int i = 0; i < written.crop_size(); ++i) {
      PlanterConfig_Crop expected = written.crop(i);
      // The crop table does not carry the seed hybrids or the indexes into them, so they are taken
      // out of the expected crop before comparing.
      expected.clear_seed_hybrid();
      expected.clear_seed_active_index();
      expected.clear_seed_selected_index();
      // The text always carries two tank populations.
      while (expected.vr_drive().tank_size() < 2) expected.mutable_vr_drive()->add_tank();
      SCOPED_TRACE(expected.ryzel().name());
      EXPECT_TRUE(equivalent(read.crop(i), expected));
    }
  }
}

TEST(CropTable, TheHeaderNamesTheTableKeysEachFollowedByATab) {
  PlanterConfig config;
  // A single crop is enough to get a header. With no crops the writer gives no text at all, not
  // even the section line, as the last check of this test shows.
  config.add_crop()->mutable_ryzel()->set_type(RyzelCrop::TYPE_CORN);
  const std::string text = table_of(config);
  ASSERT_EQ(text.substr(0, text.find('\n')), "[Crop Configurations]");
  // The header is the second line. It is cut between the first two line breaks, so its closing tab
  // stays in the compared text.
  const std::size_t header_begin = text.find('\n') + 1;
  const std::string header = text.substr(header_begin, text.find('\n', header_begin) - header_begin);
  std::string expected;
  int columns = 0;
  // Walks the keys in table order, which is the column order the writer must keep. Of the 52 keys
  // 48 are written, and the other four are there for reading.
  for (const auto& row : veltrin::config::crop_config_keys()) {
    if (!row.in_file) continue;
    expected += std::string(row.key) + "\t";
    ++columns;
  }
  EXPECT_EQ(header, expected);
  EXPECT_EQ(columns, 48);
  EXPECT_EQ(veltrin::config::crop_config_keys().size(), 52u);
  EXPECT_EQ(table_of(PlanterConfig()), "");
}

TEST(CropTable, RowsWithoutANameOfTheirOwnOrWithTheWrongCellCountAreDropped) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> crops;
  };
  // The header "crop_name\t" splits into two cells, so "Corn\t" fits and "Corn" alone does not. A
  // repeated name leaves one crop, while Barley and Oats both stay because their names differ. An
  // empty name drops its row without stopping the rows after it.
  const Case cases[] = {
      {"one type twice", {"Corn\t", "Corn\t"}, {"Corn"}},
      {"two others", {"Barley\t", "Oats\t"}, {"Barley", "Oats"}},
      {"one other twice", {"Barley\t", "Barley\t"}, {"Barley"}},
      {"no name", {"\t", "Soybeans\t"}, {"Soybeans"}},
      {"a cell short", {"Corn", "Cotton\t"}, {"Cotton"}},
      {"a type by name", {"Seed Corn\t"}, {"Seed Corn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "[Crop Configurations]\ncrop_name\t\n";
    for (const std::string& row : c.rows) text += row + "\n";
    PlanterConfig config;
    // A crop already in the configuration must be gone afterwards: a header that names a known key
    // clears the list before the rows are added.
    config.add_crop()->mutable_ryzel()->set_name("replaced");
    read_crop_table(text, &config);
    std::vector<std::string> names;
    for (const auto& crop : config.crop()) names.push_back(crop.ryzel().name());
    EXPECT_EQ(names, c.crops);
  }
}

// A catalogue whose crop 40 was crop 7 of an older catalogue.
class CropTableLegacyTest : public testing::Test {
 protected:
  // Puts the catalogue in place before the test body runs, since the readers are not handed one
  // and find it themselves. The last list pairs an older crop id with its present one: 7 became
  // 40, and 8 became 99, which is not among the crops listed here.
  void SetUp() override {
    catalogue_ = std::make_unique<ScopedHybridCatalogue>(veltrin::config::catalogue_files::WrittenCatalogue{
        {{40, "Field Corn"}, {41, "Sweet"}}, {}, {}, {{8, 99}, {7, 40}}});
  }
  void TearDown() override { catalogue_.reset(); }

 private:
  std::unique_ptr<ScopedHybridCatalogue> catalogue_;
};

TEST_F(CropTableLegacyTest, OlderCatalogueCropIdsBecomeTheCropTheyNowAre) {
  struct Case {
    const char* name;
    int32_t id;
    bool legacy;
    int32_t read_id;
    const char* read_name;
  };
  // Id 7 turns into 40 only for an older file, and the catalogue's name then replaces the name in
  // the text. The pair 8 to 99 leads to no crop, so both id and name stay. Id 40 has no pair and
  // keeps "Barley", although the catalogue calls crop 40 "Field Corn": a name is taken over only
  // along with a translated id.
  const Case cases[] = {
      {"translated", 7, true, 40, "Field Corn"},
      {"not an older file", 7, false, 7, "Barley"},
      {"pair names a missing crop", 8, true, 8, "Barley"},
      {"no pair", 40, true, 40, "Barley"},
      {"no id", 0, true, 0, "Barley"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    read_crop_table("[Crop Configurations]\ncrop_name\tcrop_ryzel_id\t\nBarley\t" + std::to_string(c.id) + "\t\n",
                    &config, false, c.legacy);
    ASSERT_EQ(config.crop_size(), 1);
    EXPECT_EQ(config.crop(0).ryzel().id(), c.read_id);
    EXPECT_EQ(config.crop(0).ryzel().name(), c.read_name);

    // The same cases go through the key=value path, which must agree with the table path. The
    // second call has to work on the crop the first one made, so that the id can replace the name
    // read before it.
    PlanterConfig header;
    EXPECT_TRUE(veltrin::config::read_crop_header_key(&header, "crop_name", "Barley", c.legacy));
    EXPECT_TRUE(veltrin::config::read_crop_header_key(&header, "crop_ryzel_id", std::to_string(c.id), c.legacy));
    EXPECT_EQ(header.crop(0).ryzel().id(), c.read_id);
    EXPECT_EQ(header.crop(0).ryzel().name(), c.read_name);
  }
}

TEST_F(CropTableLegacyTest, ADataFileHeaderTranslatesItsCropId) {
  PlanterConfig config;
  // This entry point takes no flag for older files, yet 7 becomes 40, so ids in data file headers
  // go through the translation by themselves.
  veltrin::config::read_data_header_line(&config, "crop_ryzel_id", "7");
  ASSERT_EQ(config.crop_size(), 1);
  EXPECT_EQ(config.crop(0).ryzel().id(), 40);
  EXPECT_EQ(config.crop(0).ryzel().name(), "Field Corn");
}

TEST_F(CropTableLegacyTest, OnlyTheNameAndIdKeysTranslateAHeaderCrop) {
  PlanterConfig config;
  EXPECT_TRUE(veltrin::config::read_crop_header_key(&config, "crop_ryzel_id", "7", true));
  EXPECT_EQ(config.crop(0).ryzel().id(), 40);
  // Puts the old id back by hand, past the reader. Reading an unrelated key must then leave it at
  // 7. If each key translated again, an id that is both a present id and an older one could be
  // changed twice.
  config.mutable_crop(0)->mutable_ryzel()->set_id(7);
  EXPECT_TRUE(veltrin::config::read_crop_header_key(&config, "averaging_window_size", "9", true));
  EXPECT_EQ(config.crop(0).ryzel().id(), 7);
}

TEST(CropTable, AtMostFiveHundredCropsAreRead) {
  std::string text = "[Crop Configurations]\ncrop_name\t\n";
  // All 501 names differ, so none is dropped as a repeat and the limit alone decides. Crop 0 to
  // Crop 499 are kept and Crop 500 is left out.
  for (int i = 0; i < 501; ++i) text += "Crop " + std::to_string(i) + "\t\n";
  PlanterConfig config;
  read_crop_table(text, &config);
  ASSERT_EQ(config.crop_size(), 500);
  EXPECT_EQ(config.crop(499).ryzel().name(), "Crop 499");
}

TEST(CropTable, AHeaderNamingNoKeyLeavesTheCropsAndIgnoresItsRows) {
  PlanterConfig config;
  // The crop is still there at the end: the list is cleared only once a header has matched a key,
  // so an unreadable table does not cost the existing crops.
  config.add_crop()->mutable_ryzel()->set_name("kept");
  read_crop_table("[Crop Configurations]\nno_such_key\t\nCorn\t\n", &config);
  ASSERT_EQ(config.crop_size(), 1);
  EXPECT_EQ(config.crop(0).ryzel().name(), "kept");
}

TEST(CropTable, ValuesReadIntoTheirFields) {
  PlanterConfig config;
  // Sets the planter to 16 rows, the range over which the "Odd" pattern is checked below.
  config.mutable_planter()->set_num_rows(16);
  read_crop_table(
      "[Crop Configurations]\n"
      "crop_name\tsingulation_alert_limit\tvr_drive_default_population\tplanter_active_rows\tproduct_flow_alert\t"
      "product_enable_flow_alert\tsingulation_spacing_display_mode\tpopulation_alarm_low_pct\t\n"
      "Corn\t98.5\t0|28000\t1, 3, 60\t80\tNo|1\tAlways\tx\t\n"
      "Soybeans\t99\t\tOdd\t80|75\t\tNever\t85.000000%\t\n",
      &config);
  ASSERT_EQ(config.crop_size(), 2);
  const PlanterConfig_Crop& corn = config.crop(0);
  // The text and the stored limit are on different scales: the stored value lies twice as far
  // below 100. Here 98.5 is 1.5 below and gives 97, and for the soybeans 99 is 1 below and gives
  // 98.
  EXPECT_FLOAT_EQ(corn.singulation_alarm_limit(), 97);
  // A bar separates the tanks in a cell. In "0|28000" the first tank is empty, so the crop's own
  // default population and default tank come from the second, whose index is 1.
  ASSERT_EQ(corn.vr_drive().tank_size(), 2);
  EXPECT_EQ(corn.vr_drive().tank(0).default_population(), 0);
  EXPECT_EQ(corn.vr_drive().tank(1).default_population(), 28000);
  EXPECT_EQ(corn.default_population(), 28000);
  EXPECT_EQ(corn.default_tank(), 1u);
  EXPECT_EQ(corn.planter_config().planter().active_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  const auto& rows = corn.planter_config().planter().row_active();
  // Row numbers in the text count from 1 and the stored flags from 0, so "1, 3, 60" sets entries 0
  // and 2. Row 60 lies beyond the 54 entries and is passed over without spoiling the rest of the
  // list.
  ASSERT_EQ(rows.size(), 54);
  for (int row = 0; row < 54; ++row) EXPECT_EQ(rows.Get(row), row == 0 || row == 2) << row;
  // The flow alert cell names one product and the enable cell "No|1" names two, so cells of one
  // row may differ in length. The text "1" does not switch the second product's alert on.
  ASSERT_EQ(corn.product_size(), 2);
  EXPECT_EQ(corn.product(0).flow_alert(), 80u);
  EXPECT_FALSE(corn.product(0).enable_flow_alert());
  EXPECT_FALSE(corn.product(1).enable_flow_alert());
  EXPECT_EQ(corn.singulation_spacing_display_mode(), PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ALWAYS);
  // "x" is not a number, yet the field is present and holds 80, so unreadable text neither clears
  // nor zeroes it. The soybeans row shows that a number followed by a percent sign is accepted.
  EXPECT_TRUE(corn.has_population_alarm_low_pct());
  EXPECT_FLOAT_EQ(corn.population_alarm_low_pct(), 80);

  const PlanterConfig_Crop& beans = config.crop(1);
  EXPECT_FLOAT_EQ(beans.singulation_alarm_limit(), 98);
  const auto& odd = beans.planter_config().planter().row_active();
  ASSERT_GE(odd.size(), 16);
  // "Odd" means odd row numbers counted from 1, which are the even indexes 0, 2, 4 and so on.
  for (int row = 0; row < 16; ++row) EXPECT_EQ(odd.Get(row), row % 2 == 0) << row;
  ASSERT_EQ(beans.product_size(), 2);
  EXPECT_EQ(beans.product(1).flow_alert(), 75u);
  EXPECT_EQ(beans.singulation_spacing_display_mode(), PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ON);
  EXPECT_FLOAT_EQ(beans.population_alarm_low_pct(), 85);
}

TEST(CropTable, MetricUnitsStartTheLossThresholdsAtZero) {
  for (const bool metric : {false, true}) {
    PlanterConfig config;
    read_crop_table("[Crop Configurations]\ncrop_name\t\nCorn\t\n", &config, metric);
    ASSERT_EQ(config.crop_size(), 1);
    // The header has no column for this threshold, so the value is the one a new crop starts with:
    // 7.5, or 0 when the metric flag is set.
    EXPECT_FLOAT_EQ(config.crop(0).loss_alert_threshold(), metric ? 0 : 7.5f);
  }
}

TEST(CropTable, HeaderKeysMakeOneActiveCropAndReadOnlyTheirKeys) {
  PlanterConfig config;
  for (int i = 0; i < 3; ++i) config.add_crop();
  // The index points at the third crop. Once the first header key has cut the list down to one, it
  // must go back to 0 or it would point past the end.
  config.set_crop_active_index(2);
  EXPECT_TRUE(veltrin::config::read_crop_header_key(&config, "crop_name", "Sorghum", false));
  ASSERT_EQ(config.crop_size(), 1);
  EXPECT_EQ(config.crop_active_index(), 0u);
  EXPECT_TRUE(config.crop(0).active());
  EXPECT_EQ(config.crop(0).ryzel().type(), RyzelCrop::TYPE_SORGHUM);
  // crop_selected belongs to the configuration table but not to the data-log block, so it is
  // refused. Had it been read, "No" would have made the crop inactive, which the check two lines
  // down would catch.
  EXPECT_FALSE(veltrin::config::read_crop_header_key(&config, "crop_selected", "No", false));
  EXPECT_FALSE(veltrin::config::read_crop_header_key(&config, "planter_num_rows", "16", false));
  EXPECT_TRUE(config.crop(0).active());

  std::string lines;
  veltrin::config::write_crop_header_keys(&lines, config.crop(0));
  EXPECT_EQ(lines.substr(0, lines.find('\n')), "crop_name=Sorghum");
  // The line break in front of the key ties the match to the start of a line, so a longer key that
  // ends in the same words cannot satisfy it.
  EXPECT_NE(lines.find("\nsingulation_alert_limit=98.500000%\n"), std::string::npos);
  EXPECT_EQ(lines.find("crop_selected"), std::string::npos);
}

}  // namespace
