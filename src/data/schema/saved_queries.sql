-- The saved queries. A stored view cannot read the control database, so they are made anew at every open.

-- Every group with the names of its area. Each name is looked up by itself, so that neither a missing nor a repeated
-- area row can make a group vanish or count twice.
DROP VIEW IF EXISTS temp.qMstGp;
CREATE TEMP VIEW qMstGp AS
SELECT g.*,
       (SELECT DistName FROM tblMst2District a
        WHERE a.StateCode = g.StateCode AND a.DistCode = g.DistrictCode) COLLATE NOCASE AS DistName,
       (SELECT BlockName FROM tblMst3Block a
        WHERE a.StateCode = g.StateCode AND a.DistrictCode = g.DistrictCode
          AND a.BlockCode = g.BlockCode) COLLATE NOCASE AS BlockName,
       (SELECT PanchayatName FROM tblMst4Panchayat a
        WHERE a.StateCode = g.StateCode AND a.DistrictCode = g.DistrictCode AND a.BlockCode = g.BlockCode
          AND a.PanchayatCode = g.PanchayatCode) COLLATE NOCASE AS PanchayatName,
       (SELECT VillName FROM tblMst5Village a
        WHERE a.StateCode = g.StateCode AND a.DistrictCode = g.DistrictCode AND a.BlockCode = g.BlockCode
          AND a.PanchayatCode = g.PanchayatCode AND a.VillCode = g.VillageCode) COLLATE NOCASE AS VillName
FROM tblMstGp g;

-- Where each group's meetings stand. "O" sorts after "C", so one open meeting shows. Read from dtMtg_by_state alone.
DROP VIEW IF EXISTS temp.qdtMtg;
CREATE TEMP VIEW qdtMtg AS
SELECT GroupCode, max(MtgNo) AS MeetNo, max(MtgDate) AS LastOfMtgDate, max(Flag_Open) AS LastOfFlag_Open,
       max(Flag_DOW) AS LastOfFlag_DOW
FROM dtMtg
GROUP BY GroupCode;

-- A member in a meeting with the loan given there, in the order of the meeting screen's member grid.
DROP VIEW IF EXISTS temp.qMtgDet;
CREATE TEMP VIEW qMtgDet AS
SELECT d.UID, d.MUID, d.GroupCode, d.MtgNo, d.MtgDate, d.Group_M_Code, d.MemberName, d.Attendance, d.OpBal,
       d.Sav_Comp_OB, d.Sav_Comp, d.Sav_Comp_CB, d.Sav_Vol_OB, d.Sav_Vol, d.Sav_Vol_CB, d.Loan1_No, d.Loan1_OB,
       d.Loan1_int_OB, d.Loan1_Repaid, d.Loan1_RepaidCum, d.Loan2_RepaidCum,
       ifnull(d.Loan1_Repaid, 0) + ifnull(d.Loan2_Repaid, 0) + ifnull(d.Loan3_Repaid, 0) AS LoanRepaid,
       ifnull(d.Loan1_RepaidCum, 0) + ifnull(d.Loan2_RepaidCum, 0) + ifnull(d.Loan3_RepaidCum, 0) AS TotLoanRepaid,
       d.Interest1_Repaid, d.Loan1_CB, d.Loan1_int_CB, d.Loan2_No, d.Loan2_OB, d.Loan2_int_OB, d.Loan2_Repaid,
       d.Interest2_Repaid, d.Interest2_Current, d.Loan2_CB, d.Loan2_int_CB,
       ifnull(d.Interest1_Repaid, 0) + ifnull(d.Interest2_Repaid, 0) + ifnull(d.Interest3_Repaid, 0) AS IntRepaid,
       d.Penalty, d.Loan_Code, d.Loan_Availed, l.Period, p.purpose, l.InterestRate,
       d.Withdrawal, d.ClBal, d.Status, d.Loan3_RepaidCum, d.Loan3_No, d.Loan3_OB, d.Loan3_int_OB, d.Loan3_Repaid,
       d.Interest3_Current, d.Loan3_CB, d.Loan3_int_CB, d.Interest3_Repaid,
       'NULL' AS ClBal_Savings, d.Loan1_Org, d.Loan2_Org, d.Loan3_Org, l.LoanType, l.LoanSource, l.Loan_Purpose
FROM dtMtgDet d
LEFT JOIN dtMtgDetLoan l ON l.GroupCode = d.GroupCode AND l.LoanNo = d.Loan_Code
LEFT JOIN tblLuLoanPurpose p ON p.pur_code = l.Loan_Purpose;

-- The columns that an export carries.
DROP VIEW IF EXISTS temp.tblMstGpEx;
CREATE TEMP VIEW tblMstGpEx AS
SELECT StateCode, DistrictCode, BlockCode, PanchayatCode, VillageCode, GroupCode, SHGCode, CRPCode, Group_Name,
       GroupType_Code, Bank_Acc, AccOp_Date, BankCode, Bank_AccNo, Bank_Branch, Group_FormationDt, PromotedBy, Scheme,
       FundingAgency, Group_RevivalDt, RevivalBy, RevivalScheme, RevivalFundingAgency, StartSavings, StartRefDate,
       StartTotalGroup, StartIndividual, StartInterloaning, StartRepaymentPercentage, AccountMaintained,
       voluntarySaving, MnthCompSaving, LoanRegister, VO_ID, Status, MeetingFrequency, MtgFreqValue, MeetingOn, Mode,
       MainActivity, MainActivitySub, SubActivity01, SubActivity01Sub, OtherActivity, OfflineACPckgID, interloaning,
       InterestRate, Fine, LendingRatePrMnth, AccountantName, Remarks, ContactDetails, LoanLimit, SanchalanAmount,
       PaymentStatusLeaving, StatusNewMem, ResponsiblePerson, createdBy, createdOn, ModifiedOn, MachineID, GroupID,
       bookKeeping_Status, bokKeep_AtendanceRecord, bokKeep_MetingRecord, bokKeep_LoanRagstr, bokKeep_Grp_Passbook,
       bokKeep_Membr_Passbook, bk__AtendanceRec_Personal, bk_MetingRec_Personal, bk_LoanRagstr_Personal,
       bk_Grp_Passbook_Personal, bk_Membr_Passbook_Personal, GroupCodeSource, Description, Group_Name_H, IFSCCode,
       Group_Name_Short, Micro_Investment_Plans, Training_Date, Group_Activity, BankAccount_Date, MtgFreq, Insurance,
       InsuranceScheme, TokenStatus, Tokenid, ExportFlag, Distance_Village, TotalMeetings, TotalSavings, GroupLoan,
       GroupLoanRepayment, GroupLoanInterest, GroupLoanOutstanding, No_MemberLoan, MemberLoanAvailed,
       MemberLoanRepayment, MemberVO, VOName, VoDate
FROM tblMstGp;

DROP VIEW IF EXISTS temp.tblMstGpMemex;
CREATE TEMP VIEW tblMstGpMemex AS
SELECT StateCode, DistrictCode, BlockCode, PanchayatCode, VillageCode, groupcode, Group_M_Code, UID, HouseHold_Code,
       MemberName, Designation_Code, JoiningDate, LeavingDate, Post, Gender, BPLYesNo, BPLNo, wellbeingCategory,
       "Father/Husband/MothNm", AGeOption, Age, AgeAsOn, DOB, Occupation, Land, LiveStock, ToalFamilyMem, religion,
       CastCategory, CastName, EducationLevel, createdOn, createdBy, AttendanceDefault, voluntarySaving, withdraw_CS,
       loan_availed, loan_number, loan_product, loan_due, Manrega_No, status, Head_Household, Description,
       MemberName_H, Mem_BankAcct, Insurance, Disability, Disability_Type, Remittance, Minority, PTG, DisabilityPer,
       Group_M_Code_Online, OnlineCode, BankCode, Bank_AccNo, Bank_Branch, Bank_IFSC, AadhaarNo
FROM tblMstGpMem;

DROP VIEW IF EXISTS temp.tblFinanical_Transactionex;
CREATE TEMP VIEW tblFinanical_Transactionex AS
SELECT UID, GroupCode, MtgNo, OpeningBalance, ClosingBalance, Deposited, Deposited_Date, Withdrawn, Withdrawn_Date,
       Interest, Interest_Date, BankCharges, BankCharges_Date, OtherDeposits, OtherWithdrawals, OtherReceipts,
       OtherPayments, DepositedCash, WithdrawnCash, OpeningBalanceCash, ClosingBalanceCash, UserClosingBalance
FROM Financial_Transactions;
