#pragma once
#include "buildings/windows/cTouWidgets.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class cRibbon;

// Makes the building master's controls and registers them under their constants: the panes lay them out.
class cTouPaneBuilder
{
public:
    explicit cTouPaneBuilder(cTouWidgets &widgets) : m_w(widgets) {}

    // A frame in the frames' colour.
    QFrame *Frame(cTouControl c, QWidget *parent);
    QLabel *Label(cTouControl c, const QString &text, QWidget *parent);
    // A one-line box, or a plain-text editor for a pop-out editor.
    QWidget *Box(cTouControl c, QWidget *parent);
    QPushButton *Button(cTouControl c, const QString &text, QWidget *parent);
    cRibbon *Ribbon(cTouControl c, const QString &text, QWidget *parent);
    QComboBox *Combo(cTouControl c, bool editable, QWidget *parent);
    template <class T> T *Add(cTouControl c, T *w) { return m_w.Add(c, w); }
    cTouWidgets &Widgets() const { return m_w; }

private:
    cTouWidgets &m_w;
};
