#pragma once

#include "data/database.h"
#include "data/stored_figure.h"

namespace vittaram {

/// The first figure that is no number among those that work reads through gConn, as FigureFault::named() names it;
/// empty where there is none.
template <typename Work>
QString firstNotedFigure(Database& gConn, Work&& work)
{
    FigureFaults faults;
    {
        const FiguresNotedIn noted(gConn, faults);
        work();
    }
    return faults.isEmpty() ? QString() : faults.first().named();
}

} // namespace vittaram
