// The position of one fade: Count steps from a start look to a target look, the Step shown next,
// which way it runs, and the target's share at a step. Every fade of the engine keeps one: the
// cross-fades of push buttons and speed buttons, the caption-button fade and the page-change
// reveal; each decides for itself what it shows at its ends (see its own unit).
#pragma once

namespace skin {

inline constexpr int kFullWeight = 255;

// How a step becomes a share of 255.
enum class TsFadeScale {
    Exact, // step * 255 / count: the cross-fades of controls
    Even,  // (255 div count) * step, at most 255: the caption buttons and the page reveal
};

enum class TsFadeDirection { In, Out }; // towards the target look, or back to the start

struct TsFadeSteps {
    int Count = 0;
    int Step = 0;
    TsFadeDirection Direction = TsFadeDirection::In;
    TsFadeScale Scale = TsFadeScale::Exact;

    // The target look's share at a step (0 to 255); the whole target when there are no steps.
    int WeightAt(int step) const {
        if (Count <= 0)
            return kFullWeight;
        if (Scale == TsFadeScale::Exact)
            return step * kFullWeight / Count;
        const int even = kFullWeight / Count * step;
        return even < kFullWeight ? even : kFullWeight;
    }
    int Weight() const { return WeightAt(Step); }
    // The start look's share: what the blends call the old image's weight.
    int StartWeight() const { return kFullWeight - Weight(); }
    // The step lies outside 0 ... Count: the fade has nothing more to show.
    bool Done() const { return Step < 0 || Step > Count; }
    // On to the next step of the direction.
    void Advance() { Step += Direction == TsFadeDirection::In ? 1 : -1; }
    // Back the way it came, from the step it reached (one image at a changing opacity).
    void TurnRound() { Direction = Direction == TsFadeDirection::In ? TsFadeDirection::Out : TsFadeDirection::In; }
    // A blend of two images turned round: the old target becomes the new start image, and
    // Count - Step gives about the mix it reached, seen from the other side.
    void Mirror() { Step = Count - Step; }
};

} // namespace skin
