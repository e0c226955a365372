// What the Tessik Connector driver shows the GUI: the new seeds and the
// row status of each cycle. The link installs the sink that posts them to
// the GUI inbox (comm/link/tk_gui_post.h); without one nothing is shown.
#pragma once

#include <array>
#include <cstdint>

namespace Comm {

inline constexpr int kTkGuiRows = 54;

struct TkGuiNewSeed {
  int64_t seconds = 0;  // the cycle's time stamp
  int32_t microseconds = 0;
  std::array<uint8_t, kTkGuiRows> new_seeds{};
  bool fast = false;
  float average_seconds = 0.0f;
  int32_t average_time = 0;
  int32_t tier = 0;
};

struct TkGuiRowStatus {
  std::array<uint8_t, kTkGuiRows> planting{};  // 1 while the row plants
  std::array<uint8_t, kTkGuiRows> status{};    // status bits 3-5
};

class TkGuiSink {
 public:
  virtual ~TkGuiSink() = default;
  virtual void new_seed(const TkGuiNewSeed& packet) = 0;
  virtual void row_status(const TkGuiRowStatus& packet) = 0;
};

}  // namespace Comm
