#pragma once

#include "areas/area_source.h"
#include "ui/pick_list.h"

namespace vittaram {

/// What one level's controls are called on a screen.
struct AreaControls {
    QString label;
    QString list;
    QString previous;
    QString next;
    QString labelName;
};

struct AreaListsOptions {
    enum class Shape {
        /// One line for each level, with its label at the left.
        Form,
        /// Side by side, with the labels above.
        Strip,
    };

    /// Every list below the state that the user's scope leaves open begins with " All".
    bool offersAll = false;
    /// A level for which the user has a code offers only that area.
    bool scoped = true;
    /// The confining codes, for a screen that does not go by listScope().
    std::optional<AreaPath> scope;
    /// A refilled list chooses its first entry; otherwise it and the lists below it are left without a choice.
    bool choosesFirst = true;
    bool stepButtons = true;
    /// Without it the lists begin with the district, under the first state that the source offers.
    bool showsState = true;
    FourthLevel fourth = FourthLevel::Panchayat;
    AreaLevel deepest = AreaLevel::Village;
    Shape shape = Shape::Form;
    /// How many fields stand side by side in a Form.
    int fieldsPerLine = 1;
    /// The levels whose controls differ from CmbState, cmbDist, cmbBlock, cmbPanchayat (cmbCluster) and cmbVillage.
    std::map<AreaLevel, AreaControls> controls;
    /// Lines of the screen's own that stand before the state, in step with the others.
    std::vector<FormRow> leadingFields;
};

/// The linked lists of state, district, block, panchayat or cluster, and village. A change refills every list below.
class AreaLists : public Pane
{
    Q_OBJECT

public:
    explicit AreaLists(const Host& host, AreaListsOptions options = {});

    /// Fills the lists from the top, and chooses the wanted codes as far as the lists have them.
    void load(const AreaPath& wanted = {});
    /// Takes the entries from elsewhere than the workarea from the next load() on. Without a source the lists are
    /// empty.
    void setSource(std::unique_ptr<AreaSource> source);

    /// Empty for a list without a choice, and "0" for " All" and for the levels below the deepest list.
    AreaPath codes() const;
    AreaPath names() const;

    PickList* list(AreaLevel level) const;
    /// Shows or hides a level's label, list and buttons.
    void setLevelShown(AreaLevel level, bool shown);
    /// Adds a line of the screen's own, such as a group list, in step with the others.
    void addField(const LayoutItem& label, const LayoutItem& field, int fieldsWide = 1);

Q_SIGNALS:
    /// Sent once for each change, when all the lists below the changed level stand.
    void changed(vittaram::AreaLevel level);

private:
    struct Level {
        QLabel* label;
        PickList* list;
        QWidget* field;
    };

    bool isHiddenState(AreaLevel level) const { return level == AreaLevel::State && !m_options.showsState; }
    void addLevel(AreaLevel level);
    Choices entriesOf(AreaLevel level) const;
    void refillFrom(size_t first, const AreaPath& wanted);

    AreaListsOptions m_options;
    std::unique_ptr<AreaSource> m_source;
    QGridLayout* m_grid = new QGridLayout;
    int m_fieldCount = 0;
    std::vector<Level> m_levels;
    bool m_refilling = false;
};

} // namespace vittaram
