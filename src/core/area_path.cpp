#include "core/area_path.h"

namespace vittaram {

namespace {

constexpr std::array members{&AreaPath::state, &AreaPath::district, &AreaPath::block, &AreaPath::panchayat,
                             &AreaPath::village};

} // namespace

QString& AreaPath::operator[](AreaLevel level)
{
    return this->*members.at(static_cast<size_t>(level));
}

const QString& AreaPath::operator[](AreaLevel level) const
{
    return this->*members.at(static_cast<size_t>(level));
}

} // namespace vittaram
