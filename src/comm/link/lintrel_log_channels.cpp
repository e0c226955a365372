#include "comm/link/lintrel_log_channels.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "datalog/data_log_packet.h"
#include "datalog/logging_file.h"
#include "debuglog/debug_log.h"
#include "platform/clock_source.h"
#include "platform/local_time.h"
#include "util/string_printf.h"
#include "util/utc_time.h"

namespace Comm {
namespace {

constexpr int64_t kLogTimeLimitUs = 90'000'000;
constexpr int kAutomaticLogs = 4;

bool file_exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::tm local_calendar(int64_t wall_us) {
  const auto seconds = static_cast<std::time_t>(wall_us / 1'000'000);
  std::tm local{};
  local_time(seconds, &local);
  return local;
}

}  // namespace

LintrelLogChannels::LintrelLogChannels(Links links) : links_(std::move(links)) {}

LintrelLogChannels::~LintrelLogChannels() = default;

std::string LintrelLogChannels::lnm_log_file_name(int channel, const std::string& folder, bool automatic) const {
  std::string name;
  if (channel < 0 || channel >= kChannels) return name;
  if (automatic) {
    const char* base = kLintrelAutomaticLogNames[static_cast<std::size_t>(channel)];
    for (int number = 0; number < kAutomaticLogs; ++number) {
      string_printf(&name, "%s/%s_%d.csv", folder.c_str(), base, number);
      if (!file_exists(name)) break;
    }
    return name;
  }
  const std::tm today = local_calendar(links_.clock.wall_us());
  for (int counter = 0;; ++counter) {
    string_printf(&name, "%s/%s_%d-%02d-%02d_%03d.csv", folder.c_str(),
                  kLintrelManualLogNames[static_cast<std::size_t>(channel)], today.tm_year + 1900, today.tm_mon + 1,
                  today.tm_mday, counter);
    if (!file_exists(name)) return name;
  }
}

void LintrelLogChannels::start(int event_code) {
  for (int channel = 0; channel < kChannels; ++channel) lnm_logging_start(event_code, channel);
}

void LintrelLogChannels::lnm_logging_start(int event_code, int channel) {
  std::unique_ptr<ThreadComm::LoggingFile>& log = channels_[static_cast<std::size_t>(channel)];
  if (log != nullptr) {
    debug_printf(DLOG_TS "COMM: ignoring LNM logging request for LNM %d\n", links_.clock.wall_us(), channel);
    return;
  }
  if (!links_.field_selected()) return;
  // A refused field folder is logged where it is built; no file then.
  const std::optional<std::string> folder = links_.field_folder();
  if (!folder) return;
  debug_printf(DLOG_TS "COMM: enabling LNM logging for LNM %d\n", links_.clock.wall_us(), channel);
  const bool automatic = event_code > 0;
  // An automatic log starts empty: the number it takes may be an old log's.
  const int32_t flags = automatic ? (DATA_LOG_TRUNCATE | DATA_LOG_MONOTONIC_MS) : DATA_LOG_MONOTONIC_MS;
  log = ThreadComm::logging_in_open(lnm_log_file_name(channel, *folder, automatic), flags);
  ThreadComm::logging_in_write_line(*log, "");
  ThreadComm::logging_in_write_line(*log, format_iso8601_utc(links_.clock.wall_us()));
  ThreadComm::logging_in_write_line(*log, "Version: 2");
  if (automatic) {
    std::string line;
    string_printf(&line, "EventCode: %d", event_code);
    ThreadComm::logging_in_write_line(*log, line);
  }
  links_.attach(channel, log.get());
  start_us_ = links_.clock.monotonic_us();
}

void LintrelLogChannels::lnm_logging_stop() {
  for (int channel = 0; channel < kChannels; ++channel) {
    links_.attach(channel, nullptr);
    channels_[static_cast<std::size_t>(channel)].reset();
  }
  start_us_ = 0;
}

void LintrelLogChannels::check_time_limit() {
  if (start_us_ != 0 && links_.clock.monotonic_us() - start_us_ > kLogTimeLimitUs) lnm_logging_stop();
}

}  // namespace Comm
