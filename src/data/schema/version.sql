-- In every workarea and every export file.

-- One row: the schema version that this file has reached.
CREATE TABLE VersionData (
    Version      REAL,
    ReleasedDate DATE
);
