#pragma once
#include <QDate>
#include <QDateTime>

// The one place that reads the date and time, so tests can fix "now".
namespace Clock {
QDateTime Now();
QDate Today();
// Fixes the clock at t; it then advances with real elapsed time unless frozen.
void Set(const QDateTime &t, bool frozen = true);
void Reset();
bool IsSet();
// Tests switch this on so the program's deliberate pauses (the opening window's) pass at once; off by default.
void SetPausesPass(bool on);
bool PausesPass();
} // namespace Clock
