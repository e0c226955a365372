// The bottom of the gateway link's source chain when the build has no port:
// it reads nothing and accepts nothing.
#pragma once

#include "comm/sources/data_source.h"

namespace Comm {

class DummyDataSource final : public DataSource {
 public:
  int read(std::span<uint8_t> /*buffer*/) override { return 0; }
  int write(std::span<const uint8_t> /*bytes*/) override { return 0; }
};

}  // namespace Comm
