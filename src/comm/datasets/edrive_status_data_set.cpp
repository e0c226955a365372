// The electric drive status set's entries, and its processor's sequence
// processing, event, silence check and module clearing.
#include "comm/datasets/edrive_status_data_set.h"

#include <algorithm>
#include <memory>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/datasets/data_events_gate.h"
#include "comm/datasets/data_set_events.h"
#include "event/event_bus.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

constexpr int64_t kEdriveModuleSilentUsec = 2'000'000;
constexpr int64_t kEdriveStatusLogPeriodUsec = 900'000;
constexpr int64_t kEdrivePerformanceLogPeriodUsec = 5'000'000;

bool edrive_status_differs(const SRM_DU_kRotorStatus& a, const SRM_DU_kRotorStatus& b) {
  return drive_state(a) != drive_state(b) || actual_speed(a) != actual_speed(b) ||
         commanded_speed(a) != commanded_speed(b);
}

// Word 0 bits 6-7 and 12-31, and bytes 4-7.
bool edrive_diagnostics_differ(const SRM_DU_kRotorDiagnostics& a, const SRM_DU_kRotorDiagnostics& b) {
  constexpr uint32_t kCompared = 0xFFFFF0C0u;
  return ((a.view().word32(0) ^ b.view().word32(0)) & kCompared) != 0 || a.view().word32(4) != b.view().word32(4);
}

// Word 0 bits 6-7 and 12-15, and word 1 bits 0-24.
bool edrive_performance_differs(const SRM_DU_kRotorPerformance& a, const SRM_DU_kRotorPerformance& b) {
  constexpr uint16_t kComparedWord0 = 0xF0C0u;
  constexpr uint32_t kComparedWord1 = 0x01FFFFFFu;
  return ((a.view().word16(0) ^ b.view().word16(0)) & kComparedWord0) != 0 ||
         ((a.view().word32(2) ^ b.view().word32(2)) & kComparedWord1) != 0;
}

// Takes the current sample of row as the latest one; true when it changed
// anything the logs show.
template <typename Record, int N, typename Differs>
bool edrive_take_current(const DataMemberRow<Record, N>& row, std::optional<Record>& latest, Differs differs) {
  const bool changed = !latest || differs(*latest, row.current());
  latest = row.current();
  return changed;
}

}  // namespace

template <typename Record, int N>
void EDriveStatusDataSet::offer(std::array<DataMemberRow<Record, N>, kDataSetModules> DriveGroup::*kind,
                                int refused_from, int64_t time_usec, int module, std::span<const uint8_t> message) {
  const std::optional<Record> record = record_from<Record>(message);
  if (!record || module < 0 || module >= kDataSetModules) return;
  const int group = record->array_index();
  if (group >= refused_from) return;
  max_module_ = std::max(max_module_, module);
  (groups[static_cast<std::size_t>(group)].*kind)[static_cast<std::size_t>(module)].set(record->sequence(), time_usec,
                                                                                        *record);
}

void EDriveStatusDataSet::on_status(int64_t time_usec, int module, std::span<const uint8_t> message) {
  offer(&DriveGroup::status, kDriveGroups, time_usec, module, message);
}

void EDriveStatusDataSet::on_diagnostics(int64_t time_usec, int module, std::span<const uint8_t> message) {
  offer(&DriveGroup::diagnostics, kDriveGroups, time_usec, module, message);
}

void EDriveStatusDataSet::on_performance(int64_t time_usec, int module, std::span<const uint8_t> message) {
  offer(&DriveGroup::performance, kPerformanceGroups, time_usec, module, message);
}

SrmEDriveStatusProcessor::SrmEDriveStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster,
                                                   const ThreadComm::ModuleRowMap& row_map)
    : clock_(clock), poster_(poster), row_map_(row_map), set_(registry, *this) {
  stale_.fill(true);
}

void SrmEDriveStatusProcessor::process(EDriveStatusDataSet& processed) {
  const int64_t now = clock_.monotonic_us();
  publish_event(processed);
  bool status_changed = false;
  bool diagnostics_changed = false;
  bool performance_changed = false;
  for (std::size_t m = 0; m < kDataSetModules; ++m) {
    const auto note_received = [&](int64_t time_usec) {
      last_rx_time_[m] = time_usec;
      stale_[m] = false;
    };
    for (std::size_t g = 0; g < kDriveGroups; ++g) {
      const EDriveStatusDataSet::DriveGroup& group = processed.groups[g];
      if (group.status[m].has_current()) {
        status_changed |= edrive_take_current(group.status[m], latest_status_[m][g], edrive_status_differs);
        note_received(group.status[m].current_time());
      }
      if (group.diagnostics[m].has_current()) {
        diagnostics_changed |=
            edrive_take_current(group.diagnostics[m], latest_diagnostics_[m][g], edrive_diagnostics_differ);
        note_received(group.diagnostics[m].current_time());
      }
      if (g < kPerformanceGroups && group.performance[m].has_current()) {
        performance_changed |=
            edrive_take_current(group.performance[m], latest_performance_[m][g], edrive_performance_differs);
        note_received(group.performance[m].current_time());
      }
    }
  }
  if (status_changed) log_status(now);
  if (diagnostics_changed) log_diagnostics(now);
  if (performance_changed) log_performance(now);
}

void SrmEDriveStatusProcessor::publish_event(EDriveStatusDataSet& processed) {
  if (!data_events_enabled()) return;
  const int modules = std::min(processed.max_module() + 1, kDataSetModules);
  std::array<int, kDataSetRows> module_of_row{};
  for (int row = 0; row < kDataSetRows; ++row) module_of_row[row] = row_to_module(row_map_, row).value_or(-1);
  KRotorSequenceInput input{static_cast<uint32_t>(processed.current_sequence()), row_count_, module_of_row, {}};
  for (std::size_t g = 0; g < kDriveGroups; ++g) {
    const EDriveStatusDataSet::DriveGroup& group = processed.groups[g];
    for (int m = 0; m < modules; ++m) {
      const auto& status = group.status[static_cast<std::size_t>(m)];
      const auto& diagnostics = group.diagnostics[static_cast<std::size_t>(m)];
      DriveRecords& records = event_records_[g][static_cast<std::size_t>(m)];
      records = {};
      if (status.has_current()) records.status = {status.current().view(), status.current_time()};
      if (diagnostics.has_current()) records.diagnostics = {diagnostics.current().view(), diagnostics.current_time()};
    }
    input.groups[g] = std::span<const DriveRecords>(event_records_[g].data(), static_cast<std::size_t>(modules));
  }
  auto event = std::make_shared<veltrin::event::kRotorDataEvent>();
  if (!build_krotor_data(input, event->message())) return;
  veltrin::event::EventBus::instance().publish(event);
}

void SrmEDriveStatusProcessor::tick(int64_t now_usec, bool log_periodically) {
  if (check_timeouts(now_usec)) {
    log_status(now_usec);
    log_diagnostics(now_usec);
    log_performance(now_usec);
    return;
  }
  if (!log_periodically) return;
  if (now_usec - last_status_log_ > kEdriveStatusLogPeriodUsec) log_status(now_usec);
  if (now_usec - last_diagnostics_log_ > kEdriveStatusLogPeriodUsec) log_diagnostics(now_usec);
  if (now_usec - last_performance_log_ > kEdrivePerformanceLogPeriodUsec) log_performance(now_usec);
}

bool SrmEDriveStatusProcessor::check_timeouts(int64_t now_usec) {
  bool timed_out = false;
  for (int m = 0; m < logged_modules(); ++m) {
    const auto i = static_cast<std::size_t>(m);
    if (now_usec - last_rx_time_[i] >= kEdriveModuleSilentUsec && !stale_[i]) {
      clear_module(m, true);
      stale_[i] = true;
      timed_out = true;
    }
  }
  return timed_out;
}

void SrmEDriveStatusProcessor::clear_module(int module, bool timed_out) {
  const auto m = static_cast<std::size_t>(module);
  for (std::size_t g = 0; g < kDriveGroups; ++g) {
    if (auto& status = latest_status_[m][g]) {
      const uint8_t state = drive_state(*status);
      uint8_t cleared = 0;
      if (timed_out || state == kDriveStateSilent || state == kDriveStateNoSample) {
        cleared = timed_out ? kDriveStateSilent : state;
      }
      status->bytes[1] = static_cast<uint8_t>((status->bytes[1] & 0xF0) | cleared);
      std::fill(status->bytes.begin() + 2, status->bytes.end(), uint8_t{0});
    }
    if (auto& diagnostics = latest_diagnostics_[m][g]) {
      diagnostics->bytes[1] &= 0x0F;  // keeps word 0 bits 0-11
      std::fill(diagnostics->bytes.begin() + 2, diagnostics->bytes.end(), uint8_t{0});
    }
    if (g < kPerformanceGroups) {
      if (auto& performance = latest_performance_[m][g]) clear_performance(*performance);
    }
  }
}

void SrmEDriveStatusProcessor::configure(const veltrin::config::PlanterConfig& planter_config) {
  const auto& planter = planter_config.planter();
  row_count_ = static_cast<int>(planter.num_rows());
  using Planter = veltrin::config::PlanterConfig::Planter;
  ksort_fitted_ =
      planter.drive_system() == Planter::DRIVE_SYSTEM_KSORT || planter.drive_system() == Planter::DRIVE_SYSTEM_WPRISM;
}

void SrmEDriveStatusProcessor::reset() {
  for (int m = 0; m < kDataSetModules; ++m) clear_module(m, false);
  set_.forget_modules();
  set_.reset();
}

int SrmEDriveStatusProcessor::logged_modules() const { return std::min(set_.max_module() + 1, kDataSetModules); }

}  // namespace Comm
