/*
 * Each method creates one Qt widget under the given parent, passes it through cTouWidgets::Add
 * with its control constant and returns the pointer for the caller to place, so the widget can
 * also be reached by that constant.
 */
#include "buildings/windows/cTouPaneBuilder.h"

#include "buildings/windows/TouWindowKit.h"
#include "ui/cRibbon.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

QFrame *cTouPaneBuilder::Frame(TouCtl::Control c, QWidget *parent)
{
    auto *f = m_w.Add(c, new QFrame(parent));
    TouKit::Paint(f, TouKit::kFrame, Qt::black);
    return f;
}

QLabel *cTouPaneBuilder::Label(TouCtl::Control c, const QString &text, QWidget *parent)
{
    return m_w.Add(c, new QLabel(text, parent));
}

QWidget *cTouPaneBuilder::Box(TouCtl::Control c, QWidget *parent)
{
    // The control's kind decides the class behind the returned QWidget: a caller that needs the
    // text must cast to QPlainTextEdit for MultiLine and to QLineEdit otherwise.
    if (c.kind() == RecordControlKind::MultiLine)
        return m_w.Add(c, new QPlainTextEdit(parent));
    return m_w.Add(c, new QLineEdit(parent));
}

QPushButton *cTouPaneBuilder::Button(TouCtl::Control c, const QString &text, QWidget *parent)
{
    return m_w.Add(c, new QPushButton(text, parent));
}

cRibbon *cTouPaneBuilder::Ribbon(TouCtl::Control c, const QString &text, QWidget *parent)
{
    auto *r = new cRibbon(parent);
    r->setText(text);
    return m_w.Add(c, r);
}

QComboBox *cTouPaneBuilder::Combo(TouCtl::Control c, bool editable, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(editable);
    return m_w.Add(c, combo);
}
