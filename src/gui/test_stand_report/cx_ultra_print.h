// The test stand's printed report: the runs the operator added, in the
// order added, the settings that choose its format and header, its file
// name, and the page drawn on any cairo context. Every change stamps the
// list and posts GUI_DATA_IN_CXULTRA_PRINT_CHANGED. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "config/test_stand/test_stand_settings.h"
#include "packets/gui_live_records.h"
#include "platform/clock.h"

class CXUltraPrint {
 public:
  CXUltraPrint() = default;
  ~CXUltraPrint();
  CXUltraPrint(const CXUltraPrint&) = delete;
  CXUltraPrint& operator=(const CXUltraPrint&) = delete;

  // Keeps the settings; drops the runs beyond a lowered page limit.
  void update_config(const veltrin::config::CalvexUltraSettings& settings);
  // Replaces the listed run of the record's test number when it differs.
  void update_test(const CalvexUltraTestRecord& record);
  // Appends the record unless its test number is listed: 1 when added, 0
  // when listed. The caller keeps the list within the page limit.
  int add_test(const CalvexUltraTestRecord& record);
  void delete_test(int32_t test_number);
  // The run at index; nothing outside the list.
  void remove_test(int32_t index);
  // 0 for an empty list, else 1.
  int clear_tests();

  // 14 in the summary format, else 4.
  int tests_per_page() const;
  int test_count() const { return static_cast<int>(entries_.size()); }
  std::size_t limit() const { return static_cast<std::size_t>(tests_per_page()); }
  TimePair change_stamp() const { return change_stamp_; }
  const std::vector<CalvexUltraTestRecord>& entries() const { return entries_; }
  const veltrin::config::CalvexUltraSettings& settings() const { return settings_; }

  // The report's file name without folder and extension, from the first
  // run, or "CalvexUltra_<yyyymmdd>" of the local date for an empty list.
  std::string file_name() const;
  // Debug lines about the record before it is drawn.
  void check_test(CalvexUltraTestRecord* record) const;
  // The page at 38 units per inch; nothing for a null surface.
  void draw_preview(cairo_surface_t* surface);
  // The page, 8.5 x 11 inches at units_per_inch.
  void draw(cairo_t* cr, int units_per_inch);

 private:
  void notify_changed();
  std::vector<CalvexUltraTestRecord>::iterator find_test(uint32_t test_number);

  veltrin::config::CalvexUltraSettings settings_;
  std::vector<CalvexUltraTestRecord> entries_;
  TimePair change_stamp_{};
  cairo_surface_t* logo_ = nullptr;
  bool logo_loaded_ = false;
};

// The report name of the runs listed (the first decides) on the date.
std::string cx_ultra_report_name(const std::vector<CalvexUltraTestRecord>& entries, const std::tm& today);
