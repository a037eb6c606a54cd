#pragma once
#include <QGroupBox>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class ISortFindTarget;

// The panel choosing up to eight property fields of one kind, kept as one row of 重複処理マスタ: the must-fill
// fields and the duplicate-check fields. The two windows differ only in the values of the setup.
class cJudgeItemsPanel : public QGroupBox
{
public:
    struct Setup
    {
        int use = 3;
        QStringList excluded; // beyond the names every use leaves out
        QStringList extras;   // entries after the source's columns (key and caption alike)
        QString frameCaption;
        QString fieldsCaption;
        QString messageTitle;  // the add, delete and choice messages
        QString questionTitle; // the save and close questions
        QString saveQuestion;
        QString logAction, logFunc01, logFunc02;
        int columns = 2; // slots laid in two columns of four rows, or four of two
    };
    cJudgeItemsPanel(const Setup &setup, QWidget *parent);

    // The offered entries from the source grid's shown columns, then the stored list of the kind.
    void LoadJudgeItems(const ISortFindTarget &source, int kind);
    // Whether the choice differs from the stored text; list receives the current stored form when a slot holds a
    // choice.
    bool JudgeItemsChanged(QString &list);
    // Replaces the kind's row by the current list and writes the log row; a failure is reported and keeps the
    // stored text.
    bool SaveJudgeItems();
    // The save button: asks, then saves.
    void pbSave_Click();
    // The close question; false keeps the window open.
    bool QueryUnload();
    QString SavedItems() const { return m_savedItems; }

private:
    void pbAdd_Click();
    void pbDel_Click(int slot);
    void cmbField_Click(int slot);
    void setSelection(QComboBox *combo, int position);
    int lastShown() const;
    void setLastShown(int slot);

    Setup m_setup;
    int m_kind = -1;
    bool m_loading = false;
    QString m_savedItems;
    QComboBox *m_cmbFields = nullptr;
    QComboBox *m_cmbKeys = nullptr;
    QPushButton *m_pbAdd = nullptr;
    QLabel *m_lblFileds = nullptr;
    std::array<QComboBox *, 8> m_cmbField{};
    std::array<QPushButton *, 8> m_pbDel{};
};
