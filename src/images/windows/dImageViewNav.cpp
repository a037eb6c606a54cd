// The image window: moving to the previous or next stored image of the slot's kind, the question about unsaved
// changes before a move, the caption naming the slot and the warning before editing a floor plan that the
// floor-plan program keeps.
#include "contracts/PictMastNeighbours.h"
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"

#include "core/Prompt.h"
#include "data/cImageObject.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>

namespace {
const QString kMoveRight = QStringLiteral("ID_MoveRight");
} // namespace

int dImageViewEx::moveKind() const
{
    return cImageObject::HasPlan(m_imgIndex) ? 1 : 2;
}

int dImageViewEx::slotOfEntry(int position) const
{
    return cImageObject::PictureFolder(moveKind(), mKindOrders.value(position)).toInt();
}

int dImageViewEx::currentPosition() const
{
    for (int i = 0; i < mKindOrders.size(); ++i)
        if (slotOfEntry(i) == m_imgIndex)
            return i;
    return 0;
}

bool dImageViewEx::CanMoveTo(const QString &key) const
{
    const int target = currentPosition() + (key == kMoveRight ? 1 : -1);
    return target >= 0 && target < mKindOrders.size();
}

QString dImageViewEx::GetWindowTitle() const
{
    const int kind = cImageObject::Photo_GroupGet(m_imgIndex);
    const QString order = QString::number(cImageObject::Photo_OrderNumber(m_imgIndex));
    if (kind == 1)
        return QStringLiteral("画像表示　【 間取") + order + QStringLiteral(" 】");
    if (kind == 2)
        return QStringLiteral("画像表示　【 写真") + order + QStringLiteral(" 】");
    return QStringLiteral("画像表示");
}

bool dImageViewEx::IsPlanLinked()
{
    if (mExtendMode || m_newImage)
        return false;
    IImageViewOwner *o = owner();
    return o && o->PlanExists(Number, m_imgIndex, Class, m_imgUpload, m_imgMember) && cImageObject::HasPlan(m_imgIndex);
}

bool dImageViewEx::ConfirmPlanLinkedEdit()
{
    if (mPlanWarned || !IsPlanLinked())
        return false;
    const int answer = Prompt::MsgBox(
        QStringLiteral("この画像は間取ソフトと連動している画像です。\r\n\r\nこの操作で画像を変更しても、間取ソフト側で"
                       "修正を行ってしまった場合、変更内容が無効になる恐れがあります。\r\nよろしいですか？"),
        Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("画像操作確認"));
    if (answer != Mb::Yes)
        return true;
    mPlanWarned = true;
    return false;
}

// 0 when nothing needs saving, else the answer. A save that fails after Yes answers Cancel: the image and its
// edits stay, as the close question keeps the window.
int dImageViewEx::confirmSaveBeforeMove()
{
    if (!IsImageModified() && !m_newImage)
        return 0;
    const int answer = Prompt::MsgBox(
        QStringLiteral("画像の変更が保存されていません。\r\n保存する場合は「はい」、保存しない場合は「いいえ」を押して"
                       "ください。※「はい」「いいえ」の場合、次の画像を表示します。"),
        Mb::YesNoCancel | Mb::Question, QStringLiteral("画像変更確認"));
    if (answer != Mb::Yes)
        return answer;
    mSavingFromPrompt = true;
    ToolClick(QStringLiteral("ID_Save"));
    mSavingFromPrompt = false;
    return mSaveFailed ? Mb::Cancel : answer;
}

// -1 when the entry is outside the list or its image did not open, 0 when its file is missing, 1 when it is shown.
int dImageViewEx::openEntry(int position)
{
    if (position < 0 || position >= mKindOrders.size())
        return -1;
    const int slot = slotOfEntry(position);
    const bool hp = mKindKokai.value(position);
    const qint32 member = mKindImageKokai.value(position);
    cImageObject &cat = cImageObject::Program();
    // The stored file whatever the letter case of its name.
    const QString path = cImageObject::Existing(cat.ImagePath(Number, slot, Class, hp, member));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return 0;
    const int previous = m_imgIndex;
    m_imgIndex = slot;
    const bool opened = OpenImageFile(path, -1);
    if (!opened)
        m_imgIndex = previous;
    m_tools[QStringLiteral("ID_Save")]->setEnabled(IsRecordMissing());
    if (!opened)
        return -1;
    m_imgUpload = hp;
    m_imgMember = member;
    mSavePath = path;
    noteSaveTarget();
    mPhotoFolder = cat.PhotoFolderPath(Number, slot, Class, hp, member);
    setFilePanel();
    m_comment->clear();
    m_shortComment->clear();
    readComments();
    setWindowTitle(GetWindowTitle());
    m_newImage = m_modified = false;
    return 1;
}

void dImageViewEx::moveToImage(const QString &key)
{
    const int step = key == kMoveRight ? 1 : -1;
    const int target = currentPosition() + step;
    if (target < 0 || target >= mKindOrders.size())
        return;
    // A missing file is passed over once: the entry beyond it is tried.
    if (openEntry(target) == 0)
        openEntry(target + step);
}

void dImageViewEx::refreshMoveTools()
{
    m_tools[kMoveRight]->setEnabled(CanMoveTo(kMoveRight));
    m_tools[QStringLiteral("ID_MoveLeft")]->setEnabled(CanMoveTo(QStringLiteral("ID_MoveLeft")));
    m_tools[QStringLiteral("ID_Plan")]->setEnabled(IsPlanLinked());
    mPlanWarned = false;
}

void dImageViewEx::cmdMove(const QString &key)
{
    QAction *left = m_tools[QStringLiteral("ID_MoveLeft")], *right = m_tools[kMoveRight];
    const bool wasLeft = left->isEnabled(), wasRight = right->isEnabled();
    left->setEnabled(false);
    right->setEnabled(false);
    if (confirmSaveBeforeMove() == Mb::Cancel) {
        left->setEnabled(wasLeft);
        right->setEnabled(wasRight);
        return;
    }
    leaveSelectionTools();
    m_view->ClearSelection();
    if (mToolState == 1)
        CloseEditBar();
    moveToImage(key);
    ShowToolPanel(false, -1);
    mToolState = 0;
    refreshMoveTools();
}
