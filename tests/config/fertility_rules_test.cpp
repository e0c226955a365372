// The fertility product rule, the liquid application test and the order of
// the saved tank mixes.
#include "config/drives/fertility_rules.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "change/config_views.h"
#include "config/change_set/message_fill.h"
#include "config/planter/row_flags.h"
#include "ct_generated/ct_wrappers.h"
#include "set_rows.h"

namespace veltrin::config {
namespace {

using Fertility = PlanterConfig_Fertility;
using Product = PlanterConfig_Fertility_Product;

std::vector<int> sections(const Product& product) {
  return {product.row_section().begin(), product.row_section().end()};
}

// Gives 0 to count - 1, the section list of a product whose rows each have their own section.
std::vector<int> up_to(int count) {
  std::vector<int> rows;
  for (int i = 0; i < count; ++i) rows.push_back(i);
  return rows;
}

// Even an empty configuration comes out with a full set of products, each with its rate list
// padded with zeros.
TEST(FertilityRulesTest, AConfigurationWithoutProductsEndsWithTwoPaddedProducts) {
  for (const auto& [form, config] : written_in_each_form({}, [](auto& config) { update_fertility_sections(config); })) {
    SCOPED_TRACE(form);
    ASSERT_TRUE(config.has_fertility());
    ASSERT_EQ(config.fertility().product_size(), kFertilityProductCount);
    for (const Product& product : config.fertility().product()) {
      EXPECT_EQ(std::vector<float>(product.liquid_rate().begin(), product.liquid_rate().end()),
                std::vector<float>(kLiquidRateCount, 0.0f));
      EXPECT_EQ(product.row_enabled_size(), 0);  // FERTILITY_SYSTEM_NONE: no row rules
      EXPECT_EQ(product.tank_volume(), 300.0f);
    }
  }
  // The tree writes the appended products whole, defaults marked present.
  const PlanterConfig stored;
  // The tree reads from stored and records its writes in overlay, so overlay shows exactly what
  // the update wrote.
  PlanterConfig overlay;
  CTPlanterConfig tree(&stored, &overlay, {}, nullptr);
  update_fertility_sections(tree);
  ASSERT_EQ(overlay.fertility().product_size(), kFertilityProductCount);
  for (const Product& product : overlay.fertility().product()) {
    // A getter would return the default for a missing field too, so presence is what has to be
    // tested here.
    EXPECT_TRUE(product.has_tank_volume());
    EXPECT_TRUE(product.has_enabled_rows());
    EXPECT_TRUE(product.has_control_style());
  }
}

// The fertility system decides whether rows are touched at all. Where it controls rows, the flags
// of both products are rewritten, but sections are given just to the product whose own control
// style is not disabled.
TEST(FertilityRulesTest, RowControllingSystemsRewriteFlagsAndGiveEachRowASection) {
  struct Case {
    Fertility::FertilitySystem system;
    bool rows_rewritten;
  };
  const Case cases[] = {
      {Fertility::FERTILITY_SYSTEM_NONE, false},           {Fertility::FERTILITY_SYSTEM_KDOSE_HD, true},
      {Fertility::FERTILITY_SYSTEM_KDOSE, true},           {Fertility::FERTILITY_SYSTEM_MERIDOX, true},
      {Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID, false},
  };
  for (const Case& c : cases) {
    PlanterConfig start;
    Fertility* fertility = start.mutable_fertility();
    fertility->set_fertility_system(c.system);
    Product* tied = fertility->add_product();  // 16 rows by default
    tied->set_enabled_rows(PlanterConfig::ACTIVE_ROWS_EVEN);
    tied->set_control_style(Product::CONTROL_STYLE_KDOSE);
    // A lone section 7 is a marker: it survives if the list is left alone and disappears if the
    // list is rewritten.
    tied->add_row_section(7);
    Product* disabled = fertility->add_product();  // control_style DISABLED by default
    disabled->add_row_section(7);

    for (const auto& [form, config] :
         written_in_each_form(start, [](auto& config) { update_fertility_sections(config); })) {
      SCOPED_TRACE(Fertility::FertilitySystem_Name(c.system) + ", " + form);
      const Product& first = config.fertility().product(0);
      const Product& second = config.fertility().product(1);
      if (c.rows_rewritten) {
        // Even rows are counted from 1, so rows 2, 4 and so on up to 16 have the indices 1, 3 up
        // to 15. The flag list itself has its fixed size, not the planter's 16 rows.
        EXPECT_EQ(set_rows(first.row_enabled()), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15}));
        EXPECT_EQ(first.row_enabled_size(), kRowListSize);
        EXPECT_EQ(first.section_count(), 16u);
        // All 16 rows get a section, including the eight whose flags are off.
        EXPECT_EQ(sections(first), up_to(16));
        EXPECT_EQ(set_rows(second.row_enabled()), up_to(16));  // flags follow even when disabled
      } else {
        EXPECT_EQ(first.row_enabled_size(), 0);
        EXPECT_EQ(sections(first), std::vector<int>{7});
        EXPECT_EQ(second.row_enabled_size(), 0);
      }
      // The disabled product keeps its marker and gets no section count under any of the systems.
      EXPECT_EQ(sections(second), std::vector<int>{7});
      EXPECT_FALSE(second.has_section_count());
    }
  }
}

// Three products test three limits at once: custom sections are kept, sections stop at 54 on a
// 60-row planter, and a third product stays as it was.
TEST(FertilityRulesTest, CustomSectionsStayAndSectionsStopAtFiftyFourRows) {
  PlanterConfig start;
  start.mutable_planter()->set_num_rows(60);
  Fertility* fertility = start.mutable_fertility();
  fertility->set_fertility_system(Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  Product* custom = fertility->add_product();
  custom->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
  custom->set_swath_control_style(Product::SWATH_CONTROL_STYLE_CUSTOM);
  custom->set_section_count(2);
  custom->add_row_section(0);
  custom->add_row_section(1);
  Product* wide = fertility->add_product();
  // The product's style differs from the system's and still gets sections; being enabled is what
  // counts.
  wide->set_control_style(Product::CONTROL_STYLE_MERIDOX);
  Product* third = fertility->add_product();
  third->set_control_style(Product::CONTROL_STYLE_KDOSE);
  for (int i = 0; i < 10; ++i) third->add_liquid_rate(1.0f);  // longer lists stay

  for (const auto& [form, config] :
       written_in_each_form(start, [](auto& config) { update_fertility_sections(config); })) {
    SCOPED_TRACE(form);
    const Product& first = config.fertility().product(0);
    // Custom swath control protects the section list and count, not the row flags, which are
    // rewritten as for any other product.
    EXPECT_EQ(first.row_enabled_size(), kRowListSize);
    EXPECT_EQ(first.section_count(), 2u);
    EXPECT_EQ(sections(first), (std::vector<int>{0, 1}));
    // The planter has 60 rows but the row lists end at 54, so the count must stop there as well or
    // it would name sections that no row has.
    EXPECT_EQ(config.fertility().product(1).section_count(), 54u);
    EXPECT_EQ(sections(config.fertility().product(1)), up_to(54));
    const Product& last = config.fertility().product(2);
    EXPECT_EQ(last.liquid_rate_size(), 10);
    // The third product has an enabled style and would qualify for flags and sections, but the row
    // rules stop after the first two.
    EXPECT_EQ(last.row_enabled_size(), 0);
    EXPECT_EQ(last.row_section_size(), 0);
  }
}

// One combination of system and product styles with the answers expected from the two queries.
struct LiquidApplicationCase {
  Fertility::FertilitySystem system;
  std::vector<Product::ControlStyle> styles;
  bool configured;
  bool srm_liquid;  // row modules pump it: kDose HD or kDose only
};

TEST(FertilityRulesTest, LiquidApplicationByTheSystemOrAnyProduct) {
  // Either the system or a single product is enough for both answers. Meridox counts as liquid
  // application but not as pumped by row modules, and Lintrel liquid with a disabled product
  // counts as neither. The last case puts a Meridox product before a kDose one, so a search that
  // stopped at the first enabled product would get the second answer wrong.
  const LiquidApplicationCase cases[] = {
      {Fertility::FERTILITY_SYSTEM_NONE, {}, false, false},
      {Fertility::FERTILITY_SYSTEM_KDOSE_HD, {}, true, true},
      {Fertility::FERTILITY_SYSTEM_KDOSE, {}, true, true},
      {Fertility::FERTILITY_SYSTEM_MERIDOX, {}, true, false},
      {Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID, {Product::CONTROL_STYLE_DISABLED}, false, false},
      {Fertility::FERTILITY_SYSTEM_NONE,
       {Product::CONTROL_STYLE_DISABLED, Product::CONTROL_STYLE_DISABLED},
       false,
       false},
      {Fertility::FERTILITY_SYSTEM_NONE, {Product::CONTROL_STYLE_DISABLED, Product::CONTROL_STYLE_KDOSE}, true, true},
      {Fertility::FERTILITY_SYSTEM_NONE, {Product::CONTROL_STYLE_KDOSE_HD}, true, true},
      {Fertility::FERTILITY_SYSTEM_NONE,
       {Product::CONTROL_STYLE_DISABLED, Product::CONTROL_STYLE_DISABLED, Product::CONTROL_STYLE_MERIDOX},
       true,
       false},
      {Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID,
       {Product::CONTROL_STYLE_MERIDOX, Product::CONTROL_STYLE_KDOSE},
       true,
       true},
  };
  for (const LiquidApplicationCase& c : cases) {
    Fertility fertility;
    fertility.set_fertility_system(c.system);
    for (Product::ControlStyle style : c.styles) fertility.add_product()->set_control_style(style);
    EXPECT_EQ(liquid_application_configured(fertility), c.configured) << fertility.ShortDebugString();
    EXPECT_EQ(fertility_has_srm_liquid(fertility), c.srm_liquid) << fertility.ShortDebugString();
  }
}

// Sorts the same six blends as a plain list and through the tree, and expects the same order from
// both.
TEST(FertilityRulesTest, BlendsSortByteWiseAndEqualNamesKeepTheirOrder) {
  PlanterConfig stored;
  google::protobuf::RepeatedPtrField<LiquidProduct>& blends = *stored.mutable_fertility()->mutable_liquid_blend_list();
  // Byte order puts the empty name first, capitals before small letters, and Mix 10 before Mix 2,
  // because 1 sorts before 2. Mix 2 appears twice to test that the sort is stable.
  const char* names[] = {"Mix 2", "mix", "Mix 10", "Mix", "Mix 2", ""};
  for (int i = 0; i < 6; ++i) {
    LiquidProduct* blend = blends.Add();
    blend->set_blend_name(names[i]);
    // The quantity records the original position, which is the one way to tell the two blends
    // named Mix 2 apart after sorting.
    blend->set_total_quantity(i);
  }
  PlanterConfig overlay;
  CTPlanterConfig tree(&stored, &overlay, {}, nullptr);
  // The tree has to be sorted first. It reads from stored, so sorting the plain list before it
  // would hand the tree a list already in order.
  sort_liquid_blends(tree.mutable_fertility()->mutable_liquid_blend_list());
  sort_liquid_blends(&blends);
  std::vector<std::string> sorted;
  std::vector<double> marks;
  for (const LiquidProduct& blend : blends) {
    sorted.push_back(blend.blend_name());
    marks.push_back(blend.total_quantity());
  }
  EXPECT_EQ(sorted, (std::vector<std::string>{"", "Mix", "Mix 10", "Mix 2", "Mix 2", "mix"}));
  // Positions 0 and 4 are the two blends named Mix 2, still in their original order.
  EXPECT_EQ(marks, (std::vector<double>{5, 3, 2, 0, 4, 1}));
  std::vector<double> tracked_marks;
  for (const auto& blend : tree.fertility().liquid_blend_list()) tracked_marks.push_back(blend->total_quantity());
  EXPECT_EQ(tracked_marks, marks) << "the tracked list sorts alike";
}

// Copies a small blend over a larger stored one and checks that nothing of the old blend shines
// through.
TEST(FertilityRulesTest, ACopiedBlendEqualsItsSource) {
  PlanterConfig stored;
  LiquidProduct* old_blend = stored.mutable_fertility()->add_liquid_blend_list();
  old_blend->set_blend_name("Old");
  // Three filled ingredients against one in the source: the copy has to shorten the list and
  // replace every old id, name and company.
  for (int i = 0; i < 3; ++i) {
    LiquidProduct_Ingredient* ingredient = old_blend->add_ingredient();
    ingredient->mutable_ryzel()->set_id(10 + i);
    ingredient->mutable_ryzel()->mutable_company()->set_name("Company");
    ingredient->set_quantity(3.0);
  }
  LiquidProduct source;
  source.set_blend_name("Starter");
  source.set_total_quantity(12.5);
  source.set_total_units(LiquidProduct::POUNDS);
  source.add_ingredient()->set_quantity(2.5);  // no catalogue product: the defaults
  PlanterConfig overlay;
  CTPlanterConfig tree(&stored, &overlay, {}, nullptr);
  copy_liquid_blend(source, *tree.mutable_fertility()->mutable_liquid_blend_list(0));

  // The copy is not a field-by-field match of source: what the source ingredient leaves unset is
  // written out as explicit defaults. Equals treats an unset field and one set to its default as
  // different, so these have to be set here too.
  LiquidProduct expected = source;
  expected.mutable_ingredient(0)->mutable_ryzel()->set_id(-1);
  expected.mutable_ingredient(0)->mutable_ryzel()->set_name("");
  expected.mutable_ingredient(0)->mutable_ryzel()->mutable_company()->set_id(-1);
  expected.mutable_ingredient(0)->mutable_ryzel()->mutable_company()->set_name("");
  expected.mutable_ingredient(0)->set_units(LiquidProduct::GALLONS);
  PlanterConfig copied = overlay;
  // Fills what the overlay lacks from the stored configuration. Had the copy left a field
  // unwritten, the old value, such as the id 10 or the company name, would come back here and fail
  // the comparison.
  fill_from_current(stored, &copied);
  ASSERT_EQ(copied.fertility().liquid_blend_list_size(), 1);
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(copied.fertility().liquid_blend_list(0), expected))
      << copied.fertility().liquid_blend_list(0).ShortDebugString();
  // The tree's writes went to the overlay, so the stored blend keeps its three ingredients.
  EXPECT_EQ(stored.fertility().liquid_blend_list(0).ingredient_size(), 3) << "the stored blend is untouched";
}

}  // namespace
}  // namespace veltrin::config
