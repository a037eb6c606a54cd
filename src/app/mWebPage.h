#pragma once
#include <QString>
#include <functional>

// The maker's web pages and how they are opened: in the desktop's browser, http and https addresses only.
namespace mWebPage {
enum class Page { Technique, Download, Remote, Product, MakerHome };
// The address of a page: B_SysDat.ini [WebPage] (TechniqueURL, DownloadURL, RemoteURL, ProductURL, MakerURL),
// or the maker's address when the key is missing.
QString Address(Page page);
// The maker's notice line shown by the version window ([WebPage] MakerNotice).
QString MakerNotice();
// Hands an http or https address to the browser; anything else is refused. The result is not reported to the user.
bool Open(const QString &address);
// Tests replace the browser; an empty opener restores it.
void SetOpener(std::function<bool(const QString &)> opener);
} // namespace mWebPage
