/*
 * Lets the user pick up to eight fields and stores them as one text of keys joined by "|".
 * LoadJudgeItems must run first: it fills the boxes from the grid's columns and then the slots
 * from the stored text. All boxes list the same entries in the same order, so one index means the
 * same field in each of them, and m_cmbKeys turns it into the key. Slots 0 to lastShown() are in
 * use, without gaps. m_loading marks changes made by the code, which skip the duplicate check.
 */
#include "property/windows/cJudgeItemsPanel.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/Utf8Text.h"
#include "data/cDatabase.h"
#include "data/mDupRules.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "ui/ISortFindTarget.h"
#include "ui/cComboDownKey.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
using Utf8Text::S;

// Built once, on first use. The names are compared with the column keys, not with the captions the
// user sees.
const QStringList &CommonExclusions()
{
    static const QStringList names = [] {
        QStringList n;
        for (const char *name :
             {"物件番号",   "物件分類",      "間取番号",    "物件情報更新",  "沿線番号",    "駅番号",
              "沿線番号2",  "駅番号2",       "沿線番号3",   "駅番号3",       "元付業者No",  "元付業者URL",
              "客付業者No", "客付業者URL",   "画像コード",  "種目コード",    "西暦築年月",  "沿線表示番号",
              "駅表示番号", "沿線表示名",    "駅表示名",    "沿線表示番号2", "駅表示番号2", "沿線表示名2",
              "駅表示名2",  "沿線表示番号3", "駅表示番号3", "沿線表示名3",   "駅表示名3",   "種目名",
              "坪賃料",     "坪管理費",      "オーナーURL", "編集日",        "評価点"})
            n << S(name);
        return n;
    }();
    return names;
}
} // namespace

cJudgeItemsPanel::cJudgeItemsPanel(const Setup &setup, QWidget *parent)
    : QGroupBox(setup.frameCaption, parent), m_setup(setup)
{
    m_lblFileds = new QLabel(setup.fieldsCaption, this);
    m_lblFileds->setObjectName(S("lblFileds"));
    m_lblFileds->setGeometry(12, 22, 200, 20);
    m_cmbFields = new QComboBox(this);
    m_cmbFields->setObjectName(S("cmbFields"));
    m_cmbFields->setGeometry(12, 46, 200, 24);
    m_pbAdd = new QPushButton(S(" 追加"), this);
    m_pbAdd->setObjectName(S("pbAdd"));
    m_pbAdd->setGeometry(218, 46, 70, 24);
    connect(m_pbAdd, &QPushButton::clicked, this, [this] { pbAdd_Click(); });
    // Never shown: entry n holds the key for caption n of the visible boxes. Sorting or filtering
    // just one of the boxes would break this pairing.
    m_cmbKeys = new QComboBox(this);
    m_cmbKeys->setObjectName(S("cmbKeys"));
    m_cmbKeys->hide();
    for (int i = 0; i < 8; ++i) {
        // Slot 5 goes to column 1, row 1 of four columns (left 262, top 112), or to column 1, row
        // 2 of two columns (left 262, top 142).
        const int col = setup.columns == 4 ? i % 4 : i % 2;
        const int row = setup.columns == 4 ? i / 4 : i / 2;
        const int left = 12 + col * 250, top = 82 + row * 30;
        auto *del = new QPushButton(S(" 削除"), this);
        del->setObjectName(QStringLiteral("pbDel(%1)").arg(i));
        del->setGeometry(left, top, 56, 24);
        del->hide();
        connect(del, &QPushButton::clicked, this, [this, i] { pbDel_Click(i); });
        auto *slot = new QComboBox(this);
        slot->setObjectName(QStringLiteral("cmbField(%1)").arg(i));
        slot->setGeometry(left + 58, top, 180, 24);
        slot->hide();
        // The signal also comes when code sets the index, so such changes are made with m_loading
        // on.
        connect(slot, &QComboBox::currentIndexChanged, this, [this, i] { cmbField_Click(i); });
        m_pbDel[size_t(i)] = del;
        m_cmbField[size_t(i)] = slot;
    }
    const int rows = setup.columns == 4 ? 2 : 4;
    // Two columns need 512 by 210 pixels, four columns 1012 by 150.
    setMinimumSize(12 + setup.columns * 250, 82 + rows * 30 + 8);
    for (QComboBox *c : findChildren<QComboBox *>()) {
        c->setMaxVisibleItems(16);
        cComboDownKey::Install(c);
    }
    // Tab goes from the field list to the add button, then through the slots, each delete button
    // before its box.
    setTabOrder(m_cmbFields, m_pbAdd);
    QWidget *previous = m_pbAdd;
    for (int i = 0; i < 8; ++i) {
        setTabOrder(previous, m_pbDel[size_t(i)]);
        setTabOrder(m_pbDel[size_t(i)], m_cmbField[size_t(i)]);
        previous = m_cmbField[size_t(i)];
    }
}

// The number of the last used slot is kept as text in the add button's "tag" property. A missing
// or unreadable tag counts as -1, no slot in use.
int cJudgeItemsPanel::lastShown() const
{
    bool ok = false;
    const int n = m_pbAdd->property("tag").toString().toInt(&ok);
    return ok ? n : -1;
}

void cJudgeItemsPanel::setLastShown(int slot)
{
    m_pbAdd->setProperty("tag", QString::number(slot));
}

void cJudgeItemsPanel::setSelection(QComboBox *combo, int position)
{
    combo->setCurrentIndex(position);
}

// Can be called again for another kind: it first empties all boxes, hides the slots and resets the
// tags.
void cJudgeItemsPanel::LoadJudgeItems(const ISortFindTarget &source, int kind)
{
    m_kind = kind;
    m_loading = true;
    for (QComboBox *c : findChildren<QComboBox *>()) {
        c->clear();
        if (c != m_cmbFields)
            c->hide();
    }
    for (QPushButton *d : m_pbDel)
        d->hide();
    // A slot's tag is its last accepted index, to which cmbField_Click returns when a choice is
    // refused.
    for (QComboBox *c : m_cmbField)
        c->setProperty("tag", QString::number(-1));
    setLastShown(-1);
    // Each box filled in one insert: item by item, every box lays itself out again for each of a list's columns.
    QStringList keys, captions;
    // Starts at 1, so column 0 is never offered. Keys and captions are appended in pairs, which
    // keeps the two lists parallel.
    for (int c = 1; c < source.Cols(); ++c) {
        if (source.ColHidden(c))
            continue;
        const QString key = source.ColKey(c);
        if (CommonExclusions().contains(key) || m_setup.excluded.contains(key))
            continue;
        keys << key;
        captions << source.HeaderText(c);
    }
    keys << m_setup.extras;
    captions << m_setup.extras;
    m_cmbKeys->addItems(keys);
    m_cmbFields->addItems(captions);
    for (QComboBox *c : m_cmbField)
        c->addItems(captions);
    // Filling an empty box makes Qt select its first entry; this takes that choice away again.
    for (QComboBox *c : findChildren<QComboBox *>())
        c->setCurrentIndex(-1);

    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const QString stored = mDupRules::ReadItems(db, kind, m_setup.use);
    int n = 0;
    // Empty pieces use up no slot: "A||B" fills slots 0 and 1. Pieces after the eighth filled slot
    // are ignored.
    for (const QString &piece : stored.split(QLatin1Char('|'))) {
        if (piece.isEmpty() || n == 8)
            continue;
        QComboBox *slot = m_cmbField[size_t(n)];
        // A stored key that is no longer offered gives -1: its slot is shown without a choice, and
        // JudgeItemsChanged leaves it out of the new list.
        setSelection(slot, m_cmbKeys->findText(piece, Qt::MatchExactly | Qt::MatchCaseSensitive));
        slot->setProperty("tag", QString::number(slot->currentIndex()));
        slot->show();
        m_pbDel[size_t(n)]->show();
        setLastShown(n);
        ++n;
    }
    m_savedItems = stored;
    m_loading = false;
}

// Compares text, so order counts: with "A|B" stored, slots holding B and A give "B|A" and true.
// With no choice in any slot, list is left untouched and the result is whether anything was
// stored.
bool cJudgeItemsPanel::JudgeItemsChanged(QString &list)
{
    QStringList keys;
    for (int i = 0; i <= lastShown() && i < 8; ++i) {
        const int at = m_cmbField[size_t(i)]->currentIndex();
        if (at >= 0)
            keys << m_cmbKeys->itemText(at);
    }
    if (keys.isEmpty())
        return !m_savedItems.isEmpty();
    list = keys.join(QLatin1Char('|'));
    return list != m_savedItems;
}

bool cJudgeItemsPanel::SaveJudgeItems()
{
    QString list;
    // Called only to fill list; the answer is not needed, because saving goes ahead even without a
    // change. With no choice, an empty list is written.
    JudgeItemsChanged(list);
    const bool saved = Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            mDupRules::ReplaceItems(db, m_kind, m_setup.use, list);
        },
        [&](const TvError &e) {
            Prompt::MsgBox(S("保存できませんでした。\r\n") + e.Description(), Mb::Critical, m_setup.questionTitle);
        });
    if (!saved)
        return false;
    // Set only after the write succeeded, so after a failure the panel still counts as changed and
    // the close question comes up again.
    m_savedItems = list;
    mLogData::WriteLog(gLoggingEnabled, m_setup.logAction, m_setup.logFunc01, m_setup.logFunc02);
    return true;
}

void cJudgeItemsPanel::pbSave_Click()
{
    if (Prompt::MsgBox(m_setup.saveQuestion, Mb::YesNo | Mb::Question, m_setup.questionTitle) == Mb::Yes)
        SaveJudgeItems();
}

// Without changes it returns true and asks nothing. Yes allows closing only if the save succeeds,
// No closes without saving, and Cancel keeps the window open.
bool cJudgeItemsPanel::QueryUnload()
{
    QString list;
    if (!JudgeItemsChanged(list))
        return true;
    const int answer = Prompt::MsgBox(S("判定項目が変更されています。\r\n保存しますか？"),
                                      Mb::YesNoCancel | Mb::Exclamation, m_setup.questionTitle);
    if (answer == Mb::Yes)
        return SaveJudgeItems();
    return answer == Mb::No;
}

void cJudgeItemsPanel::pbAdd_Click()
{
    const int chosen = m_cmbFields->currentIndex();
    if (chosen < 0)
        return;
    // Slots are numbered 0 to 7, so 7 as the last one means all eight are taken.
    if (lastShown() >= 7) {
        Prompt::MsgBox(S("これ以上項目を追加できません。"), Mb::Critical, m_setup.messageTitle);
        return;
    }
    const QString caption = m_cmbFields->currentText();
    for (int i = 0; i <= lastShown(); ++i)
        if (m_cmbField[size_t(i)]->currentIndex() >= 0 && m_cmbField[size_t(i)]->currentText() == caption) {
            Prompt::MsgBox(S("[ ") + caption + S(" ] は既に設定されています。追加できません。"), Mb::Critical,
                           m_setup.messageTitle);
            return;
        }
    // The caption was checked above, so cmbField_Click should only record the new index in the
    // tag.
    m_loading = true;
    for (int i = 0; i < 8; ++i) {
        QComboBox *slot = m_cmbField[size_t(i)];
        // isHidden() tells whether the slot itself was hidden; isVisible() would also be false
        // while the window is not shown. The first hidden slot is the one after lastShown().
        if (!slot->isHidden())
            continue;
        slot->show();
        setSelection(slot, chosen);
        m_pbDel[size_t(i)]->show();
        setLastShown(i);
        break;
    }
    m_loading = false;
    if (QWidget *save = window()->findChild<QWidget *>(S("pbSave")))
        save->setFocus();
}

void cJudgeItemsPanel::pbDel_Click(int i)
{
    const int last = lastShown();
    if (last < 0)
        return;
    const QString text =
        S("[ ") + m_cmbField[size_t(i)]->currentText() + S(" ] を判定項目から削除します。\r\nよろしいですか？");
    if (Prompt::MsgBox(text, Mb::YesNo | Mb::Question | Mb::DefaultButton2, m_setup.messageTitle) != Mb::Yes)
        return;
    // Moves the later choices up by one: with A, B, C in slots 0 to 2, deleting slot 0 leaves B, C
    // and hides slot 2. After the first step B stands in two slots, which would raise the
    // duplicate message without m_loading. Slot 7 keeps its index, but no reader goes past
    // lastShown().
    m_loading = true;
    for (int k = i; k <= 6; ++k)
        setSelection(m_cmbField[size_t(k)], m_cmbField[size_t(k + 1)]->currentIndex());
    m_loading = false;
    m_cmbField[size_t(last)]->hide();
    m_pbDel[size_t(last)]->hide();
    setLastShown(last - 1);
}

// Compares the new index with those of the other used slots. On a match the user is told and the
// slot returns to the index in its tag, which may be -1.
void cJudgeItemsPanel::cmbField_Click(int i)
{
    QComboBox *slot = m_cmbField[size_t(i)];
    const int p = slot->currentIndex();
    if (!m_loading && p >= 0) {
        for (int k = 0; k <= lastShown(); ++k)
            if (k != i && m_cmbField[size_t(k)]->currentIndex() == p) {
                Prompt::MsgBox(S("[ ") + slot->currentText() +
                                   S(" ] は既に設定されています。\r\n選択をキャンセルします。"),
                               Mb::Critical, m_setup.messageTitle);
                // Setting the index back calls this method again; the flag limits that inner call
                // to updating the tag.
                m_loading = true;
                slot->setCurrentIndex(slot->property("tag").toInt());
                m_loading = false;
                break;
            }
    }
    slot->setProperty("tag", QString::number(slot->currentIndex()));
}
