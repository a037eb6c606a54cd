// The image window's slot row: whether it is stored, the rows of the slot's kind the moves go through, and the
// comments read with the opening and written with the save.
#include "contracts/PictMastNeighbours.h"
#include "images/windows/ImageViewHelpers.h"
#include "images/windows/dImageViewEx.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/cImageObject.h"
#include "data/cRowStamp.h"
#include "images/mImageComments.h"

#include <QAction>
#include <QLineEdit>

using ImageViewHelpers::fillComment;
using ImageViewHelpers::kSaveError;

// ---------------------------------------------------------------------------------------------------------------
// The slot's row

bool dImageViewEx::IsRecordMissing() const
{
    try {
        // Looks the row up by kind and order number, both derived from the slot index.
        return !cImageObject::OrderRow(Number, cImageObject::Photo_GroupGet(m_imgIndex),
                                       cImageObject::Photo_OrderNumber(m_imgIndex));
    } catch (const TvError &) {
        // A failed query counts as "not missing", so a database error neither enables Save nor
        // hides the move buttons.
        return false;
    }
}

// Fills three lists that run in parallel: one position gives the order, the publication flag and
// the member code of the same row. slotOfEntry and openEntry rely on that, so an entry must be
// added to all three or to none.
void dImageViewEx::loadKindRecords(bool edit)
{
    bool unregistered = false;
    if (edit) {
        const int answer = cImageObject::Program().PhotoRecord_Check(Number, m_imgUpload, m_imgMember != 0, m_imgIndex);
        if (answer == Mb::Yes) {
            if (IImageViewOwner *o = owner()) {
                o->UpdateGazouCode(Number, m_imgIndex, Class, QStringLiteral("1"), QStringLiteral("画像レコード更新"));
                o->UpdateGazouScroll_Add(Number, m_imgIndex);
            }
        } else if (answer != 0) {
            // An answer other than Yes or 0 leaves the slot without a row; it gets a place in the
            // lists below and the window starts as changed.
            unregistered = true;
        }
    }
    const int kind = cImageObject::Photo_GroupGet(m_imgIndex);
    const int order = cImageObject::Photo_OrderNumber(m_imgIndex);
    // Covers plain viewing; when editing, ViewDlg hides the two buttons itself.
    if (!edit && IsRecordMissing()) {
        m_tools[QStringLiteral("ID_MoveLeft")]->setVisible(false);
        m_tools[QStringLiteral("ID_MoveRight")]->setVisible(false);
    }
    mKindOrders.clear();
    mKindKokai.clear();
    mKindImageKokai.clear();
    try {
        for (const cImageObject::ImageRow &r : cImageObject::KindRows(Number, kind)) {
            mKindOrders << r.Order;
            mKindKokai << r.Hp;
            mKindImageKokai << r.Member;
        }
    } catch (const TvError &) {
    }
    // With no rows, or after a failed read, the slot's own entry stands alone. Positions -1 and 1
    // both lie outside a list of one, so no move is offered.
    if (mKindOrders.isEmpty()) {
        mKindOrders << order;
        mKindKokai << m_imgUpload;
        mKindImageKokai << m_imgMember;
    } else if (unregistered) {
        // Puts the slot where its order belongs, relying on rows in ascending order: 4 among 1, 3,
        // 5 stops at index 2 and gives 1, 3, 4, 5. An equal order is passed, so the new entry
        // lands after it.
        qsizetype at = 0;
        while (at < mKindOrders.size() && mKindOrders[at] <= order)
            ++at;
        mKindOrders.insert(at, order);
        mKindKokai.insert(at, m_imgUpload);
        mKindImageKokai.insert(at, m_imgMember);
    }
    m_modified = unregistered;
}

// Follows m_imgIndex, so after a move it names the new slot's row only once openEntry has changed
// the index.
mImageComments::Key dImageViewEx::commentKey() const
{
    return {Number, cImageObject::Photo_GroupGet(m_imgIndex), int(cImageObject::Photo_OrderNumber(m_imgIndex))};
}

// The texts as last read or written, kept as a property on each box. A box that never had one
// gives an empty string.
mImageComments::Comments dImageViewEx::readCommentsKept() const
{
    return {m_comment->property("stored").toString(), m_shortComment->property("stored").toString()};
}

void dImageViewEx::readComments()
{
    try {
        const std::optional<mImageComments::Comments> stored = mImageComments::Read(commentKey());
        if (!stored)
            return;
        // The stored text first, so that filling the boxes is no change.
        m_comment->setProperty("stored", stored->comment);
        m_shortComment->setProperty("stored", stored->shortComment);
        // From here on a save compares the row with the kept texts; while this is false, Save gets
        // no earlier state to compare with.
        m_commentsRead = true;
        fillComment(m_comment, stored->comment);
        fillComment(m_shortComment, stored->shortComment);
    } catch (const TvError &) {
    }
}

// Compares text with text, so an edit typed and then taken back counts as none.
bool dImageViewEx::commentsEdited() const
{
    return m_comment->text() != m_comment->property("stored").toString() ||
           m_shortComment->text() != m_shortComment->property("stored").toString();
}

void dImageViewEx::tellCommentsSavedElsewhere() const
{
    Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この画像のコメント"), QStringLiteral("保存"),
                                          QStringLiteral("画像を開き直して")),
                   Mb::OKOnly | Mb::Exclamation, kSaveError);
}

void dImageViewEx::writeComments()
{
    // Line breaks are removed without a space in their place, "a\r\nb" becoming "ab". The result
    // goes back into the box, so that box and stored text agree after the save.
    auto clean = [](QLineEdit *box) {
        QString t = box->text();
        t.remove(u'\r');
        t.remove(u'\n');
        box->setText(t);
        return t;
    };
    try {
        // Comments another computer saved since the opening stay: untouched ones are not written back, and an edit
        // of them is refused with the message.
        QString comment, shortComment;
        // The boxes are cleaned and read inside the callback, which also fills the two outer
        // strings that become the kept texts below.
        const bool saved =
            mImageComments::Save(commentKey(), m_commentsRead ? std::optional(readCommentsKept()) : std::nullopt, [&] {
                comment = clean(m_comment);
                shortComment = clean(m_shortComment);
                return mImageComments::Comments{comment, shortComment};
            });
        if (!saved) {
            // The message appears only when typed text was not written; for untouched boxes the
            // other computer's comments simply stay.
            if (commentsEdited())
                tellCommentsSavedElsewhere();
            return;
        }
        // The written texts become the new basis, so commentsEdited answers false until the next
        // edit.
        m_comment->setProperty("stored", comment);
        m_shortComment->setProperty("stored", shortComment);
        m_commentsRead = true;
    } catch (const TvError &e) {
        // SaveImage has written the picture by now and still answers true: the error is reported
        // here and goes no further.
        Prompt::MsgBox(QStringLiteral("エラー番号：") + QString::number(e.Number()) +
                           QStringLiteral("\r\nエラー詳細：") + e.Description(),
                       Mb::Critical, kSaveError);
    }
}
