/*
 * Builds a folder tree from the disk one level at a time. AddFolderNodes lists the folders
 * directly below a node and asks for an expander where deeper ones exist; ExpandFolderPath expands
 * node by node and looks up the next key in the tree, so it relies on the tree's expand handling
 * having added the children by then. Lookups compare keys exactly, so the closing '/' must be kept
 * wherever a key is built.
 */
#include "ui/mMailFolders.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStyle>
#include <QTreeWidget>

namespace mMail {

namespace {
QString withSlash(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

QTreeWidgetItem *findIn(QTreeWidgetItem *item, const QString &key)
{
    if (item->data(0, KeyRole).toString() == key)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem *hit = findIn(item->child(i), key))
            return hit;
    return nullptr;
}
} // namespace

QString PictureOf(const QString &folderName)
{
    if (folderName == QStringLiteral("削除済"))
        return QStringLiteral("DUSTBOX");
    if (folderName == QStringLiteral("迷惑メール"))
        return QStringLiteral("TROUBLE");
    if (folderName == QStringLiteral("未送信フォルダ"))
        return QStringLiteral("NON_SEND");
    if (folderName == QStringLiteral("送信済フォルダ"))
        return QStringLiteral("SEND");
    if (folderName == QStringLiteral("受信フォルダ"))
        return QStringLiteral("RCV_FOLDER");
    return QStringLiteral("FOLDER");
}

QString ExpandedPictureOf(const QString &folderName)
{
    // Only the plain FOLDER has an open picture of its own; 受信フォルダ, for instance, gives RCV_FOLDER
    // for both states.
    const QString first = PictureOf(folderName);
    return first == QStringLiteral("FOLDER") ? QStringLiteral("OPEN_FOLDER") : first;
}

QIcon FolderIcon(const QString &picture)
{
    QStyle *s = QApplication::style();
    if (picture == QStringLiteral("DUSTBOX"))
        return s->standardIcon(QStyle::SP_TrashIcon);
    if (picture == QStringLiteral("TROUBLE"))
        return s->standardIcon(QStyle::SP_MessageBoxWarning);
    if (picture == QStringLiteral("SEND") || picture == QStringLiteral("NON_SEND"))
        return s->standardIcon(QStyle::SP_ArrowForward);
    if (picture == QStringLiteral("RCV_FOLDER") || picture == QStringLiteral("NON_READ"))
        return s->standardIcon(QStyle::SP_ArrowBack);
    if (picture == QStringLiteral("OPEN_FOLDER"))
        return s->standardIcon(QStyle::SP_DirOpenIcon);
    return s->standardIcon(QStyle::SP_DirClosedIcon);
}

QTreeWidgetItem *AddNode(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &key, const QString &text,
                         const QString &picture, const QString &expandedPicture)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    item->setData(0, PictureRole, picture);
    item->setData(0, ExpandedPictureRole, expandedPicture);
    QIcon icon = FolderIcon(picture);
    // Qt draws the On state of a tree item's icon while the item is expanded, so one icon carries
    // both pictures and nothing has to swap them.
    icon.addPixmap(FolderIcon(expandedPicture).pixmap(16, 16), QIcon::Normal, QIcon::On);
    item->setIcon(0, icon);
    return item;
}

bool HasSubFolders(const QString &folder)
{
    return !QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted).isEmpty();
}

void AddFolderNodes(QTreeWidget *tree, QTreeWidgetItem *node)
{
    if (!tree || !node)
        return;
    const QString base = withSlash(node->data(0, KeyRole).toString());
    const QStringList names = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QString &name : names) {
        if (name == QStringLiteral("tmp"))
            continue;
        const QString key = base + name + u'/';
        // A folder the tree already holds (loaded when its parent was expanded) keeps its one node.
        if (FindNode(tree, key))
            continue;
        QTreeWidgetItem *child = AddNode(tree, node, key, name, PictureOf(name), ExpandedPictureOf(name));
        // The child has no items of its own yet, so Qt would draw no expander for it by itself;
        // the forced indicator is what lets the user open the next level.
        child->setChildIndicatorPolicy(HasSubFolders(key) ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
}

QTreeWidgetItem *FindNode(QTreeWidget *tree, const QString &key)
{
    if (!tree)
        return nullptr;
    // Each top-level branch is searched depth first, so a call can visit the whole tree;
    // AddFolderNodes makes one such search per folder name.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *hit = findIn(tree->topLevelItem(i), key))
            return hit;
    return nullptr;
}

void ExpandFolderPath(QTreeWidget *tree, const QString &relativePath, const QString &startKey)
{
    if (!tree || relativePath.isEmpty())
        return;
    QString key = withSlash(startKey);
    const QStringList names = relativePath.split(u'/', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        // The key grows by one folder per turn: startKey "D:/box" with "a/b/" looks for
        // "D:/box/a/" and then "D:/box/a/b/".
        key += name + u'/';
        QTreeWidgetItem *node = FindNode(tree, key);
        if (!node)
            return;
        // This has to come before the next turn's FindNode, which can find the next folder only
        // once this level has been loaded.
        node->setExpanded(true);
        tree->setCurrentItem(node);
    }
}

} // namespace mMail
