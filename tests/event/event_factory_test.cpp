#include "event/event_factory.h"

#include <gtest/gtest.h>
#include <log4cplus/appender.h>
#include <log4cplus/logger.h>
#include <log4cplus/spi/loggingevent.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "event/auto_register_event_provider.h"
#include "event/event_object.h"
#include "logging/logger.h"
#include "support/clean_bus.h"
#include "util/byte_buffer.h"

namespace veltrin::event {
namespace {

struct RequestEvent : EventWrapper<0xE1000100> {
  uint32_t code = 0;
  std::string text;
  void deserialize(ByteBuffer& buffer) override {
    buffer >> code;
    buffer.readString(text);
  }
};
struct ResponseEvent : EventWrapper<0xE1000101> {};

AutoRegisterEventProvider<RequestEvent> request_provider("test.factory.HttpRequestEvent");
AutoRegisterEventProvider<ResponseEvent> response_provider("test.factory.HttpResponseEvent");

// Collects the messages logged through one logger of the library.
class CaptureAppender : public log4cplus::Appender {
 public:
  ~CaptureAppender() override { destructorImpl(); }
  void close() override {}
  std::vector<std::string> messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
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

class EventFactoryTest : public BusTest {
 protected:
  void SetUp() override {
    root_.setLogLevel(6);
    library_root_.addAppender(log4cplus::SharedAppenderPtr(capture_));
  }
  void TearDown() override {
    library_root_.removeAppender(log4cplus::SharedAppenderPtr(capture_));
    root_.setLogLevel(3);
  }

  logging::Logger root_{"root"};
  log4cplus::Logger library_root_ = log4cplus::Logger::getInstance("root");
  CaptureAppender* capture_ = new CaptureAppender;
};

TEST_F(EventFactoryTest, KnownIdBuildsItsClassFromTheUnreadBytesAndLeavesTheBufferAlone) {
  ByteBuffer buffer;
  buffer << uint32_t{0xFFFFFFFF} << uint32_t{404};
  buffer.appendString(std::string_view("Not Found"));
  buffer.skip(4);

  std::unique_ptr<EventObject> event = EventFactory::instance().createEvent(0xE1000100, buffer);
  auto* request = dynamic_cast<RequestEvent*>(event.get());
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->code, 404u);
  EXPECT_EQ(request->text, "Not Found");
  EXPECT_EQ(request->getType(), RequestEvent::TYPE);
  EXPECT_EQ(buffer.position(), 4u);

  const auto messages = capture_->messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Event found for id: e1000100");
  EXPECT_EQ(messages[1].rfind("Creating event with: 0xff 0xff 0xff 0xff ", 0), 0u) << messages[1];
}

TEST_F(EventFactoryTest, ProviderTracesTheWholeContentWhateverTheReadPosition) {
  logging::Logger provider_logger("test.factory.HttpRequestEvent");
  log4cplus::Logger library_logger = log4cplus::Logger::getInstance("test.factory.HttpRequestEvent");
  auto* capture = new CaptureAppender;
  log4cplus::SharedAppenderPtr appender(capture);
  library_logger.addAppender(appender);
  library_logger.setAdditivity(false);
  provider_logger.setLogLevel(6);

  ByteBuffer buffer;
  buffer << uint8_t{0} << uint8_t{10} << uint8_t{255};
  buffer.skip(1);
  EXPECT_NE(request_provider.createEvent(buffer), nullptr);
  EXPECT_EQ(capture->messages(), std::vector<std::string>{"Creating event from: 0x0 0xa 0xff "});

  library_logger.removeAppender(appender);
  library_logger.setAdditivity(true);
  provider_logger.setLogLevel(0);
}

TEST_F(EventFactoryTest, UnknownIdGivesNullAndAWarningWithTheIdInHex) {
  root_.setLogLevel(3);
  EXPECT_EQ(EventFactory::instance().createEvent(0xE0FF00AB, ByteBuffer()), nullptr);
  EXPECT_EQ(capture_->messages(), std::vector<std::string>{"Event not found for id: e0ff00ab"});
}

TEST_F(EventFactoryTest, FindProvidersSelectsByNamePrefixInIdOrder) {
  struct Case {
    const char* prefix;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"test.factory.Http", {"test.factory.HttpRequestEvent", "test.factory.HttpResponseEvent"}},
      {"test.factory.HttpResponse", {"test.factory.HttpResponseEvent"}},
      {"test.factory.HttpResponseEvent.longer", {}},
      {"factory", {}},
      {"", {"test.factory.HttpRequestEvent", "test.factory.HttpResponseEvent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    std::vector<std::string> names;
    for (EventProvider* provider : EventFactory::instance().findProviders(c.prefix)) {
      names.push_back(provider->getName());
    }
    EXPECT_EQ(names, c.names);
  }
  const auto found = EventFactory::instance().findProviders("test.factory.HttpRequest");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front()->getId(), 0xE1000100u);
  EXPECT_EQ(found.front()->getType(), RequestEvent::TYPE);
}

TEST_F(EventFactoryTest, ASecondProviderOfAnIdReplacesTheFirstAndRemovingTheFirstKeepsIt) {
  auto names = [] {
    std::vector<std::string> out;
    for (EventProvider* p : EventFactory::instance().findProviders("")) out.push_back(p->getName());
    return out;
  };
  {
    AutoRegisterEventProvider<ResponseEvent> replacement("test.factory.Replacement");
    EXPECT_EQ(names(), (std::vector<std::string>{"test.factory.HttpRequestEvent", "test.factory.Replacement"}));
    EventFactory::instance().removeProvider(&response_provider);  // the replaced one: the replacement stays
    EXPECT_EQ(names(), (std::vector<std::string>{"test.factory.HttpRequestEvent", "test.factory.Replacement"}));
  }
  EXPECT_EQ(names(), std::vector<std::string>{"test.factory.HttpRequestEvent"});
  EXPECT_EQ(EventFactory::instance().createEvent(0xE1000101, ByteBuffer()), nullptr);

  EventFactory::instance().addProvider(&response_provider);
  EventFactory::instance().removeProvider(&response_provider);
  EventFactory::instance().removeProvider(&response_provider);  // not stored: nothing happens
  EXPECT_EQ(names(), std::vector<std::string>{"test.factory.HttpRequestEvent"});
  EventFactory::instance().addProvider(&response_provider);
  EXPECT_NE(dynamic_cast<ResponseEvent*>(EventFactory::instance().createEvent(0xE1000101, ByteBuffer()).get()),
            nullptr);
}

}  // namespace
}  // namespace veltrin::event
