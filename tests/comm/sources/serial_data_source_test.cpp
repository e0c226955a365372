// The serial port source over a pseudo-terminal.
#include "comm/sources/serial_data_source.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <array>
#include <string>
#include <vector>

#include "comm/sources/pty_pair.h"
#include "support/debug_log_lines.h"

namespace {

class SerialDataSourceTest : public ::testing::Test {
 protected:
  SerialDataSourceTest() { take_log_lines(); }
  PtyPair pty_;
};

TEST_F(SerialDataSourceTest, OpensRaw8N1AtTheStoredRateWithoutFlowControl) {
  ASSERT_TRUE(pty_.ok());
  Comm::SerialDataSource port(pty_.name());
  ASSERT_TRUE(port.open());
  const termios settings = pty_.settings();
  EXPECT_EQ(cfgetospeed(&settings), B2400);
  EXPECT_EQ(cfgetispeed(&settings), B2400);
  EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_NE(settings.c_cflag & CLOCAL, 0u);
  EXPECT_NE(settings.c_cflag & CREAD, 0u);
  EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | IXANY | ICRNL | ISTRIP), 0u);
  EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(settings.c_oflag & OPOST, 0u);
  EXPECT_EQ(settings.c_cc[VMIN], 0);
  EXPECT_EQ(settings.c_cc[VTIME], 0);
  // Held exclusively: further opens of the device are refused (except for root).
  int exclusive = 0;
  ASSERT_EQ(::ioctl(pty_.terminal(), TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 1);
}

TEST_F(SerialDataSourceTest, SetBaudStoresTheRateAndAppliesOnlyLineRates) {
  ASSERT_TRUE(pty_.ok());
  Comm::SerialDataSource port(pty_.name());
  int rate = 0;
  // Closed: stored, reported, and applied by the next open.
  EXPECT_FALSE(port.set_baud(9600));
  EXPECT_TRUE(port.get_baud_rate(rate));
  EXPECT_EQ(rate, 9600);
  ASSERT_TRUE(port.open());
  {
    const termios settings = pty_.settings();
    EXPECT_EQ(cfgetospeed(&settings), B9600);
  }
  struct Case {
    int rate;
    bool applied;
    speed_t speed;  // the terminal's speed afterwards
  };
  const Case cases[] = {
      {2400, true, B2400},    {4800, true, B4800},      {19200, true, B19200}, {38400, true, B38400},
      {57600, true, B57600},  {115200, true, B115200},  {1200, false, B115200}, {0, false, B115200},
      {230400, false, B115200}, {-9600, false, B115200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(port.set_baud(c.rate), c.applied);
    const termios settings = pty_.settings();
    EXPECT_EQ(cfgetospeed(&settings), c.speed);
    EXPECT_TRUE(port.get_baud_rate(rate));
    EXPECT_EQ(rate, c.rate);
  }
}

TEST_F(SerialDataSourceTest, BytesPassUnchangedBothWaysAndReadsNeverWait) {
  ASSERT_TRUE(pty_.ok());
  Comm::SerialDataSource port(pty_.name());
  ASSERT_TRUE(port.open());
  std::array<uint8_t, 64> buffer{};
  EXPECT_EQ(port.read(buffer), 0);

  // Line ends, flow-control characters and signal characters are data.
  const std::string frame("\xd4\x00\r\n\x11\x13\x03\x7f\xff$GPGGA", 14);
  pty_.send(frame);
  const int count = port.read(buffer);
  ASSERT_EQ(count, static_cast<int>(frame.size()));
  EXPECT_EQ(text_of(std::span(buffer).first(frame.size())), frame);
  EXPECT_EQ(port.read(buffer), 0);

  EXPECT_EQ(port.write(bytes_of(frame)), static_cast<int>(frame.size()));
  EXPECT_EQ(pty_.received(), frame);
  int handle = -1;
  EXPECT_TRUE(port.get_handle(handle));
  EXPECT_GE(handle, 0);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{});
}

TEST_F(SerialDataSourceTest, OpenIsIdempotentAndCloseIsHarmless) {
  ASSERT_TRUE(pty_.ok());
  Comm::SerialDataSource port(pty_.name());
  ASSERT_TRUE(port.open());
  int first = -1;
  ASSERT_TRUE(port.get_handle(first));
  EXPECT_TRUE(port.open());
  int second = -1;
  ASSERT_TRUE(port.get_handle(second));
  EXPECT_EQ(first, second);
  port.close();
  port.close();
  EXPECT_FALSE(port.get_handle(second));
  std::array<uint8_t, 8> buffer{};
  EXPECT_EQ(port.read(buffer), 0);
  EXPECT_EQ(port.write(buffer), 0);
}

TEST_F(SerialDataSourceTest, AMissingDeviceStaysClosed) {
  Comm::SerialDataSource port("/dev/orvane-no-such-port");
  EXPECT_FALSE(port.open());
  std::array<uint8_t, 8> buffer{};
  EXPECT_EQ(port.read(buffer), 0);
  EXPECT_EQ(port.write(buffer), 0);
  int rate = 0;
  EXPECT_TRUE(port.get_baud_rate(rate));
  EXPECT_EQ(rate, Comm::SerialDataSource::kInitialBaudRate);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{});
}

TEST_F(SerialDataSourceTest, AShortWriteIsLoggedOncePerOpen) {
  ASSERT_TRUE(pty_.ok());
  Comm::SerialDataSource port(pty_.name());
  ASSERT_TRUE(port.open());
  // More than the terminal's queues hold, and the device reads nothing.
  const std::vector<uint8_t> block(1 << 20, 0x55);
  const int accepted = port.write(block);
  EXPECT_GE(accepted, 0);
  EXPECT_LT(accepted, static_cast<int>(block.size()));
  // The terminal may have moved some bytes on meanwhile: still a short write.
  EXPECT_LT(port.write(block), static_cast<int>(block.size()));
  const std::string warning = "WARNING: wrote 1048576 bytes to port " + pty_.name() + ", but only ";
  std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], warning + std::to_string(accepted) + " bytes accepted\n");

  port.close();
  ASSERT_TRUE(port.open());
  const int again = port.write(block);
  lines = take_log_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], warning + std::to_string(again) + " bytes accepted\n");
}

}  // namespace
