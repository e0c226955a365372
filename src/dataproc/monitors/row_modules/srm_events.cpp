// The row-module event groups, their packets, the change callback and the
// reset events.
#include "dataproc/monitors/row_modules/srm_events.h"

#include <algorithm>
#include <span>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "debuglog/debug_log.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_srm_packets.h"
#include "platform/clock.h"
#include "syslog/component_index.h"
#include "syslog/event_posting.h"

namespace DataProc {

namespace {

using ThreadComm::DcBodyHeader;

constexpr int kSrmEventComponent = 9;
constexpr int kKRotorEventComponent = 10;
constexpr int kVelloxEventComponent = 12;
constexpr int kKDoseEventComponent = 13;
// The shared group takes 17 codes from here, so its last code is 980.
constexpr int32_t kSharedFirstCode = 964;
constexpr int32_t kKDoseStatusFirstCode = 1308;
constexpr int32_t kLowSupplyPressureCode = 921;
constexpr int32_t kSrmLossCode = 901;
constexpr int32_t kLowVoltageCode = 924;
constexpr int32_t kMountingOrientationCode = 1007;
constexpr int32_t kLastSrmSlot = kSrmEventSlots - 1;
constexpr int kInsecticideDrive = 2;

constexpr std::array<uint8_t, 8> kKalvornSrmMask = {0xF8, 0xFF, 0x7E, 0xFF, 0x3F, 0x00, 0x00, 0x00};
constexpr std::array<uint8_t, 8> kOtherSrmMask = {0xD8, 0x80, 0x1E, 0x3F, 0x3F, 0x00, 0x00, 0x00};
constexpr std::array<uint8_t, 4> kKRotorEventMask = {0xC0, 0xFC, 0x01, 0x00};
constexpr std::array<uint8_t, 8> kVelloxEventMask = {0x00, 0x00, 0x07, 0xFF, 0xFF, 0x43, 0xFE, 0xFF};
// Seven bytes, one fewer than the packet's data, because the first data byte carries the product
// number.
constexpr std::array<uint8_t, 7> kKDoseEventMask = {0x00, 0x00, 0x00, 0x9E, 0x7F, 0x01, 0x00};
constexpr std::array<uint8_t, 2> kKRotorDriveMask = {0xFF, 0x07};
constexpr std::array<uint8_t, 2> kInsecticideDriveMask = {0xF5, 0x07};

// The codes whose popup shows once for the whole planter until a reset.
constexpr int32_t kShownOnceCodes[] = {904,  924,  928,  929,  1003, 1004, 1005, 1007, 1015, 1016, 1032, 1033,
                                       1034, 1035, 1234, 1251, 1333, 1334, 1342, 1343, 1348};

// Both ends belong to the run.
struct CodeRun {
  int32_t first;
  int32_t last;
};
// The codes that keep a shown-once bit.
constexpr CodeRun kShownOnceRanges[] = {{900, 963}, {1000, 1047}, {1200, 1263}, {1308, 1363}};

// Indexed by ResetKind, so the order must follow that enum: 1002 is the kRotor reset and 1302 the
// kDose reset.
constexpr std::array<int32_t, SrmEvents::kResetKinds> kResetCodes = {902, 1002, 1202, 1302};

bool shows_once(int32_t code) { return std::find(std::begin(kShownOnceCodes), std::end(kShownOnceCodes), code) != std::end(kShownOnceCodes); }

// Guards clear_popup_once, since std::bitset::reset throws for a position past its end. The
// highest code in the ranges, 1363, still fits the 1376 bits of shown_once_.
bool has_shown_once_bit(int32_t code) {
  return std::any_of(std::begin(kShownOnceRanges), std::end(kShownOnceRanges),
                     [code](const CodeRun& run) { return code >= run.first && code <= run.last; });
}

bool kalvorn_down_force(const veltrin::config::ConfigRef& config) {
  return config.config().down_force().down_force_system() == veltrin::config::PlanterConfig::DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

// The cause is an index into the table, so the order of the entries matters. 1 gives "Watchdog";
// -1 or 6 falls outside the six entries and gives "Unknown".
const char* reset_cause_text(int32_t cause) {
  static constexpr TextSpec kCauses[] = {{0, "Normal Reset", nullptr},        {0, "Watchdog", nullptr},
                                         {0, "ISR Catch", nullptr},           {0, "RTOS Catch", nullptr},
                                         {0, "NMI Catch", nullptr},           {0, "Illegal Instruction", nullptr}};
  static constexpr TextSpec kUnknown{0, "Unknown", nullptr};
  if (cause < 0 || cause >= static_cast<int32_t>(std::size(kCauses))) return kUnknown.translated();
  return kCauses[cause].translated();
}

// Used for the debug lines alone; the groups receive the raw bytes and the mask separately. N
// comes from the mask, so data must hold at least that many bytes.
template <std::size_t N>
std::array<uint8_t, N> masked(const uint8_t* data, const std::array<uint8_t, N>& mask) {
  std::array<uint8_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<uint8_t>(data[i] & mask[i]);
  return out;
}

}  // namespace

// Builds the groups slot by slot and, within a slot, in Family order, because group() finds them
// at slot * kFamilies + family: slot 2 with kVelloxFamily is 2 * 11 + 6 = 28. The groups hold
// spans into *status_ and callbacks that capture this, so the status block must exist first and
// the object must stay where it is.
SrmEvents::SrmEvents() : status_(std::make_unique<srm_event_status_t>()) {
  groups_.reserve(static_cast<std::size_t>(kSrmEventSlots * kFamilies));
  for (int slot = 0; slot < kSrmEventSlots; ++slot) {
    for (int family = 0; family < kFamilies; ++family) groups_.push_back(make_group(static_cast<Family>(family), slot));
  }
  // These codes belong to no single slot, so the callback passes user 0. The empty span means the
  // group has no severity bytes.
  shared_group_ = std::make_unique<EventStatusRange>(
      kSrmEventComponent, kSharedFirstCode, kSharedFirstCode + kSharedCodes, shared_active_, std::span<uint8_t>(),
      [this](int32_t code, const system_log_event_definition_t&, bool on, bool) { return on_change(0, code, on); });
  // -2 means nothing has been reported yet. It must stay negative, because the lookups by row or
  // slot treat a negative value as unknown and answer 0 or false.
  srm_row_.fill(-2);
  row_srm_.fill(-2);
  reset();
}

// Ties a family of one slot to its component, first code, status bytes and user number. Drives and
// products pack their number into the user as 3 * slot + number, so drive 1 of slot 4 is 13, and
// on_change gets them back with 13 / 3 = 4 and 13 % 3 = 1. Change both places together.
EventStatusRange SrmEvents::make_group(Family family, int slot) {
  srm_event_status_t& s = *status_;
  const auto at = static_cast<std::size_t>(slot);
  struct Shape {
    int component;
    int32_t first;
    std::span<uint8_t> active;
    std::span<uint8_t> severity;
    int32_t user;
  };
  const int32_t drive_user = 3 * slot;
  const Shape shape = [&]() -> Shape {
    switch (family) {
      case kSrmFamily:
        return {kSrmEventComponent, kSrmFirstCode, s.srm_active[at], s.srm_severity[at], slot};
      case kKRotorModuleFamily:
        return {kKRotorEventComponent, kKRotorModuleFirstCode, s.krotor_module_active[at], s.krotor_module_severity[at],
                slot};
      case kKRotorDrive0Family:
      case kKRotorDrive1Family: {
        const int drive = family - kKRotorDrive0Family;
        return {kKRotorEventComponent, kKRotorDriveFirstCode, s.krotor_drive_active[at][static_cast<std::size_t>(drive)],
                s.krotor_drive_severity[at][static_cast<std::size_t>(drive)], drive_user + drive};
      }
      case kKRotorInsecticideFamily:
        return {kKRotorEventComponent, kKRotorDriveFirstCode, s.krotor_insecticide_active[at],
                s.krotor_insecticide_severity[at], drive_user + kInsecticideDrive};
      case kKRotorHealthFamily:
        // Health codes have their own active bytes but share the severity bytes of the module
        // group, which is why process_groups fills those bytes before it runs either group.
        return {kKRotorEventComponent, kKRotorHealthFirstCode, s.krotor_health_active[at], s.krotor_module_severity[at],
                slot};
      case kVelloxFamily:
        return {kVelloxEventComponent, kVelloxFirstCode, s.vellox_active[at], s.vellox_severity[at], slot};
      case kVelloxHealthFamily:
        return {kVelloxEventComponent, kVelloxHealthFirstCode, s.vellox_health_active[at], s.vellox_severity[at], slot};
      case kKDoseProduct0Family:
      case kKDoseProduct1Family: {
        const int product = family - kKDoseProduct0Family;
        return {kKDoseEventComponent, kKDoseProductFirstCode,
                s.kdose_product_active[at][static_cast<std::size_t>(product)],
                s.kdose_product_severity[at][static_cast<std::size_t>(product)], drive_user + product};
      }
      // Leaves the switch for the return below it, which gives every path a value. The constructor
      // stops before kFamilies, so that case is not reached from there.
      case kKDoseHealthFamily:
      case kFamilies:
        break;
    }
    return {kKDoseEventComponent, kKDoseHealthFirstCode, s.kdose_health_active[at], s.kdose_health_severity[at], slot};
  }();
  // Copied out so that the callback captures the number by value; shape is gone once this method
  // returns.
  const int32_t user = shape.user;
  return EventStatusRange(shape.component, shape.first, shape.first + static_cast<int32_t>(shape.active.size()),
                          shape.active, shape.severity,
                          [this, user](int32_t code, const system_log_event_definition_t&, bool on, bool) {
                            return on_change(user, code, on);
                          });
}

// Keeps both directions of the map between slots and rows. A negative or too large row is stored
// for the slot but gets no reverse entry, and when two slots report the same row the later one
// wins. Callers must stop on false, since the slot is then too large to index the groups.
bool SrmEvents::take_slot(uint8_t slot, int8_t row) {
  if (slot > kLastSrmSlot) return false;
  srm_row_[slot] = row;
  if (row >= 0 && row < static_cast<int>(row_srm_.size())) row_srm_[static_cast<std::size_t>(row)] = slot;
  max_slot_ = std::max<int>(max_slot_, slot);
  return true;
}

void SrmEvents::process_srm_events_packet(const DcBodyHeader& packet, const veltrin::config::ConfigRef& config) {
  const auto& p = ThreadComm::dc_body_as<ThreadComm::DcSrmEventStatusPacket>(packet);
  // on_change reads this copy, so a changed setting takes effect with the next SRM event packet.
  low_pressure_popup_off_ = config.config().kalvorn().disable_low_supply_pressure_popup();
  const std::array<uint8_t, 8>& mask = kalvorn_down_force(config) ? kKalvornSrmMask : kOtherSrmMask;
  if (opt::d_srm_events) {
    const std::array<uint8_t, 8> m = masked(p.data, mask);
    debug_printf(DLOG_TS
                 "srm_events SrmEvents process_srm_events_packet srm=%u row=%d data=%02x %02x %02x %02x %02x %02x "
                 "%02x %02x masked=%02x %02x %02x %02x %02x %02x %02x %02x\n",
                 get_current_time_us(), unsigned{p.module}, int{static_cast<int8_t>(p.row)}, p.data[0], p.data[1],
                 p.data[2], p.data[3], p.data[4], p.data[5], p.data[6], p.data[7], m[0], m[1], m[2], m[3], m[4], m[5],
                 m[6], m[7]);
  }
  if (!take_slot(p.module, static_cast<int8_t>(p.row))) return;
  // The end is the last code itself: 8 bytes hold 64 bits, which gives codes 900 to 963.
  group(p.module, kSrmFamily).set_from_bits(kSrmFirstCode, kSrmFirstCode + 63, p.data, std::span<const uint8_t>(mask));
}

void SrmEvents::process_srm_krotor_events_packet(const DcBodyHeader& packet) {
  const auto& p = ThreadComm::dc_body_as<ThreadComm::DcSrmKRotorEventStatusPacket>(packet);
  if (opt::d_srm_events) {
    const std::array<uint8_t, 4> m = masked(p.data, kKRotorEventMask);
    debug_printf(DLOG_TS
                 "srm_krotor_events SrmEvents process_srm_krotor_events_packet srm=%u row=%d data=%02x %02x %02x %02x "
                 "masked=%02x %02x\n",
                 get_current_time_us(), unsigned{p.module}, int{static_cast<int8_t>(p.row)}, p.data[0], p.data[1],
                 p.data[2], p.data[3], m[0], m[1]);
  }
  if (!take_slot(p.module, static_cast<int8_t>(p.row))) return;
  group(p.module, kKRotorModuleFamily)
      .set_from_bits(kKRotorModuleFirstCode, kKRotorModuleFirstCode + 31, p.data,
                     std::span<const uint8_t>(kKRotorEventMask));
}

// The packet has the same layout as the SRM event packet; the mask and the target family differ.
void SrmEvents::process_srm_vellox_events_packet(const DcBodyHeader& packet) {
  const auto& p = ThreadComm::dc_body_as<ThreadComm::DcSrmEventStatusPacket>(packet);
  if (opt::d_srm_events) {
    const std::array<uint8_t, 8> m = masked(p.data, kVelloxEventMask);
    debug_printf(DLOG_TS
                 "srm_vellox_events SrmEvents process_srm_vellox_events_packet srm=%u row=%d data=%02x %02x %02x %02x "
                 "%02x %02x %02x %02x masked=%02x %02x %02x %02x %02x %02x %02x %02x\n",
                 get_current_time_us(), unsigned{p.module}, int{static_cast<int8_t>(p.row)}, p.data[0], p.data[1],
                 p.data[2], p.data[3], p.data[4], p.data[5], p.data[6], p.data[7], m[0], m[1], m[2], m[3], m[4], m[5],
                 m[6], m[7]);
  }
  if (!take_slot(p.module, static_cast<int8_t>(p.row))) return;
  group(p.module, kVelloxFamily)
      .set_from_bits(kVelloxFirstCode, kVelloxFirstCode + 63, p.data, std::span<const uint8_t>(kVelloxEventMask));
}

void SrmEvents::process_kdose_events_packet(const DcBodyHeader& packet) {
  const auto& p = ThreadComm::dc_body_as<ThreadComm::DcSrmEventStatusPacket>(packet);
  // The first data byte selects the product and the other seven carry 56 bits, for codes 1308 to
  // 1363.
  const uint8_t product = p.data[0];
  const uint8_t* bits = p.data + 1;
  if (opt::d_srm_events) {
    const std::array<uint8_t, 7> m = masked(bits, kKDoseEventMask);
    debug_printf(DLOG_TS
                 "kdose_events SrmEvents process_kdose_events_packet srm=%u row=%d mod=%d data=%02x %02x %02x %02x "
                 "%02x %02x %02x masked=%02x %02x %02x %02x %02x %02x %02x\n",
                 get_current_time_us(), unsigned{p.module}, int{static_cast<int8_t>(p.row)}, int{product}, bits[0],
                 bits[1], bits[2], bits[3], bits[4], bits[5], bits[6], m[0], m[1], m[2], m[3], m[4], m[5], m[6]);
  }
  // The product is checked first, so a packet with an unknown product leaves the slot and row map
  // untouched. It also keeps the sum below within the two product families.
  if (product >= kSrmEventProducts || !take_slot(p.module, static_cast<int8_t>(p.row))) return;
  group(p.module, static_cast<Family>(kKDoseProduct0Family + product))
      .set_from_bits(kKDoseStatusFirstCode, kKDoseStatusFirstCode + 55, std::span<const uint8_t>(bits, 7),
                     std::span<const uint8_t>(kKDoseEventMask));
}

// One packet covers the whole table of slots and drives and carries no rows, so take_slot is not
// used and max_slot_ is raised here instead.
void SrmEvents::process_srm_krotor_diagnostics_packet(const DcBodyHeader& packet) {
  const auto& p = ThreadComm::dc_body_as<ThreadComm::DcKrotorDiagnosticsPacket>(packet);
  for (int slot = 0; slot < kSrmEventSlots; ++slot) {
    for (int drive = 0; drive < ThreadComm::kKrotorGroups; ++drive) {
      const ThreadComm::DcKrotorDiagnosticsEntry& entry = p.entries[slot][drive];
      bool& present = drive_present_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(drive)];
      if (entry.present != 0) {
        present = true;
        max_slot_ = std::max(max_slot_, slot);
      }
      // Presence is sticky: a drive that has never reported is skipped, but after its first report
      // its event bytes are applied even when present is 0.
      if (!present) continue;
      const bool insecticide = drive == kInsecticideDrive;
      if (opt::d_srm_events && insecticide) {
        debug_printf(DLOG_TS
                     "srm_krotor_events SrmEvents process_srm_krotor_diagnostics_packet srm=%u insecticide from=%d "
                     "events=%02x %02x\n",
                     get_current_time_us(), unsigned(slot), int{entry.present}, entry.events[0], entry.events[1]);
      } else if (opt::d_srm_events) {
        debug_printf(DLOG_TS
                     "srm_krotor_events SrmEvents process_srm_krotor_diagnostics_packet srm=%u tank=%d from=%d "
                     "events=%02x %02x\n",
                     get_current_time_us(), unsigned(slot), drive, int{entry.present}, entry.events[0],
                     entry.events[1]);
      }
      // Drives 0 and 1 map to consecutive families, drive 2 to the insecticide family. All three
      // use the same codes and are told apart by the user number of their group.
      const Family family = insecticide ? kKRotorInsecticideFamily : static_cast<Family>(kKRotorDrive0Family + drive);
      group(slot, family).set_from_bits(kKRotorDriveFirstCode, kKRotorDriveFirstCode + kKRotorDriveCodes - 1,
                                        entry.events,
                                        std::span<const uint8_t>(insecticide ? kInsecticideDriveMask : kKRotorDriveMask));
    }
  }
}

// Tests and marks in one call, so asking uses up the one popup. The code must be below 1376 or the
// bitset throws; on_change asks just for the listed codes, which end at 1348.
bool SrmEvents::popup_shown_once(int32_t code) {
  if (shown_once_.test(static_cast<std::size_t>(code))) return true;
  shown_once_.set(static_cast<std::size_t>(code));
  return false;
}

// Decides the popup, rebuilds the qualifier from the user number and posts the change. The
// shown-once bit is set even while popups are disabled, so enabling them later does not bring back
// a popup that was already used up.
bool SrmEvents::on_change(int32_t user, int32_t code, bool active) {
  int32_t popup = popups_enabled_;
  bool post = true;
  if (active && shows_once(code)) {
    if (popup_shown_once(code)) {
      popup = 0;
      // A repeat of this code is kept out of the log as well, while its change to inactive is
      // still posted.
      if (code == kMountingOrientationCode) post = false;
    } else if ((code == 1034 || code == 1234) && shown_once_.test(kLowVoltageCode)) {
      popup = 0;
    }
  }
  // With two or more modules lost, evaluate_lost reports them together, so the single popups are
  // dropped. multi_lost_ is current here because update() evaluates the slots before it processes
  // the groups.
  if (active && code == kSrmLossCode && multi_lost_) popup = 0;
  if (code == kLowSupplyPressureCode && low_pressure_popup_off_) popup = 0;
  int32_t qualifier = 0;
  // The code range tells how the user number was packed. For a drive code, user 14 is slot 4,
  // drive 2; for a plain SRM code, user 14 is slot 14. The -1 arguments stand for no drive or no
  // product.
  if (code >= kKRotorDriveFirstCode && code < kKRotorDriveFirstCode + kKRotorDriveCodes) {
    qualifier = syslog_event_code_flags(config_, static_cast<uint8_t>(user / 3), user % 3, -1);
  } else if (code >= kKDoseProductFirstCode && code < kKDoseProductFirstCode + kKDoseProductCodes) {
    qualifier = syslog_event_code_flags(config_, static_cast<uint8_t>(user / 3), -1, user % 3);
  } else {
    qualifier = syslog_event_code_flags(config_, static_cast<uint8_t>(user), -1, -1);
  }
  if (opt::d_srm_events) {
    debug_printf(DLOG_TS "srm_events process_srm_new_event user=%d comp=%d code=%d active=%d\n", get_current_time_us(),
                 user, qualifier, code, int{active});
  }
  if (post) syslog_post_event(code, qualifier, active, popup, "", nullptr);
  return true;
}

void SrmEvents::process_reset_cause(int32_t slot, int32_t cause) {
  const std::string details = std::string(" - ") + reset_cause_text(cause);
  post_reset(ResetKind::kRowModule, slot, details.c_str());
}

// Two limits apply. Ten resets of one slot and kind are logged, and popups stop after ten of that
// kind over all slots. If slot 3 has used up ten, its eleventh is dropped, while the first of slot
// 5 is still logged but without a popup.
void SrmEvents::post_reset(ResetKind kind, int32_t slot, const char* details) {
  if (slot < 0 || slot > kLastSrmSlot) return;
  const auto k = static_cast<std::size_t>(kind);
  int& count = reset_counts_[static_cast<std::size_t>(slot)][k];
  if (count >= kResetLogLimit) return;
  syslog_post_event(kResetCodes[k], syslog_event_code_flags(config_, static_cast<uint8_t>(slot), -1, -1), true,
                    reset_totals_[k] < kResetLogLimit ? 1 : 0, "", details);
  ++count;
  ++reset_totals_[k];
  max_slot_ = std::max(max_slot_, slot);
}

// Restarts the reset limits and lets every shown-once popup appear again; active bytes and lost
// modules are left alone. In the constructor all_lost_ is still false, so nothing is posted.
void SrmEvents::reset() {
  for (auto& counts : reset_counts_) counts.fill(0);
  reset_totals_.fill(0);
  shown_once_.reset();
  if (all_lost_) post_all_lost(false, 0);
}

void SrmEvents::clear_popup_once(int32_t code) {
  if (has_shown_once_bit(code)) shown_once_.reset(static_cast<std::size_t>(code));
}

// Rows count from 0. A row that no slot has reported still holds -2 and gives 0, as does a code
// outside the range. Code 907 reads byte 7 of the slot.
int32_t SrmEvents::srm_event_active(int32_t row, int32_t code) const {
  if (row < 0 || row >= static_cast<int32_t>(row_srm_.size())) return 0;
  if (code < kSrmFirstCode || code >= kSrmFirstCode + kSrmCodes) return 0;
  const int32_t slot = row_srm_[static_cast<std::size_t>(row)];
  if (slot < 0 || slot > kLastSrmSlot) return 0;
  return status_->srm_active[static_cast<std::size_t>(slot)][static_cast<std::size_t>(code - kSrmFirstCode)];
}

}  // namespace DataProc
