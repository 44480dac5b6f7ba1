-- The pick lists of a new workarea. Most have no screen that maintains them, so they must do for a real group.

-- Lists that each client has for itself.

WITH entries (code, name) AS (VALUES (1, 'President'), (2, 'Secretary'), (3, 'Treasurer'), (4, 'Member'))
INSERT INTO tblLuDesignation (DesignationCode, Designation, clientId)
SELECT code, name, ClientID FROM mstClient CROSS JOIN entries;

WITH entries (code, name, hindi) AS (VALUES
    (1, 'SC', 'अनुसूचित जाति'), (2, 'ST', 'अनुसूचित जनजाति'), (3, 'OBC', 'अन्य पिछड़ा वर्ग'),
    (4, 'Others', 'अन्य'), (5, 'Minority', 'अल्पसंख्यक'), (6, 'General', 'सामान्य'))
INSERT INTO tblLuSocCat (ID, SocialCat, SocialCat_Lang, ClientId, status)
SELECT code, name, hindi, ClientID, 'A' FROM mstClient CROSS JOIN entries;
UPDATE tblLuSocCat SET SocialCat = 'General', SocialCat_Lang = 'सामान्य' WHERE ClientId = 3 AND ID = 4;
UPDATE tblLuSocCat SET SocialCat = 'Others', SocialCat_Lang = 'अन्य' WHERE ClientId = 3 AND ID = 5;

-- The codes of the next three lists are unique over all clients: from 1 for client 1, 21 for 2 and 41 for 3.
WITH entries (code, name) AS (VALUES
    (1, 'Illiterate'), (2, 'Can Sign'), (3, 'Primary'), (4, 'Middle'), (5, 'High School'), (6, 'Intermediate'),
    (7, 'Graduate'))
INSERT INTO tblLuEducation (eduCode, Education, ClientId)
SELECT (ClientID - 1) * 20 + code, name, ClientID FROM mstClient CROSS JOIN entries;

WITH entries (code, name, hindi) AS (VALUES
    (1, 'Agriculture', 'खेती'), (2, 'Livestock', 'पशुपालन'), (3, 'Small Business', 'छोटा व्यवसाय'),
    (4, 'Consumption', 'घरेलू खर्च'), (5, 'Health', 'इलाज'), (6, 'Education', 'शिक्षा'), (7, 'Housing', 'मकान'),
    (8, 'Marriage', 'विवाह'), (9, 'Debt Repayment', 'पुराना कर्ज'), (10, 'Others', 'अन्य'))
INSERT INTO tblLuLoanPurpose (pur_code, purpose, purpose_local, status, ClientID)
SELECT (ClientID - 1) * 20 + code, name, hindi, 'A', ClientID FROM mstClient CROSS JOIN entries;

WITH entries (code, name, hindi, kind) AS (VALUES
    (1, 'Livelihood Project', 'आजीविका परियोजना', 'P'), (2, 'Cooperative Society', 'सहकारी समिति', 'S'),
    (3, 'Local NGO', 'स्थानीय संस्था', 'N'), (4, 'Self Promoted', 'स्वयं गठित', 'O'))
INSERT INTO tblLuPromotedBy (AgencyCode, AgencyName, AgencyName_Lang, Type, Status, ClientId)
SELECT (ClientID - 1) * 20 + code, name, hindi, kind, 'A', ClientID FROM mstClient CROSS JOIN entries;

-- Bank codes start at 9001, so that they hide no imported bank.
WITH entries (code, name, hindi) AS (VALUES
    ('9001', 'Regional Rural Bank', 'क्षेत्रीय ग्रामीण बैंक'), ('9002', 'District Cooperative Bank', 'जिला सहकारी बैंक'),
    ('9003', 'Commercial Bank', 'वाणिज्यिक बैंक'), ('9004', 'Small Finance Bank', 'लघु वित्त बैंक'))
INSERT INTO tblLuBank (BankCode, BankName, BankName_Lang, BankType, ClientId)
SELECT code, name, hindi, 'B', ClientID FROM mstClient CROSS JOIN entries;

-- Lists that all clients share.

INSERT INTO Tbl_MstBank_Branch (BankCode, BranchCode, BranchName) VALUES
    ('9001', '9001', 'Main Branch'), ('9002', '9002', 'Main Branch'), ('9003', '9003', 'Main Branch'),
    ('9004', '9004', 'Main Branch');

INSERT INTO tblMstActivities (Activity_code, Activity_Description) VALUES
    (1, 'Agriculture'), (2, 'Dairy'), (3, 'Goat Rearing'), (4, 'Poultry'), (5, 'Fishery'), (6, 'Vegetable Growing'),
    (7, 'Forest Produce'), (8, 'Handicraft'), (9, 'Tailoring'), (10, 'Petty Trade'), (11, 'Savings and Credit'),
    (12, 'Others');

INSERT INTO tblLuCategory (CategoryCode, Category)
VALUES (1, 'Farm'), (2, 'Livestock'), (3, 'Manufacturing'), (4, 'Trade'), (5, 'Services'), (6, 'Others');

INSERT INTO tblLuSector (SectorCode, Sector) VALUES
    (1, 'Health'), (2, 'Education'), (3, 'Water and Sanitation'), (4, 'Nutrition'), (5, 'Employment'), (6, 'Housing'),
    (7, 'Others');

INSERT INTO tblLuMaritalStatus (MaritalCode, MaritalStatus)
VALUES (1, 'Married'), (2, 'Unmarried'), (3, 'Widowed'), (4, 'Separated'), (5, 'Divorced');

INSERT INTO tblLuOccupation (OccupationCode, OccupationName) VALUES
    (1, 'Farming'), (2, 'Farm Labour'), (3, 'Other Labour'), (4, 'Animal Husbandry'), (5, 'Small Business'),
    (6, 'Artisan'), (7, 'Service'), (8, 'Homemaker'), (9, 'Others');

INSERT INTO tblLuAssociation (AssociationCode, Association)
VALUES (1, 'None'), (2, 'Village Organisation'), (3, 'Cluster Federation'), (4, 'Producer Group');

INSERT INTO tblLuFundAgency (AgencyCode, AgencyName, AgencyName_Lang, status) VALUES
    ('1', 'Livelihood Mission', 'आजीविका मिशन', 'A'), ('2', 'Bank', 'बैंक', 'A'),
    ('3', 'Village Organisation', 'ग्राम संगठन', 'A'), ('4', 'NGO', 'संस्था', 'A');

INSERT INTO tblMstfunding (FundCode, FundingName) SELECT AgencyCode, AgencyName FROM tblLuFundAgency;

INSERT INTO tblLuSource (SourceCode, SourceName, SourceName_Lang, status) VALUES
    (1, 'Own Funds', 'समूह कोष', 'A'), (2, 'Bank', 'बैंक', 'A'), (3, 'Federation', 'संघ', 'A'),
    (4, 'Revolving Fund', 'चक्रीय कोष', 'A');

INSERT INTO tblLuLoan (LoanCode, LoanName) VALUES (1, 'Term Loan'), (2, 'Cash Credit'), (3, 'Emergency Loan');
