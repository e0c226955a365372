// A section's or a message list's change taken out of a tree as a value and
// stored into another: the white-outs travel with it, and the lists and
// elements of the tree it is stored into follow the stored value, so later
// edits land on the element they name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/ct/ct_field_value.h"
#include "config/ct/ct_message_bytes.h"
#include "ct_generated/ct_wrappers.h"
#include "proto/message_compare.h"

namespace veltrin::config {
namespace {

using FertilityValue = std::pair<PlanterConfig_Fertility, WhiteOutList>;
using ProductValues = std::vector<std::pair<PlanterConfig_Fertility_Product, WhiteOutList>>;

// Three stored fertility products, each with two enabled rows.
PlanterConfig three_products() {
  PlanterConfig config;
  for (int p = 0; p < 3; ++p) {
    PlanterConfig_Fertility_Product& product = *config.mutable_fertility()->add_product();
    product.set_tank_volume(100.0f + static_cast<float>(p));
    product.add_row_enabled(true);
    product.add_row_enabled(false);
  }
  return config;
}

struct ValueTree {
  explicit ValueTree(PlanterConfig stored = three_products()) : base(std::move(stored)) {}
  PlanterConfig base;
  PlanterConfig overlay;
  CTPlanterConfig root{&base, &overlay, {}, nullptr};
  PlanterConfig_CTFertility& fertility = *root.mutable_fertility();
};

WhiteOutList white_outs_of(const CTPlanterConfig& root) {
  WhiteOutList list;
  root.collect_white_outs(list);
  return list;
}

TEST(CTMessageValues, SectionValueCarriesTheWhiteOutsBelowIt) {
  ValueTree from;
  from.fertility.mutable_product(1)->mutable_cleared_row_enabled();
  const auto value = CTPlanterConfig_fertility_fd::instance()->get(&from.root);
  const FertilityValue* taken = field_value_cast<FertilityValue>(value);
  ASSERT_NE(taken, nullptr);
  // row_enabled (15) of product 1, the path relative to the section.
  EXPECT_EQ(message_hex_bytes(taken->second), "0a 08 0a 04 08 07 10 01 10 0f");

  ValueTree to;
  CTPlanterConfig_fertility_fd::instance()->set(&to.root, value);
  EXPECT_EQ(to.fertility.product(1).row_enabled_size(), 0);
  EXPECT_EQ(to.fertility.product(0).row_enabled_size(), 2);
  EXPECT_EQ(white_outs_of(to.root).SerializeAsString(), white_outs_of(from.root).SerializeAsString());
}

// The tree's change held three products; the stored value holds one. The
// lists below the section follow the value, and a later edit lands on the
// value's product.
TEST(CTMessageValues, SectionValueWithFewerElementsRebuildsTheListsBelowIt) {
  ValueTree from(PlanterConfig{});
  from.fertility.add_product()->set_tank_volume(250.0f);
  const auto value = CTPlanterConfig_fertility_fd::instance()->get(&from.root);

  ValueTree to;
  for (int p = 0; p < 3; ++p) to.fertility.mutable_product(p)->set_tank_volume(200.0f);
  CTPlanterConfig_fertility_fd::instance()->set(&to.root, value);
  ASSERT_EQ(to.fertility.product_size(), 1);
  EXPECT_EQ(to.fertility.product(0).tank_volume(), 250.0f);
  to.fertility.mutable_product(0)->set_section_count(4);
  ASSERT_EQ(to.overlay.fertility().product_size(), 1);
  EXPECT_EQ(to.overlay.fertility().product(0).section_count(), 4u);
  EXPECT_EQ(to.overlay.fertility().product(0).tank_volume(), 250.0f);
}

TEST(CTMessageValues, StoredElementsTakeTheLaterEditsAtTheirOwnIndex) {
  struct Case {
    const char* name;
    int values;  // product pairs in the stored value
  };
  const Case cases[] = {{"none", 0}, {"one", 1}, {"two", 2}, {"four", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProductValues values;
    for (int i = 0; i < c.values; ++i) {
      values.emplace_back();
      values.back().first.set_tank_volume(310.0f + static_cast<float>(i));
    }
    ValueTree tree;
    PlanterConfig_CTFertility_product_fd::instance()->set(&tree.fertility, make_field_value(values));
    ASSERT_EQ(tree.fertility.product_size(), c.values);
    ASSERT_EQ(tree.overlay.fertility().product_size(), c.values);
    if (c.values == 0) {
      // An empty value over three stored products empties the list.
      EXPECT_EQ(message_hex_bytes(white_outs_of(tree.root)), "0a 06 0a 02 08 1a 10 07");
      continue;
    }
    const int last = c.values - 1;
    tree.fertility.mutable_product(last)->set_section_count(7);
    tree.fertility.add_product();
    ASSERT_EQ(tree.overlay.fertility().product_size(), c.values + 1);
    for (int i = 0; i <= last; ++i) {
      EXPECT_EQ(tree.overlay.fertility().product(i).has_section_count(), i == last) << i;
      EXPECT_EQ(tree.fertility.product(i).tank_volume(), 310.0f + static_cast<float>(i)) << i;
    }
    EXPECT_EQ(tree.fertility.product(c.values).tank_volume(), 300.0f);
  }
}

// One stored crop whose two hybrids and nested configuration hold lists.
PlanterConfig crop_with_hybrids() {
  PlanterConfig config;
  PlanterConfig_Crop& crop = *config.add_crop();
  for (int h = 0; h < 2; ++h) crop.add_seed_hybrid()->add_row_active(true);
  crop.add_seed_active_index(1);
  crop.mutable_planter_config()->mutable_lintrel()->add_expected(true);
  crop.mutable_vr_drive()->add_tank();
  return config;
}

bool holds_white_out(const WhiteOutList& list, const std::string& hex) {
  for (const WhiteOut& white_out : list.white_out()) {
    if (message_hex_bytes(white_out) == hex) return true;
  }
  return false;
}

// The change of a tree over base, laid over the same base again, its
// white-outs applied and completed with the base's fields.
PlanterConfig completed_over(const PlanterConfig& base, const PlanterConfig& overlay, const WhiteOutList& white_outs) {
  PlanterConfig completed = overlay;
  CTPlanterConfig tree(&base, &completed, {}, nullptr);
  for (WhiteOut white_out : white_outs.white_out()) tree.apply_white_out(white_out);
  tree.copy_base_to_overlay(false);
  return completed;
}

// A stored value is the element's whole content: a list it leaves empty
// stays empty once the change is applied over a base whose element at that
// index holds one, at every depth below the element.
TEST(CTMessageValues, ListsAStoredElementLeavesEmptyStayEmptyOverTheBase) {
  using CropValues = std::vector<std::pair<PlanterConfig_Crop, WhiteOutList>>;
  using HybridValues = std::vector<std::pair<PlanterConfig_Crop_SeedHybrid, WhiteOutList>>;
  struct Case {
    const char* name;
    std::function<void(CTPlanterConfig&)> store;
    const char* white_out;  // one of the collected white-outs
    std::function<void(PlanterConfig&)> expected_edit;  // of the base
  };
  const Case cases[] = {
      {"crop without hybrids",
       [](CTPlanterConfig& root) {
         CropValues crops(1);
         crops[0].first.add_seed_active_index(0);
         crops[0].first.mutable_planter_config()->mutable_lintrel()->add_expected(false);
         crops[0].first.mutable_vr_drive()->add_tank();
         CTPlanterConfig_crop_fd::instance()->set(&root, make_field_value(crops));
       },
       "0a 04 08 14 10 00 10 20",  // seed_hybrid (32) of crop 0
       [](PlanterConfig& config) {
         PlanterConfig_Crop& crop = *config.mutable_crop(0);
         crop.clear_seed_hybrid();
         crop.set_seed_active_index(0, 0);
         crop.mutable_planter_config()->mutable_lintrel()->set_expected(0, false);
       }},
      {"crop with empty lists in its sub-messages",
       [](CTPlanterConfig& root) {
         CropValues crops(1);
         crops[0].first.add_seed_hybrid()->add_row_active(false);
         crops[0].first.mutable_planter_config()->mutable_lintrel();
         crops[0].first.add_seed_active_index(0);
         CTPlanterConfig_crop_fd::instance()->set(&root, make_field_value(crops));
       },
       "0a 02 08 1e 0a 04 08 14 10 00 10 0d",  // tank (13) of crop 0's vr_drive
       [](PlanterConfig& config) {
         PlanterConfig_Crop& crop = *config.mutable_crop(0);
         crop.mutable_seed_hybrid()->DeleteSubrange(1, 1);
         crop.mutable_seed_hybrid(0)->set_row_active(0, false);
         crop.set_seed_active_index(0, 0);
         crop.mutable_planter_config()->mutable_lintrel()->clear_expected();
         crop.mutable_vr_drive()->clear_tank();
       }},
      {"crop whose hybrid has no rows",
       [](CTPlanterConfig& root) {
         CropValues crops(1);
         crops[0].first.add_seed_hybrid();
         CTPlanterConfig_crop_fd::instance()->set(&root, make_field_value(crops));
       },
       "0a 04 08 20 10 00 0a 04 08 14 10 00 10 05",  // row_active (5) of crop 0's hybrid 0
       [](PlanterConfig& config) {
         PlanterConfig_Crop& crop = *config.mutable_crop(0);
         crop.mutable_seed_hybrid()->DeleteSubrange(1, 1);
         crop.mutable_seed_hybrid(0)->clear_row_active();
         crop.clear_seed_active_index();
         crop.mutable_planter_config()->mutable_lintrel()->clear_expected();
         crop.mutable_vr_drive()->clear_tank();
       }},
      {"hybrid without rows, stored into the crop",
       [](CTPlanterConfig& root) {
         HybridValues hybrids(2);
         hybrids[1].first.add_row_active(false);
         PlanterConfig_CTCrop_seed_hybrid_fd::instance()->set(root.mutable_crop(0), make_field_value(hybrids));
       },
       "0a 04 08 20 10 00 0a 04 08 14 10 00 10 05",  // row_active (5) of crop 0's hybrid 0
       [](PlanterConfig& config) {
         PlanterConfig_Crop& crop = *config.mutable_crop(0);
         crop.mutable_seed_hybrid(0)->clear_row_active();
         crop.mutable_seed_hybrid(1)->set_row_active(0, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanterConfig base = crop_with_hybrids();
    PlanterConfig overlay;
    CTPlanterConfig root(&base, &overlay, {}, nullptr);
    c.store(root);
    const WhiteOutList white_outs = white_outs_of(root);
    EXPECT_TRUE(holds_white_out(white_outs, c.white_out)) << message_hex_bytes(white_outs);

    PlanterConfig completed = completed_over(base, overlay, white_outs);
    PlanterConfig expected = base;
    c.expected_edit(expected);
    std::string error;
    EXPECT_TRUE(compare_messages(completed, expected, &error)) << error;
  }
}

}  // namespace
}  // namespace veltrin::config
