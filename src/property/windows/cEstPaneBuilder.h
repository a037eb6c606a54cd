#pragma once
#include "property/EstControls.h"

#include <QString>

class cEstWidgets;
class cGridView;
class cRibbon;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// Makes the property master's controls for the panes and pages: each is registered under its constant, which gives
// it its object name, so the window finds it by its place. Widths are in pixels; 0 lets the layout size the control.
class cEstPaneBuilder
{
public:
    explicit cEstPaneBuilder(cEstWidgets &widgets) : m_widgets(widgets) {}

    QLineEdit *Text(EstCtl::Control name, int width = 0);
    // An editable combo (typed text with a pick list) or a drop-down list.
    QComboBox *Combo(EstCtl::Control name, bool editable, int width = 0);
    QCheckBox *Check(EstCtl::Control name, const QString &caption);
    QPushButton *Button(EstCtl::Control name, const QString &caption, int width = 0);
    cRibbon *Ribbon(EstCtl::Control name, const QString &caption, int width = 0);
    // The caption label n of the detail ("lab物件(n)").
    QLabel *Label(int n, const QString &caption);
    // A caption the window never addresses; it names its field for the screen reader.
    static QLabel *Caption(const QString &caption, QWidget *field = nullptr);
    // A plain frame in the frames' pale green.
    QFrame *Frame(EstCtl::Control name);
    QGroupBox *Group(EstCtl::Control name, const QString &title);
    cGridView *Grid(EstCtl::Control name);
    // A picture area (image slot or scratch picture).
    QLabel *Picture(EstCtl::Control name, const QString &caption);
    // An auto-complete list: hidden, headerless, for the window to float over the detail.
    QTreeWidget *List(EstCtl::Control name, int columns);
    // An overflow box: multi-line, hidden, for the window to float under its field.
    QPlainTextEdit *Overflow(EstCtl::Control name);
    void Register(EstCtl::Control c, QWidget *w);
    // The four buttons of a check list (columns, enlarge, clear, undo) as base(0..3), stacked.
    QLayout *CheckListButtons(EstCtl::ControlArray base);

    // A caption button laid over its label in the same place: the button shows where editing is allowed, the
    // label where the window hides the button (the read-only window).
    static QWidget *Stack(QWidget *under, QWidget *over);
    // A row of widgets (and stretches for nullptr) without margins.
    static QHBoxLayout *Row(std::initializer_list<QWidget *> widgets, bool stretchAtEnd = true);
    static QWidget *Wrap(QLayout *layout);

private:
    cEstWidgets &m_widgets;
};
