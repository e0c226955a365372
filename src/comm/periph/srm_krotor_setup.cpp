// The kRotor configuration payload: meter drives of the module's drive
// section, swath delays, gyro and flow reducer or blower settings, and the
// insecticide meter of the module's row.
#include <optional>
#include <span>

#include "PlanterConfig.pb.h"
#include "comm/periph/srm_payload_bits.h"
#include "comm/periph/srm_setup_rules.h"
#include "config/drives/drive_sections.h"

namespace Comm::srm_setup {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Insecticide;
using veltrin::config::PlanterConfig_Insecticide_InsecticideSection;

// Code of the meter revolutions per singulation adjustment; none above 25.
std::optional<int> meter_revolutions_code(uint32_t revs) {
  // The bounds are inclusive and each range shares one code: 3 to 5 give 3, and 6 gives 4. The
  // largest code, 7, just fits the three bits that fill_krotor_flags writes.
  if (revs <= 2) return static_cast<int>(revs);
  if (revs <= 5) return 3;
  if (revs <= 10) return 4;
  if (revs <= 15) return 5;
  if (revs <= 20) return 6;
  if (revs <= 25) return 7;
  return std::nullopt;
}

// A row that is negative or past the end of the list counts as not enabled.
bool enabled_for_row(const google::protobuf::RepeatedField<bool>& rows, int row) {
  return row >= 0 && row < rows.size() && rows.Get(row);
}

// The first insecticide section enabled for the row, or null.
const PlanterConfig_Insecticide_InsecticideSection* insecticide_section(const PlanterConfig_Insecticide& insecticide,
                                                                        int row) {
  // List order decides when several sections enable the row. The returned pointer refers into the
  // configuration message, so it is usable only while that message lives unchanged.
  for (const PlanterConfig_Insecticide_InsecticideSection& section : insecticide.section()) {
    if (enabled_for_row(section.rows_enabled(), row)) return &section;
  }
  return nullptr;
}

void fill_krotor_drive(const SetupFacts& facts, std::span<uint8_t> bytes) {
  const PlanterConfig& config = facts.config;
  uint32_t seeds = 0;
  int64_t ratio = 0;
  int64_t delay_cal = 0;
  // The flag guards the index into the drive sections. Without a valid section the three values
  // are still written, as zeros, so no earlier section's data remains in the payload.
  if (facts.valid_drive_section) {
    const auto& section = veltrin::config::active_drive_sections(config).Get(facts.drive_section);
    seeds = section.seeds_per_revolution();
    ratio = rounded(section.gear_ratio() * 100.0);
    delay_cal = rounded(config.swath_control().delay_cal_meter_rps() * 1000.0);
  }
  set_srm_u8(bytes, 0, rounded(config.variable_rate().autoload_max_rev_count() * 10.0));
  // Both drive blocks get the same values, at bytes 1-9 and 11-19. Byte 10 lies between them and
  // is not written.
  for (std::size_t side : {std::size_t{0}, std::size_t{10}}) {
    set_srm_u8(bytes, 1 + side, seeds);
    set_srm_u16(bytes, 2 + side, ratio);
    // The start and stop delays are truncated while the calibration delay is rounded: a start
    // delay of 0.4567 is stored as 456.
    set_srm_u16(bytes, 4 + side, truncated(config.swath_control().start_delay() * 1000.0));
    set_srm_u16(bytes, 6 + side, truncated(config.swath_control().stop_delay() * 1000.0));
    set_srm_u16(bytes, 8 + side, delay_cal);
  }
}

void fill_krotor_flags(const SetupFacts& facts, std::span<uint8_t> bytes) {
  const PlanterConfig& config = facts.config;
  const int comp_mode = config.srm().turning_rate_comp_mode();
  // Modes 0 to 2 are stored as 1 to 3, which leaves 0 for a mode outside that range.
  set_srm_field(bytes, 20, 2, 0, 2, comp_mode >= 0 && comp_mode <= 2 ? comp_mode + 1 : 0);
  set_srm_field(bytes, 20, 2, 2, 1,
                config.pdm().pdm_mounting_location() != veltrin::config::PlanterConfig_PDM::PDM_MOUNT_ABOVE_BAR);
  set_srm_field(bytes, 20, 2, 4, 1, config.krotor().auto_unjam_enabled());
  // 7, the largest value of the three-bit field, marks a module without a valid drive section.
  set_srm_field(bytes, 20, 2, 5, 3, facts.valid_drive_section ? facts.drive_section : 7);
  // Above 25 revolutions there is no code, and bits 8 to 10 keep what the payload already held.
  if (const std::optional<int> code = meter_revolutions_code(config.population().singulation_adjustment_meter_revs())) {
    set_srm_field(bytes, 20, 2, 8, 3, *code);
  }
  const int turn_source = config.srm().turn_rate_source();
  set_srm_field(bytes, 20, 2, 11, 2, turn_source == 1 || turn_source == 2 ? turn_source : 0);

  // A module with a drive section clears all flow reducer settings, and the first module without
  // one writes them. Other modules leave these bits untouched. With the reducer off, only its
  // enable bit is cleared; the mode and offset keep their earlier contents.
  if (facts.valid_drive_section) {
    set_srm_field(bytes, 20, 2, 13, 3, 0);
    set_srm_u8(bytes, 22, 0);
  } else if (facts.first_module) {
    set_srm_field(bytes, 20, 2, 13, 1, facts.flow_reducer);
    if (facts.flow_reducer) {
      const int mode = config.krotor().flowreducer_mode();
      set_srm_field(bytes, 20, 2, 14, 2, mode >= 1 && mode <= 3 ? mode : 0);
      set_srm_u8(bytes, 22, config.krotor().flowreducer_offset());
    }
  }
  // A negative offset is stored as the low byte of its two's complement, so -3 becomes 0xFD. The
  // trace reads bytes 23 and 24 back as signed.
  set_srm_u8(bytes, 23, rounded_by_sign(config.krotor().start_seeding_offset()));
  set_srm_u8(bytes, 24, rounded_by_sign(config.krotor().stop_seeding_offset()));
  // With neither a valid drive section nor a row, the section bits are left as they were.
  if (facts.valid_drive_section) {
    set_srm_field(bytes, 25, 1, 0, 6, facts.swath_section);
  } else if (facts.with_row) {
    set_srm_field(bytes, 25, 1, 0, 6, 0);
  }
  const int output_mode = config.krotor().swath_output_mode();
  set_srm_field(bytes, 25, 1, 6, 2, output_mode >= 0 && output_mode <= 2 ? output_mode : 3);
}

void fill_krotor_insecticide(const SetupFacts& facts, std::span<uint8_t> bytes) {
  const PlanterConfig_Insecticide& insecticide = facts.config.insecticide();
  set_srm_u16(bytes, 26, rounded(insecticide.product_start_delay() * 1000.0));
  set_srm_u16(bytes, 28, rounded(insecticide.product_stop_delay() * 1000.0));
  set_srm_u16(bytes, 30, rounded(insecticide.cal_volume()));
  const PlanterConfig_Insecticide_InsecticideSection* section = insecticide_section(insecticide, facts.row);
  // The null test covers a row that no insecticide section enables; its calibration mass is then
  // 0.
  set_srm_u16(bytes, 32, section ? rounded(section->cal_mass() * 10000.0) : 0);
  // Stored in quarters: an offset of 1.5 becomes 6.
  set_srm_u8(bytes, 34, rounded(insecticide.delivery_offset() * 4.0));
  const bool adjusted = facts.row >= 0 && facts.row < kSrmPlanterRows && facts.row < insecticide.row_adjustment_size();
  set_srm_u8(bytes, 35, adjusted ? rounded_by_sign(insecticide.row_adjustment(facts.row)) : 0);

  // A row missing from this list is not treated as disabled, the opposite of enabled_for_row,
  // where a missing entry means not enabled.
  const bool row_disabled =
      facts.row >= 0 && facts.row < insecticide.rows_enabled_size() && !insecticide.rows_enabled(facts.row);
  const int meter = insecticide.meter_type();
  const bool metering = section != nullptr &&
                        insecticide.insecticide_system() == PlanterConfig_Insecticide::KROTOR_INSECTICIDE &&
                        !row_disabled && meter >= 0 && meter <= 3;
  // Meter types 0 to 3 are stored as 1 to 4, so that 0 can mean no metering on this row.
  set_srm_field(bytes, 36, 1, 0, 4, metering ? meter + 1 : 0);
  if (facts.first_module) {
    set_srm_field(bytes, 36, 1, 4, 1, facts.blower_control);
    if (facts.blower_control) {
      const int mode = facts.config.krotor().blowercontrol_mode();
      set_srm_field(bytes, 36, 1, 5, 2, mode == 1 || mode == 2 ? mode : 0);
    }
  }
}

}  // namespace

// The three steps write separate bits, so their order is free: bytes 0-19, 20-25 and 26-36. Since
// set_srm_field keeps neighbouring bits, and some branches skip fields, the result also depends on
// what the payload held before.
void fill_krotor(const SetupFacts& facts, SrmPayload<38>& payload) {
  const auto bytes = std::span<uint8_t>(payload.bytes);
  fill_krotor_drive(facts, bytes);
  fill_krotor_flags(facts, bytes);
  fill_krotor_insecticide(facts, bytes);
  payload.written = true;
}

}  // namespace Comm::srm_setup
