// Events of the configuration manager. PlanterCfgEvent carries the
// configuration the manager distributed; the other payloads are not carried
// yet.
#pragma once

#include <utility>

#include "config/config_ref.h"
#include "event/event_object.h"

namespace veltrin::event {

class ConfigDataEvent : public EventWrapper<0xE0000007> {};
class DisplayConfigEvent : public EventWrapper<0xE0000008> {};
// Request to delete a field's swath coverage; no payload.
class DeleteSwathEvent : public EventWrapper<0xE0000009> {};

class PlanterCfgEvent : public EventWrapper<0xE000003E> {
 public:
  PlanterCfgEvent() = default;
  explicit PlanterCfgEvent(config::ConfigRef config) : config_(std::move(config)) {}

  const config::ConfigRef& config() const { return config_; }

 private:
  config::ConfigRef config_;
};

}  // namespace veltrin::event
