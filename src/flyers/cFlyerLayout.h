#pragma once
#include "data/cDatabase.h"
#include "flyers/cFlyerSettings.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class cPrintDoc;
class cRecordset;

// The built-in flyer pages of the preview window: 2, 4 or 8 panels of one property each, drawn on a page
// document that the window has opened. The window fills the state below before it draws a page.
class cFlyerLayout
{
public:
    // One image choice of a panel: the image slot (28 and above: no image) and its name.
    struct ImageChoice
    {
        qint32 Index = 28;
        QString Name;
    };
    // One feature of a kind's list, at the index of its 特色No.
    struct IconFlag
    {
        QString 特色名称;
        bool チラシ表示 = false;
    };
    enum Layout { TwoUp = 2, FourUp = 4, EightUp = 8 };
    // What the blocks of a panel are handed.
    struct Panel
    {
        Layout layout = TwoUp;
        qint32 category = 0;
        double originX = 0, originY = 0;
        const cRecordset *record = nullptr;
        bool showName = false, hideAddress2 = false, showTax = false;
        QString kindLetter;
        ImageChoice image1, image2;
        QString panelFill; // 2-up: the colour of the name box
    };

    explicit cFlyerLayout(cPrintDoc *doc = nullptr);
    virtual ~cFlyerLayout();
    cFlyerLayout(const cFlyerLayout &) = delete;
    cFlyerLayout &operator=(const cFlyerLayout &) = delete;

    void SetDocument(cPrintDoc *doc) { m_doc = doc; }
    cPrintDoc *Document() const { return m_doc; }

    // The flyer fonts and colours from B_system/B_SysInf.ini, and back. A write that fails leaves the file as it
    // was and says so; false then.
    void ReadParameter();
    bool WriteParameter();

    // One page each: slot entries "<物件番号>,<物件名表示>,<住所2を表示しない>,<消費税を表示する>" by panel
    // number, empty for an empty slot.
    void Draw2UpPage(qint32 category, const QStringList &list, const QString &deadline);
    void Draw4UpPage(qint32 category, const QStringList &list, const QString &title, const QString &deadline,
                     qint32 printDate);
    void Draw8UpPage(qint32 category, const QStringList &list, const QString &title, const QString &deadline,
                     qint32 printDate);
    // The top-left corner of a panel or grid cell, in twips; sets the layout's margins first.
    QPointF Get2UpPanelOrigin(int index);
    QPointF Get4UpPanelOrigin(int index);
    QPointF Get8UpPanelOrigin(int index);
    void Draw2UpPanel(qint32 category, double originX, double originY, const cRecordset &record, bool showName,
                      bool hideAddress2, bool showTax, const QString &titleFill, const QString &priceFill,
                      const QString &panelFill, const QString &titleFont, const QString &titleTextColour,
                      const QString &priceFont, const QString &priceTextColour, qint32 image1Index,
                      const QString &image1Name, qint32 image2Index, const QString &image2Name);
    void Draw4UpPanel(qint32 category, double originX, double originY, const cRecordset &record, bool showName,
                      bool hideAddress2, bool showTax, const QString &titleFill, const QString &detailFill,
                      const QString &titleFont, const QString &titleTextColour, qint32 image1Index,
                      const QString &image1Name, qint32 image2Index, const QString &image2Name);
    void Draw8UpPanel(qint32 category, double originX, double originY, const cRecordset &record, bool showName,
                      bool hideAddress2, bool showTax, const QString &titleFill, const QString &detailFill,
                      const QString &titleFont, const QString &titleTextColour, qint32 imageIndex,
                      const QString &imageName);
    // The icon file of a feature (B_Icon/<kind letter><number>.ico, found ignoring case); empty when missing.
    static QString FeatureIconPath(const QString &kindLetter, int number);
    // The header's title and date column widths (twips) for a deadline text.
    void MeasureHeaderColumns(double &firstColumnWidth, double &secondColumnWidth, const QString &deadline);
    // The picture for a slot of a property: its file, else the placeholder B_Jpeg/NoImage.bmp, else empty.
    static QString GetPanelPhotoPath(qint32 number, qint32 slot, qint32 cls, bool published, qint32 member,
                                     qint32 kind);
    static bool ContainsText(const QString &text, const QString &searched);
    void ResetPublishArrays();
    // The property's published flags and member values by slot; false when it has no image rows.
    bool GetPhotoPublishData(qint32 number, QList<bool> &publishUp, QList<qint32> &publishMember);
    // The window's standard page set-up.
    void SetupPageMargins();

    FlyerColors mFlyerColors;
    FlyerFonts mFlyerFonts;
    QList<ImageChoice> mImage2_1, mImage2_2, mImage4_1, mImage4_2, mImage9;
    QList<QList<IconFlag>> mIconFlags;
    QList<bool> mPublishUp;
    QList<qint32> mPublishMember;
    cDatabase mDatabase;
    // mDatabase opened on the main database, for the pages about to be drawn.
    void OpenDatabase();

protected:
    // The blocks after the details table and the page-level parts, in the order the pages call them.
    virtual void DrawRoadAccessBlock(const Panel &panel);
    virtual void DrawFeatureBlock(const Panel &panel);
    virtual void DrawPanelFooter(const Panel &panel);
    virtual void DrawPanelPhotos(const Panel &panel);
    virtual void Draw4UpPageHeader(const QString &title, const QString &deadline, qint32 printDate);
    virtual void Draw8UpPageHeader(const QString &title, const QString &deadline, qint32 printDate);
    virtual void Draw2UpCompanyBand(double x, double y, const QString &deadline, const QString &colour);
    virtual void Draw4UpCompanyBand(double x, double y, const QString &colour);
    virtual void Draw8UpCompanyBand(double x, double y, const QString &colour);
    virtual void Draw4UpIconLegend(qint32 category, double x, double y);
    virtual void Draw8UpIconLegend(qint32 category, double x, double y);

    cPrintDoc &doc() const;

private:
    struct SlotEntry
    {
        qint32 number = 0;
        bool showName = false, hideAddress2 = false, showTax = false;
    };
    // A company band as its layout lays it out.
    struct Band
    {
        QString file, colour, corner;
        bool blackLine = false;
        QRectF rect;
        double tableLeft = 0, tableTop = 0;
        QPointF base;
        int mode = 2, logoRow = 1, logoCol = 1;
        std::function<void(cPrintDoc &)> frame, texts;
        std::function<void(cPrintDoc &, bool)> after;
    };
    void drawCompanyBand(const Band &band);
    static bool parseEntry(const QString &entry, SlotEntry &out);
    template <typename DrawPanel> void drawSlots(const QStringList &list, int count, DrawPanel draw);
    QPointF origin(const char *left, const char *top, const char *bottom, double x, double y);

    void drawHead(const Panel &p, const QString &titleFill, const QString &secondFill, const QString &panelFill,
                  const QString &titleFont, const QString &titleTextColour, const QString &priceFont,
                  const QString &priceTextColour);
    void drawLocation(const Panel &p);
    void drawDetails(const Panel &p);
    void drawPageHeader(const QString &title, const QString &deadline, qint32 printDate);
    void drawIconLegend(bool eight, qint32 category, double x, double y);
    void drawFeatureNames(const Panel &p);
    void drawFeatureIcons(const Panel &p);
    void drawRemarksTable(const QString &label, const QString &text);
    void drawPanel(const Panel &p, const QString &titleFill, const QString &secondFill, const QString &panelFill,
                   const QString &titleFont, const QString &titleTextColour, const QString &priceFont,
                   const QString &priceTextColour);
    void kind0Rows(const Panel &p);
    void kind1Rows(const Panel &p);
    void kind2Rows(const Panel &p);
    void kind3Rows(const Panel &p);
    void kind4Rows(const Panel &p);
    void yieldValue(const Panel &p, int row);
    void row(int r, const QString &label, const QString &value);

    cPrintDoc *m_doc = nullptr;
};
