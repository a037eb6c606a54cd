/*
 * Declares a dialog that edits a tree of railway lines and their stations for a caller that owns
 * the tree. The caller sets the display names, the type, the data set count and the authority,
 * then calls ShowDlg with its tree and acts on the returned code. Table reading, table writing and
 * the change test are static, so they work on a tree without a dialog. Two grids and their buttons
 * act on the private working tree.
 */
#pragma once
#include "data/cDatabase.h"
#include "data/cItemStruct.h"

#include <QDialog>
#include <QString>

class IRailSession;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class cGridView;
class dRailEdit;

// "沿線名・駅名設定": the railway lines and their stations. The window edits a working copy of the tree and
// marks each change; the settings window writes the tree when it saves. Only the new-REINS switch is stored here.
class fEstRailEx : public QDialog
{
    Q_OBJECT
public:
    explicit fEstRailEx(const IRailSession &session, QWidget *parent = nullptr);
    ~fEstRailEx() override;

    QString TrainName() const { return m_trainName; }
    void SetTrainName(const QString &word);
    QString StationName() const { return m_stationName; }
    void SetStationName(const QString &word);
    // A plain value that the caller passes in with SetReinsType before ShowDlg; fInfoWinEx takes
    // it from its ReinsArea setting.
    int ReinsType() const { return m_reinsType; }
    void SetReinsType(int type) { m_reinsType = type; }
    void SetDataSetCount(qint32 count) { m_dataSetCount = count; }
    qint32 DataSetCount() const { return m_dataSetCount; }
    void SetAuthority(bool on) { m_authority = on; }

    // -1 or 0; after OK items is replaced by the edited tree.
    int ShowDlg(cItemStructPtr &items);

    // Static, since fInfoWinEx reads the tree through its own open database while it loads, before
    // a dialog has been made.
    static qint32 ReadTable(const cDatabase &db, const cItemStructPtr &items);
    static qint32 WriteTable(const cDatabase &db, const cItemStructPtr &items);
    static bool DataModify(const cItemStructPtr &items);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QString settingsFile() const;
    void fillTrain(int currentRow = 1);
    void fillStation();
    void fillCombo(int index);
    void renumber(cGridView *grid);
    void refreshCounts();
    cGroupItemPtr currentLine() const;
    cSubItemPtr currentStation() const;
    void addRow(cGridView *grid, const QString &key, qint32 index, qint32 number, const QString &name,
                const QString &value, const QString &tag, qint32 order, qint32 action);
    void trainAdd();
    void trainEdit();
    void trainDel();
    void trainMove(bool up);
    void stationAdd();
    void stationEdit();
    void stationDel();
    void stationMove(bool up);
    void tabChanged(int index);
    bool pbCancel_Click();

    // Held by reference, so the session must outlive the dialog.
    const IRailSession &m_session;
    QCheckBox *chkNewReins;
    QTabWidget *SSActiveTabs1;
    cGridView *vfTrain, *vfStation;
    QLabel *lbTrain;
    QComboBox *cobTrain;
    QPushButton *pbTrainAdd, *pbTrainEdit, *pbTrainDel, *pbTrainUp, *pbTrainDown;
    QPushButton *pbStationAdd, *pbStationEdit, *pbStationDel, *pbStationUp, *pbStationDown;
    QPushButton *pbOK, *pbCancel;
    dRailEdit *m_edit = nullptr;

    QString m_trainName = QStringLiteral("沿線名");
    QString m_stationName = QStringLiteral("駅名");
    int m_reinsType = 0;
    int m_keptReinsType = 0;
    qint32 m_dataSetCount = 0;
    bool m_authority = false;
    cItemStructPtr m_work;
    // Starts at -1, the code for a dialog that was not accepted.
    int m_result = -1;
    bool m_filling = false;
    bool m_cancelRefused = false;
};
