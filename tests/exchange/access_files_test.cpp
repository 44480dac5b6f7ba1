#include "core/files.h"
#include "exchange/exchange_test.h"
#include "exchange/screens/farmer_import_screen.h"
#include "exchange/screens/online_import_screen.h"

namespace vittaram {

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

std::string refusalOf(const QString& path, const SourceReader& reader = SourceReader::installed())
{
    try {
        const SourceFile file(path, reader);
        return "none";
    } catch (const Error& error) {
        return error.what();
    }
}

class Sources : public ExchangeTest
{
protected:
    QString fileOf(const QByteArray& content)
    {
        const QString path = folder.filePath("file");
        writePrivateFile(path, content);
        return path;
    }
};

TEST_F(Sources, WhatIsNoSoundDatabaseIsRefusedAndTheCopyGoes)
{
    EXPECT_THAT(refusalOf({}), HasSubstr("No file"));
    EXPECT_THAT(refusalOf(folder.filePath("missing.mdb")), HasSubstr("was not found"));
    EXPECT_THAT(refusalOf(fileOf("A letter")), HasSubstr("is not a database"));
    const QByteArray sound = readFile(context.folder.exportTemplate(1));
    EXPECT_THAT(refusalOf(fileOf(sound.left(sound.size() / 2))), HasSubstr("is damaged"));

    const QString copy = SourceFile(fileOf(sound)).database().path();
    EXPECT_FALSE(QFileInfo(copy).dir().exists());
}

TEST_F(Sources, AReaderThatHangsOrCrashesIsStopped)
{
    // The shell takes the source for its script.
    const SourceReader shell{"sh", 200ms};
    EXPECT_THAT(refusalOf(fileOf("while :; do echo no progress; done"), shell), HasSubstr("is damaged"));
    EXPECT_THAT(refusalOf(fileOf("kill -KILL $$"), shell), HasSubstr("is damaged"));
}

class AccessFiles : public Sources
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(onlineFile) || !QFile::exists(farmersFile))
            GTEST_SKIP() << "The sample sources are not in " SAMPLES_FOLDER;
    }

    const QString onlineFile = SAMPLES_FOLDER "/online.mdb";
    const QString farmersFile = SAMPLES_FOLDER "/farmers.accdb";
};

TEST_F(AccessFiles, TheOnlineDatabaseArrivesWhole)
{
    EXPECT_THAT(import(openOn<frmImportOnlineData>(onlineFile)).toStdString(),
                HasSubstr("Branch Added : 3\nGroups Added: 3\nMember Added: 9\nMeeting Added: 9\n"));
    EXPECT_THAT(rows("SELECT VillageCode, Group_Name, Group_Name_H, Bank_Acc, length(Remarks) FROM tblMstGp"),
                ElementsAre("0417|Asha|आशा|1|580", "0417|Women's Union|Null|0|Null", "0520|Jyoti|ज्योति|1|Null"));
    EXPECT_THAT(rows("SELECT MtgDate, ClBal FROM dtMtg WHERE MtgNo = 3"),
                ElementsAre("2024-06-05|12809", "2024-06-05|829.5", "2024-06-05|809"));
    EXPECT_THAT(rows("SELECT DISTINCT Loan_Org FROM dtMtgDetLoanTxn"), ElementsAre("200"));
    EXPECT_THAT(rows("SELECT GroupCode, MtgDate, InterestRate FROM dtLoanGpTxn"), ElementsAre("101|2024-06-05|12.5"));
}

TEST_F(AccessFiles, TheFarmerDatabaseArrivesWhole)
{
    EXPECT_EQ(import(openOn<frmImportOData>(farmersFile)),
              "Household Added : 3\nMicro Enterprise Added : 3\nMember Added: 3\n");
    context.gClientID = 3;
    EXPECT_EQ(import(openOn<frmImportOData>(farmersFile)), "Household Added : 3\n");
    EXPECT_THAT(
        rows("SELECT DistrictCode, nameoffarmer, totalland, hex(ApImage), CreateDate FROM TblMstHousehod LIMIT 1"),
        ElementsAre("5|रानी देवी|1.25|000102FF|2024-02-10"));
}

TEST_F(AccessFiles, AProtectedOrShortenedFileIsRefused)
{
    constexpr int passwordOffset = 0x42;
    constexpr int page = 4096;
    for (const QString& sample : {onlineFile, farmersFile}) {
        QByteArray bytes = readFile(sample);
        for (const qsizetype size : {qsizetype(3 * page), bytes.size() - 100, bytes.size() - 8 * page})
            EXPECT_THAT(refusalOf(fileOf(bytes.left(size))), HasSubstr("is damaged or cut short")) << size;
        bytes[passwordOffset] ^= 'a';
        EXPECT_THAT(refusalOf(fileOf(bytes)), HasSubstr("is protected by a password"));
    }
}

} // namespace

} // namespace vittaram
