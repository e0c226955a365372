// The gate of a file's writers: close waits for the writer at work and turns
// later writers away.
#include "util/file_write_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(FileWriteGateTest, CloseWaitsForTheWriterAndRefusesLaterOnes) {
  FileWriteGate gate;
  ASSERT_TRUE(gate.begin());
  std::atomic<bool> close_returned{false};
  std::thread closer([&] {
    gate.close();
    close_returned = true;
  });
  while (!gate.closed()) std::this_thread::yield();
  EXPECT_FALSE(gate.begin());
  EXPECT_FALSE(close_returned.load());
  gate.end();
  closer.join();
  EXPECT_TRUE(close_returned.load());
  EXPECT_FALSE(gate.begin());
}

TEST(FileWriteGateTest, AnIdleGateClosesAtOnce) {
  FileWriteGate gate;
  ASSERT_TRUE(gate.begin());
  gate.end();
  gate.close();
  EXPECT_TRUE(gate.closed());
  EXPECT_FALSE(gate.begin());
}

TEST(FileWriteGateTest, OpeningAgainLetsWritersIn) {
  FileWriteGate gate;
  gate.close();
  gate.open();
  EXPECT_FALSE(gate.closed());
  EXPECT_TRUE(gate.begin());
  gate.end();
}

}  // namespace
