#pragma once

#include "support/builders.h"
#include "support/driver.h"
#include "support/printers.h"
#include "support/scripted_desktop.h"
#include "support/test_installation.h"

namespace vittaram {

/// A new installation with a logged-in administrator, and a scripted desktop to open screens on.
class ScreenTest : public testing::Test
{
protected:
    explicit ScreenTest(int client = 2)
        : installation(client)
    {
    }

    Host host() { return {context, desktop}; }

    /// Makes, loads and shows a screen, which lives until the test ends.
    template <typename NewScreen, typename... Arguments>
    NewScreen& open(Arguments&&... arguments)
    {
        auto screen = std::make_unique<NewScreen>(host(), std::forward<Arguments>(arguments)...);
        NewScreen& opened = *screen;
        m_screens.push_back(std::move(screen));
        opened.load();
        if (!opened.isClosed())
            present(opened);
        return opened;
    }

    TestInstallation installation;
    Context& context = installation.context();
    Database& db = installation.db();
    ScriptedDesktop desktop{db};

private:
    std::vector<std::unique_ptr<Screen>> m_screens;
};

} // namespace vittaram
