#include "sample/sample.h"

#include "context/connections.h"
#include "data/transaction.h"
#include "support/builders.h"

namespace vittaram {

namespace {

const QStringList blockNames{"Amarpur", "Belgaon", "Chandni", "Devgarh", "Gopalganj"};
const QStringList panchayatNames{"Haripur", "Jamuna", "Kesarwadi", "Lalganj", "Madhuban", "Nayagaon", "Palasi"};
const QStringList villageNames{"Aamtola", "Bargad", "Imlidih", "Kadamba", "Mahua", "Neemkheda", "Pipalia", "Sagwan"};
const QStringList groupNames{"Lakshmi", "Durga", "Saraswati", "Ekta", "Jyoti", "Pragati", "Shakti", "Ujala", "Kiran"};
const QStringList memberNames{"Asha",  "Bina",  "Chanda", "Deepa",   "Gita",   "Hema",  "Indu", "Janki",
                              "Kamla", "Leela", "Meena",  "Nirmala", "Pushpa", "Radha", "Sita"};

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

} // namespace

void fillSample(Context& context, const SampleSize& size)
{
    const int groupsPerVillage = std::clamp(size.groups / 4, 1, 10);
    Transaction transaction(context.gConn);
    for (int group = 0; group < size.groups; ++group) {
        const AreaPath village = addVillage(context.gConn, group / groupsPerVillage);
        const int groupCode = addGroup(context.gConn, village, nameAt(groupNames, group) + " SHG");
        for (int member = 0; member < size.membersPerGroup; ++member)
            addMember(context.gConn, groupCode, nameAt(memberNames, member) + " Devi");
    }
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

void copyBooks(const ProgramFolder& from, Context& context)
{
    context.gConn.close();
    copyBookFiles(from, context.folder);
    OpenWorkareaDb(context, defaultWorkareaFile);
    AttachControlTables(context);
}

} // namespace vittaram
