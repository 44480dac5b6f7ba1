-- Workarea: clients and preferences.

-- State is a comma-separated list of state codes.
CREATE TABLE mstClient (
    ClientID   INTEGER,
    ClientName TEXT COLLATE NOCASE,
    State      TEXT COLLATE NOCASE,
    Image      TEXT COLLATE NOCASE,
    active     BOOLEAN DEFAULT 0
);

CREATE TABLE tblUserColor (
    Type             TEXT COLLATE NOCASE,
    DefaultColor     TEXT COLLATE NOCASE,
    UserdefinedColor TEXT COLLATE NOCASE
);

-- Each user's saved default selection.
CREATE TABLE tblControl (
    UserName      TEXT COLLATE NOCASE,
    StateCode     INTEGER,
    DistrictCode  TEXT COLLATE NOCASE,
    BlockCode     TEXT COLLATE NOCASE,
    VillageCode   TEXT COLLATE NOCASE,
    PanchayatCode TEXT COLLATE NOCASE,
    GroupCode     INTEGER,
    ClusterCode   TEXT COLLATE NOCASE,
    MachineID     TEXT COLLATE NOCASE
);

-- Which fields a client sees.
CREATE TABLE tblSHGForms (
    ClientId     INTEGER,
    Forms        TEXT COLLATE NOCASE,
    Field        TEXT COLLATE NOCASE,
    ChkValue     BOOLEAN DEFAULT 0,
    textform     TEXT COLLATE NOCASE,
    labelform    TEXT COLLATE NOCASE,
    ControlArray INTEGER
);

CREATE TABLE LabelConversion (
    EnglishName TEXT COLLATE NOCASE,
    hindiname   TEXT COLLATE NOCASE
);

-- The captions of the group loan statement.
CREATE TABLE dkpnlabels (
    field TEXT COLLATE NOCASE,
    Label TEXT COLLATE NOCASE
);
