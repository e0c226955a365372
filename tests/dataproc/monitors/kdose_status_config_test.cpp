// The kDose status records against the configuration: which rows join
// which section, the products' flags and targets, the manual rates a
// section takes, the manual mode, the products the configuration drops,
// the full reset, the module map and the GUI posts.
#include "dataproc/monitors/kdose/kdose_status_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "monitor_posts.h"
#include "packets/planter_control_mode_packets.h"
#include "support/recording_config_manager.h"

namespace kdose_status_config_test {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using RatesPacket = PlanterControlKdoseVrModePacket;

constexpr int64_t kNow = 7'000'000;

// 8 rows at 30 in on a 20 ft planter; product 0 a kDose HD product with 3
// sections over the given rows, product 1 a Meridox product.
PlanterConfig kdose_config(const std::vector<int>& row_sections) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  config.mutable_planter()->set_effective_row_spacing(30.0f);
  config.mutable_planter()->set_effective_planter_width(20.0f);
  Product* hd = config.mutable_fertility()->add_product();
  hd->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
  hd->set_blend_name("Starter");
  hd->set_enabled(true);
  hd->set_default_rate(6.0f);
  hd->set_section_count(3);
  hd->set_vr_manual_mode(VariableRate::VR_MANUAL_MODE_MULTIPLE);
  for (int s : row_sections) hd->add_row_section(s);
  Product* meridox = config.mutable_fertility()->add_product();
  meridox->set_control_style(Product::CONTROL_STYLE_MERIDOX);
  meridox->set_blend_name("Furrow");
  meridox->set_default_rate(4.0f);
  meridox->set_vr_manual_mode(VariableRate::VR_MANUAL_MODE_MULTIPLE);
  return config;
}

// Every module without a row, not present.
system_info_data no_modules() {
  system_info_data info;
  info.srm_row.fill(255);
  info.row_srm.fill(255);
  return info;
}

class KDoseStatusConfigTest : public testing::Test {
 protected:
  void apply(const PlanterConfig& config) { kdose_apply_config(*status_, config, info_, kNow); }
  std::vector<RatesPacket> rates_sent() {
    return posts_.planter_control<RatesPacket>(PLANTER_CONTROL_IN_KDOSE_VR_MODE);
  }

  MonitorPosts posts_;
  ScopedConfigManager manager_{PlanterConfig()};
  system_info_data info_ = no_modules();
  std::unique_ptr<KDoseStatus> status_ = std::make_unique<KDoseStatus>();
};

// Rows join the section their entry names while it is below the section
// count and the row count; missing entries and others leave the row out.
TEST_F(KDoseStatusConfigTest, RowsJoinTheSectionsTheirEntriesName) {
  const struct {
    std::vector<int> entries;
    std::vector<int> sections;  // of rows 0 to 9
    std::vector<int> counts;    // of sections 0 to 2
  } cases[] = {
      {{0, 0, 1, 1, 2, 2, 2, 2}, {0, 0, 1, 1, 2, 2, 2, 2, -1, -1}, {2, 2, 4}},
      {{0, -1, 3, 54, 1}, {0, -1, -1, -1, 1, -1, -1, -1, -1, -1}, {1, 1, 0}},
      // Entries beyond the planter's 8 rows are not read.
      {{2, 2, 2, 2, 2, 2, 2, 2, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 2, -1, -1}, {0, 0, 8}},
  };
  for (const auto& c : cases) {
    status_ = std::make_unique<KDoseStatus>();
    apply(kdose_config(c.entries));
    const KDoseProductStatus& product = status_->products[0];
    std::vector<int> sections;
    for (int r = 0; r < 10; ++r) sections.push_back(product.rows[static_cast<std::size_t>(r)].section);
    EXPECT_EQ(sections, c.sections);
    int mapped = 0;
    for (int j = 0; j < 3; ++j) {
      const KDoseSection& section = product.sections[static_cast<std::size_t>(j)];
      EXPECT_EQ(section.row_count, c.counts[static_cast<std::size_t>(j)]) << j;
      // Each row is 2.5 ft of the 20 ft planter.
      EXPECT_FLOAT_EQ(section.width_fraction, 0.125f * static_cast<float>(section.row_count)) << j;
      mapped += section.row_count;
    }
    EXPECT_EQ(product.mapped_rows, mapped);
    EXPECT_EQ(product.section_count, 3);
  }
}

TEST_F(KDoseStatusConfigTest, ConfiguredEnabledAndTargetFollowTheProductsStyle) {
  const struct {
    Product::ControlStyle style;
    const char* blend;
    bool enabled;
    float crop_meridox_target;
    uint8_t configured;
    uint8_t record_enabled;
    float target;
  } cases[] = {
      {Product::CONTROL_STYLE_KDOSE, "Starter", true, 9.0f, 1, 1, 6.0f},
      {Product::CONTROL_STYLE_KDOSE_HD, "Starter", false, 0.0f, 1, 0, 6.0f},
      {Product::CONTROL_STYLE_DISABLED, "Starter", true, 0.0f, 0, 0, 6.0f},
      {Product::CONTROL_STYLE_KDOSE, "Disabled", true, 0.0f, 0, 0, 6.0f},
      {Product::CONTROL_STYLE_MERIDOX, "Starter", true, 9.0f, 1, 1, 9.0f},
      // Without a crop target a Meridox product keeps its measured average.
      {Product::CONTROL_STYLE_MERIDOX, "Starter", true, 0.0f, 1, 1, 3.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blend);
    SCOPED_TRACE(static_cast<int>(c.style));
    PlanterConfig config = kdose_config({0});
    Product* product = config.mutable_fertility()->mutable_product(0);
    product->set_control_style(c.style);
    product->set_blend_name(c.blend);
    product->set_enabled(c.enabled);
    config.add_crop()->add_product()->set_meridox_target_or_auto(c.crop_meridox_target);
    status_->products[0].average_measured = 3.5f;
    apply(config);
    EXPECT_EQ(status_->products[0].configured, c.configured);
    EXPECT_EQ(status_->products[0].enabled, c.record_enabled);
    EXPECT_FLOAT_EQ(status_->products[0].target, c.target);
  }
}

// A section that gains its first rows without a manual rate takes the
// default rate (section 0) or section 0's rate, and the rates are sent once;
// applying the same configuration again sends nothing.
TEST_F(KDoseStatusConfigTest, ASectionGainingRowsTakesARateAndTheRatesAreSent) {
  status_->products[0].sections[2].manual_rate = 12.0f;
  status_->products[0].vr_manual_mode = VariableRate::VR_MANUAL_MODE_MULTIPLE;
  status_->products[1].vr_manual_mode = VariableRate::VR_MANUAL_MODE_MULTIPLE;
  apply(kdose_config({0, 1, 2}));
  const KDoseProductStatus& product = status_->products[0];
  EXPECT_FLOAT_EQ(product.sections[0].manual_rate, 6.0f);
  EXPECT_FLOAT_EQ(product.sections[1].manual_rate, 6.0f);
  EXPECT_FLOAT_EQ(product.sections[2].manual_rate, 12.0f);
  EXPECT_TRUE(status_->kdose_dirty);
  std::vector<RatesPacket> sent = rates_sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].product, 0);
  EXPECT_EQ(sent[0].mode, -1);
  EXPECT_FLOAT_EQ(sent[0].rates[1], 6.0f);

  apply(kdose_config({0, 1, 2}));
  EXPECT_TRUE(rates_sent().empty());
}

// Switching to single manual mode gives every section section 0's rate and
// sends the rates; switching to multiple changes no rate.
TEST_F(KDoseStatusConfigTest, SingleManualModeCopiesSectionZerosRate) {
  PlanterConfig config = kdose_config({0, 1, 2});
  apply(config);
  rates_sent();
  status_->products[0].sections[0].manual_rate = 7.5f;
  status_->products[0].sections[2].manual_rate = 20.0f;
  config.mutable_fertility()->mutable_product(0)->set_vr_manual_mode(VariableRate::VR_MANUAL_MODE_SINGLE);
  apply(config);
  EXPECT_EQ(status_->products[0].vr_manual_mode, VariableRate::VR_MANUAL_MODE_SINGLE);
  for (int j = 0; j < 3; ++j)
    EXPECT_FLOAT_EQ(status_->products[0].sections[static_cast<std::size_t>(j)].manual_rate, 7.5f);
  std::vector<RatesPacket> sent = rates_sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FLOAT_EQ(sent[0].rates[2], 7.5f);

  status_->products[0].sections[1].manual_rate = 9.0f;
  config.mutable_fertility()->mutable_product(0)->set_vr_manual_mode(VariableRate::VR_MANUAL_MODE_MULTIPLE);
  apply(config);
  EXPECT_FLOAT_EQ(status_->products[0].sections[1].manual_rate, 9.0f);
  EXPECT_TRUE(rates_sent().empty());
}

TEST_F(KDoseStatusConfigTest, AProductTheConfigurationDropsIsResetKeepingItsRates) {
  apply(kdose_config({0, 1}));
  KDoseProductStatus& second = status_->products[1];
  second.sections[3].manual_rate = 14.0f;
  second.total_volume = 80.0;
  second.rows[4].section = 2;
  second.modules[9].present = 1;
  second.modules[9].state = 2;
  PlanterConfig one = kdose_config({0, 1});
  one.mutable_fertility()->mutable_product()->RemoveLast();
  apply(one);
  EXPECT_FLOAT_EQ(second.sections[3].manual_rate, 14.0f);
  EXPECT_EQ(second.total_volume, 0.0);
  EXPECT_EQ(second.rows[4].section, -1);
  EXPECT_EQ(second.modules[9].present, 0);
  EXPECT_EQ(second.modules[9].state, kKDoseModuleNotDetected);
  EXPECT_EQ(second.group_average[3], -1.0f);
}

// The first reset takes the configured section rates; later resets keep
// the current ones. Every reset clears the figures and posts the records.
TEST_F(KDoseStatusConfigTest, TheFirstResetTakesTheConfiguredRatesLaterOnesKeepTheirs) {
  PlanterConfig config = kdose_config({0, 1, 2});
  for (float rate : {3.0f, 4.0f, 5.0f, 99.0f})
    config.mutable_fertility()->mutable_product(0)->add_section_manual_rate(rate);
  status_->products[0].sections[1].manual_rate = 40.0f;
  status_->products[0].total_volume = 12.0;
  status_->products[0].diagnostics_valid = 1;
  kdose_reset(*status_, config, info_, kNow);
  const KDoseProductStatus& product = status_->products[0];
  EXPECT_FLOAT_EQ(product.sections[0].manual_rate, 3.0f);
  EXPECT_FLOAT_EQ(product.sections[1].manual_rate, 4.0f);
  EXPECT_FLOAT_EQ(product.sections[2].manual_rate, 5.0f);
  EXPECT_FLOAT_EQ(product.sections[3].manual_rate, 0.0f);  // beyond the section count
  EXPECT_EQ(product.total_volume, 0.0);
  EXPECT_EQ(product.diagnostics_valid, 0);
  EXPECT_EQ(product.mapped_rows, 3);
  EXPECT_FALSE(status_->first_reset);
  std::vector<KDoseStatusRecord> posted = posts_.gui<KDoseStatusRecord>(GUI_DATA_IN_KDOSE_FLOW_DATA);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_FLOAT_EQ(posted[0].products[0].sections[1].manual_rate, 4.0f);
  EXPECT_FALSE(status_->kdose_dirty);

  status_->products[0].sections[1].manual_rate = 40.0f;
  kdose_reset(*status_, config, info_, kNow + 1);
  EXPECT_FLOAT_EQ(status_->products[0].sections[1].manual_rate, 40.0f);
  EXPECT_FLOAT_EQ(status_->products[0].sections[0].manual_rate, 3.0f);
}

// A section's first row and module are those of the first present module
// serving one of its rows; a module's section follows its row.
TEST_F(KDoseStatusConfigTest, ModulesMapToTheSectionsOfTheirRows) {
  apply(kdose_config({0, 0, 1, 1, 2, 2}));
  info_.srm_row[3] = 0;    // row 0, not present
  info_.srm_row[4] = 1;    // row 1, present
  info_.srm_row[5] = 2;    // row 2, present
  info_.srm_row[6] = 3;    // row 3, present: section 1 already has module 5
  info_.srm_row[7] = 7;    // row 7 has no section
  info_.srm_row[8] = 200;  // no row
  for (int m : {4, 5, 6, 7, 8}) info_.liquid[static_cast<std::size_t>(m)].periph_state = PERIPH_ACTIVE;
  kdose_map_modules(*status_, info_);
  const KDoseProductStatus& product = status_->products[0];
  const struct {
    int section;
    int first_row;
    int module;
  } sections[] = {{0, 1, 4}, {1, 2, 5}, {2, -1, -1}};
  for (const auto& c : sections) {
    EXPECT_EQ(product.sections[static_cast<std::size_t>(c.section)].first_row, c.first_row) << c.section;
    EXPECT_EQ(product.sections[static_cast<std::size_t>(c.section)].module, c.module) << c.section;
  }
  const int module_sections[][2] = {{3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, -1}, {8, -1}};
  for (const auto& m : module_sections)
    EXPECT_EQ(product.modules[static_cast<std::size_t>(m[0])].section, m[1]) << m[0];
  // Product 1's present bits are its own: none.
  EXPECT_EQ(status_->products[1].sections[0].module, -1);
}

TEST_F(KDoseStatusConfigTest, TheThrottledPostWaitsForAChangeAnd100Ms) {
  kdose_post_gui_status(*status_, 1'000'000);
  posts_.gui<KDoseStatusRecord>(GUI_DATA_IN_KDOSE_FLOW_DATA);
  const struct {
    bool dirty;
    int64_t now_us;
    bool posted;
  } cases[] = {{false, 2'000'000, false}, {true, 1'100'000, false}, {true, 1'100'001, true}};
  for (const auto& c : cases) {
    status_->kdose_dirty = c.dirty;
    status_->last_gui_post_us = 1'000'000;
    status_->products[1].tank_level = 33.0f;
    kdose_post_gui_status_throttled(*status_, c.now_us);
    const auto posted = posts_.gui<KDoseStatusRecord>(GUI_DATA_IN_KDOSE_FLOW_DATA);
    ASSERT_EQ(posted.size(), c.posted ? 1u : 0u) << c.now_us;
    if (!c.posted) continue;
    EXPECT_EQ(posted[0].products[1].tank_level, 33.0f);
    EXPECT_FALSE(status_->kdose_dirty);
    EXPECT_EQ(status_->last_gui_post_us, c.now_us);
  }
}

}  // namespace
}  // namespace kdose_status_config_test
