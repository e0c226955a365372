// Fibers: each flow goes on where it left off, on whichever thread switches
// to it, with its own exception state.
#include "platform/fiber.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/manual_reset_event.h"

namespace {

// Both flows write to steps without a lock, because they take turns on one thread.
struct PingPong {
  Fiber* main = nullptr;
  std::vector<std::string> steps;
};

void ping_pong(void* argument) {
  auto* game = static_cast<PingPong*>(argument);
  // A new fiber has no data of its own, even though the flow that switches to it carries the tag.
  game->steps.push_back(current_fiber_data() == nullptr ? "fiber starts" : "fiber with data");
  switch_to_fiber(game->main);
  game->steps.push_back("fiber resumes");
  switch_to_fiber(game->main);
  // The function must not run past its last switch; the test deletes the fiber while it is
  // suspended there.
  ADD_FAILURE() << "resumed after the last switch";
}

TEST(FiberTest, EachFlowGoesOnWhereItLeftOff) {
  EXPECT_FALSE(convert_fiber_to_thread()) << "the thread runs no fiber yet";
  int tag = 0;
  PingPong game;
  game.main = convert_thread_to_fiber(&tag);
  ASSERT_NE(game.main, nullptr);
  // A second conversion is refused with null and leaves the first in force, so the data is still
  // the tag later on.
  EXPECT_EQ(convert_thread_to_fiber(nullptr), nullptr) << "already a fiber";
  Fiber* fiber = create_fiber(64 * 1024, ping_pong, &game);
  ASSERT_NE(fiber, nullptr);
  switch_to_fiber(fiber);
  game.steps.push_back(current_fiber_data() == &tag ? "main with its data" : "main without");
  switch_to_fiber(fiber);
  game.steps.push_back("main again");
  delete_fiber(fiber);
  EXPECT_EQ(game.steps,
            (std::vector<std::string>{"fiber starts", "main with its data", "fiber resumes", "main again"}));
  // Turns the thread back into a plain one, so that a later test can convert it again.
  EXPECT_TRUE(convert_fiber_to_thread());
  EXPECT_EQ(current_fiber_data(), nullptr);
}

// A flow parked on one thread, run for a while on another and handed back.
struct Move {
  Fiber* moving = nullptr;
  Fiber* host = nullptr;
  ManualResetEvent parked;
  ManualResetEvent hosted;
  ManualResetEvent handed_back;
};

// Runs on the original thread in place of the moving flow. Setting parked from here proves that
// the flow has left its stack; were it set before the switch, two threads could run on that stack
// at once. The wait then keeps this thread from taking the flow back until the host has left it.
void park(void* argument) {
  auto* move = static_cast<Move*>(argument);
  move->parked.set();
  move->handed_back.wait();
  switch_to_fiber(move->moving);
}

TEST(FiberTest, AFlowMovesToAnotherThreadWithItsCaughtException) {
  Move move;
  std::exception_ptr seen_on_host;
  std::exception_ptr host_own_after;
  pid_t host_thread = 0;
  pid_t ran_on = 0;
  std::thread host([&] {
    host_thread = gettid();
    move.host = convert_thread_to_fiber(nullptr);
    // Only after this wait may move.moving be used: it is assigned on the other thread before
    // parked is set.
    move.parked.wait();
    // Goes on with the test body, inside its handler, on this thread. The call returns when that
    // flow switches back to move.host.
    switch_to_fiber(move.moving);
    host_own_after = std::current_exception();
    move.handed_back.set();
    convert_fiber_to_thread();
  });
  const pid_t own_thread = gettid();
  move.moving = convert_thread_to_fiber(&move);
  Fiber* parking = create_fiber(0, park, &move);
  ASSERT_NE(parking, nullptr);
  try {
    throw std::runtime_error("carried");
  } catch (const std::exception&) {
    // Leaves the flow suspended in the middle of a catch block, so its caught exception has to
    // travel with it.
    switch_to_fiber(parking);
    // Now on the host thread, still inside this handler.
    ran_on = gettid();
    seen_on_host = std::current_exception();
    // The fiber's data belongs to the flow, not to the thread, and so is still there on the host.
    EXPECT_EQ(current_fiber_data(), &move);
    switch_to_fiber(move.host);
    // Handed back to this thread.
    EXPECT_EQ(gettid(), own_thread);
    EXPECT_NE(std::current_exception(), nullptr);
  }
  // After the join the values written by the host thread can be read without a race.
  host.join();
  // The parking fiber never returns from park; it is deleted while suspended at its last switch.
  delete_fiber(parking);
  EXPECT_TRUE(convert_fiber_to_thread());
  EXPECT_EQ(ran_on, host_thread);
  ASSERT_NE(seen_on_host, nullptr) << "the handler's exception went with the flow";
  try {
    std::rethrow_exception(seen_on_host);
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "carried");
  }
  EXPECT_EQ(host_own_after, nullptr) << "the host thread's own flow handles no exception";
  EXPECT_EQ(std::uncaught_exceptions(), 0);
}

}  // namespace
