// The PERF lines and the performance message.
#include "profiling/perf_stats.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "FieldMapData.pb.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

// The counters are 64 bits wide and the message fields 32, so larger values stick at the maximum
// instead of wrapping.
uint32_t clamped_u32(uint64_t value) {
  return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

void write_perf_line(const std::string& text) {
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str());
}

}  // namespace

PerfStats::PerfStats(std::string task_folder) : task_folder_(std::move(task_folder)) {}

void PerfStats::scan_tasks() {
  if (opt::d_thread_perf == 0) return;
  std::error_code error;
  // The error-code forms keep a missing folder, or a task folder that cannot be read, from
  // throwing; the scan just ends with the tasks found so far.
  for (std::filesystem::directory_iterator it(task_folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string id = it->path().filename().string();
    // An id already in the map keeps its existing object; a new one is built only for an unseen
    // id.
    tasks_.try_emplace(id, id);
  }
}

// Counts add up across calls while the longest frame keeps the maximum, until report() has put
// them into a message.
void PerfStats::add_comm_stats(const CommHealthCounts& counts) {
  long_frames_ += counts.long_frames;
  longest_frame_ms_ = std::max(longest_frame_ms_, counts.longest_frame_ms);
  gps_packets_dropped_ += counts.gps_packets_dropped;
  motor_command_packets_dropped_ += counts.motor_command_packets_dropped;
}

void PerfStats::report(const DiskUsage& disk, veltrin::protobuf::PerformanceData* message) {
  if (report_count_ >= kReportsPerHeader) report_count_ = 0;
  // The header precedes the first report and then one in every kReportsPerHeader, as the count
  // wraps to 0 above.
  if (report_count_++ == 0) write_header();
  write_values();
  // Without a message the communication counters are kept, so they carry over into the next report
  // that has one.
  if (message != nullptr) {
    fill_message(disk, *message);
    long_frames_ = 0;
    longest_frame_ms_ = 0;
    gps_packets_dropped_ = 0;
    motor_command_packets_dropped_ = 0;
  }
  // Must follow fill_message(), which puts both the current and the previous disk figures into the
  // sample.
  disk_prev_ = disk_now_;
}

void PerfStats::write_header() const {
  std::string text;
  total_.append_header(text);
  // write_values() walks the same map in the same order, so each value lines up with its heading.
  // A task added between headers shifts the columns until the next header is written.
  for (const auto& [id, task] : tasks_) {
    text += ';';
    task.append_header(text);
  }
  write_perf_line(text);
}

void PerfStats::write_values() const {
  std::string text;
  total_.append_values(text);
  for (const auto& [id, task] : tasks_) {
    text += ';';
    task.append_values(text);
  }
  write_perf_line(text);
}

void PerfStats::fill_message(const DiskUsage& disk, veltrin::protobuf::PerformanceData& message) const {
  PerformanceSample sample;
  total_.fill_sample(sample);
  sample.long_frames = clamped_u32(long_frames_);
  sample.longest_frame_ms = longest_frame_ms_;
  sample.gps_packets_dropped = clamped_u32(gps_packets_dropped_);
  sample.motor_packets_dropped = clamped_u32(motor_command_packets_dropped_);
  sample.disk_usage_fraction = disk.used_fraction;
  sample.disk_size_bytes = disk.size_bytes;
  sample.disk = disk_now_;
  sample.previous_disk = disk_prev_;
  build_performance_data(sample, message);
}
