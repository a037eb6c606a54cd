#pragma once
#include "core/IniFile.h"
#include "images/processing/cImageCtl.h"
#include "images/processing/cJpegParams.h"

#include <QString>

// The image settings of the data set's B_SysDat<n>.ini, the one channel between the picture master, the image
// viewer and the drop worker: [ImageProperty] (the JPEG parameter sets, resizing, the watermark), [ResizeSet] and
// [SecretSet] (per slot: resize or watermark a new image). One reader serves every user; each writer writes only
// its own keys.
namespace mImageSettings {
// <app>B_system/B_SysDat<n>.ini of the data set in use.
QString SettingsFile();
// The set of a key ("MASTER", "PARAMS0" … "PARAMS4"): its suffixed keys once its JpegParamsApplied<k> is on, else the
// bare keys. Every set saves 4:4:4 (the others smear the thin lines of floor plans); the target size is at most
// 32767.
cJpegParams ReadParams(const QString &ini, const QString &key);
// The resize and watermark keys and the two per-slot sections.
void ReadSettings(const QString &ini, cImageCtl::Settings &s);
// The picture master's save: MASTER under the bare keys, the floor-plan and photo sets under the suffixes 1 and 2
// with their JpegParamsApplied flags turned on, the resize and watermark keys and both per-slot sections (slots 0
// to 28 but 3 and 10). The sets 0 and 4, their flags and the viewer's keys stay as they are. False when the file
// could not be written.
bool WriteWindowSettings(const QString &ini, const cJpegParams &master, const cJpegParams &floorPlans,
                         const cJpegParams &photos, const cImageCtl::Settings &s);
} // namespace mImageSettings

namespace mImageSettings {
// The viewer's save: each set under its own keys (MASTER bare, PARAMSn with the suffix n and its JpegParamsApplied
// flag turned on). False when the file could not be written.
bool WriteParamSets(const QString &ini, const QList<cJpegParams> &sets);
// The keys WriteParamSets writes, and those of the resize and watermark settings with both per-slot sections, for
// a writer that puts them into one replacement of the file with keys of its own.
QList<IniFile::Entry> ParamEntries(const QList<cJpegParams> &sets);
QList<IniFile::Entry> ToolEntries(const cImageCtl::Settings &s);
} // namespace mImageSettings
