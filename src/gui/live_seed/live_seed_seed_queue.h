// The seeds a live-seed player holds for its strip: the records of the row's
// stream (and the player's own fillers) in arrival order, bounded to the
// newest 1000 records and 40 feet, with the index of the first record not
// yet drawn. GTK thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// A seed record's characterization: what its picture shows.
inline constexpr int32_t kLiveSeedNothing = 0;
inline constexpr int32_t kLiveSeedGood = 1;
inline constexpr int32_t kLiveSeedDouble = 2;
inline constexpr int32_t kLiveSeedSkip = 3;
inline constexpr int32_t kLiveSeedFiller = 6;
inline constexpr int32_t kLiveSeedLastCharacterization = 7;

struct LiveSeedSeed {
  int64_t time_us = 0;  // program clock
  float elapsed_s = 0.0f;
  float distance_ft = 0.0f;  // since the previous record
  int32_t characterization = 0;
};

inline constexpr std::size_t kLiveSeedQueueRecords = 1000;
inline constexpr double kLiveSeedQueueFeet = 40.0;

// The records drawn by one render: [first, end) of the queue.
struct LiveSeedConsumed {
  std::size_t first = 0;
  std::size_t end = 0;
  double distance_ft = 0.0;
  bool any() const { return end > first; }
};

class LiveSeedSeedQueue {
 public:
  // A distance that is negative or not a number counts as 0.
  void append(const LiveSeedSeed& seed);
  void clear();
  // Drops the oldest records while more than kLiveSeedQueueRecords are held
  // or the records after the oldest span more than kLiveSeedQueueFeet.
  void trim();
  // Takes every record not yet drawn whose time is at or before cutoff_us.
  LiveSeedConsumed consume(int64_t cutoff_us);
  // Every record counts as not drawn again.
  void mark_all_undrawn() { drawn_ = 0; }

  std::size_t size() const { return seeds_.size(); }
  const LiveSeedSeed& at(std::size_t index) const { return seeds_[index]; }
  double distance_ft() const { return distance_ft_; }
  std::size_t drawn() const { return drawn_; }
  bool all_drawn() const { return drawn_ >= seeds_.size(); }

 private:
  std::deque<LiveSeedSeed> seeds_;
  double distance_ft_ = 0.0;
  std::size_t drawn_ = 0;
};
