#pragma once
#include <QDialog>
#include <QHash>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class cGridView;
class cRibbon;

// "ランクマスタ": the editor of one selectable-name list of ランクマスタ (the list code is Mode): new names, renames
// (optionally carried into the stored properties and buildings), deletions and the display order. Callers keep one
// object; each SubLoad opens it modally, and the object keeps its properties and the last selected row.
class fRankMast : public QDialog
{
    Q_OBJECT
public:
    explicit fRankMast(QWidget *parent = nullptr);
    ~fRankMast() override;

    void SetTitle(const QString &title) { m_title = title; }
    void SetMode(int mode) { m_mode = mode; }
    void SetNo(int no) { m_no = no; }
    void SetSort(int sort) { m_sort = sort; }
    int Mode() const { return m_mode; }

    // Shows the list modally; afterwards refills each combo given (null: none) from the list, with the blank entry.
    void SubLoad(QComboBox *combo1, QComboBox *combo2);
    // Refills the combo from the list Mode without showing the window.
    void RefreshCombo(QComboBox *combo, bool withBlank);

protected:
    void done(int result) override;

private:
    void LoadRankList();
    void SetInputMode(bool numberMode);
    void Ribbon_Click(int index, bool &value);
    // A save of the list refused: another computer changed its display order since the window read it.
    void OrderChangedElsewhere(const QString &done);
    QList<qint32> ShownNumbers(int skipRow = 0) const;
    void ShowRow(int row);
    void pbToroku_Click();
    void pbDelete_Click();
    void MoveEntry(int step);
    void txtNo_Enter();
    void HeaderClick(int logical);

    cGridView *VsRank = nullptr;
    QLineEdit *txtNo = nullptr;
    QLineEdit *txtRankName = nullptr;
    QPushButton *pbToroku = nullptr, *pbDelete = nullptr, *pbUp = nullptr, *pbDown = nullptr;
    cRibbon *ssRibon[2] = {nullptr, nullptr};

    QString m_title = QStringLiteral("ランクマスタ");
    int m_mode = 0;
    int m_sort = 0;
    int m_no = 0;
    int m_lastRow = 0;
    bool m_orderChanged = false;
    qint32 m_nextFree = 1;
    // The entry last shown from the list, number and name as read: its save checks the name is still stored so.
    QString m_readNo, m_readName;
    // The list's display orders as last read (番号 to 表示順位): every save of the order checks they are still stored.
    QHash<qint32, qint32> m_orderAsRead;
    bool m_descending = false;
};
