// Events of the configuration manager: the configuration data snapshot,
// the display settings and the configuration the manager distributed, each
// a copy of its own.
#pragma once

#include <utility>

#include "config/change_set/config_data_snapshot.h"
#include "config/change_set/config_ref.h"
#include "config/display/display_config.h"
#include "event/event_object.h"

namespace veltrin::event {

class ConfigDataEvent : public EventWrapper<0xE0000007> {
 public:
  ConfigDataEvent() = default;
  explicit ConfigDataEvent(ThreadComm::ConfigData data) : data_(std::move(data)) {}

  const ThreadComm::ConfigData& data() const { return data_; }

 private:
  ThreadComm::ConfigData data_;
};

class DisplayConfigEvent : public EventWrapper<0xE0000008> {
 public:
  DisplayConfigEvent() = default;
  explicit DisplayConfigEvent(DisplayConfig config) : config_(std::move(config)) {}

  const DisplayConfig& config() const { return config_; }

 private:
  DisplayConfig config_;
};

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
