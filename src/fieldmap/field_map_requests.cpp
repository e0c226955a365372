#include "fieldmap/field_map_requests.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "event/dispatcher_provider.h"
#include "event/event_bus.h"
#include "fieldmap/field_map_events.h"
#include "fieldmap/field_map_file_events.h"

namespace {

using veltrin::event::EventBus;
using veltrin::event::FileRequestCompletion;

constexpr char kWriterDispatcher[] = "field_map_writer";
// How long a delete waits for the writer before it counts as failed.
constexpr std::chrono::seconds kDeleteAnswerLimit{2};
// How long a copy waits for an expected writer to start listening.
constexpr std::chrono::seconds kWriterStartLimit{30};
constexpr char kNoAnswerText[] = "The field-map writer did not answer.";

// The answer to one request, handed from the writer's thread to the
// waiting requester.
struct Answer {
  std::mutex mutex;
  std::condition_variable given;
  bool answered = false;
  int result = 0;
  std::string text;  // empty: failed without a text
};

FileRequestCompletion::Function completion_for(const std::shared_ptr<Answer>& answer) {
  return [answer](const std::string* error) {
    {
      std::lock_guard<std::mutex> lock(answer->mutex);
      answer->result = error == nullptr ? 1 : 0;
      if (error != nullptr) answer->text = *error;
      answer->answered = true;
    }
    answer->given.notify_all();
  };
}

// Whether the writer listens and whether it is expected to, and the
// transfer commands published before it listens.
struct WriterPresence {
  std::mutex mutex;
  std::condition_variable changed;
  bool heard = false;
  bool expected = false;
  std::vector<std::shared_ptr<veltrin::event::FieldMapTransferCommandEvent>> kept;
};

WriterPresence& writer_presence() {
  static WriterPresence presence;
  return presence;
}

// False when the writer is expected but has not started listening within
// limit.
bool expected_writer_listens_within(std::chrono::seconds limit) {
  WriterPresence& presence = writer_presence();
  std::unique_lock<std::mutex> lock(presence.mutex);
  return presence.changed.wait_for(lock, limit, [&presence] { return presence.heard || !presence.expected; });
}

// Whether the writer can answer a request made here: the bus delivers and
// this is not the thread the answer would have to come from.
bool writer_can_answer() {
  if (!EventBus::instance().isEnabled()) return false;
  return !veltrin::event::DispatcherProvider::instance().getDispatcher(kWriterDispatcher)->isDeliveringThread();
}

// Publishes the request, lets go of it (an event nobody takes is destroyed
// and so answers) and waits for the answer, at most limit when given; an
// answer after that finds the shared answer still alive and is dropped.
int publish_and_wait(veltrin::event::EventPtr request, const std::shared_ptr<Answer>& shared, std::string* error,
                     std::chrono::seconds limit = std::chrono::seconds::zero()) {
  Answer& answer = *shared;
  EventBus::instance().publish(request);
  request.reset();
  std::unique_lock<std::mutex> lock(answer.mutex);
  const auto answered = [&answer] { return answer.answered; };
  if (limit == std::chrono::seconds::zero()) {
    answer.given.wait(lock, answered);
  } else if (!answer.given.wait_for(lock, limit, answered)) {
    if (error != nullptr) *error = kNoAnswerText;
    return 0;
  }
  if (answer.result == 0 && !answer.text.empty() && error != nullptr) *error = answer.text;
  return answer.result;
}


}  // namespace

int request_field_map_file_copy(std::string* error, const std::string& source, const std::string& destination) {
  if (!writer_can_answer()) return 0;
  if (!expected_writer_listens_within(kWriterStartLimit)) {
    if (error != nullptr) *error = kNoAnswerText;
    return 0;
  }
  auto answer = std::make_shared<Answer>();
  auto request = std::make_shared<veltrin::event::FieldMapFileCopyEvent>(source, destination, completion_for(answer));
  return publish_and_wait(std::move(request), answer, error);
}

int request_field_map_file_delete(const std::string& path, std::string* error) {
  if (!writer_can_answer()) return 0;
  if (!expected_writer_listens_within(kDeleteAnswerLimit)) {
    if (error != nullptr) *error = kNoAnswerText;
    return 0;
  }
  auto answer = std::make_shared<Answer>();
  auto request = std::make_shared<veltrin::event::FieldMapFileDeleteEvent>(path.c_str(), completion_for(answer));
  return publish_and_wait(std::move(request), answer, error, kDeleteAnswerLimit);
}

void notify_field_map_file_created(const std::string& path) {
  EventBus::instance().publish(std::make_shared<veltrin::event::FieldMapFileCreatedEvent>(path));
}

void publish_field_map_transfer_command(std::shared_ptr<veltrin::event::FieldMapTransferCommandEvent> command) {
  WriterPresence& presence = writer_presence();
  {
    std::lock_guard<std::mutex> lock(presence.mutex);
    if (!presence.heard) {
      presence.kept.push_back(std::move(command));
      return;
    }
  }
  EventBus::instance().publish(std::move(command));
}

void set_field_map_transfer_commands_heard(bool heard) {
  WriterPresence& presence = writer_presence();
  // Under the lock: a command published meanwhile goes out after the kept ones.
  std::lock_guard<std::mutex> lock(presence.mutex);
  presence.heard = heard;
  presence.changed.notify_all();
  if (!heard) return;
  for (auto& command : presence.kept) EventBus::instance().publish(std::move(command));
  presence.kept.clear();
}

void set_field_map_writer_expected(bool expected) {
  WriterPresence& presence = writer_presence();
  std::lock_guard<std::mutex> lock(presence.mutex);
  presence.expected = expected;
  presence.changed.notify_all();
}
