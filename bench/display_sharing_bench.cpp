// One second of a simulated planter's shared records deflated and sent to
// 20 viewers on loopback, beside deflating the same records once with no
// viewer. The viewers' ends are drained by a thread of their own so that no
// send blocks.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "companion/display_sharing/client_table.h"
#include "companion/display_sharing/socket_io.h"
#include "companion/display_sharing/stream_sender.h"
#include "support/loopback_listener.h"

namespace {

using Record = std::vector<uint8_t>;

// A stream record (size word, type, body) whose body holds slowly changing
// small numbers, as live figures do.
Record stream_record(int32_t type, uint32_t size, uint32_t seed) {
  Record record(4 + size, 0);
  std::memcpy(record.data(), &size, sizeof size);
  std::memcpy(record.data() + 4, &type, sizeof type);
  for (std::size_t i = 24; i < record.size(); i += 4) record[i] = static_cast<uint8_t>((i / 4 + seed) % 13);
  return record;
}

// What the simulator shares in one second, in bursts of one DC pass each.
std::vector<std::vector<Record>> one_second_of_records() {
  struct Kind {
    int32_t type;
    uint32_t size;
    int per_second;
  };
  const Kind kinds[] = {{36, 5368, 20}, {6, 3256, 5}, {5, 784, 5}, {37, 948, 5}, {1, 408, 5}, {86, 132, 5},
                        {31, 72, 5},    {45, 36, 5},  {95, 400, 3}, {80, 801, 1}, {82, 458, 1}, {84, 236, 1},
                        {17, 370, 1},   {18, 195, 1}, {100, 110, 1}, {35, 52, 1}, {76, 40, 1}, {16, 32, 1}};
  std::vector<std::vector<Record>> bursts(20);
  uint32_t seed = 0;
  for (const Kind& kind : kinds) {
    for (int i = 0; i < kind.per_second; ++i) {
      bursts[static_cast<std::size_t>(i * 20 / kind.per_second)].push_back(stream_record(kind.type, kind.size, ++seed));
    }
  }
  return bursts;
}

std::size_t send_second(StreamSender& sender, const std::vector<std::vector<Record>>& bursts) {
  std::size_t bytes = 0;
  for (const auto& burst : bursts) {
    for (std::size_t i = 0; i < burst.size(); ++i) {
      sender.send_record(burst[i].data(), burst[i].size(), i + 1 < burst.size());
      bytes += burst[i].size();
    }
  }
  return bytes;
}

// Twenty loopback connections: the sender's ends in the client table, the
// viewers' ends read until the bench ends.
class LoopbackViewers {
 public:
  explicit LoopbackViewers(int count) {
    int port = 0;
    const int listener = loopback_listener(count, &port);
    remote_clients_reset();
    for (int i = 0; i < count; ++i) {
      const int viewer = connect_to_loopback(port);
      const int sender_end = accept(listener, nullptr, nullptr);
      remote_display_set_nodelay(sender_end);
      remote_display_set_nonblocking(sender_end);
      remote_clients_add(sender_end);
      viewers_.push_back(viewer);
    }
    close(listener);
    reader_ = std::thread([this] { drain(); });
  }
  ~LoopbackViewers() {
    running_ = false;
    reader_.join();
    remote_clients_close_all();
    for (const int viewer : viewers_) close(viewer);
  }

 private:
  void drain() {
    std::vector<pollfd> fds;
    for (const int viewer : viewers_) fds.push_back({viewer, POLLIN, 0});
    std::vector<uint8_t> buffer(65536);
    while (running_) {
      if (poll(fds.data(), fds.size(), 50) <= 0) continue;
      for (const pollfd& fd : fds) {
        if ((fd.revents & POLLIN) != 0) (void)recv(fd.fd, buffer.data(), buffer.size(), 0);
      }
    }
  }

  std::vector<int> viewers_;
  std::atomic<bool> running_{true};
  std::thread reader_;
};

// Sends one second of records per iteration to the viewers in the client table.
void send_seconds(benchmark::State& state, int viewers) {
  const auto bursts = one_second_of_records();
  StreamSender sender;
  sender.start();
  sender.take_clients(remote_clients_snapshot());
  if (sender.clients().count != viewers) {
    state.SkipWithError("not every viewer connected");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) bytes += send_second(sender, bursts);
  if (sender.clients().count != viewers) state.SkipWithError("a viewer was dropped");
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["viewers"] = sender.clients().count;
}

void BM_DisplaySharingDeflateOnceNoViewer(benchmark::State& state) {
  remote_clients_reset();
  send_seconds(state, 0);
}
BENCHMARK(BM_DisplaySharingDeflateOnceNoViewer)->Unit(benchmark::kMillisecond);

void BM_DisplaySharingDeflateAndSendToTwentyViewers(benchmark::State& state) {
  LoopbackViewers viewers(kRemoteDisplayMaxClients);
  send_seconds(state, kRemoteDisplayMaxClients);
}
BENCHMARK(BM_DisplaySharingDeflateAndSendToTwentyViewers)->Unit(benchmark::kMillisecond);

}  // namespace
