// The rows of the test log table: one per stored run of the GUI data
// model's index, in ascending test number, read through a cursor that
// walks the ordered index one entry per neighbouring row.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "config/test_stand/test_stand_settings.h"
#include "gui/selection_window/selection_window_source.h"
#include "packets/gui_live_records.h"

namespace Gui {

// Local time as "%b %d %Y\n%H:%M:%S".
std::string cx_log_date_text(int32_t seconds_since_1970);

class CXUltraLogSource final : public SelectionWindowSource {
 public:
  using Index = std::map<int32_t, CalvexUltraTestSummary>;

  // Binds the index and settings and puts the cursor on the first entry.
  void bind(const Index* index, const veltrin::config::CalvexUltraSettings* settings);
  void rewind();

  int32_t row_count() override;
  void cell(SelectionCell& out, int32_t row, int32_t column) override;

 private:
  const CalvexUltraTestSummary* entry_at(int32_t row);

  const Index* index_ = nullptr;
  const veltrin::config::CalvexUltraSettings* settings_ = nullptr;
  int32_t position_ = -1;
  Index::const_iterator cursor_;
};

}  // namespace Gui
