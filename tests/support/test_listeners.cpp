/*
 * Collects listener factories during static initialisation and calls them once main asks for the
 * listeners.
 */
#include "support/test_listeners.h"

#include <vector>

namespace {

// Filled by static registrations, before main.
std::vector<TestListenerFactory>& registered() {
  // Built on the first call, so registrations work in whatever order the sources' statics are
  // initialised.
  static std::vector<TestListenerFactory> factories;
  return factories;
}

}  // namespace

TestListenerRegistration::TestListenerRegistration(TestListenerFactory make) { registered().push_back(make); }

void append_registered_listeners(testing::TestEventListeners& listeners) {
  for (const TestListenerFactory make : registered()) listeners.Append(make());
}
