// A stored test run with every column set to a value of its own, a
// customer name with a quote and a comma among them.
#pragma once

#include <cstdint>
#include <cstring>

#include "packets/gui_live_records.h"

// Builds one filled test run for tests that need a stored row. The number passed in sets the run's
// number and its end time; the other values are the same on each call, so two sample runs differ
// in those two fields alone. The record is value-initialised first, so what is not assigned here
// is zero.
inline CalvexUltraTestRecord sample_test_run(uint32_t number) {
  CalvexUltraTestRecord run{};
  run.test_number = number;
  // Run 5 ends at 1'700'000'005, so a higher number also means a later end.
  run.test_end_time = 1'700'000'000 + static_cast<int32_t>(number);
  run.motor_type = 2;
  std::strcpy(run.customer_name.data(), "O\"Neil, Farms");
  std::strcpy(run.planter_name.data(), "North 16");
  std::strcpy(run.memo.data(), "drop 'A'");
  std::strcpy(run.row.data(), "12");
  std::strcpy(run.crop_name.data(), "Corn");
  std::strcpy(run.seed_name.data(), "Hybrid 5");
  std::strcpy(run.seed_description.data(), "1200/lb Flat");
  run.seeds_per_test = 500;
  run.meter_type = 0;
  run.cells_per_revolution = 12;
  run.seeds_per_drop = 1;
  run.row_spacing = 30.0F;
  run.population_set_point = 34000.0;
  run.set_nominal_spacing_distance = 0.5F;
  run.loss_good_threshold = 5.0F;
  std::strcpy(run.brush_setting.data(), "B2");
  std::strcpy(run.plate_setting.data(), "P1");
  run.meter_motor_torque = 12.5F;
  run.rotational_speed = 41.25F;
  run.rotational_speed_target = 42.0F;
  run.ground_speed = 5.25F;
  run.ground_speed_target = 5.5F;
  run.vacuum_output_pct = 40.0F;
  run.vacuum_level = 15.5F;
  run.vacuum_target = 16.0F;
  run.seed_release_index_0 = 97.5F;
  run.seed_release_index_1 = -1.0F;
  run.good_spacing_0 = 88.0F;
  run.good_spacing_1 = -1.0F;
  run.coefficient_of_precision_0 = 12.5F;
  run.coefficient_of_precision_1 = 3.0F;
  for (int cell = 0; cell < 12; ++cell) {
    // Cell 3 gets 3 skips and 6 doubles, so swapped arrays or shifted cells show up.
    run.skips_per_finger[static_cast<std::size_t>(cell)] = cell;
    run.doubles_per_finger[static_cast<std::size_t>(cell)] = 2 * cell;
  }
  run.opportunity_count = 500;
  // 500 opportunities less 5 skips plus 3 doubles give 498 seeds, and 34000 x 498 / 500 gives the
  // population below.
  run.seed_count = 498;
  run.population = 33864.0;
  run.singulation = 98.5F;
  run.skips_count = 5;
  run.skips_pct = 1.0F;
  run.doubles_count = 3;
  run.doubles_pct = 0.5F;
  run.misplaced_moderate_count = 4;
  run.misplaced_moderate_pct = 0.75F;
  run.misplaced_severe_count = 1;
  run.misplaced_severe_pct = 0.25F;
  run.dust_count = 2;
  run.dust_pct = 0.375F;
  run.loss_per_acre = 3.5F;
  run.kprism_select_tank = 1;
  return run;
}
