#pragma once

#include <QString>

#include <map>

namespace vittaram {

/// Lets each file of a tool enter its own steps by name, so that no central list has to know them.
template <typename Tool>
class Registered
{
public:
    using Step = void (*)(Tool&);

    Registered(const QString& name, Step step) { all()[name] = step; }

    static std::map<QString, Step>& all()
    {
        static std::map<QString, Step> steps;
        return steps;
    }
};

} // namespace vittaram
