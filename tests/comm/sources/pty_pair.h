// A pseudo-terminal for serial-port tests: the source under test opens the
// terminal side by name, the test plays the device on the controller side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PtyPair {
 public:
  PtyPair() {
    char name[256] = "";
    if (::openpty(&controller_, &terminal_, name, nullptr, nullptr) == 0) {
      name_ = name;
      ::fcntl(controller_, F_SETFL, ::fcntl(controller_, F_GETFL) | O_NONBLOCK);
    }
  }
  ~PtyPair() {
    if (controller_ >= 0) ::close(controller_);
    if (terminal_ >= 0) ::close(terminal_);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool ok() const { return controller_ >= 0 && terminal_ >= 0; }
  const std::string& name() const { return name_; }

  // The device sends bytes, and waits until they can be read on the terminal side.
  void send(std::string_view bytes) {
    if (::write(controller_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return;
    pollfd watched{terminal_, POLLIN, 0};
    ::poll(&watched, 1, kWaitMs);
  }
  // What the device has received so far, after waiting up to 1 s for the first byte.
  std::string received() {
    pollfd watched{controller_, POLLIN, 0};
    ::poll(&watched, 1, kWaitMs);
    std::string bytes;
    char chunk[4096];
    for (ssize_t count; (count = ::read(controller_, chunk, sizeof chunk)) > 0;) bytes.append(chunk, chunk + count);
    return bytes;
  }
  // The terminal's settings, as the source left them.
  termios settings() const {
    termios current{};
    ::tcgetattr(terminal_, &current);
    return current;
  }
  int terminal() const { return terminal_; }

 private:
  static constexpr int kWaitMs = 1000;
  int controller_ = -1;
  int terminal_ = -1;
  std::string name_;
};

inline std::vector<uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }
inline std::string text_of(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }
