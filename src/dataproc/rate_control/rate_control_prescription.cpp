// The prescription pass of one fix: records and serial drives in automatic
// mode take the zone's rate here and the next zone's rate ahead.
#include <array>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/check_strip/check_strip.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/product_rates.h"
#include "dataproc/rate_control/rate_control.h"
#include "dataproc/rate_control/seed_rates.h"
#include "dataproc/vr_mode/vr_control_mode.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

// Also the offset of the serial drives in the drive numbers drive_zone_rate takes: serial drive s
// is asked for as 6 + s.
constexpr int kRxDriveSections = 6;
// The switch enables of the serial drives follow those of the row records, so serial drive s reads
// enable kRateRecords + s.
constexpr int kRxSerialEnableOffset = kRateRecords;

// The zone under an element, the next one ahead and the distance to it.
struct RxLook {
  // A negative distance is handled as having no zone ahead: the next rate then repeats the current
  // one.
  float distance = -1.0f;
  uint32_t zone = 0;
  uint32_t next_zone = 0;
};

bool rx_location_usable(const veltrin::planting::planter_model::PlanterElementState& e) {
  return (e.flags & kLocationUsable) != 0;
}

}  // namespace

// The drive records run in every seeding mode, because each row there picks the seeding or the
// liquid mode by its section's type. Serial drives depend on the seeding mode alone. The kdose
// step comes last so that it works on records this pass has already filled.
void RateControl::prescription_pass(const FixInputs& f) {
  prescription_drive_records(f);
  if (f.in.vr.seeding.control() == VariableRate::VR_MODE_AUTOMATIC) prescription_serial_records(f);
  if (records_.has_kdose) kdose_prescription(product_context(f), records_);
}

// Fills the current and the next rate and command of each row's two tanks. A row that fails one of
// the checks at the top of the loop is passed over, and its record keeps what it held before.
void RateControl::prescription_drive_records(const FixInputs& f) {
  const PlanterConfig& config = config_.config();
  const PlanterLocationRecord& fix = f.in.record;
  const auto& sections = veltrin::config::active_drive_sections(config);
  const int32_t seed_mode = row_drive_mode_ == 0 ? f.in.vr.seeding.control() : f.in.vr.seeding.vmode();
  const int32_t liquid_mode = f.in.vr.liquid.control();
  const bool section_based = fix.section_based != 0;
  std::array<RxLook, kRxDriveSections> section_looks{};
  // Marks the sections already looked up in this pass, so that rows sharing a section also share
  // one look_ahead and get the same zones.
  std::array<bool, kRxDriveSections> section_looked{};

  for (int r = 0; r < records_.record_count; ++r) {
    const RowLocation& row = fix.rows[r];
    const int d = veltrin::config::row_drive_section(config, r);
    // d indexes the six looks here, the configured sections and, when section based, the fix's
    // drive sections, so it is held to both limits before any of them is read.
    if (!rx_location_usable(row.state) || d < 0 || d >= kRxDriveSections || d >= sections.size()) continue;
    if (section_based && !rx_location_usable(fix.drive_sections[d])) continue;
    const DriveSection::State state = sections.Get(d).state();
    const bool automatic =
        state == DriveSection::VR_DRIVE_STATE_SEEDING
            ? seed_mode == VariableRate::VR_MODE_AUTOMATIC
            : (state == DriveSection::VR_DRIVE_STATE_FLUID || state == DriveSection::VR_DRIVE_STATE_GRANULAR) &&
                  liquid_mode == VariableRate::VR_MODE_AUTOMATIC;
    if (state == DriveSection::VR_DRIVE_STATE_DISABLED || enables_.switch_enable(r) == 0 || !automatic) continue;

    RxLook look;
    if (section_based) {
      if (!section_looked[d]) {
        rx_.look_ahead(fix.drive_sections[d], section_looks[d].distance, section_looks[d].zone,
                       section_looks[d].next_zone);
        section_looked[d] = true;
      }
      look = section_looks[d];
    } else {
      rx_.look_ahead(row.state, look.distance, look.zone, look.next_zone);
    }
    ThreadComm::MotorDriveRecord& record = records_.drives[r];
    record.zone = look.zone;
    record.next_zone = look.next_zone;
    // The ratio comes from the row's own state even when the zones came from its section, so rows
    // of one section can get different commands for the same zone rate.
    const float ratio = element_ratio(fix, row.state, 0);
    record.distance_ft_x100 = event_distance_ft_x100(look.distance);

    // With zone 0 the current rates and commands stay as they were, and only the look ahead below
    // can still change the record.
    if (look.zone != 0) {
      bool has[2] = {};
      for (int t = 0; t < 2; ++t) {
        double rate = 0.0;
        has[t] = rx_.drive_zone_rate(d, t, look.zone, rate);
        if (!has[t]) continue;
        // Values from kCheckStripEncodedBase up encode a check strip and are no rates. The strip
        // is started for this section, and the row's metered rate takes the place of the code so
        // that it never reaches a command.
        if (rate >= kCheckStripEncodedBase) {
          f.in.check_strip.start_rx_strip(rate, static_cast<uintptr_t>(d));
          rate = row.meter_rate[t];
        }
        record.tanks[t].rate = rate;
        record.tanks[t].command = drive_command(fix, d, ratio * rate, &speed_limited_);
        record.rate_ratio = ratio;
      }
      // If just one tank has a rate in this zone, the other one's current rate and command are
      // zeroed and its next pair is kept. If neither has one, both stay unchanged.
      for (int t = 0; t < 2 && (has[0] || has[1]); ++t) {
        if (!has[t]) record.tanks[t] = {0.0, record.tanks[t].next_rate, 0, record.tanks[t].next_command};
      }
    }
    if (look.distance < 0.0f || look.next_zone == 0) {
      for (auto& tank : record.tanks) tank.next_rate = tank.rate;
      continue;
    }
    bool has[2] = {};
    for (int t = 0; t < 2; ++t) {
      double rate = 0.0;
      has[t] = rx_.drive_zone_rate(d, t, look.next_zone, rate);
      if (!has[t]) continue;
      // A strip ahead is not started yet; the current rate carries on as the next one until the
      // zone is reached.
      if (rate >= kCheckStripEncodedBase) rate = record.tanks[t].rate;
      record.tanks[t].next_rate = rate;
      // The null pointer keeps a command that is only planned from touching speed_limited_, which
      // the current command reports to.
      record.tanks[t].next_command = drive_command(fix, d, ratio * rate, nullptr);
    }
    // The mirror of the step above: a tank without a rate in the next zone loses its next pair and
    // keeps the current one.
    for (int t = 0; t < 2 && (has[0] || has[1]); ++t) {
      if (!has[t]) record.tanks[t] = {record.tanks[t].rate, 0.0, record.tanks[t].command, 0};
    }
  }
}

void RateControl::prescription_serial_records(const FixInputs& f) {
  const PlanterConfig& config = config_.config();
  const PlanterLocationRecord& fix = f.in.record;
  const auto& serials = veltrin::config::active_serial_drives(config);
  for (int s = 0; s < records_.serial_count && s < serials.size(); ++s) {
    const SerialDriveLocation& element = fix.serials[s];
    if (!rx_location_usable(element.state) || serials.Get(s).state() != SerialDrive::VR_SERIAL_STATE_ENABLED ||
        enables_.switch_enable(kRxSerialEnableOffset + s) == 0) {
      continue;
    }
    RxLook look;
    rx_.look_ahead(element.state, look.distance, look.zone, look.next_zone);
    SerialRateRecord& record = records_.serials[s];
    const float ratio = element_ratio(fix, element.state, 0);
    record.distance_ft_x100 = event_distance_ft_x100(look.distance);
    const int drive = kRxDriveSections + s;
    double rate = 0.0;
    // Serial drives have a single rate, so tank 0 is the one asked for.
    if (look.zone != 0 && rx_.drive_zone_rate(drive, 0, look.zone, rate)) {
      if (rate >= kCheckStripEncodedBase) {
        f.in.check_strip.start_rx_strip(rate, 0);
        rate = element.commanded_rate;
      }
      record.rate = rate;
      // The step is worked out from the scaled rate, while record.rate keeps the zone's rate
      // unscaled.
      record.step = serial_step(config, s, ratio * rate);
      record.rate_ratio = ratio;
    }
    if (look.distance < 0.0f || look.next_zone == 0) {
      record.next_rate = record.rate;
    } else if (rx_.drive_zone_rate(drive, 0, look.next_zone, rate)) {
      if (rate >= kCheckStripEncodedBase) rate = record.rate;
      record.next_rate = rate;
      record.next_step = serial_step(config, s, ratio * rate);
    }
  }
}
