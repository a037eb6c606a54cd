#pragma once
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <type_traits>
#include <utility>

// How the one window of a kind lives, where it differs from the plain rule (made on first use, gone with its own
// close or its parent). A window states its rules by specialising cSingleWindowRulesOf after its class.
struct cSingleWindowRules
{
    // Deleted when the application quits: for a window kept for the whole run, so it never outlives what it uses.
    bool deleteAtQuit = false;
    // Loaded means made and shown; otherwise made is enough.
    bool loadedWhenShown = false;
};

template <typename W> inline constexpr cSingleWindowRules cSingleWindowRulesOf{};

// The program's one window of the kind W. A W that is no QObject (a holder that makes and drops its own window) is
// one static object for the whole run.
template <typename W> class cSingleWindow
{
public:
    // The one that is made, or nullptr; never makes one.
    static W *Existing()
    {
        static_assert(std::is_base_of_v<QObject, W>);
        return slot().data();
    }

    // The one, made on first use (after the application exists).
    static W &Get()
    {
        if constexpr (!std::is_base_of_v<QObject, W>) {
            static W object;
            return object;
        } else {
            if (!slot())
                Adopt(new W());
            return *slot();
        }
    }

    static bool IsLoaded()
    {
        const W *w = Existing();
        if constexpr (cSingleWindowRulesOf<W>.loadedWhenShown)
            return w && w->isVisible();
        else
            return w;
    }

    // Unloads the one that is made, if any.
    static void Unload()
    {
        if (W *w = Existing())
            Close(*w);
    }

    // The main menu's opening: the one that is made is brought forward; else one is made from args, kept and loaded
    // once. nullptr when its load refused to open it.
    template <typename... Args> static W *Open(Args &&...args)
    {
        if (W *w = Existing()) {
            BringForward(*w);
            return w;
        }
        W *w = new W(std::forward<Args>(args)...);
        Adopt(w);
        return Load(*w) ? w : nullptr;
    }

    // A window made by its own opener becomes the one (nullptr: none is).
    static void Adopt(W *w)
    {
        if constexpr (cSingleWindowRulesOf<W>.deleteAtQuit) {
            // Once per window: a second adoption must not delete it twice.
            if (w && slot() != w)
                QObject::connect(qApp, &QCoreApplication::aboutToQuit, w, [w] { delete w; });
        }
        slot() = w;
    }

    // Forgets w when it is the one, for a window that lets go of its place before it is deleted.
    static void Release(const W *w)
    {
        if (slot() == w)
            slot() = nullptr;
    }

    // The window's own steps; a window specialises the ones it differs in, declared after its class.
    // The opening's load of a new window; false when the window refused to open. No default: Open needs it.
    static bool Load(W &w);
    static void BringForward(W &w)
    {
        w.show();
        w.raise();
    }
    static void Close(W &w) { w.close(); }

private:
    static QPointer<W> &slot()
    {
        static QPointer<W> window;
        return window;
    }
};
