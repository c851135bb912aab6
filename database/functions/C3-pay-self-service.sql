-- An employee's confirmation of his pay statement (the 급여확정 of the personal pay inquiry QDI350):
-- CHECK_YN 'Y' and the time on the statement of a pay month and kind, once. An employee confirms his
-- own, whose pay the screen opened for him behind his pay password (given in the session,
-- insa_session_pay_unlocked); the HR department's users of the
-- screen confirm anyone's. His role writes nothing else of the pay results, so the server makes the
-- change (a security definer) on the screen's conditions. Returns the statements confirmed (0: none,
-- or confirmed before). The audit columns name the signed-in role's employee, or `p_by` for a role
-- that is no user's (a login shared by the workstations), and the workstation's address `p_ip`.
CREATE OR REPLACE FUNCTION insa_confirm_pay_statement(p_pay_ym text, p_pay_code text, p_emp text, p_by text,
                                                      p_ip text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  stamp text := to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS');
  hr boolean;
  n integer;
BEGIN
  IF me IS NOT NULL THEN
    IF NOT ('QDI350' = ANY (insa_rights_programs(me))) THEN
      RAISE EXCEPTION 'ORA-20981: 개인별급여조회(QDI350) 화면 권한이 없어 급여를 확정할 수 없습니다';
    END IF;
    hr := pg_has_role(session_user, insa_group_role('hr'), 'MEMBER');
    IF p_emp IS DISTINCT FROM me AND NOT hr THEN
      RAISE EXCEPTION 'ORA-20981: 본인의 급여만 확정할 수 있습니다(%)', p_emp;
    END IF;
    IF NOT hr AND NOT insa_session_pay_unlocked() THEN
      RAISE EXCEPTION 'ORA-20981: 급여 비밀번호를 확인한 뒤에 급여를 확정할 수 있습니다(%)', p_emp;
    END IF;
    -- Only a statement the screen lists: a pay of a total above zero and a code below '70', to one
    -- outside HR only from its opening day (ITEM1 days of the pay code before the pay date) on.
    IF NOT EXISTS (SELECT 1 FROM QD110MS A
                    WHERE A.PAY_YM = p_pay_ym AND A.PAY_CODE = p_pay_code AND A.EMP_NO = p_emp
                      AND A.PAY_ALLW_TOT_AMT > 0 AND A.PAY_CODE < '70'
                      AND (hr OR add_days(A.PAY_DATE, -(SELECT to_num(Z.ITEM1) FROM ZX010MS Z
                                                         WHERE Z.HEAD = 'Q047' AND Z.DETAIL = A.PAY_CODE))
                                 <= insa_today())) THEN
      RAISE EXCEPTION 'ORA-20981: 조회되지 않는 급여는 확정할 수 없습니다(%, %)', p_pay_ym, p_pay_code;
    END IF;
  END IF;
  UPDATE QD110MS SET CHECK_YN = 'Y', CHECK_DATE = stamp, U_EMP_NO = left(COALESCE(me, p_by), 8), U_DATE = stamp,
                     U_IP = left(p_ip, 40)
   WHERE PAY_YM = p_pay_ym AND PAY_CODE = p_pay_code AND EMP_NO = p_emp AND COALESCE(CHECK_YN, 'N') <> 'Y';
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

-- The pay password (QD040MS.PAY_PW) is set by the pay base screen QDI090 alone (a first one, or a new
-- one after the employee forgot his): its column is QDI090's alone in the list of row writers
-- (insa_row_writes); the employee changes his own through insa_change_pay_password, which checks
-- the current one and runs as the tables' owner. The guard it once had of its own is gone.
DROP FUNCTION IF EXISTS insa_pay_password_guard() CASCADE;

-- The paid-out annual leave days of an employee: the remarks (ALLW_REM, days) of his allowance lines
-- of the pay month and allowance that the information value 41 names ('year,pay month,allowance',
-- default '2025,202502,C002'), which the monthly plan (QBI020) subtracts from his remaining annual
-- leave of that year (procs::attendance::plan annualLeaveBalance). A user's role reads the pay lines
-- of no one but himself, and his own only after his pay password, which the plan does not ask; the
-- function gives the days alone, no amount, of the user himself, and of the employees his posts
-- cover in the plan's month (insa_session_covers_month, as he reads their leave balances) while his
-- rights hold the plan. HR, the pay group and the roles that are no user's read them all.
CREATE OR REPLACE FUNCTION insa_paid_out_leave_days(emp text, month text)
RETURNS TABLE (emp_no text, pay_ym text, allw_code text, allw_rem text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  setting text[] := string_to_array(COALESCE(NULLIF(btrim((SELECT MAX(I.INFO_VALUE) FROM QJ050MS I
                                                           WHERE I.INFO_CODE = '41')), ''),
                                             '2025,202502,C002'), ',');
BEGIN
  IF me IS NOT NULL AND emp IS DISTINCT FROM me
     AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
     AND NOT pg_has_role(session_user, insa_group_role('pay'), 'MEMBER')
     AND NOT (insa_session_holds('{QBI020}') AND COALESCE(insa_session_covers_month(emp, month), false)) THEN
    RETURN;
  END IF;
  RETURN QUERY
    SELECT L.EMP_NO::text, L.PAY_YM::text, L.ALLW_CODE::text, L.ALLW_REM::text
      FROM QD111DT L
     WHERE L.EMP_NO = emp AND L.PAY_YM = btrim(setting[2]) AND L.ALLW_CODE = btrim(setting[3]);
END
$$;
