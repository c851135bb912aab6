-- The personal salary-step history of the demo company: each employee holds the step of the
-- master row (every order of the demo company carries that step) from the first personnel order
-- with it, or from the entry date without one. The payroll screens name the step valid at a date
-- from these rows; the pay run reads them only for a basic pay left at 0, which no demo pay base
-- has, so the demo's pay amounts stay as they are.
INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE, U_EMP_NO, U_DATE, U_IP)
SELECT A.EMP_NO,
       COALESCE((SELECT MIN(H.ANN_DATE) FROM QA140HS H
                  WHERE H.EMP_NO = A.EMP_NO AND H.ANN_SAL_CLS_CODE = A.EMP_SAL_CLS_CODE), A.EMP_ENT_DATE),
       A.EMP_SAL_CLS_CODE, '10000001', '2025-12-20 09:00:00', '127.0.0.1'
  FROM QA010MS A
 WHERE A.EMP_SAL_CLS_CODE IS NOT NULL AND A.EMP_ENT_DATE IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM QD050MS S WHERE S.EMP_NO = A.EMP_NO);
