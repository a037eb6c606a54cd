#pragma once
#include "data/cSQLStringX.h"
#include "search/cSrchCall.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class IFixedKeyOwner;
class cFixedKey;
class cGridView;
class cRichTextSet;
class cSpinBox;
class cTabOrder;
class cUpDown;

// "固定キーマスタ": lists every key with its current value, hands a double-clicked key to the window that opened
// it, and leads the user through a wizard that makes or changes a user key (a property search's count, a
// formula over other keys, a free text), the date style of 本日 and the days of 新着全物件数.
class fFixedKeyMast : public QWidget, public ISrchCaller
{
public:
    explicit fFixedKeyMast(QWidget *parent = nullptr);
    ~fFixedKeyMast() override;

    void SetBukkenNo(const QString &number) { m_bukkenNo = number; }
    QString SearchSQL() const { return m_searchSQL; }
    void SetSearchSQL(const QString &sql) { m_searchSQL = sql; }
    qint32 SearchCount() const { return m_searchCount; }
    void SetSearchCount(qint32 count) { m_searchCount = count; }
    // Which groups the list shows: 0 all, 1 without the property columns, 2 without the company group, 3 and 4
    // without the customer keys (4 also without the property columns). Takes effect at the next list build.
    void SetShowMode(qint32 mode) { m_showMode = mode; }
    // Remembers the calling window and shows this one beside it.
    void SubLoad(IFixedKeyOwner *caller);
    void MakeFixedKeyList();
    qint32 WindowHandle() const { return m_handle; }
    QString ConditionsFile() const { return m_condFile; }
    // True once the window has closed; it deletes itself when the event loop next runs.
    bool Closed() const { return m_closed; }

    // ISrchCaller: the property search's close hands its search back here.
    QString FormName() const override { return QStringLiteral("fFixedKeyMast"); }
    void DBQuery_Search(const QString &query, bool layout) override;
    void DBQuery_Change(int cls) override { (void)cls; }
    void ShowCaller() override;

    // How the wizard opens the property search (class index, kind); the search window's owner mode unless
    // replaced.
    std::function<void(int cls, int kind)> StartSearch;

    // The user's actions, also driven by the tests.
    void VsKey_MouseDown(int row, int col);
    void VsKey_DblClick(int row, int col);
    void ssStep_Click(int index);
    void pbSet_Click();
    void pbClear_Click();
    void pbMakeConstKey_Click();
    void pbFixedKeyEdit_Click();
    void pbFixedKeyDelete_Click();
    void opPattern_Click(int index);
    void cmbSyubetu_Click(int index);
    void chkAlwayZorder0_Click();
    // The key of the page sstab shows.
    QString CurrentPage() const;
    QString CurrentCommandPage() const;
    bool IsGroupRow(int row) const { return m_groupRows.contains(row); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildListPage();
    void buildStep1Page();
    void buildStep2Page();
    void buildFreePage();
    void buildSearchPage();
    void buildDatePage();
    void buildDaysPage();
    void buildCommands(QVBoxLayout *root);
    void wire();
    void Form_Load();
    void ShowPage(const QString &key);
    void ShowCommandPage(const QString &key);
    void ShowMakePage(const QString &key);
    void BackToList();
    void SetTopMost(bool on);
    void AddKeyGroupRow(const QString &caption);
    int AddKeyRow(const QString &name, const QString &key, const QString &value);
    void AddPropertyColumnKeys();
    int SaveFixedKey(int mode);
    void ShowDayStyles();
    void StoreDayStyle();
    void SetKeyTabOrder();
    void StartPropertySearch();
    bool CopyProfile(const QString &from, const QString &to);
    int SelectedPattern() const;
    QString Cell(int row, const QString &key) const;

    cGridView *VsKey = nullptr;
    QStackedWidget *sstab = nullptr, *atbCommand = nullptr, *ssMake = nullptr;
    QFrame *frmDescription = nullptr;
    bool m_closed = false;
    QPushButton *pbClose = nullptr, *pbMakeConstKey = nullptr, *pbFixedKeyEdit = nullptr, *pbFixedKeyDelete = nullptr;
    QPushButton *ssStep[4] = {};
    QPushButton *pbSet = nullptr, *pbClear = nullptr;
    QCheckBox *chkAlwayZorder0 = nullptr;
    QLineEdit *txtKeyName = nullptr, *txtFixedKey = nullptr, *txtAutoNo = nullptr, *txtSearchCount = nullptr;
    QLineEdit *txtNewUpDate = nullptr;
    cUpDown *UpDownNewUpDate = nullptr;
    QTimer *tmrNewUpDate1 = nullptr, *tmrNewUpDate2 = nullptr;
    QRadioButton *opPattern[3] = {};
    QRadioButton *optPattern[7] = {};
    QComboBox *cmbSyubetu = nullptr, *cmbConstKey = nullptr, *cmbOperation = nullptr;
    QLabel *pnlDescript = nullptr, *pnlResult = nullptr;
    QPlainTextEdit *rtbKey = nullptr;

    qint32 m_handle = 0;
    QString m_systemFolder;
    QString m_condFile;
    qint32 m_showMode = 0;
    QString m_kind;
    QString m_bukkenNo;
    QString m_searchSQL;
    // The edited key's row as the list read it; empty for a new key.
    QHash<QString, QString> m_read;
    qint32 m_searchCount = 0;
    int m_searchClass = 0; // the class the last search opened with
    // Where the window stood when the search hid it: a window system may place a window shown again elsewhere.
    QRect m_placeBeforeSearch;
    IFixedKeyOwner *m_caller = nullptr;
    std::unique_ptr<cFixedKey> m_engine;
    cSQLStringX m_query;
    cRichTextSet *m_richText = nullptr;
    cTabOrder *m_tabOrder = nullptr;
    cSpinBox *m_days = nullptr;
    QSet<int> m_groupRows;
    bool m_loaded = false;
};
