#include "reports/additional/screens/form_area_lists.h"

namespace vittaram {

FormAreaLists::FormAreaLists(const Host& host, FormAreas::States states, AreaListsOptions options)
    : AreaLists(host, {.scope = formScope(host.context),
                       .choosesFirst = options.choosesFirst,
                       .stepButtons = options.stepButtons,
                       .showsState = false,
                       .fourth = FourthLevel::Cluster,
                       .shape = AreaListsOptions::Shape::Strip})
{
    setSource(std::make_unique<FormAreas>(host.context.gConn, std::move(states)));
}

} // namespace vittaram
