// Listeners that a test binary's own sources give every test of the
// binary: a source registers one with a static TestListenerRegistration,
// and the binary's main appends each after the result printer, so that a
// failure a listener adds at a test's end is that test's.
#pragma once

#include <gtest/gtest.h>

using TestListenerFactory = testing::TestEventListener* (*)();

class TestListenerRegistration {
 public:
  explicit TestListenerRegistration(TestListenerFactory make);
};

// Appends a new listener of every registration.
void append_registered_listeners(testing::TestEventListeners& listeners);
