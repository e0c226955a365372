// Once per run on the embedded display: whether the sound codec came up
// calibrated. Its register file lists "cal" lines; more than 15 registers
// still at their power-on value 40, or no readable file, mean the codec is
// muted, and the operator is asked to power the unit off and on.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

inline constexpr const char* kAudioCodecRegisterFile = "/proc/asound/CS4202/codec97#0/ac97#0-0+regs";

// Among lines "<a>:cal:<b>=<c>=<value>...", the values equal to 40.
int count_default_cal_registers(std::istream& in);

class AudioCodecCheck {
 public:
  static constexpr int kMaxDefaultRegisters = 15;

  explicit AudioCodecCheck(std::string register_file = kAudioCodecRegisterFile);

  // Every 5 s with the display's hardware version; does its work once, and
  // never on the desktop build, with omap or before hardware version 2.
  void run(uint32_t hardware_version);
  bool done() const { return done_; }

 private:
  std::string register_file_;
  bool done_ = false;
};
