/*
 * Fills the cells of the test log table from an ordered map it does not own. bind sets the map and
 * settings, entry_at moves the cursor to the wanted row, and cell formats that run's fields.
 * cursor_ and position_ move together, and position_ is -1 while the cursor points at no entry;
 * after the map changes, rewind must run before the next read.
 */
#include "gui/test_stand/cx_ultra_log_source.h"

#include <cstring>
#include <ctime>

#include "gui/test_stand_report/cx_ultra_report_pages.h"
#include "platform/local_time.h"

namespace Gui {

std::string cx_log_date_text(int32_t seconds_since_1970) {
  const std::time_t when = seconds_since_1970;
  std::tm local{};
  if (!local_time(when, &local)) return {};
  char text[64];
  return std::strftime(text, sizeof text, "%b %d %Y\n%H:%M:%S", &local) > 0 ? text : "";
}

void CXUltraLogSource::bind(const Index* index, const veltrin::config::CalvexUltraSettings* settings) {
  index_ = index;
  settings_ = settings;
  rewind();
}

void CXUltraLogSource::rewind() {
  position_ = -1;
  if (index_ == nullptr || index_->empty()) return;
  cursor_ = index_->begin();
  position_ = 0;
}

int32_t CXUltraLogSource::row_count() { return index_ != nullptr ? static_cast<int32_t>(index_->size()) : 0; }

// The range check keeps the cursor inside the map. A map has no access by position, so the cursor
// walks from where it stands: going from row 3 to row 5 takes two steps forward, and returning
// takes two steps back.
const CalvexUltraTestSummary* CXUltraLogSource::entry_at(int32_t row) {
  if (index_ == nullptr || row < 0 || row >= row_count()) return nullptr;
  if (position_ < 0) rewind();
  while (position_ < row) {
    ++cursor_;
    ++position_;
  }
  while (position_ > row) {
    --cursor_;
    --position_;
  }
  return &cursor_->second;
}

void CXUltraLogSource::cell(SelectionCell& out, int32_t row, int32_t column) {
  out = SelectionCell{};
  const CalvexUltraTestSummary* entry = entry_at(row);
  if (entry == nullptr) return;
  out.value = entry->test_number;
  const uint8_t metric = settings_ != nullptr ? settings_->spacing_metric : 0;
  const float spacing = metric == 1   ? entry->coefficient_of_precision
                        : metric == 2 ? entry->good_spacing
                                      : entry->seed_release_index;
  switch (column) {
    case 0:
      out.text = std::to_string(entry->test_number);
      break;
    case 1:
      out.text = cx_log_date_text(entry->test_end_time);
      break;
    case 2:
      out.text = cx_percentage_text(entry->singulation);
      out.suffix = "%";
      break;
    case 3:
      out.text = std::to_string(entry->skips_count);
      break;
    case 4:
      out.text = std::to_string(entry->doubles_count);
      break;
    case 5:
      out.text = cx_spacing_text(spacing);
      if (spacing >= 0.0f) out.suffix = "%";
      break;
    case 6:
      // strnlen stops at the array's end, so a name that fills the whole array without a
      // terminator is not read past it.
      out.text.assign(entry->customer_name.data(), strnlen(entry->customer_name.data(), entry->customer_name.size()));
      break;
    default:
      break;
  }
}

}  // namespace Gui
