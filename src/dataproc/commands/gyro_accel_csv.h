// The gyro and acceleration test's CSV log: a row of the test at a time,
// the first row of a run (seconds 0 or less) starting a new file with its
// title and column lines, every later row appended. Written on the data
// processing thread under the log's own lock.
#pragma once

#include <cstdint>

struct GyroAccelTestRow;

inline constexpr char kGyroAccelCsvPath[] = "./data/Orvane_Gyro_Acceleration_Test.csv";

// Writes the row; false when the file cannot be opened (the row is lost).
bool write_gyro_accel_csv(const GyroAccelTestRow& row);

// Copies the log, when it exists, into the drive's folder of the display
// with that serial number under its own name, holding the log's lock; the
// copy's result, true without a log.
bool gyro_accel_test_copy_csv_to_usb(uint32_t serial_number);
