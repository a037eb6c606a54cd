#pragma once
#include <QString>

// One JPEG parameter set of the image settings: file size or quality first, quality, target size in units of
// 1000 bytes, progressive or baseline, chroma subsampling (0 4:1:1, 1 4:2:2, 2 4:4:4).
struct cJpegParams
{
    QString Key;
    QString Name;
    qint16 SavePriority = 1;
    qint16 JpegQuantum = 75;
    qint16 JpegFileSize = 100;
    qint16 JpegProgressive = 0;
    qint16 JpegSubsamp = 2;
};
