// The manager's validation of the changes it applies: what a valid change
// leaves current, what a refused one leaves alone, and the field
// dependencies an application learns for the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfigMsg.pb.h"
#include "config/change_set/change_set.h"
#include "config/planter/normalise_planter_config.h"
#include "config/planter/planter_config_init.h"
#include "config_manager/config_manager.h"
#include "ct_generated/ct_wrappers.h"
#include "manager_test_support.h"
#include "support/debug_log_lines.h"

namespace config_test {
namespace {

namespace vc = veltrin::config;
using Edit = vc::ChangeSet<vc::CTPlanterConfig>;

constexpr auto kDeere = vc::PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_DEERE;
constexpr auto kGreatPlains = vc::PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_GREAT_PLAINS;
// A type that is accepted together with the first make and refused with the second, which gives
// the dependency test a pair of fields that are only valid together.
constexpr auto kDeereOnlyType = static_cast<vc::PlanterConfig_Planter_PlanterType>(8);

// Asks the manager anew on each call. A reference kept from an earlier call goes on showing the
// configuration of that moment, which the before and after comparisons rely on.
vc::ConfigRef in_force() { return ThreadComm::DUConfigManagerImpl::instance()->config_in_force(); }

using ChangeValidationTest = ManagerTest;

// Strict: a lenient load would pass it by dropping what fails.
TEST_F(ChangeValidationTest, TheInitialAndTheFactoryConfigurationsPassTheStrictCheckWhole) {
  const vc::ValidationResult initial = vc::apply_full_config(vc::make_initialised_config(), 0);
  EXPECT_TRUE(initial.ok) << initial.message;
  load_factory_defaults();
  // The factory configuration is copied into a new object, because the one in force is only
  // readable through its reference.
  const vc::ValidationResult factory =
      vc::apply_full_config(std::make_shared<vc::PlanterConfig>(in_force().config()), 0);
  EXPECT_TRUE(factory.ok) << factory.message;
}

// The expected result is the old configuration with one field set, compared as bytes, so a side
// effect on any other serialised field would fail too.
TEST_F(ChangeValidationTest, OneScalarChangeMakesTheOldConfigurationWithThatFieldCurrent) {
  const vc::ConfigRef before = in_force();
  const float old_spacing = before.config().planter().row_spacing();
  commit([](vc::PlanterConfig& overlay) { overlay.mutable_planter()->set_row_spacing(22.0f); });

  vc::PlanterConfig expected = before.config();
  expected.mutable_planter()->set_row_spacing(22.0f);
  EXPECT_EQ(in_force().config().SerializeAsString(), expected.SerializeAsString());
  EXPECT_EQ(before.config().planter().row_spacing(), old_spacing) << "an older view keeps its values";
}

// The same bad spacing is offered twice, once to the edit's own check and once straight to the
// application, and both must answer with the same sentence.
TEST_F(ChangeValidationTest, AnOutOfRangeChangeIsRefusedWithItsTextAndNothingIsApplied) {
  const vc::ConfigRef before = in_force();
  {
    const Edit edit;
    edit->mutable_planter()->set_row_spacing(1.0f);
    EXPECT_EQ(edit.validate().message, "The row spacing must be between 6 and 240 in.");
  }
  auto changes = std::make_shared<vc::PlanterConfig>();
  changes->mutable_planter()->set_row_spacing(1.0f);
  // The last argument 0 applies the changes strictly: one field out of range refuses all of them.
  const vc::ValidationResult applied = vc::apply_changes(changes, nullptr, 0);
  EXPECT_FALSE(applied.ok);
  EXPECT_EQ(applied.message, "The row spacing must be between 6 and 240 in.");
  ASSERT_TRUE(ThreadComm::config_request_save().ok);

  // Both the configuration and its dependency list must be the same objects as before, so a
  // refused change may not leave behind what its check learned.
  EXPECT_EQ(in_force().shared_config(), before.shared_config());
  EXPECT_EQ(in_force().dependencies(), before.dependencies());
  EXPECT_EQ(saved_planter_config().planter().row_spacing(), before.config().planter().row_spacing());
}

// The check of the type reads the make. Once that is learned, a change of the make alone must run
// the check of the type again, although the type itself is not in the change.
TEST_F(ChangeValidationTest, ALearnedDependencyChecksTheReaderWhenOnlyTheReadFieldChanges) {
  commit([](vc::PlanterConfig& overlay) {
    // Both fields go into one commit, since the type is valid only with this make.
    overlay.mutable_planter()->set_make(kDeere);
    overlay.mutable_planter()->set_type(kDeereOnlyType);
  });
  const vc::ConfigRef learned = in_force();
  ASSERT_EQ(learned.config().planter().type(), kDeereOnlyType);
  ASSERT_NE(learned.dependencies(), nullptr);
  EXPECT_EQ(learned.dependencies()->parent(), nullptr) << "an installed list stands alone";
  // The list is keyed by the field that is read, and its entry holds the fields whose checks read
  // it: looking up the make must give the type among them.
  const auto* readers = learned.dependencies()->own_entry(vc::PlanterConfig_CTPlanter_make_fd::instance());
  ASSERT_NE(readers, nullptr);
  EXPECT_TRUE(readers->contains(vc::PlanterConfig_CTPlanter_type_fd::instance()));

  // This thread gets the configuration with the learned list before the edit is opened, so that
  // the edit's check can use the dependency as well.
  ThreadComm::DUConfigManagerImpl::instance()->set_thread_config(learned);
  {
    const Edit edit;
    // Only the make is written, yet the sentence below is about the type, which shows that the
    // unchanged field was checked again.
    edit->mutable_planter()->set_make(kGreatPlains);
    EXPECT_EQ(edit.validate().message, "The planter type is not one of the allowable options.");
  }
  commit([](vc::PlanterConfig& overlay) { overlay.mutable_planter()->set_make(kGreatPlains); });
  EXPECT_EQ(in_force().shared_config(), learned.shared_config()) << "the manager refuses the make alone too";
}

// One message with a bad and a good field is applied strictly and then leniently. The lenient pass
// drops the bad field and keeps the rest.
TEST_F(ChangeValidationTest, ALenientLoadKeepsTheValidFieldsAndPublishesOnlyThem) {
  const vc::ConfigRef before = in_force();
  ThreadComm::DUConfigManagerImpl::instance()->set_thread_config(before);
  sent_packets().take();
  auto loaded = std::make_shared<vc::PlanterConfig>();
  // Five inches lies below the lower limit of 6, while 24 rows are valid.
  loaded->mutable_planter()->set_row_spacing(5.0f);
  loaded->mutable_planter()->set_num_rows(24);

  EXPECT_FALSE(vc::apply_changes(loaded, nullptr, 0).ok) << "an edit is refused whole";
  // With 1 as the last argument the same object now succeeds. The refused attempt before it must
  // not have sent anything, as a single packet is expected from both calls.
  const vc::ValidationResult result = vc::apply_changes(loaded, nullptr, 1);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_EQ(in_force().config().planter().num_rows(), 24u);
  EXPECT_EQ(in_force().config().planter().row_spacing(), before.config().planter().row_spacing());

  const std::vector<SentPacket> sent = sent_packets().take();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].id, kPlanterConfigChangesId);
  vc::PlanterConfigChanges published;
  ASSERT_TRUE(published.ParseFromString(sent[0].bytes));
  EXPECT_EQ(published.changes().planter().num_rows(), 24u);
  // The dropped spacing must be missing from the message too, or the companion would show a value
  // that this side does not have.
  EXPECT_FALSE(published.changes().planter().has_row_spacing());
}

// The load's upgrade derived the row offsets and the effective spacing from
// the bad spacing; once the spacing is dropped they follow the kept one.
TEST_F(ChangeValidationTest, ALenientLoadDerivesTheFieldsOfADroppedChangeFromWhatItKept) {
  const vc::ConfigRef before = in_force();
  ThreadComm::DUConfigManagerImpl::instance()->set_thread_config(before);
  // A full copy of the configuration in force with two edits, then normalised, stands in for a
  // loaded file: derived fields and the bad spacing they came from arrive together.
  auto loaded = std::make_shared<vc::PlanterConfig>(before.config());
  loaded->mutable_planter()->set_row_spacing(5.0f);
  loaded->mutable_planter()->set_num_rows(24);
  vc::normalise_planter_config(*loaded);
  // If the normalising derived no row offsets, there would be nothing stale to find and the final
  // check would pass without meaning.
  ASSERT_GT(loaded->planter().row_y_offset_size(), 0);

  const vc::ValidationResult result = vc::apply_changes(loaded, nullptr, 1);
  ASSERT_TRUE(result.ok) << result.message;
  const vc::PlanterConfig& now = in_force().config();
  EXPECT_EQ(now.planter().num_rows(), 24u);
  EXPECT_EQ(now.planter().row_spacing(), before.config().planter().row_spacing());
  vc::PlanterConfig settled = now;
  // Normalising what is in force must change nothing. An offset still computed from 5 inches would
  // be recomputed from the kept spacing and make the bytes differ.
  vc::normalise_planter_config(settled);
  EXPECT_EQ(settled.SerializeAsString(), now.SerializeAsString()) << "nothing is left derived from the dropped spacing";
}

// A planter file of an older version whose gyro offset (hundredths then)
// is out of today's percent range: the load reads the offset as 0 and
// says so in the debug log.
TEST_F(ChangeValidationTest, ALoadedValueOutOfItsRangeIsReadAsTheDefaultWithALogLine) {
  auto loaded = vc::make_initialised_config();
  // 150 is outside the range of 0 to 100, so this one value falls back to 0, while the 24 rows set
  // beside it must survive.
  loaded->mutable_sensors()->mutable_gyro()->set_zero_offset(150.0f);
  loaded->mutable_planter()->set_num_rows(24);
  // Lines logged during the set-up are discarded, so that the count below concerns this load
  // alone.
  take_log_lines();

  const vc::ValidationResult result = vc::apply_full_config(loaded, 1);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(in_force().config().sensors().gyro().zero_offset(), 0.0f);
  EXPECT_EQ(in_force().config().planter().num_rows(), 24u);
  const std::vector<std::string> lines = take_log_lines();
  // Exactly one line is expected, with the field's path, the refused value and the sentence of its
  // check; a repeated check must not log it twice.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "CONFIG: the loaded sensors.gyro.zero_offset = 150 is not used: The gyro zero offset must be "
                       "between 0.00 and 100.00 %.\n"),
            1)
      << testing::PrintToString(lines);
}

// After a refused whole configuration the manager must still have its old one, both to show and to
// build on.
TEST_F(ChangeValidationTest, AFailedReplaceKeepsTheConfigurationInForce) {
  commit([](vc::PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(24); });
  const vc::ConfigRef before = in_force();
  // The row count must differ from the default, or a later change laid over a fresh configuration
  // would go unnoticed.
  ASSERT_EQ(before.config().planter().num_rows(), 24u);
  ThreadComm::DUConfigManagerImpl::instance()->set_thread_config(before);
  auto whole = std::make_shared<vc::PlanterConfig>(before.config());
  whole->mutable_planter()->set_row_spacing(1.0f);
  const vc::ValidationResult replaced = vc::apply_full_config(whole, 0);
  EXPECT_FALSE(replaced.ok);
  EXPECT_EQ(replaced.message, "The row spacing must be between 6 and 240 in.");
  EXPECT_EQ(in_force().shared_config(), before.shared_config());

  // The next change applies over the kept configuration, not a fresh one.
  auto change = std::make_shared<vc::PlanterConfig>();
  change->mutable_planter()->set_row_spacing(22.0f);
  ASSERT_TRUE(vc::apply_changes(change, nullptr, 0).ok);
  // Starting from before, the expected result has both the 24 rows and the new spacing. Had the
  // failed replacement reset the base, the rows would be missing here.
  vc::PlanterConfig expected = before.config();
  expected.mutable_planter()->set_row_spacing(22.0f);
  EXPECT_EQ(in_force().config().SerializeAsString(), expected.SerializeAsString());
}

}  // namespace
}  // namespace config_test
