-- Workarea: pick lists and the chart of accounts.

CREATE TABLE tblLuSocCat (
    ID             INTEGER,
    SocialCat      TEXT COLLATE NOCASE,
    SocialCat_Lang TEXT COLLATE NOCASE,
    ClientId       INTEGER,
    status         TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX tblLuSocCat_by_client ON tblLuSocCat (ClientId, ID);

CREATE TABLE tblLuFundAgency (
    AgencyCode      TEXT COLLATE NOCASE,
    AgencyName      TEXT COLLATE NOCASE,
    AgencyName_Lang TEXT COLLATE NOCASE,
    status          TEXT COLLATE NOCASE
);

CREATE TABLE tblLuSource (
    SourceCode      INTEGER,
    SourceName      TEXT COLLATE NOCASE,
    SourceName_Lang TEXT COLLATE NOCASE,
    status          TEXT COLLATE NOCASE
);

CREATE TABLE tblLuLoanPurpose (
    pur_code      INTEGER,
    purpose       TEXT COLLATE NOCASE,
    purpose_local TEXT COLLATE NOCASE,
    status        TEXT COLLATE NOCASE,
    ClientID      INTEGER
);
CREATE UNIQUE INDEX tblLuLoanPurpose_by_code ON tblLuLoanPurpose (pur_code);

CREATE TABLE ctlInterestRate (
    c_rate_on_savings INTEGER,
    v_rate_on_savings INTEGER,
    status            TEXT COLLATE NOCASE
);

CREATE TABLE tblLuLoanProduct (
    UserCode              INTEGER PRIMARY KEY AUTOINCREMENT,
    ProductName           TEXT COLLATE NOCASE,
    LoanType              INTEGER,
    source                INTEGER,
    LoanAmt               INTEGER,
    LoanPeriod            INTEGER,
    period_inst_principal INTEGER,
    moratoriumPeriod      INTEGER,
    marginmoney           INTEGER,
    rateofInterest        INTEGER,
    BasisofInterest       INTEGER,
    rateofpanelInterest   INTEGER,
    methodofInterest      INTEGER,
    period_inst_Interest  INTEGER,
    GracePeriodInterest   INTEGER,
    ProcessingFee         INTEGER,
    status                TEXT COLLATE NOCASE
);

CREATE TABLE tblLuLoan (
    LoanCode INTEGER,
    LoanName TEXT COLLATE NOCASE
);

CREATE TABLE tblLuPromotedBy (
    AgencyCode      TEXT COLLATE NOCASE,
    AgencyName      TEXT COLLATE NOCASE,
    AgencyName_Lang TEXT COLLATE NOCASE,
    Type            TEXT COLLATE NOCASE,
    Status          TEXT COLLATE NOCASE,
    ClientId        INTEGER
);

CREATE TABLE tblLuBank (
    BankCode      TEXT COLLATE NOCASE,
    BankName      TEXT COLLATE NOCASE,
    BankType      TEXT COLLATE NOCASE,
    ClientId      INTEGER,
    BankName_Lang TEXT COLLATE NOCASE,
    IFSCCode      TEXT COLLATE NOCASE
);

CREATE TABLE Tbl_MstBank_Branch (
    BankCode   TEXT COLLATE NOCASE,
    BranchCode TEXT COLLATE NOCASE,
    BranchName TEXT COLLATE NOCASE,
    IFSCCode   TEXT COLLATE NOCASE
);
CREATE INDEX Tbl_MstBank_Branch_by_code ON Tbl_MstBank_Branch (BranchCode);

CREATE TABLE tblLuCategory (
    CategoryCode INTEGER,
    Category     TEXT COLLATE NOCASE
);

CREATE TABLE tblLuSector (
    SectorCode INTEGER,
    Sector     TEXT COLLATE NOCASE
);

CREATE TABLE tblLuDesignation (
    DesignationCode INTEGER,
    Designation     TEXT COLLATE NOCASE,
    clientId        INTEGER
);

CREATE TABLE tblLuEducation (
    eduCode   TEXT COLLATE NOCASE,
    Education TEXT COLLATE NOCASE,
    ClientId  INTEGER
);

CREATE TABLE tblLuMaritalStatus (
    MaritalCode   INTEGER,
    MaritalStatus TEXT COLLATE NOCASE
);

CREATE TABLE tblLuOccupation (
    OccupationCode INTEGER,
    OccupationName TEXT COLLATE NOCASE
);

CREATE TABLE tblLuAssociation (
    AssociationCode INTEGER,
    Association     TEXT COLLATE NOCASE
);

CREATE TABLE tblMstActivities (
    Activity_code        INTEGER,
    Activity_Description TEXT COLLATE NOCASE
);

CREATE TABLE tblMstfunding (
    FundCode    INTEGER,
    FundingName TEXT COLLATE NOCASE
);

CREATE TABLE tblMstRptlevel (
    levelCode INTEGER,
    levelName TEXT COLLATE NOCASE
);

-- The heads of account.
CREATE TABLE actab (
    ac_code  INTEGER,
    ac_name  TEXT COLLATE NOCASE,
    Dorc     TEXT COLLATE NOCASE,
    Original BOOLEAN DEFAULT 0,
    Type     TEXT COLLATE NOCASE
);

-- SubHead "00" is a head of the chart of accounts, "0" a head of the opening trial balance.
CREATE TABLE Ac_SubHead (
    UID         INTEGER PRIMARY KEY AUTOINCREMENT,
    Head        INTEGER,
    SubHead     TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Type        TEXT COLLATE NOCASE,
    Original    BOOLEAN DEFAULT 0,
    sequence    INTEGER
);

CREATE TABLE ctlFinBSLink (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    Start    DATE,
    "End"    DATE,
    Selected BOOLEAN DEFAULT 0,
    status   TEXT COLLATE NOCASE
);

CREATE TABLE tblglopenbal (
    StateCode    TEXT COLLATE NOCASE,
    districtcode TEXT COLLATE NOCASE,
    blockcode    TEXT COLLATE NOCASE,
    clustercode  TEXT COLLATE NOCASE,
    ac_Code      TEXT COLLATE NOCASE,
    GLCode       TEXT COLLATE NOCASE,
    year         INTEGER,
    openingbal   REAL
);
