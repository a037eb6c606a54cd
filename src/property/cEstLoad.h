#pragma once
#include <QtGlobal>

struct cEstContext;

// Calling a property up by its number (or, with the code setting on, its code) from the header boxes.
namespace cEstLoad {
enum class Box { Number, Code };
// 0 when a property was found and read (even when the read itself failed: mReadResult tells), -1 otherwise.
qint16 ReadByNumberOrCode(cEstContext &ctx, Box box);
// Enter in txtBukkenNo and txtBukkenCode; other keys do nothing here.
void txtBukkenNo_KeyDown(cEstContext &ctx, int keyCode);
void txtBukkenCode_KeyDown(cEstContext &ctx, int keyCode, bool shift = false);
} // namespace cEstLoad
