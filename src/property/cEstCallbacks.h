#pragma once
#include <QString>

struct cEstContext;

// The property master's links to the windows around it: the broker master that opened it, the REINS import and
// the viewers that mail a file through it.
namespace cEstCallbacks {
// Tells the broker master that opened this window that a property was saved; any other owner is left alone.
void NotifyAgentMaster(cEstContext &ctx);
// Hands the window to the REINS import for the shown property, after asking about unsaved changes.
void ImportFromReins(cEstContext &ctx);
// Mails one file with a chosen boilerplate; a cancelled choice mails nothing.
void MailMessage(cEstContext &ctx, const QString &filePath);
} // namespace cEstCallbacks
