// FieldMapFileGenericWriteEvent: asks the field-map writer to write one
// whole text file. The producer fills content() before publishing; the
// writer replaces the file (or appends to it) on its own thread and then
// calls the completion, when there is one, with the error text or null.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "event/event_object.h"

namespace veltrin::event {

class FieldMapFileGenericWriteEvent : public EventWrapper<0xE0000048> {
 public:
  using Completion = std::function<void(const std::string* error)>;

  FieldMapFileGenericWriteEvent(std::string file_name, bool append, Completion completion = {})
      : file_name_(std::move(file_name)), append_(append), completion_(std::move(completion)) {}

  const std::string& fileName() const { return file_name_; }
  std::ostringstream& content() { return content_; }
  const std::ostringstream& content() const { return content_; }
  bool append() const { return append_; }
  const Completion& completion() const { return completion_; }

 private:
  std::string file_name_;
  std::ostringstream content_;
  bool append_;
  Completion completion_;
};

}  // namespace veltrin::event
