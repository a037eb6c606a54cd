/*
 * Supplies the maintenance window's fixed texts, converts its placement between stored units and
 * pixels, and builds the paths of its search files. FromRecord and ToRecord are counterparts
 * around one WindowPlacement record: the first reads it over the design rectangle, the second
 * writes it back with the same unit and the same limits. RedPartStart depends on the empty strings
 * in HelpText's line lists.
 */
#include "maintenance/mDBDelFrame.h"

#include <QStringList>

namespace mDBDelFrame {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString lines(std::initializer_list<const char *> parts)
{
    QStringList l;
    for (const char *p : parts)
        l << QString::fromUtf8(p);
    return l.join(kCrLf);
}
} // namespace

QString HelpText(const QString &button)
{
    if (button == QStringLiteral("pbCompact"))
        return lines(
            {"　「物件情報」で「削除実行」、又は物件マスタで削除を行った場合、データベースは削除された部分が抜けて"
             "しまっている状態になります。",
             "　「最適化」をクリックすると抜けたものを詰めてデータを並び替えます。こうすることでデータベースの無駄"
             "な容量を取り除いてくれます。定期的に行うと良いでしょう。",
             "　また最適化をする時にdbのフォルダにbackup_Q7KapDB.dbという名前でデータベースのバックアップファイル"
             "を作成します。"});
    if (button == QStringLiteral("pbPicture"))
        return lines(
            {"　「物件情報検索」で、画像なし検索を行った時にうまく検索結果が得られなかった時などに使用します。", "",
             "※登録してある全物件に対してチェックを行うので、物件数により処理時間が掛かります｡ "});
    if (button == QStringLiteral("pbDBbkup"))
        return lines(
            {"　現在のデータベースを保存します。",
             "　万が一、データベースが読み取れない、エラーが起きてしまう等の事態になった時の為に、バックアップの",
             "  意味合いで保存しておくと良いでしょう。",
             "　クリックするとダイアログが立ち上がり、自動的に本日の日付を付けた名前が表示されますので",
             "  保存してください。", "", "※画像データは保存されません｡ "});
    if (button == QStringLiteral("pbRestore"))
        return lines(
            {"　予め保存したデータベースを呼び出し、現在のデータベースに上書きします。",
             "　万が一､データベースが読み取れない､エラーが起きてしまう等の事態になった時の為にこれをクリックし､",
             "  呼び出すデータベースを選択すると現在のデータベースに上書きします｡", "",
             "※画像データは呼び出されません｡", "",
             "※上書きしてしまうと以前のデータは消えてしまうので気をつけてください｡ "});
    return {};
}

int RedPartStart(const QString &button, const QString &text)
{
    if (button == QStringLiteral("pbCompact"))
        return -1;
    // An empty string in a line list makes two line breaks meet. The index is that of the first
    // such pair, so it points at the breaks and not at the ※ after them; with two empty lines, as
    // for pbRestore, the first one counts.
    return int(text.indexOf(kCrLf + kCrLf));
}

Placement FromRecord(const WindowPlacement &record, const QRect &design, int unit)
{
    // A unit of 0 or less falls back to 15, which also keeps the divisions below from dividing by
    // zero.
    const int u = unit > 0 ? unit : 15;
    Placement p;
    p.rect = design;
    // The limit is tested in stored units, before the division: with unit 15, 1500 gives 100 and
    // -150 gives -10, while -300 keeps the design value. Moving an edge keeps the size, and
    // setting the size keeps the left and top edges, so each value is replaced independently.
    if (record.Left > -300)
        p.rect.moveLeft(record.Left / u);
    if (record.Top > -300)
        p.rect.moveTop(record.Top / u);
    if (record.Width > 0)
        p.rect.setWidth(record.Width / u);
    if (record.Height > 0)
        p.rect.setHeight(record.Height / u);
    p.state = record.State == 1 ? 0 : record.State;
    return p;
}

void ToRecord(WindowPlacement &record, const QRect &rect, int state, int unit)
{
    const int u = unit > 0 ? unit : 15;
    // In other states the rectangle is not the normal one, so the stored coordinates stay for the
    // next opening. With unit 15 a left of -19 is stored as -285, but -20 gives -300 and is left
    // out.
    if (state == 0) {
        if (rect.left() * u > -300)
            record.Left = rect.left() * u;
        if (rect.top() * u > -300)
            record.Top = rect.top() * u;
        if (rect.width() > 0)
            record.Width = rect.width() * u;
        if (rect.height() > 0)
            record.Height = rect.height() * u;
    }
    record.State = state;
}

QString SaveFolderTitle(const QDate &today)
{
    return today.toString(QStringLiteral("yyMMdd")) + QStringLiteral("-Q7KapDB.db") +
           QStringLiteral("の保存フォルダを指定してください。");
}

QString SearchItemsFile(const QString &appPath, const QString &computerName, qint32 windowId)
{
    // The folder is joined without a separator, so appPath must end with one. The window number
    // keeps the files of several windows on one computer apart.
    return appPath + QStringLiteral("B_system/") + computerName + QString::number(windowId) +
           QStringLiteral("EstSrchItems.ini");
}

QString CustSearchItemsFile(const QString &appPath, const QString &computerName)
{
    return appPath + QStringLiteral("B_system/") + computerName + QStringLiteral("CustSrchItems.ini");
}

} // namespace mDBDelFrame
