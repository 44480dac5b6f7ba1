-- Workarea: villages and field staff. The levels above the village lie in the control database.

CREATE TABLE tblMst5Village (
    StateCode      INTEGER,
    DistrictCode   TEXT COLLATE NOCASE,
    BlockCode      TEXT COLLATE NOCASE,
    ClusterCode    TEXT COLLATE NOCASE,
    PanchayatCode  TEXT COLLATE NOCASE,
    VillCode       TEXT COLLATE NOCASE,
    VillName       TEXT COLLATE NOCASE,
    Cencus         TEXT COLLATE NOCASE,
    ContactPerson  TEXT COLLATE NOCASE,
    ContactNumber  TEXT COLLATE NOCASE,
    HH_Number      INTEGER,
    HH_Poor_Number INTEGER,
    HH_BPL         INTEGER,
    HH_VPoor       INTEGER,
    HH_Manageable  INTEGER,
    HH_Welloff     INTEGER,
    HH_SC          INTEGER,
    HH_ST          INTEGER,
    HH_PTG         INTEGER,
    People_M       INTEGER,
    People_F       INTEGER,
    SC_M           INTEGER,
    SC_F           INTEGER,
    ST_M           INTEGER,
    ST_F           INTEGER,
    M_LIT          INTEGER,
    F_LIT          INTEGER,
    M_ILL          INTEGER,
    F_ILL          INTEGER,
    M_Dis          INTEGER,
    F_DIS          INTEGER,
    SC_T           INTEGER,
    ST_T           INTEGER
);
CREATE INDEX tblMst5Village_by_area ON tblMst5Village (StateCode, DistrictCode, BlockCode, PanchayatCode, VillCode);

CREATE TABLE tblMst6Hamlet (
    StateCode     INTEGER,
    DistrictCode  TEXT COLLATE NOCASE,
    BlockCode     TEXT COLLATE NOCASE,
    PanchayatCode TEXT COLLATE NOCASE,
    VillageCode   TEXT COLLATE NOCASE,
    HamletCode    TEXT COLLATE NOCASE,
    HamletName    TEXT COLLATE NOCASE
);

CREATE TABLE tblMstAccountent (
    StateCode      INTEGER,
    DistrictCode   TEXT COLLATE NOCASE,
    BlockCode      TEXT COLLATE NOCASE,
    PanchayatCode  TEXT COLLATE NOCASE,
    VillageCode    TEXT COLLATE NOCASE,
    AccountantCode INTEGER,
    AccountantName TEXT COLLATE NOCASE,
    Age            INTEGER,
    Education      TEXT COLLATE NOCASE
);

CREATE TABLE tblMstInCharge (
    StateCode    INTEGER,
    DistrictCode TEXT COLLATE NOCASE,
    BlockCode    TEXT COLLATE NOCASE,
    ClusterCode  TEXT COLLATE NOCASE,
    InchargeCode TEXT COLLATE NOCASE,
    InchargeName TEXT COLLATE NOCASE,
    status       TEXT COLLATE NOCASE
);

-- The older hierarchy, kept by name.
CREATE TABLE t_Master_State (
    "state Name" TEXT COLLATE NOCASE
);

CREATE TABLE t_Master_District (
    state           TEXT COLLATE NOCASE,
    "district name" TEXT COLLATE NOCASE
);

CREATE TABLE t_Master_District_Block (
    state           TEXT COLLATE NOCASE,
    "district name" TEXT COLLATE NOCASE,
    block_taluk     TEXT COLLATE NOCASE
);

CREATE TABLE t_master_habitation (
    Statecode   TEXT COLLATE NOCASE,
    District    TEXT COLLATE NOCASE,
    Block_Taluk TEXT COLLATE NOCASE,
    GP_Mandal   TEXT COLLATE NOCASE,
    Village     TEXT COLLATE NOCASE,
    hamlet      TEXT COLLATE NOCASE
);
