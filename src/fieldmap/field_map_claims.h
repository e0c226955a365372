// The one field-map file the writer and the compressor each claimed last.
// Neither takes the file the other claimed; nothing clears a claim.
#pragma once

#include <string>

// False when the compressor's claim is path; else path becomes the writer's.
bool claimWritingFile(const std::string& path);
// False when the writer's claim is path; else path becomes the compressor's.
bool claimCompressingFile(const std::string& path);
