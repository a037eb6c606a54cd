#include "buildings/TouControls.h"

#include <QHash>
#include <vector>

namespace {
struct Place
{
    QString name;
    TouControlKind kind;
};

const std::vector<Place> &Places()
{
    static const std::vector<Place> places = [] {
        std::vector<Place> p;
        p.reserve(std::size_t(TouCtl::kCount));
        auto array = [&p](const QString &name, TouControlKind kind, int first, int count) {
            for (int i = first; i < first + count; ++i)
                p.push_back({name + u'(' + QString::number(i) + u')', kind});
        };
#define TAVRO_TOU_ONE(n, k) p.push_back({QStringLiteral(#n), TouControlKind::k});
#define TAVRO_TOU_NAMED(n, s, k) p.push_back({QStringLiteral(s), TouControlKind::k});
#define TAVRO_TOU_ARRAY(n, k, f, c) array(QStringLiteral(#n), TouControlKind::k, f, c);
#define TAVRO_TOU_NAMED_ARRAY(n, s, k, f, c) array(QStringLiteral(s), TouControlKind::k, f, c);
        TAVRO_TOU_CONTROLS(TAVRO_TOU_ONE, TAVRO_TOU_NAMED, TAVRO_TOU_ARRAY, TAVRO_TOU_NAMED_ARRAY)
#undef TAVRO_TOU_ONE
#undef TAVRO_TOU_NAMED
#undef TAVRO_TOU_ARRAY
#undef TAVRO_TOU_NAMED_ARRAY
        return p;
    }();
    return places;
}

const QHash<QString, int> &ByName()
{
    static const QHash<QString, int> names = [] {
        QHash<QString, int> h;
        const auto &p = Places();
        for (int i = 0; i < int(p.size()); ++i)
            h.insert(p.at(std::size_t(i)).name, i);
        return h;
    }();
    return names;
}
} // namespace

QString cTouControl::str() const
{
    return TouControls::Name(id);
}

TouControlKind cTouControl::kind() const
{
    return TouControls::Kind(id);
}

namespace TouControls {
const QString &Name(int id)
{
    static const QString none;
    const auto &p = Places();
    return id >= 0 && id < int(p.size()) ? p.at(std::size_t(id)).name : none;
}

TouControlKind Kind(int id)
{
    const auto &p = Places();
    return id >= 0 && id < int(p.size()) ? p.at(std::size_t(id)).kind : TouControlKind::Label;
}

std::optional<cTouControl> Find(const QString &name)
{
    const auto it = ByName().constFind(name);
    if (it == ByName().constEnd())
        return std::nullopt;
    return cTouControl{*it};
}

QStringList Names(std::initializer_list<cTouControl> controls)
{
    QStringList out;
    for (cTouControl c : controls)
        out << c.str();
    return out;
}
} // namespace TouControls
