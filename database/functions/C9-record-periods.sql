-- The personnel master's record lists (QA030MS … QA120MS) as its tabs and the training screen check
-- them before they save (EmpMasterRules CheckEmpTopic): a period whose end comes before its start
-- and an amount below zero, which their number edits do not take, refused in the tabs' words for
-- every user, HR's included. (The days' formats are the checked columns' own.)

-- The periods of the lists: table, start, end, whether the end may equal the start, the tab's words.
CREATE OR REPLACE FUNCTION insa_record_periods()
RETURNS TABLE (table_name text, start_column text, end_column text, same_allowed boolean, refusal text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qa030ms', 'schs_ent_ym', 'schs_gra_ym', false, '졸업년월을 입학년월 보다 크게 입력하세요.'),
         ('qa040ms', 'care_ent_date', 'care_ret_date', true, '퇴사일자를 입사일자 보다 크게 입력하세요.'),
         ('qa070ms', 'awrd_date', 'awrd_end_date', true, '징계해제일자를 벌일자 보다 크게 입력하세요.'),
         ('qa090ms', 'educ_bgn_date', 'educ_end_date', true, '종료일자를 시작일자 보다 크게 입력하세요.'),
         ('qa110ms', 'trip_bgn_date', 'trip_end_date', true, '출장종료일을 출장시작일 보다 크게 입력하세요.'),
         ('qa120ms', 'luni_bgn_date', 'luni_end_date', true, '종료일자를 시작일자 보다 크게 입력하세요.')
$$;

-- The amounts of the lists, none below zero: table, column, the tab's words.
CREATE OR REPLACE FUNCTION insa_record_amounts() RETURNS TABLE (table_name text, amount_column text, refusal text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qa040ms', 'care_sal', '급여를 제대로 입력하세요.'),
         ('qa080ms', 'assu_1_tax', '보증1재산세(보험료)를 제대로 입력하세요.'),
         ('qa080ms', 'assu_1_amt', '보증1금액을 제대로 입력하세요.'),
         ('qa080ms', 'assu_2_tax', '보증2재산세(보험료)를 제대로 입력하세요.'),
         ('qa080ms', 'assu_2_amt', '보증2금액을 제대로 입력하세요.'),
         ('qa090ms', 'educ_exp', '교육비를 제대로 입력하세요.'),
         ('qa090ms', 'educ_retn_amt', '환급금을 제대로 입력하세요.'),
         ('qa110ms', 'trip_day', '출장일수를 제대로 입력하세요.'),
         ('qa110ms', 'trip_exp', '츨장비를 제대로 입력하세요.')
$$;

-- A row of a list refused as its tab says it (ORA-20985, with the employee and the table), written
-- by a user's role.
CREATE OR REPLACE FUNCTION insa_record_period_guard() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := to_jsonb(NEW);
  refusal text;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NEW;
  END IF;
  SELECT p.refusal INTO refusal FROM insa_record_periods() p
   WHERE p.table_name = TG_TABLE_NAME AND COALESCE(r ->> p.end_column, '') <> ''
     AND (r ->> p.end_column < r ->> p.start_column OR (NOT p.same_allowed AND r ->> p.end_column = r ->> p.start_column))
   LIMIT 1;
  IF refusal IS NULL THEN
    SELECT a.refusal INTO refusal FROM insa_record_amounts() a
     WHERE a.table_name = TG_TABLE_NAME AND (r ->> a.amount_column)::numeric < 0
     LIMIT 1;
  END IF;
  IF refusal IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %(%, %)', refusal, NEW.EMP_NO, upper(TG_TABLE_NAME);
  END IF;
  RETURN NEW;
END
$$;

-- Puts the lists' check on their tables of the schema s (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_record_periods(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_record_period', ARRAY(SELECT DISTINCT t.table_name FROM (
                             SELECT p.table_name FROM insa_record_periods() p
                             UNION SELECT a.table_name FROM insa_record_amounts() a) t),
                           'BEFORE INSERT OR UPDATE', 'insa_record_period_guard');
END
$$;
