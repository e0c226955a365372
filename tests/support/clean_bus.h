// Every test that uses the event bus starts from a clean bus. BusTest, the
// fixture of those tests, holds a CleanBus made before anything the test
// subscribes and destroyed after it; each time it removes every
// subscription, unlists every dispatcher and waits until no dispatcher of
// the bus or of wrapper events holds an event. At the end it also fails the
// test when a subscription was left or an event provider or initializer was
// added or removed and not put back.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <list>

namespace veltrin::event {
class EventProvider;
}

class CleanBus {
 public:
  CleanBus();
  ~CleanBus();
  CleanBus(const CleanBus&) = delete;
  CleanBus& operator=(const CleanBus&) = delete;

 private:
  std::list<veltrin::event::EventProvider*> providers_;
  std::size_t initializers_;
};

class BusTest : public ::testing::Test {
 private:
  CleanBus clean_bus_;
};
