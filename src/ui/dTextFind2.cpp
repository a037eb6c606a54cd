#include "ui/dTextFind2.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/TvFile.h"
#include "ui/ButtonKeys.h"
#include "ui/FontHelper.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kPlacement = 61;
const QString kTitle = QStringLiteral("テキスト検索");
} // namespace

dTextFind2::dTextFind2(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("dTextFind2"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    tabFind = new QTabBar(this);
    tabFind->setObjectName(QStringLiteral("tabFind"));
    tabFind->addTab(QStringLiteral("検索"));
    tabFind->addTab(QStringLiteral("置換"));
    auto *lblSearch = new QLabel(QStringLiteral("検索する文字列"), this);
    cobSearch = new QComboBox(this);
    cobSearch->setObjectName(QStringLiteral("cobSearch"));
    cobSearch->setEditable(true);
    cobSearch->setInsertPolicy(QComboBox::NoInsert);
    lblReplace = new QLabel(QStringLiteral("置換後の文字列"), this);
    txtReplace = new QLineEdit(this);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    chkFind0 = new QCheckBox(QStringLiteral("完全に一致する単語だけを検索する"), this);
    chkFind0->setObjectName(QStringLiteral("chkFind0"));
    chkFind1 = new QCheckBox(QStringLiteral("大文字と小文字を区別する"), this);
    chkFind1->setObjectName(QStringLiteral("chkFind1"));
    pbSearch = new QPushButton(QStringLiteral("次を検索"), this);
    pbSearch->setObjectName(QStringLiteral("pbSearch"));
    pbReplace = new QPushButton(QStringLiteral("置換"), this);
    pbReplace->setObjectName(QStringLiteral("pbReplace"));
    pbReplaceAll = new QPushButton(QStringLiteral("全てを置換"), this);
    pbReplaceAll->setObjectName(QStringLiteral("pbReplaceAll"));
    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(lblSearch, 0, 0);
    grid->addWidget(cobSearch, 0, 1);
    grid->addWidget(lblReplace, 1, 0);
    grid->addWidget(txtReplace, 1, 1);
    grid->addWidget(chkFind0, 2, 0, 1, 2);
    grid->addWidget(chkFind1, 3, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(pbSearch);
    buttons->addWidget(pbReplace);
    buttons->addWidget(pbReplaceAll);
    buttons->addWidget(pbCancel);
    buttons->addStretch();
    auto *body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addLayout(buttons);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(tabFind);
    lay->addLayout(body);

    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(FontHelper::MakeFont(QStringLiteral("メイリオ"), 9));
    setFont(FontHelper::MakeFont(QStringLiteral("メイリオ"), 9));

    connect(tabFind, &QTabBar::currentChanged, this, &dTextFind2::tabChanged);
    tabChanged(0);
    connect(pbSearch, &QPushButton::clicked, this, [this] {
        if (!checkSearchText())
            return;
        const QString text = cobSearch->currentText();
        FindNext(false, text, {});
        AddSearchHistory(text);
    });
    connect(pbReplace, &QPushButton::clicked, this, [this] {
        if (!checkSearchText())
            return;
        const QString text = cobSearch->currentText();
        FindNext(true, text, txtReplace->text());
        AddSearchHistory(text);
    });
    connect(pbReplaceAll, &QPushButton::clicked, this, [this] {
        if (!checkSearchText())
            return;
        if (Prompt::MsgBox(QStringLiteral("一致する文字を全て置換します。よろしいですか？"),
                           Mb::OKCancel | Mb::DefaultButton2 | Mb::Question, kTitle) == Mb::Cancel)
            return;
        const QString text = cobSearch->currentText();
        for (;;) {
            const int r = FindNext(true, text, txtReplace->text());
            AddSearchHistory(text);
            if (r == -1)
                break;
        }
    });
    connect(pbCancel, &QPushButton::clicked, this, &QWidget::close);
    // Enter presses the button that has the focus; the dialog names no default.
    ButtonKeys::FocusOnly(this);
}

void dTextFind2::tabChanged(int index)
{
    const bool replace = index == 1;
    lblReplace->setVisible(replace);
    txtReplace->setVisible(replace);
    pbReplace->setVisible(replace);
    pbReplaceAll->setVisible(replace);
}

void dTextFind2::SetSourceRichTextBox(QTextEdit *box)
{
    if (m_RichTextBox)
        m_RichTextBox->viewport()->removeEventFilter(this);
    m_RichTextBox = box;
    if (box)
        box->viewport()->installEventFilter(this);
}

void dTextFind2::ChangeFindMode(bool replace)
{
    if (m_RichTextBox && m_RichTextBox->textCursor().hasSelection())
        cobSearch->setEditText(m_RichTextBox->textCursor().selectedText());
    tabFind->setCurrentIndex(replace ? 1 : 0);
}

bool dTextFind2::checkSearchText()
{
    if (cobSearch->currentText().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("検索する文字列を指定してください"), Mb::Exclamation, kTitle);
        return false;
    }
    return true;
}

void dTextFind2::AddSearchHistory(const QString &text)
{
    for (int i = 0; i < cobSearch->count(); ++i)
        if (cobSearch->itemText(i) == text)
            return;
    cobSearch->insertItem(0, text);
    cobSearch->setEditText(text);
}

void dTextFind2::resetFromSelection()
{
    m_firstHit = -1;
    m_wrapped = false;
    m_start = m_RichTextBox ? m_RichTextBox->textCursor().selectionEnd() : 0;
}

void dTextFind2::endPass()
{
    Prompt::MsgBox(QStringLiteral("検索が終了しました"), Mb::Information, Prompt::AppTitle());
    if (m_RichTextBox)
        m_RichTextBox->setFocus();
    resetFromSelection();
}

int dTextFind2::FindNext(bool replace, const QString &search, const QString &replacement)
{
    if (!m_RichTextBox)
        return -1;
    QTextDocument *doc = m_RichTextBox->document();
    if (replace && m_firstHit != -1) {
        QTextCursor c = m_RichTextBox->textCursor();
        // A replacement before the pass's first hit moves it; keep the end of the pass where it belongs.
        if (c.selectionStart() < m_firstHit)
            m_firstHit += int(replacement.size()) - (c.selectionEnd() - c.selectionStart());
        c.insertText(replacement);
        m_RichTextBox->setTextCursor(c);
        m_start = c.position();
    }
    QTextDocument::FindFlags flags;
    if (chkFind0->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (chkFind1->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    for (;;) {
        const QTextCursor hit = doc->find(search, m_start, flags);
        if (!hit.isNull()) {
            m_RichTextBox->setFocus();
            m_RichTextBox->setTextCursor(hit);
            if (m_wrapped && hit.selectionStart() == m_firstHit) {
                endPass();
                return -1;
            }
            if (m_firstHit == -1)
                m_firstHit = hit.selectionStart();
            m_start = hit.selectionEnd();
            return 0;
        }
        if (m_wrapped) {
            endPass();
            return -1;
        }
        m_wrapped = true;
        m_start = 0;
    }
}

void dTextFind2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    const WindowPlacement &p = gWindowPlacements[kPlacement];
    move(p.Left > 0 ? p.Left / ScreenTwips::Unit() : 0, p.Top > 0 ? p.Top / ScreenTwips::Unit() : 0);
    if (p.State == 2)
        setWindowState(Qt::WindowMaximized);
}

void dTextFind2::closeEvent(QCloseEvent *event)
{
    WindowPlacement &p = gWindowPlacements[kPlacement];
    const Qt::WindowStates s = windowState();
    if (!(s & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        p.Left = x() * ScreenTwips::Unit();
        p.Top = y() * ScreenTwips::Unit();
    }
    p.State = (s & Qt::WindowMinimized) ? 1 : (s & Qt::WindowMaximized) ? 2 : 0;
    event->accept();
}

bool dTextFind2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_RichTextBox && watched == m_RichTextBox->viewport())
        resetFromSelection();
    return QWidget::eventFilter(watched, event);
}
