/*
 * Turns a simulation name into a file and plays it as if a receiver were sending it. set_path
 * picks the file and asks for a restart; read_sim then either passes on what the capture source
 * delivers or goes through read_text, which opens the file when needed and hands out one line per
 * call. Both paths keep last_read_, the pacing state, up to date and share end_reached_, so the
 * end of a run is announced once. Announcements leave through the GpsOutput given at construction.
 */
#include "comm/gps/gps_sim_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "comm/gps/gps_log.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "platform/clock.h"
#include "util/file_name_check.h"
#include "util/file_utils.h"

namespace Comm {
namespace {

constexpr const char* kSimulationFolder = "./simdata";
constexpr double kUnpacedRate = 1000.0;
constexpr int kLoggedOpenFailures = 9;
constexpr int kOpenFailureLogPeriod = 100;

bool holds_test_folder(const std::string& name) {
  return name.find("/testdata/") != std::string::npos || name.find("\\testdata\\") != std::string::npos;
}

// Relative, without "..", and inside the working folder.
bool stays_in_working_folder(const std::string& name) {
  const std::filesystem::path path(name);
  if (path.is_absolute() || name.starts_with('\\')) return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // Where a backslash is no path separator, the loop above sees "..\x" as a single part, so the
  // text is searched as well.
  return !error && name.find("..\\") == std::string::npos && is_within_folder(absolute.string(), ".");
}

bool ends_with_dat(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string ending = name.substr(name.size() - 4);
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return ending == ".dat";
}

}  // namespace

void GpsSimFile::announce(int32_t type, int64_t now, std::span<const uint8_t> payload) {
  if (!announces_run_) return;
  // Room for the header and one payload byte, the most that the calls here pass; a longer payload
  // needs a larger array.
  std::array<uint8_t, sizeof(ThreadComm::DcBodyHeader) + 1> body{};
  ThreadComm::write_dc_header(body, type, now);
  std::copy(payload.begin(), payload.end(), body.begin() + sizeof(ThreadComm::DcBodyHeader));
  output_.post_dc_packet(std::span<const uint8_t>(body).first(sizeof(ThreadComm::DcBodyHeader) + payload.size()));
}

GpsSimPath gps_sim_path(const std::string& name) {
  if (name.empty()) return {};
  if (holds_test_folder(name)) {
    if (!stays_in_working_folder(name)) return {};
    return {name, ends_with_dat(name)};
  }
  if (!is_plain_file_name(name)) return {};
  const std::string binary = std::string(kSimulationFolder) + "/sim_" + name + ".dat";
  // With an error code, a failed lookup counts as "no binary file" instead of throwing, and the
  // text path is returned.
  std::error_code error;
  if (std::filesystem::exists(binary, error)) return {binary, true};
  return {std::string(kSimulationFolder) + "/sim_" + name + "_gps.txt", false};
}

bool GpsSimFile::set_path(const std::string& name) {
  request_reopen();
  file_ = gps_sim_path(name);
  if (!name.empty() && file_.path.empty()) {
    debug_printf(DLOG_TS "Refused GPS simulation name: %s\n", get_current_time_us(), name.c_str());
  }
  named_data_ = name == "data";
  return named_data_;
}

void GpsSimFile::request_reopen() {
  // Sets a flag only; the open text file is closed by the next read that is due.
  reopen_ = true;
  open_failures_ = 0;
}

int GpsSimFile::read_sim(std::span<uint8_t> buffer, int64_t now, double rate, int64_t last_rmc_time) {
  if (!file_.binary) return read_text(buffer, now, rate, last_rmc_time);
  text_.reset();
  if (source_ == nullptr) {
    last_read_ = now;
    return 0;
  }
  const int count = source_->read(buffer);
  if (count < 0) return end_of_data(now);
  // Fresh data arms the end announcement again for the next run.
  if (count > 0) end_reached_ = false;
  last_read_ = now;
  return count;
}

int GpsSimFile::read_text(std::span<uint8_t> buffer, int64_t now, double rate, int64_t last_rmc_time) {
  // Numbers the pacing period of a time: at 10 Hz, 1,250,000 and 1,299,999 both fall in period 12,
  // and 1,300,000 starts period 13.
  const auto period = [rate](int64_t time) { return std::floor(static_cast<double>(time) * rate / 1e6); };
  if (rate > 0 && rate < kUnpacedRate && period(last_read_) == period(now)) return 0;
  if (file_.path.empty()) {
    last_read_ = now;
    return 0;
  }
  if (reopen_) {
    text_.reset();
    reopen_ = false;
  }
  if (!text_ && !open_text(now)) return -1;
  std::array<char, kGpsSimMaxLine + 1> line{};
  // fgets stores at most room - 1 characters and a zero, so the copied length fits both line and
  // buffer.
  const std::size_t room = std::min(line.size(), buffer.size() + 1);
  // The file stays open at its end, so later due reads return -1 again until a reopen is
  // requested.
  if (std::fgets(line.data(), static_cast<int>(room), text_.get()) == nullptr) return end_of_data(now);
  const std::size_t length = std::strlen(line.data());
  const std::string_view text(line.data(), length);
  // At 10 Hz a GGA sets the pace only when the last RMC is more than 300,000 us away. Lines that
  // set no pace leave last_read_ alone, so the next call may read on at once.
  const bool paces = rate <= 0 || text.find("$GPRMC") != std::string_view::npos ||
                     (text.find("$GPGGA") != std::string_view::npos &&
                      std::llabs(last_rmc_time - now) > static_cast<int64_t>(3'000'000 / rate));
  if (length > 0 && paces) last_read_ = now;
  std::copy_n(line.begin(), length, buffer.begin());
  return static_cast<int>(length);
}

bool GpsSimFile::open_text(int64_t now) {
  if (opt::d_gps != 0) {
    debug_printf(DLOG_TS "Opening GPS simulation data file %s\n", get_current_time_us(), file_.path.c_str());
  }
  text_.reset(std::fopen(file_.path.c_str(), "rb"));
  if (text_) {
    end_reached_ = false;
    const uint8_t named_data = named_data_ ? 1 : 0;
    announce(ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM, now, {&named_data, 1});
    return true;
  }
  ++open_failures_;
  // Logs failures 1 to 9, then 100, 200 and so on, so that a missing file does not flood the log.
  if (open_failures_ <= kLoggedOpenFailures || open_failures_ % kOpenFailureLogPeriod == 0) {
    debug_printf(DLOG_TS "Error %d opening GPS simulation data file %s\n", get_current_time_us(), open_failures_,
                 file_.path.c_str());
  }
  // Makes a paced reader wait for the next period before it tries to open the file again.
  last_read_ = now;
  return false;
}

int GpsSimFile::end_of_data(int64_t now) {
  if (!end_reached_) {
    if (opt::d_gps != 0) debug_printf(DLOG_TS "End of GPS simulation data file\n", get_current_time_us());
    announce(ThreadComm::DC_PACKET_TYPE_GPS_END_OF_SIM, now, {});
  }
  end_reached_ = true;
  last_read_ = now;
  return -1;
}

}  // namespace Comm
