-- The clients and preferences of a new workarea.

INSERT INTO VersionData (Version) VALUES (4.4);

INSERT INTO mstClient (ClientID, ClientName, State, Image, active) VALUES
    (1, 'State Livelihood Mission', '20', 'client1.svg', 0),
    (2, 'Village Savings Programme', '20', 'client2.svg', 1),
    (3, 'Farm Households Project', '20', 'client3.svg', 0);

INSERT INTO tblUserColor (Type, DefaultColor)
VALUES ('PrimaryBackColor', '208216240'), ('SecondaryColor', '172180209'), ('HeaderColor', '255255192');

INSERT INTO LabelConversion (EnglishName, hindiname) VALUES ('Name', 'नाम');

-- Branch, accountant and post each have a list and a box in one place; a client sees one of the two.
WITH fields (Forms, Field, textform, labelform, ControlArray, ForClients1And2, ForClient3) AS (VALUES
    ('Group',  'Bank Branch (list)',  'ddlBankBranch',  '',      NULL, 1, 0),
    ('Group',  'Bank Branch (typed)', 'txtBranchName',  '',      NULL, 0, 1),
    ('Group',  'Accountant (typed)',  'txtAccountant',  '',      NULL, 1, 0),
    ('Group',  'Accountant (list)',   'cmbAccountant',  '',      NULL, 0, 1),
    ('Group',  'SHG Code',            'txtSHGCode',     'Label', 62,   1, 1),
    ('member', 'Post (typed)',        'txtPost',        '',      NULL, 1, 0),
    ('member', 'Post (list)',         'cmbDesignation', '',      NULL, 0, 1),
    ('member', 'Aadhaar No.',         'txtAadhaarNo',   'Label', 66,   1, 1),
    ('member', 'NREGA No.',           'txtMnregaNo',    'Label', 28,   1, 1))
INSERT INTO tblSHGForms (ClientId, Forms, Field, ChkValue, textform, labelform, ControlArray)
SELECT ClientID, Forms, Field, CASE ClientID WHEN 3 THEN ForClient3 ELSE ForClients1And2 END, textform, labelform,
       ControlArray
FROM mstClient CROSS JOIN fields;

INSERT INTO dkpnlabels (field, Label) VALUES
    ('Date', 'Date'), ('mtgdate', 'Meeting Date'), ('mtgno', 'Meeting No.'), ('groupcode', 'Group Code'),
    ('cashbox', 'Cash in Box'), ('groupname', 'Group Name'), ('village', 'Village'), ('panchayat', 'Panchayat'),
    ('block', 'Block'), ('district', 'District'), ('bank', 'Bank'), ('bankbranch', 'Branch'),
    ('accountno', 'Account No.'), ('accountant', 'Accountant'), ('sno', 'S.No.'), ('membername', 'Member Name'),
    ('loan', 'Loan'), ('loanno', 'Loan No.'), ('amountos', 'Amount Outstanding'), ('previousos', 'Previous Dues'),
    ('interest', 'Interest'), ('balance', 'Principal'), ('currentos', 'Current Dues'), ('duration', 'Duration');

INSERT INTO tblMstRptlevel (levelCode, levelName) VALUES (1, 'District'), (2, 'Block'), (3, 'Cluster'), (4, 'Village');
