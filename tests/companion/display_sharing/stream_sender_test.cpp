// The sharer's sender over message sockets, where each receive is exactly
// one send: chunks of at most 1500 bytes, the same bytes to every viewer,
// a fresh stream for a newcomer and a dropped viewer whose socket failed.
#include "companion/display_sharing/stream_sender.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "companion/display_sharing/client_table.h"
#include "companion/display_sharing/socket_io.h"
#include "companion/display_sharing/stream_bytes.h"
#include "companion/display_sharing/stream_reader.h"
#include "companion/display_sharing/stream_types.h"
#include "support/debug_log_lines.h"

namespace {

using namespace sharing_test;

// One viewer: the sender's end is put in the client table, the test reads the other.
struct MessageViewer {
  // This end passes to the client table, so the destructor leaves it alone. The value -1 stands
  // for no descriptor.
  int sender_end = -1;
  int viewer_end = -1;
  MessageViewer() {
    int ends[2];
    // SOCK_SEQPACKET keeps message boundaries, so one recv returns exactly one send. A byte stream
    // socket could merge sends and hide the chunk sizes.
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
    sender_end = ends[0];
    viewer_end = ends[1];
    remote_display_set_nonblocking(sender_end);
    // Without this, messages() would hang in recv once the waiting messages are used up.
    remote_display_set_nonblocking(viewer_end);
    // The table alone changes here. A StreamSender learns of the viewer when it is next given a
    // snapshot through take_clients.
    EXPECT_TRUE(remote_clients_add(sender_end));
  }
  ~MessageViewer() {
    if (viewer_end >= 0) close(viewer_end);
  }
  // Every message waiting, one per send.
  std::vector<Bytes> messages() const {
    std::vector<Bytes> out;
    // Far larger than a 1500 byte chunk: a message longer than the buffer would lose its tail, and
    // the size checks would see a wrong length.
    Bytes buffer(65536);
    for (;;) {
      const ssize_t n = recv(viewer_end, buffer.data(), buffer.size(), 0);
      // A negative result means nothing is waiting, and 0 means the other end was closed; both end
      // the collection.
      if (n <= 0) break;
      out.emplace_back(buffer.begin(), buffer.begin() + n);
    }
    return out;
  }
};

// Puts the chunks back into one run of stream bytes. Records and compressed blocks may span
// messages, so a single message need not be readable by itself.
Bytes concatenated(const std::vector<Bytes>& messages) {
  Bytes out;
  for (const Bytes& message : messages) out.insert(out.end(), message.begin(), message.end());
  return out;
}

class StreamSenderTest : public testing::Test {
 protected:
  StreamSenderTest() {
    // The client table outlives a single test, so each one starts from an empty table and an empty
    // log.
    remote_clients_reset();
    take_log_lines();
  }
  ~StreamSenderTest() override {
    // Viewers are locals of the test body and are gone by now; this deals with the sender's ends
    // still in the table.
    remote_clients_close_all();
    take_log_lines();
  }

  // Sends the records as one burst: the last argument says that more is waiting. For three records
  // it is true, true, false, so the last one flushes; a single record is sent with false.
  void send(StreamSender& sender, const std::vector<Bytes>& records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const Bytes bytes = framed(records[i]);
      sender.send_record(bytes.data(), bytes.size(), i + 1 < records.size());
    }
  }
};

TEST_F(StreamSenderTest, OneStreamInChunksOfAtMost1500BytesReachesEveryViewerAlike) {
  MessageViewer first, second;
  StreamSender sender;
  ASSERT_TRUE(sender.start());
  // Both viewers are in the snapshot before the first record, so they share the stream from its
  // first byte.
  ASSERT_TRUE(sender.take_clients(remote_clients_snapshot()));
  std::vector<Bytes> records;
  for (int i = 0; i < 6; ++i) records.push_back(record_of(36, 5368));  // barely compressible at level 1
  for (Bytes& record : records) {
    // The loop starts at 4 to keep the type word. Each body byte is taken from bits 13 to 20 of a
    // product of its index, in place of the counting pattern, which repeats every 256 bytes and
    // would shrink to very little output.
    for (std::size_t b = 4; b < record.size(); ++b) record[b] = static_cast<uint8_t>((b * 2654435761u) >> 13);
  }
  send(sender, records);
  const std::vector<Bytes> to_first = first.messages(), to_second = second.messages();
  ASSERT_FALSE(to_first.empty());
  EXPECT_EQ(to_first, to_second) << "one compression serves every viewer";
  // Stops before the last message, which holds the remainder and may be shorter than a full chunk.
  for (std::size_t i = 0; i + 1 < to_first.size(); ++i) {
    EXPECT_EQ(to_first[i].size(), kRemoteDisplayChunkSize) << "a burst's output leaves in full chunks";
  }
  EXPECT_LE(to_first.back().size(), kRemoteDisplayChunkSize);
  const Bytes wire = concatenated(to_first);
  // The zlib header: 0x78 is deflate with a 32 KB window and 0x01 marks the fastest level. Its
  // presence shows that the viewer got the stream from the start.
  EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 2), (Bytes{0x78, 0x01}));
  EXPECT_EQ(records_in(wire), records);
}

// Records below 1500 bytes in all share one sync flush when they come in a
// burst; a record alone is flushed at once.
TEST_F(StreamSenderTest, ABurstSharesOneFlushAndALoneRecordIsFlushedAtOnce) {
  MessageViewer viewer;
  StreamSender sender;
  ASSERT_TRUE(sender.start());
  ASSERT_TRUE(sender.take_clients(remote_clients_snapshot()));
  const Bytes small = framed(record_of(12, 16));
  sender.send_record(small.data(), small.size(), false);
  std::vector<Bytes> messages = viewer.messages();
  EXPECT_EQ(messages.size(), 1u) << "a lone record goes out at once";
  // The record is taken into the compressor, but its output is held back until a record comes with
  // no more behind it.
  sender.send_record(small.data(), small.size(), true);
  EXPECT_TRUE(viewer.messages().empty()) << "more is waiting: no flush yet";
  sender.send_record(small.data(), small.size(), false);
  const std::vector<Bytes> burst = viewer.messages();
  EXPECT_EQ(burst.size(), 1u) << "the burst leaves in one flush";
  // Both parts belong to one stream. The burst has no zlib header of its own, so it can be read
  // only behind the first message.
  messages.insert(messages.end(), burst.begin(), burst.end());
  EXPECT_EQ(records_in(concatenated(messages)), std::vector<Bytes>(3, record_of(12, 16)));
}

TEST_F(StreamSenderTest, ANewViewerMakesTheOldOnesEndTheirStreamAndBothGetAFreshOne) {
  MessageViewer first;
  StreamSender sender;
  ASSERT_TRUE(sender.start());
  ASSERT_TRUE(sender.take_clients(remote_clients_snapshot()));
  send(sender, {record_of(31, 72)});
  // Reading here empties the first viewer's socket, so after_first holds just what was sent once
  // the second viewer had joined.
  const Bytes before = concatenated(first.messages());
  MessageViewer second;
  // A deflate stream cannot be entered midway, because later data may refer back to earlier bytes.
  // The newcomer in the snapshot therefore forces a new stream for both viewers.
  ASSERT_TRUE(sender.take_clients(remote_clients_snapshot()));
  send(sender, {record_of(45, 36)});
  const Bytes after_first = concatenated(first.messages());
  const Bytes to_second = concatenated(second.messages());
  // Guards the two-byte slice below, which would run past the end of a shorter vector.
  ASSERT_GE(to_second.size(), 2u);
  EXPECT_EQ(Bytes(to_second.begin(), to_second.begin() + 2), (Bytes{0x78, 0x01})) << "the newcomer's stream is fresh";
  // The surplus is the end of the old stream, which the newcomer does not get.
  ASSERT_GT(after_first.size(), to_second.size());
  EXPECT_EQ(Bytes(after_first.end() - static_cast<std::ptrdiff_t>(to_second.size()), after_first.end()), to_second)
      << "the old viewer gets the end of its stream, then the same fresh stream";
  // The old viewer's reader goes on across the end of the stream, also
  // when both arrive in one receive.
  EXPECT_EQ(records_in(joined({before, after_first})), (std::vector<Bytes>{record_of(31, 72), record_of(45, 36)}));
  EXPECT_EQ(records_in(to_second), std::vector<Bytes>{record_of(45, 36)});
}

TEST_F(StreamSenderTest, AViewerWhoseSendFailsIsDroppedOnceAndTheOthersGoOn) {
  MessageViewer gone, staying;
  StreamSender sender;
  ASSERT_TRUE(sender.start());
  ASSERT_TRUE(sender.take_clients(remote_clients_snapshot()));
  // With the other end closed, the next send fails with EPIPE, which is errno 32 on Linux.
  close(gone.viewer_end);
  // Keeps the destructor from closing the number again, since by then it could belong to another
  // descriptor.
  gone.viewer_end = -1;
  send(sender, {record_of(31, 72)});
  // A viewer still listed after the first failure would fail again here and log a second line.
  send(sender, {record_of(45, 36)});
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
  // The check stops at the length, which depends on how far the record compressed.
  EXPECT_EQ(lines[0].rfind("Socket " + std::to_string(gone.sender_end) + " terminated (errno = 32, length = ", 0), 0u)
      << lines[0];
  // The viewer has to leave both the shared table and the sender's own copy of it.
  EXPECT_EQ(remote_clients_snapshot().count, 1);
  EXPECT_EQ(sender.clients().count, 1);
  EXPECT_EQ(records_in(concatenated(staying.messages())), (std::vector<Bytes>{record_of(31, 72), record_of(45, 36)}));
}

TEST_F(StreamSenderTest, WithoutViewersTheStreamAdvancesAndNothingIsSent) {
  StreamSender sender;
  ASSERT_TRUE(sender.start());
  // An empty snapshot is accepted: having no viewers is not an error.
  ASSERT_TRUE(sender.take_clients(remote_clients_snapshot()));
  send(sender, {record_of(31, 72)});
  MessageViewer late;
  ASSERT_TRUE(sender.take_clients(remote_clients_snapshot()));
  EXPECT_TRUE(late.messages().empty()) << "a newcomer receives nothing until the next record";
  send(sender, {record_of(45, 36)});
  // The record sent before the viewer joined is absent, and the bytes can be read by themselves,
  // so the late viewer got a stream of its own.
  EXPECT_EQ(records_in(concatenated(late.messages())), std::vector<Bytes>{record_of(45, 36)});
}

TEST(KeepAliveTest, AnIdleSharerKeepsAliveEvery300SecondsFromItsStart) {
  // Idle wake-ups every 5 s from a start at 1000 s: due at 1300 s, then 1600 s.
  KeepAliveTimer timer(1000);
  std::vector<int64_t> due;
  // The third keep-alive would be due at 1900 s, after the loop has ended, so two are expected.
  for (int64_t now = 1005; now <= 1700; now += 5) {
    if (timer.due(now)) due.push_back(now);
  }
  EXPECT_EQ(due, (std::vector<int64_t>{1300, 1600}));
  // After a busy spell the first idle wake-up past 300 s is due at once.
  EXPECT_TRUE(timer.due(2500));
  // 2799 is 299 s after the last one, a second too early. It also shows that the turns missed at
  // 1900 s and 2200 s are not made up.
  EXPECT_FALSE(timer.due(2799));
}

TEST(KeepAliveTest, TheRecordIsTypeTwentyFourAndZerosThatAViewerCanSize) {
  const std::array<uint8_t, 48> record = remote_display_keep_alive_record();
  Bytes expected(48, 0);
  // The type word is stored low byte first, so 24 fills byte 0 and bytes 1 to 3 stay zero like the
  // body.
  expected[0] = 24;
  EXPECT_EQ(Bytes(record.begin(), record.end()), expected);
  // A viewer closes the connection on a record whose size differs from its table, so the 48 bytes
  // must match the entry for type 24.
  EXPECT_TRUE(remote_display_record_is_sizable(24, record.size()));
}

}  // namespace
