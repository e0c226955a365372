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
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace
