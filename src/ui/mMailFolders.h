#pragma once
#include <QString>

class QIcon;
class QTreeWidget;
class QTreeWidgetItem;

// Folder trees read from disk. Each node stands for one folder: its key (KeyRole) is the folder's full path ending
// in '/', its pictures are named by PictureRole (closed) and ExpandedPictureRole (open).
namespace mMail {
enum Role { KeyRole = 0x0100 + 1, PictureRole, ExpandedPictureRole };

// Adds the sub-folders of node's folder as its children, in the order the file system lists them, leaving out
// those named "tmp". A child with sub-folders of its own shows an expander before its children are loaded.
// Unreadable folders add nothing; nothing is reported.
void AddFolderNodes(QTreeWidget *tree, QTreeWidgetItem *node);
bool HasSubFolders(const QString &folder);
// Opens the tree along relativePath ("a/b/", or empty): each folder in turn is expanded, which lets the tree's
// expand handling load the next level, and becomes the selected node. Stops at the first node that is missing.
void ExpandFolderPath(QTreeWidget *tree, const QString &relativePath, const QString &startKey);

// The node with that key anywhere in the tree, or nullptr.
QTreeWidgetItem *FindNode(QTreeWidget *tree, const QString &key);
// A node with its key, text and picture pair, under parent (or at the top when parent is nullptr).
QTreeWidgetItem *AddNode(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &key, const QString &text,
                         const QString &picture, const QString &expandedPicture);
// The picture pair of a mail-box folder by its name.
QString PictureOf(const QString &folderName);
QString ExpandedPictureOf(const QString &folderName);
// The drawing of a picture key.
QIcon FolderIcon(const QString &picture);
} // namespace mMail
