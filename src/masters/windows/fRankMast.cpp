#include "masters/windows/fRankMast.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/cRowStamp.h"
#include "data/mShellTvFormat.h"
#include "masters/mRankMast.h"
#include "ui/ButtonKeys.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cTabOrder.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kFailed = QStringLiteral("登録失敗");
const QColor kYellow(255, 255, 192);
const QColor kGrey(224, 224, 224);
const QColor kRibbonDown(128, 255, 255);
const QColor kRibbonUp(252, 250, 156);

QString ErrText(const TvError &e)
{
    return QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description());
}

void Paint(QLineEdit *box, bool on)
{
    box->setEnabled(on);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, on ? kYellow : kGrey);
    box->setPalette(p);
}

// Swallows the keys of | and ' in the name box.
class NameKeys : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent *>(event)->text();
            if (t.size() == 1 && mShellTv::FilterKeyAscii(qint16(t.at(0).unicode())) == 0)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

fRankMast::fRankMast(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fRankMast"));

    VsRank = new cGridView(this);
    VsRank->setObjectName(QStringLiteral("VsRank"));
    VsRank->setAccessibleName(QStringLiteral("一覧"));
    VsRank->SetPickList();
    VsRank->verticalHeader()->hide();
    VsRank->horizontalHeader()->setSectionsMovable(false);
    VsRank->SetCols(4);
    VsRank->SetRows(1);
    VsRank->SetColumns({{u"番号"_qs, u"番号"_qs, 585, 4},
                        {u"名称"_qs, u"名称"_qs, 1500, 1},
                        {u"表示順位"_qs, u"表示順位"_qs, 900, 1, true}});

    txtNo = new QLineEdit(this);
    txtNo->setObjectName(QStringLiteral("txtNo"));
    txtNo->setAccessibleName(QStringLiteral("番号"));
    txtNo->setAutoFillBackground(true);
    txtRankName = new QLineEdit(this);
    txtRankName->setObjectName(QStringLiteral("txtRankName"));
    txtRankName->setAccessibleName(QStringLiteral("名称"));
    txtRankName->installEventFilter(new NameKeys(txtRankName));
    connect(txtRankName, &QLineEdit::textEdited, this, [this] {
        QString none;
        mShellTv::StripForbiddenInControl(txtRankName, none, 0);
    });
    connect(txtNo, &QLineEdit::returnPressed, this, &fRankMast::txtNo_Enter);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    pbToroku = button("pbToroku", QStringLiteral("　登録"));
    pbDelete = button("pbDelete", QStringLiteral("　削除"));
    pbUp = button("pbUp", QStringLiteral("表示順位を上げる"));
    pbDown = button("pbDown", QStringLiteral("表示順位を下げる"));
    const QString ribbonCaptions[] = {QStringLiteral(" 新規"), QStringLiteral(" 編集")};
    for (int i = 0; i < 2; ++i) {
        ssRibon[i] = new cRibbon(this);
        ssRibon[i]->setObjectName(QStringLiteral("ssRibon(%1)").arg(i));
        ssRibon[i]->setText(ribbonCaptions[i]);
        connect(ssRibon[i], &cRibbon::Click, this, [this, i](bool &value) { Ribbon_Click(i, value); });
    }

    auto *ribbons = new QHBoxLayout;
    ribbons->addWidget(ssRibon[0]);
    ribbons->addWidget(ssRibon[1]);
    ribbons->addStretch();
    auto *boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("番号"), this), 0, 0);
    boxes->addWidget(txtNo, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("名称"), this), 1, 0);
    boxes->addWidget(txtRankName, 1, 1);
    auto *commands = new QHBoxLayout;
    commands->addWidget(pbToroku);
    commands->addWidget(pbDelete);
    auto *moves = new QVBoxLayout;
    moves->addWidget(pbUp);
    moves->addWidget(pbDown);
    moves->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(VsRank, 1);
    listRow->addLayout(moves);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(ribbons);
    lay->addLayout(boxes);
    lay->addLayout(commands);
    lay->addLayout(listRow, 1);
    resize(360, 420);

    // Enter on a focused button presses it.
    ButtonKeys::FocusOnly(this);
    connect(pbToroku, &QPushButton::clicked, this, &fRankMast::pbToroku_Click);
    connect(pbDelete, &QPushButton::clicked, this, &fRankMast::pbDelete_Click);
    connect(pbUp, &QPushButton::clicked, this, [this] { MoveEntry(-1); });
    connect(pbDown, &QPushButton::clicked, this, [this] { MoveEntry(1); });
    connect(VsRank, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (VsRank->Rows() < 2 || VsRank->Row() < 1 || !index.isValid())
            return;
        ShowRow(index.row() + 1);
        if (ssRibon[0]->Value())
            ssRibon[1]->SetValue(true);
        else
            SetInputMode(false);
    });
    connect(VsRank, &QAbstractItemView::clicked, this, [this] {
        if (m_sort)
            m_orderChanged = true;
    });
    connect(VsRank->horizontalHeader(), &QHeaderView::sectionClicked, this, &fRankMast::HeaderClick);
}

fRankMast::~fRankMast() = default;

void fRankMast::SubLoad(QComboBox *combo1, QComboBox *combo2)
{
    setWindowTitle(m_title);
    auto *tabs = new cTabOrder(this);
    tabs->SetTargetForm(this);
    tabs->DisableTabs();
    // The name box, the list and the move buttons are the order Enter follows. Tab also reaches, at their places
    // above them, the mode ribbons, the number box and the register and delete buttons, without which a keyboard
    // user could neither pick an entry to edit nor delete one.
    for (QWidget *w : std::initializer_list<QWidget *>{ssRibon[0], ssRibon[1], txtNo})
        tabs->AddTabOnly(w);
    tabs->AddTab(txtRankName);
    for (QWidget *w : std::initializer_list<QWidget *>{pbToroku, pbDelete})
        tabs->AddTabOnly(w);
    for (QWidget *w : std::initializer_list<QWidget *>{VsRank, pbUp, pbDown})
        tabs->AddTab(w);
    txtRankName->setMaxLength(mRankMast::NameLimit(m_mode));
    m_orderChanged = false;
    m_nextFree = 1;
    VsRank->SetRows(1);
    LoadRankList();
    if (m_lastRow > 0 && m_lastRow < VsRank->Rows())
        VsRank->SelectRow(m_lastRow);
    else if (VsRank->Rows() > 1)
        VsRank->SelectRow(1);
    ssRibon[1]->SetValueQuiet(false);
    ssRibon[0]->SetValueQuiet(false);
    ssRibon[0]->SetValue(true);
    exec();
    delete tabs;
    for (QComboBox *c : {combo1, combo2})
        if (c)
            RefreshCombo(c, true);
}

void fRankMast::RefreshCombo(QComboBox *combo, bool withBlank)
{
    mShellTv::RefreshRankCombo(combo, m_mode, withBlank);
}

void fRankMast::LoadRankList()
{
    Err::Catch(
        [&] {
            const QList<mRankMast::Entry> entries = mRankMast::Load(m_mode);
            const int selected = VsRank->Row();
            const int top = VsRank->TopRow();
            VsRank->SetRedraw(false);
            VsRank->SetRows(1);
            if (entries.isEmpty())
                m_nextFree = 1;
            m_orderAsRead.clear();
            for (const mRankMast::Entry &e : entries) {
                m_orderAsRead.insert(e.number, e.order);
                VsRank->AddRow({e.number, e.name, e.order});
                if (m_nextFree <= e.number)
                    m_nextFree = e.number + 1;
            }
            VsRank->SetRedraw(true);
            if (selected > 0 && selected < VsRank->Rows())
                VsRank->SelectRow(selected);
            if (top > 0)
                VsRank->SetTopRow(top);
        },
        [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, QStringLiteral("リスト作成失敗")); });
}

void fRankMast::SetInputMode(bool numberMode)
{
    Paint(txtNo, numberMode);
    Paint(txtRankName, !numberMode);
    if (numberMode) {
        txtNo->setFocus();
    } else {
        txtRankName->setFocus();
        txtRankName->setCursorPosition(int(txtRankName->text().size()));
    }
}

void fRankMast::Ribbon_Click(int index, bool &value)
{
    if (!value) {
        // The pair works as mode buttons: the pressed one stays down until the other is pressed.
        value = true;
        return;
    }
    ssRibon[1 - index]->SetValueQuiet(false);
    ssRibon[index]->SetBackColor(kRibbonDown);
    ssRibon[1 - index]->SetBackColor(kRibbonUp);
    if (index == 0) {
        txtNo->clear();
        txtRankName->clear();
        SetInputMode(false);
    } else {
        SetInputMode(txtNo->text().isEmpty());
    }
}

void fRankMast::ShowRow(int row)
{
    txtNo->setText(VsRank->TextMatrix(row, 1));
    txtRankName->setText(VsRank->TextMatrix(row, 2));
    m_readNo = txtNo->text();
    m_readName = txtRankName->text();
}

QList<qint32> fRankMast::ShownNumbers(int skipRow) const
{
    QList<qint32> out;
    for (int r = 1; r < VsRank->Rows(); ++r)
        if (r != skipRow)
            out << qint32(Vb::Val(VsRank->TextMatrix(r, 1)));
    return out;
}

void fRankMast::txtNo_Enter()
{
    if (txtNo->text().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("番号を入力してください！！"), Mb::Critical, QStringLiteral("読込み"));
        return;
    }
    for (int r = 1; r < VsRank->Rows(); ++r) {
        if (VsRank->TextMatrix(r, 1) == txtNo->text()) {
            ShowRow(r);
            VsRank->SelectRow(r);
            VsRank->SetTopRow(r);
            SetInputMode(false);
            return;
        }
    }
}

void fRankMast::pbToroku_Click()
{
    const QString name = txtRankName->text();
    if (name.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("名称が入力されていません。"), Mb::Critical, kFailed);
        return;
    }
    const qint32 order = VsRank->Rows();
    bool saved = false;
    Err::Catch(
        [&] {
            cWaitCursor busy;
            if (!txtNo->text().isEmpty()) {
                const qint32 number = qint32(Vb::Val(txtNo->text()));
                const auto stored = mRankMast::Find(m_mode, number);
                if (!stored) {
                    Prompt::MsgBox(
                        QStringLiteral("選択された『 %1 : %2 』が見つかりませんでした。").arg(txtNo->text(), name),
                        Mb::Critical, kFailed);
                    return;
                }
                const QString *asRead = txtNo->text() == m_readNo ? &m_readName : nullptr;
                const auto changedElsewhere = [&] {
                    Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この項目"), QStringLiteral("登録"),
                                                          QStringLiteral("一覧を読み込み直して")),
                                   Mb::OKOnly | Mb::Exclamation, kFailed);
                };
                // Told before the question of carrying the rename: nothing will be saved.
                if (asRead && stored->name != *asRead) {
                    changedElsewhere();
                    return;
                }
                bool carry = false;
                if (stored->name != name)
                    carry =
                        Prompt::MsgBox(QStringLiteral("選択した項目名称が変更されました。\r\n\r\n"
                                                      "既に登録されてあるデータに対して変更内容を反映させますか？"),
                                       Mb::OKCancel | Mb::Exclamation, QStringLiteral("変更内容反映確認")) == Mb::OK;
                const mRankMast::Stored result =
                    mRankMast::RenameEntry(m_mode, number, name, order, carry, ShownNumbers(), asRead, &m_orderAsRead);
                if (result == mRankMast::Stored::NotFound) {
                    Prompt::MsgBox(
                        QStringLiteral("選択された『 %1 : %2 』が見つかりませんでした。").arg(txtNo->text(), name),
                        Mb::Critical, kFailed);
                    return;
                }
                if (result == mRankMast::Stored::Changed) {
                    changedElsewhere();
                    return;
                }
                // The name this window stored is what it has read: a second rename compares against it.
                m_readNo = txtNo->text();
                m_readName = name;
            } else {
                const mRankMast::Stored result =
                    mRankMast::AddEntry(m_mode, name, m_nextFree, order, ShownNumbers(), nullptr, &m_orderAsRead);
                if (result == mRankMast::Stored::Duplicate) {
                    Prompt::MsgBox(QStringLiteral("既に 『 %1 』 は登録されています。").arg(name), Mb::Critical,
                                   QStringLiteral("重複登録"));
                    return;
                }
                if (result == mRankMast::Stored::Changed) {
                    OrderChangedElsewhere(QStringLiteral("登録"));
                    return;
                }
            }
            saved = true;
        },
        [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, kFailed); });
    if (saved)
        LoadRankList();
}

void fRankMast::pbDelete_Click()
{
    const int row = VsRank->Row();
    if (row < 1 || VsRank->Rows() < 2)
        return;
    const QString number = VsRank->TextMatrix(row, 1);
    if (Prompt::MsgBox(
            QStringLiteral("『 %1 : %2 』を削除してもよろしいですか？").arg(number, VsRank->TextMatrix(row, 2)),
            Mb::OKCancel | Mb::Exclamation, QStringLiteral("削除確認")) != Mb::OK)
        return;
    bool deleted = false, changed = false;
    Err::Catch(
        [&] {
            cWaitCursor busy;
            deleted =
                mRankMast::DeleteEntry(m_mode, qint32(Vb::Val(number)), ShownNumbers(row), &m_orderAsRead, &changed);
        },
        [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, kFailed); });
    if (changed)
        OrderChangedElsewhere(QStringLiteral("削除"));
    if (deleted)
        LoadRankList();
}

void fRankMast::MoveEntry(int step)
{
    const int row = VsRank->Row();
    if (row < 1)
        return;
    m_orderChanged = true;
    if (step < 0 && row == 1) {
        Prompt::MsgBox(QStringLiteral("最上位です。"), Mb::Exclamation, QStringLiteral("表示順位変更"));
        return;
    }
    if (step > 0 && row == VsRank->Rows() - 1) {
        Prompt::MsgBox(QStringLiteral("最下位です。"), Mb::Exclamation, QStringLiteral("表示順位変更"));
        return;
    }
    const int other = row + step;
    for (int c = 1; c <= 3; ++c) {
        const QVariant a = VsRank->CellValue(row, c);
        VsRank->SetCellValue(row, c, VsRank->CellValue(other, c));
        VsRank->SetCellValue(other, c, a);
    }
    VsRank->SelectRow(other);
    VsRank->ShowCell(other, 1);
}

void fRankMast::HeaderClick(int logical)
{
    if (!m_sort)
        return;
    m_orderChanged = true;
    const int col = VsRank->horizontalHeader()->visualIndex(logical) + 1;
    const QString key = VsRank->ColKey(col);
    if (key != QStringLiteral("番号") && key != QStringLiteral("名称"))
        return;
    VsRank->GridModel()->Sort({{logical, m_descending}});
    m_descending = !m_descending;
}

void fRankMast::done(int result)
{
    m_lastRow = VsRank->Row();
    if (m_orderChanged) {
        m_orderChanged = false;
        bool saved = true;
        Err::Catch([&] { saved = mRankMast::SaveDisplayOrder(m_mode, ShownNumbers(), &m_orderAsRead); },
                   [](const TvError &e) { Prompt::MsgBox(ErrText(e), Mb::Critical, kFailed); });
        // The window stays with the order the user made; closed again, it writes nothing.
        if (!saved) {
            OrderChangedElsewhere(QStringLiteral("登録"));
            return;
        }
    }
    QDialog::done(result);
}

void fRankMast::OrderChangedElsewhere(const QString &done)
{
    Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この一覧"), done, QStringLiteral("この画面を開き直して")),
                   Mb::OKOnly | Mb::Exclamation, kFailed);
}
