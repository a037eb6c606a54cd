#pragma once
#include "data/cGroupItems.h"
#include "data/cSubItems.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The edit dialog of one railway line or station: its name, REINS number and REINS name. It changes only the
// item handed in, and only on OK.
class dRailEdit : public QDialog
{
    Q_OBJECT
public:
    explicit dRailEdit(QWidget *parent = nullptr);

    void SetTitle(const QString &title) { m_title = title; }
    void SetLabelName(const QString &label) { m_labelName = label; }
    void SetReinsType(int type) { m_reinsType = type; }

    // 0 after OK (the item holds the new texts), -1 after Cancel (the item is unchanged).
    int ShowDlg(const cGroupItemPtr &item, const cGroupItems &siblings, const QString &defaultNumber);
    int ShowDlg(const cSubItemPtr &item, const cSubItems &siblings, const QString &defaultNumber);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    struct Sibling
    {
        QString name;
        qint32 action;
    };
    struct Texts
    {
        QString name, value, tag;
    };
    int show(Texts &texts, const QList<Sibling> &siblings, const QString &defaultNumber);
    // A line and a station are edited alike: their texts in, and back only on OK.
    template <class Item, class Items>
    int showItem(const Item &item, const Items &siblings, const QString &defaultNumber);
    void cleanName(QLineEdit *box);
    bool checkName();
    bool checkNumber();
    bool checkReinsName();
    bool failEmpty(QLineEdit *box, const QLabel *label);
    void pbOK_Click();
    bool typedNumber() const { return m_reinsType == 0 || m_reinsType == 1; }
    bool typedName() const { return m_reinsType >= 2 && m_reinsType <= 4; }

    QLabel *lbName, *lbReinsNumber, *lbReinsName;
    QLineEdit *txtName, *txtReinsNumber, *txtReinsName;
    QPushButton *pbOK, *pbCancel;

    QString m_title;
    QString m_labelName;
    int m_reinsType = 0;
    QString m_current; // the item's name when the dialog opened
    QList<Sibling> m_siblings;
    QString m_default;
    bool m_checking = false;
    bool m_cleaning = false;
    QLineEdit *m_returning = nullptr; // a refused box the focus is on its way back to
};
