-- The books: in every workarea and every export file.
-- Most inserts name only some columns, so the defaults carry meaning.

-- A meeting. OpBal and ClBal are the cash in hand.
CREATE TABLE dtMtg (
    UID              INTEGER PRIMARY KEY AUTOINCREMENT,
    GroupCode        INTEGER DEFAULT 0,
    MtgNo            INTEGER DEFAULT 0,
    MtgDate          DATE,
    Flag_Open        TEXT COLLATE NOCASE,
    OpBal            REAL DEFAULT 0,
    ClBal            REAL DEFAULT 0,
    CreatedOn        DATE,
    Key_Activity     INTEGER DEFAULT 0,
    Sub_Activity     INTEGER DEFAULT 0,
    TotalMeetingHeld INTEGER DEFAULT 0,
    closestatusflag  INTEGER DEFAULT 0,
    CloseFlag        INTEGER DEFAULT 0,
    Export_Flag      BOOLEAN DEFAULT 0,
    Flag_DOW
);
CREATE UNIQUE INDEX dtMtg_by_meeting ON dtMtg (GroupCode, MtgNo);
CREATE INDEX dtMtg_by_state ON dtMtg (GroupCode, MtgNo, MtgDate, Flag_Open, Flag_DOW);

-- A member in a meeting, with three slots for open loans.
CREATE TABLE dtMtgDet (
    UID               INTEGER PRIMARY KEY AUTOINCREMENT,
    MUID              INTEGER,
    GroupCode         INTEGER DEFAULT 0,
    MtgNo             INTEGER DEFAULT 0,
    MtgDate           DATE,
    Group_M_Code      INTEGER DEFAULT 0,
    MemberName        TEXT COLLATE NOCASE,
    Post              INTEGER,
    Status            TEXT COLLATE NOCASE,
    Attendance        TEXT COLLATE NOCASE,
    ZeroMtgAttn       INTEGER,
    OpBal             REAL DEFAULT 0,
    ClBal             REAL DEFAULT 0,
    Sav_Comp          REAL DEFAULT 0,
    Sav_Comp_OB       REAL DEFAULT 0,
    Sav_Comp_CB       REAL DEFAULT 0,
    Sav_Vol           REAL DEFAULT 0,
    Sav_Vol_OB        REAL DEFAULT 0,
    Sav_Vol_CB        REAL DEFAULT 0,
    Withdrawal        REAL DEFAULT 0,
    Coll_Other        REAL DEFAULT 0,
    Penalty           REAL DEFAULT 0,
    Loan_Code         INTEGER DEFAULT 0,
    Loan_Availed      REAL DEFAULT 0,
    Loan1_No          INTEGER,
    Loan2_No          INTEGER,
    Loan3_No          INTEGER,
    Loan1_OB          REAL DEFAULT 0,
    Loan2_OB          REAL DEFAULT 0,
    Loan3_OB          REAL DEFAULT 0,
    Loan1_CB          REAL DEFAULT 0,
    Loan2_CB          REAL DEFAULT 0,
    Loan3_CB          REAL DEFAULT 0,
    Loan1_Org         REAL DEFAULT 0,
    Loan2_Org         REAL DEFAULT 0,
    Loan3_Org         REAL DEFAULT 0,
    Loan1_int_OB      REAL DEFAULT 0,
    Loan2_int_OB      REAL DEFAULT 0,
    Loan3_int_OB      REAL DEFAULT 0,
    Loan1_int_CB      REAL DEFAULT 0,
    Loan2_int_CB      REAL DEFAULT 0,
    Loan3_int_CB      REAL DEFAULT 0,
    Loan1_Repaid      REAL DEFAULT 0,
    Loan2_Repaid      REAL DEFAULT 0,
    Loan3_Repaid      REAL DEFAULT 0,
    Loan1_RepaidCum   REAL DEFAULT 0,
    Loan2_RepaidCum   REAL DEFAULT 0,
    Loan3_RepaidCum   REAL DEFAULT 0,
    Interest1_Repaid  REAL DEFAULT 0,
    Interest2_Repaid  REAL DEFAULT 0,
    Interest3_Repaid  REAL DEFAULT 0,
    Interest1_Current REAL DEFAULT 0,
    Interest2_Current REAL DEFAULT 0,
    Interest3_Current REAL DEFAULT 0,
    PrinDemand        REAL DEFAULT 0,
    IntDemand         REAL DEFAULT 0,
    OtherReceipts     REAL DEFAULT 0,
    OtherPayments     REAL DEFAULT 0
);
CREATE UNIQUE INDEX dtMtgDet_by_member ON dtMtgDet (GroupCode, MtgNo, Group_M_Code);
-- Lets a report read one period only. Being partial, it is chosen by no query that does not test the date.
CREATE INDEX dtMtgDet_by_date ON dtMtgDet (GroupCode, MtgDate) WHERE MtgDate IS NOT NULL;

-- A loan given to a member.
CREATE TABLE dtMtgDetLoan (
    UID            INTEGER PRIMARY KEY AUTOINCREMENT,
    LoanNo         INTEGER DEFAULT 0,
    GroupCode      INTEGER DEFAULT 0,
    Group_M_Code   INTEGER DEFAULT 0,
    MtgNo          INTEGER DEFAULT 0,
    MtgDate        DATE,
    Amount         REAL DEFAULT 0,
    Loan_Purpose   INTEGER DEFAULT 0,
    InterestRate   REAL DEFAULT 0,
    Period         INTEGER DEFAULT 0,
    LoanSource     TEXT COLLATE NOCASE,
    LoanType       TEXT COLLATE NOCASE,
    CompletionFlag BOOLEAN DEFAULT 0,
    InterestTot    REAL DEFAULT 0
);
CREATE INDEX dtMtgDetLoan_by_meeting ON dtMtgDetLoan (GroupCode, MtgNo);
CREATE INDEX dtMtgDetLoan_by_loan ON dtMtgDetLoan (GroupCode, LoanNo);

-- The position of a member loan at a meeting. Imports may repeat a position.
CREATE TABLE dtMtgDetLoanTxn (
    UID            INTEGER PRIMARY KEY AUTOINCREMENT,
    MUID           INTEGER DEFAULT 0,
    MMUID          INTEGER DEFAULT 0,
    GroupCode      INTEGER DEFAULT 0,
    MtgDate        DATE,
    Group_M_Code   INTEGER DEFAULT 0,
    Serial         INTEGER DEFAULT 0,
    LoanFlag       TEXT COLLATE NOCASE,
    Loan_Ref       INTEGER DEFAULT 0,
    Loan_Org       REAL DEFAULT 0,
    Loan_Op        REAL DEFAULT 0,
    Loan_OpInt     REAL DEFAULT 0,
    Loan_Due       REAL DEFAULT 0,
    Loan_DueInt    REAL DEFAULT 0,
    Loan_Paid      REAL DEFAULT 0,
    Loan_PaidInt   REAL DEFAULT 0,
    Loan_Cl        REAL DEFAULT 0,
    Loan_ClInt     REAL DEFAULT 0,
    Loan_Period    INTEGER DEFAULT 0,
    CompletionFlag BOOLEAN DEFAULT 0,
    Remarks        TEXT COLLATE NOCASE,
    MtgNo          INTEGER DEFAULT 0,
    IntAccruedOp   REAL DEFAULT 0,
    IntAccrued     REAL DEFAULT 0,
    IntAccruedcl   REAL DEFAULT 0,
    intduration    INTEGER DEFAULT 0,
    intdurationcb  INTEGER DEFAULT 0
);
CREATE INDEX dtMtgDetLoanTxn_by_meeting ON dtMtgDetLoanTxn (GroupCode, MtgNo);
CREATE INDEX dtMtgDetLoanTxn_by_loan ON dtMtgDetLoanTxn (GroupCode, Loan_Ref, MtgNo);

-- An instalment of a loan that the group received.
CREATE TABLE dtLoanGp (
    LoanNo           INTEGER DEFAULT 0,
    GroupCode        INTEGER DEFAULT 0,
    InstallmentNo    INTEGER DEFAULT 0,
    MtgNo            INTEGER DEFAULT 0,
    MtgDate          DATE,
    Institution      TEXT COLLATE NOCASE,
    Amount           REAL DEFAULT 0,
    Amount_Disbursed REAL DEFAULT 0,
    Amount_Approved  REAL DEFAULT 0,
    LoanPeriod       INTEGER DEFAULT 0,
    InterestRate     REAL DEFAULT 0,
    InterestTot      REAL DEFAULT 0,
    LoanType         TEXT COLLATE NOCASE,
    DrawingLimit     REAL DEFAULT 0,
    Mode_Payment     TEXT COLLATE NOCASE,
    Date_LoanTaken   DATE,
    Date_Realisation DATE,
    CompletionFlag   BOOLEAN DEFAULT 0,
    UID              INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX dtLoanGp_by_meeting ON dtLoanGp (GroupCode, MtgNo);

-- The position of a group loan at a meeting.
CREATE TABLE dtLoanGpTxn (
    UID              INTEGER PRIMARY KEY AUTOINCREMENT,
    LoanNo           INTEGER DEFAULT 0,
    Mode_Payment     TEXT COLLATE NOCASE,
    Date_Payment     DATE,
    Date_Realisation DATE,
    GroupCode        INTEGER DEFAULT 0,
    MtgDate          DATE,
    LoanPeriod       INTEGER DEFAULT 0,
    MtgNo            INTEGER DEFAULT 0,
    Amount           REAL DEFAULT 0,
    InterestRate     REAL DEFAULT 0,
    Cleared          INTEGER DEFAULT 0,
    CompletionFlag   BOOLEAN DEFAULT 0,
    Installment      REAL DEFAULT 0,
    TD_Due           REAL DEFAULT 0,
    Paid             REAL DEFAULT 0,
    TD_Paid          REAL DEFAULT 0,
    Interest         REAL DEFAULT 0,
    InterestPaid     REAL DEFAULT 0,
    TD_Interest      REAL DEFAULT 0,
    TD_InterestPaid  REAL DEFAULT 0,
    Bal_Principal    REAL DEFAULT 0,
    Bal_Interest     REAL DEFAULT 0
);
CREATE INDEX dtLoanGpTxn_by_meeting ON dtLoanGpTxn (GroupCode, MtgNo);
CREATE INDEX dtLoanGpTxn_by_loan ON dtLoanGpTxn (GroupCode, LoanNo, MtgNo);

-- A meeting's bank and cash position (VDate is Null); voucher rows stand beside it.
CREATE TABLE Financial_Transactions (
    UID                INTEGER PRIMARY KEY AUTOINCREMENT,
    GroupCode          INTEGER DEFAULT 0,
    MtgNo              INTEGER DEFAULT 0,
    OpeningBalance     REAL DEFAULT 0,
    ClosingBalance     REAL DEFAULT 0,
    UserClosingBalance REAL DEFAULT 0,
    OpeningBalanceCash REAL DEFAULT 0,
    ClosingBalanceCash REAL DEFAULT 0,
    DepositedCash      REAL DEFAULT 0,
    WithdrawnCash      REAL DEFAULT 0,
    Deposited_Date     DATE,
    OtherReceipts      REAL DEFAULT 0,
    OtherPayments      REAL DEFAULT 0,
    Deposited          REAL DEFAULT 0,
    Withdrawn          REAL DEFAULT 0,
    Withdrawn_Date     DATE,
    Interest_Date      DATE,
    BankCharges_Date   DATE,
    Interest           REAL DEFAULT 0,
    BankCharges        REAL DEFAULT 0,
    OtherDeposits      REAL DEFAULT 0,
    OtherWithdrawals   REAL DEFAULT 0,
    VDate              DATE,
    Deposite           REAL DEFAULT 0,
    Withdraw           REAL DEFAULT 0,
    Particular         TEXT COLLATE NOCASE,
    VType              TEXT COLLATE NOCASE,
    GLCode             TEXT COLLATE NOCASE,
    Narration          TEXT COLLATE NOCASE,
    Group_M_Code       INTEGER DEFAULT 0,
    amount             REAL DEFAULT 0
);
CREATE INDEX Financial_Transactions_by_meeting ON Financial_Transactions (GroupCode, MtgNo);

-- Other receipts, payments, deposits and withdrawals. AUID is the UID of an Ac_SubHead row.
CREATE TABLE Financial_Transactions_Oth (
    UID                INTEGER PRIMARY KEY AUTOINCREMENT,
    GroupCode          INTEGER DEFAULT 0,
    MtgNo              INTEGER DEFAULT 0,
    AUID               INTEGER DEFAULT 0,
    Deposit_Receipt    REAL,
    Withdrawal_Payment REAL,
    Type               TEXT COLLATE NOCASE,
    TransDate          DATE,
    Date_Realisation   DATE
);
CREATE INDEX Financial_Transactions_Oth_by_meeting ON Financial_Transactions_Oth (GroupCode, MtgNo);
