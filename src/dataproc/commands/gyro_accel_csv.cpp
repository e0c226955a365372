/*
 * Writes the test's rows into one CSV file and exports that file. Both functions hold the same
 * mutex while they work, so an export cannot pick up a half-written row. The file is opened and
 * closed for each row, so no handle is kept between calls.
 */
#include "dataproc/commands/gyro_accel_csv.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "dataproc/health_checks/health_check_csv.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"

namespace {

// The text brings its own comma, since the row format has none after %s. An unknown stage yields a
// bare comma: an empty cell that keeps the later columns in place.
const char* gyro_csv_stage_text(int32_t stage) {
  switch (stage) {
    case 0: return "idle,";
    case 1: return "straight,";
    case 2: return "right,";
    case 3: return "left,";
    case 4: return "pass,";
    case 5: return "fail,";
    default: return ",";
  }
}

std::mutex& gyro_csv_mutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

bool write_gyro_accel_csv(const GyroAccelTestRow& row) {
  const std::lock_guard<std::mutex> lock(gyro_csv_mutex());
  // Written as a negated comparison so that a NaN also starts a new file: 0.0 starts one, 0.1
  // appends.
  const bool new_file = !(row.seconds > 0.0f);
  if (new_file) std::remove(kGyroAccelCsvPath);
  // Mode "a" creates a missing file, so a later row is still kept then, but without the title and
  // column lines.
  std::FILE* file = std::fopen(kGyroAccelCsvPath, new_file ? "w" : "a");
  if (file == nullptr) {
    if (opt::d_gyro_offset != 0 || opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS "GyroAccelerometerTestScreen::gyro_accel_test_write_csv_data returning because fopen failed\n",
                   get_current_time_us());
    }
    return false;
  }
  if (new_file) {
    const std::string date = csv_date_text(get_current_time_us() / kMicrosecondsPerSecond, get_monotonic_time_us());
    std::fprintf(file, "[Gyro/Acceleration Health Check %s]\n", date.c_str());
    std::fputs("Seconds After Test Start,Test Stage,Radar Speed In MPH,GPS Speed In MPH,GPS Heading In Degrees,"
               "Gyro Heading In Degrees,Gyro Turn Rate In Degrees/Second,Forward Acceleration In Gs\n",
               file);
  }
  std::fprintf(file, "%.3f,%s%.1f,%.1f,%.1f,%.1f,%.1f,%.3f\n", static_cast<double>(row.seconds),
               gyro_csv_stage_text(row.stage), static_cast<double>(row.radar_speed_mph),
               static_cast<double>(row.gps_speed_mph), static_cast<double>(row.gps_heading),
               static_cast<double>(row.gyro_heading), static_cast<double>(row.gyro_turn_rate),
               static_cast<double>(row.forward_acceleration));
  std::fclose(file);
  return true;
}

bool gyro_accel_test_copy_csv_to_usb(uint32_t serial_number) {
  const std::lock_guard<std::mutex> lock(gyro_csv_mutex());
  // Paths and names are paired by position, and the count passed below must match their length.
  constexpr const char* kPaths[] = {kGyroAccelCsvPath};
  constexpr const char* kNames[] = {"Orvane_Gyro_Acceleration_Test.csv"};
  return export_existing_files(kPaths, kNames, 1, serial_number);
}
