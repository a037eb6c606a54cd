#pragma once
#include "data/SuggestionPages.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QTreeWidget;

// Fills a suggestion list below its box: the blank first entry and the first page at once, the later pages while the
// window waits for input, so neither a keystroke nor a pause in typing waits for every stored value. A new fill, or
// the list hidden, ends the one under way.
class cSuggestionFill : public QObject
{
public:
    // Reads the page after the cursor (at most limit rows) and moves the cursor; may throw TvError.
    using Reader = std::function<SuggestionPages::Page(SuggestionPages::Cursor &, int limit)>;

    explicit cSuggestionFill(QTreeWidget *list);

    // The list cleared, its blank entry selected, then the first page read; the rest follows from the cursor.
    void Fill(const SuggestionPages::Page &first, const SuggestionPages::Cursor &cursor, Reader rest);
    void Stop();
    // The pages still to come read now (a key that goes to the end of the list waits for its rows).
    void Finish();
    // Whether pages are still to come.
    bool Busy() const { return m_reader != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRows(const QList<QStringList> &rows);
    void nextPage(quint64 fill);
    bool readPage(); // false once the list is complete or a page failed

    QPointer<QTreeWidget> m_list;
    SuggestionPages::Cursor m_cursor;
    Reader m_reader;
    quint64 m_fill = 0;
};
