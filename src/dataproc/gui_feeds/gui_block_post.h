// The plain GUI data blocks of the data processing thread: the block's
// type word, then the block as it is (none for a size of 0).
#pragma once

#include <cstddef>
#include <cstdint>

void post_gui_block(int32_t type, const void* block, std::size_t size);

template <typename Block>
void post_gui_block(int32_t type, const Block& block) {
  post_gui_block(type, &block, sizeof(Block));
}
