#include "sample/sample.h"

#include "context/connections.h"
#include "data/transaction.h"
#include "reports/grading/grading_records.h"
#include "sample/sample_meetings.h"
#include "support/builders.h"

namespace vittaram {

namespace {

const QStringList blockNames{"Amarpur", "Belgaon", "Chandni", "Devgarh", "Gopalganj"};
const QStringList panchayatNames{"Haripur", "Jamuna", "Kesarwadi", "Lalganj", "Madhuban", "Nayagaon", "Palasi"};
const QStringList villageNames{"Aamtola", "Bargad", "Imlidih", "Kadamba", "Mahua", "Neemkheda", "Pipalia", "Sagwan"};
const QStringList groupNames{"Lakshmi", "Durga", "Saraswati", "Ekta", "Jyoti", "Pragati", "Shakti", "Ujala", "Kiran"};
const QStringList memberNames{"Asha",  "Bina",  "Chanda", "Deepa",   "Gita",   "Hema",  "Indu", "Janki",
                              "Kamla", "Leela", "Meena",  "Nirmala", "Pushpa", "Radha", "Sita"};

constexpr int modelGroups = 8;
constexpr int villagesPerPanchayat = 2;
constexpr int panchayatsPerBlock = 20;

/// A name from the list, numbered once the list has been used up.
QString nameAt(const QStringList& names, int index)
{
    const qsizetype round = index / names.size();
    return names[index % names.size()] + (round > 0 ? QString(" %1").arg(round + 1) : QString());
}

QString codeOf(int index)
{
    return QString::number(index + 1).rightJustified(2, u'0');
}

AreaPath addVillage(Database& gConn, int village)
{
    const int panchayat = village / villagesPerPanchayat;
    const int block = panchayat / panchayatsPerBlock;
    return addArea(gConn, {"20", "05", codeOf(block), codeOf(panchayat), QString::number(101 + village)},
                   {"Vendura", "Sonapur", nameAt(blockNames, block), nameAt(panchayatNames, panchayat),
                    nameAt(villageNames, village)});
}

QString frequencyOf(int model)
{
    return model % 4 == 2 ? "W" : model == 7 ? "F" : "M";
}

Fields groupDetails(int model, int group, QDate opened)
{
    const QString frequency = frequencyOf(model);
    Fields details{{"Group_FormationDt", opened.addMonths(-6)},
                   {"MeetingFrequency", frequency},
                   {"MtgFreq", frequency == u"M" ? 5 : 1},
                   {"MtgFreqValue", frequency == u"M" ? 10 : 1},
                   {"MnthCompSaving", frequency == u"M" ? 100 : 25},
                   {"AccountantName", "Ravi Kumar"},
                   {"SHGCode", QString("SHG%1").arg(group + 1, 4, 10, QChar(u'0'))}};
    if (model % 4 != 3) {
        const QString bank = QString::number(9001 + model % 3);
        details += {{"Bank_Acc", true},
                    {"BankCode", bank},
                    {"Bank_Branch", bank},
                    {"Bank_AccNo", QString::number(30'410'000 + group)},
                    {"AccOp_Date", opened.addMonths(-3)}};
    }
    for (size_t book = model % 3; book < gradedBooks.size(); ++book)
        details.push_back({gradedBooks[book].groupColumn, model % 2 == 0 ? "1" : "0"});
    if (model % 3 == 0)
        details += {{"Micro_Investment_plans", true}, {"Training_Date", opened}};
    return details;
}

Fields memberDetails(int model, int member)
{
    const int person = model + member;
    return {{"Designation_Code", std::min(member + 1, 4)},
            {"Age", 22 + person * 7 % 35},
            {"CastCategory", 1 + person % 4},
            {"wellbeingCategory", 1 + person % 3},
            {"BPLYesNo", person % 3 == 2 ? "0" : "1"},
            {"Disability", person % 13 == 5},
            {"Minority", person % 7 == 3},
            {"Mem_BankAcct", person % 2 == 0},
            {"Insurance", person % 3 == 0}};
}

/// Gives a group the meetings of another, which is much quicker than holding them.
void copyMeetings(Database& gConn, int fromGroup, int toGroup)
{
    for (const char* table : {"dtMtg", "dtMtgDet", "dtMtgDetLoan", "dtMtgDetLoanTxn", "dtLoanGp", "dtLoanGpTxn",
                              "Financial_Transactions", "Financial_Transactions_Oth"}) {
        QStringList columns = gConn.columnsOf(table);
        columns.removeIf([](const QString& column) { return column == u"UID" || column == u"GroupCode"; });
        gConn.run(QString("INSERT INTO %1 (GroupCode, %2) SELECT ?, %2 FROM %1 WHERE GroupCode = ? ORDER BY MtgNo")
                      .arg(table, columns.join(", ")),
                  toGroup, fromGroup);
    }
}

void copyGrading(Database& gConn, int fromGroup, int toGroup, const AreaPath& village)
{
    QStringList columns = gConn.columnsOf("tblSHGGrading");
    for (const char* own : {"GradingID", "UID", "GroupCode", "BlockCode", "PanchayatCode", "VillageCode"})
        columns.removeOne(own);
    gConn.run(QString("INSERT INTO tblSHGGrading (GroupCode, BlockCode, PanchayatCode, VillageCode, %1) "
                      "SELECT ?, ?, ?, ?, %1 FROM tblSHGGrading WHERE GroupCode = ?")
                  .arg(columns.join(", ")),
              toGroup, village.block, village.panchayat, village.village, fromGroup);
}

} // namespace

void fillSample(Context& context, const SampleSize& size)
{
    Database& gConn = context.gConn;
    const int groupsPerVillage = std::clamp(size.groups / 4, 1, 10);
    const Period gradedMonths{context.clock.today().addMonths(-12), context.clock.today().addMonths(-1)};
    std::vector<int> models;

    Transaction transaction(gConn);
    for (int group = 0; group < size.groups; ++group) {
        const int model = group % modelGroups;
        const std::vector<QDate> days =
            sampleMeetingDays(frequencyOf(model), size.meetingsPerGroup, context.clock.today());
        const AreaPath village = addVillage(gConn, group / groupsPerVillage);
        const int groupCode = addGroup(gConn, village, nameAt(groupNames, group) + " SHG",
                                       groupDetails(model, group, days.empty() ? context.clock.today() : days.front()));
        for (int member = 0; member < size.membersPerGroup; ++member)
            addMember(gConn, groupCode, nameAt(memberNames, member) + " Devi", memberDetails(model, member));

        if (group < modelGroups) {
            holdSampleMeetings(context, groupCode, days);
            generateGrading(gConn, groupCode, village, gradedMonths);
            models.push_back(groupCode);
        } else {
            copyMeetings(gConn, models[model], groupCode);
            copyGrading(gConn, models[model], groupCode, village);
        }
    }
    for (const char* table : {"tblMstGp", "tblMstGpMem"})
        gConn.run(QString("UPDATE %1 SET ClusterCode = PanchayatCode").arg(table));
    gConn.run("UPDATE tblMst5Village SET Cencus = VillCode, ContactPerson = 'Mohan Lal', HH_Number = 180, "
              "HH_Poor_Number = 90, HH_BPL = 70, HH_SC = 40, HH_ST = 35, SC_T = 40, ST_T = 35");
    transaction.commit();
}

void copyBookFiles(const ProgramFolder& from, const ProgramFolder& to)
{
    QDir().mkpath(to.dataFolder());
    const auto replace = [](const QString& source, const QString& target) {
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw Error("Cannot copy " + source);
    };
    replace(from.workarea(defaultWorkareaFile), to.workarea(defaultWorkareaFile));
    replace(from.controlDatabase(), to.controlDatabase());
}

void reopenBooks(Context& context)
{
    OpenWorkareaDb(context, defaultWorkareaFile);
    AttachControlTables(context);
}

void copyBooks(const ProgramFolder& from, Context& context)
{
    context.gConn.close();
    copyBookFiles(from, context.folder);
    reopenBooks(context);
}

} // namespace vittaram
