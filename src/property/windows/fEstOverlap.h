#pragma once
#include "data/cSQLStringX.h"
#include "property/mOverlapQuery.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class cGridView;
class cJudgeItemsPanel;
class fEstMastEx;

// "重複チェック": the stored properties of one kind that agree with the property under edit (the scratch row the
// property master wrote) in the fields chosen in its panel, counted per class, filtered by class, sorted by a
// header click, each opened in a property window of its own. One window for the program, modeless and without
// owner; it loads on first use and unloads when closed, and the same object serves the next load.
class fEstOverlap : public QWidget
{
public:
    fEstOverlap();
    ~fEstOverlap() override;

    bool IsLoaded() const { return m_loaded; }
    void SetSyubetu(int kind) { m_syubetu = kind; }
    int Syubetu() const { return m_syubetu; }
    // Runs the check for the kind with the stored fields and shows the window.
    void ShowOverlap();
    // The close as the close button asks it; true when the user cancelled and the window stays.
    bool QueryFormClose();
    // Replaces the list by the statement (with its ORDER BY); the number of listed properties. Layout applies
    // the kind's stored column layout in full, else only its row heights.
    long DBQuery_Search(const QString &sql, const QVariantList &params, bool layout);
    // Marks the class-filter button of the index as the one in force.
    void DBQuery_Change(int index);

    // The window's parts, for the program's wiring and the tests.
    cJudgeItemsPanel *Panel() const { return m_panel; }
    cGridView *Grid() const { return m_grid; }
    const cSQLStringX &QuerySet() const { return *m_sql; }
    const mOverlapQuery::Condition &Condition() const { return m_condition; }
    QMenu *AlignMenu() const { return m_popAlign; }
    // The header's column menu for column col (1 ...), just below its header cell.
    void ShowAlignMenu(int col);
    // The vertical scroll bar's tip for a row.
    QString ScrollTipText(int row) const;
    // A double click on a data row: the property in a window of its own.
    void OpenListedProperty(int row);
    // The property windows opened from this window that are still there.
    QList<fEstMastEx *> OpenedMasters() const;

    // pbOverlap, pbChange(i), a header click.
    void pbOverlap_Click();
    void pbChange_Click(int index);
    void SortByColumn(int col);

    // Opens one property window: the new window's id, -1 when it did not open. Unset: a property master window
    // of this program.
    std::function<qint32(fEstMastEx *window, qint32 number, bool readOnly)> ShowSingle;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void Load();
    void Unload();
    void runCheck(bool layout);
    void requery();
    void showCounts();
    void resetReport();
    void fillReport(const QList<mOverlapQuery::ReportItem> &items);
    void setColumnAlign(int code);
    void layoutControls();

    bool m_loaded = false;
    bool m_closeCancelled = false;
    int m_syubetu = 0;
    qint16 m_readOnlyMasters = 0;
    std::unique_ptr<cSQLStringX> m_sql;
    mOverlapQuery::Condition m_condition;
    std::vector<QPointer<fEstMastEx>> m_masters;
    QString m_alignTag;

    QLabel *m_label1 = nullptr;
    QLabel *m_lblKind = nullptr;
    QLabel *m_lblSyubetu = nullptr;
    cJudgeItemsPanel *m_panel = nullptr;
    QPushButton *m_pbOverlap = nullptr;
    std::array<QPushButton *, 3> m_pbChange{};
    QLabel *m_pnCount = nullptr;
    QPushButton *m_pbSave = nullptr;
    QPushButton *m_pbClose = nullptr;
    QWidget *m_frExecute = nullptr;
    QTreeWidget *m_listView = nullptr;
    cGridView *m_grid = nullptr;
    QStatusBar *m_status = nullptr;
    QMenu *m_popAlign = nullptr;
};
