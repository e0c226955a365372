#include "dataproc/commands/gyro_accel_csv.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "datalog/data_log_packet.h"
#include "datalog/logging_file.h"
#include "packets/data_proc_packets.h"

void write_gyro_accel_csv(const GyroAccelTestData& data) {
  std::string text = "time_s, accel_x, accel_y, accel_z, gyro_x, gyro_y, gyro_z\n";
  const int32_t count = std::clamp(data.count, 0, kGyroAccelSamplesMax);
  for (int32_t i = 0; i < count; ++i) {
    const GyroAccelSample& sample = data.samples[static_cast<std::size_t>(i)];
    char line[384];
    std::snprintf(line, sizeof(line), "%.3f, %.3f, %.3f, %.3f, %.3f, %.3f, %.3f\n", sample.time_s, sample.accel[0],
                  sample.accel[1], sample.accel[2], sample.gyro[0], sample.gyro[1], sample.gyro[2]);
    text += line;
  }
  const std::unique_ptr<ThreadComm::LoggingFile> file =
      ThreadComm::logging_in_open(kGyroAccelCsvPath, DATA_LOG_TRUNCATE);
  ThreadComm::logging_in_write_text(*file, text, false);
}
