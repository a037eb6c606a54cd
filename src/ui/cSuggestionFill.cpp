#include "ui/cSuggestionFill.h"

#include "core/TvError.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>

namespace {
// How long one pass of the pages may hold the window (a page may run a little past it).
int gSliceMs = 20;
} // namespace

void cSuggestionFill::SetSliceForTest(int ms)
{
    gSliceMs = ms < 0 ? 20 : ms;
}

cSuggestionFill::cSuggestionFill(QTreeWidget *list) : QObject(list), m_list(list)
{
    list->installEventFilter(this);
}

void cSuggestionFill::Fill(const SuggestionPages::Page &first, const SuggestionPages::Cursor &cursor, Reader rest,
                           Offer offer)
{
    Stop();
    if (!m_list)
        return;
    m_list->clear();
    new QTreeWidgetItem(m_list, QStringList{QString(), QString()});
    addRows(first.rows);
    m_list->setCurrentItem(m_list->topLevelItem(0));
    if (first.any || cursor.done || !rest) {
        if (offer)
            offer(!first.any);
        if (cursor.done || !rest)
            return;
    } else {
        m_offer = std::move(offer);
        m_focus = QApplication::focusWidget();
    }
    m_cursor = cursor;
    m_reader = std::move(rest);
    if (m_offer) {
        // A first row found within the keystroke's slice shows the list without hiding it first.
        readSlice(true);
        if (!m_reader)
            return;
        if (m_offer)
            m_list->hide();
    }
    const quint64 fill = m_fill;
    QTimer::singleShot(0, this, [this, fill] { nextPage(fill); });
}

void cSuggestionFill::Stop()
{
    ++m_fill;
    m_reader = nullptr;
    m_offer = nullptr;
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
    const int limit = m_offer ? SuggestionPages::kFirstPage : SuggestionPages::kNextPage;
    // A page the engine refuses ends the list where it is: the rows shown stay right.
    const bool read = Err::Catch([&] { page = m_reader(m_cursor, limit); }, [](const TvError &) {});
    if (read)
        addRows(page.rows);
    if (m_offer && (!read || page.any || m_cursor.done)) {
        const Offer offer = std::move(m_offer);
        m_offer = nullptr;
        const quint64 fill = m_fill;
        offer(!page.any);
        if (fill != m_fill)
            return false;
    }
    if (!read || m_cursor.done) {
        Stop();
        return false;
    }
    return true;
}

void cSuggestionFill::readSlice(bool untilOffered)
{
    QElapsedTimer slice;
    slice.start();
    // The keystroke's own pass has read its first page already; a later pass reads one at least.
    bool more = untilOffered || readPage();
    while (more && (m_offer || !untilOffered) && slice.elapsed() < gSliceMs)
        more = readPage();
}

void cSuggestionFill::nextPage(quint64 fill)
{
    // A later fill, or a list closed meanwhile (the next opening fills it anew); while nothing has matched, the
    // hidden list's box left.
    const bool gone = !m_list || (m_offer ? QApplication::focusWidget() != m_focus || !m_list->window()->isVisible()
                                          : !m_list->isVisible());
    if (fill != m_fill || !m_reader || gone) {
        if (fill == m_fill)
            Stop();
        return;
    }
    readSlice(false);
    if (m_reader && fill == m_fill)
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
