#pragma once
#include <QDialog>

class ISortFindTarget;
class cJudgeItemsPanel;

// The must-fill field settings of one property kind: the fields a registration asks about when they are empty.
class fInfoInputChk : public QDialog
{
public:
    fInfoInputChk();

    void SetSyubetu(int kind) { m_syubetu = kind; }
    int Syubetu() const { return m_syubetu; }
    // Loads the offered fields from the property master's list grid and shows the window modally. A kind outside
    // 0 to 4 opens nothing.
    void ShowDlg(const ISortFindTarget &sourceGrid);
    // The loading of ShowDlg without showing; false for a kind outside 0 to 4.
    bool Load(const ISortFindTarget &sourceGrid);
    cJudgeItemsPanel *Panel() const { return m_panel; }

protected:
    void reject() override;

private:
    int m_syubetu = -1;
    cJudgeItemsPanel *m_panel = nullptr;
};
