#pragma once

#include <QString>

#include <vector>

namespace vittaram {

/// An entry of a pick list: the name is shown, the code is stored.
struct Choice {
    QString code;
    QString name;

    bool operator==(const Choice&) const = default;
};

using Choices = std::vector<Choice>;

} // namespace vittaram
