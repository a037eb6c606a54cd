#pragma once
#include <functional>

class QDropEvent;
class QEvent;
class QLabel;
class QMimeData;

// The mouse and drag handling of a record window's picture boxes: the frame that follows the pointer, the sunken
// frame while the left button is down, a click only when the button goes up inside the box it went down on, and the
// copy drag. The window says which box an object is and passes its events here; what a box does is its own. A
// disabled box takes no press, click or drop: the program's application object keeps them from every filter.
class cPictureBoxEvents
{
public:
    struct Hooks
    {
        std::function<void(int box)> focus;                          // park the focus on the box's stand-in
        std::function<bool(int box, const QMimeData *data)> accepts; // whether a drag may drop here
        std::function<void(int box)> click;                          // the button went up inside the box
        std::function<void(int box, QDropEvent *event)> drop;        // takes or refuses the drop itself
    };

    explicit cPictureBoxEvents(Hooks hooks);

    // Handles one event of picture box `box`; the result is the event filter's.
    bool Filter(QLabel *label, int box, QEvent *event);

    // At a click: whether it was pressed and released on the same box. The click state starts again.
    bool TakeClick();
    // The box the button last went down on is forgotten.
    void ForgetPressed() { m_pressed = -1; }

private:
    Hooks m_hooks;
    int m_state = 0; // bit 1 pressed, bit 2 released on the box pressed
    int m_pressed = -1;
};
