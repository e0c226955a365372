// The seed data screen (window 8): each row's seed-tube count since the
// last reset, four rows to a line; Enter ("Reset") asks the data
// processing thread to reset the seed counters, without a question. GTK
// thread only.
#pragma once

#include <cstdint>

#include "gui/test_stand/section_list_config_screen.h"

namespace Gui {

class SeedCounterProducer;

class SeedDiagnosticsScreen final : public SectionListConfigScreen {
 public:
  explicit SeedDiagnosticsScreen(int32_t window_id);

  void browse_enter() override;

  SeedCounterProducer& counters() { return *counters_; }

 private:
  SeedCounterProducer* counters_;
};

// Posts the system command that resets the seed counters.
void post_seed_counter_reset();

}  // namespace Gui
