// The gauge's value rules, its sweep timer, the commands it answers and who paints it.
#include "skin/controls/sGauge.h"

#include <QPainter>

#include <algorithm>
#include <limits>
#include <string>

#include "framework/core/SkinCommand.h"
#include "framework/widgets/Application.h"
#include "skin/controls/sGraphicControl.h"
#include "skin/data/sSkinCommands.h"
#include "skin/pixels/ColorOps.h"
#include "skin/pixels/RectClip.h"
#include "skin/render/sAnimationFlag.h"
#include "skin/render/sImageView.h"
#include "skin/render/sRecordPaint.h"
#include "skin/window/sRecordEvents.h"
#include "skin/window/sSkinnedControl.h"
#include "skin/window/sWidgetAccess.h"

namespace skin {
namespace {

// RangeMessage(-5, 9) gives "Value must be between -5 and 9".
std::string RangeMessage(long long low, long long high) {
    return "Value must be between " + std::to_string(low) + " and " + std::to_string(high);
}

// The lowest bound the range message names: one above the smallest integer.
constexpr long long kLowestBound = -static_cast<long long>(std::numeric_limits<int>::max());
constexpr long long kHighestBound = std::numeric_limits<int>::max();

constexpr int kPercentScale = 100;
constexpr double kSweepDivisor = 50.5; // 2222 / 44
constexpr int kMinSweepStep = 15;
// The strip restarts one strip width before the start, so it slides in from outside the bar.
constexpr int kSweepRestart = -kLightStripWidth;

} // namespace

// The range is computed in long long: 0 minus INT_MIN would overflow an int. With 0..200 and
// progress 50 the result is 25; an empty range gives 0.
int GaugePercent(int minValue, int maxValue, int progress) {
    const long long range = static_cast<long long>(maxValue) - minValue;
    if (range == 0)
        return 0;
    return static_cast<int>((static_cast<long long>(progress) - minValue) * kPercentScale / range);
}

// Truncates: 200 pixels at 33 percent gives 66.
int GaugeShare(int length, int percent) { return static_cast<int>(length * (percent * 0.01)); }

// Short bars step at the minimum: a 200-pixel bar gives about 4, raised to 15.
int SweepStep(int length) { return std::max(kMinSweepStep, RoundEvenInt(length / kSweepDivisor)); }

TsGauge::TsGauge(QWidget* parent) : framework::TGraphicControl(parent), SkinData(this, TsRecordCache::With) {
    resize(kDefaultWidth, kDefaultHeight);
    SkinData.ControlKind = kKindGauge;
    sweepTimer_.setInterval(kSweepInterval);
    connect(&sweepTimer_, &QTimer::timeout, this, &TsGauge::SweepTick);
    // The timer is configured before the properties load; UpdateSweepTimer then decides whether it
    // runs.
    SkinData.AfterPropertiesLoaded();
    UpdateSweepTimer();
}

TsGauge::~TsGauge() {
    MarkDestroying(this);
    // Stopping the timer here keeps a last tick from reaching a half-destroyed gauge.
    sweepTimer_.stop();
}

void TsGauge::Refresh() {
    SkinData.BackgroundStale = true;
    update();
}

// The timer ticks while a strip can show: animated, skinned and with something done. Its clock
// stands still meanwhile, which no one can see.
void TsGauge::UpdateSweepTimer() {
    // The strip needs progress above zero, not merely above the minimum.
    const bool wanted = animated_ && SkinData.IsSkinned() && progress_ > 0;
    if (wanted && !sweepTimer_.isActive())
        sweepTimer_.start();
    else if (!wanted)
        sweepTimer_.stop();
}

void TsGauge::SetKind(TsGaugeKind kind) {
    if (kind == kind_)
        return;
    kind_ = kind;
    fillCache_ = Bitmap32{};
    Refresh();
}

void TsGauge::SetMinValue(int value) {
    if (value == minValue_)
        return;
    // While loading, bounds can be set in any order without throwing; otherwise, with a maximum of
    // 100, a minimum of 150 throws naming -2147483647 to 99.
    if (!loading_ && value > maxValue_)
        throw framework::EInvalidOperation(RangeMessage(kLowestBound, static_cast<long long>(maxValue_) - 1));
    minValue_ = value;
    // Raising the minimum pulls the progress up with it, which also fires OnChange.
    if (progress_ < value)
        SetProgress(value);
    Refresh();
}

void TsGauge::SetMaxValue(int value) {
    if (value == maxValue_)
        return;
    if (!loading_ && value < minValue_)
        throw framework::EInvalidOperation(RangeMessage(static_cast<long long>(minValue_) + 1, kHighestBound));
    // Lowering the maximum likewise pulls the progress down.
    maxValue_ = value;
    if (progress_ > value)
        SetProgress(value);
    Refresh();
}

void TsGauge::SetProgress(int value) {
    // The lower bound uses the smaller of the two limits, so std::clamp never gets a lower bound
    // above its upper one.
    const int clamped = loading_ ? value : std::clamp(value, std::min(minValue_, maxValue_), maxValue_);
    if (clamped == progress_)
        return;
    // Only a change in whole percent repaints: 0..1000 moving from 500 to 504 stays at 50 and
    // skips the repaint, but OnChange still fires.
    const int percentBefore = PercentDone();
    progress_ = clamped;
    if (PercentDone() != percentBefore)
        Refresh();
    UpdateSweepTimer();
    if (OnChange)
        OnChange(this);
}

void TsGauge::SetCalcPercents(bool on) {
    if (AssignChanged(calcPercents_, on))
        update();
}

void TsGauge::SetSuffix(const QString& suffix) {
    if (AssignChanged(suffix_, suffix))
        update();
}

void TsGauge::SetShowText(bool on) {
    if (AssignChanged(showText_, on))
        Refresh();
}

void TsGauge::SetAnimated(bool on) {
    if (on == animated_)
        return;
    animated_ = on;
    // Turning animation off drops the filled part and repaints once, which removes the strip.
    fillCache_ = Bitmap32{};
    UpdateSweepTimer();
    if (!on)
        update();
}

void TsGauge::SetProgressSkin(const std::string& section) {
    if (section == progressSkin_)
        return;
    progressSkin_ = section;
    fillCache_ = Bitmap32{};
    Refresh();
}

void TsGauge::SetForeColor(framework::TColor color) {
    if (AssignChanged(foreColor_, color))
        update();
}

void TsGauge::SetBackColor(framework::TColor color) {
    if (AssignChanged(backColor_, color))
        Refresh();
}

void TsGauge::SetBorderStyle(framework::TBorderStyle style) {
    if (AssignChanged(borderStyle_, style))
        Refresh();
}

QString TsGauge::Text() const {
    QString text = QString::number(calcPercents_ ? PercentDone() : progress_) + suffix_;
    if (OnPaintText)
        OnPaintText(const_cast<TsGauge*>(this), text);
    return text;
}

void TsGauge::SweepTick() {
    if (!SkinData.IsSkinned()) {
        sweepTimer_.stop();
        return;
    }
    // Once a period has passed the strip returns to its start and the clock resets.
    if (sweepClock_ > kSweepPeriod) {
        sweepPos_ = kSweepRestart;
        sweepClock_ = 0;
    }
    sweepClock_ += kSweepInterval;
    const int length = kind_ == gkVerticalBar ? height() : width();
    // Past the end the strip waits, still counting the clock, until the period restarts it.
    if (sweepPos_ >= length)
        return; // the strip has passed; the next period starts another
    QWidget* parent = parentWidget();
    // Repainting only when the gauge and its parent are visible avoids work nobody would see.
    if (isVisible() && progress_ > 0 && parent && parent->isVisible())
        repaint();
    sweepPos_ += SweepStep(length);
}

Bitmap32 TsGauge::PaintSkinned() {
    if (!SkinData.IsSkinned() || width() <= 0 || height() <= 0)
        return {};
    SkinData.EnsureCacheBitmap();
    BuildCache(*SkinData.CacheBitmap);
    RefreshCorners(SkinData, 0, kAllCorners);
    // The image is moved out and the record's cache emptied, so the gauge keeps nothing between
    // paints.
    Bitmap32 image = std::move(*SkinData.CacheBitmap);
    *SkinData.CacheBitmap = Bitmap32{};
    return image;
}

void TsGauge::paintEvent(QPaintEvent*) {
    if (!PaintsItselfNow(this) || width() <= 0 || height() <= 0)
        return;
    if (!IsPaintingCopy(this) && ScreenPaintingHeld())
        return;
    QPainter painter(this);
    if (!SkinData.IsSkinned()) {
        PaintUnskinned(painter);
        return;
    }
    if (SkinData.IsUpdating()) {
        // The key pixel tells the container to leave the gauge out of its copy.
        painter.fillRect(0, 0, 1, 1, framework::ToQColor(kTransparentKey));
        return;
    }
    // The gauge keeps no cache between paints: every paint builds it anew.
    const Bitmap32 image = PaintSkinned();
    DrawOpaque(painter, {0, 0}, image, RectOf(image));
}

bool TsGauge::HandleCommand(int command, int argument, std::intptr_t lParam, std::intptr_t& result) {
    // The optional holds a value when the announcement was answered; true marks one that concerns
    // the gauge itself.
    if (const std::optional<bool> own = AnswerAnnouncement(SkinData, *this, command, argument, lParam, result)) {
        // A new skin, new colours or none: the filled part painted for the old ones goes too.
        if (*own) {
            fillCache_ = Bitmap32{};
            UpdateSweepTimer();
        }
        return true;
    }
    switch (command) {
    // Only an updating gauge lifts its lock and repaints; otherwise the command is reported
    // unanswered.
    case SKC_PARENT_UPDATED:
        if (SkinData.IsUpdating()) {
            SkinData.UpdateLock = false;
            update();
            return true;
        }
        return false;
    case SKC_IS_SKINNED:
        result = 1;
        return true;
    case SKC_CLEAR_CACHE:
        fillCache_ = Bitmap32{};
        // The filled part is dropped, but the command is still reported unanswered.
        return false;
    default:
        return false;
    }
}

bool TsGauge::event(QEvent* event) {
    if (framework::AnswerSkinCommand(event, this, &TsGauge::HandleCommand))
        return true;
    if (event->type() == QEvent::Resize)
        fillCache_ = Bitmap32{};
    // Skin events are handled only while skinned; an unskinned gauge behaves as the framework's
    // control.
    if (SkinData.IsSkinned() && HandleSkinEvent(SkinData, event))
        return true;
    return framework::TGraphicControl::event(event);
}

} // namespace skin
