-- The demo chart's first version begins on the demo company's earliest personnel order instead
-- of 2020-01-01, so that every order finds its department in the chart valid at its date.
-- The tree rows refer to the version, so it is copied under the new date and the old one removed.
-- Written by scripts/dev/gen-demo-company.py.
INSERT INTO QA170MS (BGN_DATE, END_DATE, U_EMP_NO, U_DATE, U_IP)
SELECT '2010-01-01', END_DATE, U_EMP_NO, U_DATE, U_IP FROM QA170MS WHERE BGN_DATE = '2020-01-01';

INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD, U_EMP_NO, U_DATE, U_IP)
SELECT '2010-01-01', AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD, U_EMP_NO, U_DATE, U_IP FROM QA170DT WHERE BGN_DATE = '2020-01-01';

DELETE FROM QA170DT WHERE BGN_DATE = '2020-01-01';
DELETE FROM QA170MS WHERE BGN_DATE = '2020-01-01';
