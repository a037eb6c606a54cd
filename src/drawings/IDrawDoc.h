#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

class cDatabase;
class cDrawRow;
class cPrintDoc;
class IDrawDocHost;

// A drawing-sheet renderer: the caller hands it its sources and settings, then calls DrawContents,
// DrawContentsNumber and DrawCompany in that order onto the page document it has opened. Colours are Windows RGB
// values; a colour counts as set only above 0. Lengths are twips. An empty font name stands for the font the page
// document had when it was handed over.
class IDrawDoc
{
public:
    virtual ~IDrawDoc() = default;

    // The page document must exist when it is set: its font name becomes the default font name.
    virtual void SetSourceVSPrinter(cPrintDoc *doc) = 0;
    virtual void SetSourceDatabase(cDatabase *db) = 0;
    // The property row; it must outlive the drawing calls.
    virtual void SetSourceRecordset(const cDrawRow *row) = 0;
    virtual void SetSourceForm(IDrawDocHost *host) = 0;
    virtual void SetBCodeMode(qint32 v) = 0;
    virtual void SetWalkMode(qint32 v) = 0;
    virtual void SetEditionSymbol(const QString &v) = 0;
    // Property kind 0-4; kinds 3 and 4 are the business kinds.
    virtual void Setsymbol(qint32 v) = 0;
    virtual void SetPrevPosition(qint32 v) = 0;
    virtual qint32 Options() const = 0;
    virtual void SetOptions(qint32 v) = 0;
    virtual qint32 Tax() const = 0;
    virtual void SetTax(qint32 v) = 0;
    virtual void SetTrainName(const QString &v) = 0;
    virtual void SetStationName(const QString &v) = 0;
    virtual void SetDeadlineDate(const QString &v) = 0;
    virtual qint32 Extend() = 0;
    virtual void SetExtend(qint32 v) = 0;
    virtual QString ToksyokSign() const = 0;
    virtual void SetToksyokSign(const QString &v) = 0;
    virtual qint32 TokusyokuAlign() const = 0;
    virtual void SetTokusyokuAlign(qint32 v) = 0;
    virtual qint32 CompanyRectFame() const = 0;
    virtual void SetCompanyRectFame(qint32 v) = 0;
    virtual void SetCompanyName(const QString &v) = 0;
    virtual void SetLicense(const QString &v) = 0;
    virtual void SetMember1(const QString &v) = 0;
    virtual void SetMember2(const QString &v) = 0;
    virtual void SetMember3(const QString &v) = 0;
    virtual void SetAddress(const QString &v) = 0;
    virtual void SetTEL(const QString &v) = 0;
    virtual void SetFAX(const QString &v) = 0;
    virtual void SetURL(const QString &v) = 0;
    virtual void SetEmail(const QString &v) = 0;
    virtual void SetLogoFile(const QString &v) = 0;
    virtual qint32 FrameColor() const = 0;
    virtual void SetFrameColor(qint32 v) = 0;
    virtual qint32 BigContentsColor() const = 0;
    virtual void SetBigContentsColor(qint32 v) = 0;
    virtual qint32 ContentsNameColor() const = 0;
    virtual void SetContentsNameColor(qint32 v) = 0;
    virtual qint32 ContentsBodyColor() const = 0;
    virtual void SetContentsBodyColor(qint32 v) = 0;
    virtual qint32 CompanyColor() const = 0;
    virtual void SetCompanyColor(qint32 v) = 0;
    virtual qint32 ItemColor() const = 0;
    virtual void SetItemColor(qint32 v) = 0;
    virtual qint32 RentColor() const = 0;
    virtual void SetRentColor(qint32 v) = 0;
    virtual QString ContentsFont() const = 0;
    virtual void SetContentsFont(const QString &v) = 0;
    virtual QString ItemFont() const = 0;
    virtual void SetItemFont(const QString &v) = 0;
    virtual QString RentFont() const = 0;
    virtual void SetRentFont(const QString &v) = 0;
    virtual QString CompanyFont() const = 0;
    virtual void SetCompanyFont(const QString &v) = 0;
    virtual void SetLeft(float v) = 0;
    virtual void SetTop(float v) = 0;
    virtual void SetRight(float v) = 0;
    virtual void SetBottom(float v) = 0;
    virtual void SetWidth(float v) = 0;
    virtual void SetHeight(float v) = 0;
    virtual void SetBigContents(const QStringList &v) = 0;
    virtual void SetSmallContents(const QStringList &v) = 0;
    virtual void SetSmallContentsDisp(const QStringList &v) = 0;
    virtual void SetShareItems(qint32 v) = 0;
    virtual void DrawContentsNumber() = 0;
    virtual void DrawCompany() = 0;
    virtual void DrawContents() = 0;
};
