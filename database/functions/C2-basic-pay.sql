-- Whether the signed-in user learns the pay figures of an employee on a day ('YYYY-MM-DD') on
-- screens of his rights among `programs` (those that show the figure): every one for the pay group
-- (HR among it) and the roles that are no user's; else his own, and those of the employees in
-- service on the day whose department he approves at the team or the division level (the approver
-- of their overtime and attendance) both on the day and today. A former approver learns nothing
-- more of a leaver of his departments, neither of the day he approved him nor of today, a new
-- approver nothing of the days before his people were his, and nobody a figure of a day after the
-- employee left. Read by insa_basic_pay and insa_fixed_allowances.
DROP FUNCTION IF EXISTS insa_session_sees_pay(text, text);
CREATE OR REPLACE FUNCTION insa_session_sees_pay(emp text, as_of text, programs text[]) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  today text := insa_today();
  path text;
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('pay'), 'MEMBER') THEN
    RETURN true;
  END IF;
  IF NOT insa_session_holds(programs) THEN
    RETURN false;
  END IF;
  IF emp = me THEN
    RETURN true;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = emp
                    AND COALESCE(NULLIF(btrim(E.EMP_RET_DATE), ''), '9999-99-99') >= as_of) THEN
    RETURN false;
  END IF;
  FOREACH path IN ARRAY ARRAY[insa_row_dept_path(emp, as_of), insa_row_dept_path(emp, today)] LOOP
    IF NOT (insa_session_approves('team', path) OR insa_session_approves('division', path)) THEN
      RETURN false;
    END IF;
  END LOOP;
  RETURN true;
END
$$;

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
-- itself): a user's role learns it, while his rights hold one of those screens, of himself and of
-- the employees in service whose department he approves on the day and today
-- (insa_session_sees_pay: the approver of their overtime and attendance), and
-- NULL of everyone else; the pay group (HR among it) and the roles
-- that are no user's learn every one. The posts alone (insa_session_covers) would tell every
-- employee his colleagues' pay, and an attendance keeper his section's.
-- (PL/pgSQL, since the functions are made before the tables of a new database.)
CREATE OR REPLACE FUNCTION insa_basic_pay(emp text, as_of text, cls text DEFAULT NULL) RETURNS numeric
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF emp IS NULL OR as_of IS NULL THEN
    RETURN NULL;
  END IF;
  IF NOT insa_session_sees_pay(emp, as_of, '{QAS130,QAS190,QBI070,QBI100,QBS090,QBS110,QEI010,QEI030,QEI040,'
                                             'QES060,QES070,QES090,QII150,QIS154}') THEN
    RETURN NULL;
  END IF;
  IF cls IS NOT NULL AND NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = emp AND E.EMP_CLS_CODE = cls)
     AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = emp AND H.ANN_CLS_CODE = cls) THEN
    RETURN NULL;
  END IF;
  RETURN insa_salary_table_pay(emp, as_of, cls);
END
$$;

-- The salary table's amount behind insa_basic_pay, whoever asks: with the rights of its caller
-- (a user's role reads no salary table), for the server's functions that answer more than the
-- user's pay figures on their own conditions (insa_point_day_value).
CREATE OR REPLACE FUNCTION insa_salary_table_pay(emp text, as_of text, cls text DEFAULT NULL) RETURNS numeric
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  amount numeric;
BEGIN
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

-- The fixed allowances (QD041DT ALLW_CODE) the expected overtime pay sums into its wage bases
-- (the codes of insa::overtime::OtPayBaseSQL and OtNormWageSQL together): the basic pay and the
-- allowances that count towards the ordinary wage.
CREATE OR REPLACE FUNCTION insa_overtime_allowance_codes() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY['A001', 'B001', 'B002', 'B003', 'B004', 'B005', 'B006', 'B008', 'B010', 'B013', 'B016', 'B017',
               'B018', 'B019']
$$;

-- The regular pay's fixed allowances (QD041DT, pay code '01') of the codes given in force on the day
-- (begun on or before it, not ended before it), of the employees whose pay figures the signed-in
-- user learns on the day by those screens (insa_session_sees_pay): the expected overtime pay beside
-- the overtime approvals and the monthly totals (QBI070, QBS110) build the wage base of an approver's people from them, as the
-- pay run does. Rows of other days are not answered (a past day of a former member told his current
-- amounts); the table itself stays the pay group's and each employee's own. A user outside the HR
-- and pay groups is answered only the codes the overtime pay sums (insa_overtime_allowance_codes):
-- a flat allowance no overtime screen adds up stays his members' own.
CREATE OR REPLACE FUNCTION insa_fixed_allowances(codes text[], as_of text)
RETURNS TABLE (emp_no text, allw_code text, palw_amt numeric, palw_bgn_date text, palw_end_date text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  RETURN QUERY
    WITH kept AS (
      SELECT F.EMP_NO, F.ALLW_CODE, F.PALW_AMT, F.PALW_BGN_DATE, F.PALW_END_DATE FROM QD041DT F
       WHERE F.PAY_CODE = '01' AND F.ALLW_CODE = ANY (codes) AND F.PALW_BGN_DATE <= as_of
         AND (F.ALLW_CODE = ANY (insa_overtime_allowance_codes()) OR insa_session_emp_no() IS NULL
              OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
              OR pg_has_role(session_user, insa_group_role('pay'), 'MEMBER'))
         AND (F.PALW_END_DATE IS NULL OR F.PALW_END_DATE >= as_of)),
    seen AS (
      SELECT P.EMP_NO AS who FROM (SELECT DISTINCT K.EMP_NO FROM kept K) P
       WHERE insa_session_sees_pay(P.EMP_NO, as_of, '{QBI070,QBS110}'))
    SELECT R.EMP_NO::text, R.ALLW_CODE::text, R.PALW_AMT::numeric, R.PALW_BGN_DATE::text, R.PALW_END_DATE::text
      FROM kept R JOIN seen ON seen.who = R.EMP_NO;
END
$$;
