#include "ui/fFolderMake.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/cWaitCursor.h"
#include "core/mShlwVB.h"
#include "data/mShellTvFormat.h"
#include "ui/cTabOrder.h"
#include "ui/mMailFolders.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

fFolderMake::fFolderMake(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fFolderMake"));
    setWindowTitle(QStringLiteral("新しいフォルダの作成"));
    txtFolderName = new QLineEdit(this);
    txtFolderName->setObjectName(QStringLiteral("txtFolderName"));
    txtFolderName->setMaxLength(25);
    lblNewFolder = new QLabel(QStringLiteral("新しくフォルダを作成する場所"), this);
    lblNewFolder->setObjectName(QStringLiteral("lblNewFolder"));
    ssTree = new QTreeWidget(this);
    ssTree->setObjectName(QStringLiteral("ssTree"));
    ssTree->setHeaderHidden(true);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbOK->setAutoDefault(false);
    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    auto *lay = new QVBoxLayout(this);
    lay->setSpacing(2);
    lay->addWidget(txtFolderName);
    lay->addWidget(lblNewFolder);
    lay->addWidget(ssTree, 1);
    lay->addSpacing(5);
    lay->addLayout(buttons);
    resize(300, 360);

    connect(ssTree, &QTreeWidget::itemExpanded, this, &fFolderMake::nodeExpanded);
    connect(pbOK, &QPushButton::clicked, this, &fFolderMake::okClicked);
    connect(pbCancel, &QPushButton::clicked, this, [this] {
        m_makeFolder = false;
        m_moveFolder.clear();
        reject();
    });
}

fFolderMake::~fFolderMake() = default;

int fFolderMake::exec()
{
    m_makeFolder = false;
    m_moveFolder.clear();
    SetTabOrder();
    LoadFolderTree();
    const int r = QDialog::exec();
    delete mTabOrder;
    mTabOrder = nullptr;
    return r;
}

void fFolderMake::SetTabOrder()
{
    delete mTabOrder;
    mTabOrder = new cTabOrder(this);
    mTabOrder->SetTargetForm(this);
    mTabOrder->DisableTabs();
    mTabOrder->SetTab(txtFolderName);
    mTabOrder->SetTab(pbOK);
    mTabOrder->SetTab(pbCancel);
}

QString fFolderMake::rootKey() const
{
    if (m_callFormMode == 1)
        return mShlwVB::AddBackslash(gAppPath + m_baseFolder + m_folderNumber);
    return mShlwVB::AddBackslash(gAppPath + m_mailFolder);
}

void fFolderMake::LoadFolderTree()
{
    if (m_loadMode == 2) {
        lblNewFolder->setText(m_labelCaption.isEmpty() ? QStringLiteral("メールの移動先") : m_labelCaption);
        setWindowTitle(m_formCaption.isEmpty() ? QStringLiteral("フォルダ移動") : m_formCaption);
        txtFolderName->hide();
    } else {
        lblNewFolder->setText(QStringLiteral("新しくフォルダを作成する場所"));
        setWindowTitle(QStringLiteral("新しいフォルダの作成"));
        txtFolderName->show();
    }
    ssTree->clear();
    if (m_callFormMode == 1)
        m_baseFolder = m_useDocMode == 1 ? QStringLiteral("B_Agent/") : QStringLiteral("B_FileManager/");
    const QString root = rootKey();
    QString text = QStringLiteral("メールBox");
    if (m_callFormMode == 1)
        text = QString(m_folderNumber).remove(u'/').remove(u'\\');
    QTreeWidgetItem *node =
        mMail::AddNode(ssTree, nullptr, root, text, QStringLiteral("FOLDER"), QStringLiteral("OPEN_FOLDER"));
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    node->setExpanded(true);
    QString relative = m_folderName;
    if (relative.startsWith(root))
        relative = relative.mid(root.size());
    else
        relative.replace(root, QString());
    mMail::ExpandFolderPath(ssTree, relative, root);
    if (QTreeWidgetItem *sel = mMail::FindNode(ssTree, mShlwVB::AddBackslash(root + relative)))
        ssTree->setCurrentItem(sel);
    else if (relative.isEmpty())
        ssTree->setCurrentItem(node);
}

void fFolderMake::nodeExpanded(QTreeWidgetItem *node)
{
    if (node->childCount() > 0)
        return;
    const cWaitCursor wait;
    mMail::AddFolderNodes(ssTree, node);
    if (node->childCount() == 0)
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void fFolderMake::okClicked()
{
    QTreeWidgetItem *selected = ssTree->currentItem();
    if (m_loadMode == 1) {
        QString name = txtFolderName->text();
        while (name.startsWith(u' '))
            name.remove(0, 1);
        while (name.endsWith(u' '))
            name.chop(1);
        if (name.isEmpty()) {
            Prompt::MsgBox(QStringLiteral("作成するフォルダ名を入力してください。"), Mb::Exclamation,
                           QStringLiteral("フォルダ名未入力"));
            return;
        }
        if (mShellTv::ReplaceFileNameChars(name, QStringLiteral(" ")) != name) {
            Prompt::MsgBox(QStringLiteral("フォルダ名に使用できない記号が含まれています。\n/\\*<>$,:?|'[]!#()\""),
                           Mb::Critical, QStringLiteral("フォルダ名使用不可"));
            return;
        }
        if (!selected)
            return;
        const QString path = selected->data(0, mMail::KeyRole).toString() + name + u'/';
        if (QFileInfo(path).isDir()) {
            Prompt::MsgBox(QStringLiteral("既に同じフォルダが存在します。\n違う名前に変更してください。"),
                           Mb::Exclamation, QStringLiteral("フォルダ同一名称"));
            return;
        }
        // A file of that name, missing rights or a missing parent: said, and the dialog stays for another name.
        if (!QDir().mkdir(path)) {
            Prompt::MsgBox(QStringLiteral("フォルダを作成できませんでした。\n") + QDir::toNativeSeparators(path),
                           Mb::Critical, QStringLiteral("フォルダ作成失敗"));
            return;
        }
        m_makeFolder = true;
        accept();
    } else if (m_loadMode == 2) {
        if (!selected)
            return;
        const QString key = selected->data(0, mMail::KeyRole).toString();
        if (key == rootKey()) {
            Prompt::MsgBox(QStringLiteral("メールBoxには移動できません。"), Mb::Exclamation,
                           QStringLiteral("移動不可"));
            return;
        }
        m_moveFolder = mShlwVB::AddBackslash(key);
        accept();
    }
}
