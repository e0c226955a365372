// The record's life: configuration, resets, ageing and sending.
#include "comm/features/planter_feature_status.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "PlanterConfig.pb.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/drivers/system_mode.h"
#include "comm/features/planter_feature_report.h"
#include "comm/link/dc_post.h"
#include "config_manager/module_row_map.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {

namespace {

// Unchanged flags are sent again after this time, 0.9 seconds, so a receiver that missed a send
// catches up.
constexpr int64_t kFeaturesResendAfterUs = 900'000;
// The limits are in microseconds: 60 seconds for srm, 10 for pc, and 5 or 2 for the others that
// age_out covers.
constexpr int64_t kFeaturesRowModuleAgeUs = 60'000'000;
constexpr int64_t kFeaturesPlanterControlAgeUs = 10'000'000;
constexpr int64_t kFeaturesSystemAgeUs = 5'000'000;
constexpr int64_t kFeaturesSlowRowAgeUs = 5'000'000;
constexpr int64_t kFeaturesFastRowAgeUs = 2'000'000;

template <typename Packet>
std::span<const uint8_t> features_bytes_of(const Packet& packet) {
  // The span points into the packet and copies nothing, so the packet must outlive it. In send the
  // temporary packet lives until the end of the posting statement.
  return {reinterpret_cast<const uint8_t*>(&packet), sizeof packet};
}

bool features_any_unconfirmed(const FeatureRows& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const FeatureEntry& entry) { return !entry.confirmed; });
}

}  // namespace

PlanterFeatureStatus::PlanterFeatureStatus(const ThreadComm::ModuleRowMap& row_map, DcPoster& poster)
    : row_map_(row_map), poster_(poster) {}

PlanterFeatureStatus::~PlanterFeatureStatus() = default;

void PlanterFeatureStatus::set_configuration(const veltrin::config::PlanterConfig& config) {
  // Keeps a copy of its own, so the caller's configuration may change or go away afterwards.
  config_ = std::make_unique<veltrin::config::PlanterConfig>(config);
  recompute();
}

bool PlanterFeatureStatus::sb_test() const { return features_.sb.expected || features_.sb.present; }

bool PlanterFeatureStatus::seen(FeatureEntry& entry, int64_t now_us) {
  // The time is refreshed before the early return; otherwise an entry that reports steadily would
  // still age out.
  entry.last_seen_us = now_us;
  if (entry.present) return false;
  entry.present = true;
  changed_ = true;
  return true;
}

bool PlanterFeatureStatus::expect(FeatureEntry& entry) {
  if (entry.expected) return false;
  entry.expected = true;
  changed_ = true;
  return true;
}

bool PlanterFeatureStatus::confirm(FeatureEntry& entry) {
  if (entry.confirmed) return false;
  entry.confirmed = true;
  changed_ = true;
  return true;
}

// Withdrawing an expectation also clears present, so the entry counts as absent until the next
// report. When the value stays the same, present is left alone.
void PlanterFeatureStatus::assign_expected(FeatureEntry& entry, bool expected) {
  if (entry.expected == expected) return;
  entry.expected = expected;
  if (!expected) entry.present = false;
  changed_ = true;
}

void PlanterFeatureStatus::full_reset(int64_t now_us) {
  PlanterFeatures& f = features_;
  for (FeatureRows* rows : {&f.srms, &f.kv_down, &f.kv_lift, &f.ed_srms[0], &f.ed_srms[1], &f.insct_rows, &f.jc_rows,
                            &f.ss_rows, &f.pdm_rows, &f.wprism_rows, &f.firmer_rows, &f.retrovel_rows}) {
    for (FeatureEntry& entry : *rows) entry.clear();
  }
  for (FeatureEntry* entry : {&f.srm, &f.kv, &f.ed, &f.in, &f.sb, &f.pdm, &f.pc, &f.cpm, &f.sdrm, &f.kssfr, &f.kssbc,
                              &f.wprism, &f.firmer, &f.retrovel}) {
    entry->clear();
  }
  // Clearing drops the configured expectations too, so they are worked out again before the send.
  recompute();
  send(now_us);
}

void PlanterFeatureStatus::connector_reset(int64_t now_us) {
  for (FeatureEntry& connector : features_.tk) connector.clear();
  recompute();
  send(now_us);
}

// The pointers lead into features_ and hold only as long as this object does.
std::array<FeatureRows*, 14> PlanterFeatureStatus::per_row_features() {
  PlanterFeatures& f = features_;
  return {&f.srms,          &f.kv_down,     &f.kv_lift,     &f.ed_srms[0],   &f.ed_srms[1],
          &f.insct_rows,    &f.jc_rows,     &f.ss_rows,     &f.pdm_rows,     &f.kdose_rows[0],
          &f.kdose_rows[1], &f.wprism_rows, &f.firmer_rows, &f.retrovel_rows};
}

void PlanterFeatureStatus::clear_row_module(int entry) {
  if (entry < 0 || entry >= kFeatureRowEntries) return;
  const auto e = static_cast<std::size_t>(entry);
  for (FeatureRows* rows : per_row_features()) {
    FeatureEntry& flags = (*rows)[e];
    // Tested before the clear, since the old flags are gone afterwards and the reset would not
    // trigger a send.
    if (flags.code() != 0) changed_ = true;
    flags.clear();
  }
  recompute();
}

// Sets only the times, not the present flags. An entry that is present gets a full age limit from
// now before age_out can drop it, and an absent one stays absent.
void PlanterFeatureStatus::restart_ages(int64_t now_us) {
  PlanterFeatures& f = features_;
  for (FeatureEntry* entry : {&f.srm, &f.kv, &f.ed, &f.in, &f.sb, &f.pdm, &f.pc, &f.cpm, &f.sdrm, &f.kssfr, &f.kssbc,
                              &f.kdose, &f.wprism, &f.firmer, &f.retrovel}) {
    entry->last_seen_us = now_us;
  }
  for (FeatureEntry& connector : f.tk) connector.last_seen_us = now_us;
  for (FeatureRows* rows : per_row_features()) {
    for (FeatureEntry& entry : *rows) entry.last_seen_us = now_us;
  }
}

void PlanterFeatureStatus::age_out(int64_t now_us) {
  const auto age = [this, now_us](FeatureEntry& entry, int64_t limit_us) {
    // The limit itself still counts as alive: with 5 seconds, an entry last seen at 10.0 s is kept
    // at 15.0 s and dropped just after. Only present goes; expected and confirmed stay, so a
    // confirmed, expected entry then shows X.
    if (entry.present && now_us - entry.last_seen_us > limit_us) {
      entry.present = false;
      changed_ = true;
    }
  };
  PlanterFeatures& f = features_;
  // Nearly every module report refreshes srm, and it outlasts its row entries by far: a silent row
  // drops from srms after 5 seconds, the system after 60.
  age(f.srm, kFeaturesRowModuleAgeUs);
  age(f.pc, kFeaturesPlanterControlAgeUs);
  for (FeatureEntry* entry :
       {&f.kv, &f.ed, &f.in, &f.sb, &f.firmer, &f.retrovel, &f.pdm, &f.cpm, &f.sdrm, &f.kssfr, &f.kssbc, &f.wprism}) {
    age(*entry, kFeaturesSystemAgeUs);
  }
  for (FeatureRows* rows : {&f.srms, &f.kdose_rows[0], &f.kdose_rows[1], &f.wprism_rows}) {
    for (FeatureEntry& entry : *rows) age(entry, kFeaturesSlowRowAgeUs);
  }
  for (FeatureRows* rows : {&f.kv_down, &f.kv_lift, &f.ed_srms[0], &f.ed_srms[1], &f.insct_rows, &f.jc_rows,
                            &f.firmer_rows, &f.retrovel_rows, &f.ss_rows}) {
    for (FeatureEntry& entry : *rows) age(entry, kFeaturesFastRowAgeUs);
  }
}

void PlanterFeatureStatus::periodic_update(int64_t now_us) {
  // Ageing comes first, so an entry dropped now is already missing from what this same call sends.
  age_out(now_us);
  if (changed_ || now_us - last_send_us_ > kFeaturesResendAfterUs) send(now_us);
}

// A system's confirmed flag stands for all of its row entries.
void PlanterFeatureStatus::complete_summaries() {
  PlanterFeatures& f = features_;
  const auto summarise = [](FeatureEntry& system, std::initializer_list<const FeatureRows*> rows) {
    // Assigned, not just set, so a single row entry cleared later takes the confirmation away
    // again. Entries without a planter row count too.
    system.confirmed =
        std::none_of(rows.begin(), rows.end(), [](const FeatureRows* list) { return features_any_unconfirmed(*list); });
  };
  summarise(f.srm, {&f.srms});
  summarise(f.kv, {&f.kv_down, &f.kv_lift});
  summarise(f.ed, {&f.ed_srms[0], &f.ed_srms[1]});
  summarise(f.in, {&f.insct_rows});
  summarise(f.sb, {&f.jc_rows});
  summarise(f.firmer, {&f.firmer_rows});
  summarise(f.retrovel, {&f.retrovel_rows});
  summarise(f.kdose, {&f.kdose_rows[0], &f.kdose_rows[1]});
  summarise(f.pdm, {&f.pdm_rows});
  summarise(f.wprism, {&f.wprism_rows});
  // With no row lists, none_of is true, so these four systems are confirmed at each send.
  summarise(f.pc, {});
  summarise(f.cpm, {});
  summarise(f.kssfr, {});
  summarise(f.kssbc, {});
}

// A row whose seed sensor is confirmed needs no separate row-unit report
// while the seed sensor itself reports.
void PlanterFeatureStatus::release_seed_sensor_rows() {
  // Needs a sensor that is expected or present, a valid row map and a configuration; otherwise the
  // jc rows keep their flags.
  if (!sb_test() || !row_map_.valid() || !config_) return;
  const int row_count = static_cast<int>(config_->planter().num_rows());
  for (int e = 1; e < kFeatureRowEntries; ++e) {
    const std::optional<int> row = ThreadComm::module_to_row(row_map_, e);
    // Entries without a row, or with a row beyond the planter, are skipped: with 16 rows, row 15
    // is the last one handled.
    if (!row || *row >= row_count) continue;
    const FeatureEntry& sensor = features_.ss_rows[static_cast<std::size_t>(e)];
    FeatureEntry& jc = features_.jc_rows[static_cast<std::size_t>(e)];
    if (!sensor.expected || !sensor.confirmed || !jc.confirmed || jc.present) continue;
    // While the sensor reports, the silent jc entry is no longer expected and shows 0. If the
    // sensor falls silent too, the entry is expected again and shows X.
    jc.expected = !sensor.present;
    if (sensor.present) jc.present = false;
  }
}

void PlanterFeatureStatus::set_system_mode(int mode) {
  const bool test_stand = mode == kTestStandSystemMode;
  // Leaving test stand mode forces a send at the next periodic_update, because send holds back the
  // status packet in that mode. Entering it needs none.
  if (test_stand_ && !test_stand) changed_ = true;
  test_stand_ = test_stand;
}

// The two steps at the top write flags without setting changed_, so they must run before the log
// line and the packets are built. The summary to planter control goes out even in test stand mode;
// only the status packet is withheld.
void PlanterFeatureStatus::send(int64_t now_us) {
  complete_summaries();
  release_seed_sensor_rows();
  if (opt::d_srm || opt::d_detailed_log) {
    const std::string text = feature_log_text(features_);
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str());
  }
  if (!test_stand_) poster_.post(features_bytes_of(feature_status_packet(features_, now_us)));
  post_to_planter_control(features_bytes_of(feature_summary_packet(features_)));
  // Restarts the resend interval for both packets, whichever path led to the send.
  last_send_us_ = now_us;
  changed_ = false;
}

}  // namespace Comm
