/*
 * Turns the machine state of the moment into the fixed byte layouts of the two field-map records
 * and publishes them. The complete functions run the matching fill function and then give the
 * record away. Readings come from the context, which is only read, and from RecordSources, some of
 * whose calls also write into the record or take samples off a queue. Values pass through shared
 * helpers that scale, saturate and pack them, so an out-of-range reading ends at the limit of its
 * field instead of wrapping. Bits and bytes that are not written keep what the record already
 * held.
 */
#include "dataproc/field_map/record_completion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "PlanterConfig.pb.h"
#include "dataproc/events/data_proc_events.h"
#include "packets/gps_status_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "fieldmap/planting_log_data.h"
#include "util/rounding.h"

namespace {

constexpr float kRecordPlantingSpeedMph = 0.6f;
constexpr double kRecordRowRateMax = 10'000'000.0;
constexpr uint16_t kRecordMissingSetPoint = 10000;
constexpr uint32_t kRecordPassCountMax = 65535;
constexpr int kRecordLintrelModulesMax = 2;
// The largest count that fits the four satellite bits of the GPS info byte.
constexpr int kRecordSatellitesMax = 15;
constexpr uint8_t kRecordLowTwoBits = 0x03;
// This offset and the next two count bytes from the start of the record's first Lintrel block.
constexpr std::size_t kRecordLintrelFlagOffset = 113;
constexpr std::size_t kRecordLintrelValueOffset = 104;
constexpr std::size_t kRecordLintrelDriveValueOffset = 6;  // record offset 3202

// Sidedress record offsets.
constexpr std::size_t kSideGpsTime = 8;
constexpr std::size_t kSideGpsInfo = 12;
constexpr std::size_t kSideHdop = 13;
constexpr std::size_t kSideDisplayedSpeed = 14;
constexpr std::size_t kSideGroundSpeed = 16;
constexpr std::size_t kSideHeading = 20;
constexpr std::size_t kSideAltitude = 22;
constexpr std::size_t kSideLatitude = 24;
constexpr std::size_t kSideLongitude = 32;
constexpr std::size_t kSideMapState = 40;
constexpr std::size_t kSideSwitches = 41;
constexpr std::size_t kSideControllerBlock = 42;
constexpr std::size_t kSideControllerFlag = 136;
constexpr std::size_t kSideControllerRates = 140;
constexpr std::size_t kSideControllerValues = 148;
// The block copy ends exactly where the flag byte starts: 42 + 94 = 136.
static_assert(kSideControllerBlock + kSidedressBlockBytes == kSideControllerFlag);
constexpr std::size_t kSideRecordBytes = veltrin::event::FieldMapSidedressDataEvent::kRecordBytes;
// The last field is four floats, so the record has to reach at least 148 + 16 = 164 bytes.
static_assert(kSideControllerValues + 4 * sizeof(float) <= kSideRecordBytes);

// Cuts the fraction, then holds the result within T. The limits are compared as doubles before the
// cast, because casting an out-of-range floating value to an integer is undefined. For int16_t,
// 40000.7 gives 32767; for uint8_t, -3.0 gives 0.
template <typename T>
T saturated(double value) {
  // NaN fails both limit comparisons below and would reach the cast, so it is turned into 0 first.
  if (std::isnan(value)) return 0;
  const double cut = std::trunc(value);
  if (cut <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (cut >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(cut);
}

// The value times scale, plus 0.5, cut toward zero.
template <typename T>
T rounded(float value, float scale) {
  // A speed of 5.25 at scale 100 becomes 525.0, then 525.5, and is stored as 525.
  return saturated<T>(static_cast<double>(value * scale) + 0.5);
}

// Copies the bytes of the value, so the destination needs no alignment; the caller must have
// sizeof(T) bytes free there.
template <typename T>
void put_bytes(uint8_t* destination, T value) {
  static_assert(std::is_trivially_copyable_v<T>);
  static_assert(std::endian::native == std::endian::little, "the records hold little-endian values");
  std::memcpy(destination, &value, sizeof(T));
}

// Replaces only the bits under the mask. Value bits outside it are dropped, so 5 under mask 0x03
// is stored as 1 and the neighbouring bits survive.
void set_low_bits(uint8_t& byte, uint8_t mask, uint8_t value) {
  byte = static_cast<uint8_t>((byte & ~mask) | (value & mask));
}

// Packs the fix mode into bits 0-2, the satellite count into bits 3-6 and the fix flag into bit 7.
// Mode 3 with 9 satellites and state 4 gives 3 + 72 + 128 = 203. Without the clamp, a count of 16
// would spill into the fix flag.
uint8_t gps_info(const gps_status& speed) {
  const int satellites = std::clamp(speed.satellites, 0, kRecordSatellitesMax);
  const bool fix = !(speed.state <= 1 || speed.state == 7 || speed.state == 8);
  return static_cast<uint8_t>((speed.fix_mode & 0x07) | (satellites << 3) | (fix ? 0x80 : 0));
}

uint32_t row_rate(double rate) {
  // Written as a negated comparison so that NaN gives 0 too, along with zero and negative rates.
  if (!(rate > 0.0)) return 0;
  if (rate >= kRecordRowRateMax) return static_cast<uint32_t>(kRecordRowRateMax);
  return static_cast<uint32_t>(rate);
}

// A further drive's hex-shaft error x 10; the marker of no error without the drive.
uint16_t extra_hex_shaft_error(const hex_shaft_error_t& hex_shaft, int index) {
  // Index 1 is the second drive, so it needs a drive count of at least 2. An error of -2.34
  // percent becomes -23, kept as the 16-bit pattern 65513.
  if (hex_shaft.drive_count <= index) return kRecordMissingSetPoint;
  const int32_t value = round_half_away_i32(static_cast<double>(hex_shaft.error_pct[index]) * 10.0);
  return static_cast<uint16_t>(
      std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Bounds the configured row count by the record's row arrays, so it can serve as a loop limit.
int configured_rows(const veltrin::config::PlanterConfig& config) {
  return static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kLegacyRows));
}

void fill_gps(planting_log_data_t& record, const gps_status& speed) {
  record.gps_time = static_cast<uint32_t>(speed.gps_time_s);
  record.latitude = speed.latitude;
  record.longitude = speed.longitude;
  record.speed = speed.ground_speed;
  record.gps_info = gps_info(speed);
  // Saturated as a signed 16-bit value and then stored by its bit pattern, so the largest speed
  // kept is 327.67.
  record.displayed_speed = static_cast<uint16_t>(rounded<int16_t>(speed.current_speed, 100.0f));
  record.heading = static_cast<uint16_t>(rounded<int16_t>(speed.heading, 10.0f));
  record.altitude = rounded<int16_t>(speed.altitude, 10.0f);
  record.gps_hdop = rounded<uint8_t>(speed.hdop, 10.0f);
  record.gps_heading = static_cast<uint16_t>(rounded<int16_t>(speed.gps_heading, 10.0f));
}

void fill_population(planting_log_data_t& record, const RecordCompletionContext& context) {
  const population_status_t& population = context.population;
  record.nominal_spacing = population.planter_interval_ms;
  record.row_count = static_cast<int16_t>(std::min<uint32_t>(context.config.planter().num_rows(), 255));
  record.nominal_spacing_quality = population.row_report_code;
  // Feet times 1000: a spacing of 0.5 ft is stored as 500.
  record.set_nominal_spacing = saturated<uint16_t>(static_cast<double>(population.target_spacing_ft) * 1000.0 + 0.5);
  record.hex_shaft_error = context.hex_shaft.error_pct[0];
  record.hex_shaft_error2 = extra_hex_shaft_error(context.hex_shaft, 1);
  record.hex_shaft_error3 = extra_hex_shaft_error(context.hex_shaft, 2);
  // The flags are taken for the full width of the record, while the rates below are written only
  // for configured rows; the population entries of other rows stay as they were.
  for (int row = 0; row < kLegacyRows; ++row) {
    const uint8_t flags = population.row[row].flags;
    record.row_muted[row] = (flags & kRowMuted) != 0 ? 1 : 0;
    set_low_bits(record.row_status[row], 0x01, (flags & kRowPlanting) != 0 ? 1 : 0);
  }
  const int rows = configured_rows(context.config);
  for (int row = 0; row < rows; ++row) record.population[row] = row_rate(population.row[row].population);
}

// Fills bytes 0 to 25 of the down-force area without gaps: six control figures take bytes 2-7 and
// four 16-bit settings figures take bytes 12-19. Changing the length of either array in
// DownForceRecordFigures would make it overlap its neighbours or leave a hole.
void fill_down_force(planting_log_data_t& record, const RecordCompletionContext& context, RecordSources& sources) {
  const auto& settings = context.config.down_force();
  const DownForceRecordFigures figures = sources.down_force_figures();
  uint8_t* out = record.down_force_control;
  // Bits 0-2 hold the mode, bit 3 enabled, bits 4-5 the gain, bit 6 hold and bit 7 the module
  // flag. Mode 2, enabled, with gain 1 gives 2 + 8 + 16 = 26.
  out[0] = static_cast<uint8_t>((settings.control_mode() & 0x07) | (figures.enabled_and_running ? 0x08 : 0) |
                                ((settings.control_gain() & 0x03) << 4) | (figures.hold ? 0x40 : 0) |
                                (figures.kalvorn_or_nimbrel_module ? 0x80 : 0));
  out[1] = saturated<uint8_t>(settings.margin_target());
  for (std::size_t i = 0; i < figures.control_figures.size(); ++i) {
    out[2 + i] = saturated<uint8_t>(figures.control_figures[i]);
  }
  out[8] = figures.control_states[0];
  out[9] = figures.control_states[1];
  out[10] = saturated<uint8_t>(static_cast<double>(figures.figure_x10 * 10.0f));
  out[11] = saturated<uint8_t>(static_cast<double>(figures.figure_half * 0.5f));
  for (std::size_t i = 0; i < figures.settings_figures.size(); ++i) {
    put_bytes(out + 12 + 2 * i, rounded<int16_t>(figures.settings_figures[i], 1.0f));
  }
  out[20] = figures.state;
  out[21] = saturated<uint8_t>(static_cast<double>(figures.figure_third / 3.0f));
  out[22] = saturated<uint8_t>(settings.ground_contact_target());
  out[23] = rounded<uint8_t>(figures.figure_x10_round, 10.0f);
  out[24] = figures.trailing_states[0];
  out[25] = figures.trailing_states[1];
}

void fill_tk_voltages(planting_log_data_t& record, RecordSources& sources) {
  for (int slot = 0; slot < kRecordTkSlots; ++slot) {
    const TkVoltageReading reading = sources.tk_voltage(slot);
    put_bytes(record.tk_voltage + slot * sizeof(float), reading.first);
    // Kept in tenths in one byte, so readings of 25.5 and above are stored as 255.
    record.tk_current[slot] = rounded<uint8_t>(reading.second, 10.0f);
  }
}

// Writes 16 bytes, the latitude first and the longitude 8 bytes further on.
void put_position(uint8_t* destination, veltrin::mapping::MapPoint point, uint32_t zoom) {
  const veltrin::mapping::LatLon position = veltrin::mapping::pixel_to_lat_lon(point, zoom);
  put_bytes(destination, position.latitude);
  put_bytes(destination + sizeof(double), position.longitude);
}

// Returns the position of the last expected module plus one, not the number of expected modules:
// with only the second one expected the result is 2.
int configured_lintrel_modules(const veltrin::config::PlanterConfig& config) {
  const auto& expected = config.lintrel().expected();
  int count = 0;
  for (int i = 0; i < expected.size(); ++i) {
    if (expected[i]) count = i + 1;
  }
  return count;
}

void fill_lintrel(planting_log_data_t& record, const RecordCompletionContext& context, RecordSources& sources) {
  const LintrelPresence presence = sources.lintrel_presence();
  int blocks = 0;
  // A second module counts only together with the first; a liquid system without the first module
  // still takes one block.
  if (presence.first_module) {
    blocks = presence.second_module ? 2 : 1;
  } else if (presence.liquid_system) {
    blocks = 1;
  }
  int configured = configured_lintrel_modules(context.config);
  // Demo mode lets the modules that are present count as configured, so the limit below does not
  // remove their blocks.
  if (context.info.demo_mode()) configured = std::max(configured, blocks);
  configured = std::min(configured, kRecordLintrelModulesMax);
  blocks = std::min({blocks, kRecordLintrelModulesMax, configured});
  // Bits 0-1 take the blocks and bits 2-3 the configured modules, both held to 2 above; one block
  // with two configured gives 1 + 8 = 9. The upper four bits are kept.
  record.lintrel_status = static_cast<uint8_t>((record.lintrel_status & 0xF0) | blocks | (configured << 2));
  sources.copy_lintrel_legacy(record, blocks);
  if (blocks == 0) return;
  const LintrelControllerReading controller = sources.lintrel_controller();
  // These controller bytes lie inside block 0, so they are written after the block copy, which
  // could otherwise overwrite them.
  record.lintrel[0][kRecordLintrelFlagOffset] = controller.first_byte;
  put_bytes(&record.lintrel[0][kRecordLintrelValueOffset], controller.value);
  if (context.electric_drives) {
    put_bytes(&record.lintrel[0][kRecordLintrelDriveValueOffset],
              rounded<int16_t>(sources.first_active_vr_drive().value, 10.0f));
  }
}

void fill_cpm(planting_log_data_t& record, RecordSources& sources) {
  // Without a CPM report the samples and their count bits stay untouched, and nothing is taken
  // from the queue.
  if (!sources.cpm_reported()) return;
  const int samples = sources.pop_cpm_samples(std::span<uint8_t, kRecordCpmSampleBytes>(record.wheel_weight));
  set_low_bits(record.wheel_force_status, kRecordLowTwoBits,
               static_cast<uint8_t>(std::clamp(samples, 0, kRecordCpmSamplesMax)));
}

}  // namespace

void fill_legacy_record(planting_log_data_t& record, const RecordCompletionContext& context, RecordSources& sources) {
  static_assert(sizeof(record.wheel_weight) == kRecordCpmSampleBytes);
  fill_gps(record, context.speed);
  fill_population(record, context);
  // Both conditions are needed: the planting flag and a ground speed strictly above 0.6, so a
  // stopped machine is not recorded as planting.
  const bool planting = context.info.planting != 0 && context.speed.ground_speed > kRecordPlantingSpeedMph;
  record.planting_status = (record.planting_status & ~1u) | (planting ? 1u : 0u);
  fill_tk_voltages(record, sources);
  fill_down_force(record, context, sources);
  set_low_bits(record.map_status, kRecordLowTwoBits, static_cast<uint8_t>(context.dashboard_map_state));
  const float can_sum = context.info.can_stats[0][0] + context.info.can_stats[0][1];
  // The two counts are added and held at 255, the most the byte can carry.
  record.can_errors = rounded<uint8_t>(can_sum, 1.0f);
  record.pass_count = static_cast<uint16_t>(std::min(sources.field_summary_pass_count(), kRecordPassCountMax));
  const PlanterBarPoints bar = sources.planter_bar_points();
  put_position(record.planter_bar_left_end, bar.left, bar.zoom);
  put_position(record.planter_bar_right_end, bar.right, bar.zoom);
  const VrDriveReading drive = sources.first_active_vr_drive();
  record.current_motor_distance = drive.current_motor_distance;
  record.next_motor_distance = drive.next_motor_distance;
  record.switch_status = context.incab_switches;
  fill_lintrel(record, context, sources);
  fill_cpm(record, sources);
}

void fill_sidedress_record(std::span<uint8_t> record, const RecordCompletionContext& context, RecordSources& sources) {
  // All offsets below rely on this size check; a shorter span is left unwritten.
  if (record.size() < kSideRecordBytes) return;
  uint8_t* out = record.data();
  const gps_status& speed = context.speed;
  put_bytes(out + kSideGpsTime, speed.gps_time_s);
  out[kSideGpsInfo] = gps_info(speed);
  out[kSideHdop] = rounded<uint8_t>(speed.hdop, 10.0f);
  put_bytes(out + kSideDisplayedSpeed, rounded<int16_t>(speed.current_speed, 100.0f));
  put_bytes(out + kSideGroundSpeed, speed.ground_speed);
  put_bytes(out + kSideHeading, rounded<int16_t>(speed.heading, 10.0f));
  put_bytes(out + kSideAltitude, rounded<int16_t>(speed.altitude, 10.0f));
  put_bytes(out + kSideLatitude, speed.latitude);
  put_bytes(out + kSideLongitude, speed.longitude);
  set_low_bits(out[kSideMapState], kRecordLowTwoBits, static_cast<uint8_t>(context.dashboard_map_state));
  out[kSideSwitches] = context.incab_switches;
  const SidedressBlock block = sources.latest_sidedress_block();
  // A block is copied only while it is under 5 seconds old; at exactly 5,000,000 us it is already
  // too old, and the area keeps its earlier bytes.
  if (context.now_us - block.time_us < kSidedressBlockMaxAgeUs) {
    std::memcpy(out + kSideControllerBlock, block.bytes.data(), block.bytes.size());
  }
  const SidedressControllerReading controller = sources.sidedress_controller();
  set_low_bits(out[kSideControllerFlag], 0x01, controller.flag ? 1 : 0);
  for (std::size_t i = 0; i < controller.rates.size(); ++i) {
    // Narrowed from double to float, so the two rates fill bytes 140-147 and end where the values
    // begin.
    put_bytes(out + kSideControllerRates + i * sizeof(float), static_cast<float>(controller.rates[i]));
  }
  for (std::size_t i = 0; i < controller.values.size(); ++i) {
    put_bytes(out + kSideControllerValues + i * sizeof(float), controller.values[i]);
  }
}

void complete_legacy_record(std::shared_ptr<veltrin::event::FieldMapLegacyDataEvent> record,
                            const RecordCompletionContext& context, RecordSources& sources) {
  if (!record) return;
  fill_legacy_record(record->record(), context, sources);
  // Publishing comes last because the move gives up this function's hold on the record.
  sources.publish(std::move(record));
}

void complete_sidedress_record(std::shared_ptr<veltrin::event::FieldMapSidedressDataEvent> record,
                               const RecordCompletionContext& context, RecordSources& sources) {
  if (!record) return;
  fill_sidedress_record(record->record(), context, sources);
  sources.publish(std::move(record));
}
