// The network source against a listener on the loopback interface.
#include "comm/sources/network_data_source.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

// A TCP listener on 127.0.0.1 at a port the system chose.
class LoopbackListener {
 public:
  LoopbackListener() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so the system picks a free one and getsockname has to ask for it.
    // From listen on, the kernel completes connections by itself, which lets a source connect
    // before the test calls accept().
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 4) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      // The port stays empty after a failure, and a test can check for that.
      return;
    }
    port_ = std::to_string(ntohs(address.sin_port));
  }
  ~LoopbackListener() {
    if (peer_ >= 0) ::close(peer_);
    ::close(socket_);
  }
  // The destructor closes both descriptors, so a copy would close them a second time.
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  const std::string& port() const { return port_; }
  // Takes the next connection within wait_ms; false when none came.
  bool accept(int wait_ms = 1000) {
    pollfd watched{socket_, POLLIN, 0};
    if (::poll(&watched, 1, wait_ms) != 1) return false;
    peer_ = ::accept(socket_, nullptr, nullptr);
    return peer_ >= 0;
  }
  void send(const std::string& bytes) {
    // A failed ASSERT leaves only this method; the calling test goes on.
    ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
  }
  std::string receive() {
    // Waits up to a second for the first bytes, then takes at most 256 without blocking. Nothing
    // received, a closed connection and an error all give an empty string.
    pollfd watched{peer_, POLLIN, 0};
    ::poll(&watched, 1, 1000);
    char chunk[256];
    const ssize_t count = ::recv(peer_, chunk, sizeof chunk, MSG_DONTWAIT);
    return count > 0 ? std::string(chunk, chunk + count) : std::string();
  }
  // Closes the peer's side in order, or with a reset.
  void close_peer(bool reset) {
    if (reset) {
      // Lingering switched on with a time of 0 makes close() drop the connection with a reset
      // instead of the orderly end.
      const linger abort{1, 0};
      ::setsockopt(peer_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    ::close(peer_);
    // Keeps the destructor from closing this descriptor number again, which may belong to
    // something else by then.
    peer_ = -1;
  }

 private:
  int socket_ = -1;
  int peer_ = -1;
  std::string port_;
};

// Reads until something other than 0 comes, for at most a second.
int read_until_not_zero(Comm::NetworkDataSource& source, std::span<uint8_t> buffer) {
  // Sleeps 1 ms after each empty read, because the source does not wait for data itself. A
  // negative result also ends the loop, so callers can wait for an error.
  for (int i = 0; i < 1000; ++i) {
    const int count = source.read(buffer);
    if (count != 0) return count;
    ::usleep(1000);
  }
  return 0;
}

class NetworkDataSourceTest : public ::testing::Test {
 protected:
  NetworkDataSourceTest() { take_log_lines(); }
  LoopbackListener listener_;
};

TEST_F(NetworkDataSourceTest, TheGpsServerIsTheHostOfCommConnectOnPort59004UnlessItNamesAPort) {
  struct Case {
    const char* comm_connect;
    Comm::ServerAddress server;
  };
  // The text after the last colon is a port only if it is all digits and lies from 1 to 65535, so
  // "a:b:7" gives host "a:b". The 20-digit number does not fit 64 bits and must not wrap into a
  // valid port.
  const Case cases[] = {
      {nullptr, {"", "59004"}},
      {"gps-server.local", {"gps-server.local", "59004"}},
      {"127.0.0.1:40123", {"127.0.0.1", "40123"}},
      {"gps-server.local:1", {"gps-server.local", "1"}},
      {"gps-server.local:65535", {"gps-server.local", "65535"}},
      {"a:b:7", {"a:b", "7"}},
      // Not a port: the whole text is the host, which no resolver finds.
      {"gps-server.local:0", {"gps-server.local:0", "59004"}},
      {"gps-server.local:65536", {"gps-server.local:65536", "59004"}},
      {"gps-server.local:99999999999999999999", {"gps-server.local:99999999999999999999", "59004"}},
      {"gps-server.local:", {"gps-server.local:", "59004"}},
      {"gps-server.local:+80", {"gps-server.local:+80", "59004"}},
      {"gps-server.local:80x", {"gps-server.local:80x", "59004"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comm_connect != nullptr ? c.comm_connect : "(none)");
    // Must be set before the source is built, since the source made without arguments takes its
    // address from this option.
    const ScopedTextOption comm_connect(opt::comm_connect, c.comm_connect);
    const Comm::NetworkDataSource source;
    EXPECT_EQ(source.host(), c.server.host);
    EXPECT_EQ(source.port(), c.server.port);
  }
}

TEST_F(NetworkDataSourceTest, WithoutAHostEveryReadFailsAndLogsTheResolverError) {
  Comm::NetworkDataSource source("", "59004");
  std::array<uint8_t, 128> buffer{};
  // The second round shows that a failure is not remembered: each read asks the resolver again and
  // logs one line of its own.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(source.read(buffer), -1);
    const std::vector<std::string> lines = take_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("NetworkDataSource: getaddrinfo: ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("\n\n")) << lines[0];
  }
  EXPECT_FALSE(source.open());
  // Without a connection a write returns 0, where a read returns -1.
  EXPECT_EQ(source.write(buffer), 0);
}

TEST_F(NetworkDataSourceTest, OpenFailsWhenNoAddressConnects) {
  std::string port;
  {
    // Leaving this block closes the listener, so nothing listens on its port any more and
    // connecting is refused at once.
    const LoopbackListener gone;
    port = gone.port();
  }
  Comm::NetworkDataSource source("127.0.0.1", port);
  EXPECT_FALSE(source.open());
  int handle = -1;
  EXPECT_FALSE(source.get_handle(handle));
  std::array<uint8_t, 16> buffer{};
  EXPECT_EQ(source.read(buffer), -1);
  EXPECT_EQ(source.write(buffer), 0);
  const std::string refused =
      "NetworkDataSource: Failed to connect to 127.0.0.1:" + port + " because: Connection refused\n";
  // open, read and write each try to connect and log one refusal. get_handle makes no attempt.
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{refused, refused, refused}));
}

TEST_F(NetworkDataSourceTest, ConnectsOnDemandWithoutDelayAndNeverWaits) {
  ASSERT_FALSE(listener_.port().empty());
  Comm::NetworkDataSource source("127.0.0.1", listener_.port());
  std::array<uint8_t, 128> buffer{};
  // The first read opens the connection itself and returns 0, because the peer has sent nothing
  // yet.
  EXPECT_EQ(source.read(buffer), 0);
  ASSERT_TRUE(listener_.accept());
  int handle = -1;
  ASSERT_TRUE(source.get_handle(handle));
  EXPECT_NE(::fcntl(handle, F_GETFL) & O_NONBLOCK, 0);
  int no_delay = 0;
  socklen_t length = sizeof no_delay;
  ASSERT_EQ(::getsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &no_delay, &length), 0);
  // With TCP_NODELAY set, small writes go out at once instead of waiting to be gathered.
  EXPECT_NE(no_delay, 0);
  // Open again: the same connection.
  EXPECT_TRUE(source.open());
  int again = -1;
  ASSERT_TRUE(source.get_handle(again));
  EXPECT_EQ(again, handle);
  // A second connection would show up here, so the wait is short: this call is expected to run its
  // full 50 ms.
  EXPECT_FALSE(listener_.accept(50));
  int rate = 0;
  EXPECT_FALSE(source.get_baud_rate(rate));
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"NetworkDataSource: (" + std::to_string(handle) + ") Connected to 127.0.0.1\n"});
}

TEST_F(NetworkDataSourceTest, BytesPassBothWaysAndAreDumpedWithTheirLength) {
  ScopedOption dump(opt::d_dump, 1);
  Comm::NetworkDataSource source("127.0.0.1", listener_.port());
  ASSERT_TRUE(source.open());
  ASSERT_TRUE(listener_.accept());
  // Drops the line about the connection, which leaves just the two dumps to compare.
  take_log_lines();

  // No zero byte ends the text early, and nothing past the bytes received is shown.
  std::array<uint8_t, 128> buffer{};
  // If the dump ran past the six received bytes, it would show 58, the code of 'X'.
  buffer.fill('X');
  // The length is given because the string would otherwise end at its zero byte.
  listener_.send(std::string("$GP\0\r\n", 6));
  ASSERT_EQ(read_until_not_zero(source, buffer), 6);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 6), std::string("$GP\0\r\n", 6));
  EXPECT_EQ(source.write(std::vector<uint8_t>{0xB5, 0x62, 0x06}), 3);
  EXPECT_EQ(listener_.receive(), "\xB5\x62\x06");
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "NetworkDataSource: Received from network: 24 47 50 00 0d 0a \n",
                                  "NetworkDataSource: Sending to network: b5 62 06 \n",
                              }));
}

TEST_F(NetworkDataSourceTest, APeerShutdownReadsAsNothingAndAResetCloses) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "shutdown");
    // Each round needs a fresh listener and source, since the round before ends with its peer
    // closed.
    LoopbackListener listener;
    Comm::NetworkDataSource source("127.0.0.1", listener.port());
    ASSERT_TRUE(source.open());
    ASSERT_TRUE(listener.accept());
    int handle = -1;
    ASSERT_TRUE(source.get_handle(handle));
    take_log_lines();
    listener.close_peer(reset);

    std::array<uint8_t, 128> buffer{};
    if (!reset) {
      ::usleep(20'000);
      // The pause above gives the shutdown time to arrive. Without it these reads might just meet
      // an idle connection, which also gives 0. The source keeps its handle and logs nothing.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(source.read(buffer), 0);
      EXPECT_TRUE(source.get_handle(handle));
      EXPECT_EQ(take_log_lines(), std::vector<std::string>{});
    } else {
      // A reset may take a moment to arrive, so this reads until the error shows. The source then
      // gives up its handle, and the log line names the number fetched before the reset.
      EXPECT_EQ(read_until_not_zero(source, buffer), -1);
      EXPECT_FALSE(source.get_handle(handle));
      EXPECT_EQ(take_log_lines(),
                std::vector<std::string>{"NetworkDataSource: (" + std::to_string(handle) + ") Connection closed\n"});
    }
  }
}

}  // namespace
