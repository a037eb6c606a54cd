#pragma once
#include "data/cDatabase.h"

#include <QString>
#include <QStringList>

// Builds the property text of a broker mail from a template pair under B_Temp/TempMail/: the frame, whose keys
// "[[ %<name>% ]]" it fills in a fixed order, and the parts file, filled once per property. Every key still left
// at the end is removed. One engine serves one mail.
class cMatchingTemplate
{
public:
    // Opens the main database; a failure is raised.
    cMatchingTemplate();
    virtual ~cMatchingTemplate();
    cMatchingTemplate(const cMatchingTemplate &) = delete;
    cMatchingTemplate &operator=(const cMatchingTemplate &) = delete;

    QString TitleContents() const { return m_titleContents; }
    void SetTitleContents(const QString &value) { m_titleContents = value; }
    QString CustNo() const { return m_custNo; }
    void SetCustNo(const QString &value) { m_custNo = value; }
    QString KibouNo() const { return m_kibouNo; }
    void SetKibouNo(const QString &value) { m_kibouNo = value; }
    bool DatailFlg() const { return m_datailFlg; }
    void SetDatailFlg(bool value) { m_datailFlg = value; }
    int TempStyle() const { return m_tempStyle; }
    void SetTempStyle(int value) { m_tempStyle = value; }
    bool textmode() const { return m_textmode; }
    void Settextmode(bool value) { m_textmode = value; }
    // Each entry a 物件番号 as decimal text.
    void SetSelectBukkenNo(const QStringList &value) { m_selectBukkenNo = value; }
    // The whole mail text, every line ending with CR LF. A template that is missing or cannot be read raises
    // error 53 naming its path; a database failure is raised too.
    QString ReadTemplate();

    // The file's lines in code page 932, each followed by CR LF. A line ends at CR LF or at a lone CR; a lone
    // LF stays in its line. Raises error 53 naming the path when the file cannot be read.
    static QString LoadTextFile(const QString &path);
    // The file's lines, split as LoadTextFile splits them; raises error 53 as it does.
    static QStringList ReadLines(const QString &path);
    // True when the text holds a key; the keys, in text order with duplicates, are left in KeyList.
    bool CollectKeys(const QString &text);
    // True when the text holds a key; KeyList stays.
    static bool HasKeys(const QString &text);
    // The text with every key in it removed.
    QString RemoveLeftoverKeys(const QString &text);
    // The parts text filled for one property (ordinal counted from 1): every key replaced by its text, keys of
    // columns the record lacks removed. The parts unchanged for an empty number; empty when the record cannot be
    // read (no such property, a number that is no whole number). Expects KeyList to hold the parts' keys; shows
    // and raises nothing.
    virtual QString FillPropertyKeys(const QString &parts, const QString &bukkenNo, int ordinal, bool detail);
    // Road entry n (1-4) of a record read with that road: direction, width, kind, designation and frontage;
    // "---" when all are empty.
    static QString GetRoadText(const cRecordset &record, int n);
    // The amount before the newest price change with its unit ("4280万円"); "---" without one or on failure.
    static QString GetLastPriceText(const QString &bukkenNo);

    // Reads the wish set of CustNo and KibouNo into the wish texts; nothing changes when there is none (or
    // either number is no whole number).
    void LoadCustomerWish();
    // The text with the wish keys, the wish colours and the customer header keys filled, every other key removed.
    QString FillWishKeys(const QString &text);
    // 説明 of the first row of 帯送信用雛型説明マスタ<n> for the information number and mobile flag; "" for none.
    QString GetTemplateExplanation(long info, long mobileFlag);
    // The text without the HTML title line of the customer mails.
    static QString RemoveTitleLine(const QString &text);
    // The note put on a line of its own after every title of the customer mails.
    static QString InsertTitleNote(const QString &text, const QString &note);

    const QStringList &KeyList() const { return m_keyList; }
    // The template of base name (letter case of the disk ignored) with the extension of textmode.
    QString TemplatePath(const QString &baseName) const;

protected:
    cDatabase &MainDatabase() { return m_mainDatabase; }

private:
    struct KeyText;
    void PropertyKeyText(const QString &key, const cRecordset &record, int ordinal, bool detail, KeyText &k);
    QString LinkText(const QString &key, const cRecordset &record, bool detail) const;
    QString ColumnText(const QString &name, const cRecordset &record);
    QString FrameValue(int step);
    QString PropertyBlock();
    QString WishValue(int step) const;

    cDatabase m_mainDatabase;
    QStringList m_keyList;
    QString m_titleContents;
    QString m_custNo = QStringLiteral("0");
    QString m_kibouNo;
    bool m_datailFlg = false;
    int m_tempStyle = 0;
    bool m_textmode = false;
    QStringList m_selectBukkenNo;
    long m_wishKind = 0;
    // The sixteen wish texts, in the order of WishKeyNames().
    QStringList m_wish;
};
