-- The demo resort belongs to a group: the chart's root '0000' is the group (an upper level) and
-- the resort an upper level under it, so that the divisions stand on the third level and the
-- teams on the fourth, where the lists read a team's name from the department path.
UPDATE QA150MS SET DEPT_NAME = '하린그룹' WHERE DEPT_CODE = '0000';
UPDATE QA160MS SET AFF_DEPT_NAME = '하린그룹', DEPT_TYPE = '0' WHERE AFF_DEPT_CODE = '0000';

INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN, U_EMP_NO, U_DATE, U_IP) VALUES
    ('0100', '하린리조트', 'Y', '10000001', '2024-12-31 09:00:00', '127.0.0.1');

INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN, U_EMP_NO, U_DATE, U_IP) VALUES
    ('0100', '하린리조트', '0100', '0', 'Y', 'Y', '10000001', '2024-12-31 09:00:00', '127.0.0.1');

UPDATE QA170DT SET UP_AFF_DEPT_CODE = '0100' WHERE UP_AFF_DEPT_CODE = '0000';

INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD, U_EMP_NO, U_DATE, U_IP)
SELECT BGN_DATE, '0100', '0000', 1, '10000001', '2024-12-31 09:00:00', '127.0.0.1' FROM QA170MS;
