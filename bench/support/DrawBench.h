// What the drawing benchmarks share: the company band every sheet draws.
#pragma once

#include "core/AppContext.h"
#include "drawings/cDrawObject.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace DrawBench {
// B_Draw/DrawCompany.dcf: two pictures of the given file and nine company texts.
inline void WriteBand(const QString &picturePath)
{
    QDir().mkpath(gAppPath + QStringLiteral("B_Draw"));
    cDrawObject band;
    band.SetFileName(gAppPath + QStringLiteral("B_Draw/DrawCompany.dcf"));
    const char *texts[] = {"Company", "Address", "Tel", "Fax", "URL", "Email", "License", "Member1", "Member2"};
    for (int k = 0; k < 11; ++k) {
        auto i = band.Add(QString::number(k + 1), QString());
        i->SetObjectType(k < 2 ? 0 : 1);
        i->SetPath(k < 2 ? picturePath : QStringLiteral("Noto Sans CJK JP"));
        i->SetText(k < 2 ? QString() : QString::fromUtf8(texts[k - 2]));
        i->SetdstLeft(float(300 + 900 * k));
        i->SetdstTop(float(100 + 120 * (k % 4)));
        i->SetdstWidth(800);
        i->SetdstHeight(500);
        i->SetSize(9);
    }
    band.WriteDrawFile();
    if (!QFileInfo::exists(band.FileName())) {
        std::fprintf(stderr, "set-up failed: the company band %s was not written\n", qPrintable(band.FileName()));
        std::exit(1);
    }
}
} // namespace DrawBench
