// Tests of the TCP devices over loopback: listening, accepting (descriptor
// 0 included), connecting, exchanging bytes, closing on either side.
#include "io/socket_device.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "io/server_socket_device.h"

namespace veltrin::io {
namespace {

constexpr int kConnectTimeoutMs = 2000;

// The port a bound socket listens on; 0 when unknown.
int bound_port(int socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  // A closed descriptor such as -1 ends here with 0, which is why SetUp insists on a port above 0.
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

// Makes a single readSome call, so it suits short messages that arrive in one piece. End of stream
// and errors both come back as an empty string.
std::string read_text(Device& device) {
  char buffer[Device::kReadSomeSize];
  const int got = device.readSome(buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

// Gives each test a listening server on a loopback port of its own. Clients are made with
// connectPair, or by hand where a test needs to act between connecting and accepting.
class SocketDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so no test works with a server
    // that is not listening.
    ASSERT_TRUE(server_.open());
    port_ = bound_port(server_.descriptor());
    ASSERT_GT(port_, 0);
  }

  // A client connected to the server and the server's side of it.
  std::pair<std::unique_ptr<SocketDevice>, std::shared_ptr<SocketDevice>> connectPair() {
    auto client = std::make_unique<SocketDevice>("127.0.0.1", port_, kConnectTimeoutMs);
    // The client can connect before accept is called, in the same thread, because the system
    // completes connections to a listening socket and queues them up to the backlog.
    EXPECT_TRUE(client->open());
    std::shared_ptr<SocketDevice> accepted = server_.accept();
    // ASSERT macros cannot be used in a function that returns a value, so the callers assert both
    // pointers before using them.
    EXPECT_NE(accepted, nullptr);
    return {std::move(client), std::move(accepted)};
  }

  // Port 0 lets the system choose a free port, which SetUp reads back with bound_port. Tests
  // running side by side therefore do not compete for a fixed number.
  ServerSocketDevice server_{0, 10, ServerSocketDevice::kLoopbackAddress};
  int port_ = 0;
};

TEST_F(SocketDeviceTest, ConnectAcceptAndExchange) {
  auto [client, accepted] = connectPair();
  ASSERT_TRUE(client && accepted);
  EXPECT_TRUE(accepted->accepted());
  EXPECT_FALSE(client->accepted());
  EXPECT_EQ(client->host(), "127.0.0.1");
  // Only a device that connects by itself has a host name. For the accepted side the other end is
  // found through peerAddress and peerHost.
  EXPECT_EQ(accepted->host(), "");
  EXPECT_EQ(accepted->getLoggerName(), "com.veltrin.io.SocketDevice");
  EXPECT_EQ(client->getLoggerName(), "com.veltrin.io.SocketDevice");

  EXPECT_EQ(client->write("ping", 4), 4);
  EXPECT_EQ(read_text(*accepted), "ping");
  EXPECT_EQ(accepted->write("pong!", 5), 5);
  EXPECT_TRUE(client->wait(true, false, false, -1));
  EXPECT_EQ(read_text(*client), "pong!");
}

TEST_F(SocketDeviceTest, ReadableAndWritableAtOnceCountsAsReady) {
  auto [client, accepted] = connectPair();
  ASSERT_TRUE(client && accepted);
  ASSERT_EQ(client->write("x", 1), 1);
  EXPECT_TRUE(accepted->readable());
  EXPECT_TRUE(accepted->writable(0));
  EXPECT_TRUE(accepted->readableOrWritable(0));
  // Only the accepted side was sent a byte. The client's side has nothing to read, and with 0 as
  // the last argument the wait gives up at once.
  EXPECT_FALSE(client->wait(true, false, false, 0));  // nothing to read yet
}

TEST_F(SocketDeviceTest, QueriesOfSocketDevices) {
  auto [client, accepted] = connectPair();
  ASSERT_TRUE(client && accepted);
  // Both kinds of connected device are asked through the base class and must give the same
  // answers. The listener below differs in isFile alone.
  for (Device* device : {static_cast<Device*>(client.get()), static_cast<Device*>(accepted.get())}) {
    EXPECT_STREQ(device->path(), ".");
    EXPECT_TRUE(device->isFile());
    EXPECT_TRUE(device->isDirectory());
    EXPECT_TRUE(device->children().empty());
  }
  EXPECT_STREQ(server_.path(), ".");
  EXPECT_FALSE(server_.isFile());
  EXPECT_TRUE(server_.isDirectory());
  EXPECT_TRUE(server_.children().empty());
}

TEST_F(SocketDeviceTest, APeerThatClosesEndsTheAcceptedConnection) {
  auto [client, accepted] = connectPair();
  ASSERT_TRUE(client && accepted);
  char byte = 0;
  // A read of zero bytes returns 0, the same value as the end of the stream, so the device must
  // tell them apart and not close here.
  EXPECT_EQ(accepted->read(&byte, 0), 0);  // reading nothing keeps the connection
  EXPECT_NE(accepted->descriptor(), -1);
  client->close();
  // A closed peer makes the socket readable, and the read that follows returns 0 and closes the
  // descriptor. After that, reads give -1 instead of 0.
  EXPECT_TRUE(accepted->readable());
  EXPECT_EQ(accepted->read(&byte, 1), 0);
  EXPECT_EQ(accepted->descriptor(), -1);
  EXPECT_FALSE(accepted->open());  // never reconnects
  EXPECT_EQ(accepted->read(&byte, 1), -1);
  EXPECT_EQ(accepted->write(&byte, 1), -1);
}

TEST_F(SocketDeviceTest, WritingToAGonePeerFailsWithoutASignal) {
  auto [client, accepted] = connectPair();
  ASSERT_TRUE(client && accepted);
  accepted->close();
  const char chunk[256] = {};
  int sent = 0;
  // The first writes after the peer has closed may still succeed, because the system takes the
  // bytes before the peer's reset arrives. The loop therefore tries up to 200 times with pauses of
  // 5 ms, about a second in all, until a write fails.
  for (int attempt = 0; attempt < 200 && sent >= 0; ++attempt) {
    sent = client->write(chunk, sizeof chunk);
    if (sent >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_LT(sent, 0);
  // The device has closed its descriptor by now, yet errno must still hold the reason of the
  // failed write. A SIGPIPE would by default have ended the test program before this line.
  EXPECT_TRUE(errno == EPIPE || errno == ECONNRESET) << errno;
  EXPECT_EQ(client->descriptor(), -1);
}

TEST_F(SocketDeviceTest, AnAcceptedSocketMayBeDescriptorZero) {
  auto client = std::make_unique<SocketDevice>("127.0.0.1", port_, kConnectTimeoutMs);
  ASSERT_TRUE(client->open());
  const int saved_input = dup(0);  // -1 when there is no standard input
  close(0);                        // the next descriptor handed out is 0
  // The system hands out the lowest free descriptor, so the accepted connection gets 0. The client
  // had to connect earlier, or its own socket would have taken that number.
  std::shared_ptr<SocketDevice> accepted = server_.accept();
  // The results go into locals and are checked only after standard input is back, so no failing
  // assertion can leave the test with descriptor 0 closed. The value -2 tells "nothing accepted"
  // from a device without a descriptor, -1.
  const int descriptor = accepted ? accepted->descriptor() : -2;
  const bool is_accepted = accepted && accepted->accepted();
  const int sent = accepted ? accepted->write("zero", 4) : -1;
  accepted.reset();  // closes descriptor 0 again
  // A device made from descriptor 0 closes it when it goes: only while 0 is free.
  const bool zero_counts = SocketDevice(0).accepted();
  // Without a standard input at the start there is nothing to put back, and descriptor 0 stays
  // closed as it was.
  if (saved_input >= 0) {
    dup2(saved_input, 0);
    close(saved_input);
  }

  EXPECT_EQ(descriptor, 0);
  EXPECT_TRUE(is_accepted);
  EXPECT_EQ(sent, 4);
  EXPECT_EQ(read_text(*client), "zero");
  EXPECT_TRUE(zero_counts);
}

TEST_F(SocketDeviceTest, AcceptWithoutAConnectionTimesOut) {
  // No client has connected, so accept has to return by itself with null, and the listener has to
  // stay open for later calls.
  EXPECT_EQ(server_.accept(), nullptr);
  EXPECT_NE(server_.descriptor(), -1);
}

TEST_F(SocketDeviceTest, APortInUseCannotBeBound) {
  ServerSocketDevice second(port_, 10, ServerSocketDevice::kLoopbackAddress);
  EXPECT_FALSE(second.open());
  // The failed bind leaves no descriptor behind, while port and backlog still report what the
  // constructor was given.
  EXPECT_EQ(second.descriptor(), -1);
  EXPECT_EQ(second.port(), port_);
  EXPECT_EQ(second.backlog(), 10);
  // Cut to 16 bits, 65536 would become 0, meaning any free port, and -1 would become 65535. Both
  // must be refused and not converted.
  for (const int port : {-1, 65536}) EXPECT_FALSE(ServerSocketDevice(port, 1).open()) << port;
}

TEST_F(SocketDeviceTest, TheListenerBindsItsPortAgainWhileAnAcceptedConnectionLives) {
  auto [client, accepted] = connectPair();
  ASSERT_TRUE(client && accepted);
  // The accepted connection still uses this port as its local one. A plain bind would fail with
  // "address in use" on Linux, so opening the port again depends on address reuse being set.
  server_.close();
  ServerSocketDevice reopened(port_, 10, ServerSocketDevice::kLoopbackAddress);
  EXPECT_TRUE(reopened.open());
  auto again = std::make_unique<SocketDevice>("127.0.0.1", port_, kConnectTimeoutMs);
  EXPECT_TRUE(again->open());
  EXPECT_NE(reopened.accept(), nullptr);
  // Closing the listener must not touch connections it has already accepted.
  EXPECT_EQ(client->write("still", 5), 5);
  EXPECT_EQ(read_text(*accepted), "still");
}

TEST_F(SocketDeviceTest, AnAcceptedConnectionNamesItsPeerAndStopsBlocking) {
  auto [client, accepted] = connectPair();
  ASSERT_TRUE(client && accepted);
  // Seen from the server, the peer's port is the client's own local port, which bound_port reads
  // from the client's descriptor.
  EXPECT_EQ(accepted->peerAddress(), "127.0.0.1:" + std::to_string(bound_port(client->descriptor())));
  EXPECT_EQ(accepted->peerHost(), "127.0.0.1");
  // An accepted socket starts out blocking, so the flag seen after setNonBlocking comes from that
  // call. Without it the recv below would wait for data that never comes.
  EXPECT_EQ(fcntl(accepted->descriptor(), F_GETFL) & O_NONBLOCK, 0);
  EXPECT_TRUE(accepted->setNonBlocking());
  EXPECT_NE(fcntl(accepted->descriptor(), F_GETFL) & O_NONBLOCK, 0);
  char byte = 0;
  EXPECT_EQ(recv(accepted->descriptor(), &byte, 1, 0), -1);  // nothing there: no wait
  EXPECT_EQ(errno, EAGAIN);
  accepted->close();
  EXPECT_EQ(accepted->peerAddress(), "");
  EXPECT_EQ(accepted->peerHost(), "");
  EXPECT_FALSE(accepted->setNonBlocking());
}

TEST(SocketDeviceConnectTest, ARefusedPortDoesNotConnect) {
  // A port that is bound but not listening refuses connections, and stays
  // taken, so the client cannot be given it as its own port and connect to
  // itself.
  const int bound = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(bound, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port is left at 0, so bind picks a free one and bound_port finds out which.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const int port = bound_port(bound);
  SocketDevice client("127.0.0.1", port, 500);
  EXPECT_FALSE(client.open());
  EXPECT_EQ(client.descriptor(), -1);
  // After the failed open there is no descriptor, so waiting answers false and reading gives -1.
  EXPECT_FALSE(client.wait(true, false, false, 0));
  char byte = 0;
  EXPECT_EQ(client.read(&byte, 1), -1);
  close(bound);
}

TEST(SocketDeviceConnectTest, WithoutASocketNothingConnects) {
  // Descriptor -1 stands for no socket, unlike 0, which counts as an accepted one. This device has
  // no address to connect to either, so open has to fail.
  SocketDevice none(-1);
  EXPECT_FALSE(none.accepted());
  EXPECT_FALSE(none.open());
  EXPECT_EQ(none.descriptor(), -1);
}

}  // namespace
}  // namespace veltrin::io
