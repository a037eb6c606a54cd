#pragma once
#include <QString>

// The building record's plain input rules, without widgets.
namespace TouInputs {

// The caption of a tsubo label beside an area box: "(15.12坪)" for "50", "(0坪)" for a text that is no number,
// "(0.00坪)" for an empty box.
QString TsuboText(const QString &area);
// The postal code as the box keeps it once left: a trailing "-" dropped, then the first remaining "-" removed.
QString PostalCodeLeft(const QString &code);

} // namespace TouInputs
