// ProtobufUtils: what a sent message looks like on the bus and in the log,
// and moving messages into and out of byte buffers, damaged bytes included.
#include "companion/protobuf_utils.h"

#include <google/protobuf/wrappers.pb.h>
#include <gtest/gtest.h>
#include <log4cplus/appender.h>
#include <log4cplus/logger.h>
#include <log4cplus/spi/loggingevent.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "PlantingDiagData.pb.h"
#include "WhiteOuts.pb.h"
#include "http.pb.h"
#include "companion/send_data_event.h"
#include "event/event_bus.h"
#include "logging/logger.h"
#include "logging/logging_properties.h"
#include "support/clean_bus.h"
#include "util/byte_buffer.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::WhiteOutList;
using veltrin::event::EventBus;
using veltrin::mfi::event::SendDataEvent;
using veltrin::protobuf::utils::ProtobufUtils;

// Exercises ProtobufUtils from both sides. The sending tests use a fixture that records
// SendDataEvent packets from the event bus and captures the lines written to the log4cplus logger
// of this name, then compare both with the message that was sent. Log lines are taken straight
// after a send, while packets are waited for, since they may arrive later. The buffer tests need
// neither bus nor log: they serialize into a ByteBuffer, parse back, and check that refused input
// leaves the target message empty.
constexpr char kLoggerName[] = "com.veltrin.protobuf.utils.ProtobufUtils";
// These levels belong to the project's own logger and grow with the amount logged. The numbers of
// log4cplus run the other way, so the two must not be mixed.
constexpr unsigned kWarnLevel = 3;
constexpr unsigned kDebugLevel = 5;
constexpr unsigned kTraceLevel = 6;

// Collects the messages logged through one logger of the library.
class CaptureAppender : public log4cplus::Appender {
 public:
  // log4cplus needs this call in the most derived destructor, because it closes the appender
  // through the virtual close, which the base destructor could no longer reach.
  ~CaptureAppender() override { destructorImpl(); }
  void close() override {}
  // Hands over the lines gathered since the previous call and leaves the list empty, so each check
  // sees only the lines of its own step.
  std::vector<std::string> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(messages_);
    return taken;
  }

 protected:
  void append(const log4cplus::spi::InternalLoggingEvent& event) override {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(event.getMessage());
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> messages_;
};

// The packets of the SendDataEvents published on the bus.
class PacketRecorder {
 public:
  // The bus is given the shared Packets object, not the recorder, and the destructor unsubscribes
  // by that same pointer.
  PacketRecorder() { EventBus::instance().subscribe<SendDataEvent>(packets_, &Packets::record, "test-companion"); }
  ~PacketRecorder() { EventBus::instance().unsubscribeAll(packets_.get()); }
  // A copy would share packets_, and destroying either one would end the subscription for both.
  PacketRecorder(const PacketRecorder&) = delete;
  PacketRecorder& operator=(const PacketRecorder&) = delete;

  // The first n packets, or an empty list when they did not all arrive in time.
  std::vector<std::shared_ptr<ProtocolPacket>> wait_for(std::size_t n) {
    std::unique_lock<std::mutex> lock(packets_->mutex);
    // The predicate is checked before waiting, so packets that arrived earlier count at once, and
    // spurious wakeups are ignored. Giving up after ten seconds turns a lost packet into a failed
    // size check instead of a hang.
    if (!packets_->arrived.wait_for(lock, std::chrono::seconds(10), [&] { return packets_->list.size() >= n; })) {
      return {};
    }
    // Packets beyond the first n are cut off here, so a caller who must rule out extras has to use
    // count.
    return {packets_->list.begin(), packets_->list.begin() + static_cast<std::ptrdiff_t>(n)};
  }

  std::size_t count() {
    std::lock_guard<std::mutex> lock(packets_->mutex);
    return packets_->list.size();
  }

 private:
  // The receiving side, shared with the bus's calls.
  struct Packets {
    // Keeps the packet and not the event pointer, so nothing here depends on how long the event
    // lives.
    void record(SendDataEvent* event) {
      std::lock_guard<std::mutex> lock(mutex);
      list.push_back(event->packet());
      arrived.notify_all();
    }
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::shared_ptr<ProtocolPacket>> list;
  };

  std::shared_ptr<Packets> packets_ = std::make_shared<Packets>();
};

std::string payload_of(const ProtocolPacket& packet) {
  const ByteBuffer& payload = packet.payload();
  const auto* bytes = reinterpret_cast<const char*>(payload.readPointer());
  // A std::string must not be built from a null pointer, so a payload without storage becomes an
  // empty string.
  return bytes == nullptr ? std::string() : std::string(bytes, payload.remaining());
}

// A message of exactly size bytes (0, 3 to 129, or 131 and more): one
// string field after its tag and a length of one or two bytes.
google::protobuf::StringValue message_of_size(std::size_t size) {
  google::protobuf::StringValue message;
  // The tag takes one byte and the length one byte up to 127 characters, two from 128. Size 26
  // gives 24 characters plus 2; size 255 gives 252 plus 3. No string yields 130 bytes: 127
  // characters make 129 and 128 make 131. Sizes 1 and 2 do not work either, as an empty string is
  // not encoded at all.
  if (size > 0) message.set_value(std::string(size - (size - 2 < 128 ? 2 : 3), 'x'));
  EXPECT_EQ(message.ByteSizeLong(), size);
  return message;
}

// The bytes listed in a trace line.
std::size_t byte_count(const std::string& line) {
  std::size_t count = 0;
  // The search resumes after the prefix just found, so "0xa 0x3" counts as two.
  for (std::size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 2)) ++count;
  return count;
}

PlanterConfig sample_config() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(12);
  config.mutable_planter()->set_row_spacing(30.0f);
  for (const char* name : {"Corn", "Soybeans"}) config.add_crop()->mutable_ryzel()->set_name(name);
  return config;
}

class ProtobufUtilsSendTest : public BusTest {
 protected:
  void SetUp() override {
    veltrin::logging::logging_properties();
    // Trace is the most detailed level used here, so both lines of a send come through; a test
    // that wants fewer lowers it itself.
    logger_.setLogLevel(kTraceLevel);
    // Attaching to the library's logger by name captures the text as log4cplus receives it,
    // whatever other appenders do with it.
    library_logger_.addAppender(log4cplus::SharedAppenderPtr(capture_));
  }
  void TearDown() override {
    // The reference count lives inside the appender, which is why a second smart pointer made from
    // the same raw pointer is valid. Removing the appender drops the last reference and deletes
    // it, so capture_ must not be used afterwards.
    library_logger_.removeAppender(log4cplus::SharedAppenderPtr(capture_));
    logger_.setLogLevel(0);
  }

  // As a member it is built after the BusTest base and destroyed before it, and it is already
  // subscribed when a test body starts.
  PacketRecorder recorder_;
  veltrin::logging::Logger logger_{kLoggerName};
  log4cplus::Logger library_logger_ = log4cplus::Logger::getInstance(kLoggerName);
  // Not deleted by the fixture: ownership passes to the reference count once SetUp adds it to the
  // logger.
  CaptureAppender* capture_ = new CaptureAppender;
};

TEST_F(ProtobufUtilsSendTest, EachMessageIsPublishedUnderItsIdAndLoggedInHexadecimal) {
  struct Case {
    uint32_t id;
    std::size_t size;
    const char* debug_line;
  };
  // The id and the size are logged in lower-case hexadecimal without prefix or padding: 26 bytes
  // appear as 1a, 255 as ff and id 0x0000000A as a.
  const Case cases[] = {
      {0xFEA57001, 0, "Sending message to Cultora: fea57001, 0"},  // nothing set: an empty payload
      {0xFEA57001, 26, "Sending message to Cultora: fea57001, 1a"},
      {0xE0010002, 255, "Sending message to Cultora: e0010002, ff"},
      {0x0000000A, 5, "Sending message to Cultora: a, 5"},
  };
  std::vector<std::string> sent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.debug_line);
    const google::protobuf::StringValue message = message_of_size(c.size);
    sent.push_back(message.SerializeAsString());
    ProtobufUtils::sendMessage(c.id, message);
    // Reading the lines without waiting relies on sendMessage logging before it returns.
    const std::vector<std::string> lines = capture_->take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.debug_line);
    EXPECT_EQ(lines[1].substr(0, 6), "Data: ");
    EXPECT_EQ(byte_count(lines[1]), c.size) << lines[1];
  }

  // Packets are matched to cases by index, so this also requires the bus to deliver them in the
  // order they were sent.
  const std::vector<std::shared_ptr<ProtocolPacket>> packets = recorder_.wait_for(std::size(cases));
  ASSERT_EQ(packets.size(), std::size(cases));
  for (std::size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<uint32_t>(packets[i]->getType()), cases[i].id);
    EXPECT_EQ(payload_of(*packets[i]), sent[i]);
  }
}

TEST_F(ProtobufUtilsSendTest, TheTraceLineListsEveryByte) {
  google::protobuf::StringValue message;
  message.set_value("az\x7f");
  ProtobufUtils::sendMessage(0xDECAF001, message);
  const std::vector<std::string> lines = capture_->take();
  ASSERT_EQ(lines.size(), 2u);
  // 0xa is the tag of field 1 with a length, 0x3 the length, and the rest the three characters.
  // Values below 16 get a single digit, and a space follows every byte, the last one included.
  EXPECT_EQ(lines[1], "Data: 0xa 0x3 0x61 0x7a 0x7f ");
}

TEST_F(ProtobufUtilsSendTest, LinesFollowTheLoggerLevelWhileThePacketIsAlwaysSent) {
  const google::protobuf::StringValue message = message_of_size(26);
  // At debug level the summary line remains and the byte list disappears; at warning level both
  // are gone.
  logger_.setLogLevel(kDebugLevel);
  ProtobufUtils::sendMessage(0xFEA57003, message);
  EXPECT_EQ(capture_->take(), std::vector<std::string>{"Sending message to Cultora: fea57003, 1a"});
  logger_.setLogLevel(kWarnLevel);
  ProtobufUtils::sendMessage(0xFEA57006, message);
  EXPECT_TRUE(capture_->take().empty());

  const std::vector<std::shared_ptr<ProtocolPacket>> packets = recorder_.wait_for(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(static_cast<uint32_t>(packets[1]->getType()), 0xFEA57006u);
  EXPECT_EQ(payload_of(*packets[1]), message.SerializeAsString());
}

TEST_F(ProtobufUtilsSendTest, AMessageMissingARequiredFieldIsSentAsItIs) {
  WhiteOutList white_outs;
  white_outs.add_white_out()->add_path()->set_index(4);  // neither field_tag set
  ProtobufUtils::sendMessage(0xE0010002, white_outs);

  const std::vector<std::shared_ptr<ProtocolPacket>> packets = recorder_.wait_for(1);
  ASSERT_EQ(packets.size(), 1u);
  WhiteOutList received;
  // An ordinary parse would refuse the message for its missing required fields, so the partial
  // form is needed to look inside.
  ASSERT_TRUE(received.ParsePartialFromString(payload_of(*packets[0])));
  EXPECT_EQ(received.white_out(0).path(0).index(), 4u);
}

TEST_F(ProtobufUtilsSendTest, PostRequestsCountThroughEightSignedBitsAndAreNotLogged) {
  veltrin::protobuf::PlantingDiagData body;
  body.mutable_system()->set_time(1);
  constexpr int kRequests = 257;  // every number once, and the first again
  std::vector<std::string> paths;
  for (int i = 0; i < kRequests; ++i) paths.push_back(ProtobufUtils::sendPostRequest("/orvane/diag/7", body));
  // The counter is the process's: numbers run on from wherever it stands.
  const std::string prefix = "/orvane/diag/7?";
  ASSERT_EQ(paths[0].rfind(prefix, 0), 0u) << paths[0];
  const int first = std::stoi(paths[0].substr(prefix.size()));
  for (int i = 0; i < kRequests; ++i) {
    // The cast repeats the wrap of the counter. If the first number is 100, request 27 carries 127
    // and request 28 carries -128.
    EXPECT_EQ(paths[i], prefix + std::to_string(static_cast<int8_t>(first + i))) << i;
  }
  // 256 consecutive requests pass through every eight-bit value, so 127 must turn up wherever the
  // counter began.
  EXPECT_NE(std::find(paths.begin(), paths.end(), prefix + "127"), paths.end());
  EXPECT_EQ(paths[256], paths[0]);

  const std::vector<std::shared_ptr<ProtocolPacket>> packets = recorder_.wait_for(kRequests);
  ASSERT_EQ(packets.size(), static_cast<std::size_t>(kRequests));
  for (int i = 0; i < kRequests; ++i) {
    // All posts share one message id; they differ only in the number in the path, which the
    // request carries exactly as it was returned to the caller.
    EXPECT_EQ(static_cast<uint32_t>(packets[i]->getType()), 0xE0001000u);
    veltrin::protobuf::HttpRequest request;
    ASSERT_TRUE(request.ParseFromString(payload_of(*packets[i])));
    EXPECT_EQ(request.path(), paths[i]);
    EXPECT_EQ(request.method(), "POST");
    EXPECT_EQ(request.data(), body.SerializeAsString());
  }
  // The fixture has the logger at trace level, so the silence comes from sendPostRequest and not
  // from filtering.
  EXPECT_TRUE(capture_->take().empty());
}

TEST(ProtobufUtilsShutdownTest, SendingAfterTheBusShutDownDropsTheMessageSilently) {
  // The bus cannot be started again: shut it down in a process of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style runs the test again in a new process, so the shutdown does not reach the
  // other tests. The text on stderr proves that sendMessage came back, and exit code 0 that the
  // recorder received nothing.
  EXPECT_EXIT(
      {
        PacketRecorder recorder;
        EventBus::instance().shutdown();
        ProtobufUtils::sendMessage(0xFEA57001, message_of_size(26));
        std::fprintf(stderr, "returned\n");
        std::exit(recorder.count() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "returned");
}

TEST(ProtobufUtilsBufferTest, AMessageAppendedAfterOtherBytesParsesBackFromTheUnreadBytes) {
  const PlanterConfig config = sample_config();
  ByteBuffer buffer;
  buffer.append("abc", 3);
  ASSERT_TRUE(ProtobufUtils::serializeToBuffer(buffer, config));
  EXPECT_EQ(buffer.size(), 3 + config.ByteSizeLong());
  // Moves the read position past "abc", since parsing starts at the first unread byte.
  buffer.skip(3);

  PlanterConfig parsed;
  parsed.mutable_tractor();  // replaced, not merged into
  ASSERT_TRUE(ProtobufUtils::parseFromBuffer(buffer, parsed));
  EXPECT_EQ(parsed.SerializeAsString(), config.SerializeAsString());
  // Parsing does not consume: a caller that wants to go on behind the message has to skip it.
  EXPECT_EQ(buffer.position(), 3u);  // the bytes stay unread
}

TEST(ProtobufUtilsBufferTest, SerialisingReportsABufferThatCannotTakeTheBytes) {
  uint8_t memory[4] = {1, 2, 3, 4};
  ByteBuffer full(memory, sizeof memory, ByteBuffer::Native);  // a view cannot grow
  EXPECT_FALSE(ProtobufUtils::serializeToBuffer(full, sample_config()));
  // A refused write leaves the size as it was, with no partial message appended.
  EXPECT_EQ(full.size(), 4u);

  // An empty message adds nothing and fits anywhere.
  EXPECT_TRUE(ProtobufUtils::serializeToBuffer(full, PlanterConfig()));
  EXPECT_EQ(full.size(), 4u);
}

TEST(ProtobufUtilsBufferTest, DamagedBytesAreRefusedAndLeaveTheMessageEmpty) {
  const std::string whole = sample_config().SerializeAsString();
  WhiteOutList incomplete;
  incomplete.add_white_out();
  // The partial form is used because the required field_tag is missing on purpose.
  const std::string without_required = incomplete.SerializePartialAsString();

  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each entry breaks one rule of the wire format. 0A 7F 01 promises 127 bytes and has one. The
  // next length decodes to 4294967295, which would turn negative in a 32-bit int. A varint may
  // have at most ten bytes, so eleven are refused. A first byte of 00 means field number 0, 0F
  // means field 1 with the undefined wire type 7, and 0C closes a group that was not opened.
  const Case cases[] = {
      {"cut inside the last field", whole.substr(0, whole.size() - 1)},
      {"length beyond the bytes", std::string("\x0a\x7f\x01", 3)},
      {"length beyond any int", std::string("\x0a\xff\xff\xff\xff\x0f", 6)},
      {"varint of eleven bytes", std::string("\x18") + std::string(10, '\xff') + "\x01"},
      {"field number zero", std::string("\x00\x01", 2)},
      {"wire type 7", std::string("\x0f\x01", 2)},
      {"group end without a start", std::string("\x0c", 1)},
      {"required field missing", without_required},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ByteBuffer buffer(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
    // These bytes are well formed and fail only for the missing field, so they need the type that
    // requires it.
    if (c.bytes == without_required) {
      WhiteOutList parsed;
      parsed.add_white_out()->set_field_tag(3);
      EXPECT_FALSE(ProtobufUtils::parseFromBuffer(buffer, parsed));
      EXPECT_EQ(parsed.ByteSizeLong(), 0u);
      continue;
    }
    // Starting from a filled message shows that a failed parse clears old content as well as
    // anything read before the error.
    PlanterConfig parsed = sample_config();
    EXPECT_FALSE(ProtobufUtils::parseFromBuffer(buffer, parsed));
    EXPECT_EQ(parsed.ByteSizeLong(), 0u);
  }
}

TEST(ProtobufUtilsBufferTest, EveryCutAndEveryChangedByteParsesSafely) {
  const std::string whole = sample_config().SerializeAsString();
  // Some damaged inputs still decode, for instance with a changed character in a name, so success
  // is accepted. A refusal must leave the message empty.
  auto check = [](const std::string& bytes) {
    // An exact-size copy, so that any read past the end is caught.
    const ByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    PlanterConfig parsed = sample_config();
    if (!ProtobufUtils::parseFromBuffer(buffer, parsed)) {
      EXPECT_EQ(parsed.ByteSizeLong(), 0u);
    }
  };
  // Runs from no bytes at all up to the whole message, both ends included.
  for (std::size_t length = 0; length <= whole.size(); ++length) check(whole.substr(0, length));
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // The values sit at the edges of varint decoding: 00 and 7F end a number with its smallest and
    // largest last group, while 80 and FF say that another byte follows.
    for (const char value : {'\x00', '\x7f', '\x80', '\xff'}) {
      std::string changed = whole;
      changed[i] = value;
      check(changed);
    }
  }
}

TEST(ProtobufUtilsBufferTest, NoUnreadBytesParseAsAnEmptyMessage) {
  ByteBuffer buffer;
  ASSERT_TRUE(ProtobufUtils::serializeToBuffer(buffer, sample_config()));
  // The buffer still holds its bytes, but none is unread. That counts as an empty encoding, which
  // is valid, so the parse succeeds and clears the target.
  buffer.skip(buffer.size());
  PlanterConfig parsed = sample_config();
  EXPECT_TRUE(ProtobufUtils::parseFromBuffer(buffer, parsed));
  EXPECT_EQ(parsed.ByteSizeLong(), 0u);
}

}  // namespace
