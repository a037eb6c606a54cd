#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "バージョン情報": the system name and version, the program name, the user and computer, the program folder and
// the maker's links. A double click on the icon mails the main database to the maker's support.
class fSysVer : public QDialog
{
    Q_OBJECT
public:
    explicit fSysVer(QWidget *parent = nullptr);
    // Shows the window modal and returns when it has closed.
    static void ShowInformation();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetupWindow();
    void OpenWebPage(const QString &address);
    void SetLinkCursor(QLabel *link);
    void SendDatabaseToSupport();

    QLabel *imgIcon = nullptr;
    QLabel *lbSystemName = nullptr;
    QLabel *lbProgramName = nullptr;
    QListWidget *lstMessage = nullptr;
    QLabel *lbTavroURL = nullptr;
    QLabel *lbMakerURL = nullptr;
    QPushButton *pbOK = nullptr;
};
