// Recorded row-bus traffic of the Tessik Connectors, played back in place
// of real connectors. A data set is up to four text files in "./simdata",
// one per downforce mode ("off", "standard", "light", "heavy"); the mode-0
// file is the fallback of the others, line by line. Lines are read in
// pairs, one per connector channel (set 0 and 1): each line names its time
// slot, carries a response frame as decimal byte values in three chunks and
// the live-seed bytes of rows 1 to 15. A response gets fresh CRCs, the
// live-seed data of the requested row and the lengths of its blocks.
//
// Line: "<slot digit or -1>;<frame>;<frame>;<frame>;<row 1>;...;<row 15>",
// each chunk a comma-separated list of bytes.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>

namespace Comm {

inline constexpr int kTkSimModeCount = 4;
inline constexpr int kTkSimLiveSeedRows = 15;
inline constexpr std::size_t kTkSimLiveSeedBytes = 80;
// Longer lines are cut to this many characters.
inline constexpr std::size_t kTkSimMaxLineLength = 8192;

enum class TkSimState : int { kOff = 0, kRunning = 1, kOpenOnNextUse = 2 };

// What the last request the driver sent to one connector asks of the simulator.
struct TkSimRequest {
  bool response_expected = false;
  bool live_seed = false;
  bool live_seed_row_changed = false;
  bool system_config = false;
  int live_seed_row = 0;
  uint8_t live_seed_value = 0;
};

// The mode's name: "off", "standard", "light", "heavy"; "" outside 0 to 3.
const char* tk_sim_mode_name(int mode);

class TkTrafficSim {
 public:
  // Names the four files of a data set. A name that is not a plain file
  // name (empty, with "/", "\\" or "..") is refused and "data" used.
  // Returns the name used.
  std::string tk_sim_build_paths(const std::string& name);
  // tk_sim_build_paths, falling back to "data" when the data set's mode-0 file
  // does not exist. Returns the name used.
  std::string tk_sim_open(const std::string& name);
  void tk_sim_set_state(TkSimState state);
  TkSimState state() const { return state_; }
  // The downforce mode whose file is preferred; 4 and above are refused.
  void tk_sim_set_nbm_mode(int mode);
  int nbm_mode() const { return mode_; }
  const std::string& path(int mode) const { return paths_.at(static_cast<std::size_t>(mode)); }

  // Notes what a whole request frame asks: a response, the system
  // configuration (command 11) or live seed (command 3: row, value).
  static void tk_sim_note_request(TkSimRequest& request, std::span<const uint8_t> frame);

  // Builds the response to request for slot in frame (at least 252 bytes)
  // from the next line of set (0 or 1). Returns the frame length, 0 for no
  // response, -1 when the data set cannot be opened.
  int tk_sim_get_response(TkSimRequest& request, std::span<uint8_t> frame, int slot, int set);

 private:
  using Lines = std::array<std::optional<std::string>, kTkSimModeCount>;

  bool open_files();
  void read_line_pair();
  std::optional<std::string> read_line(int mode);
  // The line for the current mode, or the mode-0 line when it has none.
  const std::optional<std::string>& line_of(int set) const;
  void stop_exhausted();
  // Builds the frame from line; 0 when the line is refused.
  int build_frame(TkSimRequest& request, const std::string& line, std::span<uint8_t> frame);
  int add_live_seed(const TkSimRequest& request, std::span<uint8_t> frame, int start, int length) const;

  std::array<std::string, kTkSimModeCount> paths_{};
  std::array<std::optional<std::ifstream>, kTkSimModeCount> files_{};
  std::array<Lines, 2> sets_{};
  std::array<bool, 2> available_{};
  unsigned line_counter_ = 0;
  TkSimState state_ = TkSimState::kOff;
  int mode_ = 0;
  std::array<std::array<uint8_t, kTkSimLiveSeedBytes>, kTkSimLiveSeedRows> live_seed_{};
  std::array<int, kTkSimLiveSeedRows> live_seed_length_{};
};

}  // namespace Comm
