#include "mapping/control/mapping_thread_link_impl.h"

#include <system_error>
#include <utility>

namespace veltrin::mapping {

MappingControlThreadLink::MappingControlThreadLink(Body body, SeasonSource season)
    : body_(std::move(body)), season_(std::move(season)) {}

// A thread still running is stopped and joined rather than left to end the
// program.
MappingControlThreadLink::~MappingControlThreadLink() {
  if (thread_.joinable()) {
    request_stop();
    join();
  }
}

bool MappingControlThreadLink::start(std::string* error) {
  if (thread_.joinable()) {
    *error = "already running";
    return false;
  }
  stop_.clear();
  const int32_t season = season_();
  try {
    thread_ = std::thread([this, season] { body_(season, stop_); });
  } catch (const std::system_error& failure) {
    *error = failure.what();
    return false;
  }
  return true;
}

void MappingControlThreadLink::request_stop() { stop_.request(); }

void MappingControlThreadLink::join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace veltrin::mapping
