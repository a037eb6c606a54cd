#include "images/windows/ImagesWin.h"

#include "images/windows/dMultiPageSel.h"
#include "ui/FontHelper.h"

#include <QPointer>

namespace ImagesWin {

void InstallFontHelper()
{
    cImageCtl::SetFontMaker([](const QString &face, int points, bool bold, bool italic) {
        return FontHelper::MakeFont(face, points, bold, italic);
    });
}

cImageCtl::PagePicker MultiPagePicker(QWidget *parent)
{
    QPointer<QWidget> owner(parent);
    return [owner](const QString &file, int &errorCode) {
        dMultiPageSel dialog(owner);
        const int page = dialog.ShowDlg(file);
        errorCode = dialog.ErrorCode();
        return page;
    };
}

cImageKit::PagePicker KitPagePicker(QWidget *parent)
{
    QPointer<QWidget> owner(parent);
    return [owner](const QString &file) {
        dIKPageSel dialog(owner);
        dialog.setObjectName(QStringLiteral("dIKPageSel"));
        return int(dialog.ShowDlg(file));
    };
}

} // namespace ImagesWin
