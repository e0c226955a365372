// The swath clutch calibration's sample histories and their CSV file: one
// column pair (delay ms, meter rev/s) per history, the planter's starts and
// stops first, then each row's starts and each row's stops, oldest sample
// on the first data line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "dataproc/monitors/calibrations/clutch_delay_samples.h"

inline constexpr int kClutchCalRows = 54;
inline constexpr int kPlanterHistorySamples = 756;
inline constexpr int kRowHistorySamples = 60;
inline constexpr const char* kClutchCalFile = "./data/Orvane_SwathClutchCal.csv";

struct ClutchHistories {
  ClutchSampleQueue planter_starts;
  ClutchSampleQueue planter_stops;
  std::array<ClutchSampleQueue, kClutchCalRows> row_starts;
  std::array<ClutchSampleQueue, kClutchCalRows> row_stops;

  // Drops the oldest samples beyond the history sizes.
  void trim();
};

// The file's text: columns up to the highest row with a sample.
std::string clutch_cal_csv_text(const ClutchHistories& histories);

// Appends the samples of the text to histories. Lines of any length are
// read; a line whose field count differs from the header's, a cell that does
// not start with a digit and columns of rows beyond 54 are left out. False,
// with the message in *error and histories untouched, when the header is
// missing or holds no field.
bool parse_clutch_cal_csv(std::string_view text, ClutchHistories& histories, std::string* error);

// Reads the file at path into histories; the message, when it fails.
std::string load_clutch_cal_file(const std::string& path, ClutchHistories& histories);
// Hands the text to the field-map writer, which replaces the file.
void save_clutch_cal_file(const ClutchHistories& histories);
