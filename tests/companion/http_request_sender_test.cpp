// The HTTP request sender: path with the wrapping request counter, POST and
// the body's encoding.
#include "companion/http_request_sender.h"

#include <gtest/gtest.h>

#include <string>

#include "PlantingDiagData.pb.h"
#include "http.pb.h"

namespace {

using veltrin::companion::HttpRequestSender;

// The number after the question mark is the count of earlier requests held in a signed byte.
// Request 129 follows 128 others and shows -128, request 256 shows -1, and request 257 starts
// again at 0.
TEST(HttpRequestSenderTest, RequestsCarryTheCounterWrappingAtEightBits) {
  HttpRequestSender sender;
  veltrin::protobuf::PlantingDiagData body;
  body.mutable_system()->set_time(1);
  struct Case {
    int request;  // counted from 1
    const char* path;
  };
  const Case cases[] = {{1, "/orvane/diag/8200000?0"},
                        {128, "/orvane/diag/8200000?127"},
                        {129, "/orvane/diag/8200000?-128"},
                        {256, "/orvane/diag/8200000?-1"},
                        {257, "/orvane/diag/8200000?0"}};
  // Kept across the cases, which share one sender, so the request numbers must ascend. A number
  // already passed would skip the loop and compare an empty request.
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    veltrin::protobuf::HttpRequest request;
    while (sent < c.request) {
      request = sender.build("/orvane/diag/8200000", body);
      ++sent;
    }
    EXPECT_EQ(request.path(), c.path);
    EXPECT_TRUE(request.has_method());
    EXPECT_EQ(request.method(), "POST");
    EXPECT_EQ(request.data(), body.SerializeAsString());
    EXPECT_EQ(request.param_size(), 0);
  }
}

}  // namespace
