-- The employees' pay results on a shared server (QD110MS, their allowance and deduction lines
-- QD111DT, QD112DT). The pay run (QDI140, database/procs/payroll/PayRun.cpp) computes them in the
-- pay clerk's program and writes them as his own role: the server cannot compute them again, and
-- the amounts are the run's. What it holds is what the run writes whole: a result row of an
-- employee the run pays in the run's month (a leaver's settlement only of an employee who left in
-- it, QDI210), dated and flagged as the run dates and flags it; its totals the sums of its lines
-- and their difference, when the transaction ends (the run writes the rows before their lines);
-- and of the screens' own changes only theirs: the accounting department (QDI220), the leaver's
-- accumulated-rest flag (QDI210). A result and its lines are removed whole (the lines' keys,
-- B0-statement-keys.sql; a line alone leaves its totals unlike). The employee's confirmation of his
-- statement (insa_confirm_pay_statement) writes as the tables' owner and passes, as do the roles
-- that are no user's. Judged once per statement, from its transition tables: the run writes a
-- month of 10,000 results and half a million lines at a time.

-- (The results' notes of their own before, now those of every guard: insa_own_note, insa_note_due.)
DROP FUNCTION IF EXISTS insa_pay_results_note();
DROP FUNCTION IF EXISTS insa_pay_results_judged() CASCADE;

-- Notes that a statement of a user's transaction touched pay results, which it adds itself to the
-- session's note of them (pg_temp.insa_pay_results_touched: the stamp of the transaction, the pay
-- month, pay code and employee, from its transition tables), and asks once a transaction for the
-- judgement of their totals when the transaction ends (insa_pay_results_judged, insa_note_due: one
-- event a transaction, whatever its size). Refused where the notes cannot be the owner's.
CREATE OR REPLACE FUNCTION insa_pay_results_due() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT insa_note_due('insa_pay_results_touched', 'insa_pay_results_judged') THEN
    RAISE EXCEPTION 'ORA-20985: 급상여 결과(QD110MS, QD111DT, QD112DT)를 확인할 수 없어 저장하지 않습니다(pg_temp.insa_pay_results_touched)';
  END IF;
END
$$;

-- When a user's transaction (its stamp xact) that wrote pay results or lines ends: every result it
-- touched that is still there carries the totals of its lines, PAY_ALLW_TOT_AMT the sum of its
-- allowance lines (QD111DT), PAY_DEDU_TOT_AMT that of its deduction lines (QD112DT), PAY_REAL_AMT
-- the first less the second, as the run sums them (PayCalc: every line counts, the annual-leave
-- lines of a leaver too). The note is emptied, so that a later statement of the transaction asks
-- again.
CREATE OR REPLACE FUNCTION insa_pay_results_judged(xact text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  refusal text;
BEGIN
  WITH k AS MATERIALIZED (SELECT DISTINCT t.pay_ym, t.pay_code, t.emp_no FROM pg_temp.insa_pay_results_touched t
                           WHERE t.stamp = xact)
  SELECT format('[%s-%s] %s 급상여 결과의 지급총액(PAY_ALLW_TOT_AMT)은 지급 항목(QD111DT)의 합, 공제총액(PAY_DEDU_TOT_AMT)은'
                ' 공제 항목(QD112DT)의 합, 실지급액(PAY_REAL_AMT)은 그 차이로만 저장됩니다(사원 %s: 지급 %s/%s, 공제 %s/%s, 실지급 %s)',
                left(h.PAY_YM, 4), substr(h.PAY_YM, 5, 2), h.PAY_CODE, h.EMP_NO, COALESCE(h.PAY_ALLW_TOT_AMT::text, 'NULL'),
                COALESCE(a.amount, 0), COALESCE(h.PAY_DEDU_TOT_AMT::text, 'NULL'), COALESCE(d.amount, 0),
                COALESCE(h.PAY_REAL_AMT::text, 'NULL'))
    INTO refusal
    FROM k JOIN QD110MS h ON h.PAY_YM = k.pay_ym AND h.PAY_CODE = k.pay_code AND h.EMP_NO = k.emp_no
    LEFT JOIN LATERAL (SELECT sum(L.ALLW_AMT) AS amount FROM QD111DT L
                        WHERE L.PAY_YM = k.pay_ym AND L.PAY_CODE = k.pay_code AND L.EMP_NO = k.emp_no) a ON true
    LEFT JOIN LATERAL (SELECT sum(L.DEDU_AMT) AS amount FROM QD112DT L
                        WHERE L.PAY_YM = k.pay_ym AND L.PAY_CODE = k.pay_code AND L.EMP_NO = k.emp_no) d ON true
   WHERE h.PAY_ALLW_TOT_AMT IS DISTINCT FROM COALESCE(a.amount, 0)
      OR h.PAY_DEDU_TOT_AMT IS DISTINCT FROM COALESCE(d.amount, 0)
      OR h.PAY_REAL_AMT IS DISTINCT FROM h.PAY_ALLW_TOT_AMT - h.PAY_DEDU_TOT_AMT
   ORDER BY h.PAY_YM, h.PAY_CODE, h.EMP_NO LIMIT 1;
  DELETE FROM pg_temp.insa_pay_results_touched t WHERE t.stamp = xact;
  IF refusal IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %', refusal;
  END IF;
END
$$;

-- A user's statement that added or changed pay results (QD110MS), from its transition tables
-- (insa_new, and insa_old of an update, paired by the key). A row changed in the accounting
-- department alone (QDI220, never to none) or in the leaver's accumulated-rest flag alone (QDI210:
-- to 'Y', of a leaver's settlement) passes; any other row added or changed is one the run writes:
--   - of a run of the regular pay, a bonus ('01' to '10', of QD100MS) or a retroactive one ('7t',
--     '8t', '9t' of the run 't' it recomputes), its key kept;
--   - a leaver's settlement (PAY_RCAL_YN 'Y'): of the regular pay, of an employee who left in the
--     run's month (insa_work_month of his leaving day), dated that day, from a run row ('N') or as
--     it was; a run row ('N'): dated the run's pay date, of an employee the run pays - in service
--     through the end of the pay period ('01', insa_work_month_end), on the pay date (a bonus), to
--     the day after the retroactive dates ('03'), paid by the run recomputed (a retroactive run);
--   - its leave flags 'N' (but a leaver's PAY_YEAR_YN) and the confirmation cleared (CHECK_YN,
--     CHECK_DATE: the employee's own, insa_confirm_pay_statement).
-- Such a row is noted for its totals (insa_pay_results_due).
CREATE OR REPLACE FUNCTION insa_pay_results_statement() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  pairs text := CASE TG_OP WHEN 'INSERT' THEN 'insa_new n LEFT JOIN insa_new o ON false'
                ELSE 'insa_new n LEFT JOIN insa_old o ON o.pay_ym = n.pay_ym AND o.pay_code = n.pay_code AND o.emp_no = n.emp_no' END;
  refusal text;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM insa_pay_results_due();
  EXECUTE format($q$
    WITH p AS MATERIALIZED (
      SELECT n.*, o.emp_no AS old_emp, o.pay_rcal_yn AS old_rcal, o.pay_acc_dept_code AS old_dept,
             -- the screens' single changes: 1 the accounting department, 2 the accumulated-rest flag
             CASE WHEN o.emp_no IS NULL THEN 0
                  WHEN ROW(n.pay_date, n.pay_rcal_yn, n.pay_year_yn, n.pay_except_yn, n.pay_norm_amt, n.pay_allw_tot_amt,
                           n.pay_dedu_tot_amt, n.pay_real_amt, n.check_yn, n.check_date)
                       IS NOT DISTINCT FROM
                       ROW(o.pay_date, o.pay_rcal_yn, o.pay_year_yn, o.pay_except_yn, o.pay_norm_amt, o.pay_allw_tot_amt,
                           o.pay_dedu_tot_amt, o.pay_real_amt, o.check_yn, o.check_date)
                  THEN CASE WHEN n.pay_c003_yn IS NOT DISTINCT FROM o.pay_c003_yn THEN 1
                            WHEN n.pay_acc_dept_code IS NOT DISTINCT FROM o.pay_acc_dept_code THEN 2 ELSE 0 END
                  ELSE 0 END AS single
        FROM %s),
    runs AS MATERIALIZED (
      SELECT r.pay_ym, r.pay_code, h.PAY_DATE AS run_date, h.PAY_RETR_END_DATE AS retro_end,
             insa_work_month_end(r.pay_ym) AS period_end
        FROM (SELECT DISTINCT p.pay_ym, p.pay_code FROM p WHERE p.single = 0) r
        LEFT JOIN QD100MS h ON h.PAY_YM = r.pay_ym AND h.PAY_CODE = r.pay_code),
    noted AS (INSERT INTO pg_temp.insa_pay_results_touched
              SELECT pg_current_xact_id()::text, p.pay_ym, p.pay_code, p.emp_no FROM p WHERE p.single = 0)
    SELECT x.refusal FROM (
              SELECT CASE
                WHEN $1 AND p.old_emp IS NULL THEN
                  format('급상여 결과의 급여년월, 급상여구분, 사원번호(PAY_YM, PAY_CODE, EMP_NO)는 바뀌지 않습니다(사원 %%s)', p.emp_no)
                WHEN p.single = 1 THEN
                  CASE WHEN p.pay_acc_dept_code IS DISTINCT FROM p.old_dept AND NULLIF(btrim(p.pay_acc_dept_code), '') IS NULL
                       THEN '회계부서는 반드시 입력하세요' END
                WHEN p.single = 2 THEN
                  CASE WHEN p.pay_c003_yn IS DISTINCT FROM 'Y' OR p.pay_rcal_yn IS DISTINCT FROM 'Y' OR p.pay_code <> '01'
                       THEN format('적치휴무 반영(PAY_C003_YN)은 %%s 화면에서 퇴직정산 자료에만 Y로 저장됩니다(사원 %%s)',
                                   insa_program_names('{QDI210}'), p.emp_no) END
                WHEN COALESCE(p.pay_except_yn, 'N') <> 'N' OR COALESCE(p.pay_c003_yn, 'N') <> 'N'
                     OR COALESCE(p.check_yn, 'N') <> 'N' OR p.check_date IS NOT NULL
                     OR (COALESCE(p.pay_year_yn, 'N') <> 'N' AND (p.pay_rcal_yn IS DISTINCT FROM 'Y' OR p.pay_year_yn <> 'Y')) THEN
                  format('급상여 결과는 %%s 화면의 정산이 적치휴무 반영, 예외, 확인 여부(PAY_C003_YN, PAY_EXCEPT_YN, CHECK_YN, CHECK_DATE)를'
                         ' 비워 저장합니다(사원 %%s)', insa_program_names('{QDI140}'), p.emp_no)
                WHEN p.pay_rcal_yn = 'Y' THEN
                  CASE WHEN p.pay_code <> '01' OR (p.old_rcal IS NOT NULL AND p.old_rcal NOT IN ('N', 'Y'))
                            OR e.EMP_RET_DATE IS NULL OR p.pay_date IS DISTINCT FROM e.EMP_RET_DATE
                            OR insa_work_month(e.EMP_RET_DATE) IS DISTINCT FROM p.pay_ym
                       THEN format('사원번호 : [%%s] 퇴직일자(%%s)가 급여년월(%%s)과 맞지 않습니다.', p.emp_no,
                                   COALESCE(e.EMP_RET_DATE, ''), left(p.pay_ym, 4) || '-' || substr(p.pay_ym, 5, 2)) END
                WHEN p.pay_rcal_yn IS DISTINCT FROM 'N' OR (p.old_rcal IS NOT NULL AND p.old_rcal <> 'N') THEN
                  format('급상여 결과의 퇴직정산 여부(PAY_RCAL_YN)는 %%s 화면의 정산이 N으로, %%s 화면의 퇴직정산이 Y로 저장합니다(사원 %%s)',
                         insa_program_names('{QDI140}'), insa_program_names('{QDI210}'), p.emp_no)
                WHEN p.pay_code ~ '^[789][0-9]$' THEN
                  CASE WHEN NOT EXISTS (SELECT 1 FROM QD110MS O WHERE O.PAY_YM = p.pay_ym AND O.PAY_CODE = '0' || right(p.pay_code, 1)
                                                                   AND O.EMP_NO = p.emp_no AND O.PAY_RCAL_YN = 'N')
                       THEN format('[%%s-%%s] 소급 급상여 결과(%%s)는 %%s 화면의 소급이 그 월에 지급된 사원에게만 저장합니다(사원 %%s)',
                                   left(p.pay_ym, 4), substr(p.pay_ym, 5, 2), p.pay_code, insa_program_names('{QDI140}'),
                                   p.emp_no) END
                WHEN p.pay_code NOT IN ('01', '02', '03', '04', '05', '06', '07', '08', '09', '10')
                     OR p.pay_date IS DISTINCT FROM r.run_date THEN
                  format('[%%s-%%s] 급상여 결과의 지급일(PAY_DATE)은 %%s 화면의 정산이 급상여 자료의 지급일(%%s)로 저장합니다(사원 %%s)',
                         left(p.pay_ym, 4), substr(p.pay_ym, 5, 2), insa_program_names('{QDI140}'), COALESCE(r.run_date, ''),
                         p.emp_no)
                WHEN NOT COALESCE(e.EMP_ENT_DATE <= CASE p.pay_code WHEN '01' THEN r.period_end WHEN '03' THEN r.retro_end
                                                                     ELSE r.run_date END
                                  AND COALESCE(e.EMP_RET_DATE, '9999-12-31')
                                      >= CASE p.pay_code WHEN '01' THEN to_char(r.period_end::date + 1, 'YYYY-MM-DD')
                                                         WHEN '03' THEN to_char(r.retro_end::date + 1, 'YYYY-MM-DD')
                                                         ELSE r.run_date END, false) THEN
                  format('[%%s-%%s] 급상여 결과는 %%s 화면의 정산이 그 급상여의 대상 사원(그 기간 재직)에게만 저장합니다(사원 %%s, 입사일자 %%s, 퇴직일자 %%s)',
                         left(p.pay_ym, 4), substr(p.pay_ym, 5, 2), insa_program_names('{QDI140}'), p.emp_no,
                         COALESCE(e.EMP_ENT_DATE, ''), COALESCE(e.EMP_RET_DATE, ''))
              END AS refusal
                FROM p LEFT JOIN runs r ON r.pay_ym = p.pay_ym AND r.pay_code = p.pay_code
                LEFT JOIN QA010MS e ON e.EMP_NO = p.emp_no) x
     WHERE x.refusal IS NOT NULL LIMIT 1$q$, pairs)
    INTO refusal USING TG_OP = 'UPDATE';
  IF refusal IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %', refusal;
  END IF;
  RETURN NULL;
END
$$;

-- A user's statement that added, changed or removed pay lines (QD111DT, QD112DT): the results they
-- belong to, before and after, are noted for their totals (insa_pay_results_due).
CREATE OR REPLACE FUNCTION insa_pay_lines_statement() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  xact text := pg_current_xact_id()::text;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM insa_pay_results_due();
  -- (Static statements, planned once for the table: a run writes its lines 500 a statement.)
  IF TG_OP = 'INSERT' THEN
    INSERT INTO pg_temp.insa_pay_results_touched
    SELECT DISTINCT xact, n.pay_ym, n.pay_code, n.emp_no FROM insa_new n;
  ELSIF TG_OP = 'DELETE' THEN
    INSERT INTO pg_temp.insa_pay_results_touched
    SELECT DISTINCT xact, o.pay_ym, o.pay_code, o.emp_no FROM insa_old o;
  ELSE
    -- (A line moved to another result leaves its own, noted as it moves: insa_pay_lines_moved.)
    INSERT INTO pg_temp.insa_pay_results_touched
    SELECT DISTINCT xact, n.pay_ym, n.pay_code, n.emp_no FROM insa_new n;
  END IF;
  RETURN NULL;
END
$$;

-- A user's change of a pay line that moves it to another result (its pay month, pay code or
-- employee): the result it leaves is noted for its totals too (insa_pay_results_due). Only such a
-- change calls it (the trigger's condition), none of the run's.
CREATE OR REPLACE FUNCTION insa_pay_lines_moved() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL THEN
    PERFORM insa_pay_results_due();
    INSERT INTO pg_temp.insa_pay_results_touched VALUES (pg_current_xact_id()::text, OLD.pay_ym, OLD.pay_code, OLD.emp_no);
  END IF;
  RETURN NEW;
END
$$;

-- What the pay settings' screens refuse of a row (as jsonb) they write, in their words (the gates
-- of insa_row_writes): 'pay day' the pay day's one row (QJ010MS, QJI010) a day of the month from 1
-- to 31 as the screen writes it ('01' to '31'), added only while there is none (two saves of an
-- empty table judged one after the other); 'information value' an information value (QJ050MS,
-- QJI050) of a code of the column's full width, its value given; 'pay exception' an employee's pay
-- exception (QD070MS, QDI080) of a pay code of the runs (Q047 below '70') and a kind of Q049, its
-- end month not before its start, a rate (at least 0) but for the kind '01' (not paid, without
-- one), and no other period of the employee and pay code overlapping it (judged with his other
-- saves alone, insa_judge_alone), and none changed or removed once its end month is before the
-- current pay month. NULL for what the screens write.
CREATE OR REPLACE FUNCTION insa_pay_setting_refusal(gate text, old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  k text;
  bgn text := new_row ->> 'pyex_bgn_ym';
  ends text := new_row ->> 'pyex_end_ym';
BEGIN
  -- An exception that ended before the current pay month (of today, insa_work_month) is the past
  -- runs' history: its screen neither changes nor removes it.
  IF gate = 'pay exception' AND old_row IS NOT NULL
     AND COALESCE(NULLIF(old_row ->> 'pyex_end_ym', ''), '999999') < insa_work_month(insa_today()) THEN
    RETURN format('종료된 급상여예외 자료는 %s 할수 없습니다.(%s %s %s-%s)', CASE WHEN new_row IS NULL THEN '삭제' ELSE '수정' END,
                  old_row ->> 'emp_no', old_row ->> 'pay_code', old_row ->> 'pyex_bgn_ym', old_row ->> 'pyex_end_ym');
  END IF;
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF gate = 'pay day' THEN
    IF COALESCE(btrim(new_row ->> 'pay_date'), '') = '' THEN
      RETURN '지급기준일은 반드시 입력하세요';
    END IF;
    IF new_row ->> 'pay_date' !~ '^(0[1-9]|[12][0-9]|3[01])$' THEN
      RETURN '지급기준일은 1일에서 31일 사이로 입력하세요';
    END IF;
    IF old_row IS NULL THEN
      PERFORM insa_judge_alone('pay day', NULL);
      IF EXISTS (SELECT 1 FROM QJ010MS) THEN
        RETURN format('급여기준일(%s)은 한 건으로, %s 화면에서 그 지급기준일만 바꿉니다', what, insa_program_names('{QJI010}'));
      END IF;
    END IF;
    RETURN NULL;
  END IF;
  IF gate = 'information value' THEN
    k := new_row ->> 'info_code';
    IF k IS NULL OR btrim(k) <> k
       OR char_length(k) <> (SELECT a.atttypmod - 4 FROM pg_attribute a
                              WHERE a.attrelid = 'qj050ms'::regclass AND a.attname = 'info_code') THEN
      RETURN format('정보코드(%s자리)를 제대로 입력하세요.',
                    (SELECT a.atttypmod - 4 FROM pg_attribute a WHERE a.attrelid = 'qj050ms'::regclass AND a.attname = 'info_code'));
    END IF;
    IF COALESCE(btrim(new_row ->> 'info_value'), '') = '' THEN
      RETURN '정보내용을 입력하세요.';
    END IF;
    RETURN NULL;
  END IF;
  IF gate <> 'pay exception' THEN
    RETURN NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = 'Q047' AND C.DETAIL = new_row ->> 'pay_code' AND C.DETAIL < '70') THEN
    RETURN '급상여구분을 입력하세요.';
  END IF;
  IF ends IS NOT NULL AND bgn > ends THEN
    RETURN format('예외종료년월(%s-%s)을 예외시작년월(%s-%s) 이후로 입력하세요.', left(ends, 4), substr(ends, 5, 2),
                  left(bgn, 4), substr(bgn, 5, 2));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = 'Q049' AND C.DETAIL = new_row ->> 'pyex_code'
                                           AND btrim(C.DETAIL) <> '') THEN
    RETURN '예외구분을 입력하세요.';
  END IF;
  IF (new_row ->> 'pyex_code' = '01') IS DISTINCT FROM (new_row ->> 'pyex_rate' IS NULL)
     OR (new_row ->> 'pyex_rate')::numeric < 0 THEN
    RETURN '지급비율을 제대로 입력하세요.';
  END IF;
  -- The employee's periods of the pay code, as his other saves leave them.
  FOR k IN SELECT DISTINCT concat_ws(' ', r ->> 'emp_no', r ->> 'pay_code')
             FROM unnest(array_remove(ARRAY[old_row, new_row], NULL)) r ORDER BY 1 LOOP
    PERFORM insa_judge_alone('pay exception', k);
  END LOOP;
  IF EXISTS (SELECT 1 FROM QD070MS X
              WHERE X.EMP_NO = new_row ->> 'emp_no' AND X.PAY_CODE = new_row ->> 'pay_code'
                AND ROW(X.EMP_NO, X.PAY_CODE, X.PYEX_BGN_YM) IS DISTINCT FROM
                    ROW(old_row ->> 'emp_no', old_row ->> 'pay_code', old_row ->> 'pyex_bgn_ym')
                AND X.PYEX_BGN_YM <= COALESCE(ends, '999999') AND COALESCE(X.PYEX_END_YM, '999999') >= bgn) THEN
    RETURN E'예외시작년월이 이미 등록된 예외종료년월 이전 입니다.\r(기 등록된 예외종료년월 보다 크게 입력하세요)\r\r예외시작년월을 수정한 후 등록하시기 바랍니다.';
  END IF;
  RETURN NULL;
END
$$;

-- Where the congratulatory fund's month (the QC050MS row of the month 'YYYYMM') holds other
-- figures than a whole regular pay run ('01', congratulatoryFund in
-- database/procs/payroll/PayRun.cpp) gives from the rows it reads, a description ('COLUMN held <>
-- worked out'); NULL when every figure agrees or the month has no row. Worked anew: PREV the
-- remainder (CEXP_REMD_AMT) of the latest earlier month, TOT the employees' shares (QC040MS
-- CEXP_EMP_AMT) of the events dated in the month's pay period (the day after the end of the month
-- before's, insa_work_month_end, to the end of its own), K the month's run results ('01',
-- PAY_RCAL_YN 'N') of employees whose pay base deducts the fund (QD040MS PAY_CEXP_DEDU_YN 'Y'), A
-- HR's added count (CEXP_DEDU_ADD_PERS_CNT), each 0 for none; the share PERS (PREV + TOT) / (K + A)
-- cut toward zero to ten won, 0 when K + A is 0; CEXP_DEDU_AMT PERS x K, CEXP_DEDU_ADD_AMT PERS x A,
-- CEXP_REMD_AMT PREV + TOT - PERS x (K + A). A month without any figure is the one a removed run
-- leaves, which keeps HR's count: without it the run deletes the row.
CREATE OR REPLACE FUNCTION insa_fund_month_mismatch(month text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  f record;
  period_end text := insa_work_month_end(month);
  period_bgn text;
  prev numeric;
  tot numeric;
  k numeric;
  a numeric;
  pers numeric;
  c text;
BEGIN
  SELECT * INTO f FROM QC050MS M WHERE M.CEXP_YM = month;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF period_end IS NULL THEN
    RETURN format('CEXP_YM %s: 급여년월이 아님', month);
  END IF;
  IF num_nonnulls(f.CEXP_PREV_AMT, f.CEXP_TOT_AMT, f.CEXP_DEDU_PERS_CNT, f.CEXP_DEDU_PERS_AMT, f.CEXP_DEDU_AMT,
                  f.CEXP_DEDU_ADD_AMT, f.CEXP_REMD_AMT) = 0 THEN
    RETURN CASE WHEN f.CEXP_DEDU_ADD_PERS_CNT IS NULL THEN '금액과 추가공제인원(CEXP_DEDU_ADD_PERS_CNT)이 모두 없음' END;
  END IF;
  period_bgn := to_char(insa_work_month_end(to_char(to_date(month, 'YYYYMM') - 1, 'YYYYMM'))::date + 1, 'YYYY-MM-DD');
  prev := COALESCE((SELECT M.CEXP_REMD_AMT FROM QC050MS M WHERE M.CEXP_YM < month ORDER BY M.CEXP_YM DESC LIMIT 1), 0);
  tot := COALESCE((SELECT sum(E.CEXP_EMP_AMT) FROM QC040MS E
                    WHERE E.CEXP_DATE >= period_bgn AND E.CEXP_DATE <= period_end), 0);
  k := (SELECT count(*) FROM QD110MS R JOIN QD040MS B ON B.EMP_NO = R.EMP_NO
         WHERE R.PAY_YM = month AND R.PAY_CODE = '01' AND R.PAY_RCAL_YN = 'N' AND B.PAY_CEXP_DEDU_YN = 'Y');
  a := COALESCE(f.CEXP_DEDU_ADD_PERS_CNT, 0);
  pers := CASE WHEN k + a > 0 THEN div(div(prev + tot, k + a), 10) * 10 ELSE 0 END;
  SELECT string_agg(format('%s %s <> %s', x.col, COALESCE(x.held::text, 'NULL'), x.worked), ', ' ORDER BY x.i) INTO c
    FROM (VALUES (1, 'CEXP_PREV_AMT', f.CEXP_PREV_AMT, prev), (2, 'CEXP_TOT_AMT', f.CEXP_TOT_AMT, tot),
                 (3, 'CEXP_DEDU_PERS_CNT', f.CEXP_DEDU_PERS_CNT, k), (4, 'CEXP_DEDU_PERS_AMT', f.CEXP_DEDU_PERS_AMT, pers),
                 (5, 'CEXP_DEDU_AMT', f.CEXP_DEDU_AMT, pers * k), (6, 'CEXP_DEDU_ADD_AMT', f.CEXP_DEDU_ADD_AMT, pers * a),
                 (7, 'CEXP_REMD_AMT', f.CEXP_REMD_AMT, prev + tot - pers * (k + a))) x(i, col, held, worked)
   WHERE x.held IS DISTINCT FROM x.worked;
  RETURN c;
END
$$;

-- The refusal of a user's write of the fund's figures (QC050MS, the pay run's writer row of
-- insa_row_writes), by insa_refusal_guard when the transaction ends, after the run has written its
-- results: the month holds what the run works out (insa_fund_month_mismatch). A one-employee run
-- deducts the month's share as it stands, so a share of a user's own would be paid out as it is.
-- HR's added count (QCI030) changes no figure and is not judged: the next run of the month works
-- them out with it.
CREATE OR REPLACE FUNCTION insa_fund_month_refusal(tbl text, old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  month constant text := new_row ->> 'cexp_ym';
  c constant text := insa_fund_month_mismatch(month);
BEGIN
  IF c IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN format('[%s] 경조금 공제 자료(%s)는 %s 화면의 급여계산이 계산한 금액으로만 저장됩니다(%s)',
                CASE WHEN month ~ '^[0-9]{6}$' THEN left(month, 4) || '-' || right(month, 2) ELSE month END, upper(tbl),
                insa_program_names('{QDI140}'), c);
END
$$;

-- Puts the pay results' guards on the tables of the schema s, for every role but the tables' owner
-- (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_pay_results(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  PERFORM insa_put_trigger(s, 'insa_pay_results_add', ARRAY['qd110ms'], 'AFTER INSERT', 'insa_pay_results_statement',
                           transition => 'NEW TABLE AS insa_new', owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_pay_results_change', ARRAY['qd110ms'], 'AFTER UPDATE', 'insa_pay_results_statement',
                           transition => 'OLD TABLE AS insa_old NEW TABLE AS insa_new', owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_pay_lines_add', ARRAY['qd111dt', 'qd112dt'], 'AFTER INSERT', 'insa_pay_lines_statement',
                           transition => 'NEW TABLE AS insa_new', owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_pay_lines_change', ARRAY['qd111dt', 'qd112dt'], 'AFTER UPDATE',
                           'insa_pay_lines_statement', transition => 'OLD TABLE AS insa_old NEW TABLE AS insa_new',
                           owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_pay_lines_remove', ARRAY['qd111dt', 'qd112dt'], 'AFTER DELETE',
                           'insa_pay_lines_statement', transition => 'OLD TABLE AS insa_old', owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_pay_lines_moved', ARRAY['qd111dt', 'qd112dt'], 'BEFORE UPDATE', 'insa_pay_lines_moved',
                           condition => 'OLD.pay_ym IS DISTINCT FROM NEW.pay_ym OR OLD.pay_code IS DISTINCT FROM NEW.pay_code'
                                        ' OR OLD.emp_no IS DISTINCT FROM NEW.emp_no',
                           owner_passes => true);
  -- The runs' leave days before a statement writes lines or the runs' headers (a run reopened and
  -- closed again within the transaction stays a closed one), once a transaction, and their
  -- judgement asked again after it (insa_leave_moves_begun).
  FOREACH t IN ARRAY ARRAY['qd111dt', 'qd100ms'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS insa_leave_lines ON %I.%I', s, t);
    EXECUTE format('CREATE TRIGGER insa_leave_lines BEFORE INSERT OR UPDATE OR DELETE ON %I.%I FOR EACH STATEMENT'
                   ' WHEN (current_user <> %L) EXECUTE FUNCTION %I.insa_leave_lines_statement()', s, t,
                   insa_table_owner(format('%I.%I', s, t)::regclass), s);
    EXECUTE format('DROP TRIGGER IF EXISTS insa_leave_lines_written ON %I.%I', s, t);
    EXECUTE format('CREATE TRIGGER insa_leave_lines_written AFTER INSERT OR UPDATE OR DELETE ON %I.%I FOR EACH STATEMENT'
                   ' WHEN (current_user <> %L) EXECUTE FUNCTION %I.insa_leave_lines_statement()', s, t,
                   insa_table_owner(format('%I.%I', s, t)::regclass), s);
  END LOOP;
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_pay_results_due(), %I.insa_pay_results_judged(text),'
                 ' %I.insa_pay_results_statement(), %I.insa_pay_lines_statement(), %I.insa_pay_lines_moved()'
                 ' FROM PUBLIC', s, s, s, s, s);
  -- The fund's month as the run works it out (insa_fund_month_refusal), when the transaction ends.
  PERFORM insa_put_trigger(s, 'insa_fund_month_added', ARRAY['qc050ms'], 'AFTER INSERT', 'insa_refusal_guard',
                           quote_literal('insa_fund_month_refusal'), deferred => true, owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_fund_month_changed', ARRAY['qc050ms'], 'AFTER UPDATE', 'insa_refusal_guard',
                           quote_literal('insa_fund_month_refusal'),
                           condition => 'ROW(OLD.cexp_ym, OLD.cexp_prev_amt, OLD.cexp_tot_amt, OLD.cexp_dedu_pers_cnt,'
                                        ' OLD.cexp_dedu_pers_amt, OLD.cexp_dedu_amt, OLD.cexp_dedu_add_amt,'
                                        ' OLD.cexp_remd_amt) IS DISTINCT FROM ROW(NEW.cexp_ym, NEW.cexp_prev_amt,'
                                        ' NEW.cexp_tot_amt, NEW.cexp_dedu_pers_cnt, NEW.cexp_dedu_pers_amt,'
                                        ' NEW.cexp_dedu_amt, NEW.cexp_dedu_add_amt, NEW.cexp_remd_amt)',
                           deferred => true, owner_passes => true);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_fund_month_mismatch(text),'
                 ' %I.insa_fund_month_refusal(text, jsonb, jsonb) FROM PUBLIC', s, s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_pay_setting_refusal(text, jsonb, jsonb, text) FROM PUBLIC', s);
END
$$;
