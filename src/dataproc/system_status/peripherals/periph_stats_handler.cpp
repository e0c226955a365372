#include "dataproc/system_status/peripherals/periph_stats_handler.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "comm/module_record.h"
#include "comm/periph/periph_stats.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/peripherals/connector_srm_info.h"
#include "dataproc/system_status/peripherals/diag_jump.h"
#include "dataproc/system_status/peripherals/lnm_liquid_state.h"
#include "dataproc/system_status/peripherals/periph_decode.h"
#include "dataproc/system_status/peripherals/periph_log.h"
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

// An index beyond its family's entries names no module: the entry is skipped.
void log_out_of_range(const BasicPeriphRecord& report) {
  if (periph_log_on()) {
    debug_printf(DLOG_TS "process_system_info_periph_stats: periph type %i index %i out of range\n",
                 get_current_time_us(), report.type, report.index);
  }
}

template <std::size_t N>
PeriphEntry* slot_entry(std::array<PeriphEntry, N>& entries, const BasicPeriphRecord& report) {
  if (report.index < static_cast<int>(N)) return &entries[static_cast<std::size_t>(report.index)];
  log_out_of_range(report);
  return nullptr;
}

// The liquid modules: the low bit of the index picks both the SRM's module
// and the bank of 55.
int liquid_srm(int index) { return index / 2; }
int liquid_module(int index) { return index & 1; }

// The entry of a module type other than the connector slots; null for an
// ignored type or an index that names no module.
PeriphEntry* module_entry(system_info_data& r, const BasicPeriphRecord& report) {
  switch (report.type) {
    case PERIPH_TYPE_NBM:
      return report.active ? &r.nbm.entry : nullptr;
    case PERIPH_TYPE_LNM1:
    case PERIPH_TYPE_SWATHVR:
      return &r.lnm[0];
    case PERIPH_TYPE_LNM2:
      return &r.lnm[1];
    case PERIPH_TYPE_CXULTRA:
      return &r.test_stand.entry;
    case PERIPH_TYPE_INCAB:
      return &r.incab.entry;
    case PERIPH_TYPE_CPM:
      return &r.cpm;
    case PERIPH_TYPE_SRM:
      return slot_entry(r.srm, report);
    case PERIPH_TYPE_KROTOR:
      return slot_entry(r.krotor, report);
    case PERIPH_TYPE_INSECTICIDE:
      return slot_entry(r.insecticide, report);
    case PERIPH_TYPE_VELLOX:
      return slot_entry(r.vellox, report);
    case PERIPH_TYPE_IC2:
      return &r.ic2;
    case PERIPH_TYPE_SDRM:
      return &r.sdrm;
    case PERIPH_TYPE_KDOSE: {
      const int srm = liquid_srm(report.index);
      if (srm >= kSystemInfoSrms) {
        log_out_of_range(report);
        return nullptr;
      }
      return &r.liquid[static_cast<std::size_t>(liquid_module(report.index) * kSystemInfoSrms + srm)];
    }
    case PERIPH_TYPE_WPRISM:
      return slot_entry(r.wprism, report);
    case PERIPH_TYPE_TESSIK_FIRMER:
      return slot_entry(r.tessik_firmer, report);
    case PERIPH_TYPE_RETROVEL:
      return slot_entry(r.retrovel, report);
    default:
      return nullptr;
  }
}

// The state change line of the report's module type (none for the test stand).
void log_state_change(const BasicPeriphRecord& report, int old_state, int new_state) {
  const int64_t ts = get_current_time_us();
  const int index = report.index;
  switch (report.type) {
    case PERIPH_TYPE_TK:
      debug_printf(DLOG_TS "system_info_data Periph TK%s state %d -> %d\n", ts, tk_slot_name(index), old_state,
                   new_state);
      break;
    case PERIPH_TYPE_NBM:
      debug_printf(DLOG_TS "system_info_data Periph NBM state %d -> %d\n", ts, old_state, new_state);
      break;
    case PERIPH_TYPE_LNM1:
    case PERIPH_TYPE_SWATHVR:
    case PERIPH_TYPE_LNM2:
      debug_printf(DLOG_TS "system_info_data Periph LNM%d state %d -> %d\n", ts,
                   report.type == PERIPH_TYPE_LNM2 ? 2 : 1, old_state, new_state);
      break;
    case PERIPH_TYPE_INCAB:
      debug_printf(DLOG_TS "system_info_data Periph Incab state %d -> %d\n", ts, old_state, new_state);
      break;
    case PERIPH_TYPE_CPM:
      debug_printf(DLOG_TS "system_info_data Periph CPM state %d -> %d\n", ts, old_state, new_state);
      break;
    case PERIPH_TYPE_SRM:
      debug_printf(DLOG_TS "system_info_data Periph SRM %d state %d -> %d\n", ts, index, old_state, new_state);
      break;
    case PERIPH_TYPE_KROTOR:
      debug_printf(DLOG_TS "system_info_data Periph kRotor %d srm %d tank %d state %d -> %d\n", ts, index, index / 2,
                   index & 1, old_state, new_state);
      break;
    case PERIPH_TYPE_INSECTICIDE:
      debug_printf(DLOG_TS "system_info_data Periph kRotor Insecticide %d state %d -> %d\n", ts, index, old_state,
                   new_state);
      break;
    case PERIPH_TYPE_VELLOX:
      debug_printf(DLOG_TS "system_info_data Periph Vellox %d state %d -> %d\n", ts, index, old_state, new_state);
      break;
    case PERIPH_TYPE_IC2:
      debug_printf(DLOG_TS "system_info_data Periph IC2 state %d -> %d\n", ts, old_state, new_state);
      break;
    case PERIPH_TYPE_SDRM:
      debug_printf(DLOG_TS "system_info_data Periph SDRM %d state %d -> %d\n", ts, index, old_state, new_state);
      break;
    case PERIPH_TYPE_KDOSE:
      debug_printf(DLOG_TS "system_info_data Periph Liquid %d srm %d module %d state %d -> %d\n", ts, index,
                   liquid_srm(index), liquid_module(index), old_state, new_state);
      break;
    case PERIPH_TYPE_WPRISM:
      debug_printf(DLOG_TS "system_info_data Periph wPrism %d state %d -> %d\n", ts, index, old_state, new_state);
      break;
    case PERIPH_TYPE_TESSIK_FIRMER:
      debug_printf(DLOG_TS "system_info_data Periph TessikFirmer %d state %d -> %d\n", ts, index, old_state, new_state);
      break;
    case PERIPH_TYPE_RETROVEL:
      debug_printf(DLOG_TS "system_info_data Periph Retrovel %d state %d -> %d\n", ts, index, old_state, new_state);
      break;
    default:
      break;
  }
}

// The progress line of the kRotor drives while updating 1 to 99 %.
void log_progress(const BasicPeriphRecord& report, const PeriphEntry& entry) {
  if (entry.periph_state != PERIPH_UPDATING || entry.progress < 1 || entry.progress > 99) return;
  const int64_t ts = get_current_time_us();
  const int index = report.index;
  if (report.type == PERIPH_TYPE_KROTOR) {
    debug_printf(DLOG_TS "system_info_data Periph kRotor index=%d srm=%d tank=%d percent_complete=%d%%\n", ts, index,
                 index / 2, index & 1, entry.progress);
  } else if (report.type == PERIPH_TYPE_INSECTICIDE) {
    debug_printf(DLOG_TS "system_info_data Periph kRotor Insecticide index=%d percent_complete=%d%%\n", ts, index,
                 entry.progress);
  }
}

// The RS-485 entry of a module with comm statistics; null for others.
Rs485PeriphEntry* rs485_entry(system_info_data& r, int type) {
  if (type == PERIPH_TYPE_NBM) return &r.nbm;
  if (type == PERIPH_TYPE_CXULTRA) return &r.test_stand;
  if (type == PERIPH_TYPE_INCAB) return &r.incab;
  return nullptr;
}

void apply_tk_entry(system_info_data& r, const BasicPeriphRecord& report, const Rs485PeriphCounters* counters) {
  if (report.index >= kTkSlots) {
    log_out_of_range(report);
    return;
  }
  TkSlotEntry& slot = r.tk_slots[static_cast<std::size_t>(report.index)];
  const int old = slot.periph_state;
  decode_periph_state(slot, report);
  if (counters != nullptr) decode_periph_comm_stats(slot, report, *counters);
  if (old != slot.periph_state && periph_log_on()) log_state_change(report, old, slot.periph_state);
}

// counters: the RS-485 packet's, else null.
void apply_entry(PeriphStatsTargets& t, std::span<const uint8_t> bytes, const Rs485PeriphCounters* counters) {
  const BasicPeriphRecord report = read_basic_record(bytes);
  if (report.type >= PERIPH_TYPE_COUNT) {
    debug_printf(DLOG_TS "process_system_info_periph_stats: unknown periph type %i\n", get_current_time_us(),
                 report.type);
    return;
  }
  system_info_data& r = t.record;
  if (report.type == PERIPH_TYPE_TK) {
    apply_tk_entry(r, report, counters);
    return;
  }
  PeriphEntry* entry = module_entry(r, report);
  if (entry == nullptr) return;
  const int old = entry->periph_state;
  const uint32_t old_counter = entry->counter;
  decode_periph_state(*entry, report);
  Rs485PeriphEntry* with_stats = rs485_entry(r, report.type);
  if (counters != nullptr && with_stats != nullptr) decode_periph_comm_stats(*with_stats, report, *counters);
  if (periph_log_on()) {
    if (old != entry->periph_state) log_state_change(report, old, entry->periph_state);
    log_progress(report, *entry);
  }

  const bool became_active = old != PERIPH_ACTIVE && entry->periph_state == PERIPH_ACTIVE;
  switch (report.type) {
    case PERIPH_TYPE_NBM:
      if (old != entry->periph_state) t.lnm_state.send_lnm_liquid_state(r);
      break;
    case PERIPH_TYPE_LNM1:
    case PERIPH_TYPE_SWATHVR:
    case PERIPH_TYPE_LNM2:
      if (old_counter < kLnmCounterLow && entry->counter >= kLnmCounterLow) {
        t.outputs.post_event(kLnmCounterEvent, report.type == PERIPH_TYPE_LNM2 ? 1 : 0, true, 1, "");
      }
      break;
    case PERIPH_TYPE_INSECTICIDE:
      if (became_active) t.outputs.resend_config_group(kInsecticideGroup);
      break;
    case PERIPH_TYPE_KDOSE:
      if (became_active) t.outputs.resend_config_group(kFirstLiquidGroup + liquid_module(report.index));
      break;
    default:
      break;
  }
}

// The entries the body holds, the count cut to them.
std::span<const uint8_t> entries_of(std::span<const uint8_t> body, std::size_t entry_size) {
  if (body.size() < kEntriesAt) return {};
  uint32_t count = ModuleRecord(body).word32(kCountAt);
  const std::size_t capacity = (body.size() - kEntriesAt) / entry_size;
  if (count > capacity) {
    if (periph_log_on()) {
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
  const std::span<const uint8_t> entries = entries_of(body, entry_size);
  for (std::size_t at = 0; at + entry_size <= entries.size(); at += entry_size) {
    const std::span<const uint8_t> entry = entries.subspan(at, entry_size);
    if (rs485) {
      const Rs485PeriphCounters counters = read_rs485_counters(entry);
      apply_entry(t, entry, &counters);
    } else {
      apply_entry(t, entry, nullptr);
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
