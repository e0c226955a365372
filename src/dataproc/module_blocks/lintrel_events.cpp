/*
 * Decides which Lintrel event changes are posted, and with which component and popup. An event
 * object passes a module's event words through a mask into the state range and has the range
 * processed; each change it reports reaches lintrel_event_callback through the owner's callback.
 * There the drive rules may drop the change, the other active codes decide the popup and the code
 * and module give the component number. The states passed in must be the module's current ones,
 * since the popup choice depends on them.
 */
#include "dataproc/module_blocks/lintrel_events.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "syslog/event_posting.h"

namespace {

using DriveState = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialState = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

struct LnmCodeRun {
  int32_t first;
  int32_t last;
};

// The codes a module's event words may start or end; 754 apart.
constexpr LnmCodeRun kLnmPassedCodes[] = {{703, 743}, {745, 753}, {755, 760}, {764, 773}};
constexpr int32_t kLnmSystemModeCode = 754;
constexpr int kLnmMaskedSystemMode = 2;

// 746, 749 ... 767 are slot 0; 747 ... 768 slot 1; 748 ... 769 slot 2.
constexpr int32_t kLnmFirstTripleCode = 746;
constexpr int32_t kLnmLastTripleCode = 769;
constexpr int32_t kLnmSlots = 3;
constexpr int32_t kLnmSerialSlots = 2;

// A code posted while another code of its group is active raises no popup.
constexpr std::initializer_list<int32_t> kLnmPopupGroups[] = {
    {703, 710}, {704, 711}, {713, 714, 716}, {742, 743}, {784, 785}};

constexpr int32_t kLnmDrive1Code = 755;
constexpr int32_t kLnmDrive2Code = 756;
constexpr int32_t kLnmDrive3Code = 757;

// Bits are numbered from the low end of each byte: a code 10 above the first one sets bit 2 of
// byte 1. The code must not lie below the first event code.
void lnm_set_mask_bit(LintrelEventMask& mask, int32_t code) {
  const int32_t bit = code - kLintrelFirstEventCode;
  mask[static_cast<std::size_t>(bit / 8)] |= static_cast<uint8_t>(1u << (bit % 8));
}

bool lnm_state_active(std::span<const uint8_t, kLintrelEventCodes> states, int32_t code) {
  const int32_t index = code - kLintrelFirstEventCode;
  // A code outside the range counts as inactive, so the popup rules can ask about it without a
  // check of their own.
  return index >= 0 && index < kLintrelEventCodes && states[static_cast<std::size_t>(index)] != 0;
}

// Gives each slot of each module its own run of numbers. Code 750 is slot 1, as (750 - 746) % 3 is
// 1: on module 0 it gives 1, and on module 1 it gives 4. Codes outside the triples keep the module
// number.
int32_t lnm_event_component(int32_t code, int32_t component, const LintrelCallbackContext& context) {
  if (code < kLnmFirstTripleCode || code > kLnmLastTripleCode) return component;
  const int32_t slot = (code - kLnmFirstTripleCode) % kLnmSlots;
  if (component <= 0) return slot;
  // The step is two only when serial drives are enabled and no drive section is active; code 750
  // on module 1 then gives 3.
  const bool per_drive = context.active_drive_sections > 0 || context.enabled_serial_drives == 0;
  return slot + (per_drive ? kLnmSlots : kLnmSerialSlots) * component;
}

int32_t lnm_group_popup(int32_t code, std::span<const uint8_t, kLintrelEventCodes> states) {
  for (const auto& group : kLnmPopupGroups) {
    if (std::find(group.begin(), group.end(), code) == group.end()) continue;
    for (const int32_t other : group) {
      // The code itself is skipped because its own state may already be set. With 716 active, a
      // change of 714 gets no popup.
      if (other != code && lnm_state_active(states, other)) return 0;
    }
  }
  return 1;
}

bool lnm_section_disabled(const veltrin::config::DriveSectionList& sections, int index) {
  return sections.Get(index).state() == DriveState::VR_DRIVE_STATE_DISABLED;
}

bool lnm_serial_enabled(const veltrin::config::SerialDriveList& serials, int index) {
  return serials.Get(index).state() == SerialState::VR_SERIAL_STATE_ENABLED;
}

// Whether the drive rules let the change of 755, 756 or 757 be posted.
bool lnm_drive_code_posted(int32_t code, const veltrin::config::PlanterConfig& config) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  const auto& serials = veltrin::config::active_serial_drives(config);
  switch (code) {
    case kLnmDrive1Code:
      // Dropped only when both lists have the entry, the section is disabled and the serial drive
      // is not enabled. A missing entry lets the change through and also keeps Get inside the
      // list.
      return sections.empty() || serials.empty() || !lnm_section_disabled(sections, 0) ||
             lnm_serial_enabled(serials, 0);
    case kLnmDrive2Code:
      return sections.size() < 2 || serials.size() < 2 || !lnm_section_disabled(sections, 1) ||
             lnm_serial_enabled(serials, 1);
    case kLnmDrive3Code:
      // The third drive is judged by its section alone, with no serial drive considered.
      return !(sections.size() > 2 && lnm_section_disabled(sections, 2));
    default:
      return true;
  }
}

// A drive code raises a popup only while neither other drive code is active.
int32_t lnm_drive_popup(int32_t code, std::span<const uint8_t, kLintrelEventCodes> states) {
  for (const int32_t other : {kLnmDrive1Code, kLnmDrive2Code, kLnmDrive3Code}) {
    if (other != code && lnm_state_active(states, other)) return 0;
  }
  return 1;
}

}  // namespace

// Codes 701, 744, 775, 780, 786 and 787 are left out of the mask; the condition steps set those
// states, and event words should not overwrite them.
LintrelEventMask lintrel_event_mask(int system_mode) {
  LintrelEventMask mask{};
  for (const LnmCodeRun& run : kLnmPassedCodes) {
    for (int32_t code = run.first; code <= run.last; ++code) lnm_set_mask_bit(mask, code);
  }
  // System mode 2 keeps 754 out of the mask; any other mode lets it pass.
  if (system_mode != kLnmMaskedSystemMode) lnm_set_mask_bit(mask, kLnmSystemModeCode);
  return mask;
}

int32_t post_lintrel_system_event(int32_t code, int32_t component, bool active, int32_t popup) {
  return syslog_post_event(code, component, active, popup, "", nullptr);
}

int32_t lintrel_event_callback(int32_t component, int32_t code, bool active,
                               std::span<const uint8_t, kLintrelEventCodes> states,
                               const LintrelCallbackContext& context, const LintrelEventPoster& poster) {
  const bool drive_code = code == kLnmDrive1Code || code == kLnmDrive2Code || code == kLnmDrive3Code;
  // Returns 1 without calling the poster, and this holds for the end of an event as well as its
  // start.
  if (drive_code && !lnm_drive_code_posted(code, context.config)) return 1;
  const int32_t popup = drive_code ? lnm_drive_popup(code, states) : lnm_group_popup(code, states);
  return poster(code, lnm_event_component(code, component, context), active, popup);
}

LintrelEventObject::LintrelEventObject(LintrelEventStates states, LintrelComponentStates components,
                                       ChangeCallback on_change)
    : range_(EventStatusRange::lintrel(
          states, components,
          [callback = std::move(on_change)](int32_t code, const system_log_event_definition_t&, bool on, bool) {
            // The owner needs just the code and the new state, so the definition and the last flag
            // are ignored.
            callback(code, on);
            return true;
          })) {}

void LintrelEventObject::take_event_words(std::span<const uint8_t, kLintrelEventWordBytes> words,
                                          const LintrelEventMask& mask) {
  // The last code is inclusive, hence the - 1.
  range_.set_from_bits(kLintrelFirstEventCode, kLintrelFirstEventCode + kLintrelEventCodes - 1, words,
                       std::span<const uint8_t>(mask));
  // Processed in the same call, so changes from the event words do not wait for the next periodic
  // step.
  range_.process();
}

// For states written straight into the areas from outside, as the condition steps do; without this
// call those changes would not be posted until the next event packet.
void LintrelEventObject::evaluate() { range_.process(); }
