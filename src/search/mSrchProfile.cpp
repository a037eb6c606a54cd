/*
 * Turns the search form into key=value lines of the [Items] section and back again. Ordinary
 * controls go through one loop over the form's names, in which the control kind decides how a
 * value is written and read. Keys that need a conversion are left out of that loop and handled one
 * by one after it, so a change to a key's format has to be made in both the writing and the
 * reading half. The quick lists of tabs 3 and 4 travel separately in a plain text file, chosen by
 * the form's active tab.
 */
#include "search/mSrchProfile.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "search/cSrchFormState.h"

#include <QFile>
#include <QHash>

namespace {

const QString kItems = QStringLiteral("Items");

// Kept out of the generic lines: the window writes them as its own keys, or not at all.
const QStringList kOwnKeys = {QStringLiteral("cobTrain"),       QStringLiteral("cobStation1"),
                              QStringLiteral("cobStation2"),    QStringLiteral("txtGyousya"),
                              QStringLiteral("cboBukkenKokai"), QStringLiteral("txtChikunensu"),
                              QStringLiteral("chkShinchiku")};

// "txtKakuYY(1)" is stored as "txtKakuYY2", element 0 under the bare name.
QString keyOf(const QString &name)
{
    // The element number is what lies between the parentheses: in "txtKakuYY(1)" it is 1, which
    // gives the suffix 2. A name without a parenthesis is its own key.
    const qsizetype open = name.indexOf(u'(');
    if (open < 0)
        return name;
    const int index = name.mid(open + 1, name.size() - open - 2).toInt();
    return index == 0 ? name.left(open) : name.left(open) + QString::number(index + 1);
}

// A stored whole number: the digits the text starts with, 0 when it starts with none.
int wholeNumber(const QString &text, int def)
{
    // A blank or missing value gives def, while text without leading digits gives 0: "12abc" reads
    // as 12, "-3" as -3 and "abc" as 0.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return def;
    qsizetype i = (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
    const qsizetype from = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i == from)
        return 0;
    return t.left(i).toInt();
}

QHash<QString, QString> readSection(const QString &path)
{
    QHash<QString, QString> values;
    cPrivateProfile p;
    p.SetFileName(path);
    p.SetSectionName(kItems);
    for (const QString &line : p.GetSectionValues()) {
        const qsizetype eq = line.indexOf(u'=');
        // The first line of a repeated key wins, and lines without a key before the "=" are
        // dropped. The value keeps further "=" signs, since the cut is made at the first one.
        if (eq > 0 && !values.contains(line.left(eq)))
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

} // namespace

namespace mSrchProfile {

QString SavedSearchFile(long number)
{
    return gAppPath + QStringLiteral("B_system/find") + AppContext::SelectNumber() + QStringLiteral("/b") +
           QString::number(number) + QStringLiteral(".ini");
}

QStringList GetSrchItemsBuffer(const cSrchFormState &form)
{
    QStringList lines;
    auto line = [&](const QString &key, const QString &value) { lines << key + u'=' + value; };
    for (const QString &name : form.Names()) {
        if (kOwnKeys.contains(name))
            continue;
        const cSrchControl &c = form.C(name);
        switch (c.kind) {
        case cSrchControl::TextBox:
            // An empty box leaves no line; reading gives an empty text for the missing key, so
            // nothing is lost.
            if (!c.Text.isEmpty())
                line(keyOf(name), c.Text);
            break;
        case cSrchControl::DropList:
            line(keyOf(name), QString::number(c.ListIndex));
            break;
        case cSrchControl::Combo:
            line(keyOf(name), c.Text);
            break;
        case cSrchControl::CheckBox:
        case cSrchControl::Option:
            line(keyOf(name), c.Checked ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        }
    }
    const bool railway = form.ActiveTab == 5;
    line(QStringLiteral("Tokusen"), form.SyubetuCode);
    // The three railway lists are stored one below their list position, so position 3 is written
    // as 2 and the first entry as -1. Reading adds the one back.
    line(QStringLiteral("Ensen"), QString::number(form.ListIndex(QStringLiteral("cobTrain")) - 1));
    line(QStringLiteral("Eki1"), QString::number(form.ListIndex(QStringLiteral("cobStation1")) - 1));
    line(QStringLiteral("Eki2"), QString::number(form.ListIndex(QStringLiteral("cobStation2")) - 1));
    line(QStringLiteral("Tokusyoku"), form.TokusyokuCode);
    line(QStringLiteral("Gazou"), form.GazouCode);
    line(QStringLiteral("Gyousya"), form.Text(QStringLiteral("txtGyousya")));
    line(QStringLiteral("GyousyaNo"), form.C(QStringLiteral("txtGyousya")).Tag);
    // The item's data value is stored, not its position; a negative value is written as 0.
    line(QStringLiteral("cboBukkenKokai"),
         QString::number(std::max(0, form.ItemData(QStringLiteral("cboBukkenKokai")))));
    line(QStringLiteral("SSActiveTabs1"), QString::number(form.ActiveTab));
    line(QStringLiteral("EnsenEkiOr"), form.grdEnsenEki.GetEnsenCheckList(railway));
    // The tick for 新築 shares the key with the typed years: "0" means ticked, and any typed years
    // are then not stored.
    line(QStringLiteral("txtChikunensu"), form.Checked(QStringLiteral("chkShinchiku"))
                                              ? QStringLiteral("0")
                                              : form.Text(QStringLiteral("txtChikunensu")));
    return lines;
}

bool WriteSrchItems(const QString &path, const cSrchFormState &form)
{
    cPrivateProfile p;
    p.SetFileName(path);
    p.SetSectionName(kItems);
    return p.SetSectionValues(GetSrchItemsBuffer(form)) != 0;
}

void ReadSrchItems(const QString &path, cSrchFormState &form)
{
    const QHash<QString, QString> v = readSection(path);
    auto has = [&](const QString &k) { return v.contains(k); };
    for (const QString &name : form.Names()) {
        if (kOwnKeys.contains(name))
            continue;
        cSrchControl &c = form.C(name);
        const QString key = keyOf(name);
        switch (c.kind) {
        case cSrchControl::TextBox:
            // A missing key clears the box, so nothing of an earlier condition stays in it.
            c.Text = v.value(key);
            break;
        case cSrchControl::DropList:
            try {
                form.SetListIndex(name, wholeNumber(v.value(key), 0));
            } catch (const TvError &) {
                // A position the list does not have: the box keeps what it had.
            }
            break;
        case cSrchControl::Combo:
            c.Text = v.value(key);
            break;
        case cSrchControl::CheckBox:
        case cSrchControl::Option:
            c.Checked = wholeNumber(v.value(key), 0) != 0;
            break;
        }
    }
    // Without a stored code the form gets zeros throughout, which the clause builder reads as no
    // selection because it looks for a "1".
    form.SyubetuCode = has(QStringLiteral("Tokusen")) ? v.value(QStringLiteral("Tokusen")) : QString(200, u'0');
    // A missing key reads as -1 and becomes position 0, the entry the clause builder treats as no
    // choice.
    form.SetListIndex(QStringLiteral("cobTrain"), wholeNumber(v.value(QStringLiteral("Ensen")), -1) + 1);
    form.SetListIndex(QStringLiteral("cobStation1"), wholeNumber(v.value(QStringLiteral("Eki1")), -1) + 1);
    form.SetListIndex(QStringLiteral("cobStation2"), wholeNumber(v.value(QStringLiteral("Eki2")), -1) + 1);
    const QString age = v.value(QStringLiteral("txtChikunensu"));
    if (!age.isEmpty()) {
        // "5" fills the years box and "0" ticks 新築; a negative number changes neither.
        const int years = wholeNumber(age, 0);
        if (years > 0)
            form.SetText(QStringLiteral("txtChikunensu"), QString::number(years));
        else if (years == 0)
            form.SetChecked(QStringLiteral("chkShinchiku"), true);
    }
    form.TokusyokuCode = has(QStringLiteral("Tokusyoku")) ? v.value(QStringLiteral("Tokusyoku")) : QString(200, u'0');
    QString gazou = has(QStringLiteral("Gazou")) ? v.value(QStringLiteral("Gazou")).trimmed() : QString(29, u'0');
    // A stored code of 28 characters gets its last slot, index 28, as unticked.
    if (gazou.size() < 29)
        gazou += u'0';
    form.GazouCode = gazou;
    form.SetText(QStringLiteral("txtGyousya"), v.value(QStringLiteral("Gyousya")));
    form.C(QStringLiteral("txtGyousya")).Tag = v.value(QStringLiteral("GyousyaNo"));
    const int tab = wholeNumber(v.value(QStringLiteral("SSActiveTabs1")), 1);
    // A tab number outside 1 to 5 leaves the form's tab as it is.
    if (tab >= 1 && tab <= 5)
        form.ActiveTab = tab;
    const int kokai = wholeNumber(v.value(QStringLiteral("cboBukkenKokai")), 0);
    const cSrchControl &k = form.C(QStringLiteral("cboBukkenKokai"));
    // The stored value is looked up among the list's data values to find its position; an unknown
    // value leaves the selection alone.
    if (const qsizetype i = k.ItemData.indexOf(kokai); i >= 0)
        form.SetListIndex(QStringLiteral("cboBukkenKokai"), int(i));
    form.grdEnsenEki.RestoreEnsenChecks(v.value(QStringLiteral("EnsenEkiOr")));
    // Each option group must end with a choice. If the file ticked none of its buttons, the first
    // one is ticked: optUnit(0) takes areas without conversion, and opKakunin(0) sets no
    // condition.
    if (!form.Checked(QStringLiteral("optUnit(0)")) && !form.Checked(QStringLiteral("optUnit(1)")))
        form.SetChecked(QStringLiteral("optUnit(0)"), true);
    if (!form.Checked(QStringLiteral("opKakunin(0)")) && !form.Checked(QStringLiteral("opKakunin(1)")) &&
        !form.Checked(QStringLiteral("opKakunin(2)")))
        form.SetChecked(QStringLiteral("opKakunin(0)"), true);
}

bool WriteQuickList(const QString &path, const cSrchFormState &form)
{
    // A search on another tab leaves no quick list behind: a file kept from an earlier number search would be taken
    // for this search's list.
    if (form.ActiveTab != 3 && form.ActiveTab != 4)
        return !QFile::exists(path) || QFile::remove(path);
    QByteArray bytes;
    for (const QString &entry : form.ActiveTab == 3 ? form.BukkenCodeList : form.ReinsList)
        bytes += Cp932::Encode(entry) + "\r\n";
    // Truncating replaces the former list, and an empty list leaves an empty file. A short write
    // counts as failure.
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool ReadQuickList(const QString &path, cSrchFormState &form)
{
    QString text;
    if (!QFile::exists(path) || !Cp932::ReadTextFile(path, text))
        return false;
    // Empty lines are skipped, so they never become search entries. The tab must be set before the
    // call, because it decides which list is replaced; on another tab the entries are dropped
    // although the result is true.
    QStringList entries;
    for (const QString &line : Cp932::SplitLines(text))
        if (!line.isEmpty())
            entries << line;
    if (form.ActiveTab == 3)
        form.BukkenCodeList = entries;
    else if (form.ActiveTab == 4)
        form.ReinsList = entries;
    return true;
}

} // namespace mSrchProfile
