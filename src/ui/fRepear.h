#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The rename dialog: shows a former name and takes a new one that holds none of the characters file names and
// the program's texts cannot hold.
class fRepear : public QDialog
{
    Q_OBJECT
public:
    explicit fRepear(QWidget *parent = nullptr);
    // Stays in force for later openings; empty keeps the design caption.
    void SetFormCaption(const QString &caption) { m_caption = caption; }
    // Twips, given as text; 0 keeps the design width. Cleared when the dialog closes.
    void SetFormWidth(const QString &twips) { m_width = twips.trimmed().toInt(); }
    // The typed name on "設定", the former name on "閉じる" or the close box.
    QString SubLoad(const QString &strMoto, const QString &strRepear);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();
    void applyWidth();

    QLineEdit *TxMoto = nullptr;
    QLabel *pnlSymbol = nullptr;
    QLineEdit *TxRepear = nullptr;
    QFrame *frmButtom = nullptr;
    QPushButton *pbSet = nullptr;
    QPushButton *ssBack = nullptr;
    QString m_caption;
    qint32 m_width = 0;
    QString m_result;
    int m_designWidth = 0;
};
