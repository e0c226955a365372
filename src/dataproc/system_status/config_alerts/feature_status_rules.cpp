/*
 * Takes each planter feature report into the system information record, publishes it and then
 * looks for disagreements that have lasted. Down force, drive and insecticide compare the
 * configured bit with the detected bit of the same byte, while the PCS, CPM and SDRM rules compare
 * the detected bit with the planter configuration. Each rule keeps a start time and a shown flag
 * in rules_, so that it waits first and then asks once until it is armed again. The new bytes must
 * be taken in before the rules run, since that step also restarts the timers.
 */
#include "dataproc/system_status/config_alerts/feature_status_rules.h"

#include <cstring>
#include <optional>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/config_alerts/tk_slot_reads.h"
#include "dataproc/system_status/status_outputs.h"
#include "packets/planter_feature_packets.h"

namespace {

// The feature byte each rule watches, by its place in the packet.
constexpr std::array<int, 6> kRuleFeature = {1 /* kv */, 2 /* ed */, 3 /* in */, 6 /* pc */, 7 /* cpm */, 9 /* sdrm */};

constexpr uint8_t kConfiguredBit = 0x01;
constexpr uint8_t kDetectedBit = 0x02;

bool configured(uint8_t feature) { return (feature & kConfiguredBit) != 0; }
bool detected(uint8_t feature) { return (feature & kDetectedBit) != 0; }

bool active_or_updating(uint8_t state) { return state == PERIPH_ACTIVE || state == PERIPH_UPDATING; }

bool any_rum_ok_or_updating(const system_info_data& record) {
  for (const RowInfo& row : record.rows) {
    if (row.rum_state == 1 || row.rum_state == 5) return true;
  }
  return false;
}

// Not ready, in demo, or in a mode the rules do not judge in: they wait.
bool rules_held_back(const system_info_data& record) {
  // Mode 4 is not listed here: it holds back the hardware questions alone, in
  // check_hardware_rules, and their timers keep running meanwhile.
  return record.system_status != 2 || record.demo_mode() || record.system_mode == 3 || record.system_mode == 1;
}

}  // namespace

FeatureStatusRules::FeatureStatusRules(StatusOutputs& outputs) : outputs_(outputs), questions_(outputs) {}

// Only the shown flag is cleared, not the timer. If the wait is already over, the next report with
// the SDRM still expected and not detected asks again at once.
void FeatureStatusRules::module_reset() { rules_[kSdrm].shown = false; }

bool FeatureStatusRules::waited(Rule rule, int64_t now_us) const {
  // The comparison is strict: exactly 10,000,000 us after the change is still too early.
  return now_us - rules_[rule].changed_us > kSettleUs;
}

void FeatureStatusRules::take_feature_bytes(const ThreadComm::DcPlanterFeatureStatusPacket& packet, int64_t now_us) {
  // The order matters, because kRuleFeature and the record's feature indexes count places in this
  // list: kv is 1, ed is 2, pc is 6.
  const std::array<uint8_t, kFeatureStatusCount> features = {
      packet.srm, packet.kv,   packet.ed,    packet.in,    packet.sb,     packet.kdose,  packet.pc,      packet.cpm,
      packet.pdm, packet.sdrm, packet.kssfr, packet.kssbc, packet.wprism, packet.firmer, packet.retrovel};
  system_info_data& record = system_info();
  for (int rule = 0; rule < kRuleCount; ++rule) {
    const int feature = kRuleFeature[static_cast<std::size_t>(rule)];
    const uint8_t before = record.feature_status[static_cast<std::size_t>(feature)];
    const uint8_t after = features[static_cast<std::size_t>(feature)];
    RuleState& state = rules_[static_cast<std::size_t>(rule)];
    // Compares with the previous report, so it has to run before the record's bytes are
    // overwritten below. Only a change of the detected bit restarts the timer; a change of the
    // configured bit does not. The zero test starts it at the first report.
    if (detected(before) != detected(after) || state.changed_us == 0) state.changed_us = now_us;
    // A detected module arms its question again, so a later loss can be asked about. The hardware
    // rules are armed again in check_hardware_rules, when their two bits agree.
    if (rule >= kPcs && detected(after)) state.shown = false;
  }
  record.feature_status = features;

  static_assert(sizeof(ThreadComm::DcPlanterFeatureRow) == sizeof(record.srm_features[0]));
  for (int srm = 0; srm < kSystemInfoSrms; ++srm) {
    std::memcpy(record.srm_features[static_cast<std::size_t>(srm)].data(), &packet.rows[srm],
                sizeof(ThreadComm::DcPlanterFeatureRow));
  }
  // Row r's down force sensor is reported in row entry r + 1 (entry 0 is
  // the planter bar).
  for (int row = 0; row < kSystemInfoRows; ++row) {
    const uint8_t kv_down = packet.rows[row + 1].kv_down;
    RowInfo& info = record.rows[static_cast<std::size_t>(row)];
    info.down_force_configured = configured(kv_down) ? 1 : 0;
    info.down_force_detected = detected(kv_down) ? 1 : 0;
  }
  feature_status_seen_ = true;
}

void FeatureStatusRules::check_planter_feature_status(const ThreadComm::DcPlanterFeatureStatusPacket& packet,
                                                      const veltrin::config::PlanterConfig& config, int64_t now_us) {
  take_feature_bytes(packet, now_us);
  system_info_data& record = system_info();
  if (rules_held_back(record)) {
    // Each report in a held back state restarts the timers, so the checks below find no wait
    // completed. If the last such report came at 50 s, a question is possible only after 60 s.
    for (RuleState& state : rules_) state.changed_us = now_us;
  }
  record.publish();

  check_hardware_rules(now_us);
  check_module_rule(kPcs, ExpectedModule::kPcs, MismatchQuestion::kPcs, config.planter_control().pcs_expected(),
                    now_us);
  check_module_rule(kCpm, ExpectedModule::kCpm, MismatchQuestion::kCpm, config.planter_control().cpm_expected(),
                    now_us);
  check_module_rule(kSdrm, ExpectedModule::kSdrm, MismatchQuestion::kSdrm, config.sensors().seed().sdrm_expected(),
                    now_us);
}

void FeatureStatusRules::check_hardware_rules(int64_t now_us) {
  const system_info_data& record = system_info();
  for (const Rule rule : {kDownForce, kDrive, kInsecticide}) {
    RuleState& state = rules_[rule];
    const uint8_t feature = record.feature_status[static_cast<std::size_t>(kRuleFeature[rule])];
    // Both bits clear or both set counts as agreement, which also allows the question to be asked
    // again at the next disagreement.
    if (configured(feature) == detected(feature)) {
      state.shown = false;
      continue;
    }
    // These conditions only postpone the question: shown stays false and the timer is not
    // restarted, so the first report after they end can ask at once.
    if (state.shown || !waited(rule, now_us) || record.system_mode == 4 ||
        outputs_.current_window_id() == kPlanterConfigurationWindow) {
      continue;
    }
    const std::optional<MismatchQuestion> question = hardware_question(rule, configured(feature), record);
    // Without a question shown stays false, so the rule is tried again at each later report while
    // the bits disagree.
    if (question.has_value()) {
      questions_.ask(*question);
      state.shown = true;
    }
  }
}

// The caller has already found that the bits differ, so missing means configured but not detected,
// and its opposite means detected but not configured.
std::optional<MismatchQuestion> FeatureStatusRules::hardware_question(Rule rule, bool missing,
                                                                      const system_info_data& record) {
  if (rule == kDownForce) {
    if (!missing) return MismatchQuestion::kDownForceOther;
    if (active_or_updating(record.nbm.entry.periph_state)) return MismatchQuestion::kDownForceWithNimbrel;
    return std::nullopt;
  }
  if (rule == kDrive) {
    if (!missing) return MismatchQuestion::kDriveOther;
    if (!any_tk_slot_active_or_updating(record)) return std::nullopt;
    return any_rum_ok_or_updating(record) ? MismatchQuestion::kDriveWithTkAndRum : MismatchQuestion::kDriveWithTk;
  }
  return missing ? MismatchQuestion::kInsecticideMissing : MismatchQuestion::kInsecticideOther;
}

void FeatureStatusRules::check_module_rule(Rule rule, ExpectedModule module, MismatchQuestion question, bool expected,
                                           int64_t now_us) {
  if (!waited(rule, now_us)) return;
  const bool found = detected(system_info().feature_status[static_cast<std::size_t>(kRuleFeature[rule])]);
  // Done without asking and without touching shown, so it repeats at each report until the
  // configuration passed in says the module is expected.
  if (!expected && found) outputs_.set_expected(module, true);
  RuleState& state = rules_[rule];
  if (!state.shown && expected && !found) {
    questions_.ask(question);
    state.shown = true;
  }
}
