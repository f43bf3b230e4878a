// TsPartTracker: which part of a window the pointer is over (the hot part) and which part a
// press holds, for windows that tell their parts apart by a number: the caption buttons by hit
// code and the tabs by index, and next the parts of a scroll bar and the items of a menu. Every
// input reports the parts whose look it changed, so that the window redraws those and no others.
//
// A press captures the pointer until its release: moves still change the hot part, but no other
// part turns hot meanwhile, and the held part looks pressed only while the pointer is over it.
// The tracker does not know which numbers are parts: a window passes what its hit test gives
// (a caption's 0 for "the frame, no button") and ignores the numbers that name no part.
#pragma once

#include <array>
#include <cstddef>

namespace skin {

enum class TsPartLook { Normal = 0, Hot = 1, Pressed = 2 };

class TsPartTracker {
public:
    static constexpr int kNoPart = -1;

    // One part whose look an input changed.
    struct PartChange {
        int Part = kNoPart;
        TsPartLook Before = TsPartLook::Normal;
        TsPartLook Now = TsPartLook::Normal;
    };
    // What an input changed.
    class Change {
    public:
        int HotBefore = kNoPart;
        int HotNow = kNoPart;
        // A release over the part its press began on.
        bool Clicked = false;
        // The parts whose look changed, each once.
        const PartChange* begin() const { return parts_.data(); }
        const PartChange* end() const { return parts_.data() + count_; }
        bool Empty() const { return count_ == 0; }
        bool HotChanged() const { return HotBefore != HotNow; }
        void Add(const PartChange& part) { parts_[count_++] = part; }

    private:
        std::array<PartChange, 4> parts_{};
        std::size_t count_ = 0;
    };

    // The pointer is over part (kNoPart: over none of them).
    Change Move(int part);
    // A press on part: it becomes hot and held, and the pointer is captured.
    Change Press(int part);
    // The press ends with the pointer over part (Clicked when that is the held part).
    Change Release(int part);
    // The press ends wherever the pointer is.
    Change EndPress() { return Release(hot_); }
    // The pointer left the window: nothing is hot, nothing held.
    Change Leave();

    int Hot() const { return hot_; }
    int Held() const { return held_; }
    bool Captured() const { return captured_; }
    TsPartLook LookOf(int part) const;

private:
    template <class Apply>
    Change Changing(Apply apply);

    int hot_ = kNoPart;
    int held_ = kNoPart;
    bool captured_ = false;
};

} // namespace skin
