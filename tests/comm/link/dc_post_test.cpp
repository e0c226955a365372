// DC packets: the type names, the poster's copies, and posts refused when
// the pool has no memory.
#include "comm/link/dc_post.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "packets/data_comm_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using namespace ThreadComm;

// A DC inbox that keeps what is posted; alloc can be made to fail.
struct RecordingInbox {
  // The poster can meet two forms of exhausted memory, a null return and a thrown std::bad_alloc,
  // and must refuse the post in both, so the fake allocator can produce either.
  enum class Failure { kNone, kNull, kThrow };
  static inline Failure failure = Failure::kNone;
  static inline int allocations = 0;
  // Holds the buffers behind the raw pointers in posted, so a recorded packet stays readable until
  // reset.
  static inline std::vector<std::unique_ptr<uint8_t[]>> owned;
  static inline std::vector<std::pair<uint8_t*, std::size_t>> posted;
  // post receives a bare pointer without a length, so the size of the latest successful alloc
  // stands in for it. The pairing holds as long as a post directly follows its own alloc.
  static inline std::size_t last_size = 0;

  static void* alloc(std::size_t size) {
    ++allocations;
    if (failure == Failure::kNull) return nullptr;
    if (failure == Failure::kThrow) throw std::bad_alloc();
    owned.push_back(std::make_unique<uint8_t[]>(size));
    last_size = size;
    return owned.back().get();
  }
  static void post(void* record) { posted.emplace_back(static_cast<uint8_t*>(record), last_size); }
  static void reset() {
    failure = Failure::kNone;
    allocations = 0;
    posted.clear();
    owned.clear();
  }
};

// Fills the bytes after the 16-byte header with their own index (16, 17, up to 31 for the default
// size), so a shifted or cut copy no longer compares equal.
std::vector<uint8_t> body_of(int32_t type, std::size_t size = 32) {
  std::vector<uint8_t> body(size);
  write_dc_header(body, type, 0x0102030405060708);
  for (std::size_t i = 16; i < size; ++i) body[i] = static_cast<uint8_t>(i);
  return body;
}

// The inbox state is static and outlives a single test, so it is cleared on both sides of the test
// body. The poster is a fixture member and starts anew, with its refusal count at zero.
class DcPostTest : public testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  static void reset() { RecordingInbox::reset(); }

  Comm::DcPoster poster_{{RecordingInbox::alloc, RecordingInbox::post}};
};

TEST(DcPacketNamesTest, TableOf117Names) {
  EXPECT_STREQ(dc_packet_type_name(0), "<Invalid>");
  EXPECT_STREQ(dc_packet_type_name(DC_PACKET_TYPE_NEW_SEED), "DC_PACKET_TYPE_NEW_SEED");
  EXPECT_STREQ(dc_packet_type_name(11), "DC_PACKET_TYPE_READY");
  EXPECT_STREQ(dc_packet_type_name(24), "REMOTE_DATA_STATUS");
  EXPECT_STREQ(dc_packet_type_name(32), "REMOTE_DATA_CONFIG_DATA");
  EXPECT_STREQ(dc_packet_type_name(113), "DC_PACKET_TYPE_PERF_DATA");
  EXPECT_STREQ(dc_packet_type_name(DC_PACKET_TYPE_KDOSE_VARIABLE_RATE_MODE), "DC_PACKET_TYPE_KDOSE_VARIABLE_RATE_MODE");
  EXPECT_EQ(DC_PACKET_TYPE_KDOSE_VARIABLE_RATE_MODE, 116);
  EXPECT_STREQ(dc_packet_type_name(117), "<UNKNOWN>");
  EXPECT_STREQ(dc_packet_type_name(-1), "<UNKNOWN>");
  std::set<std::string> names;
  // Type 0 is left out because its name has neither prefix.
  for (int32_t type = 1; type <= kDcPacketTypeCount; ++type) {
    const std::string name = dc_packet_type_name(type);
    EXPECT_TRUE(name.starts_with("DC_PACKET_TYPE_") || name.starts_with("REMOTE_DATA_")) << type;
    names.insert(name);
  }
  // Two types sharing a name would collapse into one set entry and bring the size below 116.
  EXPECT_EQ(names.size(), 116u);
}

TEST(DcPacketHeaderTest, HeaderFieldsAndShortBodies) {
  std::array<uint8_t, 16> body{};
  write_dc_header(body, DC_PACKET_TYPE_RESET, 0x1122334455667788);
  DcBodyHeader header;
  std::memcpy(&header, body.data(), sizeof header);
  EXPECT_EQ(header.type, 83);
  EXPECT_EQ(header.reserved, 0);
  EXPECT_EQ(header.time, 0x1122334455667788);
  EXPECT_EQ(dc_body_type(body), 83);
  // One byte short of the header: the write must leave the body untouched, not fill in the part
  // that fits.
  std::array<uint8_t, 15> short_body{};
  write_dc_header(short_body, DC_PACKET_TYPE_RESET, 1);
  EXPECT_EQ(short_body, (std::array<uint8_t, 15>{}));
  // Three bytes cannot hold the four-byte type, so the answer is 0, the type named "<Invalid>".
  EXPECT_EQ(dc_body_type(std::span<const uint8_t>(body).first(3)), 0);
}

TEST_F(DcPostTest, DeliversACopyOfTheBody) {
  const std::vector<uint8_t> body = body_of(DC_PACKET_TYPE_READY, kDcReadyBodySize);
  ASSERT_TRUE(poster_.post(body));
  ASSERT_EQ(RecordingInbox::posted.size(), 1u);
  const auto [record, size] = RecordingInbox::posted[0];
  // The recorded size is what the poster asked alloc for, so this checks the length of the copy as
  // well as its bytes.
  EXPECT_EQ(std::vector<uint8_t>(record, record + size), body);
  EXPECT_EQ(poster_.refused_count(), 0);
}

TEST_F(DcPostTest, PostsWithoutMemoryAreRefusedAndCounted) {
  RecordingInbox::failure = RecordingInbox::Failure::kNull;
  EXPECT_FALSE(poster_.post(body_of(DC_PACKET_TYPE_READY)));
  RecordingInbox::failure = RecordingInbox::Failure::kThrow;
  EXPECT_FALSE(poster_.post(body_of(DC_PACKET_TYPE_READY)));
  RecordingInbox::failure = RecordingInbox::Failure::kNone;
  // Memory is available again here; this body is refused for its length, being shorter than a
  // header, and counts like the other two.
  EXPECT_FALSE(poster_.post(std::vector<uint8_t>{11, 0, 0}));
  EXPECT_EQ(poster_.refused_count(), 3);
  EXPECT_TRUE(RecordingInbox::posted.empty());
  EXPECT_TRUE(poster_.post(body_of(DC_PACKET_TYPE_READY)));
  EXPECT_EQ(poster_.refused_count(), 3);
}

// The inbox is shared by the whole process, so stale records are released first; otherwise the
// wait could return one of them instead of this packet.
TEST_F(DcPostTest, ProcessPosterReachesTheDataProcessingInbox) {
  while (void* stale = data_comm_packet_pop()) release_packet(stale);
  const std::vector<uint8_t> body = body_of(DC_PACKET_TYPE_PERF_DATA, kDcPerfDataBodySize);
  ASSERT_TRUE(Comm::dc_poster().post(body));
  void* record = wait_data_comm_packet();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(record), static_cast<uint8_t*>(record) + body.size()), body);
  // The receiver owns the record it took from the inbox and has to release it.
  release_packet(record);
  EXPECT_EQ(data_comm_packet_pop(), nullptr);
}

}  // namespace
