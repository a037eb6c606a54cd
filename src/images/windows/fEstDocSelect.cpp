#include "images/windows/fEstDocSelect.h"

#include "core/Prompt.h"
#include "core/VbCompat.h"
#include "core/mShlwVB.h"
#include "images/mDocSelect.h"
#include "ui/ButtonKeys.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char *const kNameDesign = "ファイル名：XXXXXXX.jpg";
const char *const kInfoDesign = "ファイルサイズ：XXXbyte　更新日：YYYY年MM月DD日 Time";
} // namespace

fEstDocSelect::fEstDocSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fEstDocSelect"));
    setWindowTitle(QStringLiteral("重複ファイル判定"));
    auto *top = new QVBoxLayout(this);
    auto *explain = new QLabel(
        QStringLiteral("登録しようとしているファイルは既にフォルダに保存されています。登録する条件を選んでください。"),
        this);
    explain->setObjectName(QStringLiteral("Label1"));
    explain->setWordWrap(true);
    top->addWidget(explain);
    const char *heads[2] = {"保存するﾌｧｲﾙ", "見つかったﾌｧｲﾙ"};
    for (int i = 0; i < 2; ++i) {
        auto *head = new QLabel(QString::fromUtf8(heads[i]), this);
        head->setObjectName(QStringLiteral("Label%1").arg(i + 2));
        top->addWidget(head);
        m_name[i] = new QLabel(QString::fromUtf8(kNameDesign), this);
        m_name[i]->setObjectName(QStringLiteral("lblFileName%1").arg(i + 1));
        m_info[i] = new QLabel(QString::fromUtf8(kInfoDesign), this);
        m_info[i]->setObjectName(QStringLiteral("lblInfo%1").arg(i + 1));
        top->addWidget(m_name[i]);
        top->addWidget(m_info[i]);
    }
    auto *frame = new QGroupBox(QStringLiteral("保存モード"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *modes = new QVBoxLayout(frame);
    const char *captions[3] = {"読み飛ばし", "名前を付けて保存", "上書き保存"};
    for (int i = 0; i < 3; ++i) {
        m_mode[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        m_mode[i]->setObjectName(QStringLiteral("optMode(%1)").arg(i));
        connect(m_mode[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
        modes->addWidget(m_mode[i]);
    }
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("ﾌｧｲﾙ名："), frame));
    m_newNameBox = new QLineEdit(frame);
    m_newNameBox->setObjectName(QStringLiteral("txtFileName"));
    m_newNameBox->setAccessibleName(QStringLiteral("ﾌｧｲﾙ名"));
    nameRow->addWidget(m_newNameBox, 1);
    modes->addLayout(nameRow);
    top->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("pbOK"));
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { pbCancel_Click(); });
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    resize(480, 360);
    // Enter presses the button that has the focus; the dialog names no default.
    ButtonKeys::FocusOnly(this);
}

short fEstDocSelect::sub_load(QString &fileName, short &mode, const QString &saveFolder)
{
    m_fileName = fileName;
    m_saveFolder = saveFolder;
    m_result = 0;
    InitializeDialog();
    ShowFileInfo();
    m_folderFiles = mDocSelect::FolderFileNames(m_saveFolder);
    ProposeNewFileName();
    // Closing through the frame cancels, as キャンセル does.
    if (exec() != QDialog::Accepted)
        m_result = -1;
    mode = m_saveMode;
    if (m_result == 0 && m_saveMode == 1)
        fileName = m_newName.trimmed();
    return m_result;
}

void fEstDocSelect::InitializeDialog()
{
    m_saveMode = 0;
    m_mode[0]->setChecked(true);
    m_newNameBox->setEnabled(false);
}

void fEstDocSelect::showInfo(const QString &path, QLabel *name, QLabel *info)
{
    const QFileInfo f(path);
    if (path.isEmpty() || !f.isFile())
        return;
    info->setText(mDocSelect::FileInfoText(f.size(), Vb::CStr(QVariant(f.lastModified()))));
    name->setText(QStringLiteral("ﾌｧｲﾙ名：") + mShlwVB::StripPath(path));
}

void fEstDocSelect::ShowFileInfo()
{
    showInfo(m_addFilePath, m_name[0], m_info[0]);
    showInfo(m_oldFilePath, m_name[1], m_info[1]);
}

void fEstDocSelect::ProposeNewFileName()
{
    m_newNameBox->setText(mDocSelect::ProposeNewFileName(m_fileName, m_folderFiles));
}

void fEstDocSelect::optMode_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    m_saveMode = short(index);
    m_mode[index]->setChecked(true);
    m_newNameBox->setEnabled(index == 1);
}

short fEstDocSelect::CheckNewFileName()
{
    // A blank name is an empty one: the proposal comes back.
    if (m_newNameBox->text().trimmed().isEmpty())
        ProposeNewFileName();
    if (m_saveMode != 1)
        return 0;
    const mDocSelect::NameCheck check =
        mDocSelect::CheckNewFileName(m_newNameBox->text(), m_saveFolder, m_fileName, m_folderFiles);
    if (check == mDocSelect::NameCheck::Passes)
        return 0;
    Prompt::MsgBox(mDocSelect::NameCheckMessage(check), Mb::OKOnly | Mb::Critical,
                   QStringLiteral("使用不可ファイル名"));
    m_newNameBox->setFocus(Qt::OtherFocusReason);
    return -1;
}

void fEstDocSelect::pbOK_Click()
{
    if (CheckNewFileName() != 0)
        return;
    m_newName = m_newNameBox->text();
    accept();
}

void fEstDocSelect::pbCancel_Click()
{
    m_result = -1;
    reject();
}
