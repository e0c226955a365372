// AutoRegisterEventProvider: a static object that registers the event class
// T with the event factory for as long as it lives.
//
//   static AutoRegisterEventProvider<HttpRequestEvent> provider("com.veltrin.mfi.HttpRequestEvent");
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "event/event_factory.h"
#include "event/event_provider.h"
#include "logging/log_macros.h"
#include "logging/logger.h"
#include "util/byte_buffer.h"
#include "util/hex_bytes.h"

namespace veltrin::event {

template <typename T>
class AutoRegisterEventProvider : public EventProvider {
 public:
  explicit AutoRegisterEventProvider(const std::string& name) : name_(name), logger_(name) {
    VLOG(logger_, kTraceLevel, "Adding event provider: " << name_);
    EventFactory::instance().addProvider(this);
  }
  ~AutoRegisterEventProvider() override { EventFactory::instance().removeProvider(this); }
  AutoRegisterEventProvider(const AutoRegisterEventProvider&) = delete;
  AutoRegisterEventProvider& operator=(const AutoRegisterEventProvider&) = delete;

  std::unique_ptr<EventObject> createEvent(const ByteBuffer& buffer) override {
    if (logger_.isEnabledFor(kTraceLevel)) {
      std::ostringstream line;
      line << "Creating event from: ";
      write_hex_bytes(line, buffer);
      logger_.log(kTraceLevel, line.str(), __PRETTY_FUNCTION__, __LINE__);
    }
    auto event = std::make_unique<T>();
    ByteBuffer payload(buffer);
    event->deserialize(payload);
    return event;
  }
  uint32_t getId() const override { return T::eventId(); }
  int32_t getType() const override { return T::TYPE; }
  const char* getName() const override { return name_.c_str(); }

 private:
  static constexpr unsigned kTraceLevel = 6;

  std::string name_;
  logging::Logger logger_;
};

}  // namespace veltrin::event
