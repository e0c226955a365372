// The audio codec check: the register count and the operator's popup.
#include "dataproc/health_checks/audio_codec_check.h"

#include <charconv>
#include <fstream>
#include <string_view>
#include <utility>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace {

constexpr int kAudioCodecDefaultValue = 40;
constexpr int kAudioCodecMinHardwareVersion = 2;
// What a missing or unreadable file counts as.
constexpr int kAudioCodecUnreadableCount = 500;
constexpr const char* kAudioCodecMutedText =
    "WARNING: Audio is muted and notifications will not play.  Please power off system with the Trelix power switch "
    "on the back of unit, and leave powered off for 10 seconds before powering on.";

// The value of one line "<a>:cal:<b>=<c>=<value>[:...]", or false for any
// other line.
bool cal_line_value(std::string_view line, int& value) {
  // A line with fewer than two colons leaves second at npos and is rejected before any text is cut
  // from it. For "x:cal:6=y=40:z" the text between the first two colons is "cal" and the rest is
  // "6=y=40:z".
  constexpr auto npos = std::string_view::npos;
  const std::size_t first = line.find(':');
  const std::size_t second = first == npos ? npos : line.find(':', first + 1);
  if (second == npos || line.substr(first + 1, second - first - 1) != "cal") return false;
  std::string_view field = line.substr(second + 1);
  // Cutting at the next colon first keeps an '=' in a later section from being taken for the
  // second one here. "6=y=40:z" becomes "6=y=40", and the text after its second '=' is "40".
  field = field.substr(0, field.find(':'));
  const std::size_t equals = field.find('=');
  const std::size_t value_equals = equals == npos ? npos : field.find('=', equals + 1);
  if (value_equals == npos) return false;
  field.remove_prefix(value_equals + 1);
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  // from_chars skips no leading blanks, hence the loop above. It stops at the first non-digit, so
  // "40 dB" still reads as 40, while empty text or a number too large for int gives false.
  return std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc{};
}

void post_muted_popup() {
  Gui::Popup popup;
  popup.set_text(kAudioCodecMutedText);
  popup.post();
}

}  // namespace

int count_default_cal_registers(std::istream& in) {
  int count = 0;
  std::string line;
  while (std::getline(in, line)) {
    int value = 0;
    if (cal_line_value(line, value) && value == kAudioCodecDefaultValue) ++count;
  }
  return count;
}

AudioCodecCheck::AudioCodecCheck(std::string register_file) : register_file_(std::move(register_file)) {}

void AudioCodecCheck::run(uint32_t hardware_version) {
  // These exits come before done_ is set, so a call with too low a hardware version uses nothing
  // up and a later call can still do the check.
  if (done_ || opt::x86 != 0 || opt::omap != 0 || hardware_version < kAudioCodecMinHardwareVersion) return;
  // Set before the file is read, so a failed check is not repeated and the popup is posted at most
  // once per object.
  done_ = true;
  std::ifstream file(register_file_);
  int count = kAudioCodecUnreadableCount;
  if (file.is_open()) {
    count = count_default_cal_registers(file);
    // getline ends the loop on a read error just as at the end of the file. Without this test a
    // partial, low count could pass as calibrated.
    if (file.bad()) count = kAudioCodecUnreadableCount;
  }
  if (count <= kMaxDefaultRegisters) {
    debug_printf(DLOG_TS "Audio codec calibration regs look ok, count = %i\n", get_current_time_us(), count);
    return;
  }
  debug_printf(DLOG_TS "ERROR: Audio codec check failed, %i cal regs in default state\n", get_current_time_us(), count);
  post_muted_popup();
}
