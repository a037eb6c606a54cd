#pragma once
#include <QString>
#include <functional>

// The mail that hands the main database to the maker's support: the user completes the office's lines in the
// mail program and sends it from there.
namespace mSupportMail {
// The support address (a setting; the maker's value).
QString SupportAddress();
void SetSupportAddress(const QString &address);

inline const QString kSubject = QStringLiteral("売買版　データベース調査依頼");
// The body; with the office's lines filled in when asked (the version window), else with them left blank.
QString Body(bool withOfficeLines);
// Reads the mail route afresh into gOutlookMode and hands the mail to the mail program; a route above 1 composes
// nothing. Failures are shown by the mail composer. reachMailControls runs just before a mail is composed (the
// opening window loads there, with its daily backup).
void SendDatabase(bool withOfficeLines, const std::function<void()> &reachMailControls = {});
} // namespace mSupportMail
