// The dialog adapter's table of child classes and styles.
#include "skin/window/vlDialsAdaptChild.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/widgets/WindowStyles.h"

namespace skin {
namespace {

using K = TvlHandlerKind;

// These are section names shared by several rules below.
constexpr std::string_view kCheckBox = "CHECKBOX";
constexpr std::string_view kEdit = "EDIT";
constexpr std::string_view kGroupBox = "GROUPBOX";
constexpr std::string_view kComboBox = "COMBOBOX";

// A static control showing an icon or a picture (SS_ICON, SS_BITMAP and the values that share
// their bits); the bare frames and rectangles (SS_ETCHEDHORZ and alike, 5, 6) get nothing.
constexpr std::uint32_t kStaticIconBits = 3, kStaticBitmapBits = 14, kStaticFrameBits = 13;
// The kind is the low five bits. It is tested only after the icon and bitmap check, so style 14
// never reaches it.
constexpr std::uint32_t kStaticKindMask = 0x1F, kStaticBlackFrame = 5, kStaticGrayFrame = 6;
constexpr std::uint32_t kButtonGroupType = 7;
// Only a search box exactly 24 high is taken. Height 23 or 25 gets no handler.
constexpr int kSearchBoxHeight = 24;

// These entries are lower-case because the name is lower-cased before the search.
constexpr std::array kContainerClasses = {std::string_view("rebarwindow32"),       std::string_view("msctls_progress32"),
                                          std::string_view("universalsearchband"), std::string_view("address band root"),
                                          std::string_view("workerw"),             std::string_view("search box"),
                                          std::string_view("travelband"),          std::string_view("breadcrumb parent")};

std::string Lower(std::string_view text) {
    // Only ASCII A to Z are lowered, and other bytes pass through unchanged. Taking the byte as
    // unsigned char keeps bytes above 127 from turning negative.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower;
}

// Every bit must be set. For example, Has(7, 3) is true and Has(2, 3) is false.
bool Has(std::uint32_t style, std::uint32_t bits) { return (style & bits) == bits; }

TvlChildHandler StaticRule(const TvlChildWindow& child) {
    // Styles 3, 7, 11 and 15 pass the first test, and 14 and 15 pass the second.
    if (Has(child.Style, kStaticIconBits) || Has(child.Style, kStaticBitmapBits)) {
        // A static edge turns an icon or picture into an Edge handler with the EDIT section.
        if (child.ExStyle & framework::WS_EX_STATICEDGE)
            return {K::Edge, kEdit};
        return {K::Icon, kCheckBox};
    }
    const std::uint32_t kind = child.Style & kStaticKindMask;
    // Style 13 or 15, or a kind of 5 or 6, gets no handler. Style 0x25, for instance, has kind 5.
    if (Has(child.Style, kStaticFrameBits) || kind == kStaticBlackFrame || kind == kStaticGrayFrame)
        return {};
    return {K::Static, kCheckBox};
}

TvlChildHandler ButtonRule(const TvlChildWindow& child) {
    // This is tested before the type switch, so a style whose three low bits are all set, such as
    // 7, never reaches the switch.
    if (Has(child.Style, kButtonGroupType))
        return {K::GroupBox, kGroupBox};
    switch (child.Style & framework::BS_TYPEMASK) {
    case 0:
    case 1:
    case 8: return {K::Button, "BUTTON"};
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: return {K::CheckBox, kCheckBox};
    // A type not listed leaves the button unskinned.
    default: return {};
    }
}

} // namespace

TvlChildHandler AdaptChildRule(const TvlChildWindow& child) {
    // Names are compared lower-cased, so "Button", "BUTTON" and "button" all reach the same rule.
    // The first matching name decides.
    const std::string name = Lower(child.ClassName);
    if (name == "static")
        return StaticRule(child);
    if (name == "#32770" || name == "shbrowseforfolder")
        return {K::TransPanel, kCheckBox};
    if (name == "tpanel")
        return {K::Panel, kCheckBox};
    if (name == "tsilentpaintpanel")
        return {K::Panel, kGroupBox};
    if (name == "edit")
        return child.Visible ? TvlChildHandler{K::Edit, kEdit} : TvlChildHandler{};
    if (name == "button" || name == "tbutton")
        return ButtonRule(child);
    if (name == "combobox" || name == "comboboxex32")
        return {K::ComboBox, kComboBox};
    if (name == "combolbox")
        return {K::Edit, kComboBox};
    if (name == "scrollbar")
        return (child.Style & framework::SBS_SIZEGRIP) ? TvlChildHandler{K::Sizer, kCheckBox} : TvlChildHandler{};
    if (name == "systabcontrol32")
        return (child.Style & framework::TCS_BUTTONS) ? TvlChildHandler{} : TvlChildHandler{K::TabControl, "PAGECONTROL"};
    if (name == "syslistview32")
        return {K::ListView, kEdit};
    if (name == "msctls_updown32")
        return {K::Spin, "SPEEDBUTTON_SMALL"};
    if (name == "msctls_trackbar32")
        return {K::Track, "TRACKBAR"};
    if (name == "listbox")
        return {K::Edit, kEdit};
    if (name == "link window" || name == "syslink")
        return {K::Link, kCheckBox};
    if (name == "toolbarwindow32")
        return {K::ToolBar, (child.Style & framework::TBSTYLE_FLAT) ? "BAR" : kCheckBox};
    if (name == "systreeview32")
        return {K::TreeView, kEdit};
    if (std::find(kContainerClasses.begin(), kContainerClasses.end(), name) != kContainerClasses.end())
        return child.Visible ? TvlChildHandler{K::Container, kCheckBox} : TvlChildHandler{};
    if (name == "directuihwnd")
        return child.Height == kSearchBoxHeight ? TvlChildHandler{K::Search, kCheckBox} : TvlChildHandler{};
    return {};
}

bool IsEditLikeChild(std::string_view className) {
    const std::string name = Lower(className);
    // This list is checked apart from AdaptChildRule, so a hidden edit still counts here even
    // though it gets no handler.
    return name == "edit" || name == "combobox" || name == "combolbox" || name == "comboboxex32" || name == "listbox";
}

} // namespace skin
