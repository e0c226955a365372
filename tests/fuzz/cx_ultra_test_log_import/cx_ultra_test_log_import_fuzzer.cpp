// The test stand's log import on any bytes: the file is read into a fresh
// log, every stored run lies within the ranges its columns accept, and the
// line splitter and value readers stay within their texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dataproc/test_stand/test_log_columns.h"
#include "dataproc/test_stand/test_log_csv_line.h"
#include "dataproc/test_stand/test_stand.h"
#include "dataproc/test_stand/test_stand_outputs.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// The outputs the test stand is given: notices are dropped and targets are constants, so a run
// depends on the imported bytes alone.
class QuietOutputs : public TestStandOutputs {
 public:
  void show_popup(const char*) override {}
  void set_clock(int64_t) override {}
  void set_test_number(uint32_t) override {}
  float step_ground_speed_target(int32_t, float) override { return 0.5F; }
  float step_vacuum_target(int32_t) override { return 1.0F; }
  int32_t step_blower_manual_target(int32_t) override { return 0; }
  void set_dashboard_tile(int32_t, int32_t, int32_t) override {}
  void publish_transfer_command(int32_t, int32_t, int32_t, bool) override {}
};

void check_run(const CalvexUltraTestSummary& run) {
  if (run.test_number <= 0 || run.test_number > 10'000'000) std::abort();
  // The name's last character must be the terminator, even when the imported text is longer than
  // the field.
  if (run.customer_name.back() != '\0') std::abort();
  // Written as a negated range so that a NaN aborts too: it fails both comparisons, while "below 0
  // or above 100" would let it through.
  if (!(run.singulation >= 0 && run.singulation <= 100)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Folder, outputs and test stand are set up once and serve every input; the stand is given a
  // pointer to outputs, so that object has to be static.
  static const fuzz::ScratchFolder folder;
  static QuietOutputs outputs;
  static const bool started = [] {
    calvex_ultra_reset_test_stand(folder.path() + "/data", &outputs);
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    return calvex_ultra_test_stand().log.open({});
  }();
  if (!started) fuzz::fail_setup("opening the test log");

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Without a newline, find returns npos and the whole text is the line.
  const std::string line(text.substr(0, text.find('\n')));
  for (const std::string& field : split_test_log_csv_line(line)) {
    if (field.size() > line.size()) std::abort();
    CalvexUltraTestRecord record{};
    // Each field is tried against every column, not just its own, so number readers also meet
    // plain text.
    for (const TestLogColumn& column : test_log_columns()) parse_test_log_value(column, field, &record);
  }

  folder.write("import.csv", data, size);
  std::string message;
  // Import must succeed and leave a message for any content, an empty file included.
  if (!calvex_ultra_import_log(folder.path() + "/import.csv", &message) || message.empty()) std::abort();
  for (const auto& [number, run] : calvex_ultra_test_summaries()) {
    if (number != run.test_number) std::abort();
    check_run(run);
  }
  // The log outlives this call, so it is emptied for the next input.
  if (!calvex_ultra_clear_log(0, 0, nullptr)) std::abort();
  fuzz::drain_debug_log();
  return 0;
}
