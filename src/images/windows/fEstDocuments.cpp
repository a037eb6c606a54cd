#include "images/windows/fEstDocuments.h"

#include "core/AppContext.h"
#include "core/FileCopy.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cLogger.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "core/mShlwVB.h"
#include "images/mEstDocuments.h"
#include "images/windows/fEstDocSelect.h"
#include "outside/cShellExecute.h"
#include "outside/cShellExecuteEx.h"
#include "ui/SysLibForms.h"
#include "ui/ToolBarKeys.h"
#include "ui/cGridView.h"
#include "ui/fFolderMake.h"
#include "ui/fRepear.h"
#include "ui/mMailFolders.h"
#include "ui/mWin32ApiWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kPlacement = 63;
const QString kOn = QStringLiteral("■");
const QString kOff = QStringLiteral("□");

QString Key(const QTreeWidgetItem *node)
{
    return node ? node->data(0, mMail::KeyRole).toString() : QString();
}

std::function<bool(const QString &, const QString &)> &fileHook()
{
    static std::function<bool(const QString &, const QString &)> hook;
    return hook;
}

bool Allowed(const char *operation, const QString &path)
{
    return !fileHook() || fileHook()(QString::fromUtf8(operation), path);
}

cLogger &Log()
{
    return cLogger::Program();
}
} // namespace

void fEstDocuments::SetFileHook(std::function<bool(const QString &, const QString &)> hook)
{
    fileHook() = std::move(hook);
}

fEstDocuments::fEstDocuments(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fEstDocuments"));
    setWindowTitle(QStringLiteral("ファイル管理"));
    setAcceptDrops(true);
    buildWindow();
}

void fEstDocuments::buildWindow()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ssBar"));
    auto tool = [&](const char *id, const QString &caption, auto run) {
        QAction *a = bar->addAction(caption);
        a->setObjectName(QString::fromUtf8(id));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    m_editTools << tool("ID_FileAdd", QStringLiteral("追加(&A)"), [this] { AddFiles(); });
    m_editTools << tool("ID_FileDelete", QStringLiteral("削除(&D)"), [this] {
        if (CountMarkedFiles() == 0) {
            Prompt::MsgBox(QStringLiteral("削除する書類が指定されていません！"), Mb::OKOnly | Mb::Critical,
                           QStringLiteral("書類削除"));
            return;
        }
        DeleteFiles();
    });
    m_editTools << tool("ID_Selected", QStringLiteral("全選択/解除(&I)"), [this] { SelectAll(); });
    m_editTools << tool("ID_Mail", QStringLiteral("メール送信(&M)"), [this] { MailFiles(); });
    tool("ID_Infomation", QStringLiteral("情報表示(&I)"), [this] { ShowFileInformation(); });
    tool("ID_Close", QStringLiteral("閉じる(&C)"), [this] { close(); });
    top->addWidget(bar);

    auto *split = new QSplitter(this);
    split->setObjectName(QStringLiteral("SSSplitter1"));
    auto *left = new QWidget(split);
    left->setObjectName(QStringLiteral("pFolderList"));
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("フォルダリスト"), left);
    title->setObjectName(QStringLiteral("SSPanel1"));
    title->setFrameShape(QFrame::Panel);
    lv->addWidget(title);
    m_tree = new QTreeWidget(left);
    m_tree->setObjectName(QStringLiteral("ssManageTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *n) { nodeExpanded(n); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *n) {
        // The folder is built from the node texts, up from the node to the root.
        if (!n)
            return;
        QStringList parts;
        for (const QTreeWidgetItem *p = n; p; p = p->parent())
            parts.prepend(p->text(0));
        ShowFileList(gAppPath + mEstDocuments::ModeFolder(m_useDocMode) + parts.join(u'/') + u'/');
    });
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_masterCallType == 2)
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("mnu_popup"));
        const bool root = Key(m_tree->currentItem()) == RootKey();
        if (!root) {
            menu.addAction(QStringLiteral("名前の変更"), this, [this] { FolderNameChange(); });
            menu.addSeparator();
        }
        menu.addAction(QStringLiteral("フォルダの作成"), this, [this] { FolderNewMake(); });
        if (!root) {
            menu.addSeparator();
            menu.addAction(QStringLiteral("削除"), this, [this] { FolderDelete(); });
        }
        menu.exec(m_tree->viewport()->mapToGlobal(pos));
    });
    lv->addWidget(m_tree, 1);

    m_list = new cGridView(split);
    m_list->setObjectName(QStringLiteral("VSFlexGrid3"));
    m_list->SetPickList();
    const QList<cGridView::ColumnSpec> columns = {
        {u"選択"_qs, u"選択"_qs, 555, 4},
        {u"アイコン"_qs, u"アイコン"_qs, 900, 4},
        {u"ファイルパス"_qs, QString(), 900, -1, true},
        {u"ファイル名"_qs, u"ファイル名"_qs, 900},
        {u"種類"_qs, u"種類"_qs, 900},
        {u"サイズ"_qs, u"サイズ"_qs, 900},
        {u"更新日時"_qs, u"更新日時"_qs, 900},
    };
    m_list->SetCols(int(columns.size()) + 1);
    m_list->SetRows(1);
    m_list->SetColWidth(0, 0);
    m_list->SetColumns(columns);
    m_list->SetRowHeightMin(300);
    m_list->setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    m_list->setAcceptDrops(true);
    m_list->viewport()->installEventFilter(this);
    // A double click in the selection column only marks: it opens nothing.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() != m_list->LogicalOf(m_list->ColIndex(QStringLiteral("選択"))))
            OpenFile(index.row() + 1);
    });
    split->addWidget(left);
    split->addWidget(m_list);
    split->setStretchFactor(1, 1);
    top->addWidget(split, 1);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stBar"));
    m_folderInfo = new QLabel(m_status);
    m_folderInfo->setObjectName(QStringLiteral("FolderInfo"));
    m_status->addWidget(m_folderInfo, 1);
    top->addWidget(m_status);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        ShowFileList(CurrentFolder());
        Log().InfoOut(QStringLiteral("書類再表示"));
    });
    // The bar's tools stand first on Tab's round, as they stand above the panes; the window opens on the tree.
    ToolBarKeys::Install({bar});
    m_tree->setFocus();
    setMinimumSize(1000, 700);
}

QString fEstDocuments::RootKey() const
{
    return mEstDocuments::DocumentRoot(m_useDocMode, m_docNumberText);
}

QString fEstDocuments::CurrentFolder() const
{
    const QString key = Key(m_tree->currentItem());
    return key.isEmpty() ? RootKey() : key;
}

QString fEstDocuments::FolderInfo() const
{
    return m_folderInfo->text();
}

// ---------------------------------------------------------------------------------------------------------------
// Opening and closing

bool fEstDocuments::sub_load()
{
    Form_Load();
    exec();
    unload();
    return m_mailSent;
}

void fEstDocuments::Form_Load()
{
    SysLib::RestoreFormPosition(this, kPlacement, 1000, 700);
    m_mailSent = false;
    m_unloaded = false;
    const bool rootMade = mEstDocuments::EnsureDocumentFolder(m_useDocMode, m_docNumberText);
    if (!rootMade)
        showError(QStringLiteral("エラー情報"), 75, QStringLiteral("フォルダを作成できません。"));
    // Without its folder the root lists nothing; that was said once already.
    m_quietListing = !rootMade;
    BuildFolderTree(RootKey());
    ShowFileList(QString());
    m_quietListing = false;
    if (m_masterCallType == 2) {
        for (QAction *a : m_editTools)
            a->setVisible(false);
        m_list->SetColHidden(m_list->ColIndex(QStringLiteral("選択")), true);
    } else {
        cPrivateProfile ini;
        ini.SetFileName(SysFile::SysDatFile());
        ini.SetSectionName(QStringLiteral("FileManageFolder"));
        ini.SetKeyName(m_useDocMode == 1 ? QStringLiteral("AgentFileManager") : QStringLiteral("FileManager"));
        m_lastAddFolder = ini.GetString();
        m_selectAllState = false;
    }
    m_timer->stop();
}

void fEstDocuments::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
}

void fEstDocuments::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    SysLib::SaveFormPosition(this, kPlacement);
    if (m_masterCallType != 2) {
        cPrivateProfile ini;
        ini.SetFileName(SysFile::SysDatFile());
        ini.SetSectionName(QStringLiteral("FileManageFolder"));
        ini.SetKeyName(m_useDocMode == 1 ? QStringLiteral("AgentFileManager") : QStringLiteral("FileManager"));
        ini.SetString(m_lastAddFolder);
    }
}

void fEstDocuments::showError(const QString &title, long number, const QString &description)
{
    Prompt::MsgBox(QStringLiteral("ErrNumber：") + QString::number(number) + QStringLiteral("\r\nErrDescription：") +
                       description,
                   Mb::OKOnly | Mb::Critical, title);
}

// ---------------------------------------------------------------------------------------------------------------
// The folder tree

void fEstDocuments::BuildFolderTree(const QString &selectKey)
{
    m_tree->clear();
    QTreeWidgetItem *root = mMail::AddNode(m_tree, nullptr, RootKey(), m_docNumberText, QStringLiteral("FOLDER"),
                                           QStringLiteral("OPEN_FOLDER"));
    m_tree->expandItem(root);
    nodeExpanded(root);
    if (QTreeWidgetItem *n = mMail::FindNode(m_tree, selectKey)) {
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(n);
    }
}

void fEstDocuments::nodeExpanded(QTreeWidgetItem *node)
{
    if (!node || node->childCount() > 0 || node->data(0, Qt::UserRole + 10).toBool())
        return;
    cWaitCursor wait;
    // A folder that cannot be listed is told once.
    if (ManageLoadSubFolders(node))
        ShowFileList(Key(node));
}

void fEstDocuments::listingError(const TvError &e)
{
    if (!m_quietListing)
        showError(QStringLiteral("エラー情報"), e.Number(), e.Description());
}

bool fEstDocuments::ManageLoadSubFolders(QTreeWidgetItem *parent)
{
    const QString key = Key(parent);
    QStringList names;
    if (!Err::Catch([&] { names = mEstDocuments::SubFolderNames(key); }, [this](const TvError &e) { listingError(e); }))
        return false;
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        QTreeWidgetItem *child = mMail::AddNode(m_tree, parent, key + name + u'/', name, QStringLiteral("FOLDER"),
                                                QStringLiteral("OPEN_FOLDER"));
        child->setChildIndicatorPolicy(mMail::HasSubFolders(key + name + u'/')
                                           ? QTreeWidgetItem::ShowIndicator
                                           : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    parent->setData(0, Qt::UserRole + 10, true);
    return true;
}

void fEstDocuments::FolderNewMake()
{
    fFolderMake dlg(this);
    dlg.SetFolderNumber(m_docNumberText + u'/');
    dlg.SetFolderName(CurrentFolder());
    dlg.SetLoadMode(1);
    dlg.SetCallFormMode(1);
    dlg.SetUseDocMode(m_useDocMode);
    dlg.SetMakeFolder(false);
    dlg.exec();
    const QString key = CurrentFolder();
    BuildFolderTree(RootKey());
    mMail::ExpandFolderPath(m_tree, key.mid(RootKey().size()), RootKey());
    if (dlg.MakeFolder())
        mMail::AddFolderNodes(m_tree, m_tree->currentItem());
}

void fEstDocuments::FolderNameChange()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node || Key(node) == RootKey())
        return;
    const QString oldKey = Key(node);
    const QString oldName = mEstDocuments::LastPathElement(oldKey);
    fRepear dlg(this);
    dlg.SetFormCaption(QStringLiteral("フォルダ名変更"));
    const QString newName = dlg.SubLoad(oldName, oldName).trimmed();
    if (newName.isEmpty() || newName == oldName)
        return;
    cWaitCursor wait;
    const QString newKey = mEstDocuments::RenamedKey(oldKey, newName);
    QDir dir;
    if (QFileInfo::exists(newKey.chopped(1)) || !dir.rename(oldKey.chopped(1), newKey.chopped(1))) {
        showError(QStringLiteral("フォルダ名称変更エラー"), 58, QStringLiteral("フォルダ名を変更できません。"));
        return;
    }
    node->setText(0, newName);
    node->setData(0, mMail::KeyRole, newKey);
    std::function<void(QTreeWidgetItem *)> rekey = [&](QTreeWidgetItem *n) {
        for (int i = 0; i < n->childCount(); ++i) {
            QTreeWidgetItem *c = n->child(i);
            c->setData(0, mMail::KeyRole, mEstDocuments::ReplaceKeyPrefix(Key(c), oldKey, newKey));
            rekey(c);
        }
    };
    rekey(node);
    // The list names the files by path: list the folder again, so none names the old one.
    ShowFileList(CurrentFolder());
}

void fEstDocuments::FolderDelete()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node || Key(node) == RootKey())
        return;
    if (Prompt::MsgBox(
            QStringLiteral("選択したフォルダを削除するとその中の書類データも復元できなくなります。\r\n削除しますか？"),
            Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("フォルダ削除確認")) != Mb::Yes)
        return;
    const cDocNeighbours &n = DocNeighbours();
    if (!n.ShowPasswordInput || n.ShowPasswordInput(0) != -1)
        return;
    const QString folder = Key(node).chopped(1);
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively()) {
        showError(QStringLiteral("フォルダ削除エラー"), 75, QStringLiteral("フォルダを削除できません。"));
        return;
    }
    delete node;
    QTreeWidgetItem *root = m_tree->topLevelItem(0);
    {
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(root);
    }
    ShowFileList(QString());
}

// ---------------------------------------------------------------------------------------------------------------
// The file list

void fEstDocuments::CacheFileIcon(const QString &path)
{
    const QString key = mEstDocuments::IconKey(path);
    if (m_icons.contains(key))
        return;
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        mWin32Api::DrawFileIcon(p, path, 1, 0, 0);
    }
    m_icons.insert(key, picture);
    m_iconOrder << key;
}

void fEstDocuments::ShowFileList(const QString &folderArg)
{
    m_list->SetRows(1);
    const QString folder = mShlwVB::AddBackslash(folderArg.isEmpty() ? RootKey() : folderArg);
    QStringList names;
    if (!Err::Catch([&] { names = mEstDocuments::FileNames(folder); }, [this](const TvError &e) { listingError(e); }))
        return;
    if (names.isEmpty())
        return;
    static const QMimeDatabase types;
    m_list->SetRedraw(false);
    m_list->SetRows(int(names.size()) + 1);
    for (int r = 0; r < names.size(); ++r) {
        const QString path = folder + names[r];
        CacheFileIcon(path);
        const QFileInfo f(path);
        const int row = r + 1;
        m_list->SetRowHeight(row, 300);
        m_list->SetCellPicture(row, 2, m_icons.value(mEstDocuments::IconKey(path)));
        m_list->SetTextMatrix(row, 1, kOff);
        m_list->SetTextMatrix(row, 3, path);
        m_list->SetTextMatrix(row, 4, names[r]);
        if (f.exists()) {
            m_list->SetTextMatrix(row, 5, types.mimeTypeForFile(f).comment());
            m_list->SetTextMatrix(row, 6, mEstDocuments::SizeText(f.size()));
            m_list->SetTextMatrix(row, 7, mEstDocuments::DateText(f.lastModified()));
        }
    }
    for (int c : {2, 4, 5, 6, 7})
        m_list->AutoSizeCol(c);
    m_list->SetRedraw(true);
    showFolderInfo();
}

void fEstDocuments::showFolderInfo()
{
    Err::Catch(
        [this] { m_folderInfo->setText(mEstDocuments::FolderInfoText(mEstDocuments::GetFolderTotals(RootKey()))); },
        [this](const TvError &e) { listingError(e); });
}

int fEstDocuments::CountMarkedFiles() const
{
    int n = 0;
    for (int r = 1; r < m_list->Rows(); ++r)
        n += m_list->TextMatrix(r, 1) == kOn ? 1 : 0;
    return n;
}

QStringList fEstDocuments::CollectMarkedFilePaths() const
{
    QStringList paths;
    for (int r = 1; r < m_list->Rows(); ++r)
        if (m_list->TextMatrix(r, 1) == kOn && !m_list->TextMatrix(r, 3).isEmpty())
            paths << m_list->TextMatrix(r, 3);
    return paths;
}

QString fEstDocuments::CurrentFilePath() const
{
    const int r = m_list->Row();
    return r >= 1 && r < m_list->Rows() ? m_list->TextMatrix(r, 3) : QString();
}

void fEstDocuments::SelectAll()
{
    m_selectAllState = !m_selectAllState;
    m_list->SetRedraw(false);
    for (int r = 1; r < m_list->Rows(); ++r)
        m_list->SetTextMatrix(r, 1, m_selectAllState ? kOn : kOff);
    m_list->SetRedraw(true);
}

void fEstDocuments::ToggleRows(int first, int last)
{
    if (first > last)
        std::swap(first, last);
    first = qMax(first, 1);
    for (int r = first; r <= last && r < m_list->Rows(); ++r)
        m_list->SetTextMatrix(r, 1, m_list->TextMatrix(r, 1) == kOn ? kOff : kOn);
}

bool fEstDocuments::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && m_masterCallType != 2 &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto *m = static_cast<QMouseEvent *>(event);
        const QModelIndex at = m_list->indexAt(m->position().toPoint());
        const int row = at.isValid() ? at.row() + 1 : 0;
        const bool selectColumn = at.isValid() && at.column() == m_list->LogicalOf(1);
        if (event->type() == QEvent::MouseButtonPress) {
            if (m->button() == Qt::RightButton) {
                const bool rows = m_list->Rows() > 1;
                const bool marked = rows && CountMarkedFiles() > 0;
                QMenu menu(this);
                menu.setObjectName(QStringLiteral("popDesignatedFile"));
                menu.addAction(QStringLiteral("追加"), this, [this] { AddFiles(); });
                // The separators come and go with the items they part.
                if (rows)
                    menu.addSeparator();
                if (marked) {
                    menu.addAction(QStringLiteral("削除"), this, [this] { DeleteFiles(); });
                    menu.addSeparator();
                }
                if (rows) {
                    QMenu *select = menu.addMenu(QStringLiteral("選択"));
                    select->addAction(QStringLiteral("全選択/解除"), this, [this] { SelectAll(); });
                    menu.addSeparator();
                    menu.addAction(QStringLiteral("情報表示"), this, [this] { ShowFileInformation(); });
                }
                if (marked) {
                    menu.addSeparator();
                    menu.addAction(QStringLiteral("送る"), this, [this] { MailFiles(); });
                }
                menu.exec(m->globalPosition().toPoint());
                return true;
            }
            m_anchorRow = row;
        } else if (row > 0 && selectColumn) {
            ToggleRows(m_anchorRow, row);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void fEstDocuments::OpenFile(int row)
{
    if (row < 1 || row >= m_list->Rows())
        return;
    const QString path = m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("ファイルパス")));
    if (!Allowed("open", path))
        return;
    cShellExecute shell;
    shell.Execute(0, 2, path, {}, 1);
}

void fEstDocuments::ShowFileInformation()
{
    const QString path = CurrentFilePath();
    if (path.isEmpty())
        return;
    cShellExecuteEx shell;
    shell.SetOperation(4);
    shell.SetPathFolder(path);
    shell.Execute();
}

// ---------------------------------------------------------------------------------------------------------------
// Adding and deleting

bool fEstDocuments::copyChosen(const QString &source, const QString &name, const QString &target, bool log)
{
    if (!QFileInfo(source).isFile())
        return false;
    const QString to = target + name;
    auto copy = [&](const QString &from, const QString &dest) {
        if (!QFileInfo(from).isFile())
            return;
        QFile::remove(dest);
        // The copy is the program's own file: none of the outside file's mode bits come with it.
        if (!Allowed("copy", dest) || !FileCopy::CopyAsNew(from, dest))
            Err::Raise(75, QStringLiteral("ファイルをコピーできません：") + dest);
        if (log)
            Log().InfoOut(QStringLiteral("ファイルコピー成功"));
    };
    if (!QFileInfo::exists(to)) {
        copy(source, to);
        return true;
    }
    if (log) {
        Log().InfoOut(QStringLiteral("重複チェック---＞有り"));
        Log().InfoOut(QStringLiteral("ファイル名抜き出し：") + name);
    }
    fEstDocSelect dlg(this);
    dlg.SetAddFilePath(source);
    dlg.SetOldFilePath(to);
    QString newName = name;
    short mode = 0;
    if (dlg.sub_load(newName, mode, target) == -1)
        return true;
    if (mode == 1) {
        copy(source, target + newName);
    } else if (mode == 2) {
        if (QFileInfo::exists(to)) {
            QFile::remove(to);
            if (log)
                Log().InfoOut(QStringLiteral("保存先のファイルを一度削除"));
        }
        copy(source, to);
    }
    return true;
}

void fEstDocuments::TellPassedOver(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    Prompt::MsgBox(QStringLiteral("次のものはファイルではないため、追加しませんでした。\r\n") +
                       paths.join(QStringLiteral("\r\n")),
                   Mb::OKOnly | Mb::Exclamation, QStringLiteral("書類追加"));
}

void fEstDocuments::AddFiles()
{
    const QString start = m_lastAddFolder.isEmpty() ? gAppPath + QStringLiteral("B_Temp/") : m_lastAddFolder;
    const QStringList chosen =
        Prompt::Get()->ChooseOpenFiles(QStringLiteral("ファイルの追加"), start, QStringLiteral("すべてのファイル|*.*"));
    if (chosen.isEmpty())
        return;
    mEstDocuments::EnsureDocumentFolder(m_useDocMode, m_docNumberText);
    const QString target = CurrentFolder();
    cWaitCursor wait;
    QStringList passedOver;
    Err::Catch(
        [&] {
            for (const QString &path : chosen)
                if (!copyChosen(path, mShlwVB::StripPath(path), target, false))
                    passedOver << path;
        },
        [&](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNo: ") + QString::number(e.Number()) +
                               QStringLiteral("\r\nErrDescription: ") + e.Description(),
                           Mb::OKOnly | Mb::Critical, QStringLiteral("エラー情報"));
        });
    TellPassedOver(passedOver);
    m_lastAddFolder = mShlwVB::FindPathName(chosen.first(), true);
    ShowFileList(target);
}

void fEstDocuments::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void fEstDocuments::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &u : event->mimeData()->urls())
        if (u.isLocalFile())
            paths << u.toLocalFile();
    event->acceptProposedAction();
    AddDroppedFiles(paths);
}

void fEstDocuments::AddDroppedFiles(const QStringList &paths)
{
    // A window that only browses keeps the folder as it is.
    if (m_masterCallType == 2 || paths.isEmpty())
        return;
    setEnabled(false);
    cWaitCursor wait;
    Log().InfoOut(QStringLiteral("DragDrop---Start---"));
    mEstDocuments::EnsureDocumentFolder(m_useDocMode, m_docNumberText);
    const QString target = CurrentFolder();
    QStringList passedOver;
    Err::Catch(
        [&] {
            for (const QString &path : paths) {
                Log().InfoOut(QStringLiteral("ファイル名設定：") + path);
                if (!copyChosen(path, mShlwVB::StripPath(path), target, true))
                    passedOver << path;
            }
        },
        [&](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNo: ") + QString::number(e.Number()) +
                               QStringLiteral("\r\nErrDescription: ") + e.Description(),
                           Mb::OKOnly | Mb::Critical, QStringLiteral("エラー情報"));
        });
    m_timer->start();
    setEnabled(true);
    TellPassedOver(passedOver);
}

void fEstDocuments::DeleteFiles()
{
    const QString folder = CurrentFolder();
    const int n = CountMarkedFiles();
    if (n == 0)
        return;
    if (Prompt::MsgBox(QString::number(n) + QStringLiteral("件のファイルを削除します。\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("書類削除")) != Mb::Yes)
        return;
    for (const QString &path : CollectMarkedFilePaths()) {
        if (!QFileInfo::exists(path))
            continue;
        QFile f(path);
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        if (!Allowed("delete", path) || !f.remove()) {
            Prompt::MsgBox(QStringLiteral("ErrNo: 75\r\nErrDescription: ") + path, Mb::OKOnly | Mb::Critical,
                           QStringLiteral("エラー情報"));
            break;
        }
    }
    showFolderInfo();
    ShowFileList(folder);
}

// ---------------------------------------------------------------------------------------------------------------
// Mailing

void fEstDocuments::MailFiles()
{
    cWaitCursor wait;
    setEnabled(false);
    const QStringList paths = CollectMarkedFilePaths();
    const bool broker = m_useDocMode == 1;
    auto done = qScopeGuard([this] { setEnabled(true); });
    if (broker && m_mailToAddress.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("業者のメールアドレスが設定されていません"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("メール送信"));
        return;
    }
    const cDocNeighbours &n = DocNeighbours();
    QString subject, body;
    if (n.ChooseTemplateAndSign)
        n.ChooseTemplateAndSign(subject, body);
    // Only a mail the mail program took is recorded.
    if (gOutlookMode > 1)
        return;
    const QString to = broker ? m_mailToAddress : QString();
    const QString toName = broker ? m_mailToName : QString();
    // The program's wiring hands the mail to the mail program of gOutlookMode.
    const bool taken = n.SendMail && n.SendMail(to, toName, subject, body, paths);
    QDir::setCurrent(gAppPath);
    if (!taken)
        return;
    m_mailSent = true;
    if (broker)
        Err::Catch([&] { mEstDocuments::UpdateBrokerMailDate(qint32(m_docNumberText.toLong())); },
                   [&](const TvError &e) {
                       Prompt::MsgBox(QStringLiteral("ErrNumber:") + QString::number(e.Number()) +
                                          QStringLiteral("\r\nErrDescription:") + e.Description(),
                                      Mb::OKOnly | Mb::Critical, QStringLiteral("業者メール送信日更新"));
                   });
}
