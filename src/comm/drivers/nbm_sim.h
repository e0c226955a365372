// The down-force module in the legacy demo: four text files, one per
// down-force mode ("off", "standard", "light", "heavy"), read a line of
// each per answer; the current mode's line is the module's answer. A line
// from its third character holds two ";"-separated lists of decimal bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Comm {

inline constexpr int kNbmSimModeCount = 4;
// Longer lines are cut to this many characters.
inline constexpr std::size_t kNbmSimMaxLineLength = 4096;

// The answer bytes of a line into out: the count, or -1 (logged) for a line
// shorter than three characters, another count of tokens than two, or a
// piece that is not a decimal byte. Bytes past out's end are dropped.
int parse_nbm_sim_line(std::string_view line, std::span<uint8_t> out, int64_t log_time);

class NbmSimFiles {
 public:
  NbmSimFiles() = default;
  NbmSimFiles(const NbmSimFiles&) = delete;
  NbmSimFiles& operator=(const NbmSimFiles&) = delete;

  // Names the four files "<folder>/sim_<base>_nbm_<mode>.txt"; a base that
  // is not a plain file name is refused and "data" used. Closes open files
  // and makes the files available again.
  void set_base_name(const std::string& base, const std::string& folder = "./simdata");
  // The files have not ended and the "off" file exists.
  bool available() const;
  // The next answer into out: its length, or -1 when a file cannot be
  // opened, any file has ended (the files are then unavailable) or the
  // line is refused.
  int read(std::span<uint8_t> out, int64_t log_time);
  // Modes above 3 or below 0 are refused (logged).
  void set_mode(int mode, int64_t log_time);
  int mode() const { return mode_; }
  const std::string& path(int mode) const { return paths_.at(static_cast<std::size_t>(mode)); }

 private:
  bool open_all(int64_t log_time);
  void close_all();

  std::array<std::string, kNbmSimModeCount> paths_{};
  std::array<std::optional<std::ifstream>, kNbmSimModeCount> files_{};
  bool ended_ = false;
  int mode_ = 0;
};

}  // namespace Comm
