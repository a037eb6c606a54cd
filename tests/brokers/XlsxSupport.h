#pragma once
// Small template workbooks written for a test, and a finished workbook read back part by part.
#include "brokers/cOoxmlPackage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace XlsxSupport {

struct TemplateSheet
{
    QString name;
    QList<std::pair<QString, QString>> cells; // "B3" -> text
    QStringList merges;                       // "B5:C5"; the first cell's text comes from cells
    QHash<int, double> heights;               // row (from 0) -> points
    bool image = false;
    int printLastRow = -1; // from 0; -1: no print area
};
// Writes the workbook through libxlsxwriter: texts as shared strings, as Excel saves them.
void MakeTemplate(const QString &path, const QList<TemplateSheet> &sheets);

class Book
{
public:
    explicit Book(const QString &path);
    QStringList Sheets() const { return m_names; }
    QString Text(int sheet, const QString &ref) const;
    bool Has(int sheet, const QString &ref) const;
    bool Wraps(int sheet, const QString &ref) const;
    double Height(int sheet, int row) const; // row from 1; 0 when the row sets none
    QStringList Merges(int sheet) const;
    // "name|localSheetId|text" of every defined name.
    QStringList DefinedNames() const;
    QString Title() const;
    // The internal targets of the sheet's relationships, as part names.
    QStringList Related(int sheet) const;
    // Content-type overrides whose part is missing, or named twice; sheets without one.
    QStringList ContentTypeFaults() const;
    const cOoxmlPackage &Package() const { return m_package; }

private:
    const XmlNode *cell(int sheet, const QString &ref) const;
    cOoxmlPackage m_package;
    QStringList m_names;
    QStringList m_parts;
    QList<std::shared_ptr<XmlNode>> m_trees;
    QStringList m_shared;
    std::shared_ptr<XmlNode> m_styles;
};

} // namespace XlsxSupport
