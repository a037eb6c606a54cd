#pragma once
#include <QColor>
#include <QToolButton>

// A two-state button (a ribbon): pressed (down) or released. A user's click and a state set by code both run the
// same click handling: Click is emitted with the new state, and a handler may change that state (the ribbon then
// takes the changed one, without a second Click). SetValueQuiet sets the state alone, for a window that shows
// state its logic has already applied.
class cRibbon : public QToolButton
{
    Q_OBJECT
public:
    explicit cRibbon(QWidget *parent = nullptr);

    bool Value() const { return isChecked(); }
    // Emits Click when the state changes.
    void SetValue(bool down);
    void SetValueQuiet(bool down);
    // For a ribbon that is a choice its window's keyboard path must reach: Tab stops on it (a click still leaves
    // the focus where it is) and Space presses it as a click does. Ribbons take no focus unless asked.
    void SetTabStop(bool on);
    QColor BackColor() const { return m_back; }
    // An invalid colour gives back the style's own.
    void SetBackColor(const QColor &colour);

signals:
    void Click(bool &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void run(bool down);
    QColor m_back;
    bool m_inClick = false;
};
