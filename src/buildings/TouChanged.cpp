#include "buildings/TouChanged.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/RecordFields.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"

namespace TouChanged {
namespace {
enum class Kind { Text, DisplayNo, Minutes, Distance, Number, Photo, BuiltDate, Kumiai, Syumoku };

struct Rule
{
    Kind kind;
    QString box; // or the photo index
    int kinds = 0x1F;
};

constexpr int K(std::initializer_list<int> ks)
{
    int m = 0;
    for (int k : ks)
        m |= 1 << k;
    return m;
}

const QHash<QString, Rule> &Rules()
{
    static const QHash<QString, Rule> rules = [] {
        QHash<QString, Rule> r;
        auto text = [&r](const char *col, const char *box, int kinds = 0x1F) {
            r.insert(QString::fromUtf8(col), Rule{Kind::Text, QString::fromUtf8(box), kinds});
        };
        r.insert(QStringLiteral("種目"), Rule{Kind::Syumoku, QStringLiteral("cmbSyumoku")});
        for (int i = 0; i < 3; ++i) {
            const QString s = i == 0 ? QString() : QString::number(i + 1);
            const QString n = u'(' + QString::number(i) + u')';
            r.insert(QStringLiteral("沿線") + s, Rule{Kind::Text, QStringLiteral("txtTrain") + n});
            r.insert(QStringLiteral("沿線表示番号") + s, Rule{Kind::DisplayNo, QStringLiteral("txtTrain") + n});
            r.insert(QStringLiteral("駅名") + s, Rule{Kind::Text, QStringLiteral("txtStation") + n});
            r.insert(QStringLiteral("駅表示番号") + s, Rule{Kind::DisplayNo, QStringLiteral("txtStation") + n});
            r.insert(QStringLiteral("バス") + s, Rule{Kind::Minutes, QStringLiteral("txtBus") + n});
            r.insert(QStringLiteral("徒歩") + s, Rule{Kind::Minutes, QStringLiteral("txtWalk") + n});
            r.insert(QStringLiteral("車") + s, Rule{Kind::Minutes, QStringLiteral("txtCar") + n});
        }
        text("バス停種別", "txtBusStpSyu");
        text("バス停名", "txtBusStpNm");
        text("バス停手段", "txtBusStp");
        r.insert(QStringLiteral("バス停時間"), Rule{Kind::Minutes, QStringLiteral("txtBusStpTm")});
        r.insert(QStringLiteral("最寄施設距離"), Rule{Kind::Distance, QStringLiteral("txtBusStpDs")});
        text("棟物件名", "txtBukkenName");
        text("棟物件名フリガナ", "txtFuri");
        text("郵便番号", "txtYubin");
        text("住所1", "txtAddress1");
        text("住所2", "txtAddress2");
        for (int i = 0; i < 5; ++i)
            r.insert(QStringLiteral("写真%1").arg(i + 1), Rule{Kind::Photo, QString::number(i)});
        text("国土法届出", "txtKokudo");
        text("都市計画", "txtToshiplan", K({0, 2, 3, 4}));
        text("地目", "txtTimoku", K({0, 2, 3, 4}));
        text("建築確認番号", "txtKenchikuNo");
        text("用途地域1", "txtYouto(0)");
        text("用途地域2", "txtYouto(1)");
        text("土地権利", "txtKenri");
        text("建物構造", "txtKouzou", K({0, 1, 3, 4}));
        r.insert(QStringLiteral("和暦築年月"), Rule{Kind::BuiltDate, QString(), K({0, 1, 3, 4})});
        r.insert(QStringLiteral("階建"), Rule{Kind::Number, QStringLiteral("txtKaidate"), K({1, 3, 4})});
        r.insert(QStringLiteral("棟総戸数"), Rule{Kind::Number, QStringLiteral("txtTouKosuu"), K({1, 3, 4})});
        r.insert(QStringLiteral("管理組合"), Rule{Kind::Kumiai, QStringLiteral("txtKumiai"), K({1, 4})});
        text("管理形態", "txtKanriKei", K({1, 4}));
        text("管理人状況", "txtKanriNin", K({1, 4}));
        text("管理会社", "txtKanriCorp", K({1, 4}));
        text("取引態様", "txtTorihiki");
        text("備考", "txtBikou");
        text("メモ", "txtMemo");
        return r;
    }();
    return rules;
}

QString trimmed(const QString &s)
{
    return Vb::Trim(s);
}

double number(const QVariant &v)
{
    return Vb::NumberOf(v);
}

bool hasValue(const QVariant &v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

QString numberText(double n)
{
    return RecordFields::ShownAsNumber(n);
}

// -1 for anything not above -1.
double displayNo(double n)
{
    return n > -1 ? n : -1;
}
} // namespace

std::optional<Difference> FirstFieldDifference(const cTouForm &f, const QStringList &columns, const TouRow *stored,
                                               const QString &kumiai)
{
    const auto &rules = Rules();
    const int kindBit = f.mSyubetu >= 0 && f.mSyubetu <= 4 ? 1 << f.mSyubetu : 0;
    for (const QString &col : columns) {
        auto it = rules.find(col);
        if (it == rules.end() || !(it->kinds & kindBit))
            continue;
        const Rule &r = *it;
        const QVariant ref = stored ? (*stored)(col) : QVariant();
        Difference d;
        d.column = col;
        bool differs = false;
        switch (r.kind) {
        case Kind::Syumoku:
            if (f.kindCombo != f.mSyubetu)
                continue;
            d.screen = trimmed(f.syumoku);
            d.reference = stored ? trimmed(ref.toString()) : QString();
            differs = d.screen != d.reference;
            break;
        case Kind::Text:
            d.screen = trimmed(f.Text(r.box));
            d.reference = stored ? trimmed(ref.toString()) : QString();
            differs = d.screen != d.reference;
            break;
        case Kind::Kumiai:
            d.screen = trimmed(f.Text(r.box));
            d.reference = stored ? trimmed(ref.toString()) : kumiai;
            differs = d.screen != d.reference;
            break;
        case Kind::BuiltDate: {
            const QString y = trimmed(f.Text(QStringLiteral("txtTikuY")));
            const QString m = trimmed(f.Text(QStringLiteral("txtTikuM")));
            d.screen = !y.isEmpty() && !m.isEmpty() ? y + u'/' + m : QString();
            d.reference = stored ? trimmed(ref.toString()) : QString();
            differs = d.screen != d.reference;
            break;
        }
        case Kind::DisplayNo: {
            const double s = displayNo(number(f.Tag(r.box)) - 1);
            const double rv = stored ? displayNo(number(ref)) : -1;
            d.screen = numberText(s);
            d.reference = numberText(rv);
            differs = s != rv;
            break;
        }
        case Kind::Minutes: {
            const QString box = f.Text(r.box);
            d.screenHasValue = !box.isEmpty();
            d.referenceHasValue = stored && hasValue(ref);
            if (d.screenHasValue)
                d.screen = numberText(number(box));
            if (d.referenceHasValue)
                d.reference = numberText(number(ref));
            differs = d.screenHasValue != d.referenceHasValue || (d.screenHasValue && number(box) != number(ref));
            break;
        }
        case Kind::Distance:
        case Kind::Number: {
            const QString box = f.Text(r.box);
            const double s = box.isEmpty() ? 0 : number(box);
            const double rv = stored ? number(ref) : 0;
            d.screen = numberText(s);
            d.reference = numberText(rv);
            differs = s != rv;
            break;
        }
        case Kind::Photo: {
            if (!stored || !hasValue(ref))
                continue;
            const bool s = f.mPhotoKokaiRecord[std::size_t(r.box.toInt())];
            const bool rv = number(ref) != 0;
            d.screen = s ? QStringLiteral("True") : QStringLiteral("False");
            d.reference = rv ? QStringLiteral("True") : QStringLiteral("False");
            differs = s != rv;
            break;
        }
        }
        if (differs) {
            if (!d.screenHasValue)
                d.screen.clear();
            if (!d.referenceHasValue)
                d.reference.clear();
            return d;
        }
    }
    return std::nullopt;
}

QString MemberDifference(cDatabase &db, qint32 touNo, const QString &workTable)
{
    const QString work = MainDb::QuoteName(workTable);
    QList<qint64> stored;
    {
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 物件番号 FROM 棟物件 WHERE 棟番号 = ?"), {touNo});
        while (!rs.Eof()) {
            stored << qint64(number(rs.Field(QStringLiteral("物件番号"))));
            rs.MoveNext();
        }
    }
    const qint64 working =
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + work + QStringLiteral(" WHERE 削除フラグ<>1")).toLongLong();
    if (working != stored.size())
        return QStringLiteral("一覧に追加された物件が保存されていません。");
    for (qint64 n : stored) {
        const QVariant flag =
            db.Scalar(QStringLiteral("SELECT 削除フラグ FROM ") + work + QStringLiteral(" WHERE 物件番号=?"), {n});
        if (hasValue(flag) && number(flag) != 0)
            return QStringLiteral("一覧から物件が削除され保存されていません。");
    }
    return {};
}

QString MemberDiagnostic(const QString &touNoText, const QString &reason)
{
    return QStringLiteral("棟番号=") + touNoText + QStringLiteral("\n変更内容：") + reason;
}

QString FieldDiagnostic(const QString &touNoText, const Difference &d)
{
    auto len = [](const QString &v, bool has) { return has ? QString::number(v.size()) : QString(); };
    return QStringLiteral("棟番号=") + touNoText + QStringLiteral("\n項目=") + d.column + QStringLiteral("\n参照値(") +
           len(d.reference, d.referenceHasValue) + QStringLiteral(")=") + d.reference + QStringLiteral("\n変更値(") +
           len(d.screen, d.screenHasValue) + QStringLiteral(")=") + d.screen;
}

bool IsTouChanged(const cTouForm &f, bool storedMode, const QString &kumiai, const QString &workTable,
                  const std::function<bool()> &ctrlDown)
{
    bool changed = false;
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            QStringList columns;
            {
                cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=0"));
                for (int i = 0; i < rs.FieldCount(); ++i)
                    columns << rs.FieldName(i);
            }
            std::optional<Difference> diff;
            QString reason;
            const QString touText = f.Text(QStringLiteral("txtTouNo"));
            if (storedMode) {
                if (touText.isEmpty())
                    return;
                bool whole = false;
                const qint64 touNo = touText.trimmed().toLongLong(&whole);
                if (!whole)
                    Err::Raise(13, Err::StandardDescription(13), QStringLiteral("IsTouChanged"));
                QHash<QString, QVariant> values;
                {
                    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=?"), {touNo});
                    if (rs.Eof())
                        return;
                    for (const QString &c : columns)
                        values.insert(c, rs.Field(c));
                }
                const TouRow row = [&values](const QString &c) { return values.value(c); };
                diff = FirstFieldDifference(f, columns, &row, kumiai);
                reason = MemberDifference(db, qint32(touNo), workTable);
            } else {
                diff = FirstFieldDifference(f, columns, nullptr, kumiai);
            }
            changed = diff.has_value() || !reason.isEmpty();
            if (changed && ctrlDown && ctrlDown())
                Prompt::MsgBox(reason.isEmpty() ? FieldDiagnostic(touText, *diff) : MemberDiagnostic(touText, reason),
                               Mb::OKOnly);
        },
        [&](const TvError &e) {
            Prompt::MsgBox(Err::DataText(e), Mb::Exclamation);
            changed = true;
        });
    return changed;
}

bool AskDiscard(const QString &firstLine)
{
    const QString text = firstLine + QStringLiteral("\nこのまま操作を続行すると変更した情報は失われます。\n\n"
                                                    "操作を中止する場合は「いいえ」をクリックしてください。");
    return Prompt::MsgBox(text, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("変更内容未登録")) ==
           Mb::Yes;
}
} // namespace TouChanged
