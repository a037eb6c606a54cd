#include "ui/cSplitter.h"

#include <QEvent>
#include <QResizeEvent>
#include <QSplitter>
#include <QSplitterHandle>

cSplitter::cSplitter(QWidget *parent) : QWidget(parent), m_split(new QSplitter(Qt::Vertical, this))
{
    m_split->setChildrenCollapsible(false);
    // Drags move the panes at once, so the release finds them in their final place.
    m_split->setOpaqueResize(true);
    m_split->setGeometry(rect());
    connect(m_split, &QSplitter::splitterMoved, this, [this] {
        // setSizes does not come here, but the guard keeps code-driven moves out of UserMoved whatever the source.
        if (m_pressed)
            m_dragged = true;
        emit Resized();
    });
}

bool cSplitter::AddPane(const QString &key, QWidget *content)
{
    if (key.isEmpty() || indexOf(key) >= 0)
        return false;
    Pane pane;
    pane.key = key;
    // A holder without a layout: the pane's own minimum decides how small it gets, not the content's size hints.
    pane.holder = new QWidget;
    pane.holder->setObjectName(QStringLiteral("pane_") + key);
    pane.holder->installEventFilter(this);
    pane.content = content;
    if (content) {
        content->setParent(pane.holder);
        content->setGeometry(pane.holder->rect());
        content->show();
    }
    m_split->addWidget(pane.holder);
    m_panes.append(pane);
    const int index = int(m_panes.size()) - 1;
    if (index > 0)
        m_split->handle(index)->installEventFilter(this);
    applyConstraints();
    return true;
}

QStringList cSplitter::Keys() const
{
    QStringList keys;
    for (const Pane &p : m_panes)
        keys.append(p.key);
    return keys;
}

QWidget *cSplitter::Content(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : m_panes.at(i).content.data();
}

int cSplitter::PaneWidth(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? 0 : m_panes.at(i).holder->width();
}

int cSplitter::PaneHeight(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? 0 : m_split->sizes().value(i);
}

void cSplitter::SetPaneHeight(const QString &key, int height)
{
    const int i = indexOf(key);
    if (i < 0)
        return;
    Pane &pane = m_panes[i];
    QList<int> sizes = m_split->sizes();
    int total = 0;
    for (int s : sizes)
        total += s;
    height = qMax(height, pane.minHeight);
    if (total > 0) {
        // Room left by the others at their minimum; a locked pane keeps what it has.
        int others = 0;
        for (int j = 0; j < sizes.size(); ++j)
            if (j != i)
                others += m_panes.at(j).locked ? sizes.at(j) : m_panes.at(j).minHeight;
        height = qMax(pane.minHeight, qMin(height, total - others));
        int delta = height - sizes.at(i);
        sizes[i] = height;
        for (int d = 1; delta != 0 && d < sizes.size(); ++d) {
            for (int j : {i + d, i - d}) {
                if (delta == 0 || j < 0 || j >= sizes.size() || m_panes.at(j).locked)
                    continue;
                if (delta > 0) {
                    const int take = qMin(delta, sizes.at(j) - m_panes.at(j).minHeight);
                    if (take > 0) {
                        sizes[j] -= take;
                        delta -= take;
                    }
                } else {
                    sizes[j] -= delta;
                    delta = 0;
                }
            }
        }
        if (delta != 0)
            sizes[i] -= delta;
    } else {
        sizes[i] = height;
    }
    if (pane.locked)
        pane.holder->setFixedHeight(sizes.at(i));
    applySizes(sizes);
}

int cSplitter::MinHeight(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? 0 : m_panes.at(i).minHeight;
}

void cSplitter::SetMinHeight(const QString &key, int height)
{
    const int i = indexOf(key);
    if (i < 0)
        return;
    m_panes[i].minHeight = qMax(0, height);
    applyConstraints();
    if (PaneHeight(key) < m_panes.at(i).minHeight)
        SetPaneHeight(key, m_panes.at(i).minHeight);
}

bool cSplitter::HeightLocked(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 && m_panes.at(i).locked;
}

void cSplitter::SetHeightLocked(const QString &key, bool locked)
{
    const int i = indexOf(key);
    if (i < 0 || m_panes.at(i).locked == locked)
        return;
    m_panes[i].locked = locked;
    applyConstraints();
}

void cSplitter::SetFixedPaneHeight(const QString &key, int height)
{
    const int i = indexOf(key);
    if (i < 0)
        return;
    SetHeightLocked(key, false);
    SetMinHeight(key, height);
    SetPaneHeight(key, height);
    SetHeightLocked(key, true);
}

void cSplitter::SetGrowPane(const QString &key)
{
    m_growKey = key;
    applyConstraints();
}

QString cSplitter::GrowPane() const
{
    const int i = growIndex();
    return i < 0 ? QString() : m_panes.at(i).key;
}

int cSplitter::BarHeight() const
{
    return m_split->handleWidth();
}

void cSplitter::SetBarHeight(int pixels)
{
    m_split->setHandleWidth(pixels);
}

void cSplitter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_split->setGeometry(rect());
    emit Resized();
}

bool cSplitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        for (const Pane &p : std::as_const(m_panes))
            if (p.holder == watched && p.content)
                p.content->setGeometry(p.holder->rect());
        return false;
    }
    if (qobject_cast<QSplitterHandle *>(watched)) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = true;
            m_dragged = false;
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            const bool dragged = m_dragged;
            m_pressed = m_dragged = false;
            if (dragged)
                emit UserMoved();
        }
    }
    return false;
}

int cSplitter::indexOf(const QString &key) const
{
    for (int i = 0; i < m_panes.size(); ++i)
        if (m_panes.at(i).key == key)
            return i;
    return -1;
}

int cSplitter::growIndex() const
{
    const int chosen = indexOf(m_growKey);
    if (chosen >= 0)
        return chosen;
    for (int i = 0; i < m_panes.size(); ++i)
        if (!m_panes.at(i).locked)
            return i;
    return -1;
}

void cSplitter::applyConstraints()
{
    const QList<int> sizes = m_split->sizes();
    const int grow = growIndex();
    for (int i = 0; i < m_panes.size(); ++i) {
        const Pane &p = m_panes.at(i);
        if (p.locked) {
            p.holder->setFixedHeight(qMax(p.minHeight, sizes.value(i)));
        } else {
            p.holder->setMinimumHeight(p.minHeight);
            p.holder->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        // Only the grow pane stretches; the others keep their heights when the splitter changes size.
        m_split->setStretchFactor(i, i == grow ? 1 : 0);
        // The bar above pane i moves panes i - 1 and i.
        if (i > 0)
            m_split->handle(i)->setEnabled(!p.locked && !m_panes.at(i - 1).locked);
    }
}

void cSplitter::applySizes(const QList<int> &sizes)
{
    m_split->setSizes(sizes);
    emit Resized();
}
