#pragma once

#include "masters/screens/area_browser.h"

namespace vittaram {

/// Adds, renames and deletes the browser's areas through input boxes and questions. No button or menu leads here.
/// Hamlets can only be added: the browser has no list in which one could be chosen.
class AreaPrompts
{
public:
    explicit AreaPrompts(frmMastAdmDiv& browser)
        : m_browser(browser)
    {
    }

    void AddState();
    void AddDistrict() { add(AreaLevel::District); }
    void AddBlock() { add(AreaLevel::Block); }
    void AddPanchayat() { add(AreaLevel::Panchayat); }
    void AddVillage() { add(AreaLevel::Village); }
    void AddHamlet();

    void RenameState() { rename(AreaLevel::State); }
    void RenameDistrict() { rename(AreaLevel::District); }
    void RenameBlock() { rename(AreaLevel::Block); }
    void RenamePanchayat() { rename(AreaLevel::Panchayat); }
    void RenameVillage() { rename(AreaLevel::Village); }
    void RenameHamlet() {}

    void DeleteState() { remove(AreaLevel::State); }
    void DeleteDistrict() { remove(AreaLevel::District); }
    void DeleteBlock() { remove(AreaLevel::Block); }
    void DeletePanchayat() { remove(AreaLevel::Panchayat); }
    void DeleteVillage() { remove(AreaLevel::Village); }
    void DeleteHamlet() {}

private:
    void add(AreaLevel level);
    void rename(AreaLevel level);
    void remove(AreaLevel level);

    void change(const std::function<void(Database&)>& action);
    QString ask(const QString& prompt, const QString& title = "Add New");
    QString askCode(const QString& prompt);
    void sayExists(const QString& text, const QString& title = "Add New");

    frmMastAdmDiv& m_browser;
};

} // namespace vittaram
