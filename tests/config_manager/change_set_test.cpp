// Change sets and their commit through the manager: what is submitted,
// what the companion application is sent, how a whole configuration is laid
// over the defaults, and when a commit switches the active crop.
#include "config/change_set/change_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PlanterConfigMsg.pb.h"
#include "config/crops/crop_switch.h"
#include "config/planter/planter_config_init.h"
#include "config_manager/config_loader.h"
#include "config_manager/config_manager.h"
#include "ct_generated/ct_wrappers.h"
#include "manager_test_support.h"

namespace config_test {
namespace {

using veltrin::config::ChangeSet;
using veltrin::config::ConfigRef;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfigChanges;

// Adds to the manager fixture a reader for the packets that are change messages. Tests first
// discard what their set-up sent, because loading the defaults sends packets of its own.
class ChangeSetTest : public ManagerTest {
 protected:
  // The change messages sent to the companion since the last look.
  std::vector<PlanterConfigChanges> sent_changes() {
    std::vector<PlanterConfigChanges> changes;
    for (const SentPacket& packet : sent_packets().take()) {
      // A packet of another kind fails the test here, which is why callers empty the queue after a
      // load: a whole load sends kPlanterConfigId instead.
      EXPECT_EQ(packet.id, kPlanterConfigChangesId);
      changes.emplace_back();
      EXPECT_TRUE(changes.back().ParseFromString(packet.bytes));
    }
    return changes;
  }
};

TEST_F(ChangeSetTest, AReleasedChangeSetIsAppliedAndSentToTheCompanion) {
  load_factory_defaults();
  sent_packets().take();
  // The three checks that follow look at the same edit from each side: one message to the
  // companion, the value in it, and the value in the saved configuration.
  commit([](PlanterConfig& overlay) { overlay.mutable_planter()->set_num_rows(12); });
  std::vector<PlanterConfigChanges> sent = sent_changes();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].changes().planter().num_rows(), 12u);
  EXPECT_FALSE(sent[0].has_white_outs());  // a change without white-outs carries none
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 12u);

  // A change that only empties a list is a change too.
  { ChangeSet<CTPlanterConfig>()->mutable_variable_rate()->mutable_cleared_sidedress_serial_drive(); }
  // The temporary change set above ends with its statement, and that release submits it. The save
  // is requested afterwards, so the checks below see the change already applied.
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  sent = sent_changes();
  ASSERT_EQ(sent.size(), 1u);
  // A repeated field without elements looks the same as one never touched, so the emptied list
  // travels as a white-out entry beside the changes.
  EXPECT_EQ(sent[0].white_outs().white_out_size(), 1);
  EXPECT_EQ(saved_planter_config().variable_rate().sidedress_serial_drive_size(), 0);
  // The row count of the first commit is still there: the second change was laid over it and did
  // not replace it.
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 12u);
}

TEST_F(ChangeSetTest, ACommittedListEmptiedAndGivenAnewEndsWithTheNewElements) {
  load_factory_defaults();
  // The default second crop must have a type of its own, or a leftover from it could not be told
  // from a clean new element below.
  ASSERT_EQ(saved_planter_config().crop(1).ryzel().type(), veltrin::config::RyzelCrop::TYPE_BEANS);
  sent_packets().take();
  {
    // The braces matter: the set is submitted when it goes out of scope, so it has to be released
    // before the save is requested.
    const ChangeSet<CTPlanterConfig> change;
    // The list is emptied before the new crops are added, and both steps belong to the same change
    // set, so they arrive as one change.
    change->mutable_cleared_crop();
    for (const char* name : {"Oats", "Rye"}) change->add_crop()->mutable_ryzel()->set_name(name);
  }
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  const PlanterConfig saved = saved_planter_config();
  ASSERT_EQ(saved.crop_size(), 2);
  EXPECT_EQ(saved.crop(0).ryzel().name(), "Oats");
  EXPECT_EQ(saved.crop(1).ryzel().name(), "Rye");
  // Nothing of the earlier second crop (soybeans) remains.
  EXPECT_EQ(saved.crop(1).ryzel().type(), veltrin::config::RyzelCrop::default_instance().type());
  const std::vector<PlanterConfigChanges> sent = sent_changes();
  ASSERT_EQ(sent.size(), 1u);
  // The single message carries both new crops along with the emptying, so the companion needs no
  // second one.
  EXPECT_EQ(sent[0].changes().crop_size(), 2);
}

// Two ways for a set to end without effect: nothing was written to it, or fail() was called on it.
TEST_F(ChangeSetTest, EmptyOrFailedChangeSetsAreNotSubmitted) {
  load_factory_defaults();
  sent_packets().take();
  { const ChangeSet<CTPlanterConfig> nothing; }
  {
    const ChangeSet<CTPlanterConfig> refused;
    // The overlay really holds a change here, so only the call to fail() can keep it from being
    // submitted. The 16 rows checked at the end are those of the factory defaults.
    refused->mutable_planter()->set_num_rows(99);
    EXPECT_FALSE(refused.fail("Too many rows.").ok);
  }
  ASSERT_TRUE(ThreadComm::config_request_save().ok);
  EXPECT_TRUE(sent_changes().empty());
  EXPECT_EQ(saved_planter_config().planter().num_rows(), 16u);
}

// The same two files are loaded twice, first as a whole and then as a partial configuration. The
// packet's id tells which way the manager took: kPlanterConfigId for the whole, a change message
// for the part.
TEST_F(ChangeSetTest, AWholeLoadSendsTheWholeConfigurationAndAPartialOneItsChange) {
  make_folder("etc");
  write_file_text("etc/config.txt", "");
  PlanterConfig rows;
  // The planter file holds nothing but the row count, so anything else in the outcome comes from
  // the load itself.
  rows.mutable_planter()->set_num_rows(20);
  write_file_text("etc/planter_config.dat", rows.SerializeAsString());
  ThreadComm::ConfigLoadSpec load_request;
  load_request.text_path = "etc/config.txt";
  load_request.planter_path = "etc/planter_config.dat";

  ASSERT_TRUE(ThreadComm::config_request_load(load_request).ok);
  const std::vector<SentPacket> packets = sent_packets().take();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].id, kPlanterConfigId);

  // Only this flag differs between the two loads; the paths stay the same.
  load_request.full = 0;
  // The change is the partial configuration as the load's upgrades leave it.
  PlanterConfig change;
  ThreadComm::ConfigLoadOutcome outcome;
  ASSERT_TRUE(ThreadComm::read_config_files(load_request, &change, &outcome).ok);
  EXPECT_EQ(change.planter().num_rows(), 20u);
  ASSERT_TRUE(ThreadComm::config_request_load(load_request).ok);
  const std::vector<PlanterConfigChanges> sent = sent_changes();
  ASSERT_EQ(sent.size(), 1u);
  // Comparing the serialised bytes also covers the fields that the upgrades added, not only the 20
  // rows written to the file.
  EXPECT_EQ(sent[0].changes().SerializeAsString(), change.SerializeAsString());
}

// The rule is applied by section: a section that is present is taken as it stands, with lists it
// leaves out staying empty, while a section that is absent is filled from the defaults.
TEST_F(ChangeSetTest, AWholeConfigurationKeepsItsEmptyListsAndTakesMissingSections) {
  PlanterConfig whole;
  whole.mutable_planter()->set_num_rows(8);  // a present section without its row lists
  whole.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_PLANTING);
  auto target = std::make_shared<PlanterConfig>(whole);
  // The second argument 0 asks for the strict check, so an invalid field would refuse the whole
  // configuration instead of being dropped.
  ASSERT_TRUE(veltrin::config::apply_full_config(target, 0).ok);
  const ConfigRef applied = ThreadComm::DUConfigManagerImpl::instance()->config_in_force();
  // A freshly initialised configuration serves as the yardstick for the sections and crops left
  // out above.
  const PlanterConfig defaults = *veltrin::config::make_initialised_config();

  EXPECT_EQ(applied.config().planter().num_rows(), 8u);
  EXPECT_EQ(applied.config().planter().row_tk_output_size(), 0);  // emptied inside a present section
  EXPECT_EQ(applied.config().variable_rate().planting_drive_section_size(), 0);
  EXPECT_EQ(applied.config().tractor().SerializeAsString(), defaults.tractor().SerializeAsString());  // missing section
  EXPECT_EQ(applied.config().crop_size(), defaults.crop_size());  // a configuration without crops takes the defaults
}

// Each application makes a new configuration object, but the dependency list is shared with the
// one before when no new dependency turned up. The test compares pointers for both.
TEST_F(ChangeSetTest, AnApplicationThatLearnedNothingKeepsTheDependencyList) {
  load_factory_defaults();
  const ConfigRef loaded = ThreadComm::DUConfigManagerImpl::instance()->config_in_force();
  // Without this check two null lists would compare equal at the end and the test would prove
  // nothing.
  ASSERT_NE(loaded.dependencies(), nullptr);
  commit([](PlanterConfig& o) { o.mutable_planter()->set_num_rows(12); });
  const ConfigRef changed = ThreadComm::DUConfigManagerImpl::instance()->config_in_force();
  EXPECT_NE(changed.shared_config(), loaded.shared_config());
  EXPECT_EQ(changed.dependencies(), loaded.dependencies());
}

// A refusal must leave the very same configuration object in force, whether a small change or a
// whole configuration was offered.
TEST_F(ChangeSetTest, AChangeTheManagersCheckRefusesLeavesTheConfigurationInForce) {
  struct Case {
    const char* name;
    std::function<void()> refused_change;
  };
  const Case cases[] = {
      {"a change set", [this] { commit([](PlanterConfig& o) { o.mutable_planter()->set_num_rows(8); }); }},
      {"a whole configuration",
       [] {
         PlanterConfig whole;
         whole.mutable_planter()->set_num_rows(8);
         ThreadComm::DUConfigManagerImpl::instance()->replace(std::make_shared<const PlanterConfig>(whole));
         ASSERT_TRUE(ThreadComm::config_request_save().ok);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load_factory_defaults();
    // Twelve rows differ from the 16 of the defaults and from the 8 of the refused change, so the
    // final row count shows which of the three configurations survived.
    commit([](PlanterConfig& o) { o.mutable_planter()->set_num_rows(12); });
    const ConfigRef before = ThreadComm::DUConfigManagerImpl::instance()->config_in_force();
    sent_packets().take();
    {
      // The refusal lasts as long as this object lives. Its scope ends before the closing commit
      // of the loop, which has to be accepted.
      const RefusingCheck check;
      c.refused_change();
    }
    const ConfigRef after = ThreadComm::DUConfigManagerImpl::instance()->config_in_force();
    // Pointers are compared, so even a rebuilt copy with equal values would fail.
    EXPECT_EQ(after.shared_config(), before.shared_config());
    // Only change messages are ruled out; packets of other kinds may still be sent during a
    // refusal.
    for (const SentPacket& packet : sent_packets().take()) EXPECT_NE(packet.id, kPlanterConfigChangesId);
    // The next change builds on the configuration kept, not on defaults.
    commit([](PlanterConfig& o) { o.mutable_planter()->set_row_spacing(20.0f); });
    EXPECT_EQ(saved_planter_config().planter().num_rows(), 12u);
    EXPECT_FLOAT_EQ(saved_planter_config().planter().row_spacing(), 20.0f);
  }
}

// This needs no manager: the change tree is built by hand from a base and an overlay, and
// active_crop_switched is asked about it directly.
TEST(ActiveCropSwitchTest, OnlyACropWithItsOwnRowsCanSwitch) {
  PlanterConfig base;
  for (const char* name : {"Corn", "Soybeans"}) base.add_crop()->mutable_ryzel()->set_name(name);
  // Only the first crop, the active one, gets planter settings of its own. The second has none,
  // which does not stop a switch to it.
  base.mutable_crop(0)->mutable_planter_config()->mutable_planter()->set_active_rows(
      veltrin::config::PlanterConfig::ACTIVE_ROWS_ODD);
  struct Case {
    const char* name;
    std::function<void(PlanterConfig&)> edit;
    bool switched;
  };
  // Index 1 names the second of two crops and switches; index 5 names none and does not. Renaming
  // the active crop counts as a switch even though the index stays the same.
  const Case cases[] = {
      {"nothing of the crops", [](PlanterConfig& o) { o.mutable_planter()->set_num_rows(4); }, false},
      {"another active index", [](PlanterConfig& o) { o.set_crop_active_index(1); }, true},
      {"an active index past the crops", [](PlanterConfig& o) { o.set_crop_active_index(5); }, false},
      {"another name",
       [](PlanterConfig& o) {
         o.add_crop()->mutable_ryzel()->set_name("Wheat");
         // An empty second element keeps the overlay's list as long as the base's, so that the
         // only difference is the name of the first crop.
         o.add_crop();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig overlay;
    c.edit(overlay);
    // The tree is given the addresses of base and overlay, so both are complete before it is built
    // and outlive it.
    const veltrin::config::CTPlanterConfig tree(&base, &overlay, {}, nullptr);
    EXPECT_EQ(veltrin::config::active_crop_switched(tree), c.switched);
  }
  // Without the active crop's own rows nothing counts as a switch.
  PlanterConfig plain = base;
  plain.mutable_crop(0)->clear_planter_config();
  PlanterConfig overlay;
  // The same edit switched in the table above. Here the active crop has lost its own rows, and
  // that alone turns the answer to false.
  overlay.set_crop_active_index(1);
  const veltrin::config::CTPlanterConfig plain_tree(&plain, &overlay, {}, nullptr);
  EXPECT_FALSE(veltrin::config::active_crop_switched(plain_tree));
}

}  // namespace
}  // namespace config_test
