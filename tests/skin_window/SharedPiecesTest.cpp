// The pieces handlers share, without a window: the part tracker's looks through hover, press,
// drag off and back, release and leaving; the fade steps' shares in both scales, their ends, and
// a fade turned round either way.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "skin/window/sFadeSteps.h"
#include "skin/window/sPartTracker.h"

namespace skin::testing {
namespace {

using Look = TsPartLook;

struct PartLook {
    int Part;
    Look Before;
    Look Now;
    bool operator==(const PartLook&) const = default;
};

std::vector<PartLook> Looks(const TsPartTracker::Change& change) {
    std::vector<PartLook> looks;
    for (const TsPartTracker::PartChange& part : change)
        looks.push_back({part.Part, part.Before, part.Now});
    return looks;
}

TEST(PartTracker, EachInputReportsTheLooksItChanged) {
    TsPartTracker tracker;
    using V = std::vector<PartLook>;
    EXPECT_EQ(Looks(tracker.Move(3)), (V{{3, Look::Normal, Look::Hot}}));
    EXPECT_TRUE(tracker.Move(3).Empty()) << "the same part again changes nothing";
    EXPECT_EQ(Looks(tracker.Move(5)), (V{{3, Look::Hot, Look::Normal}, {5, Look::Normal, Look::Hot}}));
    // A press holds the part; dragged off, it lets go of its look, and nothing else turns hot.
    EXPECT_EQ(Looks(tracker.Press(5)), (V{{5, Look::Hot, Look::Pressed}}));
    EXPECT_TRUE(tracker.Captured());
    EXPECT_EQ(Looks(tracker.Move(7)), (V{{5, Look::Pressed, Look::Normal}}));
    EXPECT_EQ(tracker.LookOf(7), Look::Normal);
    // Back over it, still held: pressed again; released there, it is clicked and hot.
    EXPECT_EQ(Looks(tracker.Move(5)), (V{{5, Look::Normal, Look::Pressed}}));
    const TsPartTracker::Change release = tracker.Release(5);
    EXPECT_TRUE(release.Clicked);
    EXPECT_EQ(Looks(release), (V{{5, Look::Pressed, Look::Hot}}));
    EXPECT_FALSE(tracker.Captured());
    // Released over another part: no click, and that part turns hot.
    tracker.Press(5);
    tracker.Move(7);
    const TsPartTracker::Change elsewhere = tracker.Release(7);
    EXPECT_FALSE(elsewhere.Clicked);
    EXPECT_EQ(Looks(elsewhere), (V{{7, Look::Normal, Look::Hot}}));
    // Leaving forgets both.
    tracker.Press(7);
    EXPECT_EQ(Looks(tracker.Leave()), (V{{7, Look::Pressed, Look::Normal}}));
    EXPECT_EQ(tracker.Hot(), TsPartTracker::kNoPart);
    EXPECT_EQ(tracker.Held(), TsPartTracker::kNoPart);
    EXPECT_FALSE(tracker.Captured());
    EXPECT_TRUE(tracker.Move(TsPartTracker::kNoPart).Empty());
}

std::vector<int> Weights(TsFadeSteps steps) {
    std::vector<int> weights;
    for (; !steps.Done() && weights.size() < 40; steps.Advance())
        weights.push_back(steps.Weight());
    return weights;
}

TEST(FadeSteps, SharesEndsAndTurns) {
    struct Row {
        const char* Name;
        TsFadeSteps Steps;
        std::vector<int> Weights; // the target's share at each step until the fade is done
    };
    using enum TsFadeScale;
    using enum TsFadeDirection;
    const Row rows[] = {
        // A button's cross-fade of 10 frames, and the fast one of 5.
        {"Exact10", {10, 1, In, Exact}, {25, 51, 76, 102, 127, 153, 178, 204, 229, 255}},
        {"Exact5", {5, 1, In, Exact}, {51, 102, 153, 204, 255}},
        // A caption button's opacities, in and out: even steps of 255 div 10.
        {"Even10In", {10, 1, In, Even}, {25, 50, 75, 100, 125, 150, 175, 200, 225, 250}},
        {"Even10Out", {10, 10, Out, Even}, {250, 225, 200, 175, 150, 125, 100, 75, 50, 25, 0}},
        // The page reveal of 48 ms: frames 0 to 4 (old weights 255, 192, 129, 66, 3).
        {"Reveal4", {4, 0, In, Even}, {0, 63, 126, 189, 252}},
        // One step: the whole target at once; no steps at all: the target whole.
        {"Pressed", {1, 1, In, Even}, {255}},
        {"NoSteps", {0, 0, In, Exact}, {255}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Weights(row.Steps), row.Weights) << row.Name;

    // A blend turned round midway: the images swap, and Count - Step continues from the other side.
    TsFadeSteps blend{10, 4, In, Exact};
    blend.Mirror();
    EXPECT_EQ(blend.Step, 6);
    // An opacity turned round goes back from the step it reached.
    TsFadeSteps opacity{10, 5, In, Even};
    opacity.TurnRound();
    EXPECT_EQ(Weights(opacity), (std::vector<int>{125, 100, 75, 50, 25, 0}));
    EXPECT_EQ((TsFadeSteps{10, 3, In, Exact}.StartWeight()), 255 - 76);
}

} // namespace
} // namespace skin::testing
