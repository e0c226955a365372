// The companion link's receiving side: 1,000 frames of 16,384 payload bytes
// sent over loopback by a GnuTLS client through a TLS 1.3 session, taken by
// the link's server session and decoded by its codec; beside it the same
// frames over a plain loopback socket into the same codec.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "companion/link/event_protocol.h"
#include "companion/link/pairing_key.h"
#include "companion/link/psk_session.h"
#include "support/psk_test_client.h"
#include "io/server_socket_device.h"
#include "platform/clock_source.h"

namespace {

using veltrin::mfi::PairingKey;
using veltrin::mfi::PskCredentials;
using veltrin::mfi::PskSession;
using veltrin::protocol::EventProtocolTCP;

constexpr int kFrames = 1000;
constexpr std::size_t kPayload = 16384;
// Half a payload, so no frame arrives in one read and the codec has to hold a partial frame
// between decode calls.
constexpr int kReadSize = 8192;
constexpr int kWaitMs = 5000;
// The most one pass of the frames may take before it counts as lost.
constexpr auto kPassLimit = std::chrono::seconds(30);

std::vector<uint8_t> frame_stream() {
  std::vector<uint8_t> stream;
  const std::vector<uint8_t> payload(kPayload, 0x5C);
  for (int i = 0; i < kFrames; ++i) {
    const std::vector<uint8_t> bytes = link_test::frame_bytes(0xDECAF004, payload);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  return stream;
}

int bound_port(int socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  return ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? ntohs(address.sin_port) : 0;
}

// Decodes until every frame has come; false when the connection ends or
// the pass takes too long. receive gives the bytes read, 0 for none yet.
template <typename Receive>
bool take_frames(EventProtocolTCP& codec, Receive&& receive) {
  // The limit covers the whole pass but is checked only after a receive returns, so with a wait of
  // 5 s a stalled pass can last about 35 s.
  const auto deadline = std::chrono::steady_clock::now() + kPassLimit;
  uint8_t buffer[kReadSize];
  int frames = 0;
  while (frames < kFrames) {
    const int got = receive(buffer);
    if (got < 0 || std::chrono::steady_clock::now() > deadline) return false;
    if (got > 0) codec.decode(buffer, static_cast<uint32_t>(got), [&frames](uint32_t, ByteBuffer&) { ++frames; });
  }
  return true;
}

void BM_CompanionFramesOverTls(benchmark::State& state) {
  const std::vector<uint8_t> stream = frame_stream();
  veltrin::io::ServerSocketDevice listener(0, 1, veltrin::io::ServerSocketDevice::kLoopbackAddress);
  if (!listener.open()) return state.SkipWithError("no listener");
  std::vector<uint8_t> key_bytes(PairingKey::kSize, 0x42);
  // Client and server get the same key bytes; a pre-shared key handshake fails when they differ.
  const PairingKey key(std::span<const uint8_t, PairingKey::kSize>(key_bytes.data(), PairingKey::kSize));
  link_test::PskTestClient client(bound_port(listener.descriptor()), {"companion", key_bytes});
  bool paired = false;
  // Each side waits for the other's handshake messages, so the client runs on its own thread.
  // paired is read only after a join, which makes the thread's write visible here.
  std::thread pairing([&] { paired = client.handshake(); });
  std::shared_ptr<veltrin::io::SocketDevice> accepted = listener.accept();
  if (!accepted || !accepted->setNonBlocking()) {
    // This early way out needs the join too: destroying the thread while joinable would terminate
    // the process.
    pairing.join();
    return state.SkipWithError("no connection");
  }
  PskSession session(PskCredentials::make(key), accepted->descriptor());
  ClockSource& clock = system_clock_source();
  // The deadline is a point on the monotonic clock in microseconds: now plus 5000 * 1000 =
  // 5,000,000. The wait is widened to 64 bits before it is multiplied.
  const bool done = session.handshake(clock.monotonic_us() + int64_t{kWaitMs} * 1000, clock).outcome ==
                    PskSession::Outcome::kDone;
  pairing.join();
  if (!done || !paired) return state.SkipWithError("no handshake");
  EventProtocolTCP codec;
  for (auto _ : state) {
    // The stream is over 16 MB, more than socket buffers usually hold, so sending has to run
    // beside receiving; on one thread the send would block with nobody reading. Both cases start
    // such a thread inside the timed loop, so its cost is in both results.
    std::thread sender([&] { client.send(stream); });
    const bool all = take_frames(codec, [&session](uint8_t* buffer) { return session.receive(buffer, kReadSize, kWaitMs); });
    if (!all) ::shutdown(client.socket(), SHUT_RDWR);  // the sender stops too
    sender.join();
    if (!all) return state.SkipWithError("frames lost");
  }
  // The whole stream is counted, framing included, not just the 16,384,000 payload bytes of a
  // pass.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_CompanionFramesOverTls)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompanionFramesOverPlainSocket(benchmark::State& state) {
  const std::vector<uint8_t> stream = frame_stream();
  veltrin::io::ServerSocketDevice listener(0, 1, veltrin::io::ServerSocketDevice::kLoopbackAddress);
  if (!listener.open()) return state.SkipWithError("no listener");
  const int sending = link_test::connect_loopback(bound_port(listener.descriptor()));
  std::shared_ptr<veltrin::io::SocketDevice> accepted = listener.accept();
  if (sending < 0 || !accepted) return state.SkipWithError("no connection");
  const int receiving = accepted->descriptor();
  EventProtocolTCP codec;
  for (auto _ : state) {
    std::thread sender([&] {
      // send may take only part of the rest, so sent moves on by what was accepted; a failed send
      // ends the thread.
      for (std::size_t sent = 0; sent < stream.size();) {
        const ssize_t n = ::send(sending, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
      }
    });
    const bool all = take_frames(codec, [receiving](uint8_t* buffer) {
      pollfd watched{receiving, POLLIN, 0};
      if (::poll(&watched, 1, kWaitMs) != 1) return 0;
      const auto got = static_cast<int>(::recv(receiving, buffer, kReadSize, 0));
      // recv gives 0 at the end of the stream, but take_frames reads 0 as nothing yet and would
      // keep asking until its limit, so the end is passed on as -1. A poll that times out does
      // give 0.
      return got == 0 ? -1 : got;
    });
    // After a failed pass the sender may still be blocked on full buffers; the shutdown makes its
    // send fail, so the join can return.
    if (!all) ::shutdown(sending, SHUT_RDWR);
    sender.join();
    if (!all) return state.SkipWithError("frames lost");
  }
  ::close(sending);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
  state.SetItemsProcessed(state.iterations() * kFrames);
}
// Same unit and wall clock as the TLS case, so the two results can be set side by side.
BENCHMARK(BM_CompanionFramesOverPlainSocket)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
