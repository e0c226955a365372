// Row-module events: the fault and warning bits that the row modules and the
// drives, belts and applicators behind them report become system-log
// events, posted once when a bit comes on and once when it goes off. Also
// reports row modules that stopped communicating, limits how often module
// resets are logged and sends the whole active picture to the GUI. Data
// processing thread only.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/change_set/config_ref.h"
#include "packets/gui_row_event_flags.h"
#include "syslog/event_status_range.h"

namespace ThreadComm {
struct DcBodyHeader;
}
struct system_info_data;

namespace DataProc {

class SrmEvents {
 public:
  // The four kinds of module reset, by event code.
  enum class ResetKind { kRowModule, kKRotor, kVellox, kKDose };
  static constexpr int kResetKinds = 4;
  // Resets logged per slot and kind, and reset popups per kind.
  static constexpr int kResetLogLimit = 10;

  SrmEvents();
  SrmEvents(const SrmEvents&) = delete;
  SrmEvents& operator=(const SrmEvents&) = delete;

  // DC_PACKET_TYPE_SRM_EVENT_STATUS; the mask depends on the down-force system.
  void process_srm_events_packet(const ThreadComm::DcBodyHeader& packet, const veltrin::config::ConfigRef& config);
  // DC_PACKET_TYPE_SRM_KROTOR_EVENT_STATUS.
  void process_srm_krotor_events_packet(const ThreadComm::DcBodyHeader& packet);
  // DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS: the event bytes of every drive that reported.
  void process_srm_krotor_diagnostics_packet(const ThreadComm::DcBodyHeader& packet);
  // DC_PACKET_TYPE_SRM_VELLOX_EVENT_STATUS.
  void process_srm_vellox_events_packet(const ThreadComm::DcBodyHeader& packet);
  // DC_PACKET_TYPE_KDOSE_EVENT_STATUS.
  void process_kdose_events_packet(const ThreadComm::DcBodyHeader& packet);

  // A row-module reset notification of a slot, with its cause.
  void process_reset_cause(int32_t slot, int32_t cause);
  // A kRotor, Vellox or kDose reset notification of a slot.
  void process_krotor_reset(int32_t slot) { post_reset(ResetKind::kKRotor, slot, ""); }
  void process_vellox_reset(int32_t slot) { post_reset(ResetKind::kVellox, slot, ""); }
  void process_kdose_reset(int32_t slot) { post_reset(ResetKind::kKDose, slot, ""); }

  // The 200 ms evaluation: lost modules, the load-cell reference, every
  // group's changes and, when an active byte changed, the status block.
  void update(const veltrin::config::ConfigRef& config, const system_info_data& info);
  // At a module reset: counted and shown-once events may appear again.
  void reset();
  // Lets the popup of one code show again.
  void clear_popup_once(int32_t code);

  // The SRM-family byte of code (900 to 937) of the slot that last reported row.
  int32_t srm_event_active(int32_t row, int32_t code) const;
  int32_t srm_alarm_active() const { return srm_alarm_active_; }
  const srm_event_status_t& status() const { return *status_; }

 private:
  // The groups of one slot, in processing order.
  enum Family {
    kSrmFamily,
    kKRotorModuleFamily,
    kKRotorDrive0Family,
    kKRotorDrive1Family,
    kKRotorInsecticideFamily,
    kKRotorHealthFamily,
    kVelloxFamily,
    kVelloxHealthFamily,
    kKDoseProduct0Family,
    kKDoseProduct1Family,
    kKDoseHealthFamily,
    kFamilies
  };
  static constexpr int kSharedCodes = 17;

  EventStatusRange make_group(Family family, int slot);
  EventStatusRange& group(int slot, Family family) {
    return groups_[static_cast<std::size_t>(slot * kFamilies + family)];
  }
  // Notes the slot's row and raises max_slot_; false for a slot above 54.
  bool take_slot(uint8_t slot, int8_t row);
  // The change callback of every group; always handles the change.
  bool on_change(int32_t user, int32_t code, bool active);
  bool popup_shown_once(int32_t code);
  void post_reset(ResetKind kind, int32_t slot, const char* details);
  void evaluate_slots(const veltrin::config::ConfigRef& config, const system_info_data& info, bool ready);
  void evaluate_lost(uint64_t lost, int present, int lost_count);
  void process_groups();
  void post_all_lost(bool active, int32_t popup);

  std::unique_ptr<srm_event_status_t> status_;
  std::array<uint8_t, kSharedCodes> shared_active_{};
  std::vector<EventStatusRange> groups_;
  std::unique_ptr<EventStatusRange> shared_group_;
  std::array<int32_t, kSrmEventSlots> srm_row_{};
  std::array<int32_t, kSrmEventSlots - 1> row_srm_{};
  std::array<std::array<bool, 3>, kSrmEventSlots> drive_present_{};
  veltrin::config::ConfigRef config_;
  int max_slot_ = 0;
  bool low_pressure_popup_off_ = false;
  int32_t srm_alarm_active_ = 0;
  bool changed_ = true;
  int32_t popups_enabled_ = 0;
  std::array<std::array<int, kResetKinds>, kSrmEventSlots> reset_counts_{};
  std::array<int, kResetKinds> reset_totals_{};
  std::bitset<1376> shown_once_;
  uint64_t lost_mask_ = 0;
  bool all_lost_ = false;
  bool multi_lost_ = false;
};

}  // namespace DataProc
