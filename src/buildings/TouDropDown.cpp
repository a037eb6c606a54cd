/*
 * Answers, by control name, what the shared drop-down offers, which keys it accepts and whether
 * the text left behind will do. Boxes decides which boxes are served; Choices asks it first, while
 * KeyRuleOf and Check go by the name alone. Choices and the year and month checks hand over to
 * EstFieldRules once the building's own exceptions are dealt with.
 */
#include "buildings/TouDropDown.h"

namespace TouDropDown {

namespace {
const QString kTikuY = TouCtl::txtTikuY;
const QString kTikuM = TouCtl::txtTikuM;
} // namespace

const QStringList &Boxes()
{
    // Both 用途地域 boxes are entered one by one, since IsServed matches a whole name and knows no
    // arrays.
    static const QStringList boxes = {TouCtl::txtBusStpSyu,
                                      TouCtl::txtBusStp,
                                      kTikuY,
                                      kTikuM,
                                      TouCtl::txtKokudo,
                                      TouCtl::txtToshiplan,
                                      TouCtl::txtTimoku,
                                      TouCtl::txtYouto(0),
                                      TouCtl::txtYouto(1),
                                      TouCtl::txtKenri,
                                      TouCtl::txtKouzou,
                                      TouCtl::txtKaidate,
                                      TouCtl::txtKumiai,
                                      TouCtl::txtKanriKei,
                                      TouCtl::txtKanriNin,
                                      TouCtl::txtTorihiki};
    return boxes;
}

bool IsServed(const QString &box)
{
    return Boxes().contains(box);
}

EstFieldRules::DropChoices Choices(const QString &box, int thisYear)
{
    // A new box must be added to Boxes as well, or it ends here whatever EstFieldRules knows of
    // it.
    if (!IsServed(box))
        return {};
    // The building keeps its own fixed 土地権利 list; the selectable list of that name is the members' one.
    if (box == TouCtl::txtKenri) {
        EstFieldRules::DropChoices c;
        c.known = true;
        c.items = {QStringLiteral("所有権"),   QStringLiteral("旧法地上"), QStringLiteral("旧法賃借"),
                   QStringLiteral("普通地上"), QStringLiteral("定期地上"), QStringLiteral("普通賃借"),
                   QStringLiteral("定期賃借"), QStringLiteral("敷地権")};
        c.limit = 50;
        return c;
    }
    return EstFieldRules::Choices(box, 0, thisYear);
}

KeyRule KeyRuleOf(const QString &box)
{
    if (box == TouCtl::txtKaidate || box == kTikuM)
        return {QStringLiteral("[0-9]"), false};
    // A year may carry an era letter: r5 is let through and becomes R5, and the check before a
    // save looks for the capital R.
    if (box == kTikuY)
        return {QStringLiteral("[0-9SHRshr]"), true};
    return {};
}

EstFieldRules::Check Check(const QString &box, const QString &text)
{
    if (box == kTikuY)
        return EstFieldRules::CheckYear(box, text);
    if (box == kTikuM)
        return EstFieldRules::CheckMonth(text);
    EstFieldRules::Check ok;
    ok.value = text;
    return ok;
}

} // namespace TouDropDown
