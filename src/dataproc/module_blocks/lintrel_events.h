// The Lintrel modules' events 700 to 795: one event object per module over
// the event-state and component-state areas of its GUI block record, the mask of the codes a
// module's event words may start or end, and the callback that decides for
// each change the component it is posted for and whether it may raise a
// popup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "packets/gui_lintrel_block.h"
#include "syslog/event_status_range.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

inline constexpr std::size_t kLintrelEventWordBytes = 10;
inline constexpr std::size_t kLintrelEventMaskBytes = 12;
using LintrelEventMask = std::array<uint8_t, kLintrelEventMaskBytes>;
using LintrelEventStates = std::span<uint8_t, kLintrelEventCodes>;
using LintrelComponentStates = std::span<uint8_t, kLintrelComponents>;

// Bit n for code 700 + n: the codes a module's event words start or end.
// 754 only outside system mode 2.
LintrelEventMask lintrel_event_mask(int system_mode);

// Posts one system event (code, component, active, popup flag) and returns
// the post's result.
using LintrelEventPoster = std::function<int32_t(int32_t code, int32_t component, bool active, int32_t popup)>;
// The program's poster: the system event log, with an empty text.
int32_t post_lintrel_system_event(int32_t code, int32_t component, bool active, int32_t popup);

// What the callback reads besides the event states.
struct LintrelCallbackContext {
  const veltrin::config::PlanterConfig& config;
  int active_drive_sections = 0;
  int enabled_serial_drives = 0;
};

// Posts a change of code for a module (component) through poster, with
// the component and popup rules of the triples, popup groups and drives.
// Returns 1 for a change the drive rules hold back, else the post's result.
int32_t lintrel_event_callback(int32_t component, int32_t code, bool active,
                               std::span<const uint8_t, kLintrelEventCodes> states,
                               const LintrelCallbackContext& context, const LintrelEventPoster& poster);

// One module's event object: the event range over the module's event
// states, which keeps in components the highest status level of each
// component's active events. Every change it finds goes to on_change
// (code, active).
class LintrelEventObject {
 public:
  using ChangeCallback = std::function<void(int32_t code, bool active)>;

  LintrelEventObject(LintrelEventStates states, LintrelComponentStates components, ChangeCallback on_change);
  LintrelEventObject(const LintrelEventObject&) = delete;
  LintrelEventObject& operator=(const LintrelEventObject&) = delete;

  // The module's event words (bit n = code 700 + n): the masked codes take
  // their bits, then the changes are posted.
  void take_event_words(std::span<const uint8_t, kLintrelEventWordBytes> words, const LintrelEventMask& mask);
  // Posts the changes of the states since the last evaluation.
  void evaluate();

 private:
  EventStatusRange range_;
};
