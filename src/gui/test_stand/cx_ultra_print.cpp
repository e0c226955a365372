/*
 * Keeps the list of test records for the print preview, at most one entry per test number.
 * add_test and a real change in update_test post a notice to the GUI inbox; the other changes post
 * none. A new print format can shrink the list through trim, whereas add_test itself does not
 * check limit().
 */
#include "gui/test_stand/cx_ultra_print.h"

#include <algorithm>

#include "packets/gui_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr uint8_t kSummaryPrintFormat = 1;
constexpr std::size_t kSummaryEntries = 14;
constexpr std::size_t kFullEntries = 4;

void post_print_changed() {
  auto* packet = static_cast<int32_t*>(ThreadComm::gui_in_alloc(sizeof(int32_t)));
  *packet = GUI_DATA_IN_CXULTRA_PRINT_CHANGED;
  ThreadComm::gui_in_post(packet);
}

}  // namespace

std::size_t CXUltraPrint::limit() const {
  return settings_.print_format == kSummaryPrintFormat ? kSummaryEntries : kFullEntries;
}

std::vector<CalvexUltraTestRecord>::iterator CXUltraPrint::find_test(uint32_t test_number) {
  return std::find_if(entries_.begin(), entries_.end(),
                      [test_number](const CalvexUltraTestRecord& entry) { return entry.test_number == test_number; });
}

// Drops from the end, so the records added first stay: nine entries under the summary format
// become the first four when the format changes.
void CXUltraPrint::trim() {
  if (entries_.size() > limit()) entries_.resize(limit());
}

void CXUltraPrint::update_config(const veltrin::config::CalvexUltraSettings& settings) {
  settings_ = settings;
  trim();
}

void CXUltraPrint::update_test(const CalvexUltraTestRecord& record) {
  const auto same = find_test(record.test_number);
  // An unlisted test number is ignored, and an equal record posts nothing.
  if (same == entries_.end() || *same == record) return;
  *same = record;
  post_print_changed();
}

int CXUltraPrint::add_test(const CalvexUltraTestRecord& record) {
  if (find_test(record.test_number) != entries_.end()) return 0;
  entries_.push_back(record);
  post_print_changed();
  return 1;
}

void CXUltraPrint::delete_test(int32_t test_number) {
  std::erase_if(entries_, [test_number](const CalvexUltraTestRecord& entry) {
    return entry.test_number == static_cast<uint32_t>(test_number);
  });
}

void CXUltraPrint::clear_tests() { entries_.clear(); }
