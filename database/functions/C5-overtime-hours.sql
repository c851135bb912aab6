-- The overtime hours on a shared server: the extended and night hours that an overtime day's times
-- give (the computation of the entry screens, docs/overtime.md "CalcOtHours"), and the gates of the
-- overtime rows (QB060MS, QG105MS, QG106MS) that insa_dept_rows_guard applies to the list rows of
-- insa_row_writes whose gate names them: 'applied hours', the applications whose hour fields
-- cannot be typed (QBI065, QGI271, QGI273): the hours are those the times give, and, but for HR,
-- the week's extended hours stay within the week's cap (QB023MS MAX_HOUR_CNT); 'typed hours', the
-- entry screens that take typed hours (QBI060, QGI270, QGI272): no more extended or night hours
-- than the times give, as the overtime worked (QBI250, gate 'listed typed hours') too; all of them the
-- fields as the screens check them before a save (insa_ot_fields_refusal).
--
-- The functions run with their caller's rights: within the guard the tables' owner's, called by a
-- user his own, so that they tell him nothing of rows he cannot read.

-- Minutes since midnight of a time 'HHMM' (00:00 to 23:59); -1 for anything else.
CREATE OR REPLACE FUNCTION insa_ot_minutes(hhmm text) RETURNS int
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN hhmm ~ '^([01][0-9]|2[0-3])[0-5][0-9]$'
              THEN substr(hhmm, 1, 2)::int * 60 + substr(hhmm, 3, 2)::int ELSE -1 END
$$;

-- The number a text holds as the screens read it (decimalOf), 0 for none.
CREATE OR REPLACE FUNCTION insa_ot_number(text text) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN btrim(text) ~ '^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)$' THEN btrim(text)::numeric ELSE 0 END
$$;

-- The extended and night hours of an overtime day under a rule set (1 the application QBI065, 2 the
-- overtime worked QBI250, 3 the entry by employee QBI060, 4 the labourers' entry by department
-- QGI270, 5 their application by date QGI271, 6 their results QGI272, 7 their application by
-- accounting department QGI273), from the start and end 'HHMM', the shift's hours (B_WORK: its
-- end minus its start as times of one day, 0 without a shift), its fixed overtime (WORK_O_TIME)
-- and the break box; with the box as the rule set leaves it. The hours to ten decimals, as the
-- screens compute them; no row when a time is no time of day.
CREATE OR REPLACE FUNCTION insa_ot_hours(rule_set int, s text, e text, shift_hours numeric, fixed_ot numeric,
                                         rest boolean)
RETURNS TABLE (extended numeric, night numeric, rest_out boolean)
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  late boolean := rule_set IN (1, 2, 5, 6);
  early_at_six boolean := rule_set IN (4, 6);
  early_same_day boolean := rule_set IN (2, 6);
  box boolean := rule_set IN (3, 4);
  ns text;
  ne text;
  span int;
  nt int;
  shift int;
  ext int;
  short_day boolean;
  deducted boolean := false;
  whole_shift numeric;
BEGIN
  IF insa_ot_minutes(s) < 0 OR insa_ot_minutes(e) < 0 OR rule_set NOT BETWEEN 1 AND 7 THEN
    RETURN;
  END IF;
  IF e >= '0600' AND e <= '0900' THEN
    ns := CASE WHEN late AND s > '2200' THEN s ELSE '2200' END;
    ne := '0600';
  ELSIF e > '0900' AND e < '2200' THEN
    ns := '2200';
    ne := '2200';
  ELSE
    ns := CASE WHEN late AND e > '2200' AND s > '2200' THEN s ELSE '2200' END;
    ne := e;
  END IF;
  IF s < '0600' OR (early_at_six AND s = '0600') THEN
    IF NOT early_same_day OR (s <= e AND e < '2200') THEN
      ns := s;
      ne := '0600';
    ELSE
      ns := '2200';
      ne := e;
    END IF;
  END IF;
  span := insa_ot_minutes(e) - insa_ot_minutes(s);
  nt := insa_ot_minutes(ne) - insa_ot_minutes(ns);
  IF s = '0530' OR e = '2230' THEN
    nt := 30;
  END IF;
  IF nt < 0 THEN
    nt := nt + 1440;
  END IF;
  IF span <= 0 THEN
    span := span + 1440;
  END IF;
  shift := round(COALESCE(shift_hours, 0) * 60)::int;
  ext := span - CASE WHEN shift > 0 THEN shift WHEN shift < 0 THEN shift + 1440 ELSE 1440 END;
  IF box THEN
    IF rest AND ext > 0 THEN
      ext := ext - 30;
    END IF;
  ELSE
    short_day := ext <= 210;
    IF ext > 210 AND ext <= 450 THEN
      ext := ext - 30;
      deducted := true;
    ELSIF ext >= 480 THEN
      ext := ext - 60;
      deducted := true;
    END IF;
    ext := greatest(ext, 0);
    IF rule_set IN (1, 2) THEN
      rest := deducted;
    ELSIF short_day THEN
      rest := false;
    END IF;
  END IF;
  extended := round(COALESCE(fixed_ot, 0) + ext::numeric / 60, 10);
  IF e > '1800' AND e < '2200' AND s >= '0600' THEN
    night := 0;
  ELSE
    -- Shifts of 0 or of 20 and more whole hours take two hours of rest out of the night.
    whole_shift := trunc(COALESCE(shift_hours, 0));
    IF whole_shift = 0 OR whole_shift >= 20 THEN
      nt := greatest(nt - 120, 0);
    END IF;
    night := round(nt::numeric / 60, 10);
  END IF;
  rest_out := rest;
  RETURN NEXT;
END
$$;

-- The rule set of an overtime entry screen (insa_ot_hours), NULL for another program.
CREATE OR REPLACE FUNCTION insa_ot_rule_set(program text) RETURNS int
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE program WHEN 'QBI065' THEN 1 WHEN 'QBI250' THEN 2 WHEN 'QBI060' THEN 3 WHEN 'QGI270' THEN 4
                      WHEN 'QGI271' THEN 5 WHEN 'QGI272' THEN 6 WHEN 'QGI273' THEN 7 END
$$;

-- The shifts an overtime day of a person may be computed with, as the entry screens read them:
-- the shift row (QB010MS, the latest up to the day) of the day's shift part (the work plan QB020MS,
-- the daily attendance QB040MS by which the overtime worked times its day, a labourer's plan QG115MS
-- or attendance QG100MS) in a department where the screens list him (his
-- department on the day or at the end of its pay period, his master's; a labourer's wage row's
-- department and accounting department, his work area and his master's department); and always
-- the day without a shift. The shift's hours (B_WORK), its fixed overtime, its times and its night
-- hours (those the generation of a shift's overtime writes).
CREATE OR REPLACE FUNCTION insa_ot_day_shifts(person text, day text)
RETURNS TABLE (shift_hours numeric, fixed_ot numeric, s_time text, e_time text, night_ot numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  period_end text := COALESCE(insa_work_month_end(insa_work_month(day)), day);
BEGIN
  RETURN QUERY
    WITH dates(as_of) AS (VALUES (day), (period_end)),
    depts(dept) AS (
      SELECT E.EMP_AFF_DEPT_CODE::text FROM QA010MS E WHERE E.EMP_NO = person
      UNION
      SELECT (SELECT H.ANN_AFF_DEPT_CODE FROM QA140HS H
               WHERE H.EMP_NO = person AND H.ANN_DATE <= d.as_of AND H.ANN_CODE NOT IN ('16', '17', '18', '19')
               ORDER BY H.ANN_SEQ_NO DESC LIMIT 1)::text FROM dates d
      UNION
      SELECT x.dept::text FROM QG010MS L CROSS JOIN LATERAL (VALUES (L.WORK_AREA), (L.DEPT_CODE)) x(dept)
       WHERE L.LAB_NO = person
      UNION
      SELECT x.dept::text FROM dates d
       CROSS JOIN LATERAL (SELECT W.AFF_DEPT, W.ACCT_DEPT FROM QG060MS W
                            WHERE W.LAB_NO = person AND W.STAN_DATE <= d.as_of ORDER BY W.STAN_DATE DESC LIMIT 1) W
       CROSS JOIN LATERAL (VALUES (W.AFF_DEPT), (W.ACCT_DEPT)) x(dept)),
    parts(part) AS (
      SELECT P.WORK_PART::text FROM QB020MS P WHERE P.EMP_NO = person AND P.PLAN_DATE = day
      UNION
      SELECT P.WORK_PART::text FROM QG115MS P WHERE P.LAB_NO = person AND P.PLAN_DATE = day
      UNION
      SELECT P.WORK_PART::text FROM QG100MS P WHERE P.LAB_NO = person AND P.LAB_DATE = day
      UNION
      SELECT A.WORK_PART::text FROM QB040MS A WHERE A.EMP_NO = person AND A.WORK_DATE = day)
    SELECT CASE WHEN insa_ot_minutes(S.WORK_S_TIME) >= 0 AND insa_ot_minutes(S.WORK_E_TIME) >= 0
                THEN (insa_ot_minutes(S.WORK_E_TIME) - insa_ot_minutes(S.WORK_S_TIME))::numeric / 60 ELSE 0 END,
           insa_ot_number(S.WORK_O_TIME), S.WORK_S_TIME::text, S.WORK_E_TIME::text, insa_ot_number(S.WORK_N_TIME)
      FROM depts D CROSS JOIN parts P
      JOIN QB010MS S ON S.DEPT_CODE = D.dept AND S.WORK_PART = P.part
       AND S.WORK_DATE = (SELECT MAX(S2.WORK_DATE) FROM QB010MS S2
                           WHERE S2.DEPT_CODE = D.dept AND S2.WORK_PART = P.part AND S2.WORK_DATE <= day)
    UNION
    SELECT 0::numeric, 0::numeric, NULL::text, NULL::text, 0::numeric;
END
$$;

-- The extended hours a person has in the planning week (QB023MS) of a day beside the day itself,
-- as the applications count them (WeekExtendedHours): the results (QB070MS, a labourer's QG106MS)
-- of the week's days before today, the applications (QB060MS, QG105MS) of its days from today on;
-- with the week's cap (0 when no week covers the day).
CREATE OR REPLACE FUNCTION insa_ot_week(labourer boolean, person text, day text, OUT hours numeric,
                                        OUT cap numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  today text := insa_today();
  w record;
BEGIN
  hours := 0;
  cap := 0;
  SELECT PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT INTO w FROM QB023MS
   WHERE PLAN_FROM_DATE <= day AND PLAN_TO_DATE >= day
   ORDER BY PLAN_FROM_DATE DESC, length(WORK_CAHSU) DESC, WORK_CAHSU DESC LIMIT 1;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  cap := COALESCE(w.MAX_HOUR_CNT, 0);
  SELECT COALESCE(SUM(COALESCE(x.e_ot, 0)), 0) INTO hours
    FROM (SELECT R.DAY_E_OT, R.WORK_DATE, false FROM QB070MS R WHERE NOT labourer AND R.EMP_NO = person
          UNION ALL
          SELECT A.DAY_E_OT, A.WORK_DATE, true FROM QB060MS A WHERE NOT labourer AND A.EMP_NO = person
          UNION ALL
          SELECT R.DAY_E_OT, R.LAB_DATE, false FROM QG106MS R WHERE labourer AND R.LAB_NO = person
          UNION ALL
          SELECT A.DAY_E_OT, A.LAB_DATE, true FROM QG105MS A WHERE labourer AND A.LAB_NO = person) x(e_ot, d, applied)
   WHERE x.d <= w.PLAN_TO_DATE AND x.d <> day
     AND CASE WHEN x.applied THEN x.d >= greatest(today, w.PLAN_FROM_DATE) ELSE x.d >= w.PLAN_FROM_DATE AND x.d < today END;
END
$$;

-- The refusal of an overtime row's fields as the entry screens check them before a save
-- (checkOtFields), NULL when they pass: of a row added, or changed in its hours or reason. The
-- extended and night hours given; below zero only where the screen takes a minus sign (the
-- labourers' screens both, where a correction of an earlier row is typed as negative hours; the
-- staff's application its extended hours, which its times give); the night hours whole or half
-- (-2 passes, -1.5 not) but for a day's shift generated as the shift has them; a reason. The
-- holiday hours (DAY_S_OT), which no screen takes, as they were, or 0 where there were none (the
-- staff's screens save the hidden field so). The staff's applications (QB060MS) a work place, on a
-- row added or changed in anything the screens save, but the generation of a shift's overtime,
-- which writes the shift's times and hours under its own reason and no work place.
CREATE OR REPLACE FUNCTION insa_ot_fields_refusal(table_name text, negative_extended boolean, old_row jsonb,
                                                  new_row jsonb)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  labourer boolean := table_name IN ('qg105ms', 'qg106ms');
  person text := new_row ->> CASE WHEN labourer THEN 'lab_no' ELSE 'emp_no' END;
  day text := new_row ->> CASE WHEN labourer THEN 'lab_date' ELSE 'work_date' END;
  given_e numeric := (new_row ->> 'day_e_ot')::numeric;
  given_n numeric := (new_row ->> 'day_n_ot')::numeric;
  what text := format('%s %s, %s', person, day, upper(table_name));
BEGIN
  IF new_row IS NOT NULL AND (new_row ->> 'day_s_ot')::numeric IS DISTINCT FROM (old_row ->> 'day_s_ot')::numeric
     AND NOT ((old_row ->> 'day_s_ot') IS NULL AND (new_row ->> 'day_s_ot')::numeric = 0) THEN
    RETURN format('휴일연장(DAY_S_OT)은 입력할 수 없습니다.(%s)', what);
  END IF;
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF old_row IS NULL OR EXISTS (SELECT 1 FROM unnest(ARRAY['day_e_ot', 'day_n_ot', 'ot_reas']) c
                                 WHERE old_row -> c IS DISTINCT FROM new_row -> c) THEN
    IF given_e IS NULL OR (given_e < 0 AND NOT (labourer OR negative_extended)) THEN
      RETURN format('연장근무를 제대로 입력하세요.(%s)', what);
    END IF;
    IF given_n IS NULL OR (given_n < 0 AND NOT labourer) THEN
      RETURN format('심야근무를 제대로 입력하세요.(%s)', what);
    END IF;
    IF given_n - trunc(given_n) NOT IN (0, 0.5)
       AND NOT EXISTS (SELECT 1 FROM insa_ot_day_shifts(person, day) c
                        WHERE c.s_time = new_row ->> 'bgn_time' AND c.e_time = new_row ->> 'end_time'
                          AND c.night_ot = given_n) THEN
      RETURN format('심야근무를 제대로 입력하세요.(소숫점 이하는 .0 또는 .5 단위로만 입력이 가능합니다)(%s)', what);
    END IF;
    IF btrim(COALESCE(new_row ->> 'ot_reas', '')) = '' THEN
      RETURN format('연장사유를 입력해야 합니다.(%s)', what);
    END IF;
  END IF;
  IF table_name = 'qb060ms' AND btrim(COALESCE(new_row ->> 'bigo', '')) = ''
     AND (old_row IS NULL OR EXISTS (
            SELECT 1 FROM unnest(ARRAY['bgn_time', 'end_time', 'day_e_ot', 'day_n_ot', 'ot_reas', 'bigo']) c
             WHERE old_row -> c IS DISTINCT FROM new_row -> c))
     AND NOT (new_row ->> 'ot_reas' IN ('근무NT(야간외)', '근무조OT(야간외)')
              AND EXISTS (SELECT 1 FROM insa_ot_day_shifts(person, day) c
                           WHERE c.s_time = new_row ->> 'bgn_time' AND c.e_time = new_row ->> 'end_time'
                             AND c.fixed_ot = given_e AND c.night_ot = given_n)) THEN
    RETURN format('근무지를 입력해야 합니다.(%s)', what);
  END IF;
  RETURN NULL;
END
$$;

-- The refusal of an overtime row's hours by the gates 'applied hours' and 'typed hours' (the list
-- row's screens that the user holds, `programs`), NULL when they pass: of a row added, or changed
-- in its times, hours, day or person. Applied: the hours are those the times give with one of the
-- day's shifts (insa_ot_day_shifts; the break box either way where the screen lets it be ticked),
-- or the shift's own times and hours (the generation of a shift's overtime); and but for HR the
-- day's extended hours and the week's (insa_ot_week) within the week's cap. Typed: the extended
-- hours no more than the times give with one of the day's shifts, or than the shift's fixed
-- overtime; the night hours no more than the times give with one of the day's shifts, or than the
-- shift's own night hours on its own times (the generation of a shift's overtime).
CREATE OR REPLACE FUNCTION insa_ot_hours_refusal(table_name text, programs text[], typed boolean, hr boolean,
                                                 old_row jsonb, new_row jsonb)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  labourer boolean := table_name IN ('qg105ms', 'qg106ms');
  day_col text := CASE WHEN labourer THEN 'lab_date' ELSE 'work_date' END;
  person_col text := CASE WHEN labourer THEN 'lab_no' ELSE 'emp_no' END;
  person text := new_row ->> person_col;
  day text := new_row ->> day_col;
  s text := new_row ->> 'bgn_time';
  e text := new_row ->> 'end_time';
  given_e numeric := (new_row ->> 'day_e_ot')::numeric;
  given_n numeric := (new_row ->> 'day_n_ot')::numeric;
  most numeric;
  most_night numeric;
  matched boolean;
  week record;
  fields text;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  fields := insa_ot_fields_refusal(table_name, NOT typed, old_row, new_row);
  IF fields IS NOT NULL THEN
    RETURN fields;
  END IF;
  IF old_row IS NOT NULL AND NOT EXISTS (
       SELECT 1 FROM unnest(ARRAY['bgn_time', 'end_time', 'day_e_ot', 'day_n_ot', day_col, person_col]) c
        WHERE old_row -> c IS DISTINCT FROM new_row -> c) THEN
    RETURN NULL;
  END IF;
  IF typed THEN
    SELECT max(greatest(h.extended, c.fixed_ot)),
           max(greatest(h.night, CASE WHEN c.s_time = s AND c.e_time = e THEN c.night_ot ELSE 0 END))
      INTO most, most_night
      FROM unnest(programs) p CROSS JOIN insa_ot_day_shifts(person, day) c
      CROSS JOIN LATERAL (VALUES (true), (false)) b(rest)
      CROSS JOIN LATERAL insa_ot_hours(insa_ot_rule_set(p), s, e, c.shift_hours, c.fixed_ot, b.rest) h;
    IF COALESCE(given_e, 0) > greatest(COALESCE(most, 0), 0) THEN
      RETURN format('연장시간이 실제 근무연장시간보다 더 많습니다(%s %s: %s~%s, 연장 %s, %s)', person, day, s, e,
                    trim_scale(given_e), upper(table_name));
    END IF;
    IF COALESCE(given_n, 0) > greatest(COALESCE(most_night, 0), 0) THEN
      RETURN format('심야시간이 실제 근무심야시간보다 더 많습니다(%s %s: %s~%s, 심야 %s, %s)', person, day, s, e,
                    trim_scale(given_n), upper(table_name));
    END IF;
    RETURN NULL;
  END IF;
  SELECT EXISTS (
    SELECT 1 FROM unnest(programs) p CROSS JOIN insa_ot_day_shifts(person, day) c
      CROSS JOIN LATERAL (VALUES (true), (false)) b(rest)
      CROSS JOIN LATERAL insa_ot_hours(insa_ot_rule_set(p), s, e, c.shift_hours, c.fixed_ot, b.rest) h
     WHERE round(h.extended, scale(given_e)) = given_e AND round(h.night, scale(given_n)) = given_n)
    OR EXISTS (SELECT 1 FROM insa_ot_day_shifts(person, day) c
                WHERE c.s_time = s AND c.e_time = e AND round(c.fixed_ot, scale(given_e)) = given_e
                  AND round(c.night_ot, scale(given_n)) = given_n)
    INTO matched;
  IF NOT matched THEN
    RETURN format('연장시간과 심야시간은 시작시간과 종료시간으로 계산된 시간만 저장됩니다(%s %s: %s~%s, 연장 %s, 심야 %s, %s)',
                  person, day, s, e, trim_scale(given_e), trim_scale(given_n), upper(table_name));
  END IF;
  IF hr THEN
    RETURN NULL;
  END IF;
  week := insa_ot_week(labourer, person, day);
  IF given_e + week.hours > week.cap THEN
    RETURN format('1주일 연장시간:%s시간을 초과할수 없습니다.(%s %s, %s)', trim_scale(week.cap), person, day,
                  upper(table_name));
  END IF;
  RETURN NULL;
END
$$;
