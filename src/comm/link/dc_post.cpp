// DC packet posting.
#include "comm/link/dc_post.h"

#include <algorithm>
#include <new>

#include "thread_comm/thread_inboxes.h"

namespace Comm {

DcPoster::DcPoster() : inbox_{ThreadComm::alloc_data_comm_packet_body, nullptr} {}

bool DcPoster::post(std::span<const uint8_t> body) {
  if (body.size() < sizeof(int32_t)) {
    refused_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  void* record = nullptr;
  // The allocator may report a lack of memory by a null or by std::bad_alloc; both end as a null
  // record, so the single test below counts either refusal.
  try {
    record = inbox_.alloc(body.size());
  } catch (const std::bad_alloc&) {
    record = nullptr;
  }
  if (record == nullptr) {
    refused_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  std::copy(body.begin(), body.end(), static_cast<uint8_t*>(record));
  // The default poster takes the else branch: post_data_comm_packet needs the body size, which the
  // post pointer's signature cannot carry.
  if (inbox_.post != nullptr) {
    inbox_.post(record);
  } else {
    ThreadComm::post_data_comm_packet(record, body.size());
  }
  return true;
}

DcPoster& dc_poster() {
  static DcPoster poster;
  return poster;
}

}  // namespace Comm
