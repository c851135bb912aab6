-- The entry screens' own save checks on rows the server can judge from the row and the days it
-- names: the daily attendance as the day entry (QBI040) saves it, the labourer master as its screen
-- (QGI010) saves it.

-- Whether a time typed on a screen is one (IsValidTime): spaces and colons aside, 'HHMM' or
-- 'HHMMSS' of a day's hours, minutes and seconds; an empty one counts as one.
CREATE OR REPLACE FUNCTION insa_entered_time_valid(t text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  s text := translate(COALESCE(btrim(t), ''), ' :', '');
BEGIN
  IF length(s) = 4 THEN
    s := s || '00';
  END IF;
  RETURN s = '' OR (s ~ '^[0-9]{6}$' AND left(s, 2) <= '23' AND substr(s, 3, 2) <= '59' AND substr(s, 5, 2) <= '59');
END
$$;

-- A work kind's name (Q045), '' for none.
CREATE OR REPLACE FUNCTION insa_work_kind_name(kind text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN COALESCE((SELECT C.DETAIL_NAME FROM ZX010MS C WHERE C.HEAD = 'Q045' AND C.DETAIL = kind), '');
END
$$;

-- The menstrual leave '34' refused of a man (QA010MS EMP_SEX_TYPE 'M') on the day of a plan or of the
-- daily attendance, as every screen that offers it says it; NULL for any other kind or person.
CREATE OR REPLACE FUNCTION insa_menstrual_leave_refusal(kind text, who text, day text, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF kind = '34' AND EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = who AND E.EMP_SEX_TYPE = 'M') THEN
    RETURN format('[%s] 남자는 [생휴]를 선택 할수 없습니다.(%s, %s)', day, who, what);
  END IF;
  RETURN NULL;
END
$$;

-- What the day entry (QBI040) refuses of a day's attendance it saves (QB040MS, the row as it was and
-- as it comes), as it says it: a kind of two characters; against the day's plan (QB020MS of the
-- day's month) no '22'/'23' on a plan '91' nor '31'-'34'/'36' on a plan '92'; the attendance and
-- leaving times of the working kinds times or none; no menstrual leave '34' for a man; no monthly
-- leave '31' for a post named '계약' on the day (the latest order up to it, QA140HS); a remark on
-- the kinds '06', '07', '36' and on a working day '01' of a plan '21'. The rows its generation makes
-- (insa_generated_day, without times or remark) are the generation's. NULL where it saves the row.
CREATE OR REPLACE FUNCTION insa_day_entry_refusal(old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  day text := new_row ->> 'work_date';
  who text := new_row ->> 'emp_no';
  kind text := btrim(COALESCE(new_row ->> 'work_kind', ''));
  plan text;
  pos text;
  refusal text;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT P.WORK_KIND INTO plan FROM QB020MS P
   WHERE P.EMP_NO = who AND P.PLAN_DATE = day AND P.PLAN_MONT = insa_work_month(day);
  SELECT H.ANN_POS_CODE INTO pos FROM QA140HS H
   WHERE H.EMP_NO = who AND H.ANN_DATE <= day ORDER BY H.ANN_SEQ_NO DESC LIMIT 1;
  refusal := CASE
    WHEN length(kind) <> 2 THEN '근태구분을 입력하세요.'
    WHEN (plan = '91' AND kind IN ('22', '23')) OR (plan = '92' AND kind IN ('31', '32', '33', '34', '36'))
      THEN format('계획근태구분이 [%s] 인 경우는 [%s] 를 입력 할수 없습니다.', insa_work_kind_name(plan),
                  insa_work_kind_name(kind))
    WHEN kind IN ('01', '02', '03', '22', '23') AND NOT insa_entered_time_valid(new_row ->> 'atte_time')
      THEN '출근시간을 제대로 입력하세요.'
    WHEN kind IN ('01', '02', '03', '22', '23') AND NOT insa_entered_time_valid(new_row ->> 'leav_time')
      THEN '퇴근시간을 제대로 입력하세요.'
  END;
  IF refusal IS NULL THEN
    refusal := insa_menstrual_leave_refusal(kind, who, day, what);
    IF refusal IS NOT NULL THEN
      RETURN refusal;
    END IF;
  END IF;
  refusal := COALESCE(refusal, CASE
    WHEN kind = '31' AND EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = 'Q005' AND C.DETAIL = pos AND C.DETAIL_NAME = '계약')
      THEN '계약직은 [월차]를 선택 할수 없습니다.'
    WHEN btrim(COALESCE(new_row ->> 'work_rem', '')) = '' AND ((kind = '01' AND plan = '21') OR kind IN ('07', '06', '36'))
      THEN insa_work_kind_name(kind) || '은 비고를 입력해야 합니다.'
  END);
  IF refusal IS NULL THEN
    RETURN NULL;
  END IF;
  IF old_row IS NULL AND new_row ->> 'atte_time' IS NULL AND new_row ->> 'leav_time' IS NULL
     AND new_row ->> 'work_rem' IS NULL AND insa_generated_row_refusal('qb040ms', '{QBI040}', new_row, what) IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN format('%s(%s %s, %s)', refusal, who, day, what);
END
$$;

-- What the labourer master's screen (QGI010) refuses of a labourer (QG010MS, the row as it was and
-- as it comes) as it says it: a contract's end (LAB_END_DATE) before its start (LAB_BGN_DATE); a
-- receipt day (REQU_DATE), grade (LAB_CLAS) or department (DEPT_CODE) taken away from a labourer
-- that had it (the applicants' import adds labourers without them, which the screen then gives).
-- NULL where the screen saves the row.
CREATE OR REPLACE FUNCTION insa_labourer_master_refusal(old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  c record;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF btrim(COALESCE(new_row ->> 'lab_end_date', '')) <> '' AND btrim(COALESCE(new_row ->> 'lab_bgn_date', '')) <> ''
     AND new_row ->> 'lab_end_date' < new_row ->> 'lab_bgn_date'
     AND (old_row IS NULL OR old_row -> 'lab_end_date' IS DISTINCT FROM new_row -> 'lab_end_date'
          OR old_row -> 'lab_bgn_date' IS DISTINCT FROM new_row -> 'lab_bgn_date') THEN
    RETURN format('근무 종료일은 근무 시작일 이후로 입력 입력하세요.(%s, %s ~ %s)', new_row ->> 'lab_no',
                  new_row ->> 'lab_bgn_date', new_row ->> 'lab_end_date');
  END IF;
  FOR c IN SELECT * FROM (VALUES ('requ_date', '접수일자는 반드시 입력하세요'), ('lab_clas', '노무등급은 반드시 입력하세요'),
                                  ('dept_code', '노무부서는 반드시 입력하세요')) AS t(col, refusal) LOOP
    IF old_row IS NOT NULL AND btrim(COALESCE(old_row ->> c.col, '')) <> ''
       AND btrim(COALESCE(new_row ->> c.col, '')) = '' THEN
      RETURN format('%s(%s)', c.refusal, new_row ->> 'lab_no');
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

-- What the labourer master's screen (QGI010) refuses of a labourer's leaving day (LAB_END_DATE) it
-- gives or changes, as it says it: his plans (QG115MS) or overtime (QG106MS) or daily attendance
-- (QG100MS) entered after it. The labourer list (QGS040), which saves the day without looking, lets
-- its holders give it so. NULL where a screen of the user saves the day.
CREATE OR REPLACE FUNCTION insa_labourer_leaving_refusal(old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  who text := new_row ->> 'lab_no';
  gone text := btrim(COALESCE(new_row ->> 'lab_end_date', ''));
  planned boolean;
  overtime boolean;
  found_after text;
BEGIN
  IF gone = '' OR (old_row IS NOT NULL AND old_row -> 'lab_end_date' IS NOT DISTINCT FROM new_row -> 'lab_end_date')
     OR insa_session_holds(ARRAY['QGS040']) THEN
    RETURN NULL;
  END IF;
  planned := EXISTS (SELECT 1 FROM QG115MS P WHERE P.LAB_NO = who AND P.PLAN_DATE > gone);
  overtime := EXISTS (SELECT 1 FROM QG106MS O WHERE O.LAB_NO = who AND O.LAB_DATE > gone);
  found_after := CASE
    WHEN planned AND overtime THEN '계획근태와 연장자료가'
    WHEN planned THEN '계획근태가'
    WHEN overtime THEN '연장신청이'
    WHEN EXISTS (SELECT 1 FROM QG100MS D WHERE D.LAB_NO = who AND D.LAB_DATE > gone) THEN '실제 근태가'
  END;
  IF found_after IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN format(E'퇴사일 이후에 입력한 %s 있습니다.\r자료를 확인 하시기 바랍니다(%s, %s)', found_after, who, gone);
END
$$;

-- The labourer master's checks on a user's write (insa_labourer_master_refusal,
-- insa_labourer_leaving_refusal), which read the labourer's days whatever rows the user's role reads.
CREATE OR REPLACE FUNCTION insa_labourer_master_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  refusal text;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NEW;
  END IF;
  refusal := COALESCE(insa_labourer_master_refusal(CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END, to_jsonb(NEW)),
                      insa_labourer_leaving_refusal(CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END, to_jsonb(NEW)));
  IF refusal IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %', refusal;
  END IF;
  RETURN NEW;
END
$$;

-- Puts the labourer master's check on the schema s (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_entry_checks(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_write_rows_labourer', ARRAY['qg010ms'], 'BEFORE INSERT OR UPDATE',
                           'insa_labourer_master_guard', owner_passes => true);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_day_entry_refusal(jsonb, jsonb, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labourer_leaving_refusal(jsonb, jsonb) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_menstrual_leave_refusal(text, text, text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_work_kind_name(text) FROM PUBLIC', s);
END
$$;
