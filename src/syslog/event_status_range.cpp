#include "syslog/event_status_range.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <utility>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"

namespace {

constexpr int32_t kLastModuleType = 13;
constexpr int32_t kShowSingleEvent = 9999;
constexpr int32_t kCodeLimit = 1376;
constexpr int32_t kLintrelModuleType = 7;
constexpr int32_t kLintrelFirstCode = 700;
constexpr int32_t kLintrelEndCode = 795;
constexpr std::size_t kLintrelDevices = 12;
// What a device without an active event shows.
constexpr uint8_t kGoodSeverity = 1;

std::atomic<int32_t> forced_code{0};

}  // namespace

void event_status_set_forced_code(int32_t code) { forced_code.store(code, std::memory_order_relaxed); }
int32_t event_status_forced_code() { return forced_code.load(std::memory_order_relaxed); }

void event_status_warn_debug_options() {
  if (opt::d_forced_event_code_id == 0 && opt::d_masked_event_code_id == 0) return;
  debug_printf(DLOG_TS "WARNING: System events are forced (code %d) or masked (code %d) for debugging\n",
               get_current_time_us(), opt::d_forced_event_code_id, opt::d_masked_event_code_id);
}

EventStatusRange::EventStatusRange(int32_t module_type, int32_t first_code, int32_t end_code,
                                   std::span<uint8_t> current, std::span<uint8_t> device_severity,
                                   ChangeHandler on_change, ActiveHandler on_active)
    : module_type_(module_type),
      first_code_(first_code),
      end_code_(end_code),
      current_(current),
      device_severity_(device_severity),
      on_change_(std::move(on_change)),
      on_active_(std::move(on_active)) {
  std::fill(device_severity_.begin(), device_severity_.end(), kGoodSeverity);
}

EventStatusRange EventStatusRange::lintrel(std::span<uint8_t> current, std::span<uint8_t> device_severity,
                                           ChangeHandler on_change, ActiveHandler on_active) {
  return EventStatusRange(kLintrelModuleType, kLintrelFirstCode, kLintrelEndCode, current,
                          device_severity.first(std::min(device_severity.size(), kLintrelDevices)),
                          std::move(on_change), std::move(on_active));
}

bool EventStatusRange::valid() const {
  const bool known_type = (module_type_ >= 0 && module_type_ <= kLastModuleType) || module_type_ == kShowSingleEvent;
  return known_type && first_code_ >= 0 && end_code_ < kCodeLimit && end_code_ > first_code_ &&
         current_.size() >= static_cast<std::size_t>(end_code_ - first_code_);
}

void EventStatusRange::set_from_bits(int32_t from_code, int32_t to_code, std::span<const uint8_t> bits,
                                     std::optional<std::span<const uint8_t>> mask) {
  if (!valid()) return;
  // Codes outside the range take no bits.
  const int32_t first = std::max(from_code, first_code_);
  const int32_t last = std::min(to_code, end_code_ - 1);
  std::size_t cursor = 0;
  for (int32_t code = first; code <= last; ++code) {
    const std::size_t byte = cursor / 8;
    const auto bit = static_cast<uint8_t>(1u << (cursor % 8));
    ++cursor;
    if (mask && (byte >= mask->size() || byte >= bits.size() || ((*mask)[byte] & bit) == 0)) continue;
    current_[static_cast<std::size_t>(code - first_code_)] = byte < bits.size() && (bits[byte] & bit) != 0 ? 1 : 0;
  }
}

const system_log_event_definition_t* EventStatusRange::own_definition(int32_t code) const {
  const system_log_event_definition_t* definition = syslog_lookup_event(code);
  if (definition == nullptr || definition->system_id != module_type_) return nullptr;
  if (definition->component_id < 0 || static_cast<std::size_t>(definition->component_id) >= device_severity_.size()) {
    return nullptr;
  }
  return definition;
}

void EventStatusRange::apply_debug_overrides() {
  const int32_t forced = event_status_forced_code();
  const int32_t masked = opt::d_masked_event_code_id;
  if (masked != 0 && masked != forced && masked >= first_code_ && masked < end_code_) {
    current_[static_cast<std::size_t>(masked - first_code_)] = 0;
  }
  if (forced != 0 && forced >= first_code_ && forced < end_code_) {
    current_[static_cast<std::size_t>(forced - first_code_)] = 1;
  }
}

void EventStatusRange::raise_severity(const system_log_event_definition_t& definition) {
  const auto device = static_cast<std::size_t>(definition.component_id);
  const auto level = static_cast<uint8_t>(definition.status_level);
  device_severity_[device] = std::max(device_severity_[device], level);
  active_levels_[device] = std::max(active_levels_[device], level);
}

EventStatusRange::Outcome EventStatusRange::process(Severities severities) {
  if (!valid()) return {};
  const auto count = static_cast<std::size_t>(end_code_ - first_code_);
  if (definitions_.size() != count) {
    previous_.assign(count, 0);
    definitions_.resize(count);
    for (std::size_t i = 0; i < count; ++i) definitions_[i] = own_definition(first_code_ + static_cast<int32_t>(i));
    active_levels_.assign(device_severity_.size(), 0);
  }
  apply_debug_overrides();
  // Flags as last cycle: the devices take the levels of the events found then.
  if (!on_active_ && std::memcmp(previous_.data(), current_.data(), count) == 0) {
    const bool reset = severities == Severities::kReset;
    for (std::size_t device = 0; device < device_severity_.size(); ++device) {
      const uint8_t kept = reset ? kGoodSeverity : device_severity_[device];
      device_severity_[device] = std::max(kept, active_levels_[device]);
    }
    return Outcome{.alarm_pending = alarm_pending_};
  }
  if (severities == Severities::kReset) std::fill(device_severity_.begin(), device_severity_.end(), kGoodSeverity);
  return process_changes();
}

EventStatusRange::Outcome EventStatusRange::process_changes() {
  Outcome outcome;
  std::fill(active_levels_.begin(), active_levels_.end(), 0);
  for (int32_t code = first_code_; code < end_code_; ++code) {
    const auto slot = static_cast<std::size_t>(code - first_code_);
    const bool was_on = previous_[slot] != 0;
    const system_log_event_definition_t* definition = definitions_[slot];
    if (current_[slot] != 0) {
      if (definition != nullptr) {
        const bool holds_off = definition->switches_off && !definition->allows_restart;
        if (!was_on) {
          outcome.changed = true;
          if (!on_change_ || !on_change_(code, *definition, true, was_on)) {
            syslog_post_event(code, 0, true, 1, "", nullptr);
          }
          if (definition->switches_off) outcome.alarm_raised = true;
        }
        if (holds_off) outcome.alarm_pending = true;
        raise_severity(*definition);
        if (on_active_) on_active_(code, definition->status_level);
      }
      previous_[slot] = 1;
    } else {
      if (was_on && definition != nullptr) {
        outcome.changed = true;
        if (!on_change_ || !on_change_(code, *definition, false, was_on)) {
          syslog_post_event(code, 0, false, 1, "", nullptr);
        }
      }
      previous_[slot] = 0;
    }
  }
  alarm_pending_ = outcome.alarm_pending;
  return outcome;
}
