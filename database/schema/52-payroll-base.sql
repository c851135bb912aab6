-- Every employee has a pay base row: the employee master's save of a new employee adds one in
-- the same transaction; employees entered before that get theirs here, with the flags 'N', the
-- 100 % withholding level and the rest empty.
INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_WOMN_YN, PAY_SPEC_PRT_YN, PAY_RET_CALC_YN, PAY_CEXP_DEDU_YN,
    PAY_HINS_YN, PAY_HINS_REDUCE_YN, PAY_EINS_YN, PAY_TAX_RATE)
SELECT E.EMP_NO, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', '1'
  FROM QA010MS E
 WHERE NOT EXISTS (SELECT 1 FROM QD040MS P WHERE P.EMP_NO = E.EMP_NO);
