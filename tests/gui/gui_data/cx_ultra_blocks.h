// The test stand's blocks as its producer posts them, made from the view a
// test wants the screens to see, so tile tests post the real payloads.
#pragma once

#include <algorithm>
#include <cstring>

#include "packets/gui_live_records.h"



template <std::size_t To, std::size_t From>
void cx_copy_text(std::array<char, To>* out, const std::array<char, From>& text) {
  out->fill(0);
  std::memcpy(out->data(), text.data(), std::min(strnlen(text.data(), From), To));
}

inline CalvexUltraTestStatus cx_status_block(const GuiCxUltraTestState& view) {
  CalvexUltraTestStatus status{};
  // Live seeds are there while a test runs.
  status.test_state =
      view.cx_live_seed_available != 0 && view.cx_test_state == CXULTRA_TEST_IDLE ? CXULTRA_TEST_RUNNING : view.cx_test_state;
  status.motor_type = view.cx_drive_index;
  status.completed_test_selected = view.cx_previous_run;
  status.loaded_from_log = view.cx_log_view;
  status.speed_alarm = view.cx_speed_alert;
  status.vacuum_alarm = view.cx_vacuum_alert;
  return status;
}

inline CalvexUltraTestRecord cx_record_block(const GuiCxUltraTestRecord& view) {
  CalvexUltraTestRecord record{};
  record.test_number = static_cast<uint32_t>(view.cx_current_test_id);
  record.test_end_time = static_cast<int32_t>(view.cx_run_time != 0 ? view.cx_run_time : view.cx_results_ready != 0);
  record.loss_per_acre = view.economic_loss;
  record.loss_good_threshold = view.economic_loss_good_threshold;
  record.motor_type = view.hide_target_and_torque != 0 ? 1 : 0;
  cx_copy_text(&record.customer_name, view.customer_texts[0]);
  cx_copy_text(&record.planter_name, view.customer_texts[1]);
  cx_copy_text(&record.memo, view.customer_texts[2]);
  cx_copy_text(&record.row, view.meter_row);
  cx_copy_text(&record.crop_name, view.seed_texts[0]);
  cx_copy_text(&record.seed_name, view.seed_texts[1]);
  cx_copy_text(&record.seed_description, view.seed_texts[2]);
  record.seeds_per_test = view.target_seed_count;
  record.meter_type = view.meter_type;
  record.cells_per_revolution = view.meter_number;
  record.row_spacing = view.row_spacing;
  record.population_set_point = view.target_population;
  cx_copy_text(&record.brush_setting, view.brush_text);
  cx_copy_text(&record.singulator_setting, view.singulator_text);
  cx_copy_text(&record.disk_setting, view.disk_text);
  cx_copy_text(&record.plate_setting, view.plate_text);
  record.meter_motor_torque = view.torque;
  record.rotational_speed = view.shaft_speed;
  record.ground_speed = view.meter_speed;
  record.ground_speed_target = view.target_speed;
  record.vacuum_output_pct = view.blower_speed;
  record.vacuum_level = view.vacuum;
  record.vacuum_target = view.target_vacuum;
  record.seed_release_index_0 = view.spacing_figures[0].middle;
  record.seed_release_index_1 = view.spacing_figures[0].bottom;
  record.good_spacing_0 = view.spacing_figures[1].middle;
  record.good_spacing_1 = view.spacing_figures[1].bottom;
  record.coefficient_of_precision_0 = view.spacing_figures[2].middle;
  record.coefficient_of_precision_1 = view.spacing_figures[2].bottom;
  record.seed_count = view.cx_seed_count;
  record.population = view.population;
  record.singulation = view.singulation;
  record.skips_count = view.skips_count;
  record.skips_pct = view.skips_percent;
  record.doubles_count = view.multiples_count;
  record.doubles_pct = view.multiples_percent;
  record.set_nominal_spacing_distance = view.cx_target_spacing;
  return record;
}


