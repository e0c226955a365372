// Computing a change from an edited copy and applying it to the current
// configuration: every edit must come back whole, and only what it wrote
// travels.
#include "config/config_changes.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "WhiteOuts.pb.h"
#include "config/planter_config_init.h"
#include "config/white_out_builder.h"

namespace veltrin::config {
namespace {

using google::protobuf::util::MessageDifferencer;

// The initial configuration with a third crop holding three hybrids.
PlanterConfig current_config() {
  PlanterConfig config;
  initialise_planter_config(&config, false);
  PlanterConfig_Crop* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Wheat");
  for (const char* name : {"A", "B", "C"}) {
    PlanterConfig_Crop_SeedHybrid* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name(name);
    hybrid->add_row_active(true);
  }
  crop->add_seed_active_index(0);
  config.mutable_planter()->set_num_rows(24);
  return config;
}

TEST(ConfigChangesTest, EveryEditComesBackWhenItsChangeIsApplied) {
  struct Case {
    const char* edit;
    std::function<void(PlanterConfig*)> apply;
  };
  const Case cases[] = {
      {"nothing", [](PlanterConfig*) {}},
      {"one scalar", [](PlanterConfig* c) { c->mutable_planter()->set_row_spacing(22); }},
      {"a scalar back to its default", [](PlanterConfig* c) { c->mutable_planter()->clear_num_rows(); }},
      {"a new section", [](PlanterConfig* c) { c->mutable_wprism()->set_blue_tank_z_value(1.5f); }},
      {"a section removed", [](PlanterConfig* c) { c->clear_down_force(); }},
      {"every crop deleted", [](PlanterConfig* c) { c->clear_crop(); }},
      {"the first crop deleted", [](PlanterConfig* c) { c->mutable_crop()->erase(c->mutable_crop()->begin()); }},
      {"a crop added", [](PlanterConfig* c) { c->add_crop()->mutable_ryzel()->set_name("Oats"); }},
      {"a hybrid renamed",
       [](PlanterConfig* c) { c->mutable_crop(2)->mutable_seed_hybrid(1)->mutable_ryzel()->set_name("B2"); }},
      {"every hybrid of a crop deleted", [](PlanterConfig* c) { c->mutable_crop(2)->clear_seed_hybrid(); }},
      {"one row list emptied, another changed",
       [](PlanterConfig* c) {
         c->mutable_crop(2)->mutable_seed_hybrid(2)->clear_row_active();
         c->mutable_crop(2)->mutable_seed_hybrid(0)->set_row_active(0, false);
       }},
      {"a middle crop deleted after emptying the last one's lists",
       [](PlanterConfig* c) {
         c->mutable_crop(2)->clear_seed_active_index();
         c->mutable_crop(2)->mutable_planter_config()->mutable_planter()->clear_row_active();
         c->mutable_crop()->erase(c->mutable_crop()->begin() + 1);
       }},
      {"a list of scalars changed", [](PlanterConfig* c) { c->mutable_population()->set_set_point(7, 1.0); }},
      {"a list of scalars shortened",
       [](PlanterConfig* c) { c->mutable_population()->mutable_set_point()->Truncate(2); }},
      {"the fertility products made and padded",
       [](PlanterConfig* c) { c->mutable_fertility()->add_product()->add_liquid_rate(3.0f); }},
  };
  const PlanterConfig current = current_config();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    PlanterConfig edited = current;
    c.apply(&edited);
    const PlanterConfigChanges change = compute_config_change(current, edited);
    EXPECT_TRUE(change.has_white_outs());
    EXPECT_TRUE(change.IsInitialized());
    const PlanterConfig applied = apply_config_change(current, change);
    EXPECT_TRUE(MessageDifferencer::Equivalent(applied, edited)) << change.ShortDebugString();

    // The change also survives the trip to the companion application and back.
    std::string bytes;
    ASSERT_TRUE(serialise_config_changes(change, &bytes));
    PlanterConfigChanges received;
    ASSERT_TRUE(received.ParseFromString(bytes));
    EXPECT_TRUE(MessageDifferencer::Equivalent(apply_config_change(current, received), edited));
  }
}

TEST(ConfigChangesTest, OneEditedScalarTravelsAloneWithAnEmptyList) {
  const PlanterConfig current = current_config();
  PlanterConfig edited = current;
  edited.mutable_planter()->set_row_spacing(22);
  const PlanterConfigChanges change = compute_config_change(current, edited);
  PlanterConfig expected;
  expected.mutable_planter()->set_row_spacing(22);
  EXPECT_TRUE(MessageDifferencer::Equals(change.changes(), expected)) << change.ShortDebugString();
  EXPECT_TRUE(change.has_white_outs());
  EXPECT_EQ(change.white_outs().white_out_size(), 0);
}

TEST(ConfigChangesTest, AResetToTheDefaultIsWrittenOnlyWhenTheValueChanges) {
  const PlanterConfig current = current_config();  // num_rows 24, row_spacing at its default
  PlanterConfig edited = current;
  edited.mutable_planter()->clear_num_rows();
  edited.mutable_planter()->set_row_spacing(30);  // the default, written explicitly
  const PlanterConfigChanges change = compute_config_change(current, edited);
  PlanterConfig expected;
  expected.mutable_planter()->set_num_rows(16);
  EXPECT_TRUE(MessageDifferencer::Equals(change.changes(), expected)) << change.ShortDebugString();
}

TEST(ConfigChangesTest, DeletingEveryCropIsSubmittedAndApplied) {
  const PlanterConfig current = current_config();
  PlanterConfig edited = current;
  edited.clear_crop();
  const PlanterConfigChanges change = compute_config_change(current, edited);
  EXPECT_EQ(change.changes().ByteSizeLong(), 0u);  // nothing but the white-out
  ASSERT_EQ(change.white_outs().white_out_size(), 1);
  EXPECT_TRUE(MessageDifferencer::Equals(change.white_outs().white_out(0), make_white_out({}, 20)));
  EXPECT_TRUE(change_has_content(change));
  EXPECT_EQ(apply_config_change(current, change).crop_size(), 0);
}

TEST(ConfigChangesTest, ChangeHasContentWhenAFieldIsSetOrAListIsEmptied) {
  struct Case {
    const char* what;
    std::function<void(PlanterConfigChanges*)> build;
    bool content;
  };
  const Case cases[] = {
      {"nothing", [](PlanterConfigChanges*) {}, false},
      {"an empty white-out list", [](PlanterConfigChanges* c) { c->mutable_white_outs(); }, false},
      {"an empty changes message", [](PlanterConfigChanges* c) { c->mutable_changes(); }, false},
      {"a present but empty section", [](PlanterConfigChanges* c) { c->mutable_changes()->mutable_gps(); }, true},
      {"a scalar", [](PlanterConfigChanges* c) { c->mutable_changes()->set_crop_active_index(0); }, true},
      {"white-outs only",
       [](PlanterConfigChanges* c) { *c->mutable_white_outs()->add_white_out() = make_white_out({}, 20); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfigChanges change;
    c.build(&change);
    EXPECT_EQ(change_has_content(change), c.content);
  }
}

TEST(ConfigChangesTest, WhiteOutsClearTheCurrentListsAndOnesLeadingNowhereAreDropped) {
  const PlanterConfig current = current_config();
  PlanterConfigChanges change;
  // A changed crop list carries one element per crop; untouched ones are empty.
  change.mutable_changes()->add_crop()->set_default_tank(1);
  change.mutable_changes()->add_crop();
  change.mutable_changes()->add_crop();
  *change.mutable_white_outs()->add_white_out() = make_white_out({{20, 5}}, 32);  // 3 crops: nowhere
  *change.mutable_white_outs()->add_white_out() = make_white_out({{20, 0}}, 37);  // crop 0's products
  const PlanterConfig applied = apply_config_change(current, change);
  ASSERT_EQ(applied.crop_size(), 3);
  EXPECT_EQ(applied.crop(0).default_tank(), 1u);
  EXPECT_EQ(applied.crop(0).ryzel().name(), "Corn");
  EXPECT_EQ(applied.crop(0).product_size(), 0);
  EXPECT_EQ(applied.crop(1).product_size(), 2);
  EXPECT_EQ(applied.crop(2).seed_hybrid_size(), 3);
}

TEST(ConfigChangesTest, AReceivedListEmptiedAndGivenAnewEndsWithTheNewElements) {
  struct Case {
    const char* what;
    std::function<void(PlanterConfigChanges*)> build;
    std::function<void(const PlanterConfig&)> check;
  };
  const Case cases[] = {
      {"the crop list",
       [](PlanterConfigChanges* c) {
         *c->mutable_white_outs()->add_white_out() = make_white_out({}, 20);
         for (const char* name : {"Oats", "Rye"}) c->mutable_changes()->add_crop()->mutable_ryzel()->set_name(name);
       },
       [](const PlanterConfig& applied) {
         ASSERT_EQ(applied.crop_size(), 2);
         EXPECT_EQ(applied.crop(0).ryzel().name(), "Oats");
         EXPECT_EQ(applied.crop(1).ryzel().name(), "Rye");
         EXPECT_EQ(applied.crop(0).product_size(), 0);  // nothing taken from the old first crop
       }},
      {"the hybrids of one crop",
       [](PlanterConfigChanges* c) {
         *c->mutable_white_outs()->add_white_out() = make_white_out({{20, 2}}, 32);
         for (int i = 0; i < 2; ++i) c->mutable_changes()->add_crop();
         c->mutable_changes()->add_crop()->add_seed_hybrid()->mutable_ryzel()->set_name("D");
       },
       [](const PlanterConfig& applied) {
         ASSERT_EQ(applied.crop_size(), 3);
         EXPECT_EQ(applied.crop(2).ryzel().name(), "Wheat");
         ASSERT_EQ(applied.crop(2).seed_hybrid_size(), 1);
         EXPECT_EQ(applied.crop(2).seed_hybrid(0).ryzel().name(), "D");
         EXPECT_EQ(applied.crop(2).seed_hybrid(0).row_active_size(), 0);  // not completed from hybrid A
         EXPECT_EQ(applied.crop(0).product_size(), 2);
       }},
  };
  const PlanterConfig current = current_config();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfigChanges sent;
    c.build(&sent);
    std::string bytes;
    ASSERT_TRUE(serialise_config_changes(sent, &bytes));
    PlanterConfigChanges received;
    ASSERT_TRUE(received.ParseFromString(bytes));
    c.check(apply_config_change(current, received));
  }
}

TEST(ConfigChangesTest, MessageForTheCompanionCarriesTheListOnlyWhenGiven) {
  PlanterConfig changes;
  changes.mutable_gps()->set_make("make");
  WhiteOutList list;
  *list.add_white_out() = make_white_out({{20, 2}}, 32);

  const PlanterConfigChanges without = make_config_changes(changes, nullptr);
  EXPECT_TRUE(without.has_changes());
  EXPECT_FALSE(without.has_white_outs());
  const PlanterConfigChanges with = make_config_changes(changes, &list);
  EXPECT_TRUE(MessageDifferencer::Equals(with.changes(), changes));
  EXPECT_TRUE(MessageDifferencer::Equals(with.white_outs(), list));
  const PlanterConfigChanges empty_list = make_config_changes(PlanterConfig(), &list);
  EXPECT_TRUE(empty_list.has_changes());
}

TEST(ConfigChangesTest, AChangeMissingAFieldTagIsNotSerialised) {
  const struct {
    const char* what;
    std::function<void(WhiteOut*)> spoil;
  } cases[] = {
      {"white-out without field_tag", [](WhiteOut* w) { w->clear_field_tag(); }},
      {"step without field_tag", [](WhiteOut* w) { w->mutable_path(0)->clear_field_tag(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfigChanges change;
    change.mutable_changes()->set_crop_active_index(1);
    WhiteOut* white_out = change.mutable_white_outs()->add_white_out();
    *white_out = make_white_out({{20, 2}}, 32);
    c.spoil(white_out);
    std::string bytes = "previous";
    EXPECT_FALSE(serialise_config_changes(change, &bytes));
    EXPECT_EQ(bytes, "previous");
  }
}

}  // namespace
}  // namespace veltrin::config
