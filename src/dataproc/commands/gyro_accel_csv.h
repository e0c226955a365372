// The gyro and acceleration test's CSV file: a header line and one line
// per sample, written through the data logging thread.
#pragma once

struct GyroAccelTestData;

inline constexpr char kGyroAccelCsvPath[] = "./data/Orvane_Gyro_Acceleration_Test.csv";

// Replaces the file with the data's samples (at most kGyroAccelSamplesMax;
// a negative count writes none).
void write_gyro_accel_csv(const GyroAccelTestData& data);
