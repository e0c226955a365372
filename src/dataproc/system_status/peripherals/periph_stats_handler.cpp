#include "dataproc/system_status/peripherals/periph_stats_handler.h"

#include <algorithm>
#include <cstddef>

#include "comm/module_record.h"
#include "comm/periph/periph_stats.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/peripherals/connector_srm_info.h"
#include "dataproc/system_status/peripherals/diag_jump.h"
#include "dataproc/system_status/peripherals/lnm_liquid_state.h"
#include "dataproc/system_status/peripherals/periph_decode.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using namespace Comm;

constexpr std::size_t kCountAt = 16;
constexpr std::size_t kEntriesAt = 20;
constexpr int kUpdatingStatus = 1;
constexpr int kTestStandMode = 4;
constexpr int kLnmCounterEvent = 702;
constexpr uint32_t kLnmCounterLow = 2;  // from below this to above 1
constexpr int kInsecticideGroup = 42;
constexpr int kFirstLiquidGroup = 38;
constexpr int kLnmGroup = 15;

bool log_on() { return opt::d_system_info != 0 || opt::d_detailed_log != 0; }

template <typename Entry>
bool any_updating(const Entry& entries) {
  return std::any_of(entries.begin(), entries.end(),
                     [](const auto& entry) { return entry.periph_state == PERIPH_UPDATING; });
}

struct UpdatingFamilies {
  bool tk = false;
  bool test_stand = false;
  bool lnm = false;
  bool incab = false;
  bool cpm = false;
  bool sdrm = false;
  bool srm = false;
  bool krotor = false;  // seed or insecticide drive
  bool vellox = false;
  bool liquid = false;
  bool wprism = false;
  bool tessik_firmer = false;
  bool retrovel = false;
  bool ic2 = false;
  bool nbm = false;
};

UpdatingFamilies updating_families(const system_info_data& r) {
  UpdatingFamilies u;
  u.tk = any_updating(r.tk_slots);
  u.test_stand = r.test_stand.entry.periph_state == PERIPH_UPDATING;
  u.lnm = any_updating(r.lnm);
  u.incab = r.incab.entry.periph_state == PERIPH_UPDATING;
  u.cpm = r.cpm.periph_state == PERIPH_UPDATING;
  u.sdrm = r.sdrm.periph_state == PERIPH_UPDATING;
  u.srm = any_updating(r.srm);
  u.krotor = any_updating(r.krotor) || any_updating(r.insecticide);
  u.vellox = any_updating(r.vellox);
  u.liquid = any_updating(r.liquid);
  u.wprism = any_updating(r.wprism);
  u.tessik_firmer = any_updating(r.tessik_firmer);
  u.retrovel = any_updating(r.retrovel);
  u.ic2 = r.ic2.periph_state == PERIPH_UPDATING;
  u.nbm = r.nbm.entry.periph_state == PERIPH_UPDATING;
  return u;
}

class EntryApplier {
 public:
  explicit EntryApplier(PeriphStatsTargets& targets) : t_(targets), r_(targets.record) {}

  // counters: the RS-485 packet's, else null.
  void apply(std::span<const uint8_t> bytes, const Rs485PeriphCounters* counters) {
    const BasicPeriphRecord report = read_basic_record(bytes);
    const int index = report.index;
    const int64_t ts = get_current_time_us();
    switch (report.type) {
      case PERIPH_TYPE_TK: {
        if (!in_range(report, kTkSlots)) return;
        TkSlotEntry& slot = r_.tk_slots[static_cast<std::size_t>(index)];
        const int old = slot.periph_state;
        decode_periph_state(slot, report);
        if (counters != nullptr) decode_periph_comm_stats(slot, report, *counters);
        if (changed(old, slot.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph TK%s state %d -> %d\n", ts, tk_slot_name(index), old,
                       slot.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_NBM: {
        if (!report.active) return;
        const int old = decode(r_.nbm.entry, report);
        if (counters != nullptr) decode_periph_comm_stats(r_.nbm, report, *counters);
        if (r_.nbm.entry.periph_state != old) {
          if (log_on()) {
            debug_printf(DLOG_TS "system_info_data Periph NBM state %d -> %d\n", ts, old, r_.nbm.entry.periph_state);
          }
          t_.lnm_state.send_lnm_liquid_state(r_);
        }
        return;
      }
      case PERIPH_TYPE_LNM1:
      case PERIPH_TYPE_SWATHVR:
      case PERIPH_TYPE_LNM2: {
        const int module = report.type == PERIPH_TYPE_LNM2 ? 1 : 0;
        PeriphEntry& entry = r_.lnm[static_cast<std::size_t>(module)];
        const uint32_t old_counter = entry.counter;
        const int old = decode(entry, report);
        if (changed(old, entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph LNM%d state %d -> %d\n", ts, module + 1, old,
                       entry.periph_state);
        }
        if (old_counter < kLnmCounterLow && entry.counter >= kLnmCounterLow) {
          t_.outputs.post_event(kLnmCounterEvent, module, true, 1, "");
        }
        return;
      }
      case PERIPH_TYPE_CXULTRA:
        decode(r_.test_stand.entry, report);
        if (counters != nullptr) decode_periph_comm_stats(r_.test_stand, report, *counters);
        return;
      case PERIPH_TYPE_INCAB: {
        const int old = decode(r_.incab.entry, report);
        if (counters != nullptr) decode_periph_comm_stats(r_.incab, report, *counters);
        if (changed(old, r_.incab.entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph Incab state %d -> %d\n", ts, old, r_.incab.entry.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_CPM: {
        const int old = decode(r_.cpm, report);
        if (changed(old, r_.cpm.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph CPM state %d -> %d\n", ts, old, r_.cpm.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_SRM: {
        if (!in_range(report, kSystemInfoSrms)) return;
        PeriphEntry& entry = r_.srm[static_cast<std::size_t>(index)];
        const int old = decode(entry, report);
        if (changed(old, entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph SRM %d state %d -> %d\n", ts, index, old, entry.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_KROTOR: {
        if (!in_range(report, 2 * kSystemInfoSrms)) return;
        PeriphEntry& entry = r_.krotor[static_cast<std::size_t>(index)];
        const int old = decode(entry, report);
        const int srm = index / 2;
        const int tank = index & 1;
        if (changed(old, entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph kRotor %d srm %d tank %d state %d -> %d\n", ts, index, srm,
                       tank, old, entry.periph_state);
        }
        if (progress_shown(entry)) {
          debug_printf(DLOG_TS "system_info_data Periph kRotor index=%d srm=%d tank=%d percent_complete=%d%%\n", ts,
                       index, srm, tank, entry.progress);
        }
        return;
      }
      case PERIPH_TYPE_INSECTICIDE: {
        if (!in_range(report, kSystemInfoSrms)) return;
        PeriphEntry& entry = r_.insecticide[static_cast<std::size_t>(index)];
        const int old = decode(entry, report);
        if (changed(old, entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph kRotor Insecticide %d state %d -> %d\n", ts, index, old,
                       entry.periph_state);
        }
        if (progress_shown(entry)) {
          debug_printf(DLOG_TS "system_info_data Periph kRotor Insecticide index=%d percent_complete=%d%%\n", ts, index,
                       entry.progress);
        }
        if (became_active(old, entry)) t_.outputs.resend_config_group(kInsecticideGroup);
        return;
      }
      case PERIPH_TYPE_VELLOX: {
        if (!in_range(report, kSystemInfoSrms)) return;
        PeriphEntry& entry = r_.vellox[static_cast<std::size_t>(index)];
        const int old = decode(entry, report);
        if (changed(old, entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph Vellox %d state %d -> %d\n", ts, index, old,
                       entry.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_IC2: {
        const int old = decode(r_.ic2, report);
        if (changed(old, r_.ic2.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph IC2 state %d -> %d\n", ts, old, r_.ic2.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_SDRM: {
        const int old = decode(r_.sdrm, report);
        if (changed(old, r_.sdrm.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph SDRM %d state %d -> %d\n", ts, index, old,
                       r_.sdrm.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_KDOSE: {
        // The low bit picks both the module of the SRM and the bank of 55.
        const int srm = index / 2;
        const int module = index & 1;
        if (srm >= kSystemInfoSrms) {
          out_of_range(report);
          return;
        }
        PeriphEntry& entry = r_.liquid[static_cast<std::size_t>(module * kSystemInfoSrms + srm)];
        const int old = decode(entry, report);
        if (changed(old, entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph Liquid %d srm %d module %d state %d -> %d\n", ts, index, srm,
                       module, old, entry.periph_state);
        }
        if (became_active(old, entry)) t_.outputs.resend_config_group(kFirstLiquidGroup + module);
        return;
      }
      case PERIPH_TYPE_WPRISM: {
        if (!in_range(report, kSystemInfoSrms)) return;
        PeriphEntry& entry = r_.wprism[static_cast<std::size_t>(index)];
        const int old = decode(entry, report);
        if (changed(old, entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph wPrism %d state %d -> %d\n", ts, index, old,
                       entry.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_TESSIK_FIRMER: {
        if (!in_range(report, kSystemInfoSrms)) return;
        PeriphEntry& entry = r_.tessik_firmer[static_cast<std::size_t>(index)];
        const int old = decode(entry, report);
        if (changed(old, entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph TessikFirmer %d state %d -> %d\n", ts, index, old,
                       entry.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_RETROVEL: {
        if (!in_range(report, kSystemInfoSrms)) return;
        PeriphEntry& entry = r_.retrovel[static_cast<std::size_t>(index)];
        const int old = decode(entry, report);
        if (changed(old, entry.periph_state)) {
          debug_printf(DLOG_TS "system_info_data Periph Retrovel %d state %d -> %d\n", ts, index, old,
                       entry.periph_state);
        }
        return;
      }
      case PERIPH_TYPE_LS:
      case PERIPH_TYPE_LNM3:
      case PERIPH_TYPE_LNM4:
        return;
      default:
        debug_printf(DLOG_TS "process_system_info_periph_stats: unknown periph type %i\n", ts, report.type);
        return;
    }
  }

 private:
  static int decode(PeriphEntry& entry, const BasicPeriphRecord& report) {
    const int old = entry.periph_state;
    decode_periph_state(entry, report);
    return old;
  }
  static bool changed(int old, int state) { return old != state && log_on(); }
  static bool progress_shown(const PeriphEntry& entry) {
    return entry.periph_state == PERIPH_UPDATING && entry.progress >= 1 && entry.progress <= 99 && log_on();
  }
  static bool became_active(int old, const PeriphEntry& entry) {
    return old != PERIPH_ACTIVE && entry.periph_state == PERIPH_ACTIVE;
  }
  // An index beyond its family's entries names no module: the entry is skipped.
  bool in_range(const BasicPeriphRecord& report, int entries) const {
    if (report.index < entries) return true;
    out_of_range(report);
    return false;
  }
  static void out_of_range(const BasicPeriphRecord& report) {
    if (log_on()) {
      debug_printf(DLOG_TS "process_system_info_periph_stats: periph type %i index %i out of range\n",
                   get_current_time_us(), report.type, report.index);
    }
  }

  PeriphStatsTargets& t_;
  system_info_data& r_;
};

// The entries the body holds, the count cut to them.
std::span<const uint8_t> entries_of(std::span<const uint8_t> body, std::size_t entry_size) {
  if (body.size() < kEntriesAt) return {};
  uint32_t count = ModuleRecord(body).word32(kCountAt);
  const std::size_t capacity = (body.size() - kEntriesAt) / entry_size;
  if (count > capacity) {
    if (log_on()) {
      debug_printf(DLOG_TS "process_system_info_periph_stats: count %i out of range\n", get_current_time_us(),
                   static_cast<int>(count));
    }
    count = static_cast<uint32_t>(capacity);
  }
  return body.subspan(kEntriesAt, count * entry_size);
}

void process_stats(std::span<const uint8_t> body, bool rs485, PeriphStatsTargets& t, int32_t* field_map_stop,
                   int64_t now_us) {
  system_info_data& r = t.record;
  const UpdatingFamilies before = updating_families(r);
  const std::size_t entry_size = rs485 ? kRs485PeriphRecordSize : kBasicPeriphRecordSize;
  EntryApplier applier(t);
  const std::span<const uint8_t> entries = entries_of(body, entry_size);
  for (std::size_t at = 0; at + entry_size <= entries.size(); at += entry_size) {
    const std::span<const uint8_t> entry = entries.subspan(at, entry_size);
    if (rs485) {
      const Rs485PeriphCounters counters = read_rs485_counters(entry);
      applier.apply(entry, &counters);
    } else {
      applier.apply(entry, nullptr);
    }
  }
  const UpdatingFamilies now = updating_families(r);

  const bool lnm1_newly_active = t.lnm_state.update_lnm_liquid_state(r);
  r.publish();
  if ((now.tk || now.test_stand || now.incab || now.cpm || now.sdrm || now.srm || now.ic2) &&
      r.system_status != kUpdatingStatus) {
    r.set_system_status(kUpdatingStatus);
  }
  if (lnm1_newly_active) t.outputs.resend_config_group(kLnmGroup);
  if ((now.tk || now.cpm || now.ic2) && r.system_mode == kTestStandMode) r.set_system_mode(0);
  const bool update_began =
      (now.tk && !before.tk) || (now.cpm && !before.cpm) || (now.srm && !before.srm) || (now.ic2 && !before.ic2);
  if (update_began && field_map_stop != nullptr) *field_map_stop = 1;
  if (now.test_stand && r.system_mode != kTestStandMode) {
    r.set_system_mode(kTestStandMode);
    reset_peripheral_info(r, t.hooks);
  }
  for (const bool flag : {now.tk, now.test_stand, now.lnm, now.incab, now.cpm, now.sdrm, now.srm, now.krotor,
                          now.vellox, now.liquid, now.wprism, now.tessik_firmer, now.retrovel, now.ic2, now.nbm}) {
    t.diag_jump.jump_to_diag_page_if_needed(flag, now_us);
  }
}

}  // namespace

void process_basic_periph_stats(std::span<const uint8_t> body, PeriphStatsTargets targets, int32_t* field_map_stop,
                                int64_t now_us) {
  process_stats(body, false, targets, field_map_stop, now_us);
}

void process_rs485_periph_stats(std::span<const uint8_t> body, PeriphStatsTargets targets, int32_t* field_map_stop,
                                int64_t now_us) {
  process_stats(body, true, targets, field_map_stop, now_us);
}
