#pragma once
#include "brokers/IXlsReport.h"
#include "brokers/cOoxmlPackage.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>

// The FAX sheet engine on .xlsx files: each started sheet is a copy of a template sheet (its merges, drawings,
// page setup and print area with it); the finished workbook holds the output sheets alone, in order. Values are
// written as inline strings, so the template's shared strings stay as they are.
class cXlsReport : public IXlsReport
{
public:
    cXlsReport();
    ~cXlsReport() override;

    void SetTemplateFile(const QString &path) override { m_templatePath = path; }
    QString TemplateFile() const { return m_templatePath; }
    // Raises "FAX用紙を読み込めません。" when the template is no readable .xlsx workbook.
    void ReportStart() override;
    void SetOutputSetting(int value) override { m_outputSetting = value; }
    // Raises when the template has no sheet of that name.
    void SheetStart(const QString &templateSheet, const QString &pages) override;
    void SheetEnd() override;
    void FindMarker(const QString &marker, int &column, int &row, int flags) const override;
    void CellOfMarker(const QString &marker, int &column, int &row) const override;
    // A leading "'" (the text mark) is dropped; CR LF becomes a line break in a wrapping copy of the cell's style.
    void SetCellValue(int column, int row, const QString &text) override;
    double RowHeight(int row) const override;
    void SetRowHeight(int row, double points) override;
    void RowCopy(int sourceRow, int targetRow) override;
    void SetViewCaption(const QString &caption) override { m_caption = caption; }
    QString ViewCaption() const { return m_caption; }
    // Saves to B_Temp/<PC>_FAX.xlsx and hands the file to the opener.
    void ShowView(int left, int top, int width, int height) override;

    // The finished workbook written to path (temporary name, renamed in); raises 75 when it cannot be written.
    void Save(const QString &path) const;
    static QString ViewFile();
    // What shows the saved workbook: the windows hand it to the desktop. Without one the file is only saved.
    void SetOpener(std::function<void(const QString &path)> opener) { m_opener = std::move(opener); }
    // The names of the output sheets so far, in order.
    QStringList OutputSheets() const;

    // "A1" as column 0, row 0; false for any other text.
    static bool ParseCellRef(const QString &ref, int &column, int &row);
    static QString CellRef(int column, int row);

private:
    struct TemplateSheet;
    struct OutputSheet;
    OutputSheet &current() const;
    QString styleWithWrap(const QString &style);
    // The steps of saving: the template sheets' parts out, the workbook and its sheets in, the title, the types.
    void dropTemplateParts(cOoxmlPackage &out) const;
    QList<std::pair<QString, QString>> writeWorkbook(cOoxmlPackage &out,
                                                     const QHash<QString, QString> &overrides) const;
    void writeTitle(cOoxmlPackage &out) const;
    static void writeContentTypes(cOoxmlPackage &out, XmlNode &contentTypes,
                                  const QList<std::pair<QString, QString>> &newOverrides);

    QString m_templatePath;
    QString m_caption;
    int m_outputSetting = 0;
    cOoxmlPackage m_package;
    QString m_workbookPart;
    QString m_stylesPart;
    std::shared_ptr<XmlNode> m_workbook;
    std::shared_ptr<XmlNode> m_workbookRels;
    std::shared_ptr<XmlNode> m_styles;
    QList<std::shared_ptr<TemplateSheet>> m_templates;
    QList<std::shared_ptr<OutputSheet>> m_outputs;
    OutputSheet *m_current = nullptr;
    QHash<QString, QString> m_wrapStyles;
    std::function<void(const QString &)> m_opener;
};
