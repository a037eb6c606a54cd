#include "app/mWebPage.h"

#include "core/AppContext.h"
#include "core/SysFile.h"
#include "outside/cShellExecute.h"

#include <QUrl>

namespace mWebPage {

namespace {
std::function<bool(const QString &)> &opener()
{
    static std::function<bool(const QString &)> f;
    return f;
}

QString sharedSysDat()
{
    return gAppPath + QStringLiteral("B_system/B_SysDat.ini");
}
} // namespace

QString Address(Page page)
{
    switch (page) {
    case Page::Technique:
        return SysFile::ReadText(sharedSysDat(), QStringLiteral("WebPage"), QStringLiteral("TechniqueURL"),
                                 QStringLiteral("https://www.tavro-mizen.jp/support/technique/"), 1024);
    case Page::Download:
        return SysFile::ReadText(sharedSysDat(), QStringLiteral("WebPage"), QStringLiteral("DownloadURL"),
                                 QStringLiteral("https://www.tavro-mizen.jp/support/download/"), 1024);
    case Page::Remote:
        return SysFile::ReadText(sharedSysDat(), QStringLiteral("WebPage"), QStringLiteral("RemoteURL"),
                                 QStringLiteral("https://www.tavro-mizen.jp/support/remote/"), 1024);
    case Page::Product:
        return SysFile::ReadText(sharedSysDat(), QStringLiteral("WebPage"), QStringLiteral("ProductURL"),
                                 QStringLiteral("https://www.tavro-mizen.jp/"), 1024);
    case Page::MakerHome:
        return SysFile::ReadText(sharedSysDat(), QStringLiteral("WebPage"), QStringLiteral("MakerURL"),
                                 QStringLiteral("https://www.tavro-mizen.jp/company/"), 1024);
    }
    return {};
}

QString MakerNotice()
{
    return SysFile::ReadText(sharedSysDat(), QStringLiteral("WebPage"), QStringLiteral("MakerNotice"),
                             QStringLiteral("Tavro-Mizen ホームページ"), 1024);
}

bool Open(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) ||
        url.host().isEmpty())
        return false;
    if (opener())
        return opener()(url.toString());
    cShellExecute shell;
    return !shell.Execute(0, 2, url.toString(), {}, 1);
}

void SetOpener(std::function<bool(const QString &)> f)
{
    opener() = std::move(f);
}

} // namespace mWebPage
