// The text of the field counters file: "key=value" lines in a fixed key
// order; doubles with six significant digits, tank levels with nine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dataproc/field_summary/files/counter_records.h"

inline constexpr char kCountersFilePath[] = "./data/counters.txt";

std::string counters_file_text(const CounterFileValues& values);
// At most 100 lines of at most 99 characters; unknown keys, comments and
// lines without "=" are skipped; malformed values read as 0. So do damaged
// ones: not finite, an integer beyond 32 bits, or a negative figure other
// than a tank level; their keys go to damaged_keys (when given), each once.
CounterFileValues parse_counters_file(std::string_view text, std::vector<std::string_view>* damaged_keys = nullptr);
