// The base of the module buses: each runs one physical link in frames for
// the drivers attached to it. The bus keeps its drivers in attach order and
// owns none of them.
#pragma once

#include <vector>

namespace Comm {

class Driver;
class PeriphStats;

class Bus {
 public:
  Bus() = default;
  virtual ~Bus() = default;
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  // Appends the driver; attaching one twice lists it twice.
  virtual void attach(Driver& driver) { drivers_.push_back(&driver); }
  // Lets the drivers' periph records report into stats.
  virtual void collect_statistics(PeriphStats& stats) = 0;
  virtual int frame_length_ms() const = 0;
  // True when modules answered.
  virtual bool detect() = 0;
  // Serves one slot, one call a frame; returns the number of packets read.
  virtual int run_slot() = 0;
  // Starts the bus again.
  virtual void enable() = 0;

  const std::vector<Driver*>& drivers() const { return drivers_; }

 private:
  std::vector<Driver*> drivers_;
};

}  // namespace Comm
