#include "mail/windows/mMailGrid.h"

#include "core/cPrivateProfile.h"
#include "ui/cGridView.h"
#include "ui/mVSFlex.h"

#include <QList>

namespace {
constexpr int kDefaultWidth = 1000;
constexpr int kGeneralAlign = 9;

qint32 ReadInt(const QString &file, const QString &section, const QString &key, qint32 def)
{
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    ini.SetDefault(def);
    return ini.GetIntValue();
}
} // namespace

namespace mMail {

void SaveGridColumns(const QString &section, cGridView &grid, const QString &code)
{
    const QString file = mVSFlex::LayoutFile(code, false);
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        if (key.isEmpty())
            continue;
        cPrivateProfile ini;
        ini.SetFileName(file);
        ini.SetSectionName(section + QStringLiteral("Width"));
        ini.SetKeyName(key);
        ini.SetStrValue(QString::number(grid.ColWidth(c)));
    }
}

void LoadGridColumns(const QString &section, cGridView &grid, const QString &code)
{
    const QString file = mVSFlex::LayoutFile(code, false);
    grid.SetFrozenCols(ReadInt(file, section, QStringLiteral("FrozenCol"), 0));
    QList<int> widths, aligns;
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c);
        const int width =
            key.isEmpty() ? kDefaultWidth : ReadInt(file, section + QStringLiteral("Width"), key, kDefaultWidth);
        widths << (width > 0 ? width : kDefaultWidth);
        aligns << (key.isEmpty() ? kGeneralAlign
                                 : ReadInt(file, section, key + QStringLiteral("Align"), kGeneralAlign));
    }
    grid.SetRowHeightMin(300);
    grid.SetColWidth(0, 405);
    for (int c = 0; c < grid.Cols(); ++c) {
        if (grid.ColKey(c).isEmpty())
            continue;
        grid.SetColWidth(c, widths.at(c));
        if (grid.Rows() > 1) {
            grid.SetColAlignment(c, aligns.at(c));
            grid.SetFixedAlignment(c, aligns.at(c));
        }
    }
}

} // namespace mMail
