// The liquid set's status and diagnostics tables: the DC packets and their
// debug-log lines, and the rate of each planter row from the latest
// samples.
#include <string>

#include "comm/datasets/liquid_status_data_set.h"
#include "comm/link/dc_post.h"
#include "config_manager/module_row_map.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_kdose_packets.h"
#include "packets/packet_bytes.h"
#include "platform/clock_source.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

// Written for a module that has no status sample, or that is neither mapped to a row nor the pump.
constexpr uint32_t kLiquidLogNotDetected = 7;
// Divisors that turn a scaled reading into gallons per minute: at kind 6, a reading of 1000 gives
// 1000 * 5 * 60 / 57787, about 5.19.
constexpr double kLiquidLowFlowSensorK = 57'787.0;  // sensor kind 6
constexpr double kLiquidHighFlowSensorK = 7'997.0;  // sensor kind 9

// Reads a 12-bit two's complement field: 0x7FF is 2047, 0x800 is -2048 and 0xFFF is -1. The value
// must already be cut to 12 bits.
int32_t liquid_signed12(uint32_t value) {
  return value >= 0x800 ? static_cast<int32_t>(value) - 0x1000 : static_cast<int32_t>(value);
}

// A usable status sample's flow, or none.
template <typename Record>
std::optional<uint32_t> liquid_rate_flow(const std::optional<Record>& status) {
  // No value means no usable sample, which differs from a flow of 0: a module that is not
  // dispensing gives 0, and the caller accepts that as a rate.
  if (!status || !liquid_status_gives_rate(liquid_module_status(status->view()))) return std::nullopt;
  return liquid_flow(status->view());
}

// Governs the text lines only; the packets are posted either way.
bool liquid_log_on() { return opt::d_srm != 0 || opt::d_detailed_log != 0; }

}  // namespace

// Narrows the row map's answer to indices that fit the per-module arrays, so callers can index
// with it directly.
std::optional<int> SrmKDoseStatusProcessor::mapped_module(int row) const {
  const std::optional<int> module = ThreadComm::row_to_module(row_map_, row);
  if (!module || *module < 0 || *module >= kDataSetModules) return std::nullopt;
  return module;
}

// A larger factor means more area per foot, and so a lower rate per acre for the same flow.
double SrmKDoseStatusProcessor::end_row_area(int p, int row) const {
  const bool end_row = row == 0 || row == row_count_ - 1;
  return end_row ? setup(p).end_row_factor * row_acres_per_foot_ : row_acres_per_foot_;
}

// Tries four sources in turn: the row's flow sensor, its own module's HD status, another HD module
// of its section, then the pump. A gallons_per_acre still below zero is the sign to go on to the
// next; if all fail, the rate fields stay at -1.
SrmKDoseStatusProcessor::RowRate SrmKDoseStatusProcessor::latest_rate(int p, int row) const {
  RowRate rate;
  const ProductSetup& product = setup(p);
  const std::optional<int> module = mapped_module(row);
  // After a reset this holds back modules above the highest one offered since.
  const bool mapped = module && *module <= set_.max_module();
  const int s = product.row_section[static_cast<std::size_t>(row)];
  const bool has_section = s >= 0 && s < kDataSetRows;
  const double modules = has_section ? product.modules_in_section[static_cast<std::size_t>(s)] : 0.0;
  const double section_acres = has_section ? product.section_acres_per_foot[static_cast<std::size_t>(s)] : 0.0;
  const auto speed = [this](int m) { return ground_speed_fpm_[static_cast<std::size_t>(m)]; };

  const int slot = product.flow_sensor_slot;
  if (mapped && !product.one_row_per_section && (slot == 0 || slot == 1)) {
    const auto& sensor = latest(*module, slot).flow_sensor;
    const uint16_t kind = sensor ? sensor->view().word16(0) : 0;
    if (kind == 6 || kind == 9) {
      // Kept even if the speed is unknown and no rate follows, so the table can show the raw
      // reading beside a rate from another source.
      rate.sensor_kind = kind;
      rate.sensor_reading = sensor->view().word16(2);
      const double k = kind == 6 ? kLiquidLowFlowSensorK : kLiquidHighFlowSensorK;
      const double flow = rate.sensor_reading * 5.0 * 60.0 / k * (1.0 + product.flow_adjust_pct / 100.0);
      if (flow >= 0.0 && speed(*module) >= 0.0 && row_acres_per_foot_ > 0.0) {
        rate.gallons_per_minute = flow;
        // Standing still gives 0 per foot instead of a division by zero. At 0.5 gal/min and 500
        // ft/min it is 0.001 gal/ft, or about 17.4 gal/acre on 30 in rows.
        rate.gallons_per_foot = speed(*module) == 0.0 ? 0.0 : flow / speed(*module);
        rate.gallons_per_acre = rate.gallons_per_foot / end_row_area(p, row);
      }
    }
  }
  // The record holds the whole section's flow, split evenly over its modules. Flow 12000 with 12
  // modules is 0.001 gal/ft each; over a section 30 ft wide that is about 17.4 gal/acre.
  const auto from_section_module = [&](uint32_t flow, double module_speed) {
    rate.gallons_per_foot = flow / 1'000'000.0 / modules;
    rate.gallons_per_minute = module_speed * rate.gallons_per_foot;
    rate.gallons_per_acre = rate.gallons_per_foot / (section_acres / modules);
  };
  const bool section_known = has_section && modules > 0.0 && section_acres > 0.0;
  if (rate.gallons_per_acre < 0.0 && mapped && section_known) {
    if (const auto flow = liquid_rate_flow(latest(*module, p).hd_status)) from_section_module(*flow, speed(*module));
  }
  if (rate.gallons_per_acre < 0.0 && section_known) {
    // The lowest-numbered module of the section with a usable status stands in, and the speed is
    // taken from that same module. The row itself needs no module for this.
    for (int k = 0; k < kDataSetModules; ++k) {
      if (product.module_section[static_cast<std::size_t>(k)] != s) continue;
      if (const auto flow = liquid_rate_flow(latest(k, p).hd_status)) {
        from_section_module(*flow, speed(k));
        break;
      }
    }
  }
  if (rate.gallons_per_acre < 0.0 && row_map_.first_module && product.planter_acres_per_foot > 0.0) {
    if (const auto flow = liquid_rate_flow(latest(0, p).status)) {
      // The pump's flow is for the whole planter, so here the per-foot and per-minute figures are
      // planter totals; only the per-acre figure compares directly with the other sources.
      rate.gallons_per_foot = *flow / 1'000'000.0;
      rate.gallons_per_minute = module ? speed(*module) * rate.gallons_per_foot : -1.0;
      rate.gallons_per_acre = rate.gallons_per_foot / product.planter_acres_per_foot;
    }
  }
  return rate;
}

void SrmKDoseStatusProcessor::log_status(int64_t t) {
  const bool logging = liquid_log_on();
  std::string text = logging ? "SRM Liquid Status:" : "";
  std::string part;
  ThreadComm::DcLiquidStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_KDOSE_DIAGNOSTICS, 0, t};
  for (int m = 0; m < kDataSetModules; ++m) {
    // Limits the text only; the packet gets an entry for each module.
    const bool listed = logging && m <= set_.max_module();
    const std::optional<int> row = ThreadComm::module_to_row(row_map_, m);
    for (int p = 0; p < kLiquidProductCount; ++p) {
      ThreadComm::LiquidModuleEntry& entry = packet.modules[m][p];
      // A module mapped to a row is read as an HD module, even module 0; only an unmapped module 0
      // can be the pump.
      if (row && *row < kDataSetRows) {
        const auto& hd = latest(m, p).hd_status;
        const ModuleRecord record = hd ? hd->view() : ModuleRecord();
        const uint32_t code = hd ? liquid_module_status(record) : kLiquidLogNotDetected;
        const uint32_t flow = liquid_flow(record);
        const uint32_t w0 = record.word32(0);
        const uint32_t w1 = record.word32(4);
        // Status from bit 0, flow from bit 4 and byte 7 from bit 22: status 2 with flow 1500 and
        // byte 7 at 0 gives 24002.
        entry.word0 = code | (flow << 4) | (uint32_t{record.byte(7)} << 22);
        // The two 12-bit fields go into the packet as raw bits; only the text below shows them
        // signed.
        entry.word1 = bit_field(w0, 8, 12) | (bit_field(w0, 20, 12) << 12) | (bit_field(w1, 22, 1) << 24) |
                      (bit_field(w1, 23, 1) << 25) | (bit_field(w1, 21, 1) << 26);
        if (listed) {
          // The three single-bit flags print as 0 or -1.
          string_printf(&part, "  %u,%u,%d,%d,%d,%d,%d", code, flow, liquid_signed12(bit_field(w0, 8, 12)),
                        liquid_signed12(bit_field(w0, 20, 12)), -static_cast<int>(bit_field(w1, 22, 1)),
                        -static_cast<int>(bit_field(w1, 23, 1)), -static_cast<int>(bit_field(w1, 21, 1)));
          text += part;
        }
      } else if (m == 0 && row_map_.first_module) {
        const auto& pump = latest(0, p).status;
        const ModuleRecord record = pump ? pump->view() : ModuleRecord();
        const uint32_t code = pump ? liquid_module_status(record) : kLiquidLogNotDetected;
        const uint32_t flow = liquid_flow(record);
        entry.word0 = code | (flow << 4) | (uint32_t{record.byte(1)} << 22);
        entry.word1 = record.word16(2);
        if (listed) {
          string_printf(&part, "  %u,%u,%u,%u,%u", code, flow, unsigned{record.byte(1)}, unsigned{record.word16(2)},
                        0u);
          text += part;
        }
      } else {
        entry.word0 = kLiquidLogNotDetected;
      }
    }
  }
  for (int p = 0; p < kLiquidProductCount; ++p) {
    ThreadComm::LiquidProductRates& rates = packet.products[p];
    for (int r = 0; r < kDataSetRows; ++r) {
      // Rates are computed afresh from the latest samples for each log, so a change in one module
      // also shows in the rows that borrow from it.
      const RowRate rate = latest_rate(p, r);
      rates.rows[r] = {rate.sensor_kind, rate.sensor_reading, static_cast<float>(rate.gallons_per_acre),
                       static_cast<float>(rate.gallons_per_foot), static_cast<float>(rate.gallons_per_minute)};
    }
    rates.flow_sensor_slot = setup(p).flow_sensor_slot;
  }
  poster_.post(packet_bytes(packet));
  // Also set by logs that a change caused, so the periodic log waits a full period after any of
  // them.
  last_status_log_ = t;
  if (logging) debug_printf(DLOG_TS "%s\n", clock_.wall_us(), text.c_str());
}

void SrmKDoseStatusProcessor::log_diagnostics(int64_t t) {
  const bool logging = liquid_log_on();
  std::string text = logging ? "SRM Liquid Diagnostics srm,product,stab,volt,curr,duty,events:" : "";
  std::string part;
  ThreadComm::DcLiquidDiagnosticsPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_KDOSE_STATUS, 0, t};
  // Bit 0 marks the entry as filled, which tells a record of zeros from a module that sent none.
  // Byte 2 is copied for HD modules only.
  const auto entry_of = [](const ModuleRecord& record, bool with_temperature) {
    const uint32_t w0 = record.word32(0);
    const uint32_t temperature = with_temperature ? uint32_t{record.byte(2)} << 16 : 0;
    return ThreadComm::LiquidDiagnosticsEntry{1u | (uint32_t{record.byte(1)} << 8) | temperature | (w0 & 0x7F00'0000),
                                              record.word32(4) & ~uint32_t{0x80}};
  };
  for (int p = 0; p < kLiquidProductCount; ++p) {
    // Pump diagnostics are read from module 0 alone.
    if (const auto& pump = latest(0, p).diagnostics) {
      const ModuleRecord record = pump->view();
      packet.pump[p] = entry_of(record, false);
      if (logging) {
        const uint32_t w1 = record.word32(4);
        // Byte 1 is in tenths of a volt: 124 prints as 12.4V.
        string_printf(&part, " %u,%u,%.1fV,%d%%,%d%%,%d-%d", 0u, static_cast<unsigned>(p), record.byte(1) / 10.0,
                      static_cast<int>(bit_field(record.word32(0), 24, 7)), static_cast<int>(bit_field(w1, 0, 7)),
                      static_cast<int>(bit_field(w1, 8, 12)), static_cast<int>(bit_field(w1, 20, 12)));
        text += part;
      }
    }
    for (int m = 0; m < kDataSetModules; ++m) {
      const auto& hd = latest(m, p).hd_diagnostics;
      // Modules without a record keep a zero entry. The loop is not bounded by max_module(), so
      // records kept through a reset are still listed.
      if (!hd) continue;
      const ModuleRecord record = hd->view();
      packet.modules[m][p] = entry_of(record, true);
      if (logging) {
        const uint32_t w1 = record.word32(4);
        string_printf(&part, " %u,%u,%.1fV,%udegF,%d%%,%d%%,%d-%d", static_cast<unsigned>(m), static_cast<unsigned>(p),
                      record.byte(1) / 10.0, unsigned{record.byte(2)},
                      static_cast<int>(bit_field(record.word32(0), 24, 7)), static_cast<int>(bit_field(w1, 0, 7)),
                      static_cast<int>(bit_field(w1, 8, 12)), static_cast<int>(bit_field(w1, 20, 12)));
        text += part;
      }
    }
    if (const auto& second = latest(0, p).diagnostics2) {
      const uint32_t percent = bit_field(second->view().word16(0), 8, 7);
      // The low bit marks presence, so 50% is stored as 101 and 0% as 1, while 0 means no record.
      packet.pump_percent[p] = 1u | (percent << 1);
      if (logging) {
        string_printf(&part, " %u,%d%%", static_cast<unsigned>(p), static_cast<int>(percent));
        text += part;
      }
    }
  }
  poster_.post(packet_bytes(packet));
  last_diagnostics_log_ = t;
  // The line carries wall-clock time, whereas the packet header carries the time passed in.
  if (logging) debug_printf(DLOG_TS "%s\n", clock_.wall_us(), text.c_str());
}

}  // namespace Comm
