// Stands in for the field-map writer while it lives: deletes the files it
// is asked to delete and answers with success.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "event/event_bus.h"
#include "fieldmap/field_map_file_events.h"

namespace Gui::test {

class FieldMapFileDeleter {
 public:
  FieldMapFileDeleter() {
    veltrin::event::EventBus::instance().subscribe<veltrin::event::FieldMapFileDeleteEvent>(
        owner_, std::function<void(veltrin::event::FieldMapFileDeleteEvent*)>([](auto* event) {
          std::error_code error;
          for (const std::string& path : event->paths()) std::filesystem::remove(path, error);
          event->complete(nullptr);
        }),
        "field-map-file-deleter");
  }
  ~FieldMapFileDeleter() { veltrin::event::EventBus::instance().unsubscribeAll(owner_.get()); }
  FieldMapFileDeleter(const FieldMapFileDeleter&) = delete;
  FieldMapFileDeleter& operator=(const FieldMapFileDeleter&) = delete;

 private:
  std::shared_ptr<int> owner_ = std::make_shared<int>();
};

}  // namespace Gui::test
