#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The property master's widgets by their object names ("txtBukken", "txtTrain(0)", "lab物件(14)"): the panes and
// pages that build them register them here, and the window binds them to the form state by the same names.
class cEstWidgets
{
public:
    // Registers a widget under its object name; a second widget of the same name replaces the first.
    void Add(QWidget *w)
    {
        const QString name = w->objectName();
        if (!m_widgets.contains(name))
            m_order << name;
        m_widgets.insert(name, w);
    }
    // The widget, or nullptr when none has that name.
    QWidget *W(const QString &name) const { return m_widgets.value(name).data(); }
    template <class T> T *As(const QString &name) const { return qobject_cast<T *>(W(name)); }
    bool Has(const QString &name) const { return W(name) != nullptr; }
    // Every registered name, in the order of registration.
    const QStringList &Names() const { return m_order; }
    // The caption label n of the detail.
    static QString Label(int n) { return QStringLiteral("lab物件(%1)").arg(n); }

private:
    QHash<QString, QPointer<QWidget>> m_widgets;
    QStringList m_order;
};
