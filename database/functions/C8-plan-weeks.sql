-- The plan days judged as they stand when the transaction ends: the plan screens' weekly rest, a
-- day's kind judged against the other days of its week (the period of QB023MS that holds the day,
-- as the screens choose it), the day's kind before its change counted as the personal plan screen
-- counts it; and the substitute holidays of the plans on plan months, whose two days go together.

-- The week of the plans that holds a day ('YYYY-MM-DD'): the period of QB023MS as the plan screens
-- choose it, its first and last day, the most work and rest days and the least rest days (2 when
-- not set); no row for a day outside every period.
CREATE OR REPLACE FUNCTION insa_plan_week(day text, OUT from_day text, OUT to_day text, OUT most_work numeric,
                                          OUT most_rest numeric, OUT least_rest numeric)
RETURNS SETOF record
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN QUERY
    SELECT W.PLAN_FROM_DATE::text, W.PLAN_TO_DATE::text, COALESCE(W.WEEK_DAY_CNT, 0)::numeric,
           COALESCE(W.WEEK_END_CNT, 0)::numeric, COALESCE(W.MIN_HOLI_CNT, 2)::numeric
      FROM QB023MS W WHERE W.PLAN_FROM_DATE <= day AND W.PLAN_TO_DATE >= day
     ORDER BY W.PLAN_FROM_DATE DESC, length(W.WORK_CAHSU) DESC, W.WORK_CAHSU DESC LIMIT 1;
END
$$;

-- What the plan screens refuse outside HR of the kind `kind` given to the day `day` of `person`'s
-- plans (tbl: QB020MS of the personal plan screen QBI020, QG115MS of the labourers' QGI290 and
-- QGI295), `former` the kind the day had before, told with the row (what). QBI020 judges a kind
-- typed into its edit (weeklyRestOnEdit) and one chosen from its menu (weeklyRestOnMenu): it
-- refuses what both refuse, a week with no rest day '21' among six other days, or fewer whole rest
-- days than its period's least (MIN_HOLI_CNT, 2 when not set) while its other days work. QGI290
-- refuses a working day '0' or half day '4' beyond six whole days of work, or on a week of six other
-- days without a rest day '1' (weeklyRule). The screens' words; NULL where they save the day.
CREATE OR REPLACE FUNCTION insa_plan_week_refusal(tbl text, person text, day text, kind text, former text, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  week record;
  k text;
  others int := 0; -- the other days of the week
  rest_days int := 0; -- of them the rest days ('21'; a labourer's '1')
  rest numeric := 0; -- their rest (whole and half days off)
  work numeric := 0; -- their work
  halves numeric := 0; -- the half days of the week, the day's former kind included
  labour_halves int := 0; -- a labourer's work in half days
  fewest int; -- the least rest days of the week
  whole int;
  over_work boolean;
  over_rest boolean;
  edit_refuses boolean;
  menu_refuses boolean;
BEGIN
  IF tbl = 'qg115ms' AND kind NOT IN ('0', '4') OR tbl = 'qb020ms' AND length(kind) IS DISTINCT FROM 2 THEN
    RETURN NULL;
  END IF;
  SELECT * INTO week FROM insa_plan_week(day);
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  FOR k IN SELECT COALESCE(P.WORK_KIND, '') FROM QB020MS P
            WHERE tbl = 'qb020ms' AND P.EMP_NO = person AND P.PLAN_DATE >= week.from_day AND P.PLAN_DATE <= week.to_day
              AND P.PLAN_DATE <> day
           UNION ALL
           SELECT COALESCE(G.WORK_KIND, '') FROM QG115MS G
            WHERE tbl = 'qg115ms' AND G.LAB_NO = person AND G.PLAN_DATE >= week.from_day AND G.PLAN_DATE <= week.to_day
              AND G.PLAN_DATE <> day LOOP
    others := others + 1;
    rest_days := rest_days + CASE WHEN k = CASE tbl WHEN 'qg115ms' THEN '1' ELSE '21' END THEN 1 ELSE 0 END;
    rest := rest + CASE WHEN k IN ('21', '32', '33', '41') THEN 1 WHEN k IN ('22', '23', '42') THEN 0.5 ELSE 0 END;
    work := work + CASE WHEN k IN ('01', '07') THEN 1 WHEN k IN ('22', '23') THEN 0.5 ELSE 0 END;
    halves := halves + CASE WHEN k IN ('22', '23') THEN 0.5 ELSE 0 END;
    labour_halves := labour_halves + CASE k WHEN '0' THEN 2 WHEN '4' THEN 1 ELSE 0 END;
  END LOOP;
  IF tbl = 'qg115ms' THEN
    labour_halves := labour_halves + CASE kind WHEN '0' THEN 2 ELSE 1 END;
    IF labour_halves > 12 OR (others > 5 AND rest_days = 0) THEN
      RETURN format('주1회 휴무는 필수입니다.(%s %s, %s)', person, day, what);
    END IF;
    RETURN NULL;
  END IF;
  halves := halves + CASE WHEN former IN ('22', '23') THEN 0.5 ELSE 0 END;
  fewest := week.least_rest;
  whole := trunc(rest);
  edit_refuses := (rest_days = 0 AND others >= 6 AND kind <> '21')
    OR (whole < fewest AND others - whole >= 7 - fewest AND kind IN ('01', '07', '22', '23'));
  over_work := week.most_work < halves + work + CASE WHEN kind IN ('01', '07') THEN 1 WHEN kind IN ('22', '23') THEN 0.5 ELSE 0 END
    OR (others > 5 AND rest_days = 0);
  over_rest := week.most_rest < halves + rest + CASE WHEN kind IN ('21', '32') THEN 1 ELSE 0 END;
  menu_refuses := kind IN ('01', '07', '21', '22', '23', '32', '33', '36') AND over_work AND NOT over_rest
    AND CASE WHEN rest_days = 0 AND others >= 6 AND kind <> '21' THEN true
             WHEN rest >= fewest OR 7 - fewest > others + halves - rest THEN false
             ELSE kind IN ('01', '07') OR (fewest - rest >= 1 AND kind IN ('22', '23')) END;
  IF NOT (edit_refuses AND menu_refuses) THEN
    RETURN NULL;
  END IF;
  IF rest_days = 0 AND others >= 6 AND kind <> '21' THEN
    RETURN format('주1회 휴무는 필수입니다.(%s %s, %s)', person, day, what);
  END IF;
  RETURN format('주%s회는 필수 휴무입니다.(%s %s, %s)', fewest, person, day, what);
END
$$;

-- The weekly rest of a plan day a user outside HR adds or gives a kind (insa_plan_week_refusal),
-- judged when the transaction ends on the day as it then stands: a day removed or given another kind
-- later in the transaction is left to that change. The personal plan generation's days (a working
-- day '01' or a weekend's rest day '21' of shift F10, nothing else given) are the generation's, which
-- the screen does not judge.
CREATE OR REPLACE FUNCTION insa_plan_week_rest() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := to_jsonb(NEW);
  was jsonb := CASE TG_OP WHEN 'UPDATE' THEN to_jsonb(OLD) END;
  person_column text := CASE TG_TABLE_NAME WHEN 'qg115ms' THEN 'lab_no' ELSE 'emp_no' END;
  person text := r ->> person_column;
  day text := r ->> 'plan_date';
  kind text;
  refusal text;
BEGIN
  IF insa_session_emp_no() IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN NULL;
  END IF;
  IF was -> 'work_kind' IS NOT DISTINCT FROM r -> 'work_kind' AND was -> 'plan_date' IS NOT DISTINCT FROM r -> 'plan_date'
     AND was -> person_column IS NOT DISTINCT FROM r -> person_column THEN
    RETURN NULL;
  END IF;
  IF TG_TABLE_NAME = 'qb020ms' AND was IS NULL AND r ->> 'work_part' = 'F10' AND r ->> 'work_rem' IS NULL
     AND r ->> 'meal' IS NULL AND r ->> 'repl_date' IS NULL AND r ->> 'work_repl_kind' IS NULL
     AND (r ->> 'work_kind' = '01' OR (r ->> 'work_kind' = '21' AND extract(isodow FROM to_date(day, 'YYYY-MM-DD')) >= 6)) THEN
    RETURN NULL;
  END IF;
  PERFORM insa_judge_alone('plan week', TG_TABLE_NAME || ' ' || person);
  kind := CASE TG_TABLE_NAME
    WHEN 'qg115ms' THEN (SELECT G.WORK_KIND FROM QG115MS G WHERE G.LAB_NO = person AND G.PLAN_DATE = day LIMIT 1)
    ELSE (SELECT P.WORK_KIND FROM QB020MS P WHERE P.EMP_NO = person AND P.PLAN_DATE = day ORDER BY P.PLAN_MONT DESC LIMIT 1)
  END;
  IF kind IS NULL OR kind IS DISTINCT FROM r ->> 'work_kind' THEN
    RETURN NULL;
  END IF;
  refusal := insa_plan_week_refusal(TG_TABLE_NAME, person, day, kind,
                                    CASE WHEN was ->> 'plan_date' = day AND was ->> person_column = person
                                         THEN was ->> 'work_kind' END, upper(TG_TABLE_NAME));
  IF refusal IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %', refusal;
  END IF;
  RETURN NULL;
END
$$;

-- The substitute holidays of the people's plans on plan months (QB021MS) that touch the days `days`
-- (a row on one of them, or naming one as its REPL_DATE), whole as the personal plan screen (QBI021)
-- saves them in one transaction: the rest day given up, a work day '01' naming its substitute day,
-- and that day, a substitute rest '41' naming the rest day in turn. The first row naming a day whose
-- other half is not there, told with the row (what); NULL where every such row has its other half.
CREATE OR REPLACE FUNCTION insa_substitute_pair_refusal(people text[], days text[], what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  half record;
BEGIN
  SELECT X.EMP_NO AS person, X.PLAN_DATE AS day, X.REPL_DATE AS named INTO half
    FROM QB021MS X
   WHERE X.EMP_NO = ANY (people) AND X.REPL_DATE IS NOT NULL AND (X.PLAN_DATE = ANY (days) OR X.REPL_DATE = ANY (days))
     AND NOT EXISTS (SELECT 1 FROM QB021MS Y
                      WHERE Y.EMP_NO = X.EMP_NO AND Y.PLAN_DATE = X.REPL_DATE AND Y.REPL_DATE = X.PLAN_DATE
                        AND ((X.WORK_KIND = '01' AND Y.WORK_KIND = '41') OR (X.WORK_KIND = '41' AND Y.WORK_KIND = '01')))
   ORDER BY X.EMP_NO, X.PLAN_DATE LIMIT 1;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  RETURN format('휴무일과 대체휴일은 함께 저장해야 합니다.(%s %s, 대체일자 %s, %s)', half.person, half.day, half.named, what);
END
$$;

-- A substitute holiday of QB021MS goes whole, outside HR, judged when the transaction ends: a stored
-- half (a work day '01' or a substitute rest '41' naming a day) is neither removed nor given another
-- kind, day, person or named day, as QBI021's kind menu locks the substitute rest ("대체휴일은 변경
-- 할수 없습니다."); and each row naming a day has its other half (insa_substitute_pair_refusal), as
-- the screen writes the rest day given up and its substitute day together. HR's plan screens,
-- import and generation write one half alone.
CREATE OR REPLACE FUNCTION insa_substitute_pair_kept() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  was jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
  r jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
  moved boolean := was IS NULL OR r IS NULL OR was -> 'work_kind' IS DISTINCT FROM r -> 'work_kind'
    OR was -> 'repl_date' IS DISTINCT FROM r -> 'repl_date' OR was -> 'plan_date' IS DISTINCT FROM r -> 'plan_date'
    OR was -> 'emp_no' IS DISTINCT FROM r -> 'emp_no';
  people text[] := array_remove(ARRAY[was ->> 'emp_no', r ->> 'emp_no'], NULL);
  refusal text;
BEGIN
  IF insa_session_emp_no() IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') OR NOT moved
     OR COALESCE(was ->> 'repl_date', r ->> 'repl_date') IS NULL THEN
    RETURN NULL;
  END IF;
  IF was ->> 'repl_date' IS NOT NULL AND was ->> 'work_kind' IN ('01', '41') THEN
    refusal := format('대체휴일은 변경 할수 없습니다.(%s %s, 대체일자 %s, QB021MS)', was ->> 'emp_no', was ->> 'plan_date',
                      was ->> 'repl_date');
  ELSE
    PERFORM insa_judge_alone('substitute pair', p.person)
       FROM (SELECT DISTINCT x.person FROM unnest(people) x(person) ORDER BY 1) p;
    refusal := insa_substitute_pair_refusal(people, ARRAY[was ->> 'plan_date', was ->> 'repl_date', r ->> 'plan_date',
                                                          r ->> 'repl_date'], 'QB021MS');
  END IF;
  IF refusal IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %', refusal;
  END IF;
  RETURN NULL;
END
$$;

-- Puts the weekly rest's and the substitute holidays' checks at the end of the transaction on the
-- plans of the schema s (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_plan_weeks(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_plan_week_rest', ARRAY['qb020ms'],
                           'AFTER INSERT OR UPDATE OF work_kind, plan_date, emp_no', 'insa_plan_week_rest',
                           deferred => true, owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_plan_week_rest', ARRAY['qg115ms'],
                           'AFTER INSERT OR UPDATE OF work_kind, plan_date, lab_no', 'insa_plan_week_rest',
                           deferred => true, owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_substitute_pair_kept', ARRAY['qb021ms'],
                           'AFTER INSERT OR DELETE OR UPDATE OF work_kind, repl_date, plan_date, emp_no',
                           'insa_substitute_pair_kept', deferred => true, owner_passes => true);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_plan_week_refusal(text, text, text, text, text, text),'
                 ' %I.insa_plan_week_rest(), %I.insa_substitute_pair_refusal(text[], text[], text),'
                 ' %I.insa_substitute_pair_kept() FROM PUBLIC', s, s, s, s);
END
$$;
