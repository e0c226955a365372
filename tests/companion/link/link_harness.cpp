// The companion link's server run alone for the end-to-end tests: an
// InetServer on a loopback port with its key file in a folder the test
// chose, driven through standard input and reporting on standard output,
// one line each.
//
//   link_harness PORT KEY_FILE [HANDSHAKE_MS FRAME_MS WRITE_MS]
//
// Commands: "pair" (makes a key; answers "key <64 hex digits>"), "clear"
// ("cleared"), "send <type hex> <payload hex>" (a SendDataEvent; "sent"),
// "quit". Reports: "listening" and "not listening" as the listener comes
// and goes; "frame <type hex> <payload hex>" for each packet dispatched
// with source 0xA0; "event <id hex>" for each connection event. The link's
// log lines go to standard error.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <span>
#include <sstream>
#include <string>
#include <thread>

#include "companion/companion_message_ids.h"
#include "companion/link/event_protocol.h"
#include "companion/link/inet_server.h"
#include "companion/link/pairing_key_store.h"
#include "companion/send_data_event.h"
#include "event/event_bus.h"
#include "event/event_info.h"
#include "event/event_subscription.h"
#include "logging/logging_properties.h"
#include "util/byte_buffer.h"
#include "util/hex_bytes.h"

namespace {

using veltrin::event::EventInfo;
using veltrin::mfi::InetServer;
using veltrin::mfi::LinkTimeouts;
using veltrin::mfi::PairingKeyStore;
using veltrin::protocol::EventProtocolTCP;

constexpr int kListeningPollMs = 20;

std::mutex output_mutex;

void report(const std::string& line) {
  std::lock_guard<std::mutex> lock(output_mutex);
  std::cout << line << std::endl;
}

std::string hex_id(uint32_t id) {
  std::ostringstream text;
  text << std::hex << id;
  return text.str();
}

ByteBuffer bytes_of_hex(const std::string& text) {
  ByteBuffer bytes;
  for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
    const auto byte = static_cast<uint8_t>(std::stoul(text.substr(at, 2), nullptr, 16));
    bytes.append(&byte, 1);
  }
  return bytes;
}

// The dispatcher callbacks that report what reaches the program.
void watch_dispatches(veltrin::event::EventSubscription& subscription, const std::shared_ptr<int>& owner) {
  EventInfo from_companion;
  from_companion.tag1 = veltrin::companion::kCompanionSource;
  subscription.add(owner, from_companion, [](const veltrin::event::WrapperPtr& wrapper) {
    const ByteBuffer& payload = wrapper->buffer();
    const uint8_t* bytes = payload.readPointer();
    report("frame " + hex_id(wrapper->info().id) + " " +
           hex_digits(std::span<const uint8_t>(bytes, bytes == nullptr ? 0 : payload.remaining())));
  });
  for (const uint32_t id : {veltrin::companion::kLinkConnectedId, veltrin::companion::kLinkConnectedAfterId,
                            veltrin::companion::kLinkDisconnectedId}) {
    EventInfo link_event;
    link_event.id = id;
    subscription.add(owner, link_event, [id](const veltrin::event::WrapperPtr&) { report("event " + hex_id(id)); });
  }
}

void log_to_standard_error() {
  veltrin::logging::logging_properties()
      .setProperty("log4cplus.rootLogger", "INFO, stderr")
      .setProperty("log4cplus.appender.stderr", "log4cplus::ConsoleAppender")
      .setProperty("log4cplus.appender.stderr.logToStdErr", "true")
      .setProperty("log4cplus.appender.stderr.layout", "log4cplus::PatternLayout")
      .setProperty("log4cplus.appender.stderr.layout.ConversionPattern", "%m%n")
      .load("");
}

void serve_commands(PairingKeyStore& keys) {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "quit") return;
    if (command == "pair") {
      report(keys.make() ? "key " + keys.hex() : "pairing failed");
    } else if (command == "clear") {
      report(keys.clear() ? "cleared" : "clearing failed");
    } else if (command == "send") {
      std::string type;
      std::string payload;
      words >> type >> payload;
      const auto id = static_cast<uint32_t>(std::stoul(type, nullptr, 16));
      veltrin::event::EventBus::instance().publish(
          std::make_shared<veltrin::mfi::event::SendDataEvent>(id, bytes_of_hex(payload)));
      report("sent");
    } else {
      report("unknown command");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 6) {
    std::cerr << "usage: " << argv[0] << " PORT KEY_FILE [HANDSHAKE_MS FRAME_MS WRITE_MS]\n";
    return 2;
  }
  log_to_standard_error();
  LinkTimeouts timeouts;
  if (argc == 6) timeouts = LinkTimeouts{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
  auto keys = std::make_shared<PairingKeyStore>(argv[2]);
  {
    auto owner = std::make_shared<int>(0);
    veltrin::event::EventSubscription subscription(EventInfo{}, "link-harness", false);
    watch_dispatches(subscription, owner);
    InetServer<EventProtocolTCP> server(std::atoi(argv[1]), keys, timeouts);
    server.start();
    std::atomic<bool> done{false};
    std::thread watcher([&server, &done] {
      bool was_listening = false;
      report("not listening");
      while (!done.load()) {
        const bool listening = server.listening();
        if (listening != was_listening) report(listening ? "listening" : "not listening");
        was_listening = listening;
        ::poll(nullptr, 0, kListeningPollMs);
      }
    });
    serve_commands(*keys);
    done.store(true);
    watcher.join();
  }
  veltrin::event::EventBus::instance().shutdown();
  return 0;
}
