#include "brokers/windows/cAgentListPane.h"

#include "brokers/windows/fAgentMastEx.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentSave.h"
#include "brokers/windows/AgentMastParts.h"
#include "brokers/windows/fAgentPrint.h"
#include "brokers/windows/fAgentSrch.h"
#include "contracts/AgentNeighbours.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/SysLib.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/dAboutBox.h"
#include "ui/mVSFlex.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using mAgentQuery::BoundSql;
namespace C = AgentCtl;
using namespace AgentMast;

// ---------------------------------------------------------------------------------------------------------------
// Filling the broker list

namespace {
struct ListColumn
{
    const char *key;
    const char *header;
    const char *field;
};
// The broker list's columns 1-29 (column 0 is the row header).
const ListColumn kListColumns[29] = {
    {"選択", "選択", ""},
    {"業者No", "業者No", "業者No"},
    {"業者名", "業者名", "業者名"},
    {"業者名フリガナ", "業者名フリガナ", "業者名フリガナ"},
    {"業者Tel", "業者Tel", "業者Tel"},
    {"業者Fax", "業者Fax", "業者Fax"},
    {"業者Email", "業者Email", "業者Email"},
    {"URL", "URL", "URL"},
    {"ランク", "ランク", "ランク"},
    {"メモ", "メモ", "業者メモ"},
    {"業者郵便番号", "業者郵便番号", "業者郵便番号"},
    {"住所", "住所", "住所"},
    {"メール送信日", "メール送信日", "メール送信日"},
    {"Fax送信日", "Fax作成日", "FAX送信日"},
    {"通常", "通常", "通常"},
    {"商談中", "商談中", "商談中"},
    {"成約", "成約", "成約"},
    {"売止め", "売止め", "売止め"},
    {"業者種別", "業者種別", ""},
    {"携帯電話", "携帯電話", "携帯電話"},
    {"自宅郵便番号", "自宅郵便番号", "自宅郵便番号"},
    {"自宅住所", "自宅住所", "自宅住所"},
    {"自宅携帯電話", "自宅携帯電話", "自宅携帯電話"},
    {"自宅Tel", "自宅Tel", "自宅Tel"},
    {"自宅Fax", "自宅Fax", "自宅Fax"},
    {"自宅Email", "自宅Email", "自宅Email"},
    {"家族構成", "家族構成", "家族構成"},
    {"備考", "備考", "備考"},
    {"編集日", "編集日", "編集日"},
};
const char *const kHomeKeys[8] = {"自宅住所", "自宅郵便番号", "自宅携帯電話", "自宅Tel",
                                  "自宅Fax",  "自宅Email",    "家族構成",     "備考"};
const char *const kCountKeys[4] = {"通常", "商談中", "成約", "売止め"};

} // namespace

void cAgentListPane::setupAgentListColumns(int mode)
{
    if (w.m_s.openMode == 0)
        w.m_w.MailList()->SetRows(1);
    if (mode == 1 || mode == 3) {
        cGridView *g = w.m_w.Bukken(w.m_s.gyosyaTab);
        if (g->Rows() <= 1)
            return;
        for (size_t i = 0; i < 3; ++i)
            if (mode == 3 || int(i) == w.m_s.gyosyaTab)
                w.m_w.Bukken(int(i))->GridModel()->Clear();
        return;
    }
    // The selection column is the buyer-side tab's alone.
    const int first = w.m_s.gyosyaTab == 1 ? 0 : 1;
    w.m_w.List()->SetRows(1);
    w.m_w.List()->SetCols(1);
    w.m_w.List()->SetCols(30 - first);
    QList<cGridView::ColumnSpec> columns;
    for (int c = 1; c < 30 - first; ++c)
        columns << cGridView::ColumnSpec{QString::fromUtf8(kListColumns[c - 1 + first].key),
                                         QString::fromUtf8(kListColumns[c - 1 + first].header)};
    w.m_w.List()->SetColumns(columns);
    if (first == 0)
        w.m_w.List()->SetColAlignment(1, 4);
    if (w.m_w.Ribbon(C::RbnAllGyousya)->Value())
        w.m_w.Ribbon(C::RbnAllGyousya)->SetValue(false);
}

void cAgentListPane::GyosyaList_Get(const BoundSql &sql)
{
    w.m_w.List()->SetRedraw(false);
    setupAgentListColumns(2);
    const int tab = w.m_s.gyosyaTab;
    const bool ok = Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            cRecordset rs = db.OpenRecordset(
                sql.sql + mAgentQuery::OrderBy(w.m_s.lists.gGyosyaSortItems, w.m_s.lists.gGyosyaSortOrder, tab + 1),
                sql.params);
            if (rs.Eof())
                return;
            dAboutBox::ShowWindow(QStringLiteral("業者一覧を更新中・・・"), kCaption, 3);
            mShellTv::WaitSeconds(0.1f, false);
            // What each column shows is decided once; the rows then only read their fields.
            const bool counts = tab != 1 && rs.HasField(QStringLiteral("通常"));
            QList<QString> fields; // per grid column: the field read, or empty for an empty cell
            int select = -1;
            for (const ListColumn &c : kListColumns) {
                const QString key = QString::fromUtf8(c.key);
                if (tab != 1 && &c == &kListColumns[0])
                    continue;
                if (key == QStringLiteral("選択"))
                    select = int(fields.size());
                const bool countKey = std::any_of(std::begin(kCountKeys), std::end(kCountKeys),
                                                  [&](const char *k) { return key == QString::fromUtf8(k); });
                const bool empty = (!counts && countKey) || (tab != 2 && key.startsWith(QStringLiteral("自宅")));
                fields << (empty ? QString() : QString::fromUtf8(c.field));
            }
            const QString unticked = QStringLiteral("□");
            QList<QList<QVariant>> rows;
            for (; !rs.Eof(); rs.MoveNext()) {
                QList<QVariant> cells(fields.size(), QVariant(QString()));
                for (int c = 0; c < fields.size(); ++c) {
                    if (c == select)
                        cells[c] = unticked;
                    else if (!fields[c].isEmpty())
                        cells[c] = rs.Text(fields[c]);
                }
                rows << std::move(cells);
            }
            w.m_w.List()->AddRows(rows);
            // The columns the tab hides keep their widths: fitting them would only cost time.
            for (int c = 1; c < w.m_w.List()->Cols(); ++c) {
                const QString key = w.m_w.List()->ColKey(c);
                const bool hidden =
                    key == QStringLiteral("業者種別") ||
                    (tab != 2 && std::any_of(std::begin(kHomeKeys), std::end(kHomeKeys),
                                             [&](const char *k) { return key == QString::fromUtf8(k); })) ||
                    (tab == 1 && std::any_of(std::begin(kCountKeys), std::end(kCountKeys),
                                             [&](const char *k) { return key == QString::fromUtf8(k); }));
                if (!hidden)
                    w.m_w.List()->AutoSizeCol(c);
            }
            dAboutBox::CloseWindow();
        },
        [this](const TvError &e) { w.showListError(e); });
    w.m_w.List()->SetColHidden(w.m_w.List()->ColIndex(QStringLiteral("業者種別")), true);
    for (const char *k : kCountKeys)
        w.m_w.List()->SetColHidden(w.m_w.List()->ColIndex(QString::fromUtf8(k)), tab == 1);
    for (const char *k : kHomeKeys)
        w.m_w.List()->SetColHidden(w.m_w.List()->ColIndex(QString::fromUtf8(k)), tab != 2);
    mVSFlex::LoadGridLayout(QStringLiteral("Gyosya"), *w.m_w.List(), QStringLiteral("G"), true);
    if (tab == 1 && w.m_w.List()->FrozenCols() != w.m_w.List()->Cols())
        w.m_w.List()->SetFrozenCols(w.m_w.List()->FrozenCols() + 1);
    if (w.m_w.List()->FrozenCols() < 0)
        w.m_w.List()->SetFrozenCols(0);
    if (tab != 1) {
        w.m_w.List()->SetLeftCol(1);
        w.m_w.List()->setProperty("Tag", -1);
        mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *w.m_w.List(), QStringLiteral("G"));
    } else if (const int sel = w.m_w.List()->ColIndex(QStringLiteral("選択")); sel > 0) {
        w.m_w.List()->MoveColumn(sel, 1);
        w.m_w.List()->SetColAlignment(1, 4);
    }
    w.m_w.List()->SetRedraw(true);
    if (w.m_w.Ribbon(C::RbnAllGyousya)->Value())
        w.m_w.Ribbon(C::RbnAllGyousya)->SetValue(false);
    (void)ok;
}

void cAgentListPane::saveGyosyaListLayout()
{
    if (w.m_s.gyosyaLayoutChanged != 1)
        return;
    // The layout is stored without the buyer-side tab's own selection column and its frozen place.
    // The buyer-side list's selection column is frozen in front of the stored ones, whatever the user changed:
    // stored with it, the frozen count would grow by one at every refill.
    const int frozen = w.m_w.List()->FrozenCols();
    const int sel = w.m_w.List()->ColIndex(QStringLiteral("選択"));
    if (w.m_s.gyosyaTab == 1 && sel > 0 && frozen > 0)
        w.m_w.List()->SetFrozenCols(frozen - 1);
    w.m_s.gyosyaFrozenChanged = 0;
    if (sel > 0) {
        w.m_w.List()->MoveColumn(sel, w.m_w.List()->Cols() - 1);
        w.m_w.List()->SetColHidden(w.m_w.List()->Cols() - 1, true);
        w.m_w.List()->SetColKey(w.m_w.List()->Cols() - 1, QString());
    }
    mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *w.m_w.List(), QStringLiteral("G"));
    if (sel > 0) {
        w.m_w.List()->SetColKey(w.m_w.List()->Cols() - 1, QStringLiteral("選択"));
        w.m_w.List()->SetColHidden(w.m_w.List()->Cols() - 1, false);
        w.m_w.List()->MoveColumn(w.m_w.List()->Cols() - 1, 1);
    }
    w.m_w.List()->SetFrozenCols(frozen);
    w.m_s.gyosyaLayoutChanged = 0;
}

// ---------------------------------------------------------------------------------------------------------------
// The broker list

void cAgentListPane::pbReset_Click()
{
    Hourglass wait;
    w.hideOptionFrames();
    cSingleWindow<fAgentSrch>::Unload();
    w.m_s.lists.gGyosyaListSQL = {mAgentQuery::TabSelect(w.m_s.gyosyaTab), {}};
    w.m_s.lists.gGyosyaSortItems = QStringLiteral("業者No");
    w.m_s.lists.gGyosyaSortOrder = QStringLiteral("ASC");
    w.rerunList();
    GyosyaList_Get(w.m_s.lists.gGyosyaListSQL);
}

void cAgentListPane::RbnAllGyousya_Click(bool &value)
{
    const int sel = w.m_w.List()->ColIndex(QStringLiteral("選択"));
    if (sel < 0 || w.m_w.List()->Rows() < 2) {
        value = false;
        return;
    }
    w.m_w.Ribbon(C::RbnAllGyousya)->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    for (int r = 1; r < w.m_w.List()->Rows(); ++r)
        w.m_w.List()->SetTextMatrix(r, sel, value ? QStringLiteral("■") : QStringLiteral("□"));
}

void cAgentListPane::pbInitialize_Click()
{
    w.hideOptionFrames();
    if (w.m_s.openMode != 0)
        return;
    if (Prompt::MsgBox(QStringLiteral("業者一覧表の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("業者一覧表初期化")) != Mb::Yes)
        return;
    Hourglass wait;
    mVSFlex::LoadGridLayout(QStringLiteral("Gyosya"), *w.m_w.List(), QStringLiteral("G"), true, true);
    mVSFlex::SaveGridLayout(QStringLiteral("Gyosya"), *w.m_w.List(), QStringLiteral("G"));
    mVSFlex::SaveColumnAlign(QStringLiteral("Gyosya"), *w.m_w.List(), QStringLiteral("G"));
    if (const int sel = w.m_w.List()->ColIndex(QStringLiteral("選択")); sel > 0) {
        w.m_w.List()->MoveColumn(sel, 1);
        w.m_w.List()->SetColWidth(1, 600);
        w.m_w.List()->SetColAlignment(1, 4);
        for (int r = 1; r < w.m_w.List()->Rows(); ++r)
            w.m_w.List()->SetTextMatrix(r, 1, QStringLiteral("□"));
    }
}

bool cAgentListPane::FindAgentRow(const QString &number)
{
    const int col = w.m_w.List()->ColIndex(QStringLiteral("業者No"));
    if (col < 0 || number.isEmpty())
        return false;
    const long row = w.m_w.List()->FindRowFrom(number, 1, col, false, true);
    if (row < 1)
        return false;
    w.m_w.List()->ShowCell(int(row), w.m_w.List()->LeftCol());
    w.m_w.List()->SetCurrentCell(int(row), w.m_w.List()->LeftCol());
    return true;
}

void cAgentListPane::VSFlexGrid1_Click(bool fromCode)
{
    const int row = fromCode ? w.m_w.List()->Row() : w.m_s.mouseRow;
    if (row < 1 || w.m_w.List()->Rows() < 2)
        return;
    const int sel = w.m_w.List()->ColIndex(QStringLiteral("選択"));
    if (!fromCode && sel > 0 && w.m_s.mouseCol == sel) {
        const bool on = w.m_w.List()->TextMatrix(row, sel) == QStringLiteral("□");
        w.m_w.List()->SetTextMatrix(row, sel, on ? QStringLiteral("■") : QStringLiteral("□"));
        if (w.m_s.gyosyaTab == 1)
            w.m_s.gyosyaListRow = row;
        return;
    }
    const int left = w.m_w.List()->LeftCol();
    w.m_w.List()->SelectRow(row);
    w.m_w.List()->SetLeftCol(left);
}

void cAgentListPane::VSFlexGrid1_DblClick(int row)
{
    if (row < 1 || row >= w.m_w.List()->Rows())
        return;
    bool ok = false;
    const qint32 no =
        cAgentSave::ParseNumber(w.m_w.List()->TextMatrix(row, w.m_w.List()->ColIndex(QStringLiteral("業者No"))), &ok);
    if (!ok)
        return;
    // A listing broker or owner of its own: the next property search for it starts from empty conditions, not
    // from those of the broker shown before.
    if (w.m_s.gyosyaTab != 1)
        w.forgetSearchConditions();
    w.m_w.Box(C::txtGyosyaNo)->setText(QString::number(no));
    w.showGyosyaRecord(no);
    if (w.m_w.Ribbon(C::RbnInpMode(1))->Value())
        w.RbnInpMode_Click(1, true);
    else
        w.m_w.Ribbon(C::RbnInpMode(1))->SetValue(true);
    w.rerunList();
    w.m_w.SetStatus(0, SysLib::GetBrokerCountText());
    w.m_w.SetStatus(1, w.ShowSendHistory(QString::number(no)));
    w.m_w.Label(C::lblGBukken)
        ->setText(w.m_s.gyosyaTab == 1 ? QString()
                                       : SysLib::GetBrokerPropertyCountText(no, w.m_s.gyosyaTab == 2 ? 4 : 1));
}

void cAgentListPane::afterListSort(int col)
{
    if (w.m_w.List()->Rows() < 2)
        return;
    const QString caption = w.m_w.List()->TextMatrix(0, col);
    if (caption == QStringLiteral("メモ") || caption == QStringLiteral("選択"))
        return;
    const bool descending = w.m_s.lists.gGyosyaSortItems ==
                                (caption == QStringLiteral("Fax作成日") ? QStringLiteral("FAX送信日") : caption) &&
                            w.m_s.lists.gGyosyaSortOrder == QStringLiteral("ASC");
    w.m_s.lists.gGyosyaSortItems = caption == QStringLiteral("Fax作成日") ? QStringLiteral("FAX送信日") : caption;
    w.m_s.lists.gGyosyaSortOrder = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    w.rerunList();
    // The rows follow the stored sort; their marks stay with them.
    QHash<QString, QString> marks;
    const int sel = w.m_w.List()->ColIndex(QStringLiteral("選択")),
              key = w.m_w.List()->ColIndex(QStringLiteral("業者No"));
    for (int r = 1; sel > 0 && r < w.m_w.List()->Rows(); ++r)
        marks.insert(w.m_w.List()->TextMatrix(r, key), w.m_w.List()->TextMatrix(r, sel));
    GyosyaList_Get(w.m_s.lists.gGyosyaListSQL);
    const int sel2 = w.m_w.List()->ColIndex(QStringLiteral("選択")),
              key2 = w.m_w.List()->ColIndex(QStringLiteral("業者No"));
    for (int r = 1; sel2 > 0 && r < w.m_w.List()->Rows(); ++r)
        w.m_w.List()->SetTextMatrix(r, sel2, marks.value(w.m_w.List()->TextMatrix(r, key2), QStringLiteral("□")));
}

void cAgentListPane::pbPrint_Click()
{
    w.hideOptionFrames();
    // The buyer-side marks survive the layout's save.
    QList<bool> marks;
    int selWidth = 0, frozen = 0;
    if (w.m_s.gyosyaTab == 1) {
        const int sel = w.m_w.List()->ColIndex(QStringLiteral("選択"));
        if (sel > 0) {
            selWidth = w.m_w.List()->ColWidth(sel);
            for (int r = 1; r < w.m_w.List()->Rows(); ++r)
                marks << (w.m_w.List()->TextMatrix(r, sel) == QStringLiteral("■"));
        }
        frozen = w.m_w.List()->FrozenCols();
    }
    saveGyosyaListLayout();
    if (w.m_s.gyosyaTab == 1 && w.m_w.List()->ColIndex(QStringLiteral("選択")) < 1) {
        const int c = w.m_w.List()->Cols();
        w.m_w.List()->SetCols(c + 1);
        w.m_w.List()->SetColKey(c, QStringLiteral("選択"));
        w.m_w.List()->SetTextMatrix(0, c, QStringLiteral("選択"));
        w.m_w.List()->MoveColumn(c, 1);
        w.m_w.List()->SetColAlignment(1, 4);
        if (selWidth > 0)
            w.m_w.List()->SetColWidth(1, selWidth);
        w.m_w.List()->SetFrozenCols(frozen);
        w.m_s.gyosyaFrozenChanged = 1;
    }
    if (w.m_s.gyosyaTab == 1) {
        const int sel = w.m_w.List()->ColIndex(QStringLiteral("選択"));
        for (int r = 1; r < w.m_w.List()->Rows() && r <= marks.size(); ++r)
            w.m_w.List()->SetTextMatrix(r, sel, marks[r - 1] ? QStringLiteral("■") : QStringLiteral("□"));
    }
    if (w.m_s.listCount <= 0) {
        Prompt::MsgBox(QStringLiteral("印刷するデータがありません。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者一覧印刷"));
        return;
    }
    const cAgentNeighbours &n = AgentNeighbours();
    IAgentPrint &print = n.print ? *n.print : DefaultAgentPrint();
    Hourglass wait;
    QWidget *button = w.m_w.W(C::pbPrint);
    button->setEnabled(false);
    mAgentQuery::BoundSql data1 = w.m_s.lists.gGyosyaListSQL;
    data1.sql += mAgentQuery::OrderBy(w.m_s.lists.gGyosyaSortItems, w.m_s.lists.gGyosyaSortOrder, w.m_s.gyosyaTab + 1);
    print.Document_Print(data1, w.m_s.gyosyaTab);
    button->setEnabled(true);
}
