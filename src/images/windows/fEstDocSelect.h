#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QRadioButton;

// "重複ファイル判定": asked once for each incoming file whose name the folder already holds. The user skips it
// (mode 0), saves it under another name (1, the proposal checked before it is taken) or overwrites (2).
class fEstDocSelect : public QDialog
{
public:
    explicit fEstDocSelect(QWidget *parent = nullptr);

    // The two files shown, set before sub_load; the broker master sets neither.
    void SetAddFilePath(const QString &path) { m_addFilePath = path; }
    void SetOldFilePath(const QString &path) { m_oldFilePath = path; }
    // Modal. -1 when cancelled (キャンセル or the frame), else 0; mode the save mode chosen; fileName, for mode 1,
    // the accepted name without outer blanks.
    short sub_load(QString &fileName, short &mode, const QString &saveFolder);

    void pbOK_Click();
    void pbCancel_Click();
    void optMode_Click(int index);

private:
    void InitializeDialog();
    void ShowFileInfo();
    void ProposeNewFileName();
    short CheckNewFileName();
    void showInfo(const QString &path, QLabel *name, QLabel *info);

    QString m_addFilePath, m_oldFilePath;
    QString m_fileName, m_saveFolder, m_newName;
    short m_saveMode = 0;
    short m_result = 0;
    QStringList m_folderFiles;
    QLabel *m_name[2] = {};
    QLabel *m_info[2] = {};
    QRadioButton *m_mode[3] = {};
    QLineEdit *m_newNameBox = nullptr;
};
