#pragma once

#include <QString>

#include <array>

namespace vittaram {

/// The levels of the administrative hierarchy. The fourth is a panchayat on most screens and a cluster on some.
enum class AreaLevel { State, District, Block, Panchayat, Village };

inline constexpr std::array areaLevels{AreaLevel::State, AreaLevel::District, AreaLevel::Block, AreaLevel::Panchayat,
                                       AreaLevel::Village};

/// One text for each level: the codes that lead to an area, or the names along that way.
/// Codes are kept exactly as typed ("05" is not "5").
struct AreaPath {
    QString state;
    QString district;
    QString block;
    QString panchayat;
    QString village;

    QString& operator[](AreaLevel level);
    const QString& operator[](AreaLevel level) const;
    bool operator==(const AreaPath&) const = default;
};

/// The entry of a list that leaves its level open. The leading blank sorts it first.
inline const QString allCode = QStringLiteral("0");
inline const QString allName = QStringLiteral(" All");

} // namespace vittaram
