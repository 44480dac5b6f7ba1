#pragma once

#include "meetings/generation.h"
#include "support/screen_test.h"

namespace vittaram {

/// A weekly group of Asha, Bina and Chanda.
class WeeklyGroup : public ScreenTest
{
protected:
    WeeklyGroup()
    {
        for (const char* name : {"Asha", "Bina", "Chanda"})
            addMember(db, group, name);
    }

    /// The closed opening meeting, in which Bina brings in a loan.
    void holdOpeningMeeting()
    {
        GenerateMeeting(context, group, {0, QDate(2024, 3, 4), 12});
        db.runScript(R"(
            UPDATE dtMtgDet SET Sav_Comp_CB = 600 - 100 * (Group_M_Code = 3);
            UPDATE dtMtgDet SET Sav_Vol_CB = 100.5, ClBal = 100.5 WHERE Group_M_Code = 1;
            UPDATE dtMtg SET ClBal = 1800.5;
            INSERT INTO dtMtgDetLoan (GroupCode, LoanNo, Group_M_Code, MtgNo, MtgDate, Amount, InterestRate, Period)
                VALUES (1, 1, 2, 0, '2024-03-04', 1000, 2, 10);
            UPDATE dtMtgDet SET Loan1_No = 1, Loan1_OB = 1000, Loan1_Repaid = 749.5, Loan1_CB = 250.5,
                Interest1_Repaid = 10.75, Loan1_int_CB = 10.75 WHERE Group_M_Code = 2)");
        closeMeetings(db, group);
    }

    void holdNextMeeting()
    {
        GenerateMeeting(context, group, proposeMeeting(groupMeetings(db, group), context.clock.today()));
        closeMeetings(db, group);
    }

    /// The rows of a query, each as its values joined by blanks.
    std::vector<QString> rows(const QString& query)
    {
        return db.collect(
            [](const Row& row) {
                QStringList texts;
                for (const Value& value : row.values())
                    texts += value.isNull() ? "-" : value.toText();
                return texts.join(u' ');
            },
            query);
    }

    const int group = addGroup(db, addArea(db), "Lakshmi",
                               {{"MeetingFrequency", "W"},
                                {"MtgFreq", {}},
                                {"MtgFreqValue", 1},
                                {"Group_FormationDt", QDate(2024, 1, 1)},
                                {"Bank_Acc", true}});
};

} // namespace vittaram
