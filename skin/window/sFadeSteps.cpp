// The shares of a fade's steps.
#include "skin/window/sFadeSteps.h"

#include <algorithm>

namespace skin {

int TsFadeSteps::WeightAt(int step) const {
    if (Count <= 0)
        return kFullWeight;
    if (Scale == TsFadeScale::Exact)
        return step * kFullWeight / Count;
    return std::min(kFullWeight / Count * step, kFullWeight);
}

} // namespace skin
