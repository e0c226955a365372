// The companion server and its clients over loopback TLS: paired frames
// dispatched from the companion, what the program sends reaching every
// client, connection events and names, the connection limits, a client that
// stops reading, the server's end, and the pairing key's changes.
#include "companion/link/inet_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "companion/companion_message_ids.h"
#include "companion/http_response_event.h"
#include "companion/link/event_protocol.h"
#include "companion/link/link_recorder.h"
#include "companion/send_data_event.h"
#include "companion/session_events.h"
#include "event/event_bus.h"
#include "event/event_object_wrapper.h"
#include "event/event_subscription.h"
#include "http.pb.h"
#include "io/server_socket_device.h"
#include "support/clean_bus.h"
#include "support/named_log_capture.h"
#include "support/psk_test_client.h"
#include "support/published_events.h"
#include "support/temp_dir.h"

namespace link_test {
namespace {

using veltrin::event::EventBus;
using veltrin::event::EventInfo;
using veltrin::mfi::LinkTimeouts;
using veltrin::mfi::PairingKeyStore;
using veltrin::mfi::event::SendDataEvent;
using Server = veltrin::mfi::InetServer<veltrin::protocol::EventProtocolTCP>;
namespace ids = veltrin::companion;

// The first value limits the handshake and the third a blocked write. Tests that need one of them
// out of the way pass their own, such as 60000 for the handshake or 4000 for the write.
constexpr LinkTimeouts kShortTimeouts{1500, 2000, 500};
// The accept and pairing lines are captured at this level. Tests concerned with refusals, closings
// and dropped events capture at 3.
constexpr unsigned kInfoLevel = 4;

// Returns without telling whether the event has been delivered. A test that has to know when the
// dispatcher has passed it on waits with HandedOut.
void publish_send_data(uint32_t id, const Bytes& payload) {
  EventBus::instance().publish(
      std::make_shared<SendDataEvent>(id, ByteBuffer(payload.data(), static_cast<uint32_t>(payload.size()))));
}

// The numbers of the connection names in the accept lines.
std::vector<int> connection_numbers(const std::vector<std::string>& lines) {
  // Built once, at the first call. The whole line has to match, so other log lines are skipped,
  // and the one group captures the number.
  static const std::regex accept_line(
      "Companion link: connection from 127\\.0\\.0\\.[0-9]+:[0-9]+ as mfi-inet-([0-9]+)");
  std::vector<int> numbers;
  std::smatch match;
  for (const std::string& line : lines) {
    if (std::regex_match(line, match, accept_line)) numbers.push_back(std::stoi(match[1]));
  }
  return numbers;
}

// Whether the server ends the connection of socket within timeout_ms.
bool ended_by_server(int socket, int timeout_ms) {
  pollfd readable{socket, POLLIN, 0};
  // An ended connection also counts as readable, so poll wakes for it. The read then tells the
  // cases apart: 0 or an error is the end, while a byte received means that the connection still
  // carries data.
  if (::poll(&readable, 1, timeout_ms) != 1) return false;
  char byte = 0;
  return ::recv(socket, &byte, 1, MSG_DONTWAIT) <= 0;
}

// Whether the connection of socket is open with nothing to read.
bool still_open(int socket) {
  char byte = 0;
  // Only EAGAIN means open and silent. A closed connection returns 0, and waiting data returns 1.
  return ::recv(socket, &byte, 1, MSG_DONTWAIT) == -1 && errno == EAGAIN;
}

// The packet types of the SendDataEvents the bus dispatcher "default" has
// handed out; subscribed after a client, it sees each event after that
// client's own callback.
class HandedOut {
 public:
  // The subscriber is the shared Record and not this object, so the destructor passes that same
  // pointer to unsubscribeAll. Using the clients' dispatcher is what gives the order described
  // above.
  HandedOut() { EventBus::instance().subscribe<SendDataEvent>(record_, &Record::take, "default"); }
  ~HandedOut() { EventBus::instance().unsubscribeAll(record_.get()); }
  // A copy would share the Record, and the first of the two to be destroyed would end the
  // subscription for both.
  HandedOut(const HandedOut&) = delete;
  HandedOut& operator=(const HandedOut&) = delete;

  // Types are collected from construction on, so an event handed out before this call is found at
  // once.
  bool waitFor(uint32_t type, int timeout_ms = 5000) {
    std::unique_lock<std::mutex> lock(record_->mutex);
    return record_->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] {
      return std::find(record_->types.begin(), record_->types.end(), type) != record_->types.end();
    });
  }

 private:
  struct Record {
    void take(SendDataEvent* event) {
      std::lock_guard<std::mutex> lock(mutex);
      types.push_back(static_cast<uint32_t>(event->packet()->getType()));
      changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<uint32_t> types;
  };
  std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

// SetUp provides a key and a free port but starts no server, since several tests need a log
// capture, an occupied port or a missing key in place first. Clients take their credentials from
// key_, and recorder_ collects the link's events and frames over the whole test.
class InetServerTest : public BusTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(keys_->make());
    key_ = keyBytes();
    port_ = free_loopback_port();
    ASSERT_GT(port_, 0);
  }

  // Reads the key from its file each time. After keys_->make() a test has to store the result in
  // key_ again, or paired() keeps offering the previous key.
  Bytes keyBytes() const {
    const std::string bytes = read_file_text(keys_->path());
    return Bytes(bytes.begin(), bytes.end());
  }

  std::unique_ptr<Server> startServer(LinkTimeouts timeouts = kShortTimeouts) {
    auto server = std::make_unique<Server>(port_, keys_, timeouts);
    EXPECT_TRUE(server->start());
    // A successful start does not yet mean that the port is open, so this waits until a client can
    // connect.
    EXPECT_TRUE(eventually([&] { return server->listening(); }));
    return server;
  }

  PskTestClient::Options paired() const { return {"companion", key_}; }

  // A client paired and seen connected by the program.
  std::unique_ptr<PskTestClient> connectPaired() {
    // Counted before connecting, so that the wait below is for this client's event and is not
    // satisfied by an earlier client's. The wait is needed because the handshake can finish on the
    // client's side before the server has announced the connection.
    const std::size_t connected = recorder_.count(ids::kLinkConnectedAfterId);
    auto client = std::make_unique<PskTestClient>(port_, paired());
    EXPECT_TRUE(client->handshake()) << client->error();
    EXPECT_TRUE(recorder_.waitForEvents(ids::kLinkConnectedAfterId, connected + 1));
    return client;
  }

  // A client with the options that pairs within the time, trying again
  // with a new connection while the server refuses; null when none did.
  std::unique_ptr<PskTestClient> pairEventually(const PskTestClient::Options& options) {
    std::unique_ptr<PskTestClient> client;
    const bool made = eventually([&] {
      // Each attempt needs a new client, because a refused handshake uses up its connection. The
      // assignment also destroys the failed one.
      client = std::make_unique<PskTestClient>(port_, options);
      return client->handshake();
    });
    return made ? std::move(client) : nullptr;
  }

  // Declared before the key store, whose path lies in this folder.
  TempDir dir_;
  std::shared_ptr<PairingKeyStore> keys_ = std::make_shared<PairingKeyStore>(dir_.file("companion_pairing.key"));
  Bytes key_;
  int port_ = 0;
  LinkRecorder recorder_;
};

TEST_F(InetServerTest, APairedClientsFramesAreDispatchedFromTheCompanion) {
  // Both captures start before the server, so the accept line and the pairing line cannot be
  // missed.
  NamedLogCapture server_log(Server::kLoggerName, kInfoLevel);
  NamedLogCapture client_log("com.veltrin.mfi.InetClient", kInfoLevel);
  auto server = startServer();
  auto client = connectPaired();
  EXPECT_EQ(recorder_.events(), (std::vector<uint32_t>{ids::kLinkConnectedId, ids::kLinkConnectedAfterId}));

  ASSERT_TRUE(client->sendFrame(0xFEA57001, Bytes{0x01, 0x02}));
  ASSERT_TRUE(client->sendFrame(0xDECAF003, Bytes{}));
  ASSERT_TRUE(recorder_.waitForFrames(2));
  const std::vector<Dispatched> frames = recorder_.frames();
  ASSERT_EQ(frames.size(), 2u);
  // Frames from the network carry the companion's source in the first tag and nothing in the
  // others. The frame type becomes the event's id.
  for (const Dispatched& frame : frames) {
    EXPECT_EQ(frame.info.tag1, ids::kCompanionSource);
    EXPECT_EQ(frame.info.tag2, 0u);
    EXPECT_EQ(frame.info.tag3, 0u);
    EXPECT_EQ(frame.info.tag4, 0u);
  }
  EXPECT_EQ(frames[0].info.id, 0xFEA57001u);
  EXPECT_EQ(frames[0].payload, (Bytes{0x01, 0x02}));
  EXPECT_EQ(frames[1].info.id, 0xDECAF003u);
  EXPECT_TRUE(frames[1].payload.empty());

  client->close();
  EXPECT_TRUE(recorder_.waitForEvents(ids::kLinkDisconnectedId, 1, 2500));

  // The peer and the handshake's outcome are logged, the key never.
  const std::vector<std::string> server_lines = server_log.take();
  EXPECT_EQ(connection_numbers(server_lines).size(), 1u);
  const std::vector<std::string> client_lines = client_log.take();
  ASSERT_FALSE(client_lines.empty());
  EXPECT_TRUE(std::regex_match(client_lines[0], std::regex("Companion link: mfi-inet-[0-9]+ paired: "
                                                           "TLS1\\.3, ECDHE-PSK over [A-Z0-9]+, AES-128-GCM")))
      << client_lines[0];
  for (const auto* lines : {&server_lines, &client_lines}) {
    for (const std::string& line : *lines) EXPECT_EQ(line.find(keys_->hex()), std::string::npos) << line;
  }
}

TEST_F(InetServerTest, AFailedHandshakeClosesTheConnectionWithoutConnectionEvents) {
  NamedLogCapture client_log("com.veltrin.mfi.InetClient", 3);
  auto server = startServer();
  Bytes wrong_key = key_;
  // One flipped bit keeps the key's length and the client's identity right, so the key's value
  // alone makes the handshake fail.
  wrong_key[0] ^= 0x01;
  PskTestClient client(port_, {"companion", wrong_key});
  EXPECT_FALSE(client.handshake());
  std::vector<std::string> lines;
  ASSERT_TRUE(eventually([&] {
    // Taking the lines empties the capture, so they are gathered across attempts. The server may
    // log the failure only after the client has seen it.
    for (std::string& line : client_log.take()) lines.push_back(std::move(line));
    return !lines.empty();
  }));
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("Companion link: mfi-inet-[0-9]+ closed: handshake failed: .+")))
      << lines[0];
  // A paired client after it connects as usual, and only its events come.
  auto paired_client = connectPaired();
  // The recorder has run since the start of the test, so the exact list also shows that the failed
  // client raised no event.
  EXPECT_EQ(recorder_.events(), (std::vector<uint32_t>{ids::kLinkConnectedId, ids::kLinkConnectedAfterId}));
}

TEST_F(InetServerTest, APortInUseIsTriedAgainEverySecond) {
  // Holding the port makes the server's attempts to open it fail until taken is reset.
  auto taken = std::make_unique<veltrin::io::ServerSocketDevice>(port_, 1);
  ASSERT_TRUE(taken->open());
  // Built directly, because startServer would report a failure when the server is not listening.
  Server server(port_, keys_, kShortTimeouts);
  ASSERT_TRUE(server.start());
  // Waits a little longer than one pass, so that at least one attempt has met the occupied port.
  // The wait after the release allows two passes and some slack.
  EXPECT_FALSE(eventually([&] { return server.listening(); }, Server::kPassWaitMs + 200));
  taken.reset();
  EXPECT_TRUE(eventually([&] { return server.listening(); }, 2 * Server::kPassWaitMs + 500));
  auto client = connectPaired();
  ASSERT_TRUE(client->sendFrame(0x01, Bytes{0x01}));
  EXPECT_TRUE(recorder_.waitForFrames(1));
}

TEST_F(InetServerTest, ConnectionsAreNamedByAProcessWideCountFrom3615) {
  NamedLogCapture server_log(Server::kLoggerName, kInfoLevel);
  auto server = startServer();
  for (int i = 0; i < 2; ++i) {
    auto client = connectPaired();
    client->close();
    ASSERT_TRUE(recorder_.waitForEvents(ids::kLinkDisconnectedId, i + 1, 2500));
  }
  const std::vector<int> numbers = connection_numbers(server_log.take());
  ASSERT_EQ(numbers.size(), 2u);
  // Earlier tests in the same process may already have used numbers, so only the lower bound and
  // the step of one between neighbours can be checked.
  EXPECT_GE(numbers[0], 3615);
  EXPECT_EQ(numbers[1], numbers[0] + 1);
}

TEST_F(InetServerTest, SendDataEventsReachEveryConnectedClientInOrder) {
  auto server = startServer();
  // Both clients are known to be connected before the first event is published, so neither can
  // miss it.
  auto first = connectPaired();
  auto second = connectPaired();
  publish_send_data(0x0A, {'o', 'n', 'e'});
  publish_send_data(0x0B, {'t', 'w', 'o'});
  for (PskTestClient* client : {first.get(), second.get()}) {
    EXPECT_EQ(client->readFrame(), (Frame{0x0A, {'o', 'n', 'e'}}));
    EXPECT_EQ(client->readFrame(), (Frame{0x0B, {'t', 'w', 'o'}}));
  }
}

TEST_F(InetServerTest, WhatNoOpenConnectionTakesIsNotKept) {
  NamedLogCapture server_log(Server::kLoggerName, kInfoLevel);
  auto server = startServer();
  {
    HandedOut handed_out;
    publish_send_data(0x01, {0x11});  // nobody connected
    // Without this wait the event could still be queued when the client connects, and the test
    // would prove nothing about events that found nobody.
    ASSERT_TRUE(handed_out.waitFor(0x01));
  }
  PskTestClient client(port_, paired());
  ASSERT_TRUE(client.connect());
  // The accept line shows that the server holds the connection although no handshake has started.
  // The recorder created next is therefore subscribed after that client.
  ASSERT_TRUE(eventually([&] { return !connection_numbers(server_log.take()).empty(); }));
  HandedOut handed_out;
  publish_send_data(0x02, {0x22});  // its handshake has not begun
  ASSERT_TRUE(handed_out.waitFor(0x02));

  ASSERT_TRUE(client.handshake()) << client.error();
  ASSERT_TRUE(recorder_.waitForEvents(ids::kLinkConnectedAfterId, 1));
  publish_send_data(0x03, {0x33});
  // The first frame read is 0x03, which shows that neither of the earlier two was stored and sent
  // late.
  EXPECT_EQ(client.readFrame(), (Frame{0x03, {0x33}}));
}

TEST_F(InetServerTest, EventsForTheCompanionAreWrittenAsTheyAreOrWrapped) {
  auto server = startServer();
  auto client = connectPaired();
  // These events are published through an EventSubscription and not through EventBus, the other
  // way by which the program's messages reach the clients.
  veltrin::event::EventSubscription publisher(EventInfo{}, "link-test-publisher", false);
  struct Case {
    const char* name;
    EventInfo info;
    Bytes payload;
    Frame written;
  };
  // The tags decide the form. Wrapping puts the event's id in front of the payload, lowest byte
  // first, so 0x12345678 with payload AA is written as 78 56 34 12 AA under the wrapping type. The
  // broadcast id is written as it is although its destination tag is 0.
  const Case cases[] = {
      {"destination 0xA0", {0x12345678, 0, ids::kCompanionDestination, 0, 0}, {0xAA}, {0x12345678, {0xAA}}},
      {"destination 0xC0",
       {0x12345678, 0, ids::kWrappedDestination, 0, 0},
       {0xAA},
       {ids::kLinkWrappedEventType, {0x78, 0x56, 0x34, 0x12, 0xAA}}},
      {"id 0x7AC00000", {ids::kLinkBroadcastId, 0x42, 0, 0, 0}, {0x01, 0x02}, {ids::kLinkBroadcastId, {0x01, 0x02}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    publisher.publish(std::make_shared<veltrin::event::EventObjectWrapper<ByteBuffer>>(
        c.info, ByteBuffer(c.payload.data(), static_cast<uint32_t>(c.payload.size())), nullptr));
    EXPECT_EQ(client->readFrame(), c.written);
  }
}

TEST_F(InetServerTest, ABroadcastFromOneClientReachesEveryClientTheSenderIncluded) {
  auto server = startServer();
  auto first = connectPaired();
  auto second = connectPaired();
  ASSERT_TRUE(first->sendFrame(ids::kLinkBroadcastId, Bytes{0x05}));
  // The sender is read first and gets its own broadcast back like the other client.
  for (PskTestClient* client : {first.get(), second.get()}) {
    EXPECT_EQ(client->readFrame(), (Frame{ids::kLinkBroadcastId, {0x05}}));
  }
}

TEST_F(InetServerTest, ReceivedIdsTheFactoryKnowsAreAlsoPublishedOnTheBus) {
  // Reduces a response to its source tag and message bytes, so that one comparison covers both.
  struct SourceAndMessage {
    std::pair<uint8_t, std::string> operator()(HttpResponseEvent& event) const {
      return {event.getTag1(), event.message().SerializeAsString()};
    }
  };
  PublishedEvents<HttpResponseEvent, SourceAndMessage> responses("link-test-bus");
  NamedLogCapture factory_log("root", 3);
  auto server = startServer();
  auto client = connectPaired();
  veltrin::protobuf::HttpResponse response;
  response.set_path("/orvane/diag/7?0");
  response.set_code(200);
  response.set_data("ok");
  const std::string bytes = response.SerializeAsString();
  ASSERT_TRUE(client->sendFrame(ids::kHttpResponseId, Bytes(bytes.begin(), bytes.end())));
  // An id the factory does not know is still dispatched as a frame, so two frames are awaited. It
  // gives no bus event, only a warning with the id in hexadecimal: 0x00012345 is logged as 12345.
  ASSERT_TRUE(client->sendFrame(0x00012345, Bytes{0x01}));
  ASSERT_TRUE(recorder_.waitForFrames(2));
  // The second frame was sent after the response, so by the time it has arrived the response has
  // been dealt with as well.
  EXPECT_EQ(responses.take(), (std::vector<std::pair<uint8_t, std::string>>{{ids::kCompanionSource, bytes}}));
  const std::vector<std::string> warnings = factory_log.take();
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Event not found for id: 12345"), warnings.end());
}

// The source of an event: 0 from the link, 0xA0 had a companion made it.
struct EventSource {
  uint8_t operator()(veltrin::event::EventObject& event) const { return event.getTag1(); }
};

TEST_F(InetServerTest, SessionEventsFollowTheConnectionEventsAndNoCompanionRaisesThem) {
  PublishedEvents<veltrin::mfi::event::SessionOpenEvent, EventSource> opened("link-test-opened");
  PublishedEvents<veltrin::mfi::event::SessionCloseEvent, EventSource> closed("link-test-closed");
  NamedLogCapture client_log("com.veltrin.mfi.InetClient", 3);
  auto server = startServer();
  auto client = connectPaired();
  // These ids belong to the link itself. Accepting them from a companion would let it announce
  // connections and sessions that do not exist.
  const uint32_t link_ids[] = {ids::kLinkConnectedId, ids::kLinkConnectedAfterId, ids::kLinkDisconnectedId,
                               ids::kSessionOpenId, ids::kSessionCloseId};
  for (const uint32_t id : link_ids) ASSERT_TRUE(client->sendFrame(id, Bytes{0x01}));
  // Sent last as a marker. Frames of one connection arrive in order, so when this one is recorded
  // the five before it have been handled, and its being the only frame shows that they were
  // dropped.
  ASSERT_TRUE(client->sendFrame(ids::kSyncStartId, Bytes{}));
  ASSERT_TRUE(recorder_.waitForFrames(1));
  const std::vector<Dispatched> frames = recorder_.frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].info.id, ids::kSyncStartId);
  // Exactly one event with source 0: the link's own, from the real connection. The companion's
  // forged one would have added a second entry.
  EXPECT_EQ(opened.take(), std::vector<uint8_t>{0});
  std::vector<std::string> lines = client_log.take();
  // One line for each refused id, in the order sent. Index 3 is therefore the fourth id, that of
  // the session opening.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(std::regex_match(lines[3], std::regex("Companion link: mfi-inet-[0-9]+ sent the link's own event "
                                                    "0x60000010: dropped")))
      << lines[3];

  client->close();
  ASSERT_TRUE(recorder_.waitForEvents(ids::kLinkDisconnectedId, 1, 2500));
  std::vector<uint8_t> sources;
  // Publication on the bus may come after the recorder's event, so the wait collects until
  // something arrives.
  EXPECT_TRUE(eventually([&] {
    for (const uint8_t source : closed.take()) sources.push_back(source);
    return !sources.empty();
  }));
  EXPECT_EQ(sources, std::vector<uint8_t>{0});
  EXPECT_EQ(recorder_.events(),
            (std::vector<uint32_t>{ids::kLinkConnectedId, ids::kLinkConnectedAfterId, ids::kLinkDisconnectedId}));
  // The first take emptied the list, so this covers everything after it, the closing included.
  EXPECT_TRUE(opened.take().empty());
}

TEST_F(InetServerTest, HandshakesGiveWayToNewerConnectionsOnePerAddressOldestFirst) {
  NamedLogCapture server_log(Server::kLoggerName, kInfoLevel);
  NamedLogCapture client_log("com.veltrin.mfi.InetClient", 3);
  // A deadline far away: only newcomers free the places.
  auto server = startServer(LinkTimeouts{60000, 2000, 500});
  // An idle connection from the address, once the server has accepted it.
  auto idle_from = [&](const std::string& address) {
    const int socket = connect_loopback(port_, 0, address);
    EXPECT_GE(socket, 0) << address;
    // Waiting for the accept before the next connection makes the order of the calls the order of
    // age. Taking the lines also clears them, so the next call waits for its own.
    EXPECT_TRUE(eventually([&] { return !connection_numbers(server_log.take()).empty(); })) << address;
    return socket;
  };
  std::map<std::string, int> idle;
  for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}) idle[address] = idle_from(address);

  struct Step {
    const char* newcomer;
    // The idle connection it closes.
    const char* closed;
    const char* reason;
  };
  // Oldest first, the pending addresses end in 2, 3, 4, 5. The newcomer 3 replaces its own
  // handshake and becomes the youngest: 2, 4, 5, 3. Then 6 closes 2, leaving 4, 5, 3, 6, and 7
  // closes 4, leaving 5, 3, 6, 7. That is why 5 goes when the paired client arrives.
  const Step steps[] = {
      {"127.0.0.3", "127.0.0.3", "handshake replaced by a newer connection from 127.0.0.3:"},
      {"127.0.0.6", "127.0.0.2", "oldest handshake, its place taken by 127.0.0.6:"},
      {"127.0.0.7", "127.0.0.4", "oldest handshake, its place taken by 127.0.0.7:"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.newcomer);
    // The old socket is taken out of the map before the newcomer connects, because in the first
    // step both have the same address and the new socket would overwrite it.
    const int replaced = idle[step.closed];
    idle.erase(step.closed);
    idle[step.newcomer] = idle_from(step.newcomer);
    EXPECT_TRUE(ended_by_server(replaced, 3000));
    ::close(replaced);
    // The others must be untouched, so that each newcomer costs exactly one handshake.
    for (const auto& [address, socket] : idle) EXPECT_TRUE(still_open(socket)) << address;
    const std::vector<std::string> lines = client_log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string(" closed: ") + step.reason), std::string::npos) << lines[0];
  }
  // Four idle connections hold every handshake place, and a paired client
  // pairs at once in the oldest one's place.
  auto client = connectPaired();
  ASSERT_TRUE(client->sendFrame(0x01, Bytes{0x01}));
  EXPECT_TRUE(recorder_.waitForFrames(1));
  EXPECT_TRUE(ended_by_server(idle["127.0.0.5"], 3000));
  // The map still holds the socket the server ended, and it too must be closed on this side.
  for (const auto& [address, socket] : idle) ::close(socket);
}

TEST_F(InetServerTest, AConnectionBeyondTheOpenClientLimitIsClosedAtTheAccept) {
  NamedLogCapture server_log(Server::kLoggerName, 3);
  auto server = startServer();
  std::vector<std::unique_ptr<PskTestClient>> clients;
  // Each client is awaited as connected, so all the places are taken by open connections and no
  // pending handshake could give way to the ninth.
  for (std::size_t i = 0; i < Server::kMaxClients; ++i) clients.push_back(connectPaired());
  PskTestClient ninth(port_, paired());
  EXPECT_FALSE(ninth.handshake());
  const std::vector<std::string> lines = server_log.take();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) {
                           return line.find(" refused: 8 clients connected") != std::string::npos;
                         }),
            lines.end());
  publish_send_data(0x0C, {0x0C});
  // The refusal must not disturb the clients already connected, so each of them still has to
  // receive a frame.
  for (const auto& client : clients) EXPECT_EQ(client->readFrame(), (Frame{0x0C, {0x0C}}));
}

TEST_F(InetServerTest, AClientThatStopsReadingIsClosedWithoutHoldingUpTheOthers) {
  // A write limit long enough to see the others served while it runs.
  auto server = startServer(LinkTimeouts{1500, 2000, 4000});
  auto reading = connectPaired();
  // The stalled client's window is small and it never reads.
  PskTestClient::Options stalling = paired();
  // A small receive buffer fills quickly, which blocks the server's writes to this client.
  stalling.receive_buffer = 4096;
  PskTestClient stalled(port_, stalling);
  ASSERT_TRUE(stalled.handshake()) << stalled.error();
  ASSERT_TRUE(recorder_.waitForEvents(ids::kLinkConnectedAfterId, 2));

  // Created after both clients, so an event it has seen has already been through their callbacks.
  HandedOut handed_out;
  constexpr int kFrames = 32;
  // Thirty-two chunks of 256 KiB make 8 MiB, far more than the stalled client's small window takes
  // in, so its writer is left waiting.
  const Bytes chunk(256 * 1024, 0x6B);
  for (int i = 0; i < kFrames; ++i) publish_send_data(0x0D, chunk);
  publish_send_data(0x0E, {0x0E});
  // The bus dispatcher hands every event out, and the reading client gets
  // them all, while the stalled client's writer still waits.
  EXPECT_TRUE(handed_out.waitFor(0x0E));
  for (int i = 0; i < kFrames; ++i) ASSERT_EQ(reading->readFrame(), (Frame{0x0D, chunk})) << i;
  EXPECT_EQ(reading->readFrame(), (Frame{0x0E, {0x0E}}));
  // The reading client has everything while the stalled one is still connected. This has to be
  // reached before the write limit of 4000 runs out.
  EXPECT_EQ(recorder_.count(ids::kLinkDisconnectedId), 0u);
  // Then the stalled client is closed, its write having waited past the limit.
  EXPECT_TRUE(recorder_.waitForEvents(ids::kLinkDisconnectedId, 1, 8000));
  EXPECT_TRUE(stalled.endedByServer(5000));
  publish_send_data(0x0F, {0x0F});
  // Closing the stalled client must leave the other connection working.
  EXPECT_EQ(reading->readFrame(), (Frame{0x0F, {0x0F}}));
}

TEST_F(InetServerTest, DestroyingTheServerEndsEveryConnection) {
  auto server = startServer();
  auto first = connectPaired();
  auto second = connectPaired();
  // The destructor has to end the connections itself, since both clients are still open and
  // reading nothing.
  server.reset();
  EXPECT_TRUE(recorder_.waitForEvents(ids::kLinkDisconnectedId, 2));
  EXPECT_TRUE(first->endedByServer(2000));
  EXPECT_TRUE(second->endedByServer(2000));
  // Nothing of the clients is left to call.
  publish_send_data(0x10, {0x10});
  // The second way to the clients is tried as well, because events arrive both from the bus and
  // through subscriptions, and either could still refer to a destroyed client.
  veltrin::event::EventSubscription publisher(EventInfo{}, "link-test-publisher", false);
  publisher.publish(std::make_shared<veltrin::event::EventObjectWrapper<ByteBuffer>>(
      EventInfo{ids::kLinkBroadcastId, 0, 0, 0, 0}, ByteBuffer(), nullptr));
  EXPECT_EQ(connect_loopback(port_), -1);
}

TEST_F(InetServerTest, WithoutAKeyNothingListensAndThatIsLoggedOnce) {
  // Clears the key made in SetUp before the server starts, so the server's first pass already
  // finds none.
  ASSERT_TRUE(keys_->clear());
  NamedLogCapture server_log(Server::kLoggerName, 3);
  Server server(port_, keys_, kShortTimeouts);
  ASSERT_TRUE(server.start());
  std::vector<std::string> lines;
  // Three passes of the server's loop.
  EXPECT_FALSE(eventually(
      [&] {
        for (std::string& line : server_log.take()) lines.push_back(std::move(line));
        // Becomes true only at a second line, so the expected outcome is that the whole time runs
        // out. The comparison below then shows that the one line did appear.
        return lines.size() > 1;
      },
      2 * Server::kPassWaitMs + 500));
  EXPECT_EQ(lines, std::vector<std::string>{"Companion link: not paired"});
  EXPECT_FALSE(server.listening());
  EXPECT_EQ(connect_loopback(port_), -1);

  ASSERT_TRUE(keys_->make());
  // The new key has to be read back before connectPaired, which offers whatever key_ holds.
  key_ = keyBytes();
  ASSERT_TRUE(eventually([&] { return server.listening(); }));
  auto client = connectPaired();
  ASSERT_TRUE(client->sendFrame(0x01, Bytes{0x01}));
  EXPECT_TRUE(recorder_.waitForFrames(1));
}

TEST_F(InetServerTest, ANewKeyRestartsTheListenerAndClearingClosesEveryConnection) {
  NamedLogCapture server_log(Server::kLoggerName, 3);
  auto server = startServer();
  auto old_client = connectPaired();
  const Bytes old_key = key_;
  ASSERT_TRUE(keys_->make());
  key_ = keyBytes();
  // The listener takes the new key within a pass; the old key pairs no more.
  std::unique_ptr<PskTestClient> new_client = pairEventually(paired());
  ASSERT_NE(new_client, nullptr);
  // Open on the server's side too, so that the next connection from this
  // address does not replace its handshake.
  ASSERT_TRUE(recorder_.waitForEvents(ids::kLinkConnectedAfterId, 2));
  PskTestClient with_old_key(port_, {"companion", old_key});
  EXPECT_FALSE(with_old_key.handshake());
  // A connection paired before stays.
  ASSERT_TRUE(old_client->sendFrame(0x21, Bytes{0x21}));
  ASSERT_TRUE(recorder_.waitForFrames(1));
  EXPECT_EQ(recorder_.frames()[0].info.id, 0x21u);

  // Discards the lines logged so far, so that the one found at the end comes from clearing the
  // key.
  server_log.take();
  // Unlike a replacement, removing the key also ends connections that are already open, whichever
  // key they were paired with.
  ASSERT_TRUE(keys_->clear());
  EXPECT_TRUE(old_client->endedByServer(3000));
  EXPECT_TRUE(new_client->endedByServer(3000));
  EXPECT_TRUE(recorder_.waitForEvents(ids::kLinkDisconnectedId, 2));
  EXPECT_TRUE(eventually([&] { return !server->listening(); }));
  EXPECT_EQ(connect_loopback(port_), -1);
  const std::vector<std::string> lines = server_log.take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Companion link: not paired"), lines.end());
}

}  // namespace
}  // namespace link_test
