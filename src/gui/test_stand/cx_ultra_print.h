// The print preview of the seed-meter test stand: the test records the
// operator added, in the order added, at most 14 with the summary print
// format and 4 otherwise. GTK thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/test_stand_settings.h"
#include "packets/gui_live_records.h"

class CXUltraPrint {
 public:
  // Keeps the settings and drops the entries beyond the new limit.
  void update_config(const veltrin::config::CalvexUltraSettings& settings);
  // Replaces the entry of the record's test number when it differs; posts
  // GUI_DATA_IN_CXULTRA_PRINT_CHANGED when the preview changed.
  void update_test(const CalvexUltraTestRecord& record);
  // Appends the record unless its test number is listed: 1 when added, 0
  // when listed. The caller keeps the list within the limit.
  int add_test(const CalvexUltraTestRecord& record);
  void delete_test(int32_t test_number);
  void clear_tests();

  const std::vector<CalvexUltraTestRecord>& entries() const { return entries_; }
  std::size_t limit() const;

 private:
  void trim();
  std::vector<CalvexUltraTestRecord>::iterator find_test(uint32_t test_number);

  veltrin::config::CalvexUltraSettings settings_;
  std::vector<CalvexUltraTestRecord> entries_;
};
