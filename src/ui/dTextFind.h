#pragma once
#include "ui/cSingleWindow.h"

#include <QDialog>

class ISortFindTarget;
class QComboBox;
class QLineEdit;
class QPushButton;
class cGroupItems;

// "文字列検索": finds a text in one column of a list and makes the next matching row's cell current. Modeless; one
// dialog for the program, kept until it ends.
class dTextFind : public QDialog
{
    Q_OBJECT
public:
    // Keeps the grid, builds the field list when none is chosen, shows the dialog and focuses the keyword.
    void ShowDlg(ISortFindTarget *grid, QWidget *owner = nullptr);
    // As ShowDlg, the fields being the items whose Flags is set, each naming its column by Number.
    void ShowDlgEx(ISortFindTarget *grid, const cGroupItems &items, QWidget *owner = nullptr);

    int LastHitRow() const { return m_lastRow; }
    int FieldIndex() const { return m_fieldIndex; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape is Cancel.
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class cSingleWindow<dTextFind>;
    explicit dTextFind(QWidget *parent = nullptr);
    void LoadFieldsFromGrid();
    void LoadFieldsFromItems(const cGroupItems &items);
    void selectFirstField();
    void load();
    void show(QWidget *owner, bool centre);
    void next();
    void unload();

    QLineEdit *txtKeyword = nullptr;
    QComboBox *cmbFields = nullptr;
    QComboBox *cmbCondition = nullptr;
    QComboBox *cmbKey = nullptr;
    QPushButton *pbNext = nullptr;
    QPushButton *pbCancel = nullptr;
    ISortFindTarget *m_grid = nullptr;
    int m_lastRow = -1;
    int m_fieldIndex = -1;
    bool m_loaded = false;
};

// cSingleWindow<dTextFind>: owned by the window it was last shown for; made anew when that window is gone.
