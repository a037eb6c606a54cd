#pragma once
#include "brokers/mFaxPatterns.h"
#include "contracts/AgentNeighbours.h"
#include "data/cRowStamp.h"
#include "ui/cDisabledWindow.h"
#include "ui/cSingleWindow.h"
#include "ui/mVSFlex.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class cGridView;
class cSpinBox;
class cTabOrder;
class cUpDown;

// "FAX用紙印刷設定": the FAX layout patterns of one sheet kind in a list and one of them in the editor (name,
// default flag, fonts, up to 20 columns), and the Word template of the kind. Modeless; the broker master that
// opened it stays disabled until it closes.
class fAgentFaxSet : public QWidget
{
public:
    explicit fAgentFaxSet(QWidget *parent = nullptr);
    ~fAgentFaxSet() override;
    // Set before Form_Load: the broker master, and the template kind (0, 1, or 7 for the owner tab).
    // The form stays disabled until this window is unloaded.
    void SetTargetForm(QWidget *form) { m_targetBusy.emplace(form); }
    void SetYousiCall(qint32 kind) { m_yousiCall = kind; }
    // Opens the window for the kind and shows it without blocking.
    void Form_Load();

    // Reads the kind's patterns into the list; the number of rows.
    long DBQuery_Search();
    void StoreCursorPosition();
    void RestoreCursorPosition();

    // What the buttons and the list do.
    void pbAdd_Click();
    void pbDelete_Click(int row);
    void pbCommand_Click(int index);
    void pbDefault_Click();
    void pbClear_Click();
    void VSFlexGrid1_DblClick();
    void cmdYousi_Click();
    void ChooseFontName(bool title);
    // Both size boxes, the property rows' first; false (after its message) at the first refusal.
    bool CheckFontSizes();

    qint16 Kubun() const { return m_kubun; }
    bool Changed() const { return m_changed; }
    QString PatternNo() const { return m_patternNo; }
    int LastRow() const { return m_lastRow; }
    cGridView *PatternList() const { return m_list; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        QComboBox *field = nullptr;
        QLineEdit *name = nullptr;
        QLineEdit *position = nullptr;
        QLineEdit *width = nullptr;
        QPushButton *del = nullptr;
        QString remembered;     // the field list's last selection
        QString rememberedName; // the heading's field name
    };

    void buildWindow();
    void buildCommandRow(QVBoxLayout *top);
    void buildPatternList(QVBoxLayout *top);
    void buildTemplateRow(QVBoxLayout *top);
    void buildFieldChooser(QVBoxLayout *top);
    void buildRowsPane(QVBoxLayout *top);
    void wireEditors();
    void InitWindow();
    void SetupTabOrder();
    void InitControls();
    void SetupWidthSpinBox();
    void ClearEditor(bool keepNumber);
    // Reads the pattern of source into the editor; nothing when there is none. takeNumber gives the editor the
    // row's number; else it keeps its own, taking the row's only when it has none.
    void LoadPattern(mFaxPatterns::Source source, qint32 pattern, bool takeNumber);
    bool SavePattern();
    void RefreshList();
    // Whether the caller may go on: false when the user chose to save and the save was refused or failed, so the
    // window stays on the pattern with its values.
    bool AskSaveChanges();
    void CheckTemplateChange();
    void UpdateRemainingWidth();
    void MarkChanged();
    bool CheckFontSize(QComboBox *box);
    void SelectPatternRow();
    void showRow(int i, bool shown);
    void cboField_Click(int i);
    void txtName_LostFocus(int i);
    void ShowPositionEditor(int i);
    void EndPositionEditor();
    void ShowWidthEditor(int i);
    void EndWidthEditor();
    void showDbError(long number, const QString &description);
    void unload();

    std::optional<cDisabledWindow> m_targetBusy;
    qint32 m_yousiCall = 0;
    qint16 m_kubun = 0;
    QString m_patternNo;
    // The stored row of the pattern the editor loaded: its overwrite checks it is still stored so.
    cRowStamp m_patternRead;
    bool m_changed = false;
    bool m_loading = false;
    bool m_closing = false;
    bool m_checkingSize = false;
    QComboBox *m_returning = nullptr; // a refused size box the focus is on its way back to
    int m_lastRow = -1;
    QString m_templatePath;
    mVSFlex::GridPosition m_position;

    cGridView *m_list = nullptr;
    QLineEdit *m_pattern = nullptr;
    QCheckBox *m_default = nullptr;
    QComboBox *m_fields = nullptr;
    QComboBox *m_positionList = nullptr;
    QLineEdit *m_comWidth = nullptr;
    cUpDown *m_upDown = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    QLabel *m_maxWidth = nullptr;
    QLabel *m_titleFontName = nullptr;
    QLabel *m_bukkenFontName = nullptr;
    QComboBox *m_titleSize = nullptr;
    QComboBox *m_bukkenSize = nullptr;
    QLineEdit *m_yousi = nullptr;
    QWidget *m_rowsPane = nullptr;
    std::array<Row, 20> m_rows;
    // The row the floating editor covers; -1 when it is hidden.
    int m_positionRow = -1;
    int m_widthRow = -1;
    cSpinBox *m_spin = nullptr;
    cTabOrder *m_tabOrder = nullptr;
};

// cSingleWindow<fAgentFaxSet>: the open window, if any; it is the one from its making to its end.

// The window as the broker master opens it.
class cAgentFaxSetWindow : public IAgentFaxSet
{
public:
    void Show(QWidget *targetForm, int yousiCall) override;
};
cAgentFaxSetWindow &DefaultAgentFaxSet();
