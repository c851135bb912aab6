-- The basic pay of an employee on a day ('YYYY-MM-DD'): the amount of the salary table (QD010MS)
-- for his class (the master's EMP_CLS_CODE, or `cls` where the caller names the class of one of
-- his confirmed orders, such as his hiring) and his step on the day (his QD050MS row with the
-- latest PSCL_BGN_DATE on or before the day, else the master's EMP_SAL_CLS_CODE), in the table's
-- latest version for that class and step begun on or before the day; NULL without one, and for a
-- class that is none of his (so that no caller reads the table by his own row).
-- The salary table is the pay and HR groups' and the step is closed to every other user
-- (insa_table_rules, insa_open_column), since class, step and table together give anyone's basic
-- pay. The screens that show a figure built on it to other users (the expected overtime pay beside
-- the overtime approvals, the leave balances, the point values, the staff lists) read it here
-- (procs::payroll::basicPaySql; on SQLite, which has no roles, the statement reads the same rules
-- itself): a user's role learns it of himself and of the employees whose department on the day he
-- approves (insa_session_approves at the team or the division level: the approver of their
-- overtime and attendance), and NULL of everyone else; the pay group (HR among it) and the roles
-- that are no user's learn every one. The posts alone (insa_session_covers) would tell every
-- employee his colleagues' pay, and an attendance keeper his section's.
-- (PL/pgSQL, since the functions are made before the tables of a new database.)
CREATE OR REPLACE FUNCTION insa_basic_pay(emp text, as_of text, cls text DEFAULT NULL) RETURNS numeric
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  path text;
  amount numeric;
BEGIN
  IF emp IS NULL OR as_of IS NULL THEN
    RETURN NULL;
  END IF;
  IF me IS NOT NULL AND emp <> me AND NOT pg_has_role(session_user, insa_group_role('pay'), 'MEMBER') THEN
    path := insa_row_dept_path(emp, as_of);
    IF NOT (insa_session_approves('team', path) OR insa_session_approves('division', path)) THEN
      RETURN NULL;
    END IF;
  END IF;
  IF cls IS NOT NULL AND NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = emp AND E.EMP_CLS_CODE = cls)
     AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = emp AND H.ANN_CLS_CODE = cls) THEN
    RETURN NULL;
  END IF;
  SELECT S.SCLS_BASIC_AMT INTO amount
    FROM QA010MS E
    JOIN QD010MS S ON S.SCLS_EMP_CLS_CODE = COALESCE(cls, E.EMP_CLS_CODE)
     AND S.SCLS_SAL_CLS_CODE = COALESCE((SELECT P.PSCL_SAL_CLS_CODE FROM QD050MS P
                                          WHERE P.EMP_NO = E.EMP_NO AND P.PSCL_BGN_DATE <= as_of
                                          ORDER BY P.PSCL_BGN_DATE DESC LIMIT 1), E.EMP_SAL_CLS_CODE)
     AND S.SCLS_BGN_DATE = (SELECT MAX(S2.SCLS_BGN_DATE) FROM QD010MS S2
                             WHERE S2.SCLS_EMP_CLS_CODE = S.SCLS_EMP_CLS_CODE
                               AND S2.SCLS_SAL_CLS_CODE = S.SCLS_SAL_CLS_CODE AND S2.SCLS_BGN_DATE <= as_of)
   WHERE E.EMP_NO = emp;
  RETURN amount;
END
$$;
