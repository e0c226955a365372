// The text of the field counters file: "key=value" lines in a fixed key
// order; doubles with six significant digits, tank levels with nine.
#pragma once

#include <string>
#include <string_view>

#include "dataproc/field_summary/counter_records.h"

inline constexpr char kCountersFilePath[] = "./data/counters.txt";

std::string counters_file_text(const CounterFileValues& values);
// At most 100 lines of at most 99 characters; unknown keys, comments and
// lines without "=" are skipped; malformed values read as 0.
CounterFileValues parse_counters_file(std::string_view text);
