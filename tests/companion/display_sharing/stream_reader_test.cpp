// The viewer's reading of the stream: records inflated across chunks and
// across the ends of streams, the size checks that end a connection, and
// where each record goes.
#include "companion/display_sharing/stream_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "companion/display_sharing/socket_io.h"
#include "companion/display_sharing/stream_bytes.h"
#include "companion/display_sharing/stream_types.h"
#include "companion/display_sharing/viewer_records.h"
#include "companion/sent_to_companion.h"
#include "support/debug_log_lines.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using namespace sharing_test;

// Most tests build wire bytes with the shared helpers, run them through an InflatedReader into a
// recording sink, and compare the delivered records and the debug log lines. read_all empties the
// log before the read and takes it afterwards, so a result holds the lines of its own read. When
// the wire is used up the receive returns 0, so a good read ends with a closing line too. The last
// test skips the stream and hands records straight to ViewerRecords, then checks the companion
// link, the log and the data inbox.
struct ReadResult {
  std::vector<Bytes> records;
  std::vector<std::string> lines;
};

ReadResult read_all(const Bytes& wire, std::size_t chunk) {
  take_log_lines();
  std::vector<Bytes> records = records_in(wire, chunk);
  return {records, take_log_lines()};
}

TEST(StreamReaderTest, ATypeTwelveRecordInflatesToItsSizeWordTypeAndTwelveBytes) {
  const Bytes record = record_of(12, 16);
  const Bytes plain = framed(record);
  // 16 is 0x10 and 12 is 0x0c, both with the low byte first. The size word counts the type word
  // and the body but not itself, so the framed record has 4 + 16 = 20 bytes.
  ASSERT_EQ(Bytes(plain.begin(), plain.begin() + 8), (Bytes{0x10, 0, 0, 0, 0x0c, 0, 0, 0}));
  EXPECT_EQ(plain.size(), 20u);
  // The stream is flushed but not ended, so the reader gets all 20 bytes and then waits for
  // another size word.
  const ReadResult result = read_all(deflated(plain, false), 1500);
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_EQ(result.records[0], record);
  // The receive of 0 bytes comes while that next size word is due, which is why the state is the
  // size state.
  EXPECT_EQ(result.lines, (std::vector<std::string>{"Closing socket: bad read, state = DC_RECV_SIZE.\n"}));
}

// A sharer restart ends the old stream and begins a new one; the reader
// goes on with the bytes after the end, however the receives cut them.
TEST(StreamReaderTest, RecordsContinueAcrossTheEndOfAStreamInAnyCut) {
  const Bytes first = record_of(31, 72), second = record_of(45, 36), third = record_of(5, 784);
  // The first stream carries 76 + 40 = 116 plain bytes and is ended; the second carries 788 and
  // stays open.
  const Bytes wire = joined({deflated(joined({framed(first), framed(second)})), deflated(framed(third), false)});
  // Chunks of 1 and 7 split size words, type words and the zlib header and trailer. A chunk of
  // 1500 lets one receive hold the end of the first stream and the start of the second, so the
  // leftover input must be carried over.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1500}}) {
    SCOPED_TRACE(chunk);
    const ReadResult result = read_all(wire, chunk);
    EXPECT_EQ(result.records, (std::vector<Bytes>{first, second, third}));
  }
}

TEST(StreamReaderTest, RecordsTheViewerCannotSizeEndTheConnection) {
  // plain is the bad part that follows a good record in the same stream; line is the last log line
  // expected.
  struct Case {
    const char* name;
    Bytes plain;
    std::string line;
  };
  // The whole frame is 76 bytes. With 5 cut off, the size and type words arrive intact but just 63
  // of the 68 body bytes do, so the read fails after the header was accepted.
  const Bytes cut = framed(record_of(31, 72));
  const Case cases[] = {
      {"type without a size", framed(record_of(94, 28)),
       "Closing socket: size (0) != tx_size (28), state = DC_RECV_HEADER, type=94.\n"},
      {"size other than the table's", framed(record_of(12, 20)),
       "Closing socket: size (16) != tx_size (20), state = DC_RECV_HEADER, type=12.\n"},
      {"size below the type word", header_only(3, 12), "Closing socket: size (3) < 4, state = DC_RECV_SIZE.\n"},
      {"variable record over the bound", header_only(kRemoteVariableRecordLimit + 1, 95),
       "Closing socket: size (1048577) > limit (1048576), state = DC_RECV_HEADER, type=95.\n"},
      {"stream cut inside a record", Bytes(cut.begin(), cut.end() - 5),
       "Closing socket: bad read, state = DC_RECV_HEADER.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes good = record_of(12, 16);
    // The good record in front shows that the reader was in step until the bad one, and that what
    // was already delivered survives the failure.
    const ReadResult result = read_all(deflated(joined({framed(good), c.plain}), false), 1500);
    EXPECT_EQ(result.records, std::vector<Bytes>{good}) << "nothing of the bad record is delivered";
    ASSERT_FALSE(result.lines.empty());
    // The last line is the one compared, because looking up a type without a size can log a line
    // of its own first.
    EXPECT_EQ(result.lines.back(), c.line);
  }
}

TEST(StreamReaderTest, DamagedStreamIsAnErrorThatEndsTheConnection) {
  Bytes wire = deflated(joined({framed(record_of(12, 16)), framed(record_of(12, 16))}));
  // The low four bits of the first zlib byte name the compression method, and deflate is 8. With 0
  // there, inflate refuses the stream before it yields a byte, so both records are lost.
  wire[0] = 0x00;  // no zlib header
  const ReadResult result = read_all(wire, 1500);
  EXPECT_TRUE(result.records.empty());
  ASSERT_EQ(result.lines.size(), 2u);
  // rfind from position 0 matches at the start of the line or not at all; the text after the
  // prefix is left open.
  EXPECT_EQ(result.lines[0].rfind("Error in decompression: ", 0), 0u);
  EXPECT_EQ(result.lines[1], "Closing socket: bad read, state = DC_RECV_SIZE.\n");
}

TEST(StreamReaderTest, StopEndsTheLoopBeforeTheNextRecord) {
  int receives = 0;
  // The comma expression counts the call and returns 0, so a reader that did ask for bytes would
  // still finish.
  InflatedReader reader([&receives](uint8_t*) { return ++receives, 0; });
  ASSERT_TRUE(reader.start());
  KeptRecords kept;
  remote_display_receive_records(reader, kept, [] { return true; });
  EXPECT_TRUE(kept.delivered.empty());
  EXPECT_EQ(receives, 0) << "nothing is read once a stop is requested";
}

// Each popped packet belongs to whoever popped it and has to be released. Emptying the inbox first
// keeps packets of earlier tests in this process out of the checks below.
void drain_dc_inbox() {
  while (void* packet = ThreadComm::data_comm_packet_pop()) release_packet(packet);
}

// Field-map and live planting data go to the viewer's own companion link,
// configurations are dropped, the rest reaches the data processing thread.
TEST(ViewerRecordsTest, EachTypeGoesWhereTheViewerNeedsIt) {
  drain_dc_inbox();
  take_log_lines();
  companion_test::SentToCompanion sent("viewer-records-test");
  ViewerRecords records;
  // The sink hands out the buffer, the caller fills it, and deliver gives it back with its size.
  const auto deliver = [&records](const Bytes& bytes) {
    uint8_t* record = records.alloc(static_cast<uint32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), record);
    records.deliver(record, static_cast<uint32_t>(bytes.size()));
  };
  deliver(Bytes{95, 0, 0, 0, 'm', 'a', 'p'});
  // Just a type word: the payload length is 4 - 4 = 0, the smallest variable record.
  deliver(Bytes{100, 0, 0, 0});
  // This record and the next are neither published nor posted; between them they leave the single
  // log line checked below.
  deliver(Bytes{96, 0, 0, 0, 1, 2});
  deliver(Bytes{97, 0, 0, 0, 0xFF, 0xFF, 0xFF});
  const Bytes speed = record_of(31, 72);
  deliver(speed);

  const std::vector<companion_test::Sent> published = sent.take();
  // Two packets, in the order delivered. Their payloads start after the type word, which the
  // packet id replaces.
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[0].id, 0xE0000037u);
  EXPECT_EQ(published[0].bytes, "map");
  EXPECT_EQ(published[1].id, 0xE0000039u);
  EXPECT_EQ(published[1].bytes, "") << "an empty payload makes an empty packet";
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Error parsing remote CFF config data\n"});
  void* posted = ThreadComm::data_comm_packet_pop();
  ASSERT_NE(posted, nullptr);
  // The popped pointer carries no length, so the test compares as many bytes as it delivered. Here
  // the type word stays in front, unlike on the companion link.
  EXPECT_EQ(Bytes(static_cast<uint8_t*>(posted), static_cast<uint8_t*>(posted) + speed.size()), speed);
  release_packet(posted);
  // The speed record was the one packet posted; none of the four records before it reached this
  // inbox.
  EXPECT_EQ(ThreadComm::data_comm_packet_pop(), nullptr);
}

}  // namespace
