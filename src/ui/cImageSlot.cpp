#include "ui/cImageSlot.h"

#include "ui/cRibbon.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

cImageSlot::cImageSlot(const Spec &spec, QWidget *parent)
{
    m_picture = new QLabel(parent);
    m_picture->setObjectName(spec.picture);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(spec.alignment);
    m_picture->setFixedSize(spec.size);
    if (!spec.caption.isEmpty()) {
        m_picture->setAccessibleName(spec.caption);
        // An empty slot shows what belongs there until a picture is drawn.
        m_picture->setText(spec.caption);
    }
    for (const Ribbon &r : spec.ribbons) {
        auto *ribbon = new cRibbon(parent);
        ribbon->setObjectName(r.name);
        ribbon->setText(r.caption);
        if (spec.ribbonWidth > 0) {
            ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            ribbon->setFixedWidth(spec.ribbonWidth);
        }
        if (!r.accessible.isEmpty())
            ribbon->setAccessibleName(r.accessible);
        m_ribbons << ribbon;
    }
    if (!spec.check.isEmpty()) {
        m_check = new QCheckBox(spec.checkCaption, parent);
        m_check->setObjectName(spec.check);
        if (!spec.checkAccessible.isEmpty())
            m_check->setAccessibleName(spec.checkAccessible);
    }
    m_focus = new QLineEdit(parent);
    m_focus->setObjectName(spec.focus);
    m_focus->setFixedSize(spec.focusSize);
    m_focus->setFrame(false);
    if (!spec.caption.isEmpty())
        m_focus->setAccessibleName(spec.caption);
}

QList<QWidget *> cImageSlot::Parts() const
{
    QList<QWidget *> parts{m_picture};
    for (cRibbon *r : m_ribbons)
        parts << r;
    if (m_check)
        parts << m_check;
    parts << m_focus;
    return parts;
}

QVBoxLayout *cImageSlot::Column() const
{
    auto *column = new QVBoxLayout;
    column->addWidget(m_picture);
    for (cRibbon *r : m_ribbons)
        column->addWidget(r);
    column->addWidget(m_focus);
    return column;
}
