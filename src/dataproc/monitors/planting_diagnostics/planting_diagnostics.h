// The planting diagnostics report: every ten minutes the display tells the
// companion application its clock, data-disk use, GPS link quality and
// sentence rates and the accessory module's versions, as the body of a
// POST to "/orvane/diag/<serial>". Only displays numbered 8,200,000 to
// 8,299,999 report (from 8,220,000 with the option omap). Owned by the
// data processing thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "packets/gps_status_block.h"

namespace veltrin::protobuf {
class PlantingDiagData;
}

struct PlantingDiagInputs {
  uint32_t serial_number = 0;
  int64_t wall_seconds = 0;
  uint64_t disk_total_bytes = 0;
  float disk_used_percent = 0.0f;
  float gps_comm_quality_percent = 0.0f;
  std::array<uint8_t, kGpsSentenceKinds> sentence_rates{};
  // Firmware major, minor, revision and hardware major.
  std::array<uint8_t, 4> accessory_versions{};
};

class PlantingDiagnostics {
 public:
  static constexpr int64_t kReportPeriodUs = 600'000'000;
  using Sender = std::function<void(const std::string& path, const veltrin::protobuf::PlantingDiagData& report)>;

  // Sends through the companion link's POST requests.
  PlantingDiagnostics();
  explicit PlantingDiagnostics(Sender sender) : sender_(std::move(sender)) {}

  // From the one-minute step, with the program's monotonic time.
  void send_planting_diag(int64_t now_us, const PlantingDiagInputs& in);

 private:
  Sender sender_;
  // None before the first report, which is due at once.
  std::optional<int64_t> last_report_us_;
};
