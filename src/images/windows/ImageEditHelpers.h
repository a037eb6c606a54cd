#pragma once
// Small pieces the image window's editing tools share between their panels and their steps.
#include <QColor>
#include <QEvent>
#include <QLineEdit>
#include <QObject>

#include <functional>

namespace ImageEditHelpers {

// Double-clicks on the colour swatches and the stamp preview, Enter on the preset grid.
class cEditEvents : public QObject
{
public:
    cEditEvents(QObject *watched, std::function<bool(QEvent *)> handler)
        : QObject(watched), m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override { return m_handler(e); }

private:
    std::function<bool(QEvent *)> m_handler;
};

// Removes every carriage return and line feed from the box's text; true when there were any.
inline bool RemoveLineBreaks(QLineEdit *box)
{
    QString text = box->text();
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return false;
    text.remove(u'\r');
    text.remove(u'\n');
    box->setText(text);
    return true;
}

inline quint32 rgbValue(const QColor &c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

inline QColor colourOf(quint32 v)
{
    return QColor(int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255));
}

} // namespace ImageEditHelpers
