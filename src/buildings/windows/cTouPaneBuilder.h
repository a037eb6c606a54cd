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
    QFrame *Frame(TouCtl::Control c, QWidget *parent);
    QLabel *Label(TouCtl::Control c, const QString &text, QWidget *parent);
    // A one-line box, or a plain-text editor for a pop-out editor.
    QWidget *Box(TouCtl::Control c, QWidget *parent);
    QPushButton *Button(TouCtl::Control c, const QString &text, QWidget *parent);
    cRibbon *Ribbon(TouCtl::Control c, const QString &text, QWidget *parent);
    QComboBox *Combo(TouCtl::Control c, bool editable, QWidget *parent);
    template <class T> T *Add(TouCtl::Control c, T *w) { return m_w.Add(c, w); }
    cTouWidgets &Widgets() const { return m_w; }

private:
    cTouWidgets &m_w;
};
