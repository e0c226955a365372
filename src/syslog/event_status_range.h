// EventStatusRange: the range monitor that turns the status flags a module
// reports for a contiguous range of event codes into system log entries.
// Each cycle its owner copies the module's flags in, then process() posts an
// event-on or event-off entry for every flag that changed and keeps, per
// device, the highest status level among the active events. Used by one
// thread, its owner's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "syslog/event_definition.h"

// The event code that every range forces on (0: none), kept by the data
// processing side from d_forced_event_code_id and its period.
void event_status_set_forced_code(int32_t code);
int32_t event_status_forced_code();
// One warning line in the debug log while d_forced_event_code_id or
// d_masked_event_code_id is set: a local debug tool that changes events.
void event_status_warn_debug_options();

class EventStatusRange {
 public:
  // Called for a change instead of posting it; returns whether it handled
  // the change (false: it is posted after all).
  using ChangeHandler =
      std::function<bool(int32_t code, const system_log_event_definition_t& definition, bool on, bool previous)>;
  // Called for every active event of the range's module kind each cycle.
  using ActiveHandler = std::function<void(int32_t code, int32_t status_level)>;

  struct Outcome {
    bool alarm_raised = false;   // an event that switches its system off became active
    bool changed = false;        // an event became active or ended
    bool alarm_pending = false;  // such an event that holds its system off is active
  };

  // module_type is the system id that definitions must carry to count. The
  // caller owns current (end_code - first_code flags, 1 = active) and
  // device_severity (one entry per device, may be empty), and keeps both
  // alive with the range. A range with a module type outside 0 to 13 and
  // 9999, codes outside 0 to 1375, no codes or too few flags does nothing.
  EventStatusRange(int32_t module_type, int32_t first_code, int32_t end_code, std::span<uint8_t> current,
                   std::span<uint8_t> device_severity, ChangeHandler on_change = {}, ActiveHandler on_active = {});

  // The range of the Lintrel module events: codes 700 to 794, 12 devices.
  static EventStatusRange lintrel(std::span<uint8_t> current, std::span<uint8_t> device_severity,
                                  ChangeHandler on_change = {}, ActiveHandler on_active = {});

  // Copies reported flags: the codes from from_code to to_code that lie in
  // the range take bit after bit of bits, lowest bit of the first byte
  // first; a missing byte reads as 0. With a mask, a code whose mask bit is
  // clear (or missing) keeps its flag.
  void set_from_bits(int32_t from_code, int32_t to_code, std::span<const uint8_t> bits,
                     std::optional<std::span<const uint8_t>> mask = std::nullopt);

  // Whether a cycle first sets every device's severity to good, or only
  // raises them: for devices that several ranges share, whose owner sets
  // them to good once before all of the ranges run.
  enum class Severities { kReset, kRaise };

  // One cycle: compares the flags with the last cycle's, posts the changes
  // of the range's module kind and sets every device's severity.
  Outcome process(Severities severities = Severities::kReset);

 private:
  bool valid() const;
  // The definition of a code when it belongs to this range's devices.
  const system_log_event_definition_t* own_definition(int32_t code) const;
  // The cycle's walk over every code, when a flag changed.
  Outcome process_changes();
  // Sets the flags of the debug options' forced and masked codes.
  void apply_debug_overrides();
  // Raises the definition's device to its level, and the range's own record of it.
  void raise_severity(const system_log_event_definition_t& definition);

  int32_t module_type_;
  int32_t first_code_;
  int32_t end_code_;
  std::span<uint8_t> current_;
  std::span<uint8_t> device_severity_;
  std::vector<uint8_t> previous_;
  // Each code's own definition (own_definition), looked up in the first cycle.
  std::vector<const system_log_event_definition_t*> definitions_;
  // Per device the highest level of the events active after the last
  // cycle (0: none), and whether one of them holds its system off: a cycle
  // whose flags did not change only sets the severities from these again.
  std::vector<uint8_t> active_levels_;
  bool alarm_pending_ = false;
  ChangeHandler on_change_;
  ActiveHandler on_active_;
};
