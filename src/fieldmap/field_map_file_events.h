// Requests to the field-map writer to copy, note or delete files in its
// folders. A request's completion runs once: with null for success or the
// error text; an event dropped before it was answered (full queue,
// shut-down, no subscriber) answers as failed, without a text.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "event/event_object.h"

namespace veltrin::event {

class FileRequestCompletion {
 public:
  using Function = std::function<void(const std::string* error)>;

  FileRequestCompletion() = default;
  explicit FileRequestCompletion(Function function) : function_(std::move(function)) {}
  ~FileRequestCompletion() {
    if (function_) {
      const std::string none;
      function_(&none);
    }
  }
  FileRequestCompletion(const FileRequestCompletion&) = delete;
  FileRequestCompletion& operator=(const FileRequestCompletion&) = delete;

  void operator()(const std::string* error) {
    if (Function function = std::exchange(function_, nullptr)) function(error);
  }

 private:
  Function function_;
};

class FieldMapFileCopyEvent : public EventWrapper<0xE0000042> {
 public:
  FieldMapFileCopyEvent() = default;
  FieldMapFileCopyEvent(std::string source, std::string destination, FileRequestCompletion::Function completion)
      : source_(std::move(source)), destination_(std::move(destination)), completion_(std::move(completion)) {}

  const std::string& source() const { return source_; }
  const std::string& destination() const { return destination_; }
  void complete(const std::string* error) { completion_(error); }

 private:
  std::string source_;
  std::string destination_;
  FileRequestCompletion completion_;
};

class FieldMapFileCreatedEvent : public EventWrapper<0xE0000043> {
 public:
  FieldMapFileCreatedEvent() = default;
  explicit FieldMapFileCreatedEvent(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class FieldMapFileDeleteEvent : public EventWrapper<0xE0000044> {
 public:
  FieldMapFileDeleteEvent() = default;
  // A null path leaves both lists empty.
  FieldMapFileDeleteEvent(const char* path, FileRequestCompletion::Function completion)
      : completion_(std::move(completion)) {
    if (path != nullptr) paths_.emplace_back(path);
  }

  std::vector<std::string>& paths() { return paths_; }
  const std::vector<std::string>& paths() const { return paths_; }
  std::vector<std::string>& quietPaths() { return quiet_paths_; }
  const std::vector<std::string>& quietPaths() const { return quiet_paths_; }
  void complete(const std::string* error) { completion_(error); }

 private:
  std::vector<std::string> paths_;
  std::vector<std::string> quiet_paths_;
  FileRequestCompletion completion_;
};

}  // namespace veltrin::event
