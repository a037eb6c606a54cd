#pragma once
#include "import/IReinsView.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class cDatabase;

// The duplicate confirmation window of both imports: the incoming record beside the stored candidates, paged one
// at a time, and the editor of the import's duplicate rules. Without candidates only the rules are shown.
class fRepeatConfirm : public QDialog, public IRepeatConfirm
{
public:
    // importForm: the import window it is centred on and hands the shown record back through.
    explicit fRepeatConfirm(QWidget *importForm);
    ~fRepeatConfirm() override;

    void SetMode(int mode) override { m_mode = mode; }
    void SetReinsArea(short area) override { m_reinsArea = area; }
    void SetAppearMode(int mode) override { m_appearMode = mode; }
    void SetTavroNo(const QString &numbers) override { m_tavroNo = numbers; }
    void SetOwner(IDupHandBack *owner) override { m_owner = owner; }
    QString SubLoad() override;
    // The keys of the REINS import list's columns, for the REINS rule's field list.
    void SetReinsKeys(std::function<QStringList()> keys) { m_reinsKeys = std::move(keys); }

    // The window laid out and loaded as SubLoad does, without showing it; the close step still ends it.
    void Load();
    QString Result() const { return m_result; }
    QString ShownNumber() const { return m_shownNumber; }
    int AppearMode() const { return m_appearMode; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void formLoad();
    void setupRulePanel();
    void buildFieldLists();
    void buildTableFieldList();
    void loadRule(int kind, int use);
    bool confirmDiscardRuleChanges();
    void saveRule();
    void hideFieldCombos();
    void layIncomingCaptions(const QString &letter);
    void fillIncomingValues(const QString &letter);
    void showStoredRecord(const QString &number);
    void markMatchingRows();
    void fillKindSwitch();
    void cmbChange_Click();
    void combSyubetu_Click();
    void combField_Change(int index);
    void ssAdd_Click();
    void ssDelete_Click(int index);
    void moveTo(int position);
    bool closeStep();
    void follow(QTableWidget *from, int row, QTableWidget *to, bool toIncoming);
    void setRow(QTableWidget *grid, int row, const QString &name, const QString &value);
    void finishGrid(QTableWidget *grid, int spare);
    int ruleKind() const;
    int ruleUse() const { return m_mode == 1 ? 1 : 0; }
    int fieldTag() const;
    cDatabase OpenDb() const;

    QWidget *m_importForm;
    IDupHandBack *m_owner = nullptr;
    std::function<QStringList()> m_reinsKeys;
    int m_mode = 0;
    short m_reinsArea = 0;
    int m_appearMode = 1;
    QString m_tavroNo;
    QStringList m_candidates;
    int m_candidatePos = 1;
    QString m_shownNumber;
    QString m_result;
    bool m_loading = false;
    int m_shownKind = 0;
    bool m_compare = false;
    bool m_settingField = false;
    bool m_closed = false;

    QGroupBox *m_frmtavro = nullptr;
    QGroupBox *m_frmReins = nullptr;
    QGroupBox *m_frmRecord = nullptr;
    QGroupBox *m_frmRepeat = nullptr;
    QTableWidget *m_vsTavro = nullptr;
    QTableWidget *m_vsReins = nullptr;
    QLabel *m_pnlSyubetu = nullptr;
    QPushButton *m_pbDashBack = nullptr;
    QPushButton *m_pbBack = nullptr;
    QPushButton *m_pbFor = nullptr;
    QPushButton *m_pbDashFor = nullptr;
    QLabel *m_lbSearchCount = nullptr;
    QPushButton *m_pbClose = nullptr;
    QLabel *m_lblChange = nullptr;
    QComboBox *m_cmbChange = nullptr;
    QLabel *m_lblSyubetu = nullptr;
    QComboBox *m_combSyubetu = nullptr;
    QLabel *m_lblFileds = nullptr;
    std::array<QComboBox *, 8> m_combField{};
    std::array<QPushButton *, 8> m_ssDelete{};
    QListWidget *m_lstFields = nullptr;
    QPushButton *m_ssAdd = nullptr;
    QPushButton *m_pbSave = nullptr;
};
