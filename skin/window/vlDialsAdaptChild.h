// Which handler, with which section, a child window of a standard dialog gets: a pure rule over
// the child's platform class name, its style bits, whether it is visible and its height.
#pragma once

#include <cstdint>
#include <string_view>

#include "skin/window/vlHandlerKinds.h"

namespace skin {

struct TvlChildWindow {
    std::string_view ClassName; // the platform class ("Button", "#32770"); compared lower-cased
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
    bool Visible = true;
    int Height = 0;
};

struct TvlChildHandler {
    TvlHandlerKind Kind = TvlHandlerKind::None; // None: the child stays unskinned
    std::string_view Section;
    bool operator==(const TvlChildHandler&) const = default;
};

TvlChildHandler AdaptChildRule(const TvlChildWindow& child);

// Edits, combo boxes and list boxes: a dialog with one of them paints its client area itself.
bool IsEditLikeChild(std::string_view className);

} // namespace skin
