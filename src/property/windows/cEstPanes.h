#pragma once
#include <QWidget>

class cEstWidgets;
class cGridView;

// The operator bar of the property master ("menu" pane, SSPanel1): the command buttons pbOperator(0..12) placed
// one after another, and in one-property windows the source line pnSourceTitle / txtSourceText.
class cEstOperatorBar : public QWidget
{
    Q_OBJECT
public:
    cEstOperatorBar(cEstWidgets &w, QWidget *parent = nullptr);
    static constexpr int kHeight = 34; // pixels
};

// The list pane ("sub"): the list buttons frButton(0) (list sources pbChange(0..2), pbRefresh, the count
// pnCount), the size buttons frButton(1) (pbSizeButton(0..2), rbnSizeLock) and the list grid VSFlexGrid1.
class cEstListPane : public QWidget
{
    Q_OBJECT
public:
    cEstListPane(cEstWidgets &w, QWidget *parent = nullptr);
    cGridView *Grid() const { return m_grid; }
    QWidget *ListButtons() const { return m_buttons; }
    QWidget *SizeButtons() const { return m_sizes; }
    // The button rows on top, the list below them to the bottom.
    void Layout();

protected:
    // The splitter sizes the pane after its own resize signal: the pane lays itself out at each size it gets.
    void resizeEvent(QResizeEvent *event) override;

private:
    cGridView *m_grid = nullptr;
    QWidget *m_buttons = nullptr;
    QWidget *m_sizes = nullptr;
};

class cEstDetailPage;

// The detail the viewport scrolls (the design area Shape1): the header above, the three detail pages (one shown
// at a time) beside the image panel.
class cEstDetail : public QWidget
{
    Q_OBJECT
public:
    cEstDetail(cEstWidgets &w, QWidget *parent = nullptr);
    // The suggestion lists and overflow boxes, for the window to float them over the detail.
    QList<QWidget *> FloatingWidgets() const;
    // Brings the page to the front.
    void ShowPage(int index);
    int CurrentPage() const { return m_current; }
    // The page a widget lies on, -1 for none (the header, the image panel).
    int PageOf(const QWidget *w) const;

private:
    QWidget *m_pages = nullptr;
    QList<cEstDetailPage *> m_pageList;
    int m_current = 0;
};
