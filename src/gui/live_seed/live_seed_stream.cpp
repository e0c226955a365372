/*
 * Runs the request protocol for one row's seeds and moves the replies into the player's queue.
 * start() and stop() post commands to data processing, which answers through a single GLib queue;
 * drain() pops that queue and acts on each reply by its type. The state decides what a reply may
 * do: seeds count only while streaming, and an acknowledgement must match the row and request id
 * of the last start. A restart is a stop followed by a start with the next id.
 */
#include "gui/live_seed/live_seed_stream.h"

#include <cinttypes>
#include <cstring>
#include <mutex>
#include <vector>

#include "dataproc/monitors/seed_sensing/live_seed_monitors.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The modules echo the low byte of a request id.
constexpr int32_t kLiveSeedRequestIdMask = 0xFF;

bool live_seed_stream_log() { return opt::d_liveseed != 0 || opt::d_detailed_log != 0; }

void log_stream_event(const char* event, int32_t row, int32_t request_id) {
  if (!live_seed_stream_log()) return;
  debug_printf(DLOG_TS "Live\t%" PRId64 "\t%s\t%d\t%d\n", get_current_time_us(), get_monotonic_time_us(), event, row,
               request_id);
}

// Queues handed to data processing outlive their player: it may push into
// one until it handles the stop.
void keep_reply_queue(GAsyncQueue* queue) {
  static std::mutex guard;
  static std::vector<GAsyncQueue*> kept;
  const std::lock_guard<std::mutex> lock(guard);
  // Never unreferenced, so the queue stays valid until the program ends.
  kept.push_back(queue);
}

void free_replies(GAsyncQueue* queue) {
  while (void* reply = g_async_queue_try_pop(queue)) g_free(reply);
}

}  // namespace

LiveSeedStream::~LiveSeedStream() {
  if (queue_ == nullptr) return;
  stop();
  // Frees the replies already waiting, since nothing here pops the queue afterwards.
  free_replies(queue_);
  if (queue_handed_over_) {
    keep_reply_queue(queue_);
  } else {
    g_async_queue_unref(queue_);
  }
}

void LiveSeedStream::start(int32_t row, LiveSeedSeedQueue& seeds) {
  // One queue serves every start, so replies to an earlier start can still turn up after a later
  // one.
  if (queue_ == nullptr) queue_ = g_async_queue_new();
  if (state_ != LiveSeedStreamState::kIdle) {
    if (row == row_) {
      log_stream_event("Start Ignored", row, request_id_);
      return;
    }
    stop();
    seeds.clear();
  }
  // Counts 1 to 255, then 0, so the id stays within the byte that is echoed and can be compared
  // whole.
  request_id_ = (request_id_ + 1) & kLiveSeedRequestIdMask;
  row_ = row;
  auto* command = new_data_proc_command_packet<DataProcLiveSeedStartPacket>();
  *command = {PROC_CMD_START_LIVE_SEED_DATA, row_, request_id_, parameter_, queue_};
  ThreadComm::data_proc_in_post(command);
  queue_handed_over_ = true;
  state_ = LiveSeedStreamState::kRequested;
  log_stream_event("Start", row_, request_id_);
}

void LiveSeedStream::stop() {
  if (state_ == LiveSeedStreamState::kIdle) return;
  auto* command = new_data_proc_command_packet<DataProcLiveSeedStopPacket>();
  *command = {PROC_CMD_STOP_LIVE_SEED_DATA, queue_};
  ThreadComm::data_proc_in_post(command);
  state_ = LiveSeedStreamState::kIdle;
}

// stop() has to come first, as start() ignores a row whose stream is not idle. From idle, start()
// leaves the seeds alone, hence the clear here.
void LiveSeedStream::restart(LiveSeedSeedQueue& seeds) {
  log_stream_event("Restart", row_, request_id_);
  stop();
  seeds.clear();
  start(row_, seeds);
}

// discard affects seeds only: acknowledgements and resets are still acted on, so the protocol
// keeps going during a pause.
void LiveSeedStream::drain(bool discard, LiveSeedSeedQueue& seeds) {
  if (queue_ == nullptr) return;
  while (void* reply = g_async_queue_try_pop(queue_)) {
    int32_t type = 0;
    std::memcpy(&type, reply, sizeof type);
    switch (type) {
      case kLiveSeedRowStarted:
        take_acknowledgement(reply, seeds);
        break;
      case kLiveSeedSeed:
        take_seed(reply, discard, seeds);
        break;
      case kLiveSeedRestart:
        // A reset left over from a stopped stream must not start it again. After a restart the
        // state is requested, so seeds queued behind the reset are dropped until the new
        // acknowledgement.
        if (state_ != LiveSeedStreamState::kIdle) {
          log_stream_event("Reset", row_, request_id_);
          restart(seeds);
        }
        break;
      default:
        debug_printf(DLOG_TS "Unknown live seed data packet type (%i).\n", get_current_time_us(), type);
        break;
    }
    g_free(reply);
  }
}

void LiveSeedStream::take_acknowledgement(const void* reply, LiveSeedSeedQueue& seeds) {
  LiveSeedRowStartedMessage started{};
  std::memcpy(&started, reply, sizeof started);
  // If request 5 is open, an echo of 4 does not match: it is ignored while waiting, but restarts a
  // stream that is already running.
  const bool matching = started.option == request_id_ && started.row == row_;
  if (state_ == LiveSeedStreamState::kRequested && matching) {
    // The player may have queued fillers while the request was open; the stream begins with an
    // empty queue.
    seeds.clear();
    state_ = LiveSeedStreamState::kStreaming;
  } else if (state_ == LiveSeedStreamState::kStreaming && !matching) {
    restart(seeds);
  }
}

void LiveSeedStream::take_seed(const void* reply, bool discard, LiveSeedSeedQueue& seeds) {
  LiveSeedSeedMessage message{};
  std::memcpy(&message, reply, sizeof message);
  // A seed is not checked against the row or request id. The state alone decides, so seeds ahead
  // of the acknowledgement are dropped.
  const bool kept = state_ == LiveSeedStreamState::kStreaming && !discard;
  if (opt::d_liveseed != 0) {
    debug_printf(DLOG_TS "Live\t%" PRId64 "\t%s\t%" PRId64 "\t%.3f\t%d\n", get_current_time_us(),
                 get_monotonic_time_us(), kept ? "Data+" : "Data-", message.time_us,
                 static_cast<double>(message.distance), message.flags);
  }
  if (!kept) return;
  seeds.append({message.time_us, message.interval_ms / 1000.0f, message.distance, message.flags});
}
