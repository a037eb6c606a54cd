#pragma once
#include "drawings/cDrawPatternBook.h"

#include <QDialog>
#include <array>
#include <memory>

class IDrawViewSession;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;

// "図面表示設定": the sheet options of the drawing viewer (five switches, the sign and the alignment of 特色) and
// the print patterns of the five property kinds, written to 図面マスタ at once by the pattern commands.
class dDrawSetEx : public QDialog
{
    Q_OBJECT
public:
    explicit dDrawSetEx(IDrawViewSession *session, QWidget *parent = nullptr);
    ~dDrawSetEx() override;

    // 0 after OK (the four values written back, bits 5-30 unchanged), -1 otherwise. bRefresh tells the viewer
    // to redraw: after OK, or after a pattern was saved. symbol is the kind shown first.
    short OpenDlg(qint32 &nValue, bool &bRefresh, QString &sSign, qint32 &lAlign, qint32 symbol);

    cDrawPatternBook &Book() { return *m_book; }

private:
    class ItemDelegate;
    void buildOptionsTab(QWidget *tab);
    void buildItemsTab(QWidget *tab);
    void showState();
    void readState();
    void setCatalogues();
    void run(const std::function<void()> &step);
    void updateSignBox();
    void moveItem(int step);
    void cellEdited(QTableWidget *grid, int row, int column);
    void okClicked();
    void cancelClicked();

    std::unique_ptr<cDrawPatternBook> m_book;
    QTabWidget *m_tabs = nullptr;
    std::array<QCheckBox *, 5> chkExtend{};
    QLineEdit *txtSign = nullptr;
    QComboBox *cobTokuAlign = nullptr;
    QComboBox *CombSyubetu = nullptr;
    QComboBox *CombPattern = nullptr;
    QLineEdit *txPatternName = nullptr;
    QCheckBox *chkDefault = nullptr;
    std::array<QRadioButton *, 2> ssDisp{};
    QComboBox *comShareItem = nullptr;
    QTableWidget *vfgBigContents = nullptr;
    QTableWidget *vfgSmallContents = nullptr;
    ItemDelegate *m_bigDelegate = nullptr;
    ItemDelegate *m_smallDelegate = nullptr;
    qint32 m_extend = 0;
    QString m_sign;
    qint32 m_align = 0;
    bool m_cancelled = true;
    bool m_showing = false;
};
