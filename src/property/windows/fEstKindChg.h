#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// "種別の変更": chooses the kind a property moves to. ShowDlg opens it modally, centred on the screen.
class fEstKindChg : public QDialog
{
    Q_OBJECT
public:
    explicit fEstKindChg(int currentKind, QWidget *parent = nullptr);

    // The chosen kind after OK, -1 after Cancel or the close box.
    static int ShowDlg(int currentKind, QWidget *owner = nullptr);

    int Kind() const { return m_kind; }
    bool Cancelled() const { return m_cancelled; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdOk_Click();
    void cmdCancel_Click();

    int m_kind = 0;
    int m_current = 0;
    bool m_cancelled = true;
    QComboBox *m_combo = nullptr;
};
