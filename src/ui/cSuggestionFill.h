#pragma once
#include "data/SuggestionPages.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QTreeWidget;
class QWidget;

// Fills a suggestion list below its box: the blank first entry and the first page at once, the later pages while the
// window waits for input, so neither a keystroke nor a pause in typing waits for every stored value. A text that
// seldom matches may find nothing in the first page: the list is then hidden and the search goes on in slices
// between the window's events, and the list is offered once a row turns up or the search ends. A new fill, the list
// hidden, or the focus moved on ends the one under way.
class cSuggestionFill : public QObject
{
public:
    // Reads the page after the cursor (at most limit rows) and moves the cursor; may throw TvError.
    using Reader = std::function<SuggestionPages::Page(SuggestionPages::Cursor &, int limit)>;
    // Shows (or hides) the list once it is known whether anything matched: none when nothing did.
    using Offer = std::function<void(bool none)>;

    explicit cSuggestionFill(QTreeWidget *list);

    // The list cleared, its blank entry selected, then the first page read; the rest follows from the cursor. The
    // offer comes at once when the first page settles it, else later, while the focus stays where it was.
    void Fill(const SuggestionPages::Page &first, const SuggestionPages::Cursor &cursor, Reader rest, Offer offer);
    void Stop();
    // The pages still to come read now (a key that goes to the end of the list waits for its rows).
    void Finish();
    // Whether pages are still to come.
    bool Busy() const { return m_reader != nullptr; }
    // How long one pass of the pages may run (below 0: as built).
    static void SetSliceForTest(int ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRows(const QList<QStringList> &rows);
    void nextPage(quint64 fill);
    bool readPage();                   // false once the list is complete or a page failed
    void readSlice(bool untilOffered); // pages read for a slice of time (or until the list is offered)

    QPointer<QTreeWidget> m_list;
    SuggestionPages::Cursor m_cursor;
    Reader m_reader;
    Offer m_offer; // until the list is offered
    QPointer<QWidget> m_focus;
    quint64 m_fill = 0;
};
