// The tracker's inputs and the looks they give.
#include "skin/window/sPartTracker.h"

namespace skin {

// While the pointer is captured no part is hot; the held part looks pressed only while it is also
// the hot part.
TsPartLook TsPartTracker::LookOf(int part) const {
    if (part == kNoPart)
        return TsPartLook::Normal;
    if (captured_)
        return part == held_ && part == hot_ ? TsPartLook::Pressed : TsPartLook::Normal;
    return part == hot_ ? TsPartLook::Hot : TsPartLook::Normal;
}

// Runs apply and reports the looks it changed among the parts hot or held before and after.
template <class Apply>
TsPartTracker::Change TsPartTracker::Changing(Apply apply) {
    const int hotBefore = hot_;
    const std::array<int, 2> before{hot_, held_};
    // Looks are taken before apply changes the state, for comparison afterwards.
    const std::array<TsPartLook, 2> looksBefore{LookOf(hot_), LookOf(held_)};
    Change change;
    change.Clicked = apply();
    change.HotBefore = hotBefore;
    change.HotNow = hot_;
    // At most four parts can change; duplicates and kNoPart are skipped, so Change's four slots
    // never overflow.
    const std::array<int, 4> parts{before[0], before[1], hot_, held_};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int part = parts[i];
        bool seen = part == kNoPart;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = parts[j] == part;
        if (seen)
            continue;
        // A part that was neither hot nor held before looked Normal.
        const TsPartLook was = part == before[0] ? looksBefore[0] : part == before[1] ? looksBefore[1] : TsPartLook::Normal;
        const TsPartLook now = LookOf(part);
        if (was != now)
            change.Add({part, was, now});
    }
    return change;
}

TsPartTracker::Change TsPartTracker::Move(int part) {
    // Moving while captured changes hot_ but LookOf still returns Normal for it, so only the held
    // part can change, between Pressed and Normal.
    return Changing([&] {
        hot_ = part;
        return false;
    });
}

TsPartTracker::Change TsPartTracker::Press(int part) {
    return Changing([&] {
        hot_ = held_ = part;
        captured_ = true;
        return false;
    });
}

TsPartTracker::Change TsPartTracker::Release(int part) {
    return Changing([&] {
        // A click needs a press in progress and a release over the very part that was pressed; a
        // release elsewhere only ends the press.
        const bool clicked = captured_ && held_ != kNoPart && part == held_;
        hot_ = part;
        held_ = kNoPart;
        captured_ = false;
        return clicked;
    });
}

TsPartTracker::Change TsPartTracker::Leave() {
    return Changing([&] {
        hot_ = held_ = kNoPart;
        captured_ = false;
        return false;
    });
}

} // namespace skin
