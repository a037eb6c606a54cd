#include "ui/cSuggestionFill.h"

#include "core/TvError.h"

#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>

cSuggestionFill::cSuggestionFill(QTreeWidget *list) : QObject(list), m_list(list)
{
    list->installEventFilter(this);
}

void cSuggestionFill::Fill(const SuggestionPages::Page &first, const SuggestionPages::Cursor &cursor, Reader rest)
{
    Stop();
    if (!m_list)
        return;
    m_list->clear();
    new QTreeWidgetItem(m_list, QStringList{QString(), QString()});
    addRows(first.rows);
    m_list->setCurrentItem(m_list->topLevelItem(0));
    if (cursor.done || !rest)
        return;
    m_cursor = cursor;
    m_reader = std::move(rest);
    const quint64 fill = m_fill;
    QTimer::singleShot(0, this, [this, fill] { nextPage(fill); });
}

void cSuggestionFill::Stop()
{
    ++m_fill;
    m_reader = nullptr;
}

void cSuggestionFill::addRows(const QList<QStringList> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &row : rows)
        items << new QTreeWidgetItem(row);
    m_list->addTopLevelItems(items);
}

bool cSuggestionFill::readPage()
{
    SuggestionPages::Page page;
    // A page the engine refuses ends the list where it is: the rows shown stay right.
    if (!Err::Catch([&] { page = m_reader(m_cursor, SuggestionPages::kNextPage); }, [](const TvError &) {})) {
        Stop();
        return false;
    }
    addRows(page.rows);
    if (m_cursor.done) {
        Stop();
        return false;
    }
    return true;
}

void cSuggestionFill::nextPage(quint64 fill)
{
    // A later fill, or a list closed meanwhile (the next opening fills it anew).
    if (fill != m_fill || !m_reader || !m_list || !m_list->isVisible()) {
        if (fill == m_fill)
            Stop();
        return;
    }
    if (readPage())
        QTimer::singleShot(0, this, [this, fill] { nextPage(fill); });
}

void cSuggestionFill::Finish()
{
    while (m_reader && m_list && readPage()) {
    }
}

bool cSuggestionFill::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && m_reader && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool atLast = m_list->currentItem() &&
                            m_list->indexOfTopLevelItem(m_list->currentItem()) == m_list->topLevelItemCount() - 1;
        if (key == Qt::Key_End || key == Qt::Key_PageDown || (key == Qt::Key_Down && atLast))
            Finish();
    }
    return false;
}
