#pragma once
#include "data/cDatabase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class cRecordset;
class IFaxSourceGrid;
class IXlsReport;

// One recipient of a FAX sent to several brokers at once.
struct FaxDestination
{
    QString Name;
    QString Tel;
    QString Fax;
};

// One FAX action of the broker master: where the properties come from, the sheet's layout of the sheet kind, the
// sender and recipients, and the texts a property's fields print as. Created, set and released by its caller; the
// database handle, the grid and the report engine stay the caller's.
class cFAX
{
public:
    // Borrowed; never closed here.
    void SetSourceXlsReport(IXlsReport *report) { m_report = report; }
    void SetSourceDatabase(const cDatabase &db) { m_db = db; }
    void SetSourceFlexGrid(const IFaxSourceGrid *grid) { m_grid = grid; }
    IXlsReport *SourceXlsReport() const { return m_report; }
    const cDatabase &SourceDatabase() const { return m_db; }
    const IFaxSourceGrid *SourceFlexGrid() const { return m_grid; }

    void SetFileName(const QString &v) { m_fileName = v; }
    QString FileName() const { return m_fileName; }
    void SetViewCaption(const QString &v) { m_viewCaption = v; }
    QString ViewCaption() const { return m_viewCaption; }
    void SetViewLeft(qint32 v) { m_viewLeft = v; }
    void SetViewTop(qint32 v) { m_viewTop = v; }
    void SetViewWidth(qint32 v) { m_viewWidth = v; }
    void SetViewHeight(qint32 v) { m_viewHeight = v; }
    qint32 ViewLeft() const { return m_viewLeft; }
    qint32 ViewTop() const { return m_viewTop; }
    qint32 ViewWidth() const { return m_viewWidth; }
    qint32 ViewHeight() const { return m_viewHeight; }
    // 0, 1 or 3: the sheet goes to listing brokers, to several buyer-side brokers, or to the owner.
    void SetOperationMode(qint32 v) { m_operationMode = v; }
    qint32 OperationMode() const { return m_operationMode; }
    void SetSheetName(const QString &v) { m_sheetName = v; }
    QString SheetName() const { return m_sheetName; }
    // The sheet kind (区分) whose layout GetFaxParameters reads.
    void SetSelectMode(qint16 v) { m_selectMode = v; }
    qint16 SelectMode() const { return m_selectMode; }
    // Exactly 1: the office hides bus and walking times.
    void SetWalkMode(qint16 v) { m_walkMode = v; }
    qint16 WalkMode() const { return m_walkMode; }
    // Non-zero: properties are keyed by 物件コード.
    void SetBCodeMode(qint16 v) { m_bCodeMode = v; }
    qint16 BCodeMode() const { return m_bCodeMode; }
    void SetFromAddress(const QString &v) { m_fromAddress = v; }
    void SetFromTel(const QString &v) { m_fromTel = v; }
    void SetFromFax(const QString &v) { m_fromFax = v; }
    void SetFromName(const QString &v) { m_fromName = v; }
    QString FromAddress() const { return m_fromAddress; }
    QString FromTel() const { return m_fromTel; }
    QString FromFax() const { return m_fromFax; }
    QString FromName() const { return m_fromName; }
    void SetToAddress(const QString &v) { m_toAddress = v; }
    void SetToTel(const QString &v) { m_toTel = v; }
    void SetToFax(const QString &v) { m_toFax = v; }
    void SetRequirement(const QString &v) { m_requirement = v; }
    QString ToAddress() const { return m_toAddress; }
    QString ToTel() const { return m_toTel; }
    QString ToFax() const { return m_toFax; }
    QString Requirement() const { return m_requirement; }
    // The property query whose field names a template's markers may name.
    void SetSQLString(const QString &v) { m_sqlString = v; }
    QString SQLString() const { return m_sqlString; }
    void SetEdition_Symbol(const QString &v) { m_editionSymbol = v; }
    QString Edition_Symbol() const { return m_editionSymbol; }
    // What goes between the lines of a multi-line field text.
    void SetLineFeedCode(const QString &v) { m_lineFeedCode = v; }
    QString LineFeedCode() const { return m_lineFeedCode; }

    // The value as a number text with as many decimals as it has: when it has a fraction, format is extended in
    // place by "." and one "#" more than its decimals, and keeps that extension for the caller.
    QString FormatDeFactoStandard(const QVariant &value, QString &format) const;

    // Reads the layout of SelectMode: the kind's default pattern, else its factory layout; nothing when neither
    // exists. Drops 物件コード unless BCodeMode is set and the bus, walk and distance items when WalkMode is 1.
    // Raises 9 when a list is shorter than the item list while items are dropped; database errors pass on.
    void GetFaxParameters();
    QStringList SplitName() const { return m_splitName; }
    void SetSplitName(const QStringList &v) { m_splitName = v; }
    QStringList SplitWidth() const { return m_splitWidth; }
    void SetSplitWidth(const QStringList &v) { m_splitWidth = v; }
    QStringList SplitPos() const { return m_splitPos; }
    void SetSplitPos(const QStringList &v) { m_splitPos = v; }
    QStringList SplitItem() const { return m_splitItem; }
    void SetSplitItem(const QStringList &v) { m_splitItem = v; }
    // The layout's item names joined by "," before any was dropped.
    QString SelectFields() const { return m_selectFields; }
    void SetSelectFields(const QString &v) { m_selectFields = v; }
    qint16 BukkenFontSize() const { return m_bukkenFontSize; }
    void SetBukkenFontSize(qint16 v) { m_bukkenFontSize = v; }
    qint16 TitleFontSize() const { return m_titleFontSize; }
    void SetTitleFontSize(qint16 v) { m_titleFontSize = v; }
    QString BukkenFont() const { return m_bukkenFont; }
    void SetBukkenFont(const QString &v) { m_bukkenFont = v; }
    QString TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QString &v) { m_titleFont = v; }

    // The text that entry lngCol of SplitItem prints as for the property on the current row of rswk (a record set
    // of the property list query). Handles no error: 9 for an index outside SplitItem, 94 for a Null read as a
    // number, 13 for a text that is no number where one is required, the record set's errors for a missing column.
    QString GetDataBaseValue(const cRecordset &rswk, qint32 lngCol) const;

    // The FAX sheet: each output sheet from the template sheet of SheetName (its bus-and-walk-free twin when
    // WalkMode is set), the header markers filled, one row per ticked property under the marker row, then the
    // workbook shown under ViewCaption + "ＦＡＸ". Every failure but a missing header marker reaches the caller.
    void CreateXlsReport();
    // The item markers of the current output sheet: SplitItem becomes the names found, in order, and the marker row
    // the row of the last one found (0 when none is).
    void ScanTemplateMarkers();
    qint32 MarkerRow() const { return m_markerRow; }

    void SetDestinationList(const QList<FaxDestination> &list) { m_destinations = list; }
    const QList<FaxDestination> &DestinationList() const { return m_destinations; }

    // The small formatters the field texts share.
    // "通常", "商談中", "成約", "売止め" for 0 to 3; any other code as its number.
    static QString GetBunruiName(qint16 code);
    // The kind's name from the kind table; "" outside it. Raises 9 while the table is not loaded.
    static QString GetSyubetuName(qint16 kind);
    // The stored value of "元付業者No" or "客付業者No" in B_物件 for a property, through a handle of its own; "" when
    // the property has no row or the value is Null. Any other column raises 5.
    static QString GetBukkenColumn(qint32 number, const QString &column);
    // The non-empty texts joined by LineFeedCode.
    QString JoinLines(const QString &text1, const QString &text2, const QString &text3, const QString &text4) const;
    // "北 4m(幅員) 公道 位置指定X 6m(接面)": the parts a road has, blank-separated.
    QString FormatRoadText(const QString &direction, const QString &width, const QString &kind,
                           const QString &designated, const QString &frontage) const;
    // "管理費 15,000円"; the name alone for a negative amount; "" for an empty name.
    QString FormatExpenseText(const QString &name, qint32 amount) const;

private:
    QString columnFieldText(const cRecordset &rs, const QString &name) const;
    QString compositeFieldText(const cRecordset &rs, const QString &name) const;
    QString expenseLine(const cRecordset &rs, int k) const;
    QString formatted(const QVariant &value, const char *pattern) const;

    IXlsReport *m_report = nullptr;
    cDatabase m_db;
    const IFaxSourceGrid *m_grid = nullptr;
    QString m_fileName;
    QString m_sheetName;
    QString m_viewCaption;
    qint16 m_selectMode = 0;
    qint32 m_operationMode = 0;
    QString m_titleFont;
    QString m_bukkenFont;
    qint16 m_titleFontSize = 0;
    qint16 m_bukkenFontSize = 0;
    QString m_selectFields;
    QStringList m_splitItem;
    QStringList m_splitPos;
    QStringList m_splitWidth;
    QStringList m_splitName;
    qint16 m_walkMode = 0;
    qint16 m_bCodeMode = 0;
    QString m_fromAddress;
    QString m_fromTel;
    QString m_fromFax;
    QString m_fromName;
    QString m_toAddress;
    QString m_toTel;
    QString m_toFax;
    QString m_requirement;
    QList<FaxDestination> m_destinations;
    QString m_lineFeedCode;
    qint32 m_viewLeft = 0;
    qint32 m_viewTop = 0;
    qint32 m_viewWidth = 0;
    qint32 m_viewHeight = 0;
    QString m_sqlString;
    QString m_editionSymbol;
    qint32 m_markerRow = 0;
};
