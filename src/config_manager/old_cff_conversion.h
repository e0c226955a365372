// The one-time conversion of the client/farm/field tree kept by earlier
// versions as protobuf text ("./config/cff_config.txt", first version's
// field names) into the binary "./config/cff_config.dat".
#pragma once

namespace ThreadComm {

// Converts when the text file exists and the binary one does not; the text
// file stays. Callers on any thread are served one at a time, so only one
// converts. The binary file is written under a temporary name and renamed
// only when whole: a text that does not parse, or a failed write, leaves no
// binary file (and the next call tries again).
void convert_old_cff_file();

}  // namespace ThreadComm
