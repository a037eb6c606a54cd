#pragma once
#include "data/cDatabase.h"
#include "drawings/IDrawDoc.h"
#include "drawings/IDrawDocHost.h"
#include "drawings/cDrawObject.h"
#include "drawings/cDrawRow.h"
#include "paint/cImageKit.h"
#include "print/cPrintDoc.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class IDrawViewOwner;
class QSaveFile;

// What an opener sets on the drawing viewer before it opens or exports a sheet. Those marked † return to their
// start values when the viewer unloads, so an opener sets them every time.
struct cDrawViewProps
{
    bool PhotoSave = false;
    QString DispCode;        // †
    QString Edition;         // †
    qint32 symbol = -1;      // † property kind 0-4
    bool Creatflg = false;   // the opener supplies the four publication arrays
    QList<bool> CreatMadori; // floor plans 1-4, published
    QList<qint32> CreatMadoriKaiin;
    QList<bool> CreatGazo; // photos 1-20
    QList<qint32> CreatGazoKaiin;
    qint32 Number = 0;
    qint32 Class = 0; // 0 selects the base query "lst0", any other "lst1"
    QString SystemFile, ColorFile, SearchSettingFile;
    QString DeadlineDate; // †
    qint32 MailType = 0;
    bool ForceNotDeadline = false; // †

    void ResetOnUnload();
};

// The drawing sheet of one property as the drawing viewer builds it: the property row and drawing file read at
// opening, the publication flags of the image slots, the renderer with its settings, the page drawn onto the page
// document (the picture area with the drawing's own images and texts, then the renderer's contents, number block
// and company band), and the page's conversions to JPEG, PDF, EMF and the document file. Works without a window,
// so the exports of other windows use it unseen.
class cDrawViewSheet : public IDrawDocHost
{
public:
    cDrawViewSheet();
    ~cDrawViewSheet() override;

    cDrawViewProps Props;

    // Opens the main database and reads the drawing file and the property row for sheet type types; false (and
    // nothing further) when the property has no row.
    bool Load(int types);
    // Releases the renderer, the drawing, the row and the database; the drawing's options are written back first
    // when they changed since Load. Resets the † properties.
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // The per-slot publication values from the property row and 画像マスタ (skipped when Creatflg); a database
    // error ends the reading silently, the entries not yet read keeping the row's defaults.
    void ReadImagePublishFlags();
    // The drawing slot's 画像マスタ row, offered for registration; on a registration the owner's edit stamp is
    // renewed. Errors are shown, not raised.
    void CheckDrawingRecord(IDrawViewOwner *owner);

    // The renderer of the sheet type, with the settings of the three settings files.
    void CreateDrawDoc(int types);
    // Rebuilds the whole page from nothing.
    void DrawSheet();
    // The kind's default pattern: side and split (0 and 1 without one) and its lists (0 big contents, 1 small
    // contents, 2 small-contents captions; empty without one).
    void ReadPatternLayout(qint32 &prevPosition, qint32 &shareItems);
    QStringList ReadPatternItems(int list);

    // IDrawDocHost
    QString Caption() const override { return QStringLiteral("図面表示"); }
    void ResetPrinterMargin() override;
    void DrawImageStdLocate(float &baseX, float &baseY, const QString &file, float left, float top, float width,
                            float height) override;
    void DrawImageStdNothing(float &baseX, float &baseY, float left, float top, float width, float height) override;
    void DrawTextStdLocate(float &baseX, float &baseY, cDrawItem &item, bool expandKeys) override;
    QString PseudoFixedKey(const QString &keyName, bool editMode);

    // The page conversions. The JPEG and the PDF are written beside the target under a temporary name and renamed
    // in, so a failed conversion leaves the previous file. A size of 0 or less is the page's own size.
    QString SavePageAsJpeg(const QString &path, qint32 width, qint32 height);
    QString SavePageAsPdf(const QString &path);
    QString SavePageAsPicture(const QString &path, qint32 width, qint32 height);

    // The colours, fonts, sheet options and picture choices of the renderer written back to the settings files;
    // the company band keeps the changed font (its backup goes) and one log row follows.
    void SaveDisplaySettings();
    // The identifier choice, written at every close to the data set's system file.
    static void SaveBukkenDiscernment();
    // The band file's texts take the font. The first change of an opening keeps the band as it was in a backup of
    // the viewer's own in B_Temp/ (the band editor's work file is never used for it).
    void ApplyCompanyFontToBand(const QString &fontName);
    // The close's answer: the band back from the backup (restore) or kept as changed; the backup goes either way.
    void SettleCompanyBand(bool restore);
    QString CompanyBandBackup() const { return m_bandBackup; }
    // Deletes the drawing: the drawing file and the slot's JPEG moved aside, the 画像マスタ row deleted in one
    // transaction, then the moved files removed; any failure puts the files back, rolls back and raises. The
    // owner is told on success.
    void DeleteDrawing(IDrawViewOwner *owner);
    // Runs inside the delete's transaction after the row is gone; a test makes it raise.
    static void SetDeleteFault(std::function<void()> fault);
    // The chosen pattern becomes the kind's default (see cDrawPatternBook::SetDefaultPattern).
    bool ChangeDefaultPattern(const QString &name);

    // The unseen exports: a whole opening, the sheet drawn once, the conversion, the unloading. The drawing slot's
    // JPEG (or with convPdf its PDF beside it): the path, "" when the row is missing or the JPEG failed. The
    // document file (B_Temp/<PC>_<letter><番号>p3.vp when fileName is empty): the name, "" without a row.
    QString ConvJPEG(int types, qint32 widthPixel, qint32 heightPixel, bool convPdf);
    QString SaveDoc(int types, const QString &fileName);

    // The state of one opening.
    int SheetType = 0;
    int ViewStyle = 0;
    qint32 SheetOptions = 0;
    qint32 TaxSwitch = 0;
    qint32 EasySelect1 = 1, EasySelect2 = 4;
    qint32 PatternSyubetu = 0;

    cPrintDoc &Page() { return m_page; }
    IDrawDoc *Renderer() const { return m_doc.get(); }
    cDrawObject &Drawing() { return m_drawing; }
    const cDrawRow &Row() const { return m_row; }
    cDatabase &Database() { return m_db; }
    cImageKit &Kit() { return m_kit; }

    // The publication value and the member flag that a slot's image path is looked up with.
    bool GetSlotPublishFlag(qint32 slot) const;
    bool GetSlotMemberFlag(qint32 slot) const;

    // The two substitute pictures.
    static QImage NothingImage();
    static QString NoImageFile();

    // Writes the encoded JPEG into the temporary file; a test replaces it to make the write fail.
    using JpegWriter = std::function<bool(QSaveFile &file, const QByteArray &bytes)>;
    static void SetJpegWriteHook(JpegWriter hook);

private:
    struct Area
    {
        float left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
    };
    std::optional<cRecordset> defaultPattern();
    void drawStdItems(bool rightHand);
    void drawImagesEasy();
    void drawImageEasyLocate(const QString &file, float offLeft, float offTop, float width, float height);
    QString exportTarget() const;

    bool m_loaded = false;
    QString m_bandBackup;
    cDatabase m_db;
    cDrawRow m_row;
    cDrawObject m_drawing;
    qint32 m_openedOptions = 0;
    std::unique_ptr<IDrawDoc> m_doc;
    cPrintDoc m_page;
    cImageKit m_kit;
    Area m_area;
};
