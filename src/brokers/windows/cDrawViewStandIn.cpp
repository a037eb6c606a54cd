/*
 * Records each request for a drawing sheet and writes a simple one-page document in its place. The
 * page is made only for a property found in the main database.
 */
#include "brokers/windows/cDrawViewStandIn.h"

#include "contracts/EstNeighbours.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "print/cPrintDoc.h"

#include "core/AppContext.h"

QString cDrawViewStandIn::SaveDoc(const cEstDrawMembers &m, int sheetType, const QString &path)
{
    const QString target = path.isEmpty() ? gAppPath + QStringLiteral("B_Temp/") + gComputerName + u'_' +
                                                SysLib::GetSyubetuCode(m.symbol) + QString::number(m.Number) +
                                                QStringLiteral("p3.vp")
                                          : path;
    // Recorded before the lookup, so a call that ends with an empty path is listed too.
    calls << Call{m.Number,       m.symbol,     m.Class,     m.Edition,
                  m.DeadlineDate, m.SystemFile, m.ColorFile, m.SearchSettingFile,
                  sheetType,      target};
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // An unknown property number gives an empty path and no file.
    if (db.Scalar(QStringLiteral("SELECT 物件番号 FROM B_物件 WHERE 物件番号=?"), {m.Number}).isNull())
        return {};
    cPrintDoc doc;
    doc.SetPaperSize(9);
    doc.SetOrientation(1);
    doc.StartDoc();
    doc.SetFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    doc.SetFontSize(20);
    doc.DrawText(doc.MarginLeft(), doc.MarginTop(),
                 QStringLiteral("図面 ") + SysLib::GetSyubetuCode(m.symbol) + QString::number(m.Number));
    doc.EndDoc();
    // The returned path tells the caller whether a file was written: empty means that saving
    // failed.
    return doc.SaveDoc(target) ? target : QString();
}

cDrawViewStandIn &DefaultDrawView()
{
    // Made on the first call and kept until the program ends, so its call list grows over all
    // prints.
    static cDrawViewStandIn standIn;
    return standIn;
}
