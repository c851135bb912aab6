-- The demo SMS database: one address group of the administrator with three members, as the
-- applicant SMS screen stores them.
INSERT INTO MOKCHA (M_NAME, M_ID) VALUES ('신입교육 안내', '10000001');
INSERT INTO MLIST (LIST_NUM, M_NAME, M_ID, LIST_NAME, LIST_PCS) VALUES
    (1, '신입교육 안내', '10000001', '김교육', '010-7000-0001'),
    (2, '신입교육 안내', '10000001', '이교육', '010-7000-0002'),
    (3, '신입교육 안내', '10000001', '박교육', '010-7000-0003');
-- @sqlite
UPDATE S_MLIST_NUM SET LAST_VALUE = 3;
-- @postgres
SELECT setval('S_MLIST_NUM', 3);
