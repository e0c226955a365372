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
class DataLogHandle;

namespace Comm {

class LintrelLogChannels final : public LintrelLogs {
public:
  struct Links {
    ClockSource &clock;
    std::function<bool()> field_selected;
    std::function<std::optional<std::string>()>
        field_folder; // field_folder_path(comm)
    // Sets the logging flag (writer != null) and history sink of LNM
    // #channel+1.
    std::function<void(int channel, DataLogHandle *writer)> attach;
  };

  explicit LintrelLogChannels(Links links);
  ~LintrelLogChannels() override;

  void start(int event_code) override;
  void stop() override;
  void check_time_limit() override;

  // The file name of channel for folder (a "./data/<field>" path); automatic
  // when event_code > 0.
  std::string lnm_log_file_name(int channel, const std::string &folder,
                                bool automatic) const;

private:
  static constexpr int kChannels = 2;

  void start_channel(int event_code, int channel);

  Links links_;
  std::array<std::unique_ptr<DataLogHandle>, kChannels> channels_;
  int64_t start_us_ = 0;
};

} // namespace Comm
