-- Workarea: what is noted about meetings beside the books.

CREATE TABLE TblMstMtgLoanTxn (
    GroupCode    INTEGER DEFAULT 0,
    CreateDate   DATE,
    MtgNo        INTEGER DEFAULT 0,
    Group_m_code INTEGER DEFAULT 0,
    Flag         INTEGER DEFAULT 0
);
CREATE INDEX TblMstMtgLoanTxn_by_meeting ON TblMstMtgLoanTxn (GroupCode, MtgNo);

CREATE TABLE tblMeetAcTxn (
    StateCode     TEXT COLLATE NOCASE,
    DistrictCode  INTEGER DEFAULT 0,
    BlockCode     INTEGER DEFAULT 0,
    PanchayatCode INTEGER DEFAULT 0,
    VillageCode   INTEGER DEFAULT 0,
    GroupCode     INTEGER DEFAULT 0,
    AccountCode   INTEGER DEFAULT 0,
    TransDate     DATE,
    MeetingCode   INTEGER DEFAULT 0,
    trans_type    TEXT COLLATE NOCASE,
    Ammount       REAL DEFAULT 0
);
CREATE INDEX tblMeetAcTxn_by_meeting ON tblMeetAcTxn (GroupCode, MeetingCode);
