#pragma once
#include <QString>

class cReinsList;
struct RailMatch;

// The row under duplicate check as display texts, already formatted for the duplicate view, which reads it when
// it opens. One record for the whole program; the REINS and CSV imports fill it just before a choice box.
struct IncomingRecord
{
    // Property fields.
    QString KindLetter; // k m t z i, or empty
    QString ListNo;
    QString PriceText;
    QString Address1;
    QString Address2;
    QString LineName;
    QString StationName;
    QString BuildingArea;
    QString LandArea;
    QString PrivateRoadArea;
    QString BalconyArea;
    QString CoverageRatio;
    QString FloorAreaRatio;
    QString FloorsText;
    QString UnitCount;
    QString ListingBrokerName;
    QString ListingBrokerTel;
    QString Structure;
    QString BuiltYearMonth;
    QString Zoning;
    QString CityPlanning;
    QString LandCategory;
    QString ManagementFee;
    QString Layout;
    QString TradeForm;
    // Broker fields (the CSV import's).
    QString GyosyaNo;
    QString GyosyaName;
    QString GyosyaTel;
    QString GyosyaFax;
    QString GyosyaEmail;
    QString GyosyaAddress;
    QString GyosyaRank;
    QString GyosyaUrl;

    // Empties the property fields and leaves the broker fields.
    void ClearProperty();
};

extern IncomingRecord gIncomingRecord;

// Fills the property fields of gIncomingRecord from a row of the REINS list for the area in force (gReinsArea),
// with the railway names the matching left for the row. An area text of the new REINS layout that is not a
// number raises 13.
void SetIncomingFromReins(const cReinsList &list, int row, const RailMatch &line, const RailMatch &station);

// Fills gIncomingRecord from a row of the CSV import list: the property fields for a property file (kind 0), the
// broker fields for a broker file (4), with the railway names matched for the row's first access. A property
// row's 種別 is read strictly: a missing column or a cell that is not a number raises.
void SetIncomingFromCsv(const cReinsList &list, int row, short csvDataKind, const RailMatch &line,
                        const RailMatch &station);
// Every long sound mark "ー" of the text as "-", in the caller's text too.
QString ReplaceLongDashes(QString &text);
