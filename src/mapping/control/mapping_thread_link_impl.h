// Starts, stops and joins the mapping control thread for the data
// processing thread: a joinable thread of its own that gets the planting
// season at its start and a stop flag it reads between packets; a stop
// request also ends the wait for the next packet at once. A join
// waits a bounded time; a thread that does not end by then is detached,
// owning what it uses of the link.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "dataproc/thread/program_links/mapping_thread_link.h"
#include "thread_comm/stop_flag.h"

namespace veltrin::mapping {

class MappingControlThreadLink final : public MappingThreadLink {
 public:
  using Body = std::function<void(int32_t season, StopFlag& stop)>;
  using SeasonSource = std::function<int32_t()>;
  // Ends the body's wait for its next packet (none for a body that does not wait).
  using Wake = std::function<void()>;

  MappingControlThreadLink(Body body, SeasonSource season, Wake wake = {});
  ~MappingControlThreadLink() override;

  bool start(std::string* error) override;
  void request_stop() override;
  bool join(std::chrono::milliseconds limit) override;
  bool left_running() const override { return left_running_; }

 private:
  // One run of the thread: its stop flag and its end.
  struct Run {
    StopFlag stop;
    std::mutex lock;
    std::condition_variable ended_signal;
    bool ended = false;
  };

  Body body_;
  SeasonSource season_;
  Wake wake_;
  std::shared_ptr<Run> run_;
  std::thread thread_;
  bool left_running_ = false;
};

}  // namespace veltrin::mapping
