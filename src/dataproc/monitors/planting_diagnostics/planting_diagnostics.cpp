/*
 * Builds the diagnostics message from a set of inputs and hands it to a replaceable sender, which
 * by default posts it over the companion link. The period and serial checks come first, so a
 * refused call builds nothing and leaves the timer alone.
 */
#include "dataproc/monitors/planting_diagnostics/planting_diagnostics.h"

#include "PlantingDiagData.pb.h"
#include "companion/protobuf_utils.h"
#include "dataproc/system_info/system_info_queries.h"
#include "options/options.h"
#include "util/string_printf.h"

namespace {

// Rounds to nearest by truncation, which holds for non-negative values.
uint32_t diag_rounded(float value) { return static_cast<uint32_t>(value + 0.5f); }

}  // namespace

PlantingDiagnostics::PlantingDiagnostics()
    : sender_([](const std::string& path, const veltrin::protobuf::PlantingDiagData& report) {
        veltrin::protobuf::utils::ProtobufUtils::sendPostRequest(path, report);
      }) {}

void PlantingDiagnostics::send_planting_diag(int64_t now_us, const PlantingDiagInputs& in) {
  // An elapsed time of exactly one period still waits.
  if (last_report_us_ && now_us - *last_report_us_ <= kReportPeriodUs) return;
  if (in.serial_number < first_display_serial(opt::omap != 0) || in.serial_number > kDisplaySerialLast) return;
  veltrin::protobuf::PlantingDiagData report;
  auto* system = report.mutable_system();
  system->set_time(in.wall_seconds);
  system->set_disk_total_size(in.disk_total_bytes);
  // Sent in tenths of a percent: 45.67 becomes 457.
  system->set_disk_space_used_pct_x10(diag_rounded(in.disk_used_percent * 10.0f));
  auto* gps = report.mutable_gps();
  gps->set_comm_quality_pct(diag_rounded(in.gps_comm_quality_percent));
  for (const uint8_t rate : in.sentence_rates) gps->add_nmea_message_frequency(rate);
  auto* clm = report.mutable_clm();
  clm->set_firmware_version_major(in.accessory_versions[0]);
  clm->set_firmware_version_minor(in.accessory_versions[1]);
  clm->set_firmware_version_revision(in.accessory_versions[2]);
  clm->set_hardware_version_major(in.accessory_versions[3]);
  std::string path;
  string_printf(&path, "/orvane/diag/%d", static_cast<int>(in.serial_number));
  sender_(path, report);
  // Stored after the sender returns, whatever became of the request, so the next attempt waits a
  // full period.
  last_report_us_ = now_us;
}
