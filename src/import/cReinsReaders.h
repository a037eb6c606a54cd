#pragma once
#include "data/cDatabase.h"
#include "import/cReinsList.h"

#include <QString>
#include <QStringList>

class IReinsView;
class QMimeData;
class IRepeatConfirm;

// The reading half of the REINS import window: the list the readers fill, the window's database handle, the
// sale-stop switch of the file choice, and the converters and readers of each REINS layout. Texts converted in
// place are passed by reference. Converters that read a number strictly raise 13 (6 on overflow) for the
// calling reader to report.
class cReinsReaders
{
public:
    cReinsList &List() { return m_list; }
    const cReinsList &List() const { return m_list; }
    // The window's handle on the main database, open while the window is.
    cDatabase &Database() { return m_db; }
    void SetDatabase(const cDatabase &db) { m_db = db; }
    // Set while a file chosen with Ctrl held down is read: sold records are not marked.
    bool IgnoreSaleStop() const { return m_ignoreSaleStop; }
    void SetIgnoreSaleStop(bool on) { m_ignoreSaleStop = on; }

    // Dates and small texts.
    // A REINS date ("Mar-05", "令和2年3月", "2019/05/01") as an era year-month ("H17/03"); "" for "".
    static QString ConvertReinsDate(const QString &text);
    // The field without its enclosing quotes; a lone quote raises 5.
    static QString StripQuotes(const QString &text);
    // The text without its first half- or full-width blank.
    static QString RemoveFirstSpace(const QString &text);
    static QString ConvertReinsDirection(const QString &code);
    static QString ConvertReinsRoomType(const QString &code);
    // "YYYY/MM/DD" of a Heisei year-month cell and a 旬 cell of the list's row; "" when the year-month is not one.
    QString ConvertJunToDate(int row, int ymCol, int junCol) const;

    // Regional code tables (gReinsArea selects the layout's codes).
    static void ConvertKindAndType(QString &kind, QString &type);
    static void ConvertRoomLayout(QString &field, qint16 &roomCount, QString &layoutType);
    static void ConvertLandCategory(QString &field);
    static void ConvertCityPlan(QString &field);
    static void ConvertTradeForm(QString &field);
    static void ConvertFeeForm(QString &field);
    static void ConvertMeasureWay(const QString &kind, QString &field);
    static void ConvertNowCondition(const QString &kind, QString &field);
    static void ConvertDeliveryTime(QString &field);
    static void ConvertEraYearMonth(QString &field);
    static void ConvertTenDays(QString &field);
    static void ConvertLandLaw(QString &field);
    static void ConvertUseArea(QString &field);
    static void ConvertLandRight(QString &field);
    static void ConvertStructure(QString &field);
    static void ConvertManagementForm(QString &field);
    static void ConvertYesNo(QString &field);
    static void ConvertBuildCondition(QString &field);
    static void ConvertParking(const QString &kind, QString &field);
    void ConvertSaleStop(QString &field) const;
    static void ConvertRoadState(QString &field);
    static void ConvertWidthText(QString &field);
    static void ConvertEastRoadCodes(QString &direction1, QString &width1, QString &roadKind, QString &direction2,
                                     QString &width2);
    static void SplitLeasePeriod(QString &field, QString &years, QString &months);

    // Text parsers.
    static void SplitDirectionWidth(const QString &road1, const QString &road2, QString &direction1, QString &width1,
                                    QString &direction2, QString &width2);
    static void ParseDailyRoadTexts(const QString &road1, const QString &road2, QString &direction, QString &width,
                                    QString &rest, QString &roadKind, QString &roadWidth);
    static void ParseRoadText(const QString &road, QString &direction, QString &width, QString &roadKind,
                              QString &frontage, QString &designation);
    static void BuildRoomDetails(QString &details, const QString &floor, const QString &code, const QString &size,
                                 const QString &count);
    static QString FlrStrChng(const QString &floor);
    // Marks in a 200-character special-selection code the 特選マスタ entries named in the text; entries numbered
    // outside the code are passed over.
    QString MakeTokusenCode(const QString &text, const QString &code) const;

    // The reader of the new REINS layout: one row per record into the list, its messages through the prompt.
    void ReadNewReinsFile(const QString &path);

    // The regional readers: one row per record into the list, their messages through the prompt. The positional
    // ones take their columns from レインズ定義, read once per file before the first record's row.
    void ReadEastReinsFile(const QString &path);
    void ReadKinkiReinsFile(const QString &path);
    // The standard and daily positional Kinki layouts.
    void ReadKinkiDailyFile(const QString &path);
    void ReadFriendsWestReinsFile(const QString &path, short area);
    // The kind word of a Friends/West kind category; 不明 for a category it does not know.
    static QString MapKindCategoryName(const QString &category);
    // The title of the Friends/West reader's messages (the window's caption).
    void SetCaption(const QString &caption) { m_caption = caption; }

    // ---- file choice and dispatch ----
    // The controls this half touches; the window implements it. Not owned.
    void SetView(IReinsView *view) { m_view = view; }
    void SetRepeatConfirm(IRepeatConfirm *confirm) { m_confirm = confirm; }
    // The file-name box, the folder of the last chosen file (ending with '/'), and the busy flag that keeps the
    // list's click handling away while a file choice runs.
    const QString &FileName() const { return m_fileName; }
    const QString &ReinsFolder() const { return m_reinsFolder; }
    void SetReinsFolder(const QString &folder) { m_reinsFolder = folder; }
    bool FileChoiceBusy() const { return m_fileChoiceBusy; }
    // The open chooser's filter of an area.
    static QString FileChoiceFilter(short area);
    // The file button; ctrlDown is the Ctrl state at the click.
    void pbFileSel_Click(bool ctrlDown);
    // A drag over (testOnly) or a drop onto the list; effect: 0 none, 1 copy, left alone when the data holds no
    // files.
    void CheckDroppedFile(const QMimeData &data, int &effect, bool testOnly);
    void ReadDroppedFile(const QString &path);
    void LoadReinsFile(const QString &path);
    void MarkUnknownKindRows();
    void pbLog_Click();
    void pbSet_Click();
    // Tests make the log write fail after its temporary file is written.
    static void SetLogWriteFailsForTest(bool fails);

private:
    void runReader(const QString &path);
    void addRentEntry();
    QList<qint32> definitionColumns(const QString &orderColumn, const QString &fieldColumn) const;

    cReinsList m_list;
    cDatabase m_db;
    bool m_ignoreSaleStop = false;
    QString m_caption = QStringLiteral("レインズ取込");
    IReinsView *m_view = nullptr;
    IRepeatConfirm *m_confirm = nullptr;
    QString m_fileName;
    QString m_reinsFolder;
    bool m_fileChoiceBusy = false;
};
