#pragma once
#include "maintenance/mDBDelBulk.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QWidget;
class cGridView;
class cRibbon;
class cVFCheckGrid;

// The settings panels of the bulk edit: the property panel (the boxes chkSetup(0) to chkSetup(17), 6 and 7 not
// used) and the broker panel (chkSetupG(0)), each box with the inputs that hold its value. An input can be used
// only while its box is checked; enabled inputs are pale yellow, disabled ones grey.
class cDBDelPanels : public QObject
{
    Q_OBJECT
public:
    // Builds the inputs into the two frames. kindFilter is the window's header kind box (row 5 "全て").
    cDBDelPanels(QGroupBox *propertyFrame, QGroupBox *brokerFrame, QComboBox *kindFilter, QWidget *window);

    // The lists of the panel: railway lines, the 担当者 list, the check grids; the box captions.
    void FillConditionLists();
    // The 種別 setting's kinds.
    void FillKindCombo();
    // The school-district lists.
    void FillSchoolDistrictCombos();
    // The 特選 and 特色 grids for a kind (0-4, 5 all kinds).
    void FillCheckGrids(int kind);
    // enable for the panel (mode -1 both panels, 0 the panel given).
    void SetConditionInputsEnabled(bool enable, int mode, int panel);
    void ResetConditions(int panel, bool full);

    // [AutoComplete] Bukken and Gyousya: 0 keeps that completion list closed.
    void LoadAutoCompleteSettings();
    QTreeWidget *PropertyNameList() const { return lvwBukken; }
    cGridView *BrokerList() const { return VsGyosyaList; }

    // The property panel's settings as the bulk edit reads them; the Tags the checks gave the broker inputs.
    mDBDelBulk::BukkenEdit BukkenSettings() const;
    void SetGyosyaTags(const std::array<QString, 2> &tags);
    // The broker panel: the new kind (the bits of the checked kind boxes) and their captions.
    qint32 GyosyaKind() const;
    QStringList GyosyaKindCaptions() const;

    QCheckBox *Box(int index) const { return m_box[std::size_t(index)]; }
    QCheckBox *BoxG() const { return m_boxG; }
    cVFCheckGrid *Tokusen() const { return m_tokusen; }
    cVFCheckGrid *Tokusyoku() const { return m_tokusyoku; }
    // The inputs of a panel (0 property, 1 broker) in their order on screen: each row's box, then the inputs beside
    // it. The name lists that open under their boxes are left out: Tab closes them.
    QList<QWidget *> TabStops(int panel) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The property panel's rows as they are built: its grid and the next row.
    struct Rows
    {
        QGridLayout *g;
        int row = 0;
    };
    // A row's box chkSetup(index) in the first column; the inputs' line beside it, which ends the row.
    QCheckBox *addBox(Rows &rows, int index, const QString &caption);
    static QHBoxLayout *addLine(Rows &rows, QWidget *w);
    void buildStateRows(Rows &rows);
    void buildCheckGridRows(Rows &rows);
    void buildStationRow(Rows &rows);
    void buildNameRows(Rows &rows);
    void buildOtherRows(Rows &rows);
    void wireDate();
    // The property names float over the window, the brokers lie in the frame.
    void buildCompletionLists(QGroupBox *propertyFrame);
    void buildBrokerPanel(QGroupBox *brokerFrame);
    void setFirstValues();
    void nameRowInputs();

    void txtBukken_Change();
    void openPropertyNames(bool always);
    void pickPropertyName();
    void txtGyosya_Change(int index);
    void openBrokers(int index);
    void PickBrokerFromList();
    void appendFurigana(const QString &text);
    void chkSetup_Click(int index, bool value);
    void RbnHpUp_Click(bool pressed);
    void rbnPortalUp_Click(bool pressed);
    void kindBoxRule(bool value);
    void setGridSettingsEnabled(bool on);
    void cobTrain_Click();
    void txtDateValidate();
    void fillTrains();
    void fillStations(int linePosition);
    void stripForbidden(QWidget *w);

    QWidget *m_window;
    QComboBox *m_kindFilter;
    std::array<QCheckBox *, 18> m_box{};
    QCheckBox *m_boxG = nullptr;
    std::array<QCheckBox *, 3> chkSyubetuG{};
    QComboBox *cmbHide, *cboDay, *cboTrainClass, *cobTrain, *cobStation, *cobSyougaku, *cobChuugaku, *cmbSyubetu,
        *cobTantousha;
    cRibbon *RbnHpUp, *rbnPortalUp;
    QLineEdit *txtDate, *txtBukken, *txtFuri, *txtKakunin;
    std::array<QLineEdit *, 2> txtGyosya{};
    std::array<QRadioButton *, 2> rbnJisya{};
    std::array<QRadioButton *, 3> optSyubetu{}, optTokusyoku{};
    cGridView *fgSyubetu, *fgTokusyoku;
    cVFCheckGrid *m_tokusen = nullptr, *m_tokusyoku = nullptr;
    QString mSysDatPath;
    QTreeWidget *lvwBukken = nullptr;
    cGridView *VsGyosyaList = nullptr;
    std::array<QObject *, 3> m_brokerListParts{}; // its viewport and its headers' viewports
    int mAutoCompleteBukken = 1, mAutoCompleteGyousya = 1;
    bool mBukkenCompletionLock = false;
    int mGyosyaInputIndex = 0;
    bool mHpUpLock = false;
    bool m_inValidate = false;
};
