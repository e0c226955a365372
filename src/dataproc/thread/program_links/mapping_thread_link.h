// The mapping control thread as the data processing thread starts, stops
// and joins it. The mapping area implements it and the program installs
// it; without one there is no mapping control thread.
#pragma once

#include <string>

class MappingThreadLink {
 public:
  virtual ~MappingThreadLink() = default;
  // Starts the thread; false with the reason in *error when it cannot.
  virtual bool start(std::string* error) = 0;
  virtual void request_stop() = 0;
  virtual void join() = 0;
};

void set_mapping_thread_link(MappingThreadLink* link);
// Null until the program installs one.
MappingThreadLink* mapping_thread_link();
