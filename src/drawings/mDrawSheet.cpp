#include "drawings/mDrawSheet.h"

#include "core/AppContext.h"
#include "core/FileCase.h"
#include "core/VbCompat.h"
#include "data/RecordFields.h"
#include "data/mShellTvFormat.h"
#include "drawings/IDrawDocHost.h"
#include "drawings/cDrawObject.h"

#include <QImageReader>
#include <cmath>

namespace mDrawSheet {

QString TsuboText(double squareMetres)
{
    const double p = Vb::SngMul(squareMetres, 0.3025);
    // A product that shows as a whole number at a Single's seven digits is that number.
    const QString seven = QString::number(p, 'g', 7);
    const double shown = seven.toDouble();
    if (!seven.contains(QLatin1Char('e')) && shown == std::floor(shown))
        return shown > 0 ? seven : QString();
    const double cut = mShellTv::TruncateDecimalsVar(p, 2).toDouble();
    return cut > 0 ? RecordFields::ShownAsNumber(cut) : QString();
}

QString AreaText(double v)
{
    QString out;
    if (v > 0)
        out = RecordFields::ShownAsNumber(v) + QStringLiteral("㎡");
    const QString tsubo = TsuboText(v);
    if (!tsubo.isEmpty())
        out += QStringLiteral(" (") + tsubo + QStringLiteral("坪)");
    return out;
}

QImage LoadPicture(const QString &path)
{
    const QString found = FileCase::Find(path);
    if (found.isEmpty())
        return {};
    QImageReader reader(found);
    return reader.read();
}

void DrawBandItems(IDrawDocHost &host, const QString &bandFile, float baseX, float baseY)
{
    cDrawObject band;
    band.SetAPLSourcePath(gAppPath);
    band.SetFileName(bandFile);
    band.ReadDrawFile(false);
    for (qint32 k = band.Count(); k >= 1; --k) {
        const cDrawObject::ItemPtr item = band.Item(k);
        if (item->ObjectType() == 0) {
            const QString file = FileCase::Find(item->Path());
            if (!file.isEmpty())
                host.DrawImageStdLocate(baseX, baseY, file, item->dstLeft(), item->dstTop(), item->dstWidth(),
                                        item->dstHeight());
            else
                host.DrawImageStdNothing(baseX, baseY, item->dstLeft(), item->dstTop(), item->dstWidth(),
                                         item->dstHeight());
        } else if (item->ObjectType() == 1) {
            host.DrawTextStdLocate(baseX, baseY, *item, true);
        }
    }
}

} // namespace mDrawSheet
