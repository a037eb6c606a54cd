#pragma once
#include <QList>
#include <QSize>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class cRibbon;

// One image slot of a record window: its picture box, the publication ribbons under it, the keyboard stand-in the
// mouse and drop handlers park the focus on and, where the window has one, the slot's publication check box. The
// window names the parts, registers them and lays them out (Column stacks them).
class cImageSlot
{
public:
    struct Ribbon
    {
        QString name, caption, accessible; // accessible: what a screen reader says, empty for the caption
    };
    struct Spec
    {
        QString picture;
        QString caption; // what an empty box shows and a screen reader says of the slot; may be empty
        QSize size;
        Qt::Alignment alignment = Qt::AlignCenter;
        QList<Ribbon> ribbons;
        int ribbonWidth = 0;                          // 0 lets the layout size them
        QString check, checkCaption, checkAccessible; // no check box when check is empty
        QString focus;
        QSize focusSize;
    };

    explicit cImageSlot(const Spec &spec, QWidget *parent = nullptr);

    QLabel *Picture() const { return m_picture; }
    const QList<cRibbon *> &Ribbons() const { return m_ribbons; }
    QCheckBox *Check() const { return m_check; }
    QLineEdit *Focus() const { return m_focus; }
    // Every part, the picture first, for the window's registration.
    QList<QWidget *> Parts() const;
    // The picture over the ribbons over the stand-in, in a new layout.
    QVBoxLayout *Column() const;

private:
    QLabel *m_picture = nullptr;
    QList<cRibbon *> m_ribbons;
    QCheckBox *m_check = nullptr;
    QLineEdit *m_focus = nullptr;
};
