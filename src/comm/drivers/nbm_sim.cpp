// The down-force module's simulation files.
#include "comm/drivers/nbm_sim.h"

#include <charconv>
#include <filesystem>

#include "comm/drivers/tk_traffic_sim.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "util/capped_line.h"
#include "util/file_name_check.h"

namespace Comm {
namespace {

constexpr const char* kNbmSimDefaultName = "data";
// A line of two characters or fewer leaves nothing after this cut, so it fails the token count in
// parse_nbm_sim_line.
constexpr std::size_t kNbmSimLineStart = 2;
constexpr int kNbmSimTokens = 2;

// The ","-separated decimal bytes of token appended to out from at; false
// for a piece that is not a decimal byte. Empty pieces are skipped.
bool append_bytes(std::string_view token, std::span<uint8_t> out, std::size_t& at) {
  // Each round cuts one piece off the front. Without a comma, find gives npos, so substr takes all
  // that is left and token becomes empty, which ends the loop. "1,,20" yields 1 and 20.
  while (!token.empty()) {
    const std::size_t comma = token.find(',');
    const std::string_view piece = token.substr(0, comma);
    token = comma == std::string_view::npos ? std::string_view() : token.substr(comma + 1);
    if (piece.empty()) continue;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character that is not a digit, so the end check refuses "12x".
    // A sign or a leading space fails as well, and 256 fails the range test.
    if (error != std::errc() || end != piece.data() + piece.size() || value > 255) return false;
    if (at < out.size()) out[at] = static_cast<uint8_t>(value);
    // Counts on even when out is full, so the caller has to clamp at before using it as a length.
    ++at;
  }
  return true;
}

}  // namespace

int parse_nbm_sim_line(std::string_view line, std::span<uint8_t> out, int64_t log_time) {
  std::string_view rest = line.size() > kNbmSimLineStart ? line.substr(kNbmSimLineStart) : std::string_view();
  std::array<std::string_view, kNbmSimTokens> tokens{};
  int count = 0;
  while (!rest.empty()) {
    const std::size_t semicolon = rest.find(';');
    const std::string_view token = rest.substr(0, semicolon);
    rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    if (token.empty()) continue;
    // Tokens past the second are only counted, which keeps the index inside the array and still
    // lets the count test refuse the line.
    if (count < kNbmSimTokens) tokens[static_cast<std::size_t>(count)] = token;
    ++count;
  }
  if (count != kNbmSimTokens) {
    debug_printf(DLOG_TS "NBM: Error parsing sim file, expected 2 tokens\n", log_time);
    return -1;
  }
  std::size_t at = 0;
  // Both lists share at, so the second list's bytes follow the first's: "xx1,2;3" gives 1, 2, 3
  // and returns 3. If a later piece is bad, out already holds the bytes before it.
  for (const std::string_view token : tokens) {
    if (!append_bytes(token, out, at)) {
      debug_printf(DLOG_TS "NBM: Error parsing sim file, bad byte value\n", log_time);
      return -1;
    }
  }
  return static_cast<int>(std::min(at, out.size()));
}

void NbmSimFiles::set_base_name(const std::string& base, const std::string& folder) {
  // read opens files only while files_[0] is empty, so streams left open here would go on serving
  // the old names.
  close_all();
  ended_ = false;
  const std::string used = is_plain_file_name(base) ? base : kNbmSimDefaultName;
  for (int mode = 0; mode < kNbmSimModeCount; ++mode) {
    paths_[static_cast<std::size_t>(mode)] = folder + "/sim_" + used + "_nbm_" + tk_sim_mode_name(mode) + ".txt";
  }
}

bool NbmSimFiles::available() const {
  // paths_ stays empty until set_base_name has run.
  if (ended_ || paths_[0].empty()) return false;
  std::error_code error;
  return std::filesystem::exists(paths_[0], error);
}

bool NbmSimFiles::open_all(int64_t log_time) {
  for (std::size_t mode = 0; mode < files_.size(); ++mode) {
    debug_printf(DLOG_TS "NBM: opening sim file: %s\n", log_time, paths_[mode].c_str());
    files_[mode].emplace(paths_[mode], std::ios::binary);
    if (!*files_[mode]) {
      debug_printf(DLOG_TS "Error opening sim file %s\n", log_time, paths_[mode].c_str());
      // All four files are open or none is, which is why read tests files_[0] alone.
      close_all();
      return false;
    }
  }
  return true;
}

void NbmSimFiles::close_all() {
  for (auto& file : files_) file.reset();
}

int NbmSimFiles::read(std::span<uint8_t> out, int64_t log_time) {
  if (ended_ || paths_[0].empty()) return -1;
  if (!files_[0] && !open_all(log_time)) return -1;
  std::array<std::string, kNbmSimModeCount> lines{};
  // Takes a line from each file whatever the mode, so the files stay in step and a mode switch
  // carries on at the same line number.
  for (std::size_t mode = 0; mode < files_.size(); ++mode) {
    std::optional<std::string> line = read_capped_line(*files_[mode]->rdbuf(), kNbmSimMaxLineLength);
    if (!line) {
      debug_printf(DLOG_TS "Reached end of NBM sim file %s\n", log_time, paths_[mode].c_str());
      // The shortest file ends the simulation for every mode, and only set_base_name clears this
      // flag.
      ended_ = true;
      close_all();
      return -1;
    }
    lines[mode] = std::move(*line);
  }
  const std::string& line = lines[static_cast<std::size_t>(mode_)];
  if (opt::d_nbm != 0) debug_printf(DLOG_TS "NBM: sim data = %s\n", log_time, line.c_str());
  return parse_nbm_sim_line(line, out, log_time);
}

void NbmSimFiles::set_mode(int mode, int64_t log_time) {
  // Keeps mode_ a valid index for read; a refused mode leaves the previous one in force.
  if (mode < 0 || mode >= kNbmSimModeCount) {
    debug_printf(DLOG_TS "Error, tk_sim_set_nbm_mode mode is greater than NBM_MODES_COUNT\n", log_time);
    return;
  }
  debug_printf(DLOG_TS "NBM: switching sim to mode %s\n", log_time, tk_sim_mode_name(mode));
  mode_ = mode;
}

}  // namespace Comm
