#pragma once
#include <QString>

class cGridView;

// The mail list's column layout in gAppPath + "B_system/<PC>B_SysCol<code>.ini": section <section> holds
// FrozenCol and <key>Align, section <section>Width the widths in twips, by column key. Unkeyed columns are never
// stored or restored.
namespace mMail {
void SaveGridColumns(const QString &section, cGridView &grid, const QString &code);
// Frozen columns, widths (1000 when missing or not above 0) and, with data rows, alignments (9 when missing); the
// first column 405 twips, rows at least 300.
void LoadGridColumns(const QString &section, cGridView &grid, const QString &code);
} // namespace mMail
