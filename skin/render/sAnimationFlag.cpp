// The animation and capture flags as nesting counts (GUI thread only).
#include "skin/render/sAnimationFlag.h"

namespace skin {
namespace {
int gRaised[2] = {0, 0};
} // namespace

bool PaintFlagRaised(TsPaintFlag flag) { return gRaised[int(flag)] > 0; }

void RaisePaintFlag(TsPaintFlag flag, int by) { gRaised[int(flag)] += by; }

} // namespace skin
