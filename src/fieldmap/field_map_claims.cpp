/*
 * Keeps the writer and the compressor off the same file: each claim tests the other side's path
 * and stores its own under one lock, so two racing claims for one path cannot both succeed.
 */
#include "fieldmap/field_map_claims.h"

#include <mutex>

namespace {

std::mutex claim_mutex;
std::string writer_claim;
std::string compressor_claim;

} // namespace

bool claimWritingFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(claim_mutex);
  if (path == compressor_claim)
    return false;
  writer_claim = path;
  return true;
}

bool claimCompressingFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(claim_mutex);
  if (path == writer_claim)
    return false;
  compressor_claim = path;
  return true;
}
