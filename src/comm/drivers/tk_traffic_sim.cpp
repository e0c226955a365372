// Playback of recorded Tessik Connector traffic: data-set files, line
// pairs, slot checks and the response frames built from the lines.
#include "comm/drivers/tk_traffic_sim.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "comm/buses/rs485_response.h"
#include "comm/periph/byte_list.h"
#include "comm/periph/rs485_periph.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "platform/clock.h"
#include "util/capped_line.h"
#include "util/crc16.h"
#include "util/file_name_check.h"
#include "util/hex_bytes.h"
#include "util/string_utils.h"

namespace Comm {
namespace {

constexpr const char* kTkSimFolder = "./simdata";
constexpr const char* kTkSimDefaultName = "data";
constexpr const char* kTkSimModeNames[kTkSimModeCount] = {"off", "standard", "light", "heavy"};

constexpr uint8_t kTkSimSystemConfigCommand = 11;
constexpr uint8_t kTkSimLiveSeedCommand = 3;
// Fields of a line: the slot marker, three frame chunks, then live seed.
constexpr std::size_t kTkSimFirstFrameField = 1;
constexpr std::size_t kTkSimFrameFields = 3;
constexpr std::size_t kTkSimFirstLiveSeedField = 4;
constexpr std::size_t kTkSimData2LengthOffset = 22;
constexpr std::size_t kTkSimData3LengthOffset = 23;
constexpr int kTkSimCrcSize = 2;
// The live-seed header a changed row gets: value, row, marker bits in byte 3.
constexpr int kTkSimLiveSeedHeaderSize = 4;
constexpr uint8_t kTkSimLiveSeedMarker = 0xF0;

bool tk_sim_log_on() { return opt::debug_sim || opt::d_detailed_log; }
bool tk_sim_state_log_on() { return opt::d_tk_state || opt::debug_sim || opt::d_detailed_log; }

void tk_sim_put_crc(std::span<uint8_t> frame, int start, int length) {
  const uint16_t crc = crc16_ccitt(frame.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
  frame[static_cast<std::size_t>(start + length)] = static_cast<uint8_t>(crc);
  frame[static_cast<std::size_t>(start + length + 1)] = static_cast<uint8_t>(crc >> 8);
}

uint16_t tk_sim_crc_at(std::span<const uint8_t> frame, int offset) {
  const auto at = static_cast<std::size_t>(offset);
  return static_cast<uint16_t>(frame[at] | (frame[at + 1] << 8));
}

}  // namespace

const char* tk_sim_mode_name(int mode) {
  return mode >= 0 && mode < kTkSimModeCount ? kTkSimModeNames[mode] : "";
}

std::string TkTrafficSim::tk_sim_build_paths(const std::string& name) {
  std::string used = name;
  if (!is_plain_file_name(name)) {
    debug_printf(DLOG_TS "Refused TK simulation name: %s\n", get_current_time_us(), name.c_str());
    used = kTkSimDefaultName;
  }
  for (int mode = 0; mode < kTkSimModeCount; ++mode) {
    paths_[static_cast<std::size_t>(mode)] =
        std::string(kTkSimFolder) + "/sim_" + used + "_tk_" + kTkSimModeNames[mode] + ".txt";
  }
  return used;
}

std::string TkTrafficSim::tk_sim_open(const std::string& name) {
  const std::string used = tk_sim_build_paths(name);
  std::error_code error;
  if (std::filesystem::exists(paths_[0], error)) return used;
  debug_printf(DLOG_TS "Specified simulation file (%s) does not exist, opening default\n", get_current_time_us(),
               paths_[0].c_str());
  return tk_sim_build_paths(kTkSimDefaultName);
}

void TkTrafficSim::tk_sim_set_state(TkSimState state) {
  if (state == state_) return;
  if (tk_sim_state_log_on()) {
    debug_printf(DLOG_TS "TK SIM: state change %i -> %i\n", get_current_time_us(), static_cast<int>(state_),
                 static_cast<int>(state));
  }
  state_ = state;
}

void TkTrafficSim::tk_sim_set_nbm_mode(int mode) {
  // A negative mode would name no file either.
  if (mode >= kTkSimModeCount || mode < 0) {
    debug_printf(DLOG_TS "Error, tk_sim_set_nbm_mode mode is greater than SIM_NBM_MODES_COUNT\n",
                 get_current_time_us());
    return;
  }
  if (mode == mode_) return;
  debug_printf(DLOG_TS "TK: switching sim to mode %s\n", get_current_time_us(), kTkSimModeNames[mode]);
  mode_ = mode;
}

void TkTrafficSim::tk_sim_note_request(TkSimRequest& request, std::span<const uint8_t> frame) {
  for (int item = 0; item < kRs485CommandSlots; ++item) {
    const auto offset = static_cast<std::size_t>(kRs485CommandOffset + item * kRs485CommandSize);
    if (offset + kRs485CommandSize > frame.size()) break;
    const uint8_t command = frame[offset];
    if (command != 0) request.response_expected = true;
    if (command == kTkSimSystemConfigCommand) {
      request.system_config = true;
      request.live_seed = false;
      return;
    }
    if (command == kTkSimLiveSeedCommand) {
      const int row = frame[offset + 1];
      if (!request.live_seed || row != request.live_seed_row) request.live_seed_row_changed = true;
      request.live_seed = true;
      request.live_seed_row = row;
      request.live_seed_value = frame[offset + 2];
      return;
    }
  }
  request.live_seed = false;
}

int TkTrafficSim::tk_sim_get_response(TkSimRequest& request, std::span<uint8_t> frame, int slot, int set) {
  if (!request.response_expected || paths_[0].empty()) return 0;
  if (set < 0 || set > 1 || slot < 0 || frame.size() < static_cast<std::size_t>(kRs485MaxResponse)) return 0;
  if (state_ == TkSimState::kOff) return 0;
  if (state_ == TkSimState::kOpenOnNextUse) {
    if (!open_files()) return -1;
    line_counter_ = 0;
    available_ = {};
    tk_sim_set_state(TkSimState::kRunning);
  }
  const auto index = static_cast<std::size_t>(set);
  for (;;) {
    if (!available_[index]) read_line_pair();
    if (!line_of(set)) {
      stop_exhausted();
      return 0;
    }
    const std::string line = *line_of(set);
    available_[index] = false;
    if (tk_sim_log_on()) debug_printf(DLOG_TS "SIM: raw data from file %s\n", get_current_time_us(), line.c_str());
    if (request.system_config) {
      if (line.empty() || line[0] != '-') {
        debug_printf(DLOG_TS "ERROR, GET_SYSTEM_CONFIG, sim data should start with '-1', actual data '%s'\n",
                     get_current_time_us(), line.substr(0, 2).c_str());
        return 0;
      }
    } else {
      const int file_slot = line.empty() ? -1 : line[0] - '0';
      if (file_slot != slot / 3) {
        debug_printf(DLOG_TS "Warning, sim file line=%u file_slot = %i, comm slot = %i\n", get_current_time_us(),
                     line_counter_, file_slot, slot);
        debug_printf(DLOG_TS "getting another line from the sim file\n", get_current_time_us());
        continue;
      }
    }
    const int length = build_frame(request, line, frame);
    if (length == 0) continue;
    request.response_expected = false;
    request.live_seed_row_changed = false;
    request.system_config = false;
    return length;
  }
}

bool TkTrafficSim::open_files() {
  for (int mode = 0; mode < kTkSimModeCount; ++mode) {
    auto& file = files_[static_cast<std::size_t>(mode)];
    const std::string& path = paths_[static_cast<std::size_t>(mode)];
    file.reset();
    std::ifstream stream(path);
    if (!stream.is_open()) continue;
    debug_printf(DLOG_TS "Opened sim file: %s\n", get_current_time_us(), path.c_str());
    file = std::move(stream);
  }
  if (files_[0]) return true;
  debug_printf(DLOG_TS "Error opening sample data, %s\n", get_current_time_us(), paths_[0].c_str());
  return false;
}

void TkTrafficSim::read_line_pair() {
  for (std::size_t set = 0; set < sets_.size(); ++set) {
    for (int mode = 0; mode < kTkSimModeCount; ++mode) sets_[set][static_cast<std::size_t>(mode)] = read_line(mode);
    available_[set] = true;
  }
  line_counter_ += 2;
}

std::optional<std::string> TkTrafficSim::read_line(int mode) {
  auto& file = files_[static_cast<std::size_t>(mode)];
  if (!file) return std::nullopt;
  return read_capped_line(*file->rdbuf(), kTkSimMaxLineLength);
}

const std::optional<std::string>& TkTrafficSim::line_of(int set) const {
  const Lines& lines = sets_[static_cast<std::size_t>(set)];
  const auto& preferred = lines[static_cast<std::size_t>(mode_)];
  return preferred ? preferred : lines[0];
}

void TkTrafficSim::stop_exhausted() {
  debug_printf(DLOG_TS "Reached end of RS-485 simulation data, resetting comm layer\n", get_current_time_us());
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SIM_MODE, 1));
  tk_sim_set_state(TkSimState::kOff);
}

int TkTrafficSim::build_frame(TkSimRequest& request, const std::string& line, std::span<uint8_t> frame) {
  const std::vector<std::string> fields = StringUtils::split(line, ";");
  live_seed_length_ = {};
  for (std::size_t row = 0; row < live_seed_.size() && kTkSimFirstLiveSeedField + row < fields.size(); ++row) {
    live_seed_length_[row] = parse_byte_list(fields[kTkSimFirstLiveSeedField + row], live_seed_[row]);
  }
  // One byte more than a frame holds shows a line that overflows it.
  std::array<uint8_t, kRs485MaxResponse + 1> bytes{};
  std::size_t decoded = 0;
  for (std::size_t field = kTkSimFirstFrameField;
       field < kTkSimFirstFrameField + kTkSimFrameFields && field < fields.size(); ++field) {
    decoded += static_cast<std::size_t>(parse_byte_list(fields[field], std::span(bytes).subspan(decoded)));
  }
  const int data2_length = bytes[kTkSimData2LengthOffset];
  if (decoded > static_cast<std::size_t>(kRs485MaxResponse) || data2_length > kRs485MaxData2) {
    debug_printf(DLOG_TS "Warning, sim file line=%u refused: %i frame bytes, data2_len = %i\n",
                 get_current_time_us(), line_counter_, static_cast<int>(decoded), data2_length);
    return 0;
  }
  const std::span<uint8_t> out = frame.first(static_cast<std::size_t>(kRs485MaxResponse));
  std::copy(bytes.begin(), bytes.end() - 1, out.begin());
  const int start = kRs485ResponseHeaderSize + (data2_length > 0 ? data2_length + kTkSimCrcSize : 0);
  int data3_length = static_cast<int>(decoded) - start;
  if (data3_length > 1) data3_length -= kTkSimCrcSize;
  data3_length = std::max(data3_length, 0);
  data3_length = request.live_seed ? add_live_seed(request, out, start, data3_length) : 0;
  out[kTkSimData3LengthOffset] = static_cast<uint8_t>(data3_length);
  if (data3_length > 0) tk_sim_put_crc(out, start, data3_length);
  if (data2_length > 0) tk_sim_put_crc(out, kRs485ResponseHeaderSize, data2_length);
  if (tk_sim_log_on()) {
    const int64_t now = get_current_time_us();
    if (data3_length > 0) debug_printf(DLOG_TS "SIM: data3 crc = 0x%x\n", now, tk_sim_crc_at(out, start + data3_length));
    debug_printf(DLOG_TS "SIM: data2_len = %i\n", now, data2_length);
    debug_printf(DLOG_TS "SIM: data3_len = %i\n", now, data3_length);
    if (data2_length > 0) {
      debug_printf(DLOG_TS "SIM: data2 crc = 0x%x\n", now,
                   tk_sim_crc_at(out, kRs485ResponseHeaderSize + data2_length));
    }
    const auto block = out.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(data3_length));
    debug_printf(DLOG_TS "SIM: Dump data3 from sim data: { %s }\n", now, hex_dump_block(block).c_str());
  }
  return rs485_response_size(data2_length, data3_length);
}

// The third block's length once the requested row's live seed is in it.
// start is at most 172 and a row holds at most 80 bytes, so the block and
// its CRC stay inside the 252-byte frame.
int TkTrafficSim::add_live_seed(const TkSimRequest& request, std::span<uint8_t> frame, int start, int length) const {
  if (tk_sim_log_on()) debug_printf(DLOG_TS "SIM: live seed row = %i\n", get_current_time_us(), request.live_seed_row);
  const auto at = static_cast<std::size_t>(start);
  if (request.live_seed_row > 0 && request.live_seed_row <= kTkSimLiveSeedRows) {
    const auto row = static_cast<std::size_t>(request.live_seed_row - 1);
    const int copied = live_seed_length_[row];
    std::copy_n(live_seed_[row].begin(), copied, frame.begin() + static_cast<std::ptrdiff_t>(at));
    length = copied > 1 ? copied - kTkSimCrcSize : copied;
  }
  if (request.live_seed_row_changed) {
    length = std::max(length, kTkSimLiveSeedHeaderSize);
    frame[at] = request.live_seed_value;
    frame[at + 1] = static_cast<uint8_t>(request.live_seed_row);
    frame[at + 3] |= kTkSimLiveSeedMarker;
  }
  return length;
}

}  // namespace Comm
