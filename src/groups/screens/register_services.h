#pragma once

#include "groups/group_list.h"

#include <functional>

namespace vittaram {

class frmMasterGroup;

/// What the group register needs of the features above it. A command that is not given does nothing.
struct RegisterServices {
    /// Works on the list's current line. It opens its screens and boxes through the register, and refreshes its list.
    using MeetingCommand = std::function<void(frmMasterGroup& groupRegister, const ListedGroup& group)>;

    MeetingCommand mnuMtgGen_Click;
    MeetingCommand mnuMtgReOpen_Click;
    MeetingCommand mnuMtgClose_Click;
    MeetingCommand mnuMtgEnter_Click;

    std::function<void()> subRefreshStatus;
    /// Follows Close while gAfterLogin is set.
    std::function<void()> showGroupSelection;
};

} // namespace vittaram
