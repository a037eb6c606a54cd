#pragma once
#include "property/cEstFormState.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class cEstWidgets;

// Keeps the property master's widgets and its form state in step. The form state is what the record code reads
// and writes; Push shows it on the widgets (only what changed since the last push, so a focused field keeps the
// colour its focus sink gave it), and a user's input goes back into the state at once. A ribbon's click runs the
// handler the window sets (the slot ribbons' publication rules), which may take the click back.
class cEstBinder : public QObject
{
    Q_OBJECT
public:
    cEstBinder(cEstFormState &form, cEstWidgets &widgets, QObject *parent = nullptr);

    // Binds every control of the form state to the widget of its name (controls without a widget stay state
    // only). The captions the widgets were built with go into the state first; then everything is pushed.
    void Bind();
    // Shows the state on the widgets: every control, or one.
    void Push();
    void Push(const QString &name);
    bool Pushing() const { return m_pushing; }

    // Runs after the user changed a control (its state already holds the input).
    std::function<void(const QString &name)> UserChanged;
    // A ribbon's click (by the user or by code on the widget); the value may be changed to take the click back.
    std::function<void(const QString &name, bool &value)> RibbonClick;

    // A colour value on a widget: the base of a text box or combo, the face of a button; invalid gives the style's.
    static void SetBackColor(QWidget *w, const QColor &colour);
    static void SetForeColor(QWidget *w, const QColor &colour);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void push(EstCtl::Control ctl);
    void connectWidget(EstCtl::Control ctl, QWidget *w);
    void pull(EstCtl::Control ctl, QWidget *w);
    void apply(EstCtl::Control ctl, QWidget *w, bool force);

    cEstFormState &m_form;
    cEstWidgets &m_widgets;
    std::vector<cControlState> m_shown; // by place, what the widgets show
    bool m_pushing = false;
};
