// The planter feature status the modules report, taken into the system
// information record, and the rules that compare it with the planter
// configuration: a disagreement that lasts more than 10 s while the system
// is ready asks the operator a question once, and a PCS, CPM or SDRM that
// is found though not expected becomes expected.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "dataproc/system_status/config_alerts/mismatch_questions.h"
#include "dataproc/system_status/status_outputs.h"

struct system_info_data;
namespace ThreadComm {
struct DcPlanterFeatureStatusPacket;
}
namespace veltrin::config {
class PlanterConfig;
}

class FeatureStatusRules {
 public:
  // How long a disagreement must last before a rule acts.
  static constexpr int64_t kSettleUs = 10'000'000;

  explicit FeatureStatusRules(StatusOutputs& outputs);

  // DC_PACKET_TYPE_PLANTER_FEATURE_STATUS: stores the feature bytes, the
  // SRM entries and each row's down force sensor flags, publishes the
  // record and runs the rules. now_us is the thread clock.
  void check_planter_feature_status(const ThreadComm::DcPlanterFeatureStatusPacket& packet,
                                    const veltrin::config::PlanterConfig& config, int64_t now_us);

  // A module reset: the SDRM question may be asked again.
  void module_reset();

  // Whether a feature status has arrived (it then decides the seed source).
  bool feature_status_seen() const { return feature_status_seen_; }

 private:
  enum Rule { kDownForce, kDrive, kInsecticide, kPcs, kCpm, kSdrm, kRuleCount };

  struct RuleState {
    int64_t changed_us = 0;  // 0: not running
    bool shown = false;
  };

  bool waited(Rule rule, int64_t now_us) const;
  void take_feature_bytes(const ThreadComm::DcPlanterFeatureStatusPacket& packet, int64_t now_us);
  void check_hardware_rules(int64_t now_us);
  // The question of a hardware rule whose bits disagree; none when the
  // rule's other conditions do not hold.
  static std::optional<MismatchQuestion> hardware_question(Rule rule, bool missing, const system_info_data& record);
  void check_module_rule(Rule rule, ExpectedModule module, MismatchQuestion question, bool expected, int64_t now_us);

  StatusOutputs& outputs_;
  MismatchQuestions questions_;
  std::array<RuleState, kRuleCount> rules_{};
  bool feature_status_seen_ = false;
};
