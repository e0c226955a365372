// A 10 MiB file pulled from the file transfer service by a tablet on a
// loopback socket, stop and wait: each content request goes over the socket
// to the display's reading thread, which hands it to the service; the
// service's answer leaves through the bus and is written back. Beside it the
// same file copied with copy_file_locked.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_folder.h"
#include "companion/companion_message_ids.h"
#include "companion/file_transfer_events.h"
#include "companion/file_transfer_service.h"
#include "companion/send_data_event.h"
#include "event/event_bus.h"
#include "fieldmap/file_copy.h"
#include "util/byte_buffer.h"

namespace {

namespace ft = veltrin::filetransfer::protobuf;
using veltrin::filetransfer::FileTransferService;

constexpr std::size_t kFileSize = 10 * 1024 * 1024;

// A stream socket may accept only part of the bytes, so the loop moves on by what each send took.
// MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE would by default end
// the process.
bool write_all(int socket, const void* bytes, std::size_t n) {
  const auto* at = static_cast<const uint8_t*>(bytes);
  while (n > 0) {
    const ssize_t put = ::send(socket, at, n, MSG_NOSIGNAL);
    if (put <= 0) return false;
    at += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

// A recv of 0, the peer's end of stream, fails just as an error does, and this is how the reading
// thread learns to stop.
bool read_all(int socket, void* bytes, std::size_t n) {
  auto* at = static_cast<uint8_t*>(bytes);
  while (n > 0) {
    const ssize_t got = ::recv(socket, at, n, 0);
    if (got <= 0) return false;
    at += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

// A frame is two 32-bit words, payload length then id, followed by the payload: 20 payload bytes
// go out as 28. The words keep the machine's byte order, since both ends live in this process.
bool write_frame(int socket, uint32_t id, const std::string& payload) {
  uint32_t header[2] = {static_cast<uint32_t>(payload.size()), id};
  return write_all(socket, header, sizeof header) && write_all(socket, payload.data(), payload.size());
}

bool read_frame(int socket, uint32_t& id, std::string& payload) {
  uint32_t header[2];
  // The length is checked before the resize, so a bad header cannot ask for more than 1 MiB. A
  // refused payload stays unread in the socket, so after false the stream is out of step and the
  // caller must stop reading.
  if (!read_all(socket, header, sizeof header) || header[0] > (1u << 20)) return false;
  id = header[1];
  payload.resize(header[0]);
  return read_all(socket, payload.data(), payload.size());
}

// Two ends of a loopback TCP connection.
struct Loopback {
  int display = -1;
  int tablet = -1;
  Loopback() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address leaves the port at 0, so the kernel picks a free one; getsockname writes
    // it back into address for the connect.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ::close(listener);
      return;
    }
    tablet = ::socket(AF_INET, SOCK_STREAM, 0);
    // One thread can make both ends: the kernel completes the connection into the listener's
    // queue, so connect returns before accept is called.
    if (::connect(tablet, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      display = ::accept(listener, nullptr, nullptr);
    }
    ::close(listener);
    // write_frame sends header and payload separately. With Nagle's algorithm on, the payload
    // could wait for the header's acknowledgement, and that delay would count in the timing.
    const int on = 1;
    ::setsockopt(tablet, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(display, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~Loopback() {
    if (display >= 0) ::close(display);
    if (tablet >= 0) ::close(tablet);
  }
};

// Writes what the service sends to the display's end of the socket.
class SocketWriter : public veltrin::event::Subscriber {
 public:
  explicit SocketWriter(int socket) : socket_(socket) {}
  void send(veltrin::mfi::event::SendDataEvent* event) {
    const ByteBuffer& payload = event->packet()->payload();
    write_frame(socket_, static_cast<uint32_t>(event->packet()->getType()),
                std::string(reinterpret_cast<const char*>(payload.readPointer()), payload.remaining()));
  }

 private:
  // Borrowed from Loopback, which closes it, so the writer must be unsubscribed before the link
  // goes.
  int socket_;
};

// E must be the event type the handler takes. The event lives in this call only and is gone once
// the handler returns.
template <typename E>
void deliver(FileTransferService& service, void (FileTransferService::*handler)(E*), const std::string& bytes) {
  E event;
  ByteBuffer payload(bytes.data(), static_cast<uint32_t>(bytes.size()));
  event.deserialize(payload);
  (service.*handler)(&event);
}

// The tablet's pull of the file; the bytes received.
std::size_t pull(int socket, const std::string& source) {
  ft::FileTransferOpenRequest open;
  open.mutable_source_path()->set_path(source);
  open.mutable_target_path()->set_path("/tablet/x");
  uint32_t id = 0;
  std::string answer;
  if (!write_frame(socket, veltrin::companion::kFileTransferOpenRequestId, open.SerializeAsString()) ||
      !read_frame(socket, id, answer)) {
    return 0;
  }
  ft::FileTransferOpenResponse opened;
  if (!opened.ParseFromString(answer) || opened.handle() < 0) return 0;
  std::size_t received = 0;
  for (;;) {
    ft::FileTransferContentRequest request;
    request.set_handle(opened.handle());
    // The bytes received so far are the next offset: after two chunks of 4,000 bytes the third
    // request asks from 8,000.
    request.set_offset(static_cast<uint32_t>(received));
    if (!write_frame(socket, veltrin::companion::kFileTransferContentRequestId, request.SerializeAsString()) ||
        !read_frame(socket, id, answer)) {
      return 0;
    }
    // Tested before the parse below, which expects a chunk; this is the loop's only successful way
    // out.
    if (id == veltrin::companion::kFileTransferCloseResponseId) return received;
    ft::FileTransferContentResponse chunk;
    // An empty chunk would leave the offset where it is and the same request would be sent again,
    // so it counts as a failure.
    if (!chunk.ParseFromString(answer) || chunk.chunk().empty()) return 0;
    received += chunk.chunk().size();
  }
}

void BM_CompanionFilePulledOverLoopback(benchmark::State& state) {
  BenchFolder folder("companion_files");
  const std::string data_folder = folder.file("data");
  if (!folder.ready() || ::mkdir(data_folder.c_str(), 0755) != 0) return state.SkipWithError("no folder");
  const std::string file = data_folder + "/big.dat";
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    const std::vector<char> bytes(kFileSize, 0x3C);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  Loopback link;
  if (link.display < 0) return state.SkipWithError("no loopback connection");
  auto service = std::make_shared<FileTransferService>(veltrin::companion::MonitoredFolders({data_folder}));
  std::string root = folder.file("");
  // file("") ends in a slash, dropped here. Under this root "/data/big.dat", the path the pull
  // asks for, is the file just written.
  root.pop_back();
  service->setRootFolder(root);
  auto writer = std::make_shared<SocketWriter>(link.display);
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  // Subscribed before the reading thread starts: otherwise nothing here would write an answer to
  // the socket, and pull would wait in a recv that has no timeout.
  bus.subscribe<veltrin::mfi::event::SendDataEvent>(writer, &SocketWriter::send, "bench-files-out");

  // The display's reading thread: each frame to its handler.
  std::thread reader([&] {
    namespace fte = veltrin::filetransfer::event;
    uint32_t id = 0;
    std::string payload;
    while (read_frame(link.display, id, payload)) {
      if (id == veltrin::companion::kFileTransferOpenRequestId) {
        deliver<fte::FileTransferOpenRequestEvent>(*service, &FileTransferService::processOpenRequest, payload);
      } else if (id == veltrin::companion::kFileTransferContentRequestId) {
        deliver<fte::FileTransferContentRequestEvent>(*service, &FileTransferService::processContentRequest, payload);
      }
    }
  });
  for (auto _ : state) {
    if (pull(link.tablet, "/data/big.dat") != kFileSize) {
      state.SkipWithError("the pull did not complete");
      // Leaves the loop but not the function, because the thread must still be joined: destroying
      // a joinable std::thread terminates the process.
      break;
    }
  }
  ::shutdown(link.tablet, SHUT_RDWR);
  // The shutdown above makes recv on the display's end return 0, so read_frame fails and the
  // thread ends; without it this join would not return.
  reader.join();
  // Comes after the join, when the reader hands over no more requests, and before link closes the
  // socket the writer uses.
  bus.unsubscribeAll(writer.get());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
// Wall time is the measure, because the reading thread's work would not show in the main thread's
// CPU time.
BENCHMARK(BM_CompanionFilePulledOverLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompanionFileCopied(benchmark::State& state) {
  BenchFolder folder("companion_files");
  if (!folder.ready()) return state.SkipWithError("no folder");
  const std::string file = folder.file("big.dat");
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    const std::vector<char> bytes(kFileSize, 0x3C);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  for (auto _ : state) {
    // The target keeps its name, so from the second iteration on the copy meets the file left by
    // the one before.
    if (copy_file_locked(file, folder.file("copy.dat"), 0, nullptr, -1) != 1) {
      state.SkipWithError("the copy failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_CompanionFileCopied)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
