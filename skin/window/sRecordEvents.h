// The widget side of a skin record: the Qt events of its host that stand for the platform's
// notifications (the pointer entering and leaving, focus, enabling, showing, moving, sizing, a
// child appearing), the manager's announcements with what they change on the screen, and the
// halo shown around a hovered control.
#pragma once

#include <cstdint>

class QEvent;

namespace skin {

class TsCommonData;

// Feeds an event of the record's host to the record (skin commands included); true when the
// event is consumed (a command the record answered).
bool HandleSkinEvent(TsCommonData& record, QEvent* event);
// The record's answer to one skin command: a new skin or its removal (whichever manager tells
// of it) takes the record's halo away; new colours from the record's manager make a halo on
// show again in them.
bool AnswerSkinCommand(TsCommonData& record, int command, int argument, std::intptr_t lParam, std::intptr_t& result);

// The halo around a hovered control, where the skin and the manager allow one; refresh takes a
// shown halo away instead.
void ShowGlow(TsCommonData& record, bool refresh = false);
// A halo on show was cut from the pictures of the colours that were: it is made again.
void RenewGlow(TsCommonData& record);

} // namespace skin
