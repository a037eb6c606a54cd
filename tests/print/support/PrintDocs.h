#pragma once
// Documents and readers the page-document tests share.
#include "print/cPrintDoc.h"

#include <QImage>
#include <QProcess>
#include <QSizeF>
#include <QString>

namespace PrintDocs {
// The text pdftotext reads from a PDF ("" when it cannot run).
inline QString PdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The first page's size in points, as pdfinfo reads it (empty when it cannot run).
inline QSizeF PdfPageSize(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Page size:")))
            continue;
        const QStringList parts = line.mid(10).simplified().split(QLatin1Char(' '));
        if (parts.size() >= 3)
            return {parts[0].toDouble(), parts[2].toDouble()};
    }
    return {};
}

// A picture of 96 dots per inch.
inline QImage Picture(int w, int h, QColor c = Qt::blue)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

// A property table: a header, a body, column and cell alignments, a picture spanning three body rows in column 3
// and a note spanning columns 2 and 3.
inline void PropertyTable(cPrintDoc &doc)
{
    doc.StartTable();
    doc.SetTableBorder(7);
    doc.AddTable(QStringLiteral("^+2400|^+3600|+2000"), QStringLiteral("項目|内容|写真"),
                 QStringLiteral("土地面積|120.50㎡|;所在地|東京都渋谷区|;支店|日本 大阪|;備考|駅から徒歩5分の角地|"));
    doc.TableCell(cPrintDoc::tcAlign, 0, cPrintDoc::All, 0, cPrintDoc::All, 7);
    doc.TableCell(cPrintDoc::tcColAlign, cPrintDoc::All, 1, cPrintDoc::All, 1, 6);
    doc.TableCell(cPrintDoc::tcAlign, 1, 2, 3, 2, 8);
    doc.TableCell(cPrintDoc::tcRowSpan, 1, 3, 3);
    doc.TableCell(cPrintDoc::tcColSpan, 4, 2, 2);
    doc.TableCell(cPrintDoc::tcPicture, 1, 3, QVariant::fromValue(Picture(40, 30)));
    doc.EndTable();
}
} // namespace PrintDocs
