-- The control database of a new installation. vittaram-setup gives "admin" a password.

INSERT INTO Workarea (Workarea, Active) VALUES ('VR_Dev.vrd', 1);

INSERT INTO tblApplicationName (applicationname, FontName, titlebartext)
VALUES ('Vittaram', 'Noto Sans', 'Vittaram - The Self Help Group Accounting software');

INSERT INTO tblMstUser (UserName, UserLevel) VALUES ('admin', 0);

INSERT INTO tblMstUserLevel (UserLevel, UserLevel_Description)
VALUES (0, 'Administrator'), (3, 'Cluster'), (4, 'Block'), (5, 'District'), (7, 'State');

INSERT INTO tblMst1State (StateCode, StateName) VALUES (20, 'Vendura');
