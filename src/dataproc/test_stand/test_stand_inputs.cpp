/*
 * Takes one snapshot of what the test stand needs from outside, so that its processing works on
 * plain values instead of reading the configuration itself. The stand's settings, the active crop
 * with its first hybrid, the display's system information and two clock readings are copied into
 * one structure returned by value.
 */
#include "dataproc/test_stand/test_stand_inputs.h"

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/change_set/config_ref.h"
#include "config/display/display_config.h"
#include "config_manager/test_stand_ops.h"
#include "dataproc/system_info/system_info_data.h"
#include "platform/clock.h"

TestStandInputs test_stand_inputs(const veltrin::config::ConfigRef& config, const system_info_data& info) {
  TestStandInputs in;
  ThreadComm::calvex_ultra_settings(&in.settings);
  const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(config.config());
  // A crop without hybrids falls back to the default message, whose fields read as empty or 0, so
  // the seed name and description need no separate case.
  const veltrin::config::PlanterConfig_Crop_SeedHybrid& hybrid =
      crop.seed_hybrid_size() > 0 ? crop.seed_hybrid(0) : veltrin::config::PlanterConfig_Crop_SeedHybrid::default_instance();
  in.crop.name = crop.ryzel().name();
  in.crop.seed_name = hybrid.ryzel().name();
  // The display's unit setting is applied here, so the text is already in pounds or kilograms when
  // it reaches the record.
  in.crop.seed_description = format_seed_description(hybrid.seeds_per_pound(), hybrid.shape(), display_units_metric());
  in.crop.moderate_misplacement_threshold = crop.moderate_misplacement_threshold();
  in.crop.severe_misplacement_threshold = crop.severe_misplacement_threshold();
  in.crop.loss_good_threshold = crop.loss_good_threshold();
  CalvexCropFigures& figures = in.crop.figures;
  figures.averaging_window_size = static_cast<int32_t>(crop.averaging_window_size());
  figures.ear_loss_per_skip = crop.ear_loss_per_skip();
  figures.ear_loss_per_double = crop.ear_loss_per_double();
  figures.ear_loss_per_severe_misplacement = crop.ear_loss_per_severe_misplacement();
  figures.ear_loss_per_moderate_misplacement = crop.ear_loss_per_moderate_misplacement();
  figures.ears_per_bushel = crop.ears_per_bushel();
  figures.price_per_bushel = crop.price_per_bushel();
  in.display.drive_usage_percent = info.storage_used_percent;
  in.display.hardware_version = info.hardware_version;
  in.display.serial_number = info.serial_number;
  in.now_us = get_monotonic_time_us();
  // Whole seconds, the fraction cut off: 1,700,000,000,900,000 microseconds give 1,700,000,000.
  // Unlike now_us, this clock can jump when the system time is set, so intervals belong to now_us.
  in.wall_seconds = get_current_time_us() / 1'000'000;
  return in;
}
