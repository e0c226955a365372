// The viewer's side of the stream: inflating what arrives, across the ends
// of streams that a sharer's restarts put in it, and the receive loop that
// checks every record against the type's size before handing it on.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <memory>

class InflatedReader {
 public:
  // Fills buffer (kRemoteDisplayChunkSize bytes) with what arrived; answers
  // the count, 0 when nothing more will come.
  using Receive = std::function<int(uint8_t* buffer)>;

  explicit InflatedReader(Receive receive) : receive_(std::move(receive)) {}
  ~InflatedReader();
  InflatedReader(const InflatedReader&) = delete;
  InflatedReader& operator=(const InflatedReader&) = delete;

  // Sets up the inflate stream; false (logged) when zlib cannot.
  bool start();

  // Reads exactly length decompressed bytes; answers length, or -1 when
  // fewer could be read (input ended, damaged stream).
  int remote_display_read_inflated(uint8_t* destination, int length);

 private:
  bool restart_stream(int produced);

  Receive receive_;
  z_stream stream_{};
  bool started_ = false;
  std::unique_ptr<uint8_t[]> input_;
};

// Where received records go.
class RemoteRecordSink {
 public:
  virtual ~RemoteRecordSink() = default;
  // A record of at least size bytes; the sink owns it again after
  // deliver or release.
  virtual uint8_t* alloc(uint32_t size) = 0;
  virtual void release(uint8_t* record) = 0;
  // A complete record of size bytes, type word first.
  virtual void deliver(uint8_t* record, uint32_t size) = 0;
};

// Reads records until the connection ends (logged with its reason) or a
// stop is requested.
void remote_display_receive_records(InflatedReader& reader, RemoteRecordSink& sink,
                                    const std::function<bool()>& stop_requested);
