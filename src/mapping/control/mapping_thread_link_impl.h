// Starts, stops and joins the mapping control thread for the data
// processing thread: a joinable thread of its own that gets the planting
// season at its start and a stop flag it reads between packets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "dataproc/thread/program_links/mapping_thread_link.h"
#include "thread_comm/stop_flag.h"

namespace veltrin::mapping {

class MappingControlThreadLink final : public MappingThreadLink {
 public:
  using Body = std::function<void(int32_t season, StopFlag& stop)>;
  using SeasonSource = std::function<int32_t()>;

  MappingControlThreadLink(Body body, SeasonSource season);
  ~MappingControlThreadLink() override;

  bool start(std::string* error) override;
  void request_stop() override;
  void join() override;

 private:
  Body body_;
  SeasonSource season_;
  StopFlag stop_;
  std::thread thread_;
};

}  // namespace veltrin::mapping
