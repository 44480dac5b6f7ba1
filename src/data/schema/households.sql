-- Workarea: imported households and farmers.

CREATE TABLE TblMstHousehod (
    ID                    INTEGER,
    StateCode             INTEGER,
    DistrictCode          TEXT COLLATE NOCASE,
    BlockCode             TEXT COLLATE NOCASE,
    PanchayatCode         TEXT COLLATE NOCASE,
    VillageCode           TEXT COLLATE NOCASE,
    HouseholdCd           INTEGER,
    Hemlet                TEXT COLLATE NOCASE,
    noofsurveyedfarmer    INTEGER,
    typeoffarmer,
    nameoffarmer          TEXT COLLATE NOCASE,
    caste                 INTEGER,
    age                   INTEGER,
    levelofliteracy       INTEGER,
    totalmember           INTEGER,
    male                  INTEGER,
    female                INTEGER,
    totalland             REAL,
    area_vegetable        REAL,
    area_fruit            REAL,
    whethermemberofanySHG,
    nameofSHG             TEXT COLLATE NOCASE,
    contactno             TEXT COLLATE NOCASE,
    contactno2            TEXT COLLATE NOCASE,
    FatherName            TEXT COLLATE NOCASE,
    Occupation            INTEGER,
    Male_14yrBelow        INTEGER,
    Female_14yrBelow      INTEGER,
    ApImage,
    Irrigatedland         REAL,
    UnIrrigatedland       REAL,
    Barrenland            REAL,
    LandTakenOnLease      REAL,
    CreateBy              TEXT COLLATE NOCASE,
    CreateDate            DATE
);
CREATE INDEX TblMstHousehod_by_village ON TblMstHousehod (VillageCode, HouseholdCd);

CREATE TABLE tblMstFarmer (
    ClientID      INTEGER,
    DistrictCd    INTEGER,
    BlockCd       INTEGER,
    ClusterCd     INTEGER,
    VillageCd,
    Farmerid      TEXT COLLATE NOCASE,
    StateCode     INTEGER,
    DistrictCode  TEXT COLLATE NOCASE,
    BlockCode     TEXT COLLATE NOCASE,
    PanchayatCode TEXT COLLATE NOCASE,
    VillageCode   TEXT COLLATE NOCASE
);
CREATE INDEX tblMstFarmer_by_farmer ON tblMstFarmer (Farmerid, VillageCode);

CREATE TABLE tblMstMEDetail (
    ClientID      INTEGER,
    DistrictCd    INTEGER,
    BlockCd,
    ClusterCd,
    VillageCd,
    MEID          TEXT COLLATE NOCASE,
    StateCode     INTEGER,
    DistrictCode  TEXT COLLATE NOCASE,
    BlockCode     TEXT COLLATE NOCASE,
    PanchayatCode TEXT COLLATE NOCASE,
    VillageCode   TEXT COLLATE NOCASE
);
CREATE INDEX tblMstMEDetail_by_enterprise ON tblMstMEDetail (MEID, VillageCode);

CREATE TABLE tblmstFarmerFamily (
    Farmerid TEXT COLLATE NOCASE,
    Personid INTEGER,
    ClientID INTEGER
);
CREATE INDEX tblmstFarmerFamily_by_person ON tblmstFarmerFamily (Farmerid, Personid);
