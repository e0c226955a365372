// The gyro and acceleration test's CSV log: a row of the test at a time,
// the first row of a run (seconds 0 or less) starting a new file with its
// title and column lines, every later row appended. Written on the data
// processing thread under the log's own lock.
#pragma once

struct GyroAccelTestRow;

inline constexpr char kGyroAccelCsvPath[] = "./data/Orvane_Gyro_Acceleration_Test.csv";

// Writes the row; false when the file cannot be opened (the row is lost).
bool write_gyro_accel_csv(const GyroAccelTestRow& row);
