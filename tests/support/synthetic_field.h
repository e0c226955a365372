// A made-up recording of a planter at work, written the way the display
// records a field: the file's title and configuration block, then one
// record per location. The planter drives straight passes joined by
// half-circle headland turns at a steady speed and plants on every row
// along the passes; the rows' load sensors, when it has them, report a
// steady load that steps once. Records depend on the plan alone (no clock is read),
// so the same plan always gives the same records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SyntheticFieldPlan {
  int rows = 16;
  int planter_type = 0;  // PLANTER_TYPE_STD
  int drive_system = 4;  // DRIVE_SYSTEM_OTHER: no electric drives
  int seed_mode = 0;     // SEED_MODE_TESSIK_CONN
  int duration_s = 180;
  int locations_per_s = 5;
  uint64_t start_monotonic_us = 10'000'000;
  int64_t start_gps_time_us = 1'777'906'800'000'000;  // 2026-05-04 15:00:00 UTC
  uint32_t speed_mph_x1000 = 5'000;
  double pass_length_m = 150.0;
  // Each pass after the first lies this many rows over the one before it
  // (0: side by side), so that its rows on that side cross planted ground.
  int overlap_rows = 0;
  double row_spacing_m = 0.762;
  double start_latitude = 41.5;
  double start_longitude = -93.6;
  // The factory configuration's middle population set point, so that the
  // population tile of a first run shows no deviation.
  uint32_t seeds_per_acre = 32'000;
  // What the connectors' calculations report for every planting row, in
  // tenths of a percent of its seeds: skips, doubles, moderately and
  // severely misplaced seeds.
  uint32_t skips_pct_x10 = 0;
  uint32_t doubles_pct_x10 = 0;
  uint32_t moderate_pct_x10 = 0;
  uint32_t severe_pct_x10 = 0;
  // The first load_sensor_rows rows have a configured load sensor whose
  // load steps from load_before_lb to load_after_lb load_step_s into the
  // run. A simulated connector sends the row-unit records of a record with
  // its seed record.
  int load_sensor_rows = 0;
  // Further rows (from 0) with such a load sensor.
  std::vector<int> load_rows;
  // A row (from 0) whose load sensor is broken: it reads broken_load_bits
  // (with row modules its pin's full scale), beyond the range a sensor can
  // be zeroed in.
  int broken_load_row = -1;
  uint32_t broken_load_bits = 60'000;
  double load_before_lb = 300.0;
  double load_after_lb = 1000.0;
  int load_step_s = 20;
  float load_gain = 0.085f;  // lb per count: the factory planter's pin sensor
  int32_t load_zero_offset = 32'000;
  // The module of srm_event_row reports the row-module event srm_event_code
  // (903 to 937) in every status record; a planter without row modules
  // gets status records for the modules its configuration may add.
  int srm_event_row = -1;
  int32_t srm_event_code = 0;
  // With row modules: kdose_hd records one kDose HD product, section r on
  // row r, fed by the head module's pump; every section reports dispensing
  // except the one of kdose_failed_row (from 0), or all of them with
  // kdose_product_failed, whose records report the row failed.
  bool kdose_hd = false;
  int kdose_failed_row = -1;
  bool kdose_product_failed = false;
  // The row-unit module of flow_sensor_row (from 0; -1: none) carries the
  // liquid flow sensor (type 13), recorded reading nothing: the simulated
  // Lintrel module's pump gives its reading.
  int flow_sensor_row = -1;
  // The row-unit module of pressure_sensor_row (from 0; -1: none) carries
  // the liquid pressure sensor (type 12), recorded reading nothing: the
  // pump's line pressure gives its reading.
  int pressure_sensor_row = -1;
  // The row-unit module of lift_switch_row (from 0; -1: none) carries a lift
  // switch (type 3), lowered while the planter plants and lifted in the
  // headland turns; on a liquid sensor's row that sensor takes its place.
  int lift_switch_row = -1;
  // The row-unit modules of aux_rows (from 0) carry a vacuum sensor (AUX
  // type 1) that reads a steady aux_sensor_mv.
  std::vector<int> aux_rows;
  uint32_t aux_sensor_mv = 2'500;
  // failed_row (from 0) plants no seed while the others plant: its sensor
  // counts none, its records report it failed and with no population; with
  // row modules its drive stands with a motor fault.
  int failed_row = -1;
  // heavy_row (from 0) records heavy_row_seeds new seeds in each record
  // while planting, in place of its population's, so that its seed count
  // grows fast (a connector reports them in as many messages as they need).
  int heavy_row = -1;
  uint32_t heavy_row_seeds = 0;
  // With nimbrel, a Nimbrel module's record once a second: steady pressures,
  // duty cycles and voltages, and hour counters that start at
  // nimbrel_planting_hours and grow with the recording's time.
  bool nimbrel = false;
  double nimbrel_planting_hours = 0.0;
  // With stop_and_go the tractor repeats, from the first record: a
  // standstill of stand_s, a start at accel_ft_s2 to the plan's speed, a
  // drive of drive_s and a stop at the same rate; otherwise it keeps the
  // plan's speed throughout.
  bool stop_and_go = false;
  double stand_s = 30.0;
  double accel_ft_s2 = 3.0;
  double drive_s = 15.0;
  // With stop_and_go and drive_laps above 0, each drive, start and stop
  // included, covers that many laps (a pass and its headland turn) in
  // place of drive_s, so that the tractor stands at the start of a pass.
  int drive_laps = 0;
};

// The tractor's speed in metres per second seconds into the recording.
double synthetic_speed_mps(const SyntheticFieldPlan& plan, double seconds);

// The raw reading of a row's load sensor at a load: a connector's sensor
// counts, or with row modules the 12-bit bits of a row module's load pin.
uint32_t synthetic_load_bits(const SyntheticFieldPlan& plan, double load_lb);

// Whether the planter of plan has electric drives, whose row modules report its seeds.
bool synthetic_field_has_row_modules(const SyntheticFieldPlan& plan);

// The distance in feet the planter travels while planting, over the whole
// recording: each record's step counts when the planter plants there.
double synthetic_planted_distance_ft(const SyntheticFieldPlan& plan);

// The records of the field, each framed as the recording frames it.
std::string synthetic_field_records(const SyntheticFieldPlan& plan);

// Writes the whole file through the recording's own header writer, with the
// plan's planter as the configuration; false when it cannot be written.
bool write_synthetic_field(const std::string& path, const SyntheticFieldPlan& plan);
