// TvlMainWnd: the base of the window handlers. A handler skins one existing widget from its skin
// record: it filters the widget's events (it sees them before the widget does), paints it, and
// answers the skin commands skinned windows send one another. The widget's property "VLSBSC"
// holds its handler. The form's skin provider is one handler; the scroll-bar, edit, button,
// dialog and menu handlers are the others (see skin/README.md, "Deriving a handler").
//
// Life: a derived constructor sets itself up and then calls Attach. The handler gives the widget
// back (Detach: filter and property removed, Unskin) when the widget is destroyed, when its own
// skin manager removes the skin (unless the handler stays for the next skin), or when asked. A
// handler that is nobody's child frees itself once it has given the widget back, but never from
// inside its own event filter: the deletion waits until the filter has returned.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <string_view>

#include "framework/core/SkinCommand.h"
#include "skin/pixels/SkinTypes.h"
#include "skin/render/sCommonData.h"

class QWidget;

namespace skin {

// What a handler shows the children of its window behind them (SKC_GET_BACKGROUND).
struct TsBackgroundAnswer {
    enum class From {
        Record,   // the record answers by its section (transparency, colour, cache)
        Bitmap,   // Bitmap, the asker's origin at Origin in it
        NotReady, // the image is out of date: the asker fills with the key colour
        Nobody,   // the handler does not answer (the command goes on to the widget)
    };
    From Source = From::Record;
    const Bitmap32* Bitmap = nullptr;
    TPoint Origin;
};

class TvlMainWnd : public QObject {
    Q_OBJECT
public:
    // record: the skin record handed in (not owned), or nullptr for one of the handler's own
    // with the role given; a record without a section gets section.
    TvlMainWnd(QWidget* window, TsCommonData* record, std::string_view section,
               TsRecordRole role = TsRecordRole::Control, QObject* parent = nullptr);
    ~TvlMainWnd() override;
    TvlMainWnd(const TvlMainWnd&) = delete;
    TvlMainWnd& operator=(const TvlMainWnd&) = delete;

    QWidget* Window() const { return window_; }
    TsCommonData& SkinData() { return *record_; }
    const TsCommonData& SkinData() const { return *record_; }
    // Attached: the handler filters the window and the property names it.
    bool Attached() const { return attached_; }
    // Gave the window back (after Attach); a second Detach does nothing.
    bool Destroyed() const { return destroyed_; }

    // Stores the handler in the window's "VLSBSC" and takes the window's events.
    void Attach();
    // Gives the window back: Unskin, filter and property removed; Destroyed from then on.
    void Detach();

    // The handler of a window, or nullptr.
    static TvlMainWnd* HandlerOf(const QObject* window);

protected:
    // The handler's handling of an event of its window; true consumes it. The default is the
    // base handling; a derived handler handles its own events and passes the rest on to it.
    virtual bool HandleMessage(QEvent* event);
    // The base handling: the shared skin commands (AnswerSkinCommand), nothing else.
    bool BaseHandling(QEvent* event);
    // The shared answers to the skin commands, for the window and for the other objects the
    // handler answers for (asker); true when answered. A derived handler answers its own
    // commands first and passes the rest here.
    virtual bool AnswerSkinCommand(framework::SkinCommandEvent& command, QObject* asker);
    // What the asker's children see behind them.
    virtual TsBackgroundAnswer Background(QObject* asker);
    // Rebuild the record's cache now (SKC_CLEAR_BG_CHANGED while it is stale).
    virtual void PrepareCache() {}
    // The record's manager announced a skin, or new colours and options of it.
    virtual void SkinLoaded() {}
    virtual void SkinRefreshed() {}
    // The skin went, or the window is given back: the window's own look returns.
    virtual void Unskin() {}
    // Whether the handler gives the window back when its manager removes the skin (a form's
    // provider stays, to take the frame again with the next skin).
    virtual bool DetachesWithSkin() const { return true; }
    // Events of objects other than the window that the handler filters.
    virtual bool FilterOther(QObject* watched, QEvent* event);
    // The window is being destroyed (a handler that learns it before destroyed() says so): it is
    // not touched again.
    void WindowGone();

private:
    bool eventFilter(QObject* watched, QEvent* event) final;
    void FreeWhenOut();

    QPointer<QWidget> window_;
    std::unique_ptr<TsCommonData> ownRecord_;
    TsCommonData* record_;
    bool attached_ = false;
    bool destroyed_ = false;
    int filterDepth_ = 0;
    bool freeWhenOut_ = false;
};

} // namespace skin
