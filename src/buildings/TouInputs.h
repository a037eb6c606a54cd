#pragma once
#include "data/SuggestionPages.h"
#include "property/EstFieldRules.h"

#include <QString>

// The building record's plain input rules, without widgets.
namespace TouInputs {

// The caption of a tsubo label beside an area box: "(15.12坪)" for "50", "(0坪)" for a text that is no number,
// "(0.00坪)" for an empty box.
QString TsuboText(const QString &area);
// The postal code as the box keeps it once left: a trailing "-" dropped, then the first remaining "-" removed.
QString PostalCodeLeft(const QString &code);

// The suggestion lists of the record: lvwKanri (管理会社 of B_物件), lvwBukken (棟物件名 with its reading, of
// 棟マスタ) and lvwAddress (住所1 of 棟マスタ), each with its box.
struct SuggestionList
{
    QString list, box, column;
};
const QList<SuggestionList> &SuggestionLists();
// The distinct stored values that contain the typed text in the engine's wildcards ("*" + typed + "*", so * ? #
// and [ ] inside it keep their meaning; the text is bound, never part of the statement); every value when the
// text is empty. An empty query for an unknown list.
EstFieldRules::ListQuery SuggestionQuery(const QString &list, const QString &typed);
// The same values as pages, in the same order (names with several readings by their reading); no table for an
// unknown list.
SuggestionPages::Source SuggestionSource(const QString &list, const QString &typed);

} // namespace TouInputs
