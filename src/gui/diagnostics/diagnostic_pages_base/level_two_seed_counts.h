// The seed counts of the seed data, SRM and Vellox pages: the count text,
// the reset command, a module's seed sensor kind and whether it reports
// counts, and whether any listed row has counted a seed. GTK thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Gui {

class ConfigDiagnosticInfo;
class GuiDataImpl;
struct GuiDisplayData;

// From here on a drawing resets the counts (once per drawing).
inline constexpr uint32_t kSeedCountResetLimit = 999999;

// "%u", with a thousands separator from 1000.
std::string seed_count_text(uint32_t count);
// The row's count (0..53; 0 otherwise).
uint32_t row_seed_count(const GuiDisplayData& live, int row);
// The seed sensor kind (bits 57 to 60) of the module's record in the device
// table the modules last reported; 0 without a table or for a slot outside
// 0..54.
int module_seed_sensor_kind(const GuiDataImpl& data, int module);
// That record names a seed sensor kind: the module reports seed counts.
bool module_reports_seed_counts(const GuiDataImpl& data, int module);
// Command 8 resetting the seed counter.
void reset_seed_counts();

// The counts shown by one drawing: one of them at kSeedCountResetLimit or
// above resets the counters once, when the drawing is done. Counts read
// outside a drawing (the texts log) reset nothing.
class SeedCountReset {
 public:
  void drawing_started() { due_ = false; }
  void shown(uint32_t count) { due_ = due_ || count >= kSeedCountResetLimit; }
  void drawing_done() {
    if (due_) reset_seed_counts();
    due_ = false;
  }

 private:
  bool due_ = false;
};

// Some location present for the system type whose planter row passes
// valid_row has counted a seed.
bool any_row_counted(const ConfigDiagnosticInfo& diag, const GuiDisplayData& live, int system_type,
                     const std::function<bool(int)>& valid_row);

}  // namespace Gui
