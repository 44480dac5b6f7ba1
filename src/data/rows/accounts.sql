-- The chart of accounts of a new workarea. A row with a Type is offered in the other-transactions dialog:
-- OR and OP are cash in and out, OD and OW are deposits into and withdrawals from the bank.

-- The heads. One without a Type takes its amount from the meeting tables, and its sub-heads are not added to it.
INSERT INTO Ac_SubHead (UID, Head, SubHead, Description, Type) VALUES
    (101, 1111, '00', 'Reserves', 'OD'),
    (102, 1113, '00', 'Compulsory Savings', ''),
    (103, 1114, '00', 'Voluntary Savings', ''),
    (104, 1115, '00', 'Loans from Bank', ''),
    (105, 1116, '00', 'Borrowings From Others', 'OD'),
    (106, 1131, '00', 'Interest payable on Borrowings', ''),
    (107, 1141, '00', 'Grants and Funds', 'OD'),
    (108, 2111, '00', 'Loans to Members', ''),
    (109, 2114, '00', 'Principal Repayment Bank', ''),
    (110, 2311, '00', 'Investments', 'OW'),
    (111, 2511, '00', 'Cash in Hand', ''),
    (112, 2512, '00', 'Cash at Bank', ''),
    (113, 2610, '00', 'Cash Bank transit account', ''),
    (114, 3111, '00', 'Interest from Loans', 'OR'),
    (115, 3119, '00', 'Interest from Bank', 'OR'),
    (116, 3211, '00', 'Fees', 'OR'),
    (117, 3212, '00', 'Penalty, Fine', ''),
    (118, 3219, '00', 'Other Collections', 'OR'),
    (119, 4111, '00', 'Interest Paid on Borrowings', ''),
    (120, 4112, '00', 'Running Expenses', 'OP'),
    (121, 4211, '00', 'Bank Charges', 'OP'),
    (122, 4219, '00', 'Social Expenses', 'OP');

-- The head list of the opening trial balance. It gives some codes another meaning, and renames texts that it knows.
-- Its 1114 is not offered: the closing trial balance could only show it among the members' voluntary savings.
INSERT INTO Ac_SubHead (UID, Head, SubHead, Description, Type) VALUES
    (131, 1112, '0', 'Savings of Members', ''),
    (132, 1113, '0', 'Loan Received from Bank', ''),
    (133, 1114, '0', 'Receipt from VO_CIF', ''),
    (134, 2512, '0', 'Shares and Fixed Deposits', ''),
    (135, 3111, '0', 'Interest Earned Earlier', 'OR'),
    (136, 3119, '0', 'Other Interest', 'OR'),
    (137, 3211, '0', 'Membership Fee', 'OR'),
    (138, 4112, '0', 'Stationary, Stamp etc ', ''),
    (139, 4211, '0', 'Other Contribution for Social Cause', '');

-- The sub-heads that the program knows by their UID.
INSERT INTO Ac_SubHead (UID, Head, SubHead, Description, Type) VALUES
    (1,  1111, '01', 'Reserve Fund', 'OR'),
    (2,  1141, '01', 'Revolving Fund', 'OR'),
    (25, 1141, '02', 'Revolving Fund', 'OD'),
    (10, 2311, '01', 'Share Capital Paid', 'OP'),
    (63, 2311, '02', 'Fixed Deposit', 'OW'),
    (56, 2512, '01', 'Cash Deposited in Bank', 'OD'),
    (30, 2512, '02', 'Cash Withdrawn from Bank', 'OW'),
    (29, 2512, '03', 'Cash Sent to Bank', ''),
    (58, 2512, '04', 'Cash Brought from Bank', ''),
    (31, 2512, '05', 'Transfer between Accounts', ''),
    (23, 3119, '01', 'Interest from Bank', 'OD'),
    (22, 3219, '01', 'Donation Received', 'OR'),
    (88, 3219, '02', 'Income from Group Activity', 'OR'),
    (92, 3219, '03', 'Other Income', 'OD'),
    (68, 4112, '01', 'Wages', 'OP'),
    (73, 4112, '02', 'Travel and Stationery', 'OP'),
    (90, 4211, '01', 'Bank Charges', 'OW'),
    (9,  4219, '01', 'Contribution for Social Cause', 'OP'),
    (69, 4219, '02', 'Contribution for Social Cause', 'OW');

-- Ordinary sub-heads. The group-loan tables already carry a bank loan, so its way through the account
-- stands under a head without a Type and is not counted a second time.
INSERT INTO Ac_SubHead (UID, Head, SubHead, Description, Type) VALUES
    (141, 1115, '01', 'Bank Loan Credited', 'OD'),
    (142, 1115, '02', 'Bank Loan Repaid', 'OW'),
    (143, 1116, '01', 'Borrowed from Federation', 'OD'),
    (144, 2311, '03', 'Equipment Bought', 'OW'),
    (145, 3211, '01', 'Passbook Fee', 'OR'),
    (146, 4112, '03', 'Meeting Expenses', 'OP'),
    (147, 1116, '02', 'Borrowed from Federation', 'OR');

UPDATE Ac_SubHead SET Original = 1, sequence = CAST(SubHead AS INTEGER);

-- Liabilities (1...) and income (3...) are credit heads. Only a head with a Type takes new sub-heads.
INSERT INTO actab (ac_code, ac_name, Dorc, Original, Type)
SELECT Head, Description, CASE WHEN Head / 1000 IN (1, 3) THEN 'C' ELSE 'D' END, Type = '', Type
FROM Ac_SubHead
WHERE SubHead = '00'
ORDER BY Head;
