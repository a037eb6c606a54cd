#pragma once
#include <QString>

struct cEstContext;

// The property master's links to the windows around it: the broker master that opened it, the REINS import and
// the viewers that mail a file through it.
namespace cEstCallbacks {
// Tells the broker master that opened this window that a property was saved; any other owner is left alone.
void NotifyAgentMaster(cEstContext &ctx);
// Before the window hands itself to the REINS import for the shown property: the question about unsaved changes
// the import may overwrite. False when the user answered No.
bool MayImportFromReins(cEstContext &ctx);
// Mails one file with a chosen boilerplate; a cancelled choice mails nothing.
void MailMessage(cEstContext &ctx, const QString &filePath);
} // namespace cEstCallbacks
