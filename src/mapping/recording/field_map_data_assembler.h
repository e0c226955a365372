// Turns the data events of planting into field-map records. Every stream of
// events has its own queue; a record is built around the oldest queued
// location once every live stream has delivered past it. The record
// borrows the messages of the queued events instead of copying them and is
// reused for every record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace veltrin::protobuf {
class FieldMapDataSet;
}

namespace veltrin::event {
class EventObject;
class RowSeedDataEvent;
}  // namespace veltrin::event

namespace veltrin::subscriber {

class FieldMapDataAssembler {
 public:
  // The streams in the order in which a record takes them.
  enum Stream : int {
    kLocation,
    kSeedEntries,
    kRowUnit,
    kRowUnitDone,
    kLintrel,
    kNimbrel,
    kLiftForce,
    kSrm,
    kKRotor,
    kInsecticide,
    kVellox,
    kKDose,
    kWPrism,
    kRowLiquid,
    kPlanting,
    kProcessedSeed,
    kProcessedRowUnit,
    kDiagnostic,
    kWheelForce,
    kAppliedForce,
    kLiveSeed,
    kAccelAndGyro,
    kHighSpeedAux,
    kFirmer,
    kRetrovel,
    kFlowReducer,
    kBlowerControl,
    kPerformance,
    kSystemLog,
    kStreamCount
  };

  FieldMapDataAssembler();
  // Flushes what is queued into records that are dropped.
  ~FieldMapDataAssembler();
  FieldMapDataAssembler(const FieldMapDataAssembler&) = delete;
  FieldMapDataAssembler& operator=(const FieldMapDataAssembler&) = delete;

  // Hands the event to the intake of its stream, chosen by its id; false
  // when the id belongs to no stream.
  bool add(const std::shared_ptr<event::EventObject>& event);
  // Sidedress mode is system mode 2; a flag counts as set when it is 1.
  void setFormat(int32_t system_mode, uint8_t rows_by_time, uint8_t rows_by_sequence);
  // Drops queued events whose time key is earlier than cut; 0 drops all.
  void discardBefore(uint64_t cut);
  // Gives the borrowed messages of the last record back to their events.
  void releaseRecord();
  // The record of the oldest location, or null when none is complete. It
  // stays valid until the next assemble, discardBefore or releaseRecord.
  // planting_flag: the planting-data flag of that location.
  protobuf::FieldMapDataSet* assemble(uint64_t now, bool flush, bool& planting_flag);

  std::size_t queued(Stream stream) const;
  bool active(Stream stream) const { return active_[stream]; }

 private:
  struct Queued {
    uint64_t time = 0;
    std::shared_ptr<event::EventObject> event;
    google::protobuf::Message* message = nullptr;
  };
  struct SeedEntry {
    uint64_t time = 0;
    uint32_t sequence = 0;
    bool recorded = false;
    std::array<std::shared_ptr<event::RowSeedDataEvent>, 4> parts;
  };
  using Queue = std::deque<Queued>;
  struct Work;
  struct ProcessedTexts;

  void addRowSeedData(const std::shared_ptr<event::EventObject>& event);
  void addLintrelModuleData(const std::shared_ptr<event::EventObject>& event);
  void queue(Stream stream, uint64_t time, std::shared_ptr<event::EventObject> event,
             google::protobuf::Message* message);
  bool lintrelBefore(const Queued& queued, uint64_t cut) const;
  void emptyAll();

  // Record assembly, in its steps.
  void clearSilentStreams();
  void takeSeedWindow(Work& work);
  void takeRowWindow(Work& work);
  void takeRowsBySequence(Work& work);
  void takeRowsByTime(Work& work);
  void takeRowsAfterSeeds(Work& work);
  void takeOtherStreams(Work& work);
  void takeProcessed(Work& work, Stream stream, uint64_t start, uint64_t end, int32_t expected,
                     const ProcessedTexts& texts);
  void wait(Work& work, int32_t code);
  std::size_t takeNearer(const Work& work, Stream stream, std::size_t limit) const;
  void takeNearerWithWait(Work& work, Stream stream, int32_t code);
  void buildRecord(const Work& work);
  template <typename Field>
  void borrow(Stream stream, std::size_t count, Field* field);
  void logStatistics(uint64_t now);

  std::array<Queue, kStreamCount> queues_;
  std::deque<SeedEntry> seed_entries_;
  std::array<bool, kStreamCount> active_{};
  bool sidedress_ = false;
  bool rows_by_time_ = false;
  bool rows_by_sequence_ = false;
  uint64_t last_lintrel_time_ = 0;
  std::unique_ptr<protobuf::FieldMapDataSet> record_;
  std::vector<std::shared_ptr<event::EventObject>> keep_alive_;
  bool record_filled_ = false;
  uint64_t last_statistics_time_ = 0;
  uint64_t last_record_time_ = 0;
  std::map<int32_t, int32_t> wait_histogram_;
  std::map<int32_t, int32_t> interval_histogram_;
};

}  // namespace veltrin::subscriber
