// The event factory: providers by event id.
#include "event/event_factory.h"

#include <sstream>

#include "logging/logging_properties.h"
#include "util/byte_buffer.h"
#include "util/hex_bytes.h"

namespace veltrin::event {

namespace {
constexpr unsigned kWarnLevel = 3;
constexpr unsigned kTraceLevel = 6;
constexpr const char* kLocation = "..\\src\\EventFactory";

// Touches the logging configuration first so that it outlives the factory.
logging::Logger root_logger() {
  logging::logging_properties();
  return logging::Logger("root");
}
}  // namespace

EventFactory& EventFactory::instance() {
  static EventFactory factory;
  return factory;
}

EventFactory::EventFactory() : logger_(root_logger()) {}

EventFactory::~EventFactory() = default;

void EventFactory::addProvider(EventProvider* provider) {
  // A null provider is ignored. The id is read once, here, and becomes the key for every later
  // lookup.
  if (provider) providers_[provider->getId()] = provider;
}

// Calls the provider's virtual getId(), so it must run while the provider's derived part still
// exists. If A and then B registered for id 7, removing A finds B under 7 and erases nothing.
void EventFactory::removeProvider(EventProvider* provider) {
  if (provider == nullptr) return;
  // A provider that was replaced for its id leaves its replacement in place.
  const auto entry = providers_.find(provider->getId());
  if (entry != providers_.end() && entry->second == provider) providers_.erase(entry);
}

std::list<EventProvider*> EventFactory::findProviders(std::string_view prefix) const {
  std::list<EventProvider*> found;
  for (const auto& [id, provider] : providers_) {
    // The map is keyed by id, so a name search has to visit every entry. getName() must not return
    // null, because a string_view cannot be built from a null pointer.
    if (std::string_view(provider->getName()).starts_with(prefix)) found.push_back(provider);
  }
  return found;
}

std::unique_ptr<EventObject> EventFactory::createEvent(uint32_t id, const ByteBuffer& buffer) const {
  const auto entry = providers_.find(id);
  if (entry == providers_.end()) {
    // The level is tested first so that the message is not built when warnings are off.
    if (logger_.isEnabledFor(kWarnLevel)) {
      std::ostringstream line;
      line << "Event not found for id: " << std::hex << id;
      logger_.log(kWarnLevel, line.str(), kLocation, __LINE__);
    }
    return nullptr;
  }
  if (logger_.isEnabledFor(kTraceLevel)) {
    std::ostringstream line;
    line << "Event found for id: " << std::hex << id;
    logger_.log(kTraceLevel, line.str(), kLocation, __LINE__);
    // Clears the text but not the stream's format flags, so std::hex stays in force for the next
    // message.
    line.str("");
    line << "Creating event with: ";
    write_hex_bytes(line, buffer);
    logger_.log(kTraceLevel, line.str(), kLocation, __LINE__);
  }
  return entry->second->createEvent(buffer);
}

}  // namespace veltrin::event
