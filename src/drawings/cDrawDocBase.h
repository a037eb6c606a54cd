#pragma once
#include "drawings/IDrawDoc.h"
#include "drawings/cLBitOrder.h"

#include <QMetaObject>

// What both sheet renderers hold: the settings as handed over, the default font name, and the one-page check
// that warns when a sheet runs onto a second page.
class cDrawDocBase : public IDrawDoc
{
public:
    cDrawDocBase() = default;
    ~cDrawDocBase() override;
    cDrawDocBase(const cDrawDocBase &) = delete;
    cDrawDocBase &operator=(const cDrawDocBase &) = delete;

    void SetSourceVSPrinter(cPrintDoc *doc) override;
    void SetSourceDatabase(cDatabase *db) override { m_db = db; }
    void SetSourceRecordset(const cDrawRow *row) override { m_row = row; }
    void SetSourceForm(IDrawDocHost *host) override { m_host = host; }
    void SetBCodeMode(qint32 v) override { m_bCodeMode = v; }
    void SetWalkMode(qint32 v) override { m_walkMode = v; }
    void SetEditionSymbol(const QString &v) override { m_editionSymbol = v; }
    void Setsymbol(qint32 v) override
    {
        m_symbol = v;
        m_business = v >= 3;
    }
    void SetPrevPosition(qint32 v) override { m_prevPosition = v; }
    qint32 Options() const override { return m_options; }
    void SetOptions(qint32 v) override { m_options = v; }
    qint32 Tax() const override { return m_tax; }
    void SetTax(qint32 v) override { m_tax = v; }
    void SetTrainName(const QString &v) override { m_trainName = v; }
    void SetStationName(const QString &v) override { m_stationName = v; }
    void SetDeadlineDate(const QString &v) override { m_deadline = v; }
    qint32 Extend() override { return m_extend.Value(); }
    void SetExtend(qint32 v) override { m_extend.SetValue(v); }
    QString ToksyokSign() const override { return m_sign; }
    void SetToksyokSign(const QString &v) override { m_sign = v; }
    qint32 TokusyokuAlign() const override { return m_tokusyokuAlign; }
    void SetTokusyokuAlign(qint32 v) override { m_tokusyokuAlign = v; }
    qint32 CompanyRectFame() const override { return m_rectFrame; }
    void SetCompanyRectFame(qint32 v) override { m_rectFrame = v; }
    void SetCompanyName(const QString &v) override { m_company = v; }
    void SetLicense(const QString &v) override { m_license = v; }
    void SetMember1(const QString &v) override { m_member1 = v; }
    void SetMember2(const QString &v) override { m_member2 = v; }
    void SetMember3(const QString &v) override { m_member3 = v; }
    void SetAddress(const QString &v) override { m_address = v; }
    void SetTEL(const QString &v) override { m_tel = v; }
    void SetFAX(const QString &v) override { m_fax = v; }
    void SetURL(const QString &v) override { m_url = v; }
    void SetEmail(const QString &v) override { m_email = v; }
    void SetLogoFile(const QString &v) override { m_logoFile = v; }
    qint32 FrameColor() const override { return m_frameColor; }
    void SetFrameColor(qint32 v) override { m_frameColor = v; }
    qint32 BigContentsColor() const override { return m_bigColor; }
    void SetBigContentsColor(qint32 v) override { m_bigColor = v; }
    qint32 ContentsNameColor() const override { return m_nameColor; }
    void SetContentsNameColor(qint32 v) override { m_nameColor = v; }
    qint32 ContentsBodyColor() const override { return m_bodyColor; }
    void SetContentsBodyColor(qint32 v) override { m_bodyColor = v; }
    qint32 CompanyColor() const override { return m_companyColor; }
    void SetCompanyColor(qint32 v) override { m_companyColor = v; }
    qint32 ItemColor() const override { return m_itemColor; }
    void SetItemColor(qint32 v) override { m_itemColor = v; }
    qint32 RentColor() const override { return m_rentColor; }
    void SetRentColor(qint32 v) override { m_rentColor = v; }
    QString ContentsFont() const override { return m_contentsFont; }
    void SetContentsFont(const QString &v) override { m_contentsFont = v; }
    QString ItemFont() const override { return m_itemFont; }
    void SetItemFont(const QString &v) override { m_itemFont = v; }
    QString RentFont() const override { return m_rentFont; }
    void SetRentFont(const QString &v) override { m_rentFont = v; }
    QString CompanyFont() const override { return m_companyFont; }
    void SetCompanyFont(const QString &v) override { m_companyFont = v; }
    void SetLeft(float v) override { m_left = v; }
    void SetTop(float v) override { m_top = v; }
    void SetRight(float v) override { m_right = v; }
    void SetBottom(float v) override { m_bottom = v; }
    void SetWidth(float v) override { m_width = v; }
    void SetHeight(float v) override { m_height = v; }
    void SetShareItems(qint32 v) override { m_shareItems = v; }

protected:
    // The sources; an unset one raises 91.
    cPrintDoc &doc() const;
    const cDrawRow &row() const;
    IDrawDocHost &host() const;
    // Millimetres in twips, as the whole program converts them.
    static float mm(double v);
    QString fontOr(const QString &name) const { return name.isEmpty() ? m_defaultFont : name; }
    // Filled with the colour when it is set, else not filled.
    void brush(qint32 color) const;
    // The kind's name of the kind table, trimmed; a kind outside it raises 9.
    QString kindName() const;
    // A table of borderless columns (widths in millimetres) at the current position.
    void startTable(std::initializer_list<double> widthsMm, int border = 0) const;
    // Adds row n with its height in twips.
    void addRow(int n, double height) const;
    void cell(int setting, int row, int col, const QVariant &value) const;
    void cells(int setting, int row1, int col1, int row2, int col2, const QVariant &value) const;
    // The company band's table, which the caller began: six rows of 30 mm in all, the logo in column 2 and the
    // company's texts in columns 4-6 in the company font; with a contents font, column 7 takes the caller's own
    // texts in it. Without a band file the logo (from logoFile) and the texts fill it; the deadline comes last.
    void companyBandCells(const QString &contentsFont) const;
    void companyBandTexts(bool bandFile, const QString &logoFile, const QString &url, const QString &email) const;

    cPrintDoc *m_doc = nullptr;
    cDatabase *m_db = nullptr;
    const cDrawRow *m_row = nullptr;
    IDrawDocHost *m_host = nullptr;
    QString m_defaultFont;
    qint32 m_bCodeMode = 0, m_walkMode = 0;
    QString m_editionSymbol;
    qint32 m_symbol = 0;
    bool m_business = false;
    qint32 m_prevPosition = 0;
    qint32 m_options = 0, m_tax = 0;
    QString m_trainName, m_stationName, m_deadline;
    cLBitOrder m_extend;
    QString m_sign;
    qint32 m_tokusyokuAlign = 0, m_rectFrame = 0;
    QString m_company, m_license, m_member1, m_member2, m_member3, m_address, m_tel, m_fax, m_url, m_email;
    QString m_logoFile;
    qint32 m_frameColor = 0, m_bigColor = 0, m_nameColor = 0, m_bodyColor = 0, m_companyColor = 0;
    qint32 m_itemColor = 0, m_rentColor = 0;
    QString m_contentsFont, m_itemFont, m_rentFont, m_companyFont;
    float m_left = 0, m_top = 0, m_right = 0, m_bottom = 0, m_width = 0, m_height = 0;
    qint32 m_shareItems = 0;

private:
    void pageGrew() const;
    QMetaObject::Connection m_growing;
};
