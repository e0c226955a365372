// The data logs of the first two Lintrel modules: one file per module
// under the selected field's folder, automatic (numbered 0 to 3, for an
// event) or manual (dated), ended after 90 seconds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "comm/link/link_services.h"

class ClockSource;
namespace ThreadComm {
class LoggingFile;
}  // namespace ThreadComm

namespace Comm {

// The base names of the log files of LNM #1 and LNM #2.
inline constexpr std::array<const char*, 2> kLintrelAutomaticLogNames = {"auto_lnm_log_data", "auto_lnm2_log_data"};
inline constexpr std::array<const char*, 2> kLintrelManualLogNames = {"lnm_log_data", "lnm2_log_data"};

class LintrelLogChannels final : public LintrelLogs {
 public:
  struct Links {
    ClockSource& clock;
    std::function<bool()> field_selected;
    std::function<std::optional<std::string>()> field_folder;  // field_folder_path(comm)
    // Sets the logging flag (writer != null) and the history sink of LNM #(channel + 1).
    std::function<void(int channel, ThreadComm::LoggingFile* writer)> attach;
  };

  explicit LintrelLogChannels(Links links);
  ~LintrelLogChannels() override;

  void start(int event_code) override;
  void lnm_logging_stop() override;
  void check_time_limit() override;

  // The file name of channel (0 or 1, else empty) in folder (a "./data/<field>"
  // path): an automatic log takes the first free number 0 to 3, else 3; a
  // manual log the first free counter of today's local date.
  std::string lnm_log_file_name(int channel, const std::string& folder, bool automatic) const;

 private:
  static constexpr int kChannels = 2;

  void lnm_logging_start(int event_code, int channel);

  Links links_;
  std::array<std::unique_ptr<ThreadComm::LoggingFile>, kChannels> channels_;
  int64_t start_us_ = 0;
};

}  // namespace Comm
