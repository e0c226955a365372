// The serial port source on termios.
#include "comm/sources/serial_data_source.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {
namespace {

struct LineRate {
  int bits_per_second;
  speed_t speed;
};

constexpr std::array<LineRate, 7> kLineRates{{
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
}};

const LineRate* find_line_rate(int bits_per_second) {
  for (const LineRate& rate : kLineRates) {
    if (rate.bits_per_second == bits_per_second) return &rate;
  }
  return nullptr;
}

// Raw 8N1: no echo, no line editing, no translation, no flow control; a read
// returns at once with what has arrived.
void make_raw_8n1(termios& settings) {
  cfmakeraw(&settings);
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
}

}  // namespace

SerialDataSource::SerialDataSource(std::string port_name) : port_name_(std::move(port_name)) {}

SerialDataSource::~SerialDataSource() { close(); }

bool SerialDataSource::open() {
  if (descriptor_ >= 0) return true;
  short_write_warned_ = false;
  const int descriptor = ::open(port_name_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  // Exclusive: no other open of the port succeeds while it is held.
  if (::ioctl(descriptor, TIOCEXCL) != 0) {
    ::close(descriptor);
    return false;
  }
  descriptor_ = descriptor;
  set_baud(baud_rate_);
  return true;
}

void SerialDataSource::close() {
  if (descriptor_ < 0) return;
  ::close(descriptor_);
  descriptor_ = -1;
}

bool SerialDataSource::set_baud(int bits_per_second) {
  baud_rate_ = bits_per_second;
  if (descriptor_ < 0) return false;
  const LineRate* rate = find_line_rate(bits_per_second);
  if (rate == nullptr) return false;
  termios settings{};
  if (::tcgetattr(descriptor_, &settings) != 0) return false;
  make_raw_8n1(settings);
  if (::cfsetispeed(&settings, rate->speed) != 0 || ::cfsetospeed(&settings, rate->speed) != 0) return false;
  if (::tcsetattr(descriptor_, TCSANOW, &settings) != 0) return false;
  return ::tcflush(descriptor_, TCIOFLUSH) == 0;
}

int SerialDataSource::read(std::span<uint8_t> buffer) {
  if (descriptor_ < 0 || buffer.empty()) return 0;
  const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
  return count > 0 ? static_cast<int>(count) : 0;
}

int SerialDataSource::write(std::span<const uint8_t> bytes) {
  if (descriptor_ < 0 || bytes.empty()) return 0;
  ssize_t accepted = ::write(descriptor_, bytes.data(), bytes.size());
  if (accepted < 0) {
    // A full output queue accepts nothing, which is a short write.
    if (errno != EAGAIN && errno != EWOULDBLOCK) return 0;
    accepted = 0;
  }
  if (static_cast<std::size_t>(accepted) < bytes.size() && !short_write_warned_) {
    debug_printf(DLOG_TS "WARNING: wrote %i bytes to port %s, but only %i bytes accepted\n", get_current_time_us(),
                 static_cast<int>(bytes.size()), port_name_.c_str(), static_cast<int>(accepted));
    short_write_warned_ = true;
  }
  return static_cast<int>(accepted);
}

bool SerialDataSource::get_handle(int& handle) {
  if (descriptor_ < 0) return false;
  handle = descriptor_;
  return true;
}

bool SerialDataSource::get_baud_rate(int& bits_per_second) {
  bits_per_second = baud_rate_;
  return true;
}

}  // namespace Comm
