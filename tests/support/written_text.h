// The text a writer function puts into a FILE*, caught in memory.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Calls write(file) with a file in memory and returns what it wrote.
template <typename Write>
std::string written_text(Write write) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  write(file);
  std::fclose(file);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}
