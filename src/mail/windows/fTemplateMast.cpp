/*
 * Edits mail templates stored as code page 932 files, picked from a tree, with a list of
 * insertable keys and an HTML preview. A tree key (root, group, leaf) identifies a template
 * everywhere: it gives the file path, the key list and the preview rules. m_currentNodeKey names
 * the loaded template and m_savedText its text as last loaded or saved; IsChanged compares the
 * editor with that before a switch or a close. File errors are raised by the two file helpers and
 * shown by the Err::Catch around each operation. The window's layout is restored after
 * construction and stored once by Unload.
 */
#include "mail/windows/fTemplateMast.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/FileCase.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "mail/cFixedKey.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr qint16 kPlacement = 28;
const QString kSection = QStringLiteral("Panel-28");
const QString kSource = QStringLiteral("fTemplateMast");
// The order of these three arrays carries meaning: GetTemplateFilePath and ComposePreview test
// groups 0 and 1 by index, and leaf 0 is the frame while leaf 1 is the part set into it. Both
// roots must stay four characters long, because the path is worked out from what follows them.
const QString kRoots[] = {QStringLiteral("TEXT"), QStringLiteral("HTML")};
const QString kGroups[] = {QStringLiteral("元付業者向け"), QStringLiteral("客付業者向け"),
                           QStringLiteral("オーナー向け")};
const QString kLeaves[] = {QStringLiteral("フレーム"), QStringLiteral("物件情報")};

// One hook for the whole process, shared by all windows. An unset hook lets a write go ahead; one
// that returns false makes it fail with error 75 before the file is opened.
std::function<bool(const QString &)> &WriteHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

int ReadPanel(const QString &key, int def)
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(kSection);
    ini.SetKeyName(key);
    ini.SetDefault(def);
    return ini.GetInteger();
}

void WritePanel(const QString &key, int value)
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(kSection);
    ini.SetKeyName(key);
    ini.SetStrValue(QString::number(value));
}

QString ErrorText(const TvError &e)
{
    return QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description());
}

void ShowError(const TvError &e, const QString &title)
{
    Prompt::MsgBox(ErrorText(e), Mb::OKOnly | Mb::Critical, title);
}

// The file whole, in code page 932; a file that cannot be read raises 53 naming it.
QString ReadTemplateFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Err::Raise(53, Err::StandardDescription(53) + u'\n' + path, kSource);
    return Cp932::Decode(f.readAll());
}

// The text with CR LF line ends, a final CR LF added only where it is missing, written whole under a temporary
// name and renamed in; a failure raises 75 and leaves the old file.
void WriteTemplateFile(const QString &path, const QString &text)
{
    QString out = text;
    // Every line end is first reduced to LF, so that the CR of an existing CR LF is not doubled:
    // "a\r\nb\rc" becomes "a\nb\nc", then "a\r\nb\r\nc\r\n". An empty text is written as a single
    // CR LF.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (!out.endsWith(QStringLiteral("\r\n")))
        out += QStringLiteral("\r\n");
    QSaveFile f(path);
    // The order counts: the hook is asked first, and commit is what replaces the old file. If an
    // earlier step fails, commit is not reached and the QSaveFile drops its temporary file.
    if ((WriteHook() && !WriteHook()(path)) || !f.open(QIODevice::WriteOnly) || f.write(Cp932::Encode(out)) < 0 ||
        !f.commit())
        Err::Raise(75, Err::StandardDescription(75) + u'\n' + path, kSource);
}

// The editor's form of a file's text: one LF per line end.
QString EditorForm(const QString &text)
{
    QString t = text;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// Expects text with bare LF line ends, as the editor returns it; a CR LF passed in would come out
// as CR CR LF.
QString WithCrLf(const QString &text)
{
    QString t = text;
    return t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}
} // namespace

fTemplateMast::fTemplateMast(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fTemplateMast"));
    setWindowTitle(QStringLiteral("メールテンプレート設定"));
    setMinimumSize(ScreenTwips::ToPixels(12900), ScreenTwips::ToPixels(10500));
    resize(ScreenTwips::ToPixels(12900), ScreenTwips::ToPixels(10500));

    auto *outer = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    // Buttons appear in the row in the order of these calls, with the spacing and the stretch
    // added between them.
    const auto button = [this, buttons](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setMinimumSize(ScreenTwips::ToPixels(1620), ScreenTwips::ToPixels(495));
        buttons->addWidget(b);
        return b;
    };
    pbSave = button(QStringLiteral("pbSave"), QStringLiteral("登録"));
    buttons->addSpacing(ScreenTwips::ToPixels(3480 - 1740));
    pbPreview = button(QStringLiteral("pbPreview"), QStringLiteral("プレビュー"));
    pbRefresh = button(QStringLiteral("pbRefresh"), QStringLiteral("更新"));
    buttons->addStretch();
    pbClose = button(QStringLiteral("pbClose"), QStringLiteral("閉じる"));
    outer->addLayout(buttons);

    // Three nested splitters: the outer one divides left from right, m_left puts the tree above
    // the key list, and m_body puts the editor above the preview.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    outer->addWidget(m_splitter, 1);
    m_left = new QSplitter(Qt::Vertical, m_splitter);
    auto *frmTemplate = new QGroupBox(QStringLiteral("テンプレート"), m_left);
    frmTemplate->setObjectName(QStringLiteral("frmTemplate"));
    frmTemplate->setMinimumSize(ScreenTwips::ToPixels(2655), ScreenTwips::ToPixels(2000));
    auto *tLay = new QVBoxLayout(frmTemplate);
    treeTemplate = new QTreeWidget(frmTemplate);
    treeTemplate->setObjectName(QStringLiteral("treeTemplate"));
    treeTemplate->setAccessibleName(QStringLiteral("テンプレート"));
    treeTemplate->setHeaderHidden(true);
    treeTemplate->setRootIsDecorated(true);
    tLay->addWidget(treeTemplate);
    VsKey = new cGridView(m_left);
    VsKey->setObjectName(QStringLiteral("VsKey"));
    VsKey->setAccessibleName(QStringLiteral("固定キー"));
    VsKey->SetPickList();
    VsKey->verticalHeader()->hide();
    VsKey->SetCols(2);
    VsKey->SetColKey(1, QStringLiteral("固定キー"));
    VsKey->SetTextMatrix(0, 1, QStringLiteral("固定キー"));
    VsKey->horizontalHeader()->setStretchLastSection(true);
    // Row 0 of the grid is the header, so one row means an empty list.
    VsKey->SetRows(1);
    VsKey->setMinimumHeight(ScreenTwips::ToPixels(2000));
    auto *fraMain = new QGroupBox(QStringLiteral("設定"), m_splitter);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    fraMain->setMinimumWidth(ScreenTwips::ToPixels(2655));
    auto *mLay = new QVBoxLayout(fraMain);
    m_body = new QSplitter(Qt::Vertical, fraMain);
    m_body->setObjectName(QStringLiteral("SSSplitter2"));
    mLay->addWidget(m_body);
    rtbText = new QPlainTextEdit(m_body);
    rtbText->setObjectName(QStringLiteral("rtbText"));
    rtbText->setAccessibleName(QStringLiteral("テンプレート本文"));
    // Lines are not wrapped at the window's edge.
    rtbText->setLineWrapMode(QPlainTextEdit::NoWrap);
    wbPreview = new QTextBrowser(m_body);
    wbPreview->setObjectName(QStringLiteral("wbPreview"));
    wbPreview->setAccessibleName(QStringLiteral("プレビュー"));
    wbPreview->setOpenLinks(false);
    m_splitter->setStretchFactor(1, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    outer->addWidget(m_status);

    SysLib::RestoreFormPosition(this, kPlacement, qint16(ScreenTwips::ToPixels(12900)),
                                qint16(ScreenTwips::ToPixels(10500)));
    // The preview has to be hidden explicitly before the first template loads. A child that was
    // never hidden counts as visible to its parent, and treeTemplate_NodeClick carries that state
    // on to PreviewTemplate.
    SetPreviewShown(false);
    m_keys = std::make_unique<cFixedKey>();
    Err::Catch([this] { MakeTemplateTree(); },
               [](const TvError &e) { ShowError(e, QStringLiteral("フォーム形成エラー")); });
    // The catalogue must exist before ShowTemplateKeys filters it. m_mark is still empty here; the
    // first node click below sets it and fills the list again.
    m_catalogue = mTemplateKeys::MakeTemplateKeys(mTemplateKeys::LinkSettingsExist());
    ShowTemplateKeys();
    m_savedText.clear();
    m_prevHeight = ReadPanel(QStringLiteral("PrevHeight"), 1000);

    // The colouring follows every change of the text by itself once installed.
    m_keys->HighlightFixedKey(rtbText->document());
    connect(treeTemplate, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { treeTemplate_NodeClick(item->data(0, Qt::UserRole).toString()); });
    // The view counts data rows from 0 while the grid counts its header as row 0, hence the added
    // 1.
    connect(VsKey, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { VsKey_DblClick(index.row() + 1); });
    connect(pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    // This button toggles the pane and the next one redraws it in its present state. isVisibleTo
    // is used because it also answers correctly while the window itself is not shown, as during
    // construction.
    connect(pbPreview, &QPushButton::clicked, this, [this] { PreviewTemplate(!wbPreview->isVisibleTo(this)); });
    connect(pbRefresh, &QPushButton::clicked, this, [this] { PreviewTemplate(wbPreview->isVisibleTo(this)); });
    connect(pbClose, &QPushButton::clicked, this, [this] { reject(); });
    // Remembers the dragged height in twips, so that SetPreviewShown can bring the pane back at
    // that height and Unload can store it.
    connect(m_body, &QSplitter::splitterMoved, this, [this] {
        if (m_currentNodeKey.startsWith(QStringLiteral("HTML")) && wbPreview->isVisibleTo(this))
            m_prevHeight = ScreenTwips::FromPixels(wbPreview->height());
    });
    // The pane sizes are restored from the event loop, because the splitters have not been laid
    // out yet while the constructor runs and RestorePanes shares out their actual sizes.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, [this] { RestorePanes(); });
    m_timer->start();

    const QString first = kRoots[0] + kGroups[0] + kLeaves[0];
    treeTemplate_NodeClick(first);
    if (QTreeWidgetItem *n = Node(first))
        treeTemplate->scrollToItem(n);
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
}

// Covers a window destroyed without passing through done; after a normal close Unload returns at
// once.
fTemplateMast::~fTemplateMast()
{
    Unload();
}

void fTemplateMast::SetWriteHook(std::function<bool(const QString &path)> hook)
{
    WriteHook() = std::move(hook);
}

// Each item keeps its full key in UserRole, a leaf's being root + group + leaf, such as
// "TEXT元付業者向けフレーム". Node searches for these keys.
void fTemplateMast::MakeTemplateTree()
{
    treeTemplate->clear();
    for (const QString &root : kRoots) {
        auto *r = new QTreeWidgetItem(treeTemplate, {root});
        r->setData(0, Qt::UserRole, root);
        for (const QString &group : kGroups) {
            auto *g = new QTreeWidgetItem(r, {group});
            g->setData(0, Qt::UserRole, root + group);
            for (const QString &leaf : kLeaves) {
                auto *l = new QTreeWidgetItem(g, {leaf});
                l->setData(0, Qt::UserRole, root + group + leaf);
            }
        }
    }
    treeTemplate->expandAll();
}

QTreeWidgetItem *fTemplateMast::Node(const QString &key) const
{
    for (QTreeWidgetItemIterator it(treeTemplate); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

// Builds the name from the parts of the key: "HTML客付業者向け物件情報" gives agent_parts_k.html and
// "TEXTオーナー向けフレーム" gives agent_O.txt. Any group other than the first two counts as the owner's.
QString fTemplateMast::GetTemplateFilePath(const QString &leafKey)
{
    const bool text = leafKey.startsWith(QStringLiteral("TEXT"));
    const QString rest = leafKey.mid(4);
    QString side;
    if (rest.startsWith(kGroups[0]))
        side = QStringLiteral("m");
    else if (rest.startsWith(kGroups[1]))
        side = QStringLiteral("k");
    else
        side = QStringLiteral("O");
    const bool parts = rest.endsWith(kLeaves[1]);
    const QString path = gAppPath + QStringLiteral("B_Temp/TempMail/") +
                         (parts ? QStringLiteral("agent_parts_") : QStringLiteral("agent_")) + side +
                         (text ? QStringLiteral(".txt") : QStringLiteral(".html"));
    // When the search finds nothing, the composed path is returned, so a read error can name it
    // and a save can create it.
    const QString found = FileCase::Find(path);
    return found.isEmpty() ? path : found;
}

QString fTemplateMast::PreviewFilePath()
{
    return gAppPath + QStringLiteral("B_Temp/TempMail/PreviewMailTemplate.html");
}

QString fTemplateMast::EditorText() const
{
    return rtbText->toPlainText();
}

// False until a first template has loaded, so that the constructor's own node click asks nothing.
bool fTemplateMast::IsChanged() const
{
    return !m_currentNodeKey.isEmpty() && EditorText() != m_savedText;
}

// Switches templates in a fixed order: settle unsaved edits, read the new file, then take over its
// text and key. An error in writing or reading leaves the loop before the editor is touched, so
// the old text and m_currentNodeKey still belong together.
void fTemplateMast::treeTemplate_NodeClick(const QString &nodeKey)
{
    QTreeWidgetItem *n = Node(nodeKey);
    if (!n)
        return;
    // A root or a group leads to its first leaf.
    while (n->childCount() > 0)
        n = n->child(0);
    const QString key = n->data(0, Qt::UserRole).toString();
    treeTemplate->setCurrentItem(n);
    bool cancelled = false;
    const bool done = Err::Catch(
        [&] {
            if (IsChanged()) {
                const int answer =
                    Prompt::MsgBox(QStringLiteral("内容が変更されています。保存しますか？"),
                                   Mb::YesNoCancel | Mb::Question | Mb::DefaultButton3, QStringLiteral("変更内容保存"));
                // Cancel puts the tree's mark back on the loaded template, since it was already
                // moved above. No falls through, and the edits are lost when the new text is set.
                if (answer == Mb::Cancel) {
                    if (QTreeWidgetItem *old = Node(m_currentNodeKey))
                        treeTemplate->setCurrentItem(old);
                    cancelled = true;
                    return;
                }
                if (answer == Mb::Yes)
                    WriteTemplateFile(GetTemplateFilePath(m_currentNodeKey), EditorText());
            }
            const QString text = EditorForm(ReadTemplateFile(GetTemplateFilePath(key)));
            rtbText->setPlainText(text);
            // Taken back from the editor instead of from the string read, because the document may
            // normalise characters such as no-break spaces; otherwise an untouched template could
            // count as changed.
            m_savedText = rtbText->toPlainText();
            m_currentNodeKey = key;
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("ノード変更エラー")); });
    if (!done || cancelled)
        return;
    // The pane keeps its present state, except that a TEXT template hides it. Going back to an
    // HTML template then leaves it hidden until the preview button is pressed.
    PreviewTemplate(wbPreview->isVisibleTo(this));
    const bool html = m_currentNodeKey.startsWith(QStringLiteral("HTML"));
    pbPreview->setVisible(html);
    pbRefresh->setVisible(html);
    ReSetFixedKey(mTemplateKeys::GetTemplateMark(m_currentNodeKey));
}

void fTemplateMast::pbSave_Click()
{
    if (m_currentNodeKey.isEmpty())
        return;
    if (Prompt::MsgBox(QStringLiteral("変更内容を保存します。よろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("変更内容保存")) != Mb::Yes)
        return;
    // A failed write keeps the window and the changed state.
    if (!Err::Catch([&] { WriteTemplateFile(GetTemplateFilePath(m_currentNodeKey), EditorText()); },
                    [](const TvError &e) { ShowError(e, QStringLiteral("変更内容保存")); }))
        return;
    // Reached only after a successful write; from here IsChanged is false until the next edit.
    m_savedText = EditorText();
    PreviewTemplate(wbPreview->isVisibleTo(this));
}

// While hidden, the handle and the minimum heights go to 0 so the editor takes the whole splitter.
// When shown, the preview gets its remembered height and the editor the rest, but at least 1000
// twips.
void fTemplateMast::SetPreviewShown(bool show)
{
    m_body->setHandleWidth(show ? 5 : 0);
    rtbText->setMinimumHeight(show ? ScreenTwips::ToPixels(1000) : 0);
    wbPreview->setMinimumHeight(show ? ScreenTwips::ToPixels(1000) : 0);
    wbPreview->setVisible(show);
    if (show) {
        const int total = m_body->height();
        const int prev = ScreenTwips::ToPixels(m_prevHeight);
        m_body->setSizes({qMax(total - prev, ScreenTwips::ToPixels(1000)), prev});
    }
}

// Joins the editor's unsaved text with the saved file of its sibling leaf, so frame and part show
// the same whole page whichever is being edited. Returns an empty string for anything but an HTML
// leaf; an unreadable sibling file raises error 53, which PreviewTemplate shows.
QString fTemplateMast::ComposePreview() const
{
    QTreeWidgetItem *leaf = treeTemplate->currentItem();
    if (!leaf || leaf->childCount() > 0 || !leaf->parent())
        return {};
    const QString key = leaf->data(0, Qt::UserRole).toString();
    if (!key.startsWith(QStringLiteral("HTML")))
        return {};
    QTreeWidgetItem *group = leaf->parent();
    const bool isFrame = group->indexOfChild(leaf) == 0;
    QTreeWidgetItem *sibling = group->child(isFrame ? 1 : 0);
    const QString own = WithCrLf(EditorText());
    const QString other = ReadTemplateFile(GetTemplateFilePath(sibling->data(0, Qt::UserRole).toString()));
    const QString frame = isFrame ? own : other;
    const QString part = isFrame ? other : own;
    QString page = frame;
    // The part goes in before the other replacements, so that keys inside it are replaced as well.
    page.replace(QStringLiteral("[[ %物件情報% ]]"), part, Qt::CaseSensitive);
    const QString groupKey = group->data(0, Qt::UserRole).toString();
    if (groupKey.endsWith(kGroups[0])) {
        page.replace(QStringLiteral("[[ %送信フォーム% ]]"),
                     QStringLiteral("<FORM method=\"POST\" enctype=\"text/plain\">"));
        // This closes the form that the previous replacement opens, so a template needs both marks
        // for balanced tags.
        page.replace(QStringLiteral("[[ %送信ボタン% ]]"),
                     QStringLiteral("<INPUT type=\"SUBMIT\" value=\"送信\"></FORM>"));
    } else if (groupKey.endsWith(kGroups[1])) {
        // The header cell itself contains a colour key, which is why ReplaceColorKeys has to run
        // last.
        const QString header =
            QStringLiteral("<TH><FONT color=\"[[ %物件情報ヘッダ文字色% ]]\" size=2>詳細</FONT></TH>");
        const QString cell = QStringLiteral("<TD align=middle><FONT size=2><a href=\"#\">詳細</a></FONT></TD>");
        for (const char16_t *k :
             {u"[[ %詳細リンクヘッダ% ]]", u"[[ %動的リンクヘッダ% ]]", u"[[ %スマートフォンリンクヘッダ% ]]"})
            page.replace(QString::fromUtf16(k), header);
        for (const char16_t *k : {u"[[ %詳細リンク% ]]", u"[[ %動的リンク% ]]", u"[[ %スマートフォンリンク% ]]"})
            page.replace(QString::fromUtf16(k), cell);
    }
    return mTemplateKeys::ReplaceColorKeys(page);
}

void fTemplateMast::PreviewTemplate(bool show)
{
    QTreeWidgetItem *selected = treeTemplate->currentItem();
    const bool htmlLeaf = selected && selected->childCount() == 0 &&
                          selected->data(0, Qt::UserRole).toString().startsWith(QStringLiteral("HTML"));
    SetPreviewShown(show && htmlLeaf);
    // Arrow keys can move the tree's mark without loading anything, as only a click loads. The
    // mark is put back first because ComposePreview takes the template from the tree but the text
    // from the editor.
    if (!m_currentNodeKey.isEmpty())
        if (QTreeWidgetItem *n = Node(m_currentNodeKey))
            treeTemplate->setCurrentItem(n);
    Err::Catch(
        [&] {
            // Runs even while the pane is hidden. For a TEXT template the page is empty, so the
            // preview file holds just a line end and the browser is emptied.
            const QString page = ComposePreview();
            WriteTemplateFile(PreviewFilePath(), page);
            // The browser draws tables and colours; forms and scripts are not run.
            wbPreview->document()->setBaseUrl(QUrl::fromLocalFile(gAppPath + QStringLiteral("B_Temp/TempMail/")));
            wbPreview->setHtml(page);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("プレビュー作成エラー")); });
}

void fTemplateMast::ShowTemplateKeys()
{
    VsKey->SetRows(1);
    for (const QString &key : mTemplateKeys::KeysFor(m_catalogue, m_mark))
        VsKey->AddRow({key});
}

void fTemplateMast::ReSetFixedKey(const QString &mark)
{
    m_mark = mark;
    ShowTemplateKeys();
}

void fTemplateMast::VsKey_DblClick(int row)
{
    if (VsKey->Rows() <= 1 || row <= 0 || row >= VsKey->Rows())
        return;
    FixedKeySelect(VsKey->TextMatrix(row, VsKey->ColIndex(QStringLiteral("固定キー"))));
}

// Hands InsertKey the selection as start and length: with characters 2 to 4 selected it gets 2 and
// 2, without a selection the length is 0. Setting the text resets the cursor and the undo history,
// so the caret is placed afterwards. m_savedText stays as it was, so the insertion counts as an
// edit.
void fTemplateMast::FixedKeySelect(const QString &key)
{
    QTextCursor c = rtbText->textCursor();
    const int start = c.selectionStart();
    const auto r = mTemplateKeys::InsertKey(EditorText(), start, c.selectionEnd() - start, key);
    rtbText->setPlainText(r.text);
    c = rtbText->textCursor();
    c.setPosition(r.caret);
    rtbText->setTextCursor(c);
}

void fTemplateMast::RestorePanes()
{
    const int width = ScreenTwips::ToPixels(ReadPanel(QStringLiteral("TreeWidth"), 2655));
    const int height = ScreenTwips::ToPixels(ReadPanel(QStringLiteral("TreeHeight"), 2000));
    const QList<int> outer = m_splitter->sizes();
    // The total is kept and only its division changes: 300 and 700 with a stored width of 180
    // become 180 and 820. The minimum of 1 matters because QSplitter collapses a pane given 0.
    if (outer.size() == 2)
        m_splitter->setSizes({width, qMax(outer[0] + outer[1] - width, 1)});
    const QList<int> left = m_left->sizes();
    // Here the stored height belongs to the lower pane, the key list, and the tree gets the rest.
    if (left.size() == 2)
        m_left->setSizes({qMax(left[0] + left[1] - height, 1), height});
}

// Accepting, rejecting, Escape and the close box all end here, so the question is asked in one
// place. Returning without calling QDialog::done keeps the window open, as happens on Cancel or a
// failed write.
void fTemplateMast::done(int result)
{
    // Unsaved edits are asked about as at a change of template; Cancel keeps the window.
    if (IsChanged()) {
        const int answer =
            Prompt::MsgBox(QStringLiteral("内容が変更されています。保存しますか？"),
                           Mb::YesNoCancel | Mb::Question | Mb::DefaultButton3, QStringLiteral("変更内容保存"));
        if (answer == Mb::Cancel)
            return;
        if (answer == Mb::Yes &&
            !Err::Catch([&] { WriteTemplateFile(GetTemplateFilePath(m_currentNodeKey), EditorText()); },
                        [](const TvError &e) { ShowError(e, QStringLiteral("変更内容保存")); }))
            return;
    }
    // Must precede QDialog::done, which hides the window: Unload stores the pane sizes only while
    // it is visible.
    Unload();
    QDialog::done(result);
}

void fTemplateMast::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    SysLib::SaveFormPosition(this, kPlacement);
    // Raises a stored size to the window's minimum, in twips: a width of 12000 becomes 12900,
    // while a height of 11000 stays.
    WindowPlacement &p = gWindowPlacements[size_t(kPlacement)];
    if (p.State == 0) {
        p.Width = qMax(p.Width, 12900);
        p.Height = qMax(p.Height, 10500);
    }
    if (isVisible()) {
        // The key list fills the left column, so its width stands for the width of the whole
        // column.
        WritePanel(QStringLiteral("TreeWidth"), ScreenTwips::FromPixels(VsKey->width()));
        WritePanel(QStringLiteral("TreeHeight"), ScreenTwips::FromPixels(VsKey->height()));
    }
    WritePanel(QStringLiteral("PrevHeight"), m_prevHeight);
}
