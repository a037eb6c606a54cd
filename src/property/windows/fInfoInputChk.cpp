/*
 * Builds a fixed-size modal dialog around one cJudgeItemsPanel, which does the loading, the saving
 * and the question before closing. The dialog hands the panel a fixed Setup at construction and
 * the property kind at load time, and forwards the save click to it. SetSyubetu has to come before
 * Load or ShowDlg, because the kind starts at -1 and Load refuses that.
 */
#include "property/windows/fInfoInputChk.h"

#include "core/Utf8Text.h"
#include "property/windows/cJudgeItemsPanel.h"
#include "ui/ButtonKeys.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {
using Utf8Text::S;

cJudgeItemsPanel::Setup MustFillSetup()
{
    cJudgeItemsPanel::Setup s;
    s.use = 3;
    s.excluded = {S("登録日")};
    s.extras = {S("特選コード"), S("特色コード")};
    s.frameCaption = S("未入力判定条件");
    s.fieldsCaption = S("未入力判定項目");
    s.messageTitle = S("未入力チェック項目設定");
    s.questionTitle = S("未入力チェック項目設定");
    s.saveQuestion = S("未入力チェック項目を保存しますか？");
    s.logAction = S("チェック項目保存");
    s.logFunc01 = S("物件マスタ");
    s.logFunc02 = S("未入力項目設定");
    s.columns = 2;
    return s;
}
} // namespace

fInfoInputChk::fInfoInputChk() : QDialog(nullptr)
{
    setObjectName(S("fInfoInputChk"));
    setWindowTitle(S("未入力チェック項目設定"));
    setWindowIcon(QIcon(QStringLiteral(":/property/B.png")));
    setModal(true);
    auto *label1 = new QLabel(S("登録するときに選択した項目が未入力だった場合メッセージを表示します"), this);
    label1->setObjectName(S("Label1"));
    label1->setGeometry(12, 10, 540, 20);
    m_panel = new cJudgeItemsPanel(MustFillSetup(), this);
    m_panel->setObjectName(S("frmRepeat"));
    m_panel->setGeometry(12, 36, m_panel->minimumWidth(), m_panel->minimumHeight());
    // QRect::bottom() is y + height - 1, so a panel 300 high placed at 36 ends at 335 and the
    // button row starts at 345.
    const int below = m_panel->geometry().bottom() + 10;
    auto *label2 = new QLabel(S("判定項目は８件まで設定できます"), this);
    label2->setObjectName(S("Label2"));
    label2->setGeometry(12, below + 4, 260, 20);
    auto *save = new QPushButton(S(" チェック項目保存"), this);
    save->setObjectName(S("pbSave"));
    save->setGeometry(m_panel->geometry().right() - 250, below, 130, 28);
    connect(save, &QPushButton::clicked, this, [this] { m_panel->pbSave_Click(); });
    auto *close = new QPushButton(S("　 閉じる"), this);
    close->setObjectName(S("pbClose"));
    close->setGeometry(m_panel->geometry().right() - 110, below, 110, 28);
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    // right() is one less than the panel's outer edge, so adding 13 leaves the same 12 pixel
    // margin as on the left: a panel 500 wide has right() 511 and gives a window 524 wide.
    setFixedSize(m_panel->geometry().right() + 13, below + 40);
    // No button is the default: a field is added only through 追加 itself.
    ButtonKeys::FocusOnly(this);
}

bool fInfoInputChk::Load(const ISortFindTarget &sourceGrid)
{
    // A kind is needed: without one the save would replace the must-fill rows of every kind.
    if (m_syubetu < 0 || m_syubetu > 4)
        return false;
    m_panel->LoadJudgeItems(sourceGrid, m_syubetu);
    return true;
}

void fInfoInputChk::ShowDlg(const ISortFindTarget &sourceGrid)
{
    if (Load(sourceGrid))
        exec();
}

// The close button, the close box and Escape all end here, after the panel's question.
void fInfoInputChk::reject()
{
    // When the panel refuses, the base call is skipped, the dialog stays visible and QDialog
    // ignores the close event.
    if (m_panel->QueryUnload())
        QDialog::reject();
}
