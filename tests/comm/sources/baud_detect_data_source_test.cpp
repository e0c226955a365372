// Baud detection on a pseudo-terminal, with a clock moved by hand.
#include "comm/sources/baud_detect_data_source.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "comm/sources/pty_pair.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

constexpr int64_t kTimeoutUs = Comm::BaudDetectDataSource::kCandidateTimeoutUs;

class BaudDetectDataSourceTest : public ::testing::Test {
 protected:
  // Drops lines logged before this test, since the tests compare the whole log.
  BaudDetectDataSourceTest() { take_log_lines(); }

  // Reads the speed from the terminal itself, while rate() asks the source. Checking both shows
  // that the reported rate was really set on the line.
  speed_t line_speed() const {
    const termios settings = pty_.settings();
    return cfgetospeed(&settings);
  }
  int rate() {
    int bits_per_second = 0;
    EXPECT_TRUE(source_->get_baud_rate(bits_per_second));
    return bits_per_second;
  }

  // The source logs its GPS lines only with this option on. The clock and the terminal are
  // declared before the source because its initializer uses them, and members are built in this
  // order.
  ScopedOption gps_log_{opt::d_gps, 1};
  ManualClock clock_;
  PtyPair pty_;
  std::unique_ptr<Comm::BaudDetectDataSource> source_ = Comm::create_gps_baud_detect_source(pty_.name(), clock_);
  std::array<uint8_t, 128> buffer_{};
};

TEST(BaudRateTableTest, NamesEachRateAndDetectionTriesEveryLineRate) {
  const auto& table = Comm::kBaudRateTable;
  EXPECT_STREQ(table[Comm::BAUD_RATE_UNKNOWN].name, "");
  EXPECT_STREQ(table[Comm::BAUD_RATE_DEMO].name, "Demo");
  EXPECT_EQ(table[Comm::BAUD_RATE_UNKNOWN].bits_per_second, 0);
  EXPECT_EQ(table[Comm::BAUD_RATE_DEMO].bits_per_second, 0);
  const int rates[] = {2400, 4800, 9600, 19200, 38400, 115200};
  // The two entries without a line rate come first, so rate i is at index i + 2.
  ASSERT_EQ(table.size(), 2 + std::size(rates));
  for (std::size_t i = 0; i < std::size(rates); ++i) {
    EXPECT_EQ(table[i + 2].bits_per_second, rates[i]);
    EXPECT_EQ(table[i + 2].name, std::to_string(rates[i]));
  }
}

TEST_F(BaudDetectDataSourceTest, WithoutASignatureTheRatesCycleFromFastestToSlowest) {
  ASSERT_TRUE(pty_.ok());
  struct Step {
    int rate;
    speed_t speed;
    const char* name;
  };
  const Step steps[] = {{115200, B115200, "115200"}, {38400, B38400, "38400"}, {19200, B19200, "19200"},
                        {9600, B9600, "9600"},       {4800, B4800, "4800"},    {2400, B2400, "2400"},
                        {115200, B115200, "115200"}};
  // Each round takes three reads: the first opens the port at the step's rate, the second comes
  // exactly at the time-out and still listens, and the third, 1 us later, gives up. The next rate
  // is opened by the following round's first read. The seventh step shows the wrap from 2400 back
  // to 115200.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(source_->read(buffer_), 0);
    EXPECT_EQ(line_speed(), step.speed);
    EXPECT_EQ(rate(), step.rate);
    // Listening lasts the whole time-out, and ends just after it.
    clock_.advance_us(kTimeoutUs);
    EXPECT_EQ(source_->read(buffer_), 0);
    clock_.advance_us(1);
    EXPECT_EQ(source_->read(buffer_), 0);
    const std::string port = pty_.name();
    EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                    "GPS: Initialized port " + port + " for " + step.name + " bps\n",
                                    "GPS: Failed to detect signature for port " + port + " at " + step.name + " bps\n",
                                }));
  }
}

TEST_F(BaudDetectDataSourceTest, MoreThan256BytesWithoutASignatureGiveUpTheRate) {
  ASSERT_TRUE(pty_.ok());
  EXPECT_EQ(source_->read(buffer_), 0);
  // Takes away the line about the opened port, so that the check at 256 bytes can expect an empty
  // log.
  take_log_lines();
  int scanned = 0;
  // Without a '$' no part of this noise can begin a signature, so only the byte count can end the
  // listening.
  const std::string noise(100, 'G');
  for (const int count : {100, 100, 56}) {
    pty_.send(noise.substr(0, static_cast<std::size_t>(count)));
    EXPECT_EQ(source_->read(buffer_), 0);
    scanned += count;
  }
  ASSERT_EQ(scanned, 256);
  // Exactly at the limit: still listening.
  EXPECT_EQ(source_->read(buffer_), 0);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{});
  // This is byte 257. After the two reads the log holds the failure but no new "Initialized" line,
  // so 38400 is not opened until the next read. The '$' would complete "$GP" with the bytes sent
  // next if it were kept.
  pty_.send("$");
  EXPECT_EQ(source_->read(buffer_), 0);
  EXPECT_EQ(source_->read(buffer_), 0);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"GPS: Failed to detect signature for port " + pty_.name() +
                                                       " at 115200 bps\n"});
  // A signature split over the rate change is not joined across it.
  pty_.send("GP");
  EXPECT_EQ(source_->read(buffer_), 0);
  EXPECT_EQ(rate(), 38400);
  EXPECT_FALSE(source_->signature_found());
}

TEST_F(BaudDetectDataSourceTest, ASignatureKeepsTheRateAndHandsOnTheSentence) {
  ASSERT_TRUE(pty_.ok());
  const std::vector<uint8_t> command = bytes_of("$PMTK220,100*2F\r\n");
  EXPECT_EQ(source_->read(buffer_), 0);
  // Nothing is written before a signature is found: the call returns 0, and the terminal later
  // receives just one copy of the command.
  EXPECT_EQ(source_->write(command), 0);
  // The signature is cut after "$G". The source has to hold those two bytes back and put them in
  // front of the next read, while the garbage before them is dropped.
  pty_.send("\x81\x13garbage$G");
  EXPECT_EQ(source_->read(buffer_), 0);
  pty_.send("NRMC,1*00\r\n");
  const int count = source_->read(buffer_);
  ASSERT_GT(count, 0);
  EXPECT_EQ(text_of(std::span(buffer_).first(static_cast<std::size_t>(count))), "$GNRMC,1*00\r\n");
  EXPECT_TRUE(source_->signature_found());

  // From now on everything passes through, even after the time-out.
  clock_.advance_us(10 * kTimeoutUs);
  pty_.send("garbage");
  ASSERT_EQ(source_->read(buffer_), 7);
  EXPECT_EQ(text_of(std::span(buffer_).first(7)), "garbage");
  EXPECT_EQ(source_->write(command), static_cast<int>(command.size()));
  EXPECT_EQ(pty_.received(), text_of(command));
  EXPECT_EQ(rate(), 115200);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"GPS: Initialized port " + pty_.name() + " for 115200 bps\n"});

  // Closing forgets the signature; detection starts again at the same rate.
  source_->close();
  // This read opens the port again and starts a new search, so writing is refused once more
  // although the rate is unchanged.
  EXPECT_EQ(source_->read(buffer_), 0);
  EXPECT_FALSE(source_->signature_found());
  EXPECT_EQ(rate(), 115200);
  EXPECT_EQ(source_->write(command), 0);
}

TEST_F(BaudDetectDataSourceTest, OpenStartsListeningAtTheCurrentRate) {
  ASSERT_TRUE(pty_.ok());
  ASSERT_TRUE(source_->open());
  // A second open succeeds without opening the port again, as the single log line below shows.
  EXPECT_TRUE(source_->open());
  EXPECT_EQ(line_speed(), B115200);
  clock_.advance_us(kTimeoutUs);
  EXPECT_EQ(source_->read(buffer_), 0);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"GPS: Initialized port " + pty_.name() + " for 115200 bps\n"});
}

TEST_F(BaudDetectDataSourceTest, AFailedPortIsRetriedOnEvery25thRead) {
  for (const int logging : {1, 0}) {
    // Overrides the fixture's setting for one round, so that the same failures are seen both
    // logged and silent.
    ScopedOption gps_log(opt::d_gps, logging);
    auto source = Comm::create_gps_baud_detect_source("/dev/orvane-no-such-port", clock_);
    // The port is tried on reads 1, 26 and 51, which makes three log lines. The reads between
    // them, like the failed ones, return 0 and not an error.
    for (int call = 0; call < 51; ++call) EXPECT_EQ(source->read(buffer_), 0);
    const std::string failed = "GPS: Failed to open port /dev/orvane-no-such-port\n";
    EXPECT_EQ(take_log_lines(), logging ? std::vector<std::string>(3, failed) : std::vector<std::string>{});
  }
}

TEST_F(BaudDetectDataSourceTest, ABufferShorterThanASignatureIsRefused) {
  // A signature such as "$GP" has three bytes, so two cannot hold one. The result is -1, which
  // differs from the 0 for nothing found yet.
  std::array<uint8_t, 2> small{};
  EXPECT_EQ(source_->read(small), -1);
}

}  // namespace
