#pragma once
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

// Makes the property master's controls for the panes and pages: each gets its object name and is registered, so
// the window finds it by that name. Widths are in pixels; 0 lets the layout size the control.
class cEstPaneBuilder
{
public:
    explicit cEstPaneBuilder(cEstWidgets &widgets) : m_widgets(widgets) {}

    QLineEdit *Text(const QString &name, int width = 0);
    // An editable combo (typed text with a pick list) or a drop-down list.
    QComboBox *Combo(const QString &name, bool editable, int width = 0);
    QCheckBox *Check(const QString &name, const QString &caption);
    QPushButton *Button(const QString &name, const QString &caption, int width = 0);
    cRibbon *Ribbon(const QString &name, const QString &caption, int width = 0);
    // The caption label n of the detail ("lab物件(n)").
    QLabel *Label(int n, const QString &caption);
    // A caption the window never addresses; it names its field for the screen reader.
    static QLabel *Caption(const QString &caption, QWidget *field = nullptr);
    // A plain frame in the frames' pale green.
    QFrame *Frame(const QString &name);
    QGroupBox *Group(const QString &name, const QString &title);
    cGridView *Grid(const QString &name);
    // A picture area (image slot or scratch picture).
    QLabel *Picture(const QString &name, const QString &caption);
    // An auto-complete list: hidden, headerless, for the window to float over the detail.
    QTreeWidget *List(const QString &name, int columns);
    // An overflow box: multi-line, hidden, for the window to float under its field.
    QPlainTextEdit *Overflow(const QString &name);
    void Register(QWidget *w);
    // The four buttons of a check list (columns, enlarge, clear, undo) as base(0..3), stacked.
    QLayout *CheckListButtons(const QString &base);

    // A caption button laid over its label in the same place: the button shows where editing is allowed, the
    // label where the window hides the button (the read-only window).
    static QWidget *Stack(QWidget *under, QWidget *over);
    // A row of widgets (and stretches for nullptr) without margins.
    static QHBoxLayout *Row(std::initializer_list<QWidget *> widgets, bool stretchAtEnd = true);
    static QWidget *Wrap(QLayout *layout);

private:
    cEstWidgets &m_widgets;
};
