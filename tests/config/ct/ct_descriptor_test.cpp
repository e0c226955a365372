// The descriptors' own access to their field in a wrapper: get yields what
// the change holds (never the base), set writes a typed value into the
// change, clear drops the field from it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/ct/ct_field_value.h"
#include "ct_generated/ct_wrappers.h"
#include "support/debug_log_lines.h"

namespace veltrin::config {
namespace {

class CountingCallback : public CTAccessorCallback {
 public:
  void on_access(const CTMessage*, const CTField* field) override { fields.push_back(field); }
  std::vector<const CTField*> fields;
};

// A root over a stored configuration, holding its overlay from the start.
struct Tree {
  Tree() { take_log_lines(); }
  explicit Tree(PlanterConfig stored) : base(std::move(stored)) { take_log_lines(); }
  PlanterConfig base;
  PlanterConfig overlay;
  std::shared_ptr<CountingCallback> callback = std::make_shared<CountingCallback>();
  CTPlanterConfig root{&base, &overlay, {}, callback};
  CTMessage* planter() { return root.mutable_planter(); }
};

using NumRows = PlanterConfig_CTPlanter_num_rows_fd;

TEST(CTDescriptor, ScalarGetYieldsOnlyWhatTheChangeHoldsAndReportsThen) {
  PlanterConfig stored;
  stored.mutable_planter()->set_num_rows(24);
  Tree tree(stored);
  EXPECT_EQ(NumRows::instance()->get(tree.planter()), nullptr);
  EXPECT_TRUE(tree.callback->fields.empty());

  NumRows::instance()->set(tree.planter(), make_field_value(12u));
  EXPECT_TRUE(tree.callback->fields.empty());
  for (int read = 1; read <= 2; ++read) {
    EXPECT_EQ(field_value_or_default<unsigned>(NumRows::instance()->get(tree.planter())), 12u);
    EXPECT_EQ(tree.callback->fields, std::vector<const CTField*>(static_cast<size_t>(read), NumRows::instance()));
  }
  EXPECT_EQ(tree.overlay.planter().num_rows(), 12u);
  EXPECT_EQ(tree.base.planter().num_rows(), 24u);
}

TEST(CTDescriptor, ScalarSetTakesExactTypesAndIgnoresAnEmptyValue) {
  Tree tree;
  NumRows::instance()->set(tree.planter(), nullptr);
  EXPECT_EQ(tree.root.planter().overlay(), nullptr);
  EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u);

  // An int for a float field and an unsigned for a string field store zeros.
  PlanterConfig_CTPlanter_row_spacing_fd::instance()->set(tree.planter(), make_field_value(20));
  PlanterConfig_CTTractor_make_name_fd::instance()->set(tree.root.mutable_tractor(), make_field_value(3u));
  EXPECT_TRUE(tree.overlay.planter().has_row_spacing());
  EXPECT_EQ(tree.overlay.planter().row_spacing(), 0.0f);
  EXPECT_TRUE(tree.overlay.tractor().has_make_name());
  EXPECT_EQ(tree.overlay.tractor().make_name(), "");
}

// An undeclared enumeration number leaves the field as it was and creates no
// overlay; a debug line names the field, except for the setters whose range
// test is their own.
TEST(CTDescriptor, EnumSetKeepsTheFieldForAnUndeclaredNumber) {
  Tree tree;
  CTMessage* gps = tree.root.mutable_gps();
  PlanterConfig_CTGPS_correction_mode_fd::instance()->set(gps, make_field_value(7));
  EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u);
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"Change tree: GPS field 1 keeps its value, 7 is not declared\n"});

  PlanterConfig_CTGPS_correction_mode_fd::instance()->set(gps, make_field_value(1));
  EXPECT_EQ(tree.root.gps().correction_mode(), PlanterConfig_GPS_CorrectionMode_GPS_CORRECTION_MODE_DISABLED);

  tree.root.mutable_crop()->add();
  PlanterConfig_Crop_CTProduct_row_failure_action_fd::instance()->set(
      tree.root.mutable_crop(0)->mutable_product()->add(), make_field_value(3));
  EXPECT_EQ(tree.overlay.crop(0).product(0).row_failure_action(),
            PlanterConfig_Crop_Product::default_instance().row_failure_action());
  EXPECT_TRUE(take_log_lines().empty());
}

// clear drops the field from the overlay, which then holds the schema's
// declared default with the presence bit clear; other edits stay.
TEST(CTDescriptor, ClearRestoresTheDeclaredDefaultWithTheBitClear) {
  struct Case {
    const char* name;
    std::function<CTMessage*(CTPlanterConfig&)> wrapper;
    const CTField* field;
    std::shared_ptr<CTFieldValueBase> value;
    std::function<std::string(const PlanterConfig&)> overlay_reads;
    std::string expected_default;
  };
  const Case cases[] = {
      {"num_rows", [](CTPlanterConfig& r) { return r.mutable_planter(); }, NumRows::instance(), make_field_value(8u),
       [](const PlanterConfig& o) {
         return std::to_string(o.planter().num_rows()) + (o.planter().has_num_rows() ? "+" : "");
       },
       "16"},
      {"correction_mode", [](CTPlanterConfig& r) { return r.mutable_gps(); },
       PlanterConfig_CTGPS_correction_mode_fd::instance(), make_field_value(0),
       [](const PlanterConfig& o) {
         return std::to_string(o.gps().correction_mode()) + (o.gps().has_correction_mode() ? "+" : "");
       },
       "2"},
      {"zero_offset", [](CTPlanterConfig& r) { return r.mutable_sensors()->mutable_load()->mutable_row()->add(); },
       PlanterConfig_PlanterSensors_Load_CTRow_zero_offset_fd::instance(), make_field_value(5),
       [](const PlanterConfig& o) {
         const auto& row = o.sensors().load().row(0);
         return std::to_string(row.zero_offset()) + (row.has_zero_offset() ? "+" : "");
       },
       "32000"},
      {"placement_hardware_name", [](CTPlanterConfig& r) { return r.mutable_fertility()->mutable_product()->add(); },
       PlanterConfig_Fertility_CTProduct_placement_hardware_name_fd::instance(), make_field_value(std::string("disc")),
       [](const PlanterConfig& o) {
         const auto& product = o.fertility().product(0);
         return product.placement_hardware_name() + (product.has_placement_hardware_name() ? "+" : "");
       },
       "unspecified"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree;
    CTMessage* wrapper = c.wrapper(tree.root);
    c.field->set(wrapper, c.value);
    PlanterConfig_CTPlanter_row_spacing_fd::instance()->set(tree.planter(), make_field_value(22.0f));
    ASSERT_NE(c.overlay_reads(tree.overlay), c.expected_default);
    c.field->clear(wrapper);
    EXPECT_EQ(c.overlay_reads(tree.overlay), c.expected_default);
    EXPECT_EQ(c.field->get(wrapper), nullptr);
    EXPECT_EQ(tree.overlay.planter().row_spacing(), 22.0f);
  }
}

TEST(CTDescriptor, ClearWithoutAnOverlayCreatesNone) {
  Tree tree;
  for (const CTField* field : {static_cast<const CTField*>(NumRows::instance()),
                               static_cast<const CTField*>(PlanterConfig_CTPlanter_row_active_fd::instance()),
                               static_cast<const CTField*>(PlanterConfig_CTPlanter_planter_offset_fd::instance())}) {
    field->clear(tree.planter());
  }
  EXPECT_EQ(tree.root.planter().overlay(), nullptr);
  EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u);
}

using RowActive = PlanterConfig_CTPlanter_row_active_fd;

// Whether the tree's one white-out is the planter's emptied row_active list.
bool row_active_is_the_one_white_out(const CTPlanterConfig& root) {
  WhiteOutList white_outs;
  root.collect_white_outs(white_outs);
  return white_outs.white_out_size() == 1 && white_outs.white_out(0).field_tag() == 7 &&
         white_outs.white_out(0).path_size() == 1 && white_outs.white_out(0).path(0).field_tag() == 3;
}

TEST(CTDescriptor, ListGetReportsAlwaysAndYieldsTheChangesList) {
  PlanterConfig stored;
  for (int i = 0; i < 4; ++i) stored.mutable_planter()->add_row_active(true);
  Tree tree(stored);
  EXPECT_EQ(RowActive::instance()->get(tree.planter()), nullptr);
  EXPECT_EQ(tree.callback->fields, std::vector<const CTField*>{RowActive::instance()});

  std::vector<bool> forty(40);
  for (size_t i = 0; i < forty.size(); i += 3) forty[i] = true;
  RowActive::instance()->set(tree.planter(), make_field_value(forty));
  const auto value = RowActive::instance()->get(tree.planter());
  ASSERT_NE(field_value_cast<std::vector<bool>>(value), nullptr);
  EXPECT_EQ(*field_value_cast<std::vector<bool>>(value), forty);

  // A list of another element type changes nothing.
  RowActive::instance()->set(tree.planter(), make_field_value(std::vector<int>{1}));
  EXPECT_EQ(tree.root.planter().row_active_size(), 40);

  RowActive::instance()->clear(tree.planter());
  EXPECT_EQ(RowActive::instance()->get(tree.planter()), nullptr);
  EXPECT_EQ(tree.root.planter().row_active_size(), 4);
}

TEST(CTDescriptor, ListSetWithAnEmptyVectorIsAWhiteOut) {
  PlanterConfig stored;
  stored.mutable_planter()->add_row_active(true);
  Tree tree(stored);
  RowActive::instance()->set(tree.planter(), make_field_value(std::vector<bool>{}));
  const auto value = RowActive::instance()->get(tree.planter());
  ASSERT_NE(value, nullptr);
  EXPECT_TRUE(field_value_cast<std::vector<bool>>(value)->empty());
  EXPECT_TRUE(row_active_is_the_one_white_out(tree.root));
}

// A sub-message's value carries its overlay and the white-outs below it; set
// over another tree gives that tree the same change.
TEST(CTDescriptor, MessageValueCarriesTheOverlayAndItsWhiteOuts) {
  PlanterConfig stored;
  stored.mutable_planter()->add_row_active(true);
  Tree from(stored);
  const CTField* planter = CTPlanterConfig_planter_fd::instance();
  EXPECT_EQ(planter->get(&from.root), nullptr);
  EXPECT_EQ(from.callback->fields, std::vector<const CTField*>{planter});
  from.root.mutable_planter()->set_num_rows(8);
  from.root.mutable_planter()->mutable_cleared_row_active();
  const auto value = planter->get(&from.root);

  Tree to(stored);
  planter->set(&to.root, make_field_value(std::string("not a planter")));
  EXPECT_EQ(to.overlay.ByteSizeLong(), 0u);
  planter->set(&to.root, value);
  EXPECT_EQ(to.root.planter().num_rows(), 8u);
  EXPECT_EQ(to.root.planter().row_active_size(), 0);
  EXPECT_TRUE(row_active_is_the_one_white_out(to.root));
}

TEST(CTDescriptor, MessageListValueRebuildsOneChildPerPair) {
  PlanterConfig stored;
  stored.add_crop()->set_default_population(30000);
  Tree from(stored);
  const CTField* crops = CTPlanterConfig_crop_fd::instance();
  from.root.mutable_crop(0)->set_default_population(31000);
  from.root.add_crop()->mutable_planter_config()->mutable_lintrel()->mutable_cleared_expected();
  const auto value = crops->get(&from.root);
  ASSERT_NE(value, nullptr);

  Tree to(stored);
  crops->set(&to.root, value);
  ASSERT_EQ(to.root.crop_size(), 2);
  EXPECT_EQ(to.root.crop(0).default_population(), 31000u);
  EXPECT_EQ(to.root.crop(1).default_population(), 32000u);
  WhiteOutList from_white_outs;
  from.root.collect_white_outs(from_white_outs);
  WhiteOutList to_white_outs;
  to.root.collect_white_outs(to_white_outs);
  // Each stored crop is its whole content: its empty lists are emptied, so
  // crop 0 now gives the same white-outs as the added crop 1.
  WhiteOutList expected;
  for (const WhiteOut& white_out : from_white_outs.white_out()) {
    WhiteOut& first_crop = *expected.add_white_out();
    first_crop = white_out;
    first_crop.mutable_path(first_crop.path_size() - 1)->set_index(0);
  }
  expected.MergeFrom(from_white_outs);
  EXPECT_EQ(to_white_outs.SerializeAsString(), expected.SerializeAsString());

  crops->clear(&to.root);
  EXPECT_EQ(crops->get(&to.root), nullptr);
  ASSERT_EQ(to.root.crop_size(), 1);
  EXPECT_EQ(to.root.crop(0).default_population(), 30000u);
}

// Racing first calls of one descriptor's instance() get one object.
TEST(CTDescriptor, InstanceIsOneObjectAcrossThreads) {
  const CTField* seen[2] = {};
  std::thread first([&] { seen[0] = CTRyzelCompany_name_fd::instance(); });
  std::thread second([&] { seen[1] = CTRyzelCompany_name_fd::instance(); });
  first.join();
  second.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], CTRyzelCompany_name_fd::instance());
}

}  // namespace
}  // namespace veltrin::config
