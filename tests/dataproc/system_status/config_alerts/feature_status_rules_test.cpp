// The feature status rules: which question each disagreement asks, when it
// may be asked, what holds it back, the learning of modules found, what the
// answers do, and what a feature status packet leaves in the record.
#include "dataproc/system_status/config_alerts/feature_status_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/system_status/config_alerts/config_alerts_fixture.h"
#include "packets/gui_links.h"
#include "packets/gui_popup.h"

namespace {

using ThreadComm::DcPlanterFeatureStatusPacket;

// The three values are bit masks: bit 0 is the configured side, bit 1 the detected side, and 3 has
// both. A lone 1 or 2 is therefore a disagreement, in one direction or the other, and 3 is
// agreement.
constexpr uint8_t kFeatureConfigured = 1;
constexpr uint8_t kFeatureDetected = 2;
constexpr uint8_t kFeatureAgrees = 3;

// The question texts are compared with the popup message character by character, so a change of
// wording, spacing or blank lines in the rules has to be made here as well.
const char kFeatureDownForceNbmText[] =
    "The Down Force System is set as Kalvorn, but Nimbrel is present without any detected Kalvorn.\n\n"
    "Do you want to go to the planter configuration screen?";
const char kFeatureDownForceOtherText[] =
    "Kalvorn hardware is present, but the Down Force System is set as something else.\n\n"
    "Do you want to go to the planter configuration screen?";
const char kFeatureDriveTkText[] =
    "The System Drive Type is kRotor but no kRotors are detected, and TKs are present.\n\n"
    "Do you want to go to the planter configuration screen?";
const char kFeatureDriveTkRumText[] =
    "The System Drive Type is kRotor but no kRotors are detected, and TKs and RUMs are present.\n\n"
    "Do you want to go to the planter configuration screen?";
const char kFeatureDriveOtherText[] =
    "kRotor hardware is present, but the System Drive Type is set to something else.\n\n"
    "Do you want to go to the planter configuration screen?";
const char kFeatureInsecticideMissingText[] =
    "The Insecticide System is set as kRotor Insecticide, but no kRotor Insecticide drives are present.\n\n"
    "Do you want to go to the planter configuration screen?";
const char kFeatureInsecticideOtherText[] =
    "kRotor Insecticide hardware is present, but the Insecticide System is set as something else.\n\n"
    "Do you want to go to the planter configuration screen?";
// The module questions have two spaces between their sentences, and the comparison depends on
// them.
const char kFeaturePcsText[] =
    "The system was unable to detect the Planter Control System.  Do you want the system to assume that a Planter "
    "Control System is not installed?";
const char kFeatureCpmText[] =
    "The system was unable to detect the Central Planter Module.  Do you want the system to assume that a Central "
    "Planter Module is not installed?";
const char kFeatureSdrmText[] =
    "The system was unable to detect the Seed Data Repeater Module.  Do you want the system to assume that a Seed "
    "Data Repeater Module is not installed?";

// Sets system_status to 2, the value under which the rules run; with 1 they hold everything back,
// as the test of the held states shows.
class FeatureStatusRulesTest : public ConfigAlertsTest {
 protected:
  FeatureStatusRulesTest() { record_.system_status = 2; }

  // Times are offsets from a start well above zero, so a test can write the waiting time directly
  // in multiples of kSettleUs.
  void feature_send(int64_t offset_us) {
    rules_.check_planter_feature_status(packet_, config_, kConfigAlertsStartUs + offset_us);
  }
  // A first packet, then one when the rules have waited.
  void feature_send_settled() {
    // Two packets are needed because the first one that shows a disagreement starts the wait. The
    // second comes one microsecond past kSettleUs, since a wait of exactly that length does not
    // count yet.
    feature_send(0);
    feature_send(FeatureStatusRules::kSettleUs + 1);
  }
  // Changes the configured side alone. The packet's pc, cpm and sdrm stay 0 unless a test sets
  // them, so passing true makes all three modules expected but missing.
  void feature_expect_modules(bool expected) {
    config_.mutable_planter_control()->set_pcs_expected(expected);
    config_.mutable_planter_control()->set_cpm_expected(expected);
    config_.mutable_sensors()->mutable_seed()->set_sdrm_expected(expected);
  }
  // Keeps the order of posting, so comparisons with this list check the order of the questions as
  // well as their number.
  std::vector<int32_t> feature_popup_ids() const {
    std::vector<int32_t> ids;
    for (const Gui::Popup& popup : outputs_.popups) ids.push_back(popup.number);
    return ids;
  }

  // Refers to outputs_ of the base class, which is built before this member and destroyed after
  // it.
  FeatureStatusRules rules_{outputs_};
};

// One disagreement with the hardware states around it, and the question it must lead to.
struct FeatureQuestionCase {
  const char* name;
  // A pointer to the packet byte under test, so that one loop can drive a different feature in
  // each case.
  uint8_t DcPlanterFeatureStatusPacket::*feature;
  uint8_t value;
  uint8_t nbm_state;
  uint8_t tk_state;   // slot 2
  uint8_t rum_state;  // row 7
  bool modules_expected;
  // When this is -1, text is null and is never read.
  int32_t question;  // -1: none
  const char* text;
};

// The states around a disagreement decide the outcome. Nimbrel and the connector count as present
// in states 1 and 2 but not in 3; the row module counts in 1 and 5 but not in 3. A row module
// alone asks nothing: with the drive missing, tk_state 0 and rum_state 1 give no question, while
// tk_state 2 and rum_state 1 give the text that names both.
const FeatureQuestionCase kFeatureQuestionCases[] = {
    {"down force missing, Nimbrel active", &DcPlanterFeatureStatusPacket::kv, kFeatureConfigured, 1, 0, 0, false,
     STATUS_POPUP_DOWN_FORCE_NBM, kFeatureDownForceNbmText},
    {"down force missing, Nimbrel updating", &DcPlanterFeatureStatusPacket::kv, kFeatureConfigured, 2, 0, 0, false,
     STATUS_POPUP_DOWN_FORCE_NBM, kFeatureDownForceNbmText},
    {"down force missing, Nimbrel lost", &DcPlanterFeatureStatusPacket::kv, kFeatureConfigured, 3, 0, 0, false, -1,
     nullptr},
    {"down force found, not configured", &DcPlanterFeatureStatusPacket::kv, kFeatureDetected, 0, 0, 0, false,
     STATUS_POPUP_DOWN_FORCE_OTHER, kFeatureDownForceOtherText},
    {"down force agrees", &DcPlanterFeatureStatusPacket::kv, kFeatureAgrees, 1, 0, 0, false, -1, nullptr},
    {"drive missing, no connector", &DcPlanterFeatureStatusPacket::ed, kFeatureConfigured, 0, 0, 1, false, -1, nullptr},
    {"drive missing, connector active", &DcPlanterFeatureStatusPacket::ed, kFeatureConfigured, 0, 1, 0, false,
     STATUS_POPUP_DRIVE_TK, kFeatureDriveTkText},
    {"drive missing, connector lost", &DcPlanterFeatureStatusPacket::ed, kFeatureConfigured, 0, 3, 1, false, -1,
     nullptr},
    {"drive missing, connector and row module ok", &DcPlanterFeatureStatusPacket::ed, kFeatureConfigured, 0, 2, 1,
     false, STATUS_POPUP_DRIVE_TK_RUM, kFeatureDriveTkRumText},
    {"drive missing, row module updating", &DcPlanterFeatureStatusPacket::ed, kFeatureConfigured, 0, 1, 5, false,
     STATUS_POPUP_DRIVE_TK_RUM, kFeatureDriveTkRumText},
    {"drive missing, row module lost", &DcPlanterFeatureStatusPacket::ed, kFeatureConfigured, 0, 1, 3, false,
     STATUS_POPUP_DRIVE_TK, kFeatureDriveTkText},
    {"drive found, not configured", &DcPlanterFeatureStatusPacket::ed, kFeatureDetected, 0, 0, 0, false,
     STATUS_POPUP_DRIVE_OTHER, kFeatureDriveOtherText},
    {"insecticide missing", &DcPlanterFeatureStatusPacket::in, kFeatureConfigured, 0, 0, 0, false,
     STATUS_POPUP_INSECTICIDE_MISSING, kFeatureInsecticideMissingText},
    {"insecticide found, not configured", &DcPlanterFeatureStatusPacket::in, kFeatureDetected, 0, 0, 0, false,
     STATUS_POPUP_INSECTICIDE_OTHER, kFeatureInsecticideOtherText},
    {"PCS expected, missing", &DcPlanterFeatureStatusPacket::pc, 0, 0, 0, 0, true, STATUS_POPUP_PCS, kFeaturePcsText},
    {"CPM expected, missing", &DcPlanterFeatureStatusPacket::cpm, 0, 0, 0, 0, true, STATUS_POPUP_CPM, kFeatureCpmText},
    {"SDRM expected, missing", &DcPlanterFeatureStatusPacket::sdrm, 0, 0, 0, 0, true, STATUS_POPUP_SDRM,
     kFeatureSdrmText},
};

TEST_F(FeatureStatusRulesTest, EachDisagreementAsksItsQuestion) {
  for (const FeatureQuestionCase& c : kFeatureQuestionCases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, because a question already asked is not repeated and a wait
    // already begun would carry over.
    FeatureStatusRules rules(outputs_);
    outputs_.popups.clear();
    // Removes the hardware states of the previous case. It also resets system_status, which must
    // be set to 2 again before the rules will act. record_ is a reference to the one shared
    // record, so it stays valid.
    reset_system_info();
    record_.system_status = 2;
    record_.nbm.entry.periph_state = c.nbm_state;
    record_.tk_slots[2].periph_state = c.tk_state;
    record_.rows[7].rum_state = c.rum_state;
    // The modules' features are present unless the case says otherwise.
    packet_ = DcPlanterFeatureStatusPacket{};
    // With all three modules agreeing, a case that expects modules can ask about no more than the
    // one it sets to 0. Found modules that are not expected may leave learning requests in
    // outputs_.calls, which is why this test looks at the popups alone.
    packet_.pc = packet_.cpm = packet_.sdrm = kFeatureAgrees;
    // Must follow the line above: for the PCS, CPM and SDRM cases it overwrites one of those same
    // bytes with 0.
    packet_.*c.feature = c.value;
    feature_expect_modules(c.modules_expected);

    rules.check_planter_feature_status(packet_, config_, kConfigAlertsStartUs);
    // The first packet started the wait; this one is the first moment at which the question may
    // come.
    rules.check_planter_feature_status(packet_, config_, kConfigAlertsStartUs + FeatureStatusRules::kSettleUs + 1);

    if (c.question < 0) {
      EXPECT_TRUE(outputs_.popups.empty());
      continue;
    }
    // Stops the test when the count is wrong, because the next line reads element 0.
    ASSERT_EQ(outputs_.popups.size(), 1u);
    const Gui::Popup& popup = outputs_.popups[0];
    EXPECT_EQ(popup.number, c.question);
    EXPECT_EQ(popup.group, kStatusPopupGroup);
    EXPECT_EQ(popup.message, c.text);
    // Button texts count from 0, but the callback receives 1 for "Yes" and 2 for "No". An empty
    // third text means there is no third button.
    EXPECT_EQ(popup.buttons[0], "Yes");
    EXPECT_EQ(popup.buttons[1], "No");
    EXPECT_EQ(popup.buttons[2], "");
  }
}

TEST_F(FeatureStatusRulesTest, ARuleActsOnlyAfterMoreThanTenSeconds) {
  packet_.kv = kFeatureDetected;  // the down force question
  packet_.pc = kFeatureDetected;  // a PCS to learn
  feature_send(0);
  // Exactly kSettleUs after the first packet is still too early: the comparison is "more than",
  // not "at least".
  feature_send(FeatureStatusRules::kSettleUs);
  // calls records popups as well as configuration requests, so an empty list rules out both the
  // question and the learning.
  EXPECT_TRUE(outputs_.calls.empty());
  feature_send(FeatureStatusRules::kSettleUs + 1);
  EXPECT_EQ(feature_popup_ids(), std::vector<int32_t>{STATUS_POPUP_DOWN_FORCE_OTHER});
  // The entry reads module number, then expected flag: 2 is the PCS and 1 is true. Being last, it
  // also shows that the question is posted before the module is learned.
  EXPECT_EQ(outputs_.calls.back(), "expected 2 1");
}

// Both holds concern the down force, drive and insecticide questions; the module questions pass
// through them.
TEST_F(FeatureStatusRulesTest, WindowTwentyOneAndTestStandModeHoldOnlyTheHardwareQuestions) {
  struct HoldCase {
    const char* name;
    int32_t window;
    uint8_t mode;
  };
  // Each case sets one of the two conditions and leaves the other off, so each is shown to hold
  // the questions by itself.
  const HoldCase hold_cases[] = {{"planter configuration window", 21, 0}, {"test stand mode", -1, 4}};
  for (const HoldCase& c : hold_cases) {
    SCOPED_TRACE(c.name);
    FeatureStatusRules rules(outputs_);
    outputs_.popups.clear();
    outputs_.window_id = c.window;
    record_.system_mode = c.mode;
    packet_.kv = kFeatureDetected;
    packet_.ed = kFeatureDetected;
    packet_.in = kFeatureDetected;
    // The packet's module bytes are 0, so expecting the modules makes all three missing and gives
    // the questions that must not be held.
    feature_expect_modules(true);
    rules.check_planter_feature_status(packet_, config_, kConfigAlertsStartUs);
    rules.check_planter_feature_status(packet_, config_, kConfigAlertsStartUs + FeatureStatusRules::kSettleUs + 1);
    EXPECT_EQ(feature_popup_ids(), (std::vector<int32_t>{STATUS_POPUP_PCS, STATUS_POPUP_CPM, STATUS_POPUP_SDRM}));

    // Out of the window and the mode, the held questions come.
    outputs_.window_id = 5;
    // The window and the mode are both cleared, since either one is enough to hold the questions.
    record_.system_mode = 0;
    // One microsecond after the held packet the three questions are already due. The hold delays
    // the asking but does not restart the wait, and the module questions are not asked a second
    // time.
    rules.check_planter_feature_status(packet_, config_, kConfigAlertsStartUs + FeatureStatusRules::kSettleUs + 2);
    EXPECT_EQ(feature_popup_ids(), (std::vector<int32_t>{STATUS_POPUP_PCS, STATUS_POPUP_CPM, STATUS_POPUP_SDRM,
                                                         STATUS_POPUP_DOWN_FORCE_OTHER, STATUS_POPUP_DRIVE_OTHER,
                                                         STATUS_POPUP_INSECTICIDE_OTHER}));
  }
}

// Unlike the window and test stand holds, these states throw away the time already waited.
TEST_F(FeatureStatusRulesTest, WhileNotReadyEveryRuleStartsWaitingAgain) {
  struct HeldCase {
    const char* name;
    // Changes one field of a record that is otherwise ready, so each state has to stop the rules
    // on its own.
    void (*hold)(system_info_data&);
  };
  const HeldCase held_cases[] = {
      {"not ready", [](system_info_data& r) { r.system_status = 1; }},
      {"demo", [](system_info_data& r) { r.flags = 1; }},
      {"mode 1", [](system_info_data& r) { r.system_mode = 1; }},
      {"mode 3", [](system_info_data& r) { r.system_mode = 3; }},
  };
  for (const HeldCase& c : held_cases) {
    SCOPED_TRACE(c.name);
    FeatureStatusRules rules(outputs_);
    outputs_.calls.clear();
    reset_system_info();
    record_.system_status = 2;
    c.hold(record_);
    packet_.kv = kFeatureDetected;
    packet_.pc = kFeatureDetected;
    const auto send = [&](int64_t offset_us) {
      rules.check_planter_feature_status(packet_, config_, kConfigAlertsStartUs + offset_us);
    };
    send(0);
    // Twice the waiting time has passed since the first packet, so a wait that ran on while held
    // would act here.
    send(2 * FeatureStatusRules::kSettleUs);
    EXPECT_TRUE(outputs_.calls.empty());

    // All three fields are restored, whichever one the case changed.
    record_.system_status = 2;
    record_.flags = 0;
    record_.system_mode = 0;
    // The last held packet came at 2 * kSettleUs and the wait counts from there. At 3 * kSettleUs
    // exactly one waiting time has passed, which is not yet enough.
    send(3 * FeatureStatusRules::kSettleUs);
    EXPECT_TRUE(outputs_.calls.empty());
    // One microsecond more completes the wait that counts from 2 * kSettleUs, although the record
    // became ready later than that.
    send(3 * FeatureStatusRules::kSettleUs + 1);
    EXPECT_EQ(outputs_.calls.size(), 2u);  // the question and the learning
  }
}

TEST_F(FeatureStatusRulesTest, AQuestionComesBackOnlyAfterTheBitsAgreedAndDisagreeAgain) {
  // A missing down force system asks its question only if Nimbrel is present.
  record_.nbm.entry.periph_state = PERIPH_ACTIVE;
  packet_.kv = kFeatureConfigured;
  feature_send_settled();
  // The disagreement goes on for two more waiting times without a second popup.
  feature_send(3 * FeatureStatusRules::kSettleUs);
  EXPECT_EQ(feature_popup_ids().size(), 1u);

  packet_.kv = kFeatureAgrees;
  // A single agreeing packet is enough to end the episode: it clears the wait and allows the
  // question again.
  feature_send(4 * FeatureStatusRules::kSettleUs);
  packet_.kv = kFeatureConfigured;
  // The new wait starts at this packet, not at the agreeing one. Otherwise the packet at 6 *
  // kSettleUs, two waiting times after the agreement, would already ask.
  feature_send(5 * FeatureStatusRules::kSettleUs);
  feature_send(6 * FeatureStatusRules::kSettleUs);
  EXPECT_EQ(feature_popup_ids().size(), 1u);
  feature_send(6 * FeatureStatusRules::kSettleUs + 1);
  EXPECT_EQ(feature_popup_ids(), (std::vector<int32_t>{STATUS_POPUP_DOWN_FORCE_NBM, STATUS_POPUP_DOWN_FORCE_NBM}));
}

TEST_F(FeatureStatusRulesTest, AModuleQuestionComesBackOnlyWhenTheModuleWasFoundOrTheModulesReset) {
  // The CPM is neither expected nor found, so it stays silent throughout and the lists hold PCS
  // and SDRM entries alone.
  config_.mutable_planter_control()->set_pcs_expected(true);
  config_.mutable_sensors()->mutable_seed()->set_sdrm_expected(true);
  feature_send_settled();
  EXPECT_EQ(feature_popup_ids(), (std::vector<int32_t>{STATUS_POPUP_PCS, STATUS_POPUP_SDRM}));

  // "Yes" to the PCS question: no longer expected, never asked again.
  config_.mutable_planter_control()->set_pcs_expected(false);
  feature_send(3 * FeatureStatusRules::kSettleUs);
  // A module reset lets the SDRM question come again, not the PCS one.
  config_.mutable_planter_control()->set_pcs_expected(true);
  // Done with the PCS expected again, to show that the reset does not bring back its question.
  rules_.module_reset();
  // The SDRM question returns with the first packet after the reset. The module has been missing
  // all along and its waiting time is kept, so no second wait is needed.
  feature_send(4 * FeatureStatusRules::kSettleUs);
  EXPECT_EQ(feature_popup_ids(), (std::vector<int32_t>{STATUS_POPUP_PCS, STATUS_POPUP_SDRM, STATUS_POPUP_SDRM}));

  // The PCS found and lost again: asked again once it was missing long enough.
  packet_.pc = kFeatureDetected;
  // Finding the PCS is what allows its question again. It is expected at this point, so nothing
  // needs to be learned.
  feature_send(5 * FeatureStatusRules::kSettleUs);
  packet_.pc = 0;
  feature_send(6 * FeatureStatusRules::kSettleUs);
  // The PCS was gone at 6 * kSettleUs, so by now it has been missing for more than one waiting
  // time. The SDRM, never found and not reset again, is not asked about.
  feature_send(7 * FeatureStatusRules::kSettleUs + 1);
  EXPECT_EQ(feature_popup_ids(),
            (std::vector<int32_t>{STATUS_POPUP_PCS, STATUS_POPUP_SDRM, STATUS_POPUP_SDRM, STATUS_POPUP_PCS}));
}

// Learning is the reverse of the module questions: the module is there and the configuration does
// not expect it, so the flag is set without asking.
TEST_F(FeatureStatusRulesTest, ModulesFoundButNotExpectedAreLearned) {
  packet_.pc = kFeatureDetected;
  packet_.cpm = kFeatureDetected;
  // The SDRM has both bits set and is still learned, because the expected flag comes from the
  // configuration and not from the packet's configured bit.
  packet_.sdrm = kFeatureAgrees;
  feature_send_settled();
  // PCS, CPM and SDRM are modules 2, 3 and 4 in this record, and the 1 is the new expected flag.
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"expected 2 1", "expected 3 1", "expected 4 1"}));
  EXPECT_TRUE(outputs_.popups.empty());
}

// Stands in for the GUI and keeps each window request as text, so whole requests can be compared
// at once.
class FeatureQuestionLinks final : public GuiLinks {
 public:
  // The text is window, param1, param2, history as 1 or 0, then param3: "21 0 0 1 -1" is window 21
  // with zero parameters, history on and param3 -1.
  bool show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) override {
    windows.push_back(std::to_string(window) + " " + std::to_string(param1) + " " + std::to_string(param2) + " " +
                      std::to_string(history ? 1 : 0) + " " + std::to_string(param3));
    return true;
  }
  void show_system_status_window() override {}
  int32_t current_window_id() const override { return -1; }
  void send_to_current_screen(int, int) override {}
  void restart_application() override {}

  std::vector<std::string> windows;
};

TEST_F(FeatureStatusRulesTest, YesOpensThePlanterConfigurationOrAssumesTheModuleIsNotInstalled) {
  FeatureQuestionLinks links;
  // The hardware questions reach the configuration window through the installed links, so these
  // must be in place before the callbacks run.
  set_gui_links(&links);
  // Without an active Nimbrel the configured but missing down force system would ask nothing, and
  // the count below would be five.
  record_.nbm.entry.periph_state = PERIPH_ACTIVE;
  record_.tk_slots[0].periph_state = PERIPH_ACTIVE;
  packet_.kv = kFeatureConfigured;
  packet_.ed = kFeatureDetected;
  packet_.in = kFeatureConfigured;
  feature_expect_modules(true);
  feature_send_settled();
  // Three hardware questions and three module questions.
  ASSERT_EQ(outputs_.popups.size(), 6u);

  // Drops the records of the popups themselves, so that what remains afterwards comes from the
  // answers.
  outputs_.calls.clear();
  for (const Gui::Popup& popup : outputs_.popups) {
    ASSERT_TRUE(popup.callback);
    // "No" goes first on the same popup. If it did anything, an extra window or request would show
    // up in the lists below.
    popup.callback(2);  // "No" does nothing
    popup.callback(1);
  }
  // links is a local object and must not stay installed after the test returns.
  set_gui_links(nullptr);
  // The three hardware questions all open the same window with the same parameters.
  EXPECT_EQ(links.windows, std::vector<std::string>(3, "21 0 0 1 -1"));
  // The module questions open no window; "Yes" clears the expected flag, seen as the 0 after each
  // module number.
  EXPECT_EQ(outputs_.calls, (std::vector<std::string>{"expected 2 0", "expected 3 0", "expected 4 0"}));
}

// The packet's rows are numbered from 1 with the planter bar at 0, while the record's rows start
// at 0. Packet row 1 therefore fills record row 0, and packet row 54 fills record row 53.
TEST_F(FeatureStatusRulesTest, APacketFillsTheRecordAndPublishesIt) {
  EXPECT_FALSE(rules_.feature_status_seen());
  packet_.srm = 0x11;
  packet_.retrovel = 0x7F;
  packet_.rows[0].kv_down = kFeatureAgrees;  // the planter bar: no row
  packet_.rows[1].kv_down = kFeatureAgrees;
  packet_.rows[2].kv_down = kFeatureConfigured;
  packet_.rows[54].kv_down = kFeatureDetected;
  packet_.rows[54].retrovel = 0x5A;
  feature_send(0);

  EXPECT_TRUE(rules_.feature_status_seen());
  EXPECT_EQ(publications_.publications, 1);
  // Reads the published copy and not record_, so the values are shown to have been shared and not
  // just stored.
  const system_info_data shared = system_info_shared_copy();
  EXPECT_EQ(shared.feature_status[0], 0x11);
  // feature_status holds the packet's own feature bytes by position: srm is at 0 and retrovel at
  // 14.
  EXPECT_EQ(shared.feature_status[14], 0x7F);
  // srm_features keeps the packet's row numbers, planter bar included, so here index 0 is the bar
  // and 54 the last row set above. Within a row, kv_down is at 1 and retrovel at 13.
  EXPECT_EQ(shared.srm_features[0][1], kFeatureAgrees);
  EXPECT_EQ(shared.srm_features[54][13], 0x5A);
  // Gives the configured digit first and the detected digit second: 3 becomes "11", 1 becomes "10"
  // and 2 becomes "01".
  const auto flags = [&](int row) {
    return std::to_string(shared.rows[row].down_force_configured) +
           std::to_string(shared.rows[row].down_force_detected);
  };
  EXPECT_EQ(flags(0), "11");
  EXPECT_EQ(flags(1), "10");
  // Packet row 3 was left at 0. Packet row 2, with the configured bit, is the one that landed in
  // record row 1.
  EXPECT_EQ(flags(2), "00");
  EXPECT_EQ(flags(53), "01");

  // The same packet again changes nothing.
  feature_send(1);
  // The count stays at 1 because the record is published when a packet changes it, not for each
  // packet.
  EXPECT_EQ(publications_.publications, 1);
}

}  // namespace
