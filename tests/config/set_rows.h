// Test helper: the indexes of the rows set in a row flag list.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <vector>

inline std::vector<int> set_rows(const google::protobuf::RepeatedField<bool>& flags) {
  std::vector<int> rows;
  for (int i = 0; i < flags.size(); ++i) {
    if (flags.Get(i)) rows.push_back(i);
  }
  return rows;
}

// The rows first, first + step, ... up to last.
inline std::vector<int> row_range(int first, int last, int step = 1) {
  std::vector<int> rows;
  for (int row = first; row <= last; row += step) rows.push_back(row);
  return rows;
}
