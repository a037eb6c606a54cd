/*
 * Copies the one 緯度経度マスタ row of a source property to a target property. The source row is read
 * completely into locals and closed before the question is put. Depending on the answer, the
 * target's row is inserted or overwritten over the same connection, so a source without a row ends
 * the call with no question and leaves the target as it was.
 */
#include "property/cEstMapCopy.h"

#include "core/Prompt.h"
#include "core/VbCompat.h"
#include "data/mShellTv.h"
#include "property/cEstContext.h"
#include "property/cEstRecord.h"

namespace cEstMapCopy {

void CopyMapPosition(cEstContext &ctx, qint32 source, qint32 target)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=?"), {source});
    if (rs.Eof()) {
        mShellTv::CloseObjects(db, rs);
        return;
    }
    const qint32 bunrui = qint32(Vb::NumberOf(rs.Text(QStringLiteral("分類ID"))));
    const QString name = rs.Text(QStringLiteral("名称"));
    const QString comment = rs.Text(QStringLiteral("コメント"));
    const double lat = Vb::NumberOf(rs.Text(QStringLiteral("緯度")));
    const double lng = Vb::NumberOf(rs.Text(QStringLiteral("経度")));
    const bool google = Vb::NumberOf(rs.Field(QStringLiteral("GoogleMap公開"))) != 0;
    const bool member = Vb::NumberOf(rs.Field(QStringLiteral("会員公開"))) != 0;
    rs.Close();
    // A non-zero mGoogleMapCopy decides the || at once, so the message box does not appear.
    const bool copy = ctx.mGoogleMapCopy != 0 || Prompt::MsgBox(QStringLiteral("緯度経度情報もコピーしますか？"),
                                                                Mb::YesNo | Mb::Question | Mb::DefaultButton1,
                                                                QStringLiteral("緯度経度情報の登録")) == Mb::Yes;
    if (copy) {
        cRecordset out = db.OpenRecordset(QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=?"), {target});
        // A target that already has a row keeps that row and gets the new values; otherwise one is
        // added, which is why 物件ID is set below as well.
        if (out.Eof())
            out.AddNew();
        else
            out.Edit();
        out.SetField(QStringLiteral("物件ID"), target);
        out.SetField(QStringLiteral("分類ID"), bunrui);
        out.SetField(QStringLiteral("名称"), name);
        out.SetField(QStringLiteral("コメント"), comment);
        out.SetField(QStringLiteral("緯度"), lat);
        out.SetField(QStringLiteral("経度"), lng);
        out.SetField(QStringLiteral("GoogleMap公開"), google);
        out.SetField(QStringLiteral("会員公開"), member);
        out.Update();
        out.Close();
    }
    db.Close();
}
} // namespace cEstMapCopy
