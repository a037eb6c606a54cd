#include "ui/dVFCheckWin2.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/cWaitCursor.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dColumnsSet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
dVFCheckWin2::ColumnsDialog gColumnsDialog;
} // namespace

void dVFCheckWin2::SetColumnsDialog(ColumnsDialog dialog)
{
    gColumnsDialog = std::move(dialog);
}

dVFCheckWin2::dVFCheckWin2(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("dVFCheckWin2"));
    auto button = [this](const char *name, const char *text, int x) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 4, 72, 26);
        return b;
    };
    pbCheckColumn = button("pbCheckColumn", "列数", 4);
    pbClear = button("pbClear", "クリア", 80);
    pbBack = button("pbBack", "元に戻す", 156);
    txtFindText = new QLineEdit(this);
    txtFindText->setObjectName(QStringLiteral("txtFindText"));
    txtFindText->setGeometry(240, 6, 140, 22);
    pbFindText = button("pbFindText", "検索", 384);
    frCheckGrid = new QFrame(this);
    frCheckGrid->setObjectName(QStringLiteral("frCheckGrid"));
    frCheckGrid->setFrameShape(QFrame::StyledPanel);
    frCheckGrid->setGeometry(4, 34, 452, 260);
    labCheckName = new QLabel(QStringLiteral("特選"), frCheckGrid);
    labCheckName->setObjectName(QStringLiteral("labCheckName"));
    labCheckName->setGeometry(8, 4, 200, 18);
    fgCheckGrid = new cGridView(frCheckGrid);
    fgCheckGrid->setObjectName(QStringLiteral("fgCheckGrid"));
    fgCheckGrid->setGeometry(8, 24, 436, 228);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        txtFindText->setFocus();
    });
    connect(pbCheckColumn, &QPushButton::clicked, this, &dVFCheckWin2::columnClicked);
    connect(pbClear, &QPushButton::clicked, this, &dVFCheckWin2::clearClicked);
    connect(pbBack, &QPushButton::clicked, this, &dVFCheckWin2::backClicked);
    connect(pbFindText, &QPushButton::clicked, this, &dVFCheckWin2::findClicked);
    connect(txtFindText, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Brackets from a paste go; any change starts the search again.
        QString clean = text;
        clean.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (clean != text) {
            const int caret = txtFindText->cursorPosition();
            txtFindText->setText(clean);
            txtFindText->setCursorPosition(std::min<int>(caret, int(clean.size())));
        }
        if (m_grid)
            m_grid->FindReset();
    });
    txtFindText->installEventFilter(this);
    resize(460, 300);
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
}

int dVFCheckWin2::readKey(const QString &suffix, int def) const
{
    if (m_file.isEmpty() || m_section.isEmpty())
        return def;
    return IniFile::ReadInt(m_file, m_section, m_baseKey + suffix, def);
}

void dVFCheckWin2::writeKey(const QString &suffix, int value) const
{
    if (!m_file.isEmpty() && !m_section.isEmpty())
        IniFile::WriteString(m_file, m_section, m_baseKey + suffix, QString::number(value));
}

void dVFCheckWin2::ShowDlg(QWidget *owner)
{
    if (isVisible())
        hide();
    setWindowTitle(m_title + QStringLiteral("チェック欄拡張表示"));
    labCheckName->setText(m_title);
    if (m_base != m_lastBase) {
        const int p = ScreenTwips::Unit();
        QRect base(0, 0, 460 * 1, 300);
        if (m_base)
            base = QRect(m_base->mapToGlobal(QPoint(0, 0)), m_base->size());
        QScreen *screen = m_base && m_base->screen() ? m_base->screen() : QGuiApplication::primaryScreen();
        const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        int left = readKey(QStringLiteral(".Ext.Left"), p * (base.left() - 8));
        int top = readKey(QStringLiteral(".Ext.Top"), p * (base.top() - 28));
        const int width = readKey(QStringLiteral(".Ext.Width"), p * (base.width() + 16));
        const int height = readKey(QStringLiteral(".Ext.Height"), p * (base.height() + 34));
        if (left < 0 || left > p * work.width())
            left = 0;
        if (top < 0 || top > p * work.height())
            top = 0;
        SysLib::PlaceWindow(this, QRect(left / p, top / p, std::max(1, width / p), std::max(1, height / p)));
    }
    if (m_background.isValid()) {
        for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(frCheckGrid),
                           static_cast<QWidget *>(fgCheckGrid), fgCheckGrid->viewport()}) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, m_background);
            pal.setColor(QPalette::Base, m_background);
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
    }
    m_lastBase = m_base;
    if (!m_grid) {
        m_grid = std::make_unique<cVFCheckGrid>();
        m_grid->SetSourceVSFlexGridL(fgCheckGrid);
        connect(m_grid.get(), &cVFCheckGrid::ItemChecked, this, [this](QString &, bool &) { itemChecked(); });
    }
    m_grid->SetCodeCount(QStringLiteral("200"));
    m_grid->SetCheckItems(m_source ? m_source->CheckItems() : nullptr);
    m_grid->SetColumnCount(readKey(QStringLiteral(".Ext"), m_source ? m_source->ColumnCount() : 0));
    m_grid->SetSyncTextBox(m_box);
    m_grid->FindReset();
    m_grid->Refresh();
    if (owner && parentWidget() != owner)
        setParent(owner, Qt::Window);
    show();
    if (!m_ownerBack)
        pbBack->hide();
    else {
        pbBack->show();
        pbBack->setEnabled(false);
    }
    Timer1->start();
}

void dVFCheckWin2::RefreshChecked()
{
    if (!m_source || !m_grid)
        return;
    m_grid->SetCheckItems(m_source->CheckItems());
    m_grid->Refresh();
}

void dVFCheckWin2::SetSyncpbBackEnabled(bool on)
{
    pbBack->setEnabled(on);
}

void dVFCheckWin2::setBackEnabled(bool on)
{
    pbBack->setEnabled(on);
    if (m_ownerBack)
        m_ownerBack->setEnabled(on);
}

void dVFCheckWin2::itemChecked()
{
    if (m_source) {
        m_source->SetCheckItems(m_grid->CheckItems());
        m_source->Refresh();
    }
    setBackEnabled(false);
}

void dVFCheckWin2::columnClicked()
{
    if (!m_grid)
        return;
    setEnabled(false);
    qint32 n = m_grid->ColumnCount();
    int result = -1;
    if (gColumnsDialog) {
        result = gColumnsDialog(n);
    } else {
        dColumnsSet dialog(this);
        result = dialog.OpenDlg(n);
    }
    if (result == 0) {
        const cWaitCursor wait;
        m_grid->SetColumnCount(n);
        m_grid->Refresh();
        writeKey(QStringLiteral(".Ext"), n);
    }
    setEnabled(true);
}

void dVFCheckWin2::clearClicked()
{
    if (!m_source)
        return;
    const QString code = m_source->ShortCheckCode();
    if (code.contains(QLatin1Char('1'))) {
        const int answer = Prompt::MsgBox(
            QStringLiteral("チェックをクリアします。\n操作を中止する場合は「いいえ」をクリックしてください。"),
            Mb::YesNo | Mb::DefaultButton2 | Mb::Exclamation, QStringLiteral("一括クリア"));
        if (answer != Mb::Yes) {
            RefreshChecked();
            return;
        }
        if (code.contains(QLatin1Char('0'))) {
            m_source->SetUndoCheckCode(m_source->CheckCode());
            if (QWidget *box = m_source->SyncTextBox()) {
                if (auto *e = qobject_cast<QLineEdit *>(box))
                    m_source->SetUndoCheckText(e->text());
                else
                    m_source->SetUndoCheckText(box->property("plainText").toString());
            }
        }
        m_source->UncheckAll();
    } else {
        m_source->CheckAll();
    }
    m_source->Refresh();
    setBackEnabled(true);
    RefreshChecked();
}

void dVFCheckWin2::backClicked()
{
    if (!m_source)
        return;
    m_source->Undo();
    setBackEnabled(false);
    RefreshChecked();
}

void dVFCheckWin2::findClicked()
{
    const QString text = txtFindText->text().trimmed();
    if (text.isEmpty() || !m_grid)
        return;
    if (m_grid->FindText(text, false))
        m_grid->SetFindIndex(m_grid->FindIndex() + 1);
    else
        m_grid->FindReset();
}

bool dVFCheckWin2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFindText && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            findClicked();
            return true;
        }
        if (k->text() == QLatin1String("[") || k->text() == QLatin1String("]"))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void dVFCheckWin2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sizes the original gives in twips, here in pixels; a window too small for them just clips.
    const int fl = frCheckGrid->x();
    const int fw = std::max(0, width() - 2 * fl);
    const int fh = std::max(0, height() - frCheckGrid->y() - 2);
    frCheckGrid->resize(fw, fh);
    pbFindText->move(fl + fw - pbFindText->width() - 8, pbFindText->y());
    txtFindText->move(pbFindText->x() - txtFindText->width() - 2, txtFindText->y());
    fgCheckGrid->resize(std::max(0, fw - 2 * fgCheckGrid->x()), std::max(0, fh - fgCheckGrid->y() - 9));
}

void dVFCheckWin2::storePlacement()
{
    const int p = ScreenTwips::Unit();
    const QRect g = SysLib::WindowPlace(this);
    writeKey(QStringLiteral(".Ext.Left"), g.x() * p);
    writeKey(QStringLiteral(".Ext.Top"), g.y() * p);
    writeKey(QStringLiteral(".Ext.Width"), g.width() * p);
    writeKey(QStringLiteral(".Ext.Height"), g.height() * p);
}

void dVFCheckWin2::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        storePlacement();
}

void dVFCheckWin2::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    storePlacement();
    m_lastBase = nullptr;
    m_base = nullptr;
    m_grid.reset();
    QWidget::closeEvent(event);
}
