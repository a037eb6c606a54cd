#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QTimer;
class cUpDown;

// A numeric input made of a text box, an arrow pair and two timers placed on a window: the box always shows
// a number between Min and Max in FormatNumeric ("0", "0.0", empty for the general form), the arrows step it
// by Increment, and a held arrow repeats every Interval1 ms, then every Interval2 ms after 1.5 s. Typing that
// is no number, or a number out of the bounds, is put back at once.
class cSpinBox : public QObject
{
    Q_OBJECT
public:
    explicit cSpinBox(QObject *parent = nullptr);

    // Keeps the box and switches its input method off, so no full-width text can arrive.
    void SetSourceTextBox(QLineEdit *textBox);
    // Keeps the arrows and takes them out of the tab order.
    void SetSourceUpDown(cUpDown *upDown);
    void SetSourceTimer1(QTimer *timer);
    void SetSourceTimer2(QTimer *timer);

    // The last value given (false until first set), while the box and arrows are enabled or disabled.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Read-only box; the arrows still step it.
    bool Locked() const;
    void SetLocked(bool locked);
    QString FormatNumeric() const { return m_format; }
    void SetFormatNumeric(const QString &format);
    // 1 to 4999 ms; other values are ignored.
    qint32 Interval1() const { return m_interval1; }
    void SetInterval1(qint32 ms);
    qint32 Interval2() const { return m_interval2; }
    void SetInterval2(qint32 ms);
    // Clamped to Max, then to Min (Min wins when above Max), and shown.
    double Value() const { return m_value; }
    void SetValue(double value);
    // Stored as given; the current value is neither clamped nor shown anew.
    double Increment() const { return m_increment; }
    void SetIncrement(double v) { m_increment = v; }
    double Min() const { return m_min; }
    void SetMin(double v) { m_min = v; }
    double Max() const { return m_max; }
    void SetMax(double v) { m_max = v; }

    // One step up (only Max applies) or down (only Min applies).
    void Up();
    void Down();

signals:
    void Click();
    void Change();
    // Key codes and shift bits (1 Shift, 2 Ctrl, 4 Alt) as the windows' key handlers know them.
    void KeyDown(short &KeyCode, short &Shift);
    void KeyUp(short &KeyCode, short &Shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString formatted(const QVariant &value) const;
    void formatValue();
    void setBoxText(const QString &text);
    void textChanged();
    void mouseDown(Qt::MouseButton button, int y);
    void stopRepeat();
    void tick();
    void accelerate();

    QPointer<QLineEdit> m_textBox;
    QPointer<cUpDown> m_upDown;
    QPointer<QTimer> m_timer1;
    QPointer<QTimer> m_timer2;
    double m_max = 100;
    double m_min = 0;
    double m_increment = 1;
    double m_value = 0;
    qint32 m_interval1 = 200;
    qint32 m_interval2 = 0;
    QString m_format;
    QString m_lastAccepted;
    bool m_enabled = false;
    bool m_repeatUp = true;
    int m_depth = 0;
};
