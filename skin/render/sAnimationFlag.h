// The library-wide animation-in-progress flag: raised while a window animation or the page-change
// reveal shows its own frames over controls. Skinned controls then leave the screen alone and
// paint only while the animation captures them off screen (inside a TsCaptureScope).
#pragma once

namespace skin {

enum class TsPaintFlag { AnimationInProgress, CapturingOffscreen };
bool PaintFlagRaised(TsPaintFlag flag);
void RaisePaintFlag(TsPaintFlag flag, int by);

inline bool AnimationInProgress() { return PaintFlagRaised(TsPaintFlag::AnimationInProgress); }
inline bool CapturingOffscreen() { return PaintFlagRaised(TsPaintFlag::CapturingOffscreen); }
// What a skinned control's paint event tests: true while it must not paint on screen.
inline bool ScreenPaintingHeld() { return AnimationInProgress() && !CapturingOffscreen(); }

// Raises a flag for its lifetime; scopes nest.
template <TsPaintFlag Flag>
class TsPaintFlagScope {
public:
    TsPaintFlagScope() { RaisePaintFlag(Flag, 1); }
    ~TsPaintFlagScope() { RaisePaintFlag(Flag, -1); }
    TsPaintFlagScope(const TsPaintFlagScope&) = delete;
    TsPaintFlagScope& operator=(const TsPaintFlagScope&) = delete;
};
using TsAnimationScope = TsPaintFlagScope<TsPaintFlag::AnimationInProgress>;
using TsCaptureScope = TsPaintFlagScope<TsPaintFlag::CapturingOffscreen>;

} // namespace skin
