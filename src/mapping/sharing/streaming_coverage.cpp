// The one streamer the system uses: over a tile map.
#include "mapping/sharing/streaming_coverage.h"

namespace veltrin::mapping {

template class StreamingCoverage<StreamingCoverageTileMapAccessor>;

}  // namespace veltrin::mapping
