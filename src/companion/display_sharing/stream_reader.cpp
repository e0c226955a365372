#include "companion/display_sharing/stream_reader.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "companion/display_sharing/socket_io.h"
#include "companion/display_sharing/stream_types.h"
#include "debuglog/debug_log.h"
#include "debuglog/debug_log_text.h"
#include "debuglog/hex_dump_text.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "platform/clock.h"

InflatedReader::~InflatedReader() {
  if (started_) inflateEnd(&stream_);
}

bool InflatedReader::start() {
  stream_ = z_stream{};
  const int result = inflateInit(&stream_);
  started_ = result == Z_OK;
  if (!started_) debug_printf(DLOG_TS "Failed to initialize decompression: %d\n", get_current_time_us(), result);
  return started_;
}

// A new stream that begins with the input the old one left.
bool InflatedReader::restart_stream(int produced) {
  if (opt::d_remote_comm != 0) {
    debug_printf(DLOG_TS "Reinitializing decompressor after %d bytes\n", get_current_time_us(), produced);
  }
  Bytef* next_in = stream_.next_in;
  const uInt avail_in = stream_.avail_in;
  Bytef* next_out = stream_.next_out;
  const uInt avail_out = stream_.avail_out;
  inflateEnd(&stream_);
  started_ = false;
  if (!start()) return false;
  stream_.next_in = next_in;
  stream_.avail_in = avail_in;
  stream_.next_out = next_out;
  stream_.avail_out = avail_out;
  return true;
}

int InflatedReader::remote_display_read_inflated(uint8_t* destination, int length) {
  if (length <= 0) return length == 0 ? 0 : -1;
  if (!started_) return -1;
  stream_.next_out = destination;
  stream_.avail_out = static_cast<uInt>(length);
  while (stream_.avail_out > 0) {
    if (stream_.avail_in == 0) {
      input_ = std::make_unique<uint8_t[]>(kRemoteDisplayChunkSize);
      const int received = receive_(input_.get());
      if (received <= 0) {
        input_.reset();
        return -1;
      }
      if (opt::d_remote_comm != 0) {
        debug_printf(DLOG_TS "Creating decompression input buffer %p (size=%d)\n", get_current_time_us(),
                     static_cast<const void*>(input_.get()), received);
      }
      stream_.next_in = input_.get();
      stream_.avail_in = static_cast<uInt>(std::min<int>(received, static_cast<int>(kRemoteDisplayChunkSize)));
    }
    const int result = inflate(&stream_, Z_SYNC_FLUSH);
    if (result == Z_STREAM_END) {
      if (!restart_stream(length - static_cast<int>(stream_.avail_out))) return -1;
    } else if (result != Z_OK) {
      debug_printf(DLOG_TS "Error in decompression: %d\n", get_current_time_us(), result);
      return -1;
    }
    if (stream_.avail_in == 0 && input_ != nullptr) {
      if (opt::d_remote_comm != 0) {
        debug_printf(DLOG_TS "Freeing decompression input buffer %p\n", get_current_time_us(),
                     static_cast<const void*>(input_.get()));
      }
      input_.reset();
    }
  }
  return length;
}

namespace {

template <typename T>
bool read_word(InflatedReader& reader, T* word) {
  return reader.remote_display_read_inflated(reinterpret_cast<uint8_t*>(word), sizeof *word) == static_cast<int>(sizeof *word);
}

// The record's size fits its type; logs why not.
bool size_fits_type(uint32_t size, int32_t type) {
  if (remote_display_is_variable_type(type)) {
    if (size <= kRemoteVariableRecordLimit) return true;
    debug_printf(DLOG_TS "Closing socket: size (%ld) > limit (%ld), state = DC_RECV_HEADER, type=%d.\n",
                 get_current_time_us(), static_cast<long>(size), static_cast<long>(kRemoteVariableRecordLimit), type);
    return false;
  }
  const uint32_t tx_size = remote_display_packet_size(type);
  if (tx_size != 0 && tx_size == size) return true;
  debug_printf(DLOG_TS "Closing socket: size (%ld) != tx_size (%ld), state = DC_RECV_HEADER, type=%d.\n",
               get_current_time_us(), static_cast<long>(tx_size), static_cast<long>(size), type);
  return false;
}

void log_received(const uint8_t* record, uint32_t size, int32_t type) {
  if (opt::d_remote_comm == 0) return;
  if (opt::d_dump != 0) {
    debug_printf(DLOG_TS "Received packet type=%d (%s), size=%d { %s }\n", get_current_time_us(), type,
                 ThreadComm::dc_packet_type_name(type), static_cast<int>(size),
                 hex_dump_text(std::span<const uint8_t>(record, size)).c_str());
  } else {
    debug_printf(DLOG_TS "Received packet type=%d (%s), size=%d\n", get_current_time_us(), type,
                 ThreadComm::dc_packet_type_name(type), static_cast<int>(size));
  }
}

}  // namespace

void remote_display_receive_records(InflatedReader& reader, RemoteRecordSink& sink,
                                    const std::function<bool()>& stop_requested) {
  while (!stop_requested()) {
    uint32_t size = 0;
    if (!read_word(reader, &size)) {
      debug_printf(DLOG_TS "Closing socket: bad read, state = DC_RECV_SIZE.\n", get_current_time_us());
      return;
    }
    if (size < sizeof(int32_t)) {
      debug_printf(DLOG_TS "Closing socket: size (%ld) < 4, state = DC_RECV_SIZE.\n", get_current_time_us(),
                   static_cast<long>(size));
      return;
    }
    if (stop_requested()) return;
    int32_t type = 0;
    if (!read_word(reader, &type)) {
      debug_printf(DLOG_TS "Closing socket: bad read, state = DC_RECV_HEADER.\n", get_current_time_us());
      return;
    }
    if (!size_fits_type(size, type)) return;
    if (stop_requested()) return;
    uint8_t* record = sink.alloc(size);
    const int body = static_cast<int>(size - sizeof type);
    if (reader.remote_display_read_inflated(record + sizeof type, body) != body) {
      sink.release(record);
      debug_printf(DLOG_TS "Closing socket: bad read, state = DC_RECV_HEADER.\n", get_current_time_us());
      return;
    }
    std::memcpy(record, &type, sizeof type);
    log_received(record, size, type);
    sink.deliver(record, size);
  }
}
