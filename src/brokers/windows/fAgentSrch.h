#pragma once
#include "brokers/mAgentSearch.h"
#include "ui/cSingleWindow.h"

#include <QPointer>
#include <QWidget>
#include <array>

class cGridView;
class cTabOrder;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// A window that opens the broker search for its own broker list and takes the result back: the broker master,
// list printing ("fEstPrnt") or data maintenance ("fDBDel").
class IAgentSrchCaller
{
public:
    virtual ~IAgentSrchCaller() = default;
    virtual QString FormName() const = 0;
    // Hidden while the search is shown, shown again when it hands its result back.
    virtual QWidget *Window() = 0;
    // List printing: its broker grid, its select-all ribbon (setting it runs its click) and its count panel.
    virtual cGridView *ListGrid() { return nullptr; }
    virtual bool ChkGetValue() const { return false; }
    virtual void SetChkGetValue(bool) {}
    virtual void ChkGet_Click(bool) {}
    virtual void SetCountCaption(const QString &) {}
    // Data maintenance and the broker master: refill their broker list from the statement in that sort.
    virtual void DBQuery_Search(const mAgentQuery::BoundSql &, const QString &, const QString &) {}
};

// "業者検索": narrows a broker list of one kind by conditions and hands the statement back to its opener. One
// window at a time; it stays loaded (with its conditions) while hidden.
class fAgentSrch : public QWidget
{
    Q_OBJECT
public:
    // vForm is the opener (the broker master passes the kind of its tab); gyousyaNo the kind 1 元付, 2 客付,
    // 3 オーナー, syubetsuIndex the same from 0. Shows the opener's current list without blocking.
    void Initial_Load(IAgentSrchCaller *vForm, int gyousyaNo, int syubetsuIndex);

    void pbKensaku_Click();
    void pbReset_Click();
    void pbClose_Click();
    void pbYubinSrch_Click();
    // The header click on a result column; the column menu of a column.
    void HeaderSort(int col);
    void ShowColumnMenu(int col);

    int GyosyaKind() const { return m_gyosyaKind; }
    QString CallerName() const { return m_callerName; }
    mAgentSearch::Conditions SearchConditions() const;
    cGridView *ResultGrid() const { return m_grid; }
    QMenu *ColumnMenu() const { return m_menu; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class cSingleWindow<fAgentSrch>;
    // The constructor's parts: the condition frame, the command row, the result grid with its column menu, and
    // the fields' input rules.
    QGroupBox *buildConditions();
    QHBoxLayout *buildButtons();
    cGridView *buildGrid();
    void buildColumnMenu();
    void setupInputRules();
    fAgentSrch();
    ~fAgentSrch() override;
    void SetupTabOrder();
    void SetupCombos();
    void ClearConditions();
    bool CheckDateConditions();
    void BuildSearchSQL();
    void RunQuery(const mAgentQuery::BoundSql &sql, const QString &items, QString order);
    void LoadResultGrid(const mAgentQuery::BoundSql &sql, const QStringList &keys, bool descending);
    void SetColumnAlignment(int code);
    void saveLayout();

    // The broker list query in force, shared with the other broker window.
    cAgentListState &m_state = AgentListState();
    int m_gyosyaKind = 1;
    int m_syubetsuIndex = 0;
    QString m_callerName;
    IAgentSrchCaller *m_caller = nullptr;
    QPointer<QWidget> m_callerWindow;
    bool m_unloading = false;
    bool m_opened = false;
    int m_leftNow = 1;
    QString m_gridTag;

    cTabOrder *m_tabOrder = nullptr;
    QGroupBox *m_frame = nullptr;
    std::array<QLineEdit *, 2> m_gyoNo{};
    QLineEdit *m_name = nullptr;
    QLineEdit *m_tel = nullptr;
    QLineEdit *m_yubin = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_memo = nullptr;
    std::array<QComboBox *, 2> m_rank{};
    QComboBox *m_syubetsu = nullptr;
    // Year, month and day of the mail dates (from, to), then of the FAX dates.
    std::array<std::array<QComboBox *, 3>, 4> m_dates{};
    QPushButton *m_yubinSrch = nullptr;
    QPushButton *m_kensaku = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_count = nullptr;
    cGridView *m_grid = nullptr;
    QMenu *m_menu = nullptr;
};

// cSingleWindow<fAgentSrch>: the loaded window, loaded on first use; its unload lets it go at once.
template <> void cSingleWindow<fAgentSrch>::Close(fAgentSrch &w);
