// The writer's transfer pump: a transfer advances only while the
// collector's dispatcher has (almost) nothing waiting, at most ten steps a
// pass, and goes on through its own continuation command.
#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "event/dispatcher_provider.h"
#include "event/event_bus.h"
#include "mapping/recording/field_map_transfer.h"
#include "mapping/recording/field_map_writer_fixture.h"
#include "support/debug_log_lines.h"

using veltrin::event::EventBus;
using veltrin::event::FieldMapTransferCommandEvent;

namespace {

constexpr int32_t kPumpRunning = 5;

// A transfer that takes a given number of steps.
class CountingTransferDriver : public FieldMapTransferDriver {
 public:
  explicit CountingTransferDriver(int needed) : needed_(needed) {}
  int32_t start(const FieldMapTransferCommandEvent&, FieldFileMonitor&) override { return kPumpRunning; }
  int32_t step(uint32_t, int32_t, const std::string&, FieldFileMonitor&) override {
    ++steps;
    return steps >= needed_ ? kFieldMapTransferFinished : kPumpRunning;
  }
  int steps = 0;

 private:
  int needed_;
};

class PumpProbeEvent : public veltrin::event::DefaultEventWrapper<PumpProbeEvent> {};

// Holds the collector's dispatcher busy: its first event blocks until
// released, the others wait behind it.
class BusyCollector {
 public:
  BusyCollector() {
    EventBus::instance().subscribe<PumpProbeEvent>(
        owner_, std::function<void(PumpProbeEvent*)>([this](PumpProbeEvent* event) { receive(*event); }), "field_map");
  }
  // Lets the waiting events through and returns once they are delivered.
  ~BusyCollector() {
    release();
    auto last = std::make_shared<PumpProbeEvent>();
    last->setTag1(kLastTag);
    EventBus::instance().publish(last);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return drained_; });
    lock.unlock();
    EventBus::instance().unsubscribeAll(owner_.get());
  }
  // Publishes count events and returns once the first is being delivered.
  void fill(int count) {
    for (int i = 0; i < count; ++i) EventBus::instance().publish(std::make_shared<PumpProbeEvent>());
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return holding_; });
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  static constexpr uint8_t kLastTag = 1;

  void receive(const PumpProbeEvent& event) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (event.getTag1() == kLastTag) {
      drained_ = true;
      changed_.notify_all();
      return;
    }
    holding_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
  }

  std::shared_ptr<int> owner_ = std::make_shared<int>();
  std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  bool released_ = false;
  bool drained_ = false;
};

// The continuation commands the writer publishes, in order.
class ContinuationProbe {
 public:
  ContinuationProbe() {
    EventBus::instance().subscribe<FieldMapTransferCommandEvent>(
        owner_, std::function<void(FieldMapTransferCommandEvent*)>([this](FieldMapTransferCommandEvent* command) {
          std::lock_guard<std::mutex> lock(mutex_);
          commands_.push_back(command->command());
          arrived_.notify_all();
        }),
        "pump-probe");
  }
  ~ContinuationProbe() { EventBus::instance().unsubscribeAll(owner_.get()); }
  // The next command published, once it arrived.
  int32_t next() {
    std::unique_lock<std::mutex> lock(mutex_);
    arrived_.wait(lock, [this] { return taken_ < commands_.size(); });
    return commands_[taken_++];
  }

 private:
  std::shared_ptr<int> owner_ = std::make_shared<int>();
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<int32_t> commands_;
  std::size_t taken_ = 0;
};

}  // namespace

class FieldMapTransferPumpTest : public FieldMapWriterFixture {
 protected:
  ~FieldMapTransferPumpTest() override { install_field_map_transfer_driver(nullptr); }
};

// A step cut short by waiting collector events goes on by itself: without
// GPS no other event would bring the writer back to it.
TEST_F(FieldMapTransferPumpTest, ATransferStepsOnlyWhileTheCollectorHasLittleWaiting) {
  const struct {
    int waiting;
    int steps;
  } cases[] = {{12, 0}, {10, 0}, {5, 1}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waiting);
    CountingTransferDriver driver(100);
    install_field_map_transfer_driver(&driver);
    {
      ContinuationProbe probe;
      BusyCollector collector;
      collector.fill(c.waiting);
      ASSERT_EQ(veltrin::event::DispatcherProvider::instance().getDispatcher("field_map")->queueSize(),
                static_cast<std::size_t>(c.waiting));
      deliver<FieldMapTransferCommandEvent>(1, 1234u, 2017);
      EXPECT_EQ(driver.steps, c.steps);
      EXPECT_EQ(writer_->transferState(), kPumpRunning);
      // A continuation only after a step; the marker command shows none came.
      // Both are taken here, so none reaches the next case's probe.
      EventBus::instance().publish(std::make_shared<FieldMapTransferCommandEvent>(99, 0u, 0));
      if (c.steps > 0) {
        EXPECT_EQ(probe.next(), FieldMapTransferCommandEvent::TRANSFER_CONTINUE);
      }
      EXPECT_EQ(probe.next(), 99);
    }
    install_field_map_transfer_driver(nullptr);
    deliver<FieldMapTransferCommandEvent>(FieldMapTransferCommandEvent::TRANSFER_CONTINUE, 0u, 0);  // ends the transfer
  }
}

TEST_F(FieldMapTransferPumpTest, ALongTransferContinuesThroughItsOwnCommandUntilFinished) {
  CountingTransferDriver driver(25);
  install_field_map_transfer_driver(&driver);
  ContinuationProbe probe;
  deliver<FieldMapTransferCommandEvent>(3, 1234u, 2017);
  EXPECT_EQ(driver.steps, 10);
  EXPECT_EQ(probe.next(), FieldMapTransferCommandEvent::TRANSFER_CONTINUE);
  deliver<FieldMapTransferCommandEvent>(FieldMapTransferCommandEvent::TRANSFER_CONTINUE, 1234u, 2017);
  EXPECT_EQ(driver.steps, 20);
  EXPECT_EQ(probe.next(), FieldMapTransferCommandEvent::TRANSFER_CONTINUE);
  deliver<FieldMapTransferCommandEvent>(FieldMapTransferCommandEvent::TRANSFER_CONTINUE, 1234u, 2017);
  EXPECT_EQ(driver.steps, 25);
  EXPECT_EQ(writer_->transferState(), kFieldMapTransferFinished);
  // No third continuation: the marker command is the next one seen.
  EventBus::instance().publish(std::make_shared<FieldMapTransferCommandEvent>(99, 0u, 0));
  EXPECT_EQ(probe.next(), 99);
}

TEST_F(FieldMapTransferPumpTest, WithoutADriverACommandFailsAndNothingRuns) {
  take_log_lines();
  FieldFileMonitor monitor;
  EXPECT_EQ(start_field_map_transfer(FieldMapTransferCommandEvent(2, 1234u, 2017), monitor), kFieldMapTransferFailed);
  EXPECT_EQ(stepTransfer(1234u, 2017, "", monitor), kFieldMapTransferIdle);
  deliver<FieldMapTransferCommandEvent>(2, 1234u, 2017);
  EXPECT_EQ(writer_->transferState(), kFieldMapTransferIdle);
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "FieldMap transfer command 2: no transfer driver\n"), 2);
}
