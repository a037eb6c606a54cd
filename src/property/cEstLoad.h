#pragma once
#include "property/cEstStore.h"

#include <QtGlobal>
#include <functional>

struct cEstContext;

// Calling a property up by its number (or, with the code setting on, its code) from the header boxes.
namespace cEstLoad {
enum class Box { Number, Code };
// Shows what the store read, once it has closed its statement: kindFirst (when set) takes the stored kind, then the
// form's reader fills the form and mReadResult (-1 without a reader). Nothing for a read that found no record to
// show. True when the record was shown.
bool Show(cEstContext &ctx, const cEstStore::Loaded &loaded, const std::function<void(int kind)> &kindFirst = {});
// 0 when a property was found and read (even when the read itself failed: mReadResult tells), -1 otherwise.
qint16 ReadByNumberOrCode(cEstContext &ctx, Box box);
// Enter in txtBukkenNo and txtBukkenCode; other keys do nothing here.
void txtBukkenNo_KeyDown(cEstContext &ctx, int keyCode);
void txtBukkenCode_KeyDown(cEstContext &ctx, int keyCode, bool shift = false);
} // namespace cEstLoad
