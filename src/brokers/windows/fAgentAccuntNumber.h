#pragma once
#include "brokers/cAgentAccounts.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class cGridView;
class cTabOrder;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

// The bank accounts of one broker, modal: list, new, register, delete.
class fAgentAccuntNumber : public QDialog
{
    Q_OBJECT
public:
    // showMode 1 shows the accounts without letting them change. Rights are asked through check.
    fAgentAccuntNumber(qint32 gyosyaNo, int showMode, std::function<bool()> check, QWidget *parent = nullptr);

    void LoadAccountList();
    void pbAdd_Click();
    void pbSave_Click();
    void pbDelete_Click();
    // The double click on a list row.
    void ChooseRow(int row, int col);

    QLineEdit *Field(const QString &name) const;
    QRadioButton *Option(int i) const { return m_opt[i]; }
    QPushButton *Button(const QString &name) const;
    cGridView *List() const { return m_list; }
    QString EditedId() const { return m_editId; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool allowed(const QString &button);
    void showError(const QString &number, const QString &detail);

    qint32 m_gyosyaNo;
    int m_showMode;
    std::function<bool()> m_check;
    QString m_editId;
    // The accounts as the list last read them: an edit's save checks its row is still the one read.
    QList<cAgentAccounts::Account> m_loaded;
    cTabOrder *m_tabOrder = nullptr;
    QGroupBox *m_frame = nullptr;
    cGridView *m_list = nullptr;
    QRadioButton *m_opt[2] = {};
    QPushButton *m_add = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
};
