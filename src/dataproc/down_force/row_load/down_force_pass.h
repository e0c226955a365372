// The pass statistics of downforce: the smallest margins of the pass (at
// most rows x 180 of them, enough for the 5th percentile), the planting
// updates and the speed-weighted ground contact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>

inline constexpr float kPassLargestKeptStart = -950.0f;
inline constexpr std::size_t kPassMarginsPerRow = 180;

class DownForcePass {
 public:
  // Keeps the margin when there is room or it is below the largest kept one.
  void add_margin(float margin);
  void add_ground_contact(double ground_contact, double speed) {
    ground_contact_speed_sum += ground_contact * speed;
    speed_sum += speed;
  }
  bool full() const { return pass_rows > 0 && margins_.size() >= capacity(); }
  std::size_t capacity() const { return static_cast<std::size_t>(pass_rows) * kPassMarginsPerRow; }
  // The pass low margin: the element at index planting updates x pass rows
  // / 20 (from 1 up to the last, or the only one), 0..999; 0 when empty.
  float low_margin() const;
  // Sum (ground contact x speed) / sum speed; 0 without speed.
  float average_ground_contact() const;
  void clear();
  std::size_t size() const { return margins_.size(); }
  float largest_kept() const { return largest_kept_; }

  int32_t planting_updates = 0;
  int32_t pass_rows = 0;  // 0: unset
  double ground_contact_speed_sum = 0.0;
  double speed_sum = 0.0;

 private:
  std::multiset<float> margins_;
  float largest_kept_ = kPassLargestKeptStart;
};
