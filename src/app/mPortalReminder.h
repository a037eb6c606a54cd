#pragma once
#include <QString>

// The reminder that properties published on the Hulvek portal near the end of their listing period: the period
// is 14 days from the latest upload of this program (SOFT_ID 2), and the warning starts HulvekIntervalMsg days
// before its end. Settings in the data set's B_SysDat<n>.ini [HulvekSet].
namespace mPortalReminder {
// The listing-deadline test; false without the portal database, with the warning switched off, without an
// upload, or when the upload query fails.
bool IsPortalDeadlineNear();
// The whole check of the main menu's load: asks the readiness of the portal every time, and when the program is
// there, the portal ready and the deadline near, shows the question; "いいえ" switches the warning off.
void CheckAtStart();
extern const QString kMessage;
} // namespace mPortalReminder
