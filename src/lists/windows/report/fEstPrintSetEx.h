#pragma once
#include "contracts/ListNeighbours.h"
#include "data/cRowStamp.h"
#include "lists/report/cPrintPatternRecords.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class cTabOrder;

// "一覧表印刷設定": the print patterns of a list format, kind and paper, edited as a grid of items (item, caption,
// width, alignment), saved, reset to the factory pattern, added, renamed and deleted; its close hands the choice
// back to the list printing window.
class fEstPrintSetEx : public QWidget
{
    Q_OBJECT
public:
    explicit fEstPrintSetEx(QWidget *parent = nullptr);
    ~fEstPrintSetEx() override;

    void SubLoad(IEstPrintSetCaller *caller, const IEstPrintSetEx::Request &request);

    // The grid's items as shown, in order.
    QList<ListPrintItem> GridItems() const;
    bool Modified() const { return m_modified; }
    int MaxPrintWidth() const { return m_maxPrintWidth; }
    cTabOrder *TabOrder() const { return m_tabOrder; }

    // Grid commands, as their buttons run them.
    void AddItem();
    void DeleteItem();
    void MoveItemRow(int direction);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillPrintFormatCombo();
    void fillKindCombo();
    void setupTabOrder();
    void fillFieldList(int format);
    bool loadPatternList(int index);
    bool loadPattern(bool factory, bool replaceCaptions);
    void clearItemGrid();
    void savePattern(int kind, int format, int paper, int pattern, const QString &name, bool skipConfirmation);
    void confirmSaveChanges();
    void applyPatternCommand(int mode);
    void showRemainingWidth();
    int totalItemWidth() const;
    void appendRow(const ListPrintItem &item);
    void renumber();
    void setCell(int row, int col, const QString &text);
    QString cell(int row, int col) const;
    QString confirmationText(const QString &ending) const;

    void formatChanged();
    void kindChanged();
    void paperChanged();
    void patternChanged();
    void cellChanged(QTableWidgetItem *item);
    void pbClear_Click();
    void pbCommand_Click(int index);
    void pbSave_Click();
    void pbClose_Click();

    int formatCode() const;
    int patternNumber() const;
    cPrintPatternRecords::Group currentGroup() const;

    QPointer<QObject> m_callerObject;
    IEstPrintSetCaller *m_caller = nullptr;
    IEstPrintSetEx::Request m_request;
    QComboBox *m_format = nullptr;
    QComboBox *m_kind = nullptr;
    QLabel *m_kindLabel = nullptr;
    QComboBox *m_paper = nullptr;
    QComboBox *m_pattern = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_fields = nullptr;
    QLineEdit *m_maxWidth = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_add = nullptr, *m_delete = nullptr, *m_up = nullptr, *m_down = nullptr;
    QPushButton *m_command[3] = {};
    QPushButton *m_clear = nullptr, *m_save = nullptr, *m_close = nullptr;
    cTabOrder *m_tabOrder = nullptr;
    QStringList m_fieldList;

    int m_maxPrintWidth = 277;
    bool m_comboLoading = false;
    bool m_patternLoading = false;
    bool m_modified = false;
    // The stored items of the patterns the window loaded: a save checks its pattern is still stored so.
    cRowStamp m_read{QStringList{}};
    bool m_filling = false;
    // The selection the grid's items belong to.
    int m_tagFormat = 0, m_tagKind = 0, m_tagPaper = 0, m_tagPattern = 0;
    QString m_tagPatternName;
    std::optional<qint32> m_highest;
    int m_returnRow = -1, m_returnCol = -1;
    bool m_returnPending = false;
};

// The print-settings window as the list printing window opens it: one window at a time.
class cEstPrintSetService : public IEstPrintSetEx
{
public:
    void SubLoad(IEstPrintSetCaller *caller, const Request &request) override;
    fEstPrintSetEx *Window() const { return m_window; }

private:
    QPointer<fEstPrintSetEx> m_window;
};
