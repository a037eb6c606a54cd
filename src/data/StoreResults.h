#pragma once
#include <QtGlobal>

// What the masters' record stores (property, building, broker) hand their windows back: the same answers in the
// same words, whichever record it is.
namespace Store {
// A stored record's number: 物件番号, 棟番号 and 業者No are long integers.
using Key = qint32;

// A read: the record is there, is not there, or is there with a 種別 that is none of the kinds.
enum class Found { Yes, No, BadKind };
// A save: stored; stopped before any write (the step has said why); the stored record is no longer there; saved by
// another computer since the window read it (nothing written); a write failed and everything was rolled back.
enum class Saved { Done, Refused, No, Changed, Failed };
// A delete: done; stopped before any change (the step has said why); the record is not there (nothing changed); a
// write failed and was rolled back.
enum class Deleted { Done, Refused, No, Failed };

// What a read found and the record it read, handed over once the store has closed its statement.
template <class Record> struct tLoaded
{
    Found found = Found::No;
    Record record{};
};
} // namespace Store
