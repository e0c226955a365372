#include "event/subscriber_helper.h"

#include <sstream>
#include <utility>

#include "logging/log_levels.h"

namespace veltrin::event {

namespace {

constexpr char kSource[] = "common/event/include/veltrin/event/SubscriberHelper";
constexpr int kBeginLine = 63;
constexpr int kEndLine = 65;

}  // namespace

SubscriberHelper::SubscriberHelper(std::string dispatcher_name)
    : dispatcher_name_(std::move(dispatcher_name)), logger_("com.veltrin.event.SubscriberHelper") {}

SubscriberHelper::~SubscriberHelper() = default;

void SubscriberHelper::trace_subscribing(Phase phase, uint32_t event_id) const {
  if (!logger_.isEnabledFor(logging::level::kTrace)) return;
  std::ostringstream line;
  line << (phase == kBegin ? "Begin subscribing " : "End subscribing ") << dispatcher_name_ << " to event " << std::hex
       << event_id;
  logger_.log(logging::level::kTrace, line.str(), kSource, phase == kBegin ? kBeginLine : kEndLine);
}

}  // namespace veltrin::event
