// The fields of one line of a test-log CSV file: each either a double-quoted
// text (inner quotes doubled) followed by a comma, or the text up to the
// next comma, or the rest of the line; trimmed, a quoted one without its
// quotes and with its doubled quotes single again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> split_test_log_csv_line(std::string_view line);
