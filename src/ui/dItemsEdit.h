#pragma once
#include "data/cSubItems.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name of one entry of an item list when the user adds or renames it. The name must not be empty and
// must differ from the names of the list's other entries that are not marked for deletion; being no file name, it
// may hold any other symbol.
class dItemsEdit : public QDialog
{
    Q_OBJECT
public:
    explicit dItemsEdit(QWidget *parent = nullptr);

    // Modal. Returns true when cancelled (name left as passed), false after OK (name holds the entered text).
    bool ShowDlg(QString &name, const cSubItemsPtr &list, const QString &title);
    // The same on a new dialog.
    static bool Ask(QString &name, const cSubItemsPtr &list, const QString &title, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtNameChange();
    bool txtNameValidate();
    void pbOKClick();
    void pbCancelClick();
    void reject() override;

    QLabel *m_label;
    QLineEdit *m_txtName;
    QPushButton *m_pbOK;
    QPushButton *m_pbCancel;
    QString m_name;
    QString m_originalName;
    cSubItemsPtr m_list;
    QString m_title;
    bool m_cancelled = true;
};
