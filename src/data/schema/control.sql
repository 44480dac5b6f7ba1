-- The control database: what all workareas share.

-- The file that opens after login is the first active one.
CREATE TABLE Workarea (
    Workarea TEXT COLLATE NOCASE,
    Active   BOOLEAN DEFAULT 0
);

-- One row: the texts of the login window and the title bar.
CREATE TABLE tblApplicationName (
    applicationname TEXT COLLATE NOCASE,
    FontName        TEXT COLLATE NOCASE,
    titlebartext    TEXT COLLATE NOCASE
);

-- Password holds an Argon2id hash. The four codes are the scope; PanchayatCode holds a cluster.
CREATE TABLE tblMstUser (
    UserName      TEXT COLLATE NOCASE,
    Password      TEXT COLLATE NOCASE,
    UserLevel     INTEGER,
    statecode     INTEGER,
    DistCode      TEXT COLLATE NOCASE,
    blockcode     TEXT COLLATE NOCASE,
    PanchayatCode TEXT COLLATE NOCASE,
    Viewonly      BOOLEAN DEFAULT 0,
    IsLogged      BOOLEAN DEFAULT 0
);

CREATE TABLE tblMstUserLevel (
    UserLevel             INTEGER,
    UserLevel_Description TEXT COLLATE NOCASE
);

-- The changes that bring an older workarea up to date; see schema_upgrade.h.
CREATE TABLE VersionControl (
    Version    REAL,
    "Action"   TEXT COLLATE NOCASE,
    "Table"    TEXT COLLATE NOCASE,
    Field      TEXT COLLATE NOCASE,
    FieldSize  TEXT COLLATE NOCASE,
    indexvalue TEXT COLLATE NOCASE
);

CREATE TABLE tblMst1State (
    StateCode INTEGER,
    StateName TEXT COLLATE NOCASE
);

CREATE TABLE tblMst2District (
    StateCode INTEGER,
    DistCode  TEXT COLLATE NOCASE,
    DistName  TEXT COLLATE NOCASE
);
CREATE INDEX tblMst2District_by_area ON tblMst2District (StateCode, DistCode);

CREATE TABLE tblMst3Block (
    StateCode    INTEGER,
    DistrictCode TEXT COLLATE NOCASE,
    BlockCode    TEXT COLLATE NOCASE,
    BlockName    TEXT COLLATE NOCASE
);
CREATE INDEX tblMst3Block_by_area ON tblMst3Block (StateCode, DistrictCode, BlockCode);

CREATE TABLE tblMst4Cluster (
    StateCode    INTEGER,
    DistrictCode TEXT COLLATE NOCASE,
    BlockCode    TEXT COLLATE NOCASE,
    ClusterCode  TEXT COLLATE NOCASE,
    ClusterName  TEXT COLLATE NOCASE
);
CREATE INDEX tblMst4Cluster_by_area ON tblMst4Cluster (StateCode, DistrictCode, BlockCode, ClusterCode);

CREATE TABLE tblMst4Panchayat (
    StateCode     INTEGER,
    DistrictCode  TEXT COLLATE NOCASE,
    BlockCode     TEXT COLLATE NOCASE,
    PanchayatCode TEXT COLLATE NOCASE,
    PanchayatName TEXT COLLATE NOCASE
);
CREATE INDEX tblMst4Panchayat_by_area ON tblMst4Panchayat (StateCode, DistrictCode, BlockCode, PanchayatCode);
