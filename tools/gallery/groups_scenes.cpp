#include "gallery/gallery.h"
#include "groups/screens/book_keeping_panes.h"
#include "groups/screens/group_register_screen.h"
#include "groups/screens/member_status_screen.h"
#include "groups/screens/post_history_screen.h"
#include "groups/screens/register_dialogs.h"

namespace vittaram {

namespace {

/// Gives the first group and its first member something in every part of their panes.
void fillFirstGroup(Database& gConn)
{
    gConn.runScript(R"(
        UPDATE tblMstGp
        SET Group_Name_H = 'लक्ष्मी समूह', Mode = 'Old-Revived', Group_RevivalDt = '2024-01-10', Bank_Acc = 1,
            BankCode = '9001', Bank_Branch = '9001', Bank_AccNo = '30412277851', IFSCCode = 'RRBK0000412',
            bokKeep_AtendanceRecord = '0', bk__AtendanceRec_Personal = 'Bina Devi', bokKeep_LoanRagstr = '1',
            bk_LoanRagstr_Personal = 'Mohan Lal', ActivityInsurance = 1, InsuranceName = 'Gram Suraksha',
            Microenterprise = 1, MicroEntCategory = 2, MicroEntName = 'Goat rearing', Micro_Investment_plans = 1,
            Training_Date = '2024-02-01', CCLimit = 50000, CCDate = '2024-03-01'
        WHERE GroupCode = 1;
        INSERT INTO tblGpFundingAgency (GroupCode, FundingAgency, Amount, "Date") VALUES (1, 1, 15000, '2024-02-15');
        UPDATE tblMstGpMem
        SET MemberName_H = 'आशा देवी', CastCategory = 2, Mem_BankAcct = 1, BankCode = '9001', Bank_Branch = '9001',
            Bank_AccNo = '30412279904', Bank_IFSC = 'RRBK0000412', Insurance = 1, CropInsurance = 1,
            AadhaarNo = '999900001111', MobileNo = 9000000001
        WHERE GroupCode = 1 AND Group_M_Code = 1)");
}

const Scene groupRegister("groups-register", [](Gallery& gallery) {
    fillFirstGroup(gallery.db());
    for (const int client : {1, 2, 3}) {
        gallery.context().gClientID = client;
        gallery.picture(*gallery.open<frmMasterGroup>(), QString("client %1").arg(client));
    }
});

const Scene dialogs("groups-dialogs", [](Gallery& gallery) {
    gallery.show<frmMasterGroupSel>(AreaPath());
    gallery.show<frmFindGroup>(nullptr, [](const QString&) {});
    gallery.show<frmListSHG>();
    const int latestMeeting = meetingStanding(gallery.db(), 1).lastNo.value();
    gallery.show<frmGpMemInfo>(MemberStatusRequest{.groupCode = 1, .gMtgNo = latestMeeting, .memberCode = 3});

    const auto books = gallery.open<frmPopUpGrpBookKeeping>();
    tick(*books, "chkMtg");
    gallery.picture(*books);
});

const Scene officeBearers("groups-posts", [](Gallery& gallery) {
    gallery.db().runScript(R"(
        DELETE FROM tblLeadInfo;
        INSERT INTO tblLeadInfo (GroupCode, Group_M_Code, Name, Post, DateOfElection, DateOfLeaving) VALUES
            (1, 4, 'Deepa Devi', 'P', '2023-01-10', '2024-01-09'), (1, 1, 'Asha Devi', 'P', '2024-01-10', NULL),
            (1, 2, 'Bina Devi', 'S', '2023-01-10', NULL))");
    gallery.context().gGroupCode = 1;
    gallery.context().gGroupName = "Lakshmi SHG";
    const auto history = gallery.open<frmPostHis>();
    clickCell(*history, "grdP", 0);
    gallery.picture(*history);
    click(*history, "cmdModify1");
});

} // namespace

} // namespace vittaram
