// The changed-field walkers: which fields an edit puts into the set to
// check, with the dependents the list in force records for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "config/validation/validation_tree.h"

namespace veltrin::config {
namespace {

// Each test builds a stored configuration, lays a ValidationTree over it, writes through the
// tree's root wrapper and then lets the walker fill the context's changed_fields, or runs a whole
// pass. That order matters: what is in the stored configuration before the tree exists is no edit,
// while what is written through the root is. Expected results are sets of field descriptors, which
// belong to a message type and not to a place in the tree. Two tests also look at the tree's log
// of reads, pairs of wrapper and field, to see which sub-messages the walk stepped into.
const CTField* tractor() { return CTPlanterConfig_tractor_fd::instance(); }
const CTField* gps_offset() { return PlanterConfig_CTTractor_gps_offset_fd::instance(); }
const CTField* offset_x() { return PlanterConfig_CTOffset_x_fd::instance(); }
const CTField* planter() { return CTPlanterConfig_planter_fd::instance(); }

// The set holds the message fields on the way down as well as the written leaf. A list element
// adds the list field itself, whereas emptying the list leaves only the planter field that holds
// it. In the crop case the same planter and num_rows descriptors appear as for a top-level edit,
// because a crop's own configuration is again a CTPlanterConfig.
TEST(ChangedFields, AnEditAddsTheWrittenFieldsAndThePathToThemOnly) {
  PlanterConfig stored;
  // Stored beside num_rows, the spacing must stay out of the set when only num_rows is written.
  stored.mutable_planter()->set_row_spacing(30.0f);
  // Two elements are needed because the list element case writes index 1.
  for (const bool active : {true, true}) stored.mutable_planter()->add_row_active(active);
  // Gives the crop case an element 0 to write into.
  stored.add_crop();
  struct Case {
    const char* edit;
    std::function<void(CTPlanterConfig&)> write;
    CTFieldSet expected;
  };
  const std::vector<Case> cases = {
      {"nothing", [](CTPlanterConfig&) {}, {}},
      {"tractor GPS offset x",
       [](CTPlanterConfig& r) { r.mutable_tractor()->mutable_gps_offset()->set_x(1.5f); },
       {tractor(), gps_offset(), offset_x()}},
      {"a planter field beside a stored one",
       [](CTPlanterConfig& r) { r.mutable_planter()->set_num_rows(8); },
       {planter(), PlanterConfig_CTPlanter_num_rows_fd::instance()}},
      {"an emptied list", [](CTPlanterConfig& r) { r.mutable_planter()->mutable_cleared_row_active(); }, {planter()}},
      {"a list element",
       [](CTPlanterConfig& r) { r.mutable_planter()->set_row_active(1, false); },
       {planter(), PlanterConfig_CTPlanter_row_active_fd::instance()}},
      {"a field of a crop's own configuration",
       [](CTPlanterConfig& r) { r.mutable_crop(0)->mutable_planter_config()->mutable_planter()->set_num_rows(8); },
       {CTPlanterConfig_crop_fd::instance(), PlanterConfig_CTCrop_planter_config_fd::instance(), planter(),
        PlanterConfig_CTPlanter_num_rows_fd::instance()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    // A fresh tree for each case keeps one case's writes out of the next one's set.
    ValidationTree tree(stored);
    c.write(tree.root());
    tree.root().collect_set_fields(tree.context());
    EXPECT_EQ(tree.context().changed_fields, c.expected);
  }
}

TEST(ChangedFields, AnEditInsideACatalogueEntryAddsThePathIntoItAndTheEntrysWrittenFieldsOnly) {
  // What the stored configuration already holds in each entry is no change.
  PlanterConfig stored;
  // Every entry edited below needs a stored counterpart, since the cases reach it by index 0. The
  // names and ids stored here also differ from the fields a case writes or would show up as extra
  // members if the walk took stored values for changes.
  PlanterConfig_Crop_SeedHybrid* hybrid = stored.add_crop()->add_seed_hybrid();
  hybrid->mutable_ryzel()->set_name("stored hybrid");
  hybrid->mutable_ryzel()->mutable_company()->set_name("stored company");
  RyzelInsecticide* product = stored.mutable_insecticide()->add_section()->mutable_product();
  product->set_id(3);
  product->mutable_company()->set_name("stored company");
  LiquidProduct_Ingredient* ingredient = stored.mutable_fertility()->add_liquid_blend_list()->add_ingredient();
  ingredient->set_units(LiquidProduct::POUNDS);
  ingredient->mutable_ryzel()->set_id(8);

  // These three lambdas fetch the entry through the mutable accessors on each call, so they work
  // on whichever tree a case is given. They serve both for writing and for naming the holder whose
  // step is counted.
  const auto hybrid_entry = [](CTPlanterConfig& r) {
    return r.mutable_crop(0)->mutable_seed_hybrid(0)->mutable_ryzel();
  };
  const auto section = [](CTPlanterConfig& r) { return r.mutable_insecticide()->mutable_section(0); };
  const auto blend_ingredient = [](CTPlanterConfig& r) {
    return r.mutable_fertility()->mutable_liquid_blend_list(0)->mutable_ingredient(0);
  };
  // The three path sets hold the fields from the root down to the catalogue entry. The cases add
  // only what lies below, so a hybrid's new name expects crop, seed_hybrid, ryzel and name, but
  // not the company that is merely stored.
  const CTFieldSet to_hybrid = {CTPlanterConfig_crop_fd::instance(), PlanterConfig_CTCrop_seed_hybrid_fd::instance(),
                                PlanterConfig_Crop_CTSeedHybrid_ryzel_fd::instance()};
  const CTFieldSet to_product = {CTPlanterConfig_insecticide_fd::instance(),
                                 PlanterConfig_CTInsecticide_section_fd::instance(),
                                 PlanterConfig_Insecticide_CTInsecticideSection_product_fd::instance()};
  const CTFieldSet to_ingredient = {CTPlanterConfig_fertility_fd::instance(),
                                    PlanterConfig_CTFertility_liquid_blend_list_fd::instance(),
                                    CTLiquidProduct_ingredient_fd::instance()};
  // The path is taken by value, so the insert changes a copy and the shared path sets can be used
  // by several cases.
  const auto with = [](CTFieldSet path, std::initializer_list<const CTField*> fields) {
    path.insert(fields.begin(), fields.end());
    return path;
  };
  struct Case {
    const char* edit;
    std::function<void(CTPlanterConfig&)> write;
    CTFieldSet expected;
    // The step into a sub-message the walk takes: its holder and field,
    // reported once.
    std::function<CTMessage*(CTPlanterConfig&)> holder;
    const CTField* stepped;
  };
  const std::vector<Case> cases = {
      {"a hybrid's company id", [&](CTPlanterConfig& r) { hybrid_entry(r)->mutable_company()->set_id(5); },
       with(to_hybrid, {CTRyzelHybrid_company_fd::instance(), CTRyzelCompany_id_fd::instance()}), hybrid_entry,
       CTRyzelHybrid_company_fd::instance()},
      {"a hybrid's name", [&](CTPlanterConfig& r) { hybrid_entry(r)->set_name("written hybrid"); },
       with(to_hybrid, {CTRyzelHybrid_name_fd::instance()}),
       [](CTPlanterConfig& r) { return r.mutable_crop(0)->mutable_seed_hybrid(0); },
       PlanterConfig_Crop_CTSeedHybrid_ryzel_fd::instance()},
      {"an insecticide's name", [&](CTPlanterConfig& r) { section(r)->mutable_product()->set_name("written"); },
       with(to_product, {CTRyzelInsecticide_name_fd::instance()}), section,
       PlanterConfig_Insecticide_CTInsecticideSection_product_fd::instance()},
      {"an insecticide's company id",
       [&](CTPlanterConfig& r) { section(r)->mutable_product()->mutable_company()->set_id(2); },
       with(to_product, {CTRyzelInsecticide_company_fd::instance(), CTRyzelCompany_id_fd::instance()}),
       [&](CTPlanterConfig& r) { return section(r)->mutable_product(); }, CTRyzelInsecticide_company_fd::instance()},
      {"an ingredient's product name and quantity",
       [&](CTPlanterConfig& r) {
         blend_ingredient(r)->mutable_ryzel()->set_name("written product");
         blend_ingredient(r)->set_quantity(2.5);
       },
       with(to_ingredient, {LiquidProduct_CTIngredient_ryzel_fd::instance(), CTRyzelLiquidProduct_name_fd::instance(),
                            LiquidProduct_CTIngredient_quantity_fd::instance()}),
       blend_ingredient, LiquidProduct_CTIngredient_ryzel_fd::instance()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    ValidationTree tree(stored);
    c.write(tree.root());
    // The holder is fetched before the log is cleared, so that reads made by the write or by this
    // lookup cannot add to the count below.
    const CTMessage* holder = c.holder(tree.root());
    tree.log->reads.clear();
    tree.root().collect_set_fields(tree.context());
    EXPECT_EQ(tree.context().changed_fields, c.expected);
    // Exactly one read of the stepped field on that holder is expected: none would mean the walk
    // never entered the sub-message through it, and two that it reported the step twice. The
    // ingredient case also writes a quantity next to the product, which must not cause a second
    // step.
    EXPECT_EQ(std::count(tree.log->reads.begin(), tree.log->reads.end(), std::make_pair(holder, c.stepped)), 1);
  }
}

// Only x is written, yet y joins the set because the list in force names it as a dependent of x.
TEST(ChangedFields, AWrittenFieldBringsItsRecordedDependents) {
  auto current = std::make_shared<CTDependencyList>();
  // The first argument is the dependent and the second the field it depends on, so after these two
  // calls the entry for x holds y and x.
  current->add_dependency(PlanterConfig_CTOffset_y_fd::instance(), offset_x());
  current->add_dependency(offset_x(), offset_x());
  ValidationTree tree({}, false, current);
  tree.root().mutable_tractor()->mutable_gps_offset()->set_x(1.5f);
  tree.root().collect_set_fields(tree.context());
  EXPECT_EQ(tree.context().changed_fields,
            (CTFieldSet{tractor(), gps_offset(), offset_x(), PlanterConfig_CTOffset_y_fd::instance()}));
}

// The GPS offset and the hitch offset are both CTOffset messages and share the descriptor of x. A
// write to one therefore brings the other's x into the check, even though the hitch offset itself
// was not edited.
TEST(ChangedFields, AChangedFieldIsCheckedInEveryMessageOfItsType) {
  PlanterConfig stored;
  // 260 lies 10 ft above the upper bound of 250, so the stored value fails as soon as it is
  // checked.
  stored.mutable_tractor()->mutable_hitch_offset()->set_x(260.0f);
  ValidationTree tree(stored);
  tree.root().mutable_tractor()->mutable_gps_offset()->set_x(1.5f);
  // The text names the hitch offset, which shows that the verdict comes from the unedited message
  // and not from the written 1.5.
  EXPECT_EQ(tree.pass().message, "The hitch offset must be between -250 and 250 ft.");
}

// The edits put the tractor and the load sensors into the overlay, while the GPS offset and the
// three load rows exist only in the stored configuration. The walk has to enter the first two
// without going on into the others.
TEST(ChangedFields, TheWalkerEntersOnlyWhatTheOverlayHolds) {
  PlanterConfig stored;
  stored.mutable_tractor()->mutable_gps_offset()->set_x(1.5f);
  for (int row = 0; row < 3; ++row) stored.mutable_sensors()->mutable_load()->add_row()->set_gain(0.07f);
  ValidationTree tree(stored);
  // Writing a sibling of gps_offset makes the overlay hold a tractor, so the walk goes into the
  // tractor and could wrongly carry on to the offset.
  tree.root().mutable_tractor()->set_make(PlanterConfig_Tractor_TractorMake_TRACTOR_MAKE_DEERE);
  tree.root().mutable_sensors()->mutable_load()->set_diag_mode(
      PlanterConfig_PlanterSensors_Load_DiagnosticMode_DIAG_MODE_DISABLED);
  // Drops what the writes above logged, leaving only the walker's own reads to be examined.
  tree.log->reads.clear();
  tree.root().collect_set_fields(tree.context());

  for (const auto& [wrapper, field] : tree.log->reads) {
    EXPECT_NE(field, gps_offset()) << "an offset only the stored configuration holds is not entered";
    EXPECT_NE(wrapper, tree.root().mutable_sensors()->mutable_load()->mutable_row(0)) << "nor a stored row";
  }
  // The load field counts because something below it was written; its row field stays out although
  // three rows are stored.
  EXPECT_TRUE(tree.context().changed_fields.contains(PlanterConfig_CTPlanterSensors_load_fd::instance()));
  EXPECT_FALSE(tree.context().changed_fields.contains(PlanterConfig_PlanterSensors_CTLoad_row_fd::instance()));
}

}  // namespace
}  // namespace veltrin::config
