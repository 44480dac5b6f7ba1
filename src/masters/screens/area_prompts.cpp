#include "masters/screens/area_prompts.h"

#include "masters/older_hierarchy.h"

#include <QRegularExpression>

namespace vittaram {

using enum AreaLevel;

namespace {

struct Wording {
    const char* codePrompt;
    const char* namePrompt;
    const char* exists;
    const char* renamePrompt;
    const char* renameTitle;
    const char* deleteTitle;
};

const Wording& wordingOf(AreaLevel level)
{
    static constexpr std::array<Wording, areaLevels.size()> wordings{{
        {"Enter the State Code.....", "Enter the Name of State.....", "State Code already exists..",
         "Enter the New Name for the State '%1'", "Rename", "Delete State"},
        {"Enter the District Code.....", "Enter the Name of District.....", "District already exists..",
         "Enter the New Name for the District\n'%1'", "Rename District", "Delete District"},
        {"Enter the code of Block/Taluk.....", "Enter the Name of Block/Taluk.....", "Block/Taluk already exists..",
         "Enter the New Name for the Block/ Taluk\n'%1'", "Rename Block", "Delete Block/Taluk"},
        {"Enter the Panchayat Code.....", "Enter the  Panchayat Name.....", "GP/Mandal already exists..",
         "Enter the New Name for the GP/ Mandal\n'%1'", "Rename GP/Mandal", "Delete GP/Mandal"},
        {"Enter the Village Code.....", "Enter the Village Name.....", "Village already exists..",
         "Enter the New Name for the Village\n'%1'", "Rename Village", "Delete Village"},
    }};
    return wordings.at(static_cast<size_t>(level));
}

} // namespace

void AreaPrompts::AddState()
{
    change([this](Database& gConn) {
        const Wording& wording = wordingOf(State);
        AreaRecord state{State, {}, {ask(wording.namePrompt)}};
        if (state.name().isEmpty())
            return;
        if (isStateNameTaken(gConn, state.name()))
            return sayExists("State already exists..", applicationTitle);

        while (!(state.codes.state = askCode(wording.codePrompt)).isEmpty()) {
            if (!isAreaCodeTaken(gConn, state)) {
                insertArea(gConn, state);
                return m_browser.reloadFrom(State);
            }
            sayExists(wording.exists);
        }
    });
}

void AreaPrompts::AddHamlet()
{
    change([this](Database& gConn) {
        const AreaRecord village = m_browser.currentArea(Village);
        const QString name = village.code().isEmpty() ? QString() : ask("Enter the Name of Hamlet/Habitation.....");
        if (!name.isEmpty() && !addHabitation(gConn, village.codes, name))
            sayExists("Hamlet/Habitation already exists..");
    });
}

void AreaPrompts::add(AreaLevel level)
{
    change([this, level](Database& gConn) {
        const Wording& wording = wordingOf(level);
        AreaRecord area = m_browser.currentArea(level);
        if (area.codes[levelAbove(level)].isEmpty())
            return;
        area.codes[level] = askCode(wording.codePrompt);
        area.names[level] = area.code().isEmpty() ? QString() : ask(wording.namePrompt);
        if (area.name().isEmpty())
            return;
        if (isAreaCodeTaken(gConn, area))
            return sayExists(wording.exists);
        insertArea(gConn, area);
        m_browser.reloadFrom(level);
    });
}

void AreaPrompts::rename(AreaLevel level)
{
    change([this, level](Database& gConn) {
        AreaRecord area = m_browser.currentArea(level);
        if (area.code().isEmpty())
            return;
        area.names[level] = ask(QString(wordingOf(level).renamePrompt).arg(area.name()), wordingOf(level).renameTitle);
        if (!area.name().isEmpty() && updateArea(gConn, area))
            m_browser.reloadFrom(level);
    });
}

void AreaPrompts::remove(AreaLevel level)
{
    change([this, level](Database& gConn) {
        const AreaRecord area = m_browser.currentArea(level);
        const bool older = level < Panchayat;
        if (area.code().isEmpty() || (!older && !m_browser.passes(refuseAreaDeletion(m_browser.context(), area))))
            return;
        // The older tables know a district and a block by their codes.
        const QString shown = older && level != State ? area.code() : area.name();
        if (!m_browser.confirm("Are you sure to Delete '" + shown + "'", wordingOf(level).deleteTitle, Icon::Critical))
            return;
        if (older)
            deleteOlderArea(gConn, area);
        else
            deleteArea(gConn, area);
        m_browser.reloadFrom(level);
    });
}

void AreaPrompts::change(const std::function<void(Database&)>& action)
{
    if (!m_browser.context().gViewOnly)
        m_browser.guarded([&] { action(m_browser.context().gConn); });
}

QString AreaPrompts::ask(const QString& prompt, const QString& title)
{
    return m_browser.desktop().askText(&m_browser, {prompt, title}, {}).value_or(QString());
}

/// Empty unless the answer is all digits.
QString AreaPrompts::askCode(const QString& prompt)
{
    static const QRegularExpression digits("^[0-9]+$");
    return digits.match(ask(prompt)).captured();
}

void AreaPrompts::sayExists(const QString& text, const QString& title)
{
    m_browser.showMessage({text, title, Icon::Critical});
}

} // namespace vittaram
