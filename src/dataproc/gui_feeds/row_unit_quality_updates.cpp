// The ride-quality and vacuum blocks from the row-unit packet's module
// records, and the ride quality the down-force module gets.
#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/gui_feeds/row_quality_blocks.h"
#include "dataproc/gui_feeds/row_quality_rules.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/gui_packets.h"

namespace {

using veltrin::config::PlanterConfig;

constexpr uint8_t kRideRowReports = 0x80;
constexpr uint8_t kNoRideByte = 255;
constexpr uint8_t kSensorCodeMask = 0x3F;

bool ride_spacing_flagged(int32_t spacing_status) { return spacing_status >= 3 && spacing_status <= 6; }

// One vacuum reading: the code tells the sensor and the scale of its raw value.
struct RowVacuumReading {
  int32_t code;
  int32_t raw;
};

// Codes 10 and 11 use the wide scale with zero at raw 128, the others the narrow one with zero at
// raw 25: raw 228 on code 10 gives 27.4, raw 125 on code 1 gives 13.7. A raw value below its zero
// point would come out negative, so it is held at 0.
float vacuum_value(const RowVacuumReading& reading) {
  const bool wide = reading.code == 10 || reading.code == 11;
  const float value =
      wide ? static_cast<float>(reading.raw - 128) * 0.274f : static_cast<float>(reading.raw - 25) * 0.137f;
  return std::max(value, 0.0f);
}

// The first reading of each of the row's two vacuum sensors.
struct RowVacuum {
  bool first = false;
  bool second = false;
  float first_value = 0.0f;
  float second_value = 0.0f;

  // A sensor keeps the first reading offered for it, so the order of the calls decides which one
  // wins. Readings with other codes are ignored.
  void add(const RowVacuumReading& reading) {
    if ((reading.code == 1 || reading.code == 10) && !first) {
      first = true;
      first_value = vacuum_value(reading);
    } else if ((reading.code == 2 || reading.code == 11) && !second) {
      second = true;
      second_value = vacuum_value(reading);
    }
  }
};

RowVacuum row_vacuum(const ThreadComm::DcRowUnitPacket& packet, int row) {
  RowVacuum vacuum;
  const ThreadComm::DcRowUnitEntryA& record = packet.entries[row];
  // The entry's own reading goes in before the detail readings and so takes precedence over them.
  // The mask strips the top two bits of the flags, which would otherwise keep the code from
  // matching.
  vacuum.add({record.flags & kSensorCodeMask, record.sensor_value});
  const ThreadComm::DcRowUnitEntryB& extra = packet.details[row];
  for (int k = 0; k < ThreadComm::kRowUnitSensors; ++k) vacuum.add({extra.sensor_type[k], extra.sensor_average[k]});
  return vacuum;
}

void send_ride_quality_to_down_force(float average) {
  auto* command = new ThreadComm::comm_in_kv_ride_quality_data_cmd();
  // Rounds to the nearest whole number, halves away from zero: 87.5 goes out as 88. With no row
  // counted the -1 average is sent as it is.
  command->value[0] = static_cast<int32_t>(std::lround(average));
  ThreadComm::post_comm_in(command);
}

}  // namespace

void RowQualityBlocks::update_ride_quality_block(const ThreadComm::DcRowUnitPacket& packet, const PlanterConfig& config,
                                                 const RideQualityContext& context) {
  RideQualityBlock& b = ride_quality_;
  const int count = row_quality::configured_rows(config);
  b.row_count = count;
  b.alert_limit = veltrin::config::active_crop(config).ride_quality_alert_limit();
  // Advances on each update, in demo mode or not.
  demo_.advance();
  const bool demo = context.demo_mode && context.system_mode == 0;
  // Takes the spacing status as the last spacing update left it, so update_spacing_block has to
  // run first for the flag to match current data. Without a flagged spacing status no row alerts,
  // however low its ride quality.
  const bool may_flag = ride_spacing_flagged(spacing_.status);

  float sum = 0.0f;
  int counted = 0;
  bool any_alert = false;
  for (int i = 0; i < kQualityRows; ++i) {
    RideQualityRow& r = b.rows[i];
    const ThreadComm::DcRowUnitEntryA& record = packet.entries[i];
    if (i >= count || (record.reports & kRideRowReports) == 0 || record.velocity_pct == kNoRideByte) {
      r = {};
      continue;
    }
    // Outside demo mode a velocity_pct of 12 becomes a ride quality of 88.
    r.ride_quality = demo ? demo_.row_figure(context.field_number, context.ground_speed_mph)
                          : 100.0f - static_cast<float>(record.velocity_pct);
    const bool alert = may_flag && r.ride_quality < b.alert_limit;
    r.status = alert ? kQualityAlert : kQualityNormal;
    any_alert = any_alert || alert;
    sum += r.ride_quality;
    ++counted;
  }
  if (counted == 0) {
    b.average = -1.0f;
    b.status = kQualityNoData;
  } else {
    b.average = sum / static_cast<float>(counted);
    b.status = any_alert ? kQualityAlert : kQualityNormal;
  }
  row_quality::apply_status_rule(b.status, b.rows, kQualityRows);
  post_ride_quality_block();

  if (context.down_force_module_present &&
      config.down_force().down_force_system() != veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN) {
    send_ride_quality_to_down_force(b.average);
  }
}

void RowQualityBlocks::update_vacuum_block(const ThreadComm::DcRowUnitPacket& packet, const PlanterConfig& config) {
  VacuumBlock& b = vacuum_;
  const int count = row_quality::configured_rows(config);
  b.row_count = count;
  b.meter_type = config.planter().meter_type();

  float sum = 0.0f;
  int counted = 0;
  bool any_out = false;
  float lowest = -1.0f;
  for (int i = 0; i < kQualityRows; ++i) {
    VacuumRow& r = b.rows[i];
    // Rows past the configured count get an empty reading, so the packet is not read for them and
    // the test below resets them.
    const RowVacuum vacuum = i < count ? row_vacuum(packet, i) : RowVacuum{};
    if (!vacuum.first && !vacuum.second) {
      r = {};
      continue;
    }
    r.first_sensor = vacuum.first ? 1 : 0;
    r.second_sensor = vacuum.second ? 1 : 0;
    r.vacuum = vacuum.first ? vacuum.first_value : vacuum.second_value;
    // The limits are read from the block, not from the config passed in. A vacuum equal to a limit
    // is still in band.
    const bool out_of_band = r.vacuum < static_cast<float>(b.low_limit) || r.vacuum > static_cast<float>(b.high_limit);
    if (out_of_band) {
      r.status = kQualityAlert;
      // run_step stops at 120, which keeps the cast to uint8_t from wrapping.
      r.out_of_band_run = static_cast<uint8_t>(row_quality::run_step(r.out_of_band_run));
    } else {
      r.status = kQualityNormal;
      r.out_of_band_run = 0;
    }
    any_out = any_out || out_of_band;
    sum += r.vacuum;
    // The first counted row seeds the minimum; comparing against the starting -1 would leave it at
    // -1, since vacuum values are not negative.
    lowest = counted == 0 ? r.vacuum : std::min(lowest, r.vacuum);
    ++counted;
  }
  b.average = counted > 0 ? sum / static_cast<float>(counted) : -1.0f;
  b.lowest = lowest;
  b.status = counted == 0 ? kQualityNoData : any_out ? kQualityAlert : kQualityNormal;
  row_quality::apply_status_rule(b.status, b.rows, kQualityRows);
  post_gui_block(GUI_DATA_IN_VACUUM, &b, sizeof b);
}
