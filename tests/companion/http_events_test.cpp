/*
 * Checks that the two HTTP event classes can be built from their ids, found by provider name and
 * filled from bytes. The tests go through the shared EventFactory; createEvent returns an owned
 * base pointer, which they narrow with dynamic_cast. A request is serialized and read back, while
 * responses are read from hand-written payloads, whole and damaged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "companion/http_request_event.h"
#include "companion/http_response_event.h"
#include "event/event_factory.h"
#include "util/byte_buffer.h"

namespace {

using veltrin::event::EventFactory;
using veltrin::event::EventObject;

TEST(HttpEventsTest, FactoryBuildsBothClassesFromTheirIds) {
  struct Case {
    uint32_t id;
    int32_t type;
    bool is_request;
  };
  const Case cases[] = {{0xE0001000, HttpRequestEvent::TYPE, true},
                        {0xE0001001, HttpResponseEvent::TYPE, false}};
  EXPECT_NE(HttpRequestEvent::TYPE, HttpResponseEvent::TYPE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The empty buffer holds no message, yet an event must still come back: its id and type do not
    // depend on the payload.
    std::unique_ptr<EventObject> event = EventFactory::instance().createEvent(c.id, ByteBuffer());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getId(), c.id);
    EXPECT_EQ(event->getType(), c.type);
    EXPECT_EQ(dynamic_cast<HttpRequestEvent*>(event.get()) != nullptr, c.is_request);
    EXPECT_EQ(dynamic_cast<HttpResponseEvent*>(event.get()) != nullptr, !c.is_request);
  }
}

TEST(HttpEventsTest, ProvidersAreFoundByNamePrefixRequestFirst) {
  struct Case {
    const char* prefix;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"com.veltrin.mfi.Http", {"com.veltrin.mfi.HttpRequestEvent", "com.veltrin.mfi.HttpResponseEvent"}},
      {"com.veltrin.mfi.HttpResponse", {"com.veltrin.mfi.HttpResponseEvent"}},
      {"com.veltrin.mfi.HttpResponseEvent!", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    std::vector<std::string> names;
    for (auto* provider : EventFactory::instance().findProviders(c.prefix)) names.push_back(provider->getName());
    // Comparing vectors checks the order as well as the names. The last prefix is one character
    // longer than a provider's name and so matches nothing.
    EXPECT_EQ(names, c.names);
  }
}

TEST(HttpEventsTest, EventsCarryTheirMessageAsTheirBytes) {
  HttpRequestEvent request;
  request.message().set_path("/p?1");
  request.message().set_method("POST");
  ByteBuffer bytes(ByteBuffer::LittleEndian);
  request.serialize(bytes);
  std::unique_ptr<EventObject> read = EventFactory::instance().createEvent(HttpRequestEvent::ID, bytes);
  auto* read_request = dynamic_cast<HttpRequestEvent*>(read.get());
  ASSERT_NE(read_request, nullptr);
  // Protobuf messages have no equality operator, so their serialized forms are compared.
  EXPECT_EQ(read_request->message().SerializeAsString(), request.message().SerializeAsString());

  struct Case {
    std::string bytes;
    std::string path;
  };
  const Case cases[] = {
      {std::string("\x0A\x01/\x10\xC8\x01", 6), "/"},
      {"", ""},                                     // no path: fails, stays empty
      {std::string("\x10\xC8\x01", 3), ""},       // a code without the path
      {std::string("\x0A\x05/", 3), ""},           // a path cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    const ByteBuffer payload(reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<uint32_t>(c.bytes.size()));
    std::unique_ptr<EventObject> event = EventFactory::instance().createEvent(HttpResponseEvent::ID, payload);
    auto* response = dynamic_cast<HttpResponseEvent*>(event.get());
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->message().path(), c.path);
    // An empty path marks the payloads that fail to parse. A failed parse must leave no field
    // behind: the third payload does carry a code, and has_code is still false.
    EXPECT_EQ(response->message().has_code(), !c.path.empty());
  }
}

}  // namespace
