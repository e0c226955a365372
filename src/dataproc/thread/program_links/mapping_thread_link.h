// The mapping control thread as the data processing thread starts, stops
// and joins it. The mapping area implements it and the program installs
// it; without one there is no mapping control thread.
#pragma once

#include <chrono>
#include <string>

class MappingThreadLink {
 public:
  virtual ~MappingThreadLink() = default;
  // Starts the thread; false with the reason in *error when it cannot.
  virtual bool start(std::string* error) = 0;
  virtual void request_stop() = 0;
  // Waits at most limit for the thread to end: true when it ended or was
  // not running; false when it goes on, left running to the end of the
  // process.
  virtual bool join(std::chrono::milliseconds limit) = 0;
  // Whether a join left the thread running.
  virtual bool left_running() const = 0;
};

void set_mapping_thread_link(MappingThreadLink* link);
// Null until the program installs one.
MappingThreadLink* mapping_thread_link();
