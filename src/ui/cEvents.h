#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QWidget;

// Gives one input control the focus colours without code in the window: pale cyan while it has the focus (or
// while a combo box's list is open), pale yellow once the focus leaves; swallows Enter in text boxes; and with
// ChangeEvent marks a changed text box or a clicked check box with the dynamic property "Tag" = "1", which the
// window clears itself. Bind exactly one control.
class cEvents : public QObject
{
    Q_OBJECT
public:
    static QColor FocusColor() { return QColor(160, 255, 255); }
    static QColor FieldColor() { return QColor(255, 255, 192); }

    explicit cEvents(QObject *parent = nullptr);

    // True: the sink never changes the back colour.
    void SetNonChangeBackColor(bool on) { m_nonChangeBackColor = on; }
    // True: leaving the control keeps the focus colour.
    void SetNonLostFocusEvent(bool on) { m_nonLostFocusEvent = on; }
    // True: a text change or a check-box click sets the control's "Tag" to "1".
    void SetChangeEvent(bool on) { m_changeEvent = on; }

    // A line edit, plain text edit or text edit.
    cEvents *InitText(QWidget *textBox);
    cEvents *InitComb(QComboBox *combo);
    cEvents *InitLvw(QAbstractItemView *listView);
    cEvents *InitChk(QAbstractButton *checkBox);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bind(QWidget *control);
    void paint(const QColor &color);
    void markChanged();

    QPointer<QWidget> m_control;
    QPointer<QWidget> m_popupView;
    bool m_isText = false;
    bool m_nonChangeBackColor = false;
    bool m_nonLostFocusEvent = false;
    bool m_changeEvent = false;
};
