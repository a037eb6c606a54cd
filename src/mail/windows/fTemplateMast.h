#pragma once
#include "mail/mTemplateKeys.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTextBrowser;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class cFixedKey;
class cGridView;

// "メールテンプレート設定": edits the twelve broker and owner mail templates under B_Temp/TempMail/ (text and
// HTML, frame and property part for each audience), offers the keys each template may hold and previews an HTML
// template composed from its frame and part.
class fTemplateMast : public QDialog
{
public:
    explicit fTemplateMast(QWidget *parent = nullptr);
    ~fTemplateMast() override;

    // Writes the key at the editor's caret, over its selection; the caret goes after the key.
    void FixedKeySelect(const QString &key);
    // Lists the keys of the mark's template.
    void ReSetFixedKey(const QString &mark);

    // The steps, also driven by the tests.
    void treeTemplate_NodeClick(const QString &nodeKey);
    void pbSave_Click();
    void PreviewTemplate(bool show);
    void VsKey_DblClick(int row);
    QString CurrentNodeKey() const { return m_currentNodeKey; }
    QString SavedText() const { return m_savedText; }
    bool IsChanged() const;
    QString TemplateMark() const { return m_mark; }
    // The template file of a leaf key: an existing file whatever the letter case of its name, else the name the
    // editor gives it.
    static QString GetTemplateFilePath(const QString &leafKey);
    static QString PreviewFilePath();
    // The page the preview shows for the selected leaf (the editor's text for it, the sibling's file); "" for TEXT.
    QString ComposePreview() const;
    // Test hook run before a template file is written: false makes the write fail.
    static void SetWriteHook(std::function<bool(const QString &path)> hook);

    QTreeWidget *treeTemplate = nullptr;
    cGridView *VsKey = nullptr;
    QPlainTextEdit *rtbText = nullptr;
    QTextBrowser *wbPreview = nullptr;
    QPushButton *pbSave = nullptr;
    QPushButton *pbPreview = nullptr;
    QPushButton *pbRefresh = nullptr;
    QPushButton *pbClose = nullptr;

protected:
    void done(int result) override;

private:
    void MakeTemplateTree();
    void ShowTemplateKeys();
    QTreeWidgetItem *Node(const QString &key) const;
    QString EditorText() const;
    void SetPreviewShown(bool show);
    void RestorePanes();
    void Unload();

    QString m_currentNodeKey;
    QString m_savedText;
    int m_prevHeight = 1000;
    QString m_mark;
    QList<mTemplateKeys::Entry> m_catalogue;
    std::unique_ptr<cFixedKey> m_keys;
    QSplitter *m_splitter = nullptr;
    QSplitter *m_left = nullptr;
    QSplitter *m_body = nullptr;
    QStatusBar *m_status = nullptr;
    QTimer *m_timer = nullptr;
    bool m_unloaded = false;
};
