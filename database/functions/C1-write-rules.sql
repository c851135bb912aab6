-- What a user's role writes of the rows that the closings and the pay run go by, beside the groups
-- that keep them (insa_table_rules): the attendance and overtime of the departments his posts cover,
-- the approvals of the levels he approves, his own year-end entries without their results, the
-- number counters only forward. The guards are triggers (security definers with the schema's search
-- path) that insa_apply_grants puts on their tables through insa_apply_write_rules; they let every
-- role that is no user's pass; HR users reach every department's rows by the same rules.

-- The company's day ('YYYY-MM-DD') by which the rules judge "today" (whose posts, the days a screen
-- lists up to today): the clock in the zone the server's rules keep (insa_apply_write_rules), never
-- in a zone a session chose for itself.
CREATE OR REPLACE FUNCTION insa_today() RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')
$$;

-- Whether the server's placing of a person (his posts, departments, the kind of a member number)
-- answers the signed-in user for `who`: a user of any program (grp_everyone, whose open columns of
-- the orders and the personnel master tell as much) for anyone, a login without any program for
-- himself alone, every role that is no user's for anyone.
CREATE OR REPLACE FUNCTION insa_session_places(who text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text;
BEGIN
  IF to_regrole(insa_group_role('everyone')) IS NOT NULL
     AND pg_has_role(session_user, insa_group_role('everyone'), 'MEMBER') THEN
    RETURN true;
  END IF;
  me := insa_session_emp_no();
  RETURN me IS NULL OR me = who;
END
$$;

-- The department paths (QA160MS_DATE.R_CODE) of an employee's posts on a day: his own post and
-- his concurrent and acting posts (orders '16', '18' running on the day) with their duties, and,
-- for an attendance keeper (EMP_WORK_YN), his section: the path above his department as the
-- employees are placed (insa_row_dept_path), its last four characters left out - the posts by
-- which the screens' lists limit him (DeptRightsFilter).
CREATE OR REPLACE FUNCTION insa_posts_of(me text, today text) RETURNS TABLE (r_code text, duty text, section boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF me IS NULL OR NOT insa_session_places(me) THEN
    RETURN;
  END IF;
  RETURN QUERY
    SELECT D.R_CODE::text, P.DUTY::text, false
      FROM (SELECT E.EMP_AFF_DEPT_CODE AS DEPT, E.EMP_DUTY_CODE AS DUTY FROM QA010MS E WHERE E.EMP_NO = me
            UNION ALL
            SELECT H.ANN_AFF_DEPT_CODE, H.ANN_DUTY_CODE FROM QA140HS H
             WHERE H.EMP_NO = me AND H.ANN_CODE IN ('16', '18') AND H.ANN_DATE <= today
               AND COALESCE(H.ANN_END_DATE, '2100-01-01') >= today) P
      JOIN QA160MS_DATE D ON D.DEPT_CODE = P.DEPT AND D.BGN_DATE <= today AND D.END_DATE >= today
    UNION ALL
    SELECT left(x.path, length(x.path) - 4), NULL::text, true
      FROM QA010MS E CROSS JOIN LATERAL (SELECT insa_row_dept_path(me, today)) x(path)
     WHERE E.EMP_NO = me AND E.EMP_WORK_YN = 'Y' AND length(x.path) > 4;
END
$$;

-- The signed-in user's posts as of today (insa_posts_of): those the statement's guards read
-- (insa_session_state) while they judge its rows, else read now.
CREATE OR REPLACE FUNCTION insa_session_posts() RETURNS TABLE (r_code text, duty text, section boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  kept record;
BEGIN
  IF me IS NULL THEN
    RETURN;
  END IF;
  kept := insa_session_kept(me);
  IF kept.post_codes IS NOT NULL THEN
    RETURN QUERY SELECT * FROM unnest(kept.post_codes, kept.post_duties, kept.post_sections);
    RETURN;
  END IF;
  RETURN QUERY SELECT * FROM insa_posts_of(me, insa_today());
END
$$;

-- The path of a department on a day (QA160MS_DATE): the path valid on the day, else today's.
CREATE OR REPLACE FUNCTION insa_dept_path(dept text, as_of text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  day text := COALESCE(NULLIF(as_of, ''), insa_today());
  today text := insa_today();
  p text;
BEGIN
  IF dept IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT R_CODE INTO p FROM QA160MS_DATE WHERE DEPT_CODE = dept AND BGN_DATE <= day AND END_DATE >= day LIMIT 1;
  IF p IS NULL THEN
    SELECT R_CODE INTO p FROM QA160MS_DATE WHERE DEPT_CODE = dept AND BGN_DATE <= today AND END_DATE >= today LIMIT 1;
  END IF;
  RETURN p;
END
$$;

-- The department path of an employee (or a labourer) on a day: the department of his latest order
-- up to the day (QA140HS) that is no concurrent or acting post (orders '16' to '19'), as the
-- screens place him (AnnAsOfSQL), else his master's; a labourer's work area. His concurrent and
-- acting posts cover others (insa_session_posts) but do not move him.
CREATE OR REPLACE FUNCTION insa_row_dept_path(emp text, as_of text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  day text := COALESCE(NULLIF(as_of, ''), insa_today());
BEGIN
  RETURN insa_dept_path(insa_row_dept(emp, day), day);
END
$$;

-- The department itself (its code) where insa_row_dept_path places the employee or labourer.
CREATE OR REPLACE FUNCTION insa_row_dept(emp text, as_of text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  d text;
  day text := COALESCE(NULLIF(as_of, ''), insa_today());
BEGIN
  IF NOT insa_session_places(emp) THEN
    RETURN NULL;
  END IF;
  SELECT H.ANN_AFF_DEPT_CODE INTO d FROM QA140HS H
   WHERE H.EMP_NO = emp AND H.ANN_DATE <= day AND H.ANN_CODE NOT IN ('16', '17', '18', '19')
   ORDER BY H.ANN_SEQ_NO DESC LIMIT 1;
  IF d IS NULL THEN
    SELECT EMP_AFF_DEPT_CODE INTO d FROM QA010MS WHERE EMP_NO = emp;
  END IF;
  IF d IS NULL THEN
    SELECT WORK_AREA INTO d FROM QG010MS WHERE LAB_NO = emp;
  END IF;
  RETURN d;
END
$$;

-- The other departments a labourer (a number of QG010MS that is no employee's) stands in on a day,
-- as paths: the department and the accounting department of his latest wage row up to the day
-- (QG060MS AFF_DEPT, ACCT_DEPT), the latter else his master's (DEPT_CODE). The labourers'
-- attendance, plan and overtime screens list a labourer under the first (or his work area), their
-- accounting variants under the second.
CREATE OR REPLACE FUNCTION insa_lab_dept_paths(lab text, as_of text) RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  day text := COALESCE(NULLIF(as_of, ''), insa_today());
BEGIN
  IF NOT insa_session_places(lab) OR EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = lab) THEN
    RETURN;
  END IF;
  RETURN QUERY
    SELECT insa_dept_path(x.dept, day)
      FROM QG010MS L
      LEFT JOIN LATERAL (SELECT W.AFF_DEPT, W.ACCT_DEPT FROM QG060MS W
                          WHERE W.LAB_NO = L.LAB_NO AND W.STAN_DATE <= day
                          ORDER BY W.STAN_DATE DESC LIMIT 1) W ON true
     CROSS JOIN LATERAL (VALUES (W.AFF_DEPT), (COALESCE(W.ACCT_DEPT, L.DEPT_CODE))) x(dept)
     WHERE L.LAB_NO = lab AND x.dept IS NOT NULL;
END
$$;

-- The paths, on the last day given, of the departments (QG060MS AFF_DEPT) of a labourer's wage rows
-- in force on some day from the first day to the last - the latest up to the first day and those
-- that start after it - as the labourers' plan approval (QGS295) places him by the wage row of the
-- end of the period typed, without his work area (a labourer without one is nobody's there); to
-- whom the server places him (insa_session_places).
CREATE OR REPLACE FUNCTION insa_lab_wage_paths(lab text, from_day text, to_day text) RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT insa_session_places(lab) THEN
    RETURN;
  END IF;
  RETURN QUERY
    SELECT DISTINCT insa_dept_path(W.AFF_DEPT, to_day)
      FROM QG060MS W
     WHERE W.LAB_NO = lab AND COALESCE(W.AFF_DEPT, '') <> '' AND W.STAN_DATE <= to_day
       AND W.STAN_DATE >= COALESCE((SELECT max(V.STAN_DATE) FROM QG060MS V
                                     WHERE V.LAB_NO = lab AND V.STAN_DATE <= from_day), '')
       AND EXISTS (SELECT 1 FROM QG010MS L WHERE L.LAB_NO = lab);
END
$$;

-- The department path of a labourer's wage row on a day (QG060MS AFF_DEPT of the latest STAN_DATE up
-- to it), by which the labourers' plan approval (QGS295) places him; NULL without one.
CREATE OR REPLACE FUNCTION insa_lab_wage_path(lab text, day text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN (SELECT insa_dept_path(W.AFF_DEPT, day) FROM QG060MS W
           WHERE W.LAB_NO = lab AND W.STAN_DATE <= day ORDER BY W.STAN_DATE DESC LIMIT 1);
END
$$;

-- Whether the labourers' plan approval (QGS295) places a labourer under a department path (on the
-- tree of the last day given) for whatever end of its period it is typed with from the first day to
-- the last: he has a wage row by the first day, and every wage row of his in force on a day of
-- those names a department there.
CREATE OR REPLACE FUNCTION insa_lab_wage_placed(lab text, from_day text, to_day text, path text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  since text := (SELECT max(W.STAN_DATE) FROM QG060MS W WHERE W.LAB_NO = lab AND W.STAN_DATE <= from_day);
BEGIN
  RETURN since IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM QG060MS W WHERE W.LAB_NO = lab AND W.STAN_DATE BETWEEN since AND to_day
                        AND NOT starts_with(COALESCE(insa_dept_path(W.AFF_DEPT, to_day), ''), path));
END
$$;

-- Whether the department lists that the screens limit by the user's rights (DeptRightsFilter)
-- show him every department: his own post's work code is '01' (관리) and he is no appraisal
-- officer (EMP_EVAL_YN), whose right brings the lists back to his posts' departments.
CREATE OR REPLACE FUNCTION insa_session_lists_all() RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = insa_session_emp_no() AND E.EMP_WORK_CODE = '01'
                    AND E.EMP_EVAL_YN IS DISTINCT FROM 'Y');
END
$$;

-- The department paths under which the signed-in user's posts reach people's rows: 'covers' every
-- post of his and the section he keeps the attendance of (insa_session_covers), 'leads' of them the
-- posts that carry a duty (any but '09', none) and that section (insa_session_leads), 'lists' his
-- own post, the posts of a manager's duty (any but none, '09' and those from '91') and that section
-- (insa_session_leads 'lists': the department list of the overtime application, by its rights),
-- or the whole tree (the root path '') where that list shows every department
-- (insa_session_lists_all).
CREATE OR REPLACE FUNCTION insa_session_post_paths(kind text) RETURNS text[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF kind = 'lists' AND insa_session_lists_all() THEN
    RETURN ARRAY[''];
  END IF;
  IF kind = 'lists' THEN
    RETURN ARRAY(SELECT x.path
                   FROM (SELECT P.r_code FROM insa_session_posts() P
                          WHERE P.section OR (COALESCE(P.duty, '') NOT IN ('', '09') AND P.duty < '91')
                         UNION SELECT insa_session_own_path()) x(path)
                  WHERE x.path IS NOT NULL);
  END IF;
  RETURN ARRAY(SELECT P.r_code FROM insa_session_posts() P
                WHERE kind = 'covers' OR P.section OR COALESCE(P.duty, '09') NOT IN ('', '09'));
END
$$;

-- Whether the signed-in user's posts cover an employee's rows on a day: the employee himself, one of
-- the departments under one of his posts, or the section he keeps the attendance of; a labourer
-- also by the departments of his wage row (insa_lab_dept_paths). The HR group and every role that
-- is no user's cover everyone.
CREATE OR REPLACE FUNCTION insa_session_covers(emp text, as_of text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') OR emp = me THEN
    RETURN true;
  END IF;
  RETURN EXISTS (SELECT 1 FROM (SELECT insa_row_dept_path(emp, as_of) UNION SELECT insa_lab_dept_paths(emp, as_of)) x(path)
                   JOIN unnest(insa_session_post_paths('covers')) p ON starts_with(x.path, p));
END
$$;

-- Whether the signed-in user's posts cover a department's rows on a day (the department's shift
-- hours): a department under one of his posts or in the section he keeps the attendance of. The HR
-- group and every role that is no user's cover every department.
CREATE OR REPLACE FUNCTION insa_session_covers_dept(dept text, as_of text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  path text;
BEGIN
  IF insa_session_emp_no() IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN true;
  END IF;
  path := insa_dept_path(dept, as_of);
  RETURN path IS NOT NULL AND EXISTS (SELECT 1 FROM unnest(insa_session_post_paths('covers')) p WHERE starts_with(path, p));
END
$$;

-- The users that the day approvals treat apart, by information values (QJ050MS, the screens'
-- insa::lib::ApprovalUsers) for the screens of their set: the staff's day attendance and overtime
-- approvals (QBI050, QBI075) read 07 the approver limited to a few departments, 08 those
-- departments and 09 the users who approve like a team leader; the labourers' (QGI105, QGI275)
-- 92, 93 and 94. A missing row or an empty value is the default; the lists' blanks are dropped.
-- Nothing to a login without any program, whom the server places nobody (insa_session_places).
CREATE OR REPLACE FUNCTION insa_approval_users()
RETURNS TABLE (programs text[], restricted text, depts text[], team_like text[])
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT insa_session_places('') THEN
    RETURN;
  END IF;
  RETURN QUERY
  SELECT D.SCREENS,
         V.VAL[1],
         array_remove(string_to_array(replace(V.VAL[2], ' ', ''), ','), ''),
         array_remove(string_to_array(replace(V.VAL[3], ' ', ''), ','), '')
    FROM (VALUES ('{QBI050,QBI075}'::text[], '{07,08,09}'::text[], '{10472915,"0517,0742","10638257,10795364"}'::text[]),
                 ('{QGI105,QGI275}', '{92,93,94}', '{10472915,"0386,0221","10638257,10583726"}')) D(SCREENS, CODES, DEFAULTS)
    CROSS JOIN LATERAL (
      SELECT ARRAY(SELECT COALESCE(NULLIF(btrim((SELECT MAX(I.INFO_VALUE) FROM QJ050MS I WHERE I.INFO_CODE = D.CODES[k])), ''),
                                   D.DEFAULTS[k])
                     FROM generate_series(1, 3) k ORDER BY k)) V(VAL);
END
$$;

-- Whether the signed-in user approves a level over an employee's department path on one of the
-- approval screens given (NULL: on any). The levels and their approvers, as the approval screens
-- choose them:
--   team      (TEAM_APPR_YN, SECT_APPR_YN) a post of duty '04' or '90' over the departments under
--             it; on the day approvals (QBI050, QBI075, QGI105, QGI275) also any post of a user
--             their set's list names as a team leader (insa_approval_users);
--   division  (BON_APPR_YN, PART_APPR_YN) a post of duty '14', '17' or '08', over the section of
--             the post (its first 16 characters); on the staff's day approval (QBI050) also the
--             set's limited approver over the team of each of his departments (its path's first
--             20 characters);
--   hr        (AFF_APPR_YN, FINA_APPR_YN) the HR group alone.
-- The limited approver of a set approves on its screens only the rows under the teams of his
-- departments, whatever his posts. The HR group approves every level, and the roles that are no
-- user's pass.
DROP FUNCTION IF EXISTS insa_session_approves(text, text);
CREATE OR REPLACE FUNCTION insa_session_approves(level text, path text, screens text[] DEFAULT NULL) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  u record;
  teams text[];
  by_posts boolean;
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN true;
  END IF;
  IF path IS NULL OR level = 'hr' THEN
    RETURN false;
  END IF;
  by_posts := EXISTS (SELECT 1 FROM insa_session_posts() P
                       WHERE NOT P.section
                         AND CASE WHEN level = 'team' THEN P.duty IN ('04', '90') AND starts_with(path, P.r_code)
                                  ELSE P.duty IN ('14', '17', '08') AND starts_with(path, left(P.r_code, 16)) END);
  -- A screen of no set's goes by the posts alone.
  IF screens IS NULL OR EXISTS (SELECT 1 FROM unnest(screens) s
                                 WHERE NOT EXISTS (SELECT 1 FROM insa_approval_users() A WHERE s = ANY (A.programs))) THEN
    IF by_posts THEN
      RETURN true;
    END IF;
  END IF;
  FOR u IN SELECT A.* FROM insa_approval_users() A WHERE screens IS NULL OR A.programs && screens LOOP
    IF me = u.restricted THEN
      teams := ARRAY(SELECT left(insa_dept_path(d, NULL), 20) FROM unnest(u.depts) d);
      CONTINUE WHEN NOT EXISTS (SELECT 1 FROM unnest(teams) t WHERE starts_with(path, t));
      IF level = 'division' AND 'QBI050' = ANY (u.programs) AND (screens IS NULL OR 'QBI050' = ANY (screens)) THEN
        RETURN true;
      END IF;
    END IF;
    IF by_posts OR (level = 'team' AND me = ANY (u.team_like)
                    AND EXISTS (SELECT 1 FROM insa_session_posts() P WHERE NOT P.section AND starts_with(path, P.r_code))) THEN
      RETURN true;
    END IF;
  END LOOP;
  RETURN false;
END
$$;

-- The month of the attendance closing (QB080MS, QG110MS CLOS_MONT) that a day falls in: the pay
-- month of the day by the pay day (QJ010MS: a day before the month's pay day is that month's, any
-- later one the next month's), as the screens and the pay run read their periods; a month
-- ('YYYYMM') is itself. NULL for anything else.
CREATE OR REPLACE FUNCTION insa_work_month(day text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  d date;
  first date;
  pay int;
BEGIN
  IF day ~ '^[0-9]{6}$' THEN
    RETURN day;
  END IF;
  IF day !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    RETURN NULL;
  END IF;
  d := day::date;
  first := date_trunc('month', d)::date;
  SELECT CASE WHEN MAX(PAY_DATE) ~ '^[0-9]{1,2}$' THEN MAX(PAY_DATE)::int END INTO pay FROM QJ010MS;
  IF pay IS NULL OR pay < 1 OR pay > 31 THEN
    RETURN to_char(d, 'YYYYMM');
  END IF;
  IF d < first + (least(pay, extract(day FROM (first + interval '1 month' - interval '1 day'))::int) - 1) THEN
    RETURN to_char(first, 'YYYYMM');
  END IF;
  RETURN to_char(first + interval '1 month', 'YYYYMM');
END
$$;

-- The last day of the pay period of a month ('YYYYMM', insa_work_month): the day before the
-- month's pay day (QJ010MS; the month's last day for a pay day the month lacks), the calendar
-- month's last day without a pay day. NULL for anything that is no month.
CREATE OR REPLACE FUNCTION insa_work_month_end(month text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  first date;
  last_day int;
  pay int;
BEGIN
  IF month !~ '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
    RETURN NULL;
  END IF;
  first := to_date(month || '01', 'YYYYMMDD');
  last_day := extract(day FROM (first + interval '1 month' - interval '1 day'))::int;
  SELECT CASE WHEN MAX(PAY_DATE) ~ '^[0-9]{1,2}$' THEN MAX(PAY_DATE)::int END INTO pay FROM QJ010MS;
  IF pay IS NULL OR pay < 1 OR pay > 31 THEN
    RETURN to_char(first + (last_day - 1), 'YYYY-MM-DD');
  END IF;
  RETURN to_char(first + (least(pay, last_day) - 2), 'YYYY-MM-DD');
END
$$;

-- The department paths by which an approval of a row is given, as the approval screens place the
-- employee: a department's rows (its shift hours) by the department's path on the row's day; an
-- employee's or a labourer's, by placement 'period' at the end of the pay period that the row's
-- day (or month) falls in, where the month's approval screens list the period's people (QBI050,
-- QBI070, QBI090 take AnnAsOfSQL on the period's last day, WorkVar.ToDate), so that an employee
-- moved within the month is approved by the approver of the department he ends the month in; by
-- placement 'day' on the row's day itself, where the day's overtime approval (QBI075) lists him
-- and writes its approval; by 'wage' the labourer's wage rows from the row's day to the end of its
-- pay period, where the labourers' plan approval (QGS295) places him by the wage row of the period
-- typed, which holds the row's day (insa_lab_wage_paths); by either of the first two where a
-- screen's placement is not named (NULL).
DROP FUNCTION IF EXISTS insa_approval_paths(text, text, text);
CREATE OR REPLACE FUNCTION insa_approval_paths(person text, who text, day text, placement text) RETURNS text[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  on_day text := CASE WHEN day ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN day END;
  at_end text;
  at_day text;
BEGIN
  IF person = 'dept_code' THEN
    RETURN ARRAY[insa_dept_path(who, on_day)];
  END IF;
  IF placement = 'day' THEN
    RETURN ARRAY[insa_row_dept_path(who, on_day)];
  END IF;
  IF placement = 'wage' THEN
    RETURN ARRAY(SELECT insa_lab_wage_paths(who, on_day, COALESCE(insa_work_month_end(insa_work_month(day)), on_day)));
  END IF;
  at_end := insa_row_dept_path(who, COALESCE(insa_work_month_end(insa_work_month(day)), on_day));
  IF placement = 'period' THEN
    RETURN ARRAY[at_end];
  END IF;
  at_day := insa_row_dept_path(who, on_day);
  -- (An employee who stays where he is has one path to be asked about.)
  RETURN CASE WHEN at_end IS NOT DISTINCT FROM at_day THEN ARRAY[at_end] ELSE ARRAY[at_end, at_day] END;
END
$$;

-- Whether an employee's rows on a day are the signed-in user's to write by a screen that writes
-- its user's own rows and those of the people his posts lead. Kind 'leads' (the entry by
-- employee, the overtime worked): his own, or those of the departments under one of his posts that
-- carries a duty (any but '09', none), or of the section he keeps the attendance of; an employee
-- without a duty covers only himself there. Kind 'lists' (the overtime application, QBI065): those
-- its department list gives him, by his rights as the screen asks them (the own post's department,
-- each post of a manager's duty and the section he keeps, not the other posts,
-- insa_session_post_paths), each employee placed as the screen lists him (insa_listed_dept_path),
-- not the user's alone: an employee without a duty applies for the people of his own department
-- too (which of them by their position, the screen's gate). The HR group reaches everyone.
DROP FUNCTION IF EXISTS insa_session_leads(text, text);
CREATE OR REPLACE FUNCTION insa_session_leads(emp text, as_of text, kind text DEFAULT 'leads') RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  path text;
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') OR emp = me THEN
    RETURN true;
  END IF;
  path := CASE WHEN kind = 'lists' THEN insa_listed_dept_path(emp, as_of) ELSE insa_row_dept_path(emp, as_of) END;
  RETURN path IS NOT NULL AND EXISTS (SELECT 1 FROM unnest(insa_session_post_paths(kind)) p WHERE starts_with(path, p));
END
$$;

-- The department path under which the overtime application (QBI065) lists an employee on a day:
-- the department he stands in at the end of the day's pay period (the screen's month, where it
-- places its employees, AnnAsOfSQL on WorkVar.ToDate), as that department stands on the day.
CREATE OR REPLACE FUNCTION insa_listed_dept_path(emp text, day text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN insa_dept_path(insa_row_dept(emp, COALESCE(insa_work_month_end(insa_work_month(day)), day)), day);
END
$$;

-- The path of the signed-in user's own post today (the department of his master row), NULL for a
-- role that is no user's.
CREATE OR REPLACE FUNCTION insa_session_own_path() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  RETURN (SELECT insa_dept_path(E.EMP_AFF_DEPT_CODE, insa_today()) FROM QA010MS E
           WHERE E.EMP_NO = insa_session_emp_no());
END
$$;

-- Who writes the rows of the people of the departments, as data: one row per table and screens,
-- each a rule of its own (insa_dept_rows_guard takes a row change by one of them whole).
--   table_name   the table (lower case)
--   programs     the screens (program ids as the menus give them) whose right lets a user write
--                the table this way
--   writes       which statements those screens make: insert, update, delete
--   columns      the columns their statements write beside the day, the person and the audit
--                columns, which the server sets (the writer, insa_write_stamp; who entered a day
--                and when, insa_entry_stamp) (NULL: every column); an approval flag among them is
--                given and withdrawn on its own level (insa_session_approves)
--   scope        whose rows: 'dept' the people his posts cover (insa_session_covers, a department's
--                rows insa_session_covers_dept), 'own' himself and, by a post with a duty or the
--                section he keeps, its people (insa_session_leads), 'own dept' the people of the
--                departments under his own post, under a post of his of a manager's duty and under
--                the section he keeps, as the overtime application lists them (insa_session_leads,
--                its kind 'lists'),
--                'all' everyone, 'hr' everyone
--                for a user of the HR group alone (the screens' runs that HR alone starts, and what
--                a screen that others open lets HR alone change or remove), 'self' himself alone and
--                everyone for a user of the HR group (a screen that takes its user for the person
--                unless his post carries the right over all departments)
--   gate         what the screens refuse beside: 'listed' a day after today and an employee whose
--                position the screen does not list (insa_rfid_positions, insa_ot_listed_refusal), a
--                day of a daily attendance kind the screen does not open or on which HR approved a
--                row of the table (insa_ot_day_refusal), 'listed typed hours' that and 'typed
--                hours', 'unapproved' a change or
--                removal of a row that HR approved (AFF_APPR_YN, FINA_APPR_YN), 'higher' no level
--                withdrawn while a higher one stands on the row (team under division and HR, division
--                under HR), 'team month' the same and, but for HR, the team level given to or
--                withdrawn from the team's whole pay period at once, and not given once the section carries it
--                (insa_team_month_refusal, insa_team_month_whole), 'levels' the same and no team or division level given on a row that HR
--                approved (the approval screens' order of levels) nor, but for HR, moved in the
--                screen's period once HR approved in it (insa_level_period_refusal) and, outside HR,
--                the applications' (the staff's, the labourers') and the labourers' results' team and
--                division levels moved on a department's whole day or period at once
--                (insa_ot_levels_whole), 'manager' a
--                user of the HR group or with a post of a manager's duty (any but none, '09' and
--                those from '91'), 'no manager' none with such a post (insa_session_manager),
--                'generated' the rows a day entry's generation makes alone
--                (insa_generated_row_refusal) on the days it generates (insa_generation_day_refusal),
--                'generated entry day' the same and 'entry day',
--                'open settlement' no retirement settlement closed (RCAL_CLOSE_YN 'Y') changed,
--                removed or closed, nor moved, nor its flags but as the screens set them
--                (insa_retirement_row_refusal), 'filing' the closing flag Y or N, closed only on a calculated
--                settlement (RCAL_CALC_YN 'Y'), 'whole days' the added rest days given, whole and not below zero,
--                'open day' the same as 'higher' and, but for HR,
--                the day approval's open days (insa_day_approval_refusal), and no day after today
--                nor a level but the final one given on today (insa_listed_day_refusal), 'open month' no row of a
--                month whose attendance closing is done (QB080MS WORK_CLOS, a labourer's QG110MS), 'in order' the closings
--                in their order: the pay closing (PAYM_CLOS) only over the attendance and overtime
--                closings, which stay while it stands, and each month's closings after the month before's
--                and reopened before the month after's, a pay run's closing (QD100MS) likewise
--                (insa_closing_order_refusal), 'month order' the
--                latter alone, 'entry day' the open month and, but for HR, the day approval's open days
--                to the day entry, and no day after today (insa_listed_day_refusal), 'plan day'
--                the plan screens' months and, but for HR, days (insa_plan_day_refusal),
--                'plan remark' the day approval's remark on a plan day it lists and, but for HR,
--                a carried-over leave's mark kept (insa_plan_remark_refusal),
--                'balance month' the open month and the previous month's pay period
--                ended (insa_balance_month_refusal), 'pay run' a month's balances while a run of the
--                month before that pays leave out of them is open (insa_balance_run_refusal), moved
--                only between their remaining and paid days (insa_balance_paid_refusal) and by
--                the days of those runs' leave lines (insa_leave_moves_judged), 'leave
--                days' the maternity leave's own rows alone
--                (WORK_KIND '35'); 'welfare rest' the accumulated rest moved with the welfare
--                points or passes of the change (insa_welfare_rest_refusal); 'applied hours' an overtime row's hours those its times give and,
--                but for HR, the week's cap kept, on QB060MS only employees of the positions the
--                application lists (insa_rfid_positions, as 'listed'), no save on a day its
--                approvals lock (insa_application_day_refusal) and none of a day planned of a kind
--                it does not open ('01', '02', '07'; its removal by HR on any day), 'typed hours' no
--                more extended or night hours than its times give (insa_ot_hours_refusal) and, on QB060MS, no
--                row the division or the part approved changed outside HR, nor one of a day planned
--                of a kind it does not open ('01', '02', '07', '22', '23') or on which HR approved a
--                row written, for HR too (insa_ot_screen_days, insa_ot_day_refusal), both the fields
--                as the screens check them (hours given, below zero only where the screen takes a
--                minus sign, night hours whole or half, a reason, on QB060MS a work place but for
--                a shift's generated overtime, the holiday hours as they were or 0 for none:
--                insa_ot_fields_refusal), 'unapproved ...' either
--                beside 'unapproved', and of the labourers' overtime entries only the days their
--                screens open (insa_labour_ot_day_refusal), outside HR no application saved on a day
--                the team's or division's approval locks (insa_labour_application_day_refusal);
--                'uncounted' no
--                removal of a month that carries HR's added count (CEXP_DEDU_ADD_PERS_CNT), and the
--                month's figures those the run works out (insa_fund_month_refusal, when the
--                transaction ends); 'salon'
--                the salon charges alone (pay code '01', deduction 'D051'); 'employees',
--                'labourers', 'contractors' the member rows of that kind of person alone, 'own
--                member' the user's own (insa_member_kind), 'own photo' the user's own photo;
--                'unissued' no issued certificate request
--                changed or removed and none written as issued, 'issue' the issue of an unissued one
--                by its issuer on the day (insa_cert_issue_refusal); 'labourer certificate' a
--                labourer's certificate as its screen adds, edits and counts it
--                (insa_labour_cert_refusal); 'meal card', 'facility counts', 'coupon base', 'club',
--                'fixture', 'fixture issue', 'door slot' the RF card, facility allowance, coupon
--                base, club, fixture and door slot screens' own, 'institution' the check-up
--                institutions' (insa_welfare_register_refusal);
--                'unconfirmed' no confirmed
--                order changed or removed, 'confirm' an order confirmed today over its history,
--                'history' the history of an unconfirmed order as its confirmation writes it,
--                'history end' the end of a state that a confirmed order ends (insa_order_refusal),
--                'cancelled hire' a confirmed order or history removed only with its employee
--                (insa_orders_settled, when the transaction ends), the employee only after his
--                orders and history (insa_order_refusal); 'card use', 'salon visit',
--                'salon transfer', 'unissued pass', 'meal request', 'meal tickets', 'family pass',
--                'birthday coupon', 'dorm room', 'stay', 'dorm cost', 'night duty' the card, salon,
--                facility ticket, meal ticket, family pass, birthday coupon, dorm and night-duty
--                screens' own (insa_facility_row_refusal); 'night
--                carry' a labourer's day made a work day ('0') alone, after a night shift of his over
--                ten hours (insa_night_carry_refusal); 'staff messages', 'applicant messages' the SMS
--                screens' own kinds of template (insa_sms_kind_refusal); 'contractor' a contractor
--                as its screen checks it, 'contractor staff' a contractor's worker with the codes its
--                screen's pickers offer, 'card holder' a card's holder number as its screen takes it, 'standing allowance' a labourer's standing allowance of the
--                screen's items and months (insa_record_row_refusal); 'monthly deduction',
--                'holiday days', 'holiday exclusion' a labourer's monthly adjustment, paid days
--                and holiday exclusions as their screens write them, 'leaving back pay' a leaver's
--                employment insurance back pay as the leavers' settlement adds it
--                (insa_labour_input_refusal); 'labour pay run',
--                'part-time settlement' the rows as those runs add them
--                (insa_pay_run_row_refusal); 'appraisal scores' the scores of the people the
--                scoring screen lists to its user, while it lets him edit (insa_appraisal_score_refusal)
--                'new pay base' a new employee's pay base as the personnel master adds it with him
--                (insa_new_pay_base_refusal)
--                'year-end dependants' the pay base's dependants as those of one of the employee's
--                year-end results (insa_pay_dependants_refusal)
--   placement    of an approval screen, where it places the employee whose approval it gives or
--                withdraws (insa_approval_paths): 'day' by his department on the row's day,
--                'period' at the end of its pay period, 'wage' by a labourer's wage rows
--                (NULL: either of the first two); a list of its own below,
--                by table and screens
-- and of the table, the same on each of its rows:
--   day_column   the row's day ('YYYY-MM-DD') or month ('YYYYMM'), none for a table of no period
--   person       the employee or labourer (or DEPT_CODE for a department's rows; none for a month's
--                or for a table that its programs write over every employee)
--   closing      the closing flag that closes the month of the row's day (table.column, '1' closed)
--   hired        whether a row before the employee's hiring (his entry or first order) is refused
--   approved     what a row that carries an approval allows: 'frozen' neither a change of its
--                content nor its removal; 'application' the same, but that the overtime application
--                (its gate 'applied hours', QBI065) changes and removes an application of a day
--                planned as a working day (QB020MS WORK_KIND '01') carrying the part approval
--                alone, which every other screen refuses (the screens' gates), and by HR an
--                application of an open month whatever it carries; 'approvers' those by
--                an approver of every level it carries; 'hours' no change of its content, its
--                removal (with a changed plan)
DROP FUNCTION IF EXISTS insa_row_writes();
CREATE OR REPLACE FUNCTION insa_row_writes()
RETURNS TABLE (table_name text, programs text[], writes text[], columns text[], scope text, gate text,
               day_column text, person text, closing text, hired boolean, approved text, placement text)
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT t.table_name, s.programs, s.writes, s.columns, s.scope, s.gate,
         t.day_column, t.person, t.closing, t.hired, t.approved, p.placement
    FROM (VALUES
      ('qb010ms', 'work_date',     'dept_code', NULL::text,         false, 'approvers'),
      ('qb020ms', 'plan_date',     'emp_no',    NULL,               false, 'approvers'),
      ('qb021ms', 'plan_date',     'emp_no',    NULL,               false, 'approvers'),
      ('qb040ms', 'work_date',     'emp_no',    'qb080ms.work_clos', true, 'frozen'),
      ('qb060ms', 'work_date',     'emp_no',    'qb080ms.ot_clos',   true, 'application'),
      ('qb070ms', 'work_date',     'emp_no',    'qb080ms.ot_clos',   true, 'frozen'),
      ('qb090ms', 'work_date',     'emp_no',    NULL,               false, 'approvers'),
      ('qz010ms', 'work_date',     'emp_no',    NULL,               false, 'approvers'),
      ('qb080ms', 'clos_mont',     NULL,        NULL,               false, 'approvers'),
      ('qb100ms', 'work_mont',     'emp_no',    NULL,               false, 'approvers'),
      ('qb110ms', 'work_mont',     'emp_no',    NULL,               false, 'approvers'),
      ('qg100ms', 'lab_date',      'lab_no',    'qg110ms.work_clos', false, 'approvers'),
      ('qg100hs', 'non_holi_date', 'lab_no',    'qg110ms.work_clos', false, 'approvers'),
      ('qg105ms', 'lab_date',      'lab_no',    'qb080ms.ot_clos',   false, 'hours'),
      ('qg106ms', 'lab_date',      'lab_no',    'qb080ms.ot_clos',   false, 'hours'),
      ('qg110ms', 'clos_mont',     NULL,        NULL,               false, 'approvers'),
      ('qg115ms', 'plan_date',     'lab_no',    NULL,               false, 'approvers'),
      ('qa010ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qa200dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qc050ms', 'cexp_ym',       NULL,        NULL,               false, 'approvers'),
      ('qd040ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qd100ms', 'pay_ym',        NULL,        NULL,               false, 'approvers'),
      ('qe010ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qd042dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('ba040ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('bx010ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qa010dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qa130ms', 'cert_appl_date', 'emp_no',   NULL,               false, 'approvers'),
      ('qg070ms', 'cert_publ_date', 'lab_no',   NULL,               false, 'approvers'),
      ('qd180ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qf010ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi300ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qa140ms', 'ann_date',      NULL,        NULL,               false, 'approvers'),
      ('qa140hs', 'ann_date',      NULL,        NULL,               false, 'approvers'),
      ('bb020ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi170ms', 'use_date',      NULL,        NULL,               false, 'approvers'),
      ('qi320ms', 'faci_appl_date', 'emp_no',   NULL,               false, 'approvers'),
      ('kg220ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi310ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi010ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi020ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi080ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi090ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi130ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qg014dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qg310ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qg310dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qg910ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qk020ms', 'work_from_date', NULL,       NULL,               false, 'approvers'),
      ('qk021dt', 'work_date',     NULL,        NULL,               false, 'approvers'),
      ('qk030ms', 'pay_date',      NULL,        NULL,               false, 'approvers'),
      ('qg120ms', 'occu_mont',     NULL,        NULL,               false, 'approvers'),
      ('qg060ms', 'stan_date',     NULL,        NULL,               false, 'approvers'),
      ('qi120ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi130dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qm010ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi100ms', 'issu_date',     'emp_no',    NULL,               false, 'approvers'),
      ('zx010ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi160ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qg123dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qg120dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qg121dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qg122dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qg125dt', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi151ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi180ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi050ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi110ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi030ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi040ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qi210ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qj010ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qj050ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qd070ms', NULL,            NULL,        NULL,               false, 'approvers'),
      ('qa190ms', NULL,            NULL,        NULL,               false, 'approvers')
    ) AS t(table_name, day_column, person, closing, hired, approved)
    JOIN (VALUES
      -- The departments' shift hours: QBI010 (HR adds and removes, but a manager, HR or not, only
      -- changes the in-use flag, as HR may), the shift codes QBI280.
      ('qb010ms', '{QBI010}'::text[], '{insert,delete}'::text[], NULL::text[], 'hr', 'no manager'::text),
      ('qb010ms', '{QBI010}', '{update}', '{use_yn}', 'dept', 'manager'),
      ('qb010ms', '{QBI280}', '{update}', '{work_s_time,work_e_time,work_o_time,work_n_time}', 'dept', NULL),
      -- The work plans (QBI020, QBI021: the plan of the day, its approvals left open; QBI021's
      -- substitute day added with the kind it replaces, WORK_REPL_KIND), the day approval's remark
      -- on the plan (QBI050), the approval of QB020MS's (QBS150; no screen approves QB021MS's).
      ('qb020ms', '{QBI020}', '{insert,update,delete}', '{plan_mont,work_kind,work_part,work_rem,meal}', 'dept',
       'plan day'),
      ('qb020ms', '{QBI050}', '{update}', '{work_rem}', 'dept', 'plan remark'),
      ('qb020ms', '{QBS150}', '{update}', '{team_appr_yn,bon_appr_yn,aff_appr_yn,fina_appr_yn}', 'dept', 'levels'),
      ('qb021ms', '{QBI021}', '{insert,delete}',
       '{plan_mont,work_kind,work_part,work_rem,repl_date,work_repl_kind}', 'dept', 'plan day'),
      ('qb021ms', '{QBI021}', '{update}', '{work_kind,work_part,work_rem,repl_date}', 'dept', 'plan day'),
      -- The daily attendance: the day entry (QBI040: HR adds, changes and removes rows; outside HR
      -- its generation through PR_QBI050_01 adds the missing rows as it makes them) and the
      -- maternity leaves' days (QBI130, HR alone, which adds and removes rows of their kind '35'
      -- alone); the day approval (QBI050) and the team leader's (QBI090).
      ('qb040ms', '{QBI040}', '{insert,update,delete}',
       '{work_kind,work_part,atte_time,leav_time,work_rem}', 'hr', 'entry day'),
      ('qb040ms', '{QBI040}', '{insert}', '{work_kind,work_part}', 'dept', 'generated entry day'),
      ('qb040ms', '{QBI130}', '{insert,delete}', '{work_kind}', 'hr', 'leave days'),
      ('qb040ms', '{QBI050}', '{update}', '{team_appr_yn,bon_appr_yn,aff_appr_yn,fina_appr_yn}', 'dept', 'open day'),
      ('qb040ms', '{QBI090}', '{update}', '{team_appr_yn}', 'dept', 'team month'),
      -- The overtime applications: the employee's own (QBI065 its hours from its times, QBI060
      -- typed ones; QBI065 those of the people its department list gives him), removed with a changed
      -- plan (QBI020), approved on QBI070 and QBI075.
      ('qb060ms', '{QBI065}', '{insert,update,delete}',
       '{bgn_time,end_time,day_e_ot,day_s_ot,day_n_ot,ot_reas,bigo}', 'own dept', 'applied hours'),
      ('qb060ms', '{QBI060}', '{insert,update,delete}',
       '{bgn_time,end_time,day_e_ot,day_s_ot,day_n_ot,ot_reas,bigo}', 'own', 'typed hours'),
      ('qb060ms', '{QBI020}', '{delete}', '{}', 'dept', 'plan day'),
      ('qb060ms', '{QBI070}', '{update}', '{sect_appr_yn,aff_appr_yn}', 'dept', 'levels'),
      ('qb060ms', '{QBI075}', '{update}', '{sect_appr_yn,bon_appr_yn,aff_appr_yn,fina_appr_yn}', 'dept', 'levels'),
      -- The overtime worked (QBI250, the RFID screen: days up to today of the kinds it opens and
      -- not closed by HR's approval, the positions it lists, the extended hours no more than the
      -- times give, lowered by hand); its approvals are HR's.
      ('qb070ms', '{QBI250}', '{insert,update,delete}', '{bgn_time,end_time,day_e_ot,day_n_ot,ot_reas}', 'own',
       'listed typed hours'),
      -- The clock-in rows and their photos' rows: removed by the day entry screens (QBI040's by HR
      -- alone).
      ('qb090ms', '{QBI040}', '{delete}', '{}', 'hr', 'entry day'),
      ('qb090ms', '{QGI100,QGI105}', '{delete}', '{}', 'dept', 'open month'),
      ('qz010ms', '{QBI040}', '{delete}', '{}', 'hr', 'entry day'),
      ('qz010ms', '{QGI100,QGI105}', '{delete}', '{}', 'dept', 'open month'),
      -- The staff's closing flags of a month, each set by its closing: the monthly attendance and
      -- overtime closings (QBI080, which adds the month's row), the pay closing (QDI200).
      ('qb080ms', '{QBI080}', '{insert,update}', '{work_clos,ot_clos}', 'all', 'in order'),
      ('qb080ms', '{QDI200}', '{update}', '{paym_clos}', 'all', 'in order'),
      -- The leave balances: the balance screen's figures, corrected by HR alone (the screen edits
      -- only with the personnel right of the user's own post); its rows made, recounted and removed by
      -- HR alone, by its generation and by the HR level of the day approval (QBI050), which
      -- recounts the leave used and left of the balance screen's rows; the accumulated rest that the
      -- welfare screens' passes and points take and give back (of the month they are given, which
      -- they take closed or not; the birthday coupons, QII160, write none); the days off that the
      -- pay run pays out of them and gives back when it is run again, while its run is open.
      ('qb100ms', '{QBI100}', '{insert,update,delete}', NULL, 'hr', 'balance month'),
      ('qb100ms', '{QII080,QII150}', '{update}', '{r_accu_holi}', 'all', 'welfare rest'),
      ('qb100ms', '{QDI140,QDI210}', '{update}', '{r_mont_holi,p_mont_holi,r_accu_holi,p_accu_holi}', 'all',
       'pay run'),
      -- The added rest days of a pay month: their screen (QDI340) adds, changes (the month too) and
      -- removes them, the extra income's worksheet import (QDI260) adds them; both of anyone, the
      -- days given and whole.
      ('qb110ms', '{QDI340}', '{insert,update,delete}', '{add_holi_day}', 'all', 'whole days'),
      ('qb110ms', '{QDI260}', '{insert}', '{add_holi_day}', 'all', 'whole days'),
      -- The labourers' daily attendance (QGI100: HR adds, changes and removes rows; outside HR its
      -- generation of a department adds the missing rows as it makes them) and its approval run
      -- (QGI105, which adds the planned days as it makes them and carries a night shift's day
      -- over), holiday exclusions (QGI118), overtime applications and results
      -- (QGI270..QGI273, which leave a row HR approved as it is and write only on the days they
      -- open; approved on QGI275, QGI280, QGS200; removed with a changed plan), plans (QGI290,
      -- QGI295; approved on QGS295).
      ('qg100ms', '{QGI100}', '{insert,update,delete}', NULL, 'hr', NULL),
      ('qg100ms', '{QGI105}', '{insert}', '{work_kind,work_part,atte_time,leav_time,ot_time,ni_time}', 'dept',
       'generated'),
      ('qg100ms', '{QGI100}', '{insert}', '{work_kind,work_part,atte_time,leav_time,ot_time,ni_time}', 'dept',
       'generated'),
      ('qg100ms', '{QGI105}', '{update}', '{team_appr_yn,bon_appr_yn,aff_appr_yn,fina_appr_yn}', 'dept', 'higher'),
      ('qg100ms', '{QGI105}', '{update}', '{work_kind}', 'dept', 'night carry'),
      ('qg100hs', '{QGI118}', '{insert}', NULL, 'dept', 'holiday exclusion'),
      ('qg100hs', '{QGI118}', '{delete}', '{}', 'dept', NULL),
      ('qg105ms', '{QGI271,QGI273}', '{insert,update,delete}',
       '{bgn_time,end_time,day_e_ot,day_n_ot,ot_reas,bigo}', 'dept', 'unapproved applied hours'),
      ('qg105ms', '{QGI270}', '{insert,update,delete}',
       '{bgn_time,end_time,day_e_ot,day_n_ot,ot_reas,bigo}', 'dept', 'unapproved typed hours'),
      ('qg105ms', '{QGI275}', '{update}', '{sect_appr_yn,bon_appr_yn,aff_appr_yn,fina_appr_yn}', 'dept', 'levels'),
      ('qg105ms', '{QGS200}', '{update}', '{sect_appr_yn,aff_appr_yn}', 'dept', 'levels'),
      -- The general plan screen removes a day's applications with its plan (insa_plan_ot_removed);
      -- its accounting twin (QGI295) removes none: it refuses the plan's change while there are some.
      ('qg105ms', '{QGI290}', '{delete}', '{}', 'dept', 'unapproved'),
      ('qg106ms', '{QGI272}', '{insert,update,delete}',
       '{bgn_time,end_time,day_e_ot,day_n_ot,ot_reas,bigo}', 'dept', 'unapproved typed hours'),
      ('qg106ms', '{QGI280}', '{update}', '{sect_appr_yn,aff_appr_yn}', 'dept', 'levels'),
      -- HR's removal of a labourer's overtime of a day on the day's approval (QGI275): the
      -- application and its result together, whatever their approvals.
      ('qg105ms', '{QGI275}', '{delete}', '{}', 'hr', NULL),
      ('qg106ms', '{QGI275}', '{delete}', '{}', 'hr', NULL),
      -- The labourers' closing flags of a month, each set by its closing: the monthly attendance
      -- (QGI115) and attendance and overtime (QGI116) closings, the labour pay closing (QGI120).
      ('qg110ms', '{QGI115}', '{insert,update}', '{work_clos}', 'all', 'month order'),
      ('qg110ms', '{QGI116}', '{insert,update}', '{work_clos,ot_clos}', 'all', 'month order'),
      ('qg110ms', '{QGI120}', '{insert,update}', '{paym_clos}', 'all', 'month order'),
      -- (The plan screens write a new day's approval flags 'N' and change none: those are QGS295's.)
      ('qg115ms', '{QGI290,QGI295}', '{insert,update,delete}', '{plan_mont,work_kind,work_part,meal,work_rem}', 'dept',
       'plan day'),
      ('qg115ms', '{QGS295}', '{update}', '{team_appr_yn,bon_appr_yn,aff_appr_yn,fina_appr_yn}', 'dept', 'levels'),
      -- The personnel master by the programs that write it, over every employee (the HR department's
      -- screens; what a user writes of his own row or his section insa_person_row_guard decides
      -- beside): the personnel master itself (QAI010), the orders' confirmation (QAI150),
      -- the accounting departments (QAI250), the pay base (QDI090: the accounting department, the
      -- union flags, the current salary step), the salary steps (QDI110, QDS320), the rights and
      -- office-key flags (QJI060, QII260), which those two screens switch for the HR department alone
      -- ("인사부서에서만 사용이 가능한 화면입니다.", "인사부서에서만 변경이 가능합니다.").
      -- The master's columns are its number and those of its basics page (QAI010 empGroups, each
      -- zip with its address), the mobile number's index beside them, which the server keeps after the number
      -- (insa_pd_index_trigger, before this guard, whatever a statement gives), and the post, which
      -- its gate refuses in its words; no other column (the office key, the evaluation flag).
      ('qa010ms', '{QAI010}', '{insert,update,delete}',
       '{emp_no,emp_k_name,emp_c_name,emp_e_name,emp_first_name,emp_soc_id,emp_sex_type,emp_birth_date,emp_birth_type,
        emp_luna_date,emp_old_emp_no,emp_aff_yn,emp_sat_full_yn,emp_pass_no,emp_work_code,emp_work_grp_code,
        emp_work_grp_duty_code,emp_job,emp_acc_dept_code,emp_ent_code,emp_grp_ent_date,emp_work_bgn_date,
        emp_ret_bgn_date,emp_proba_yn,emp_proba_end_date,emp_cont_bgn_date,emp_cont_end_date,emp_con_term,
        emp_work_yn,emp_luni_yn,emp_newluni_yn,emp_holi_yn,emp_exept_yn,emp_rf_exept_yn,emp_gate_yn,emp_pay_yn,
        emp_sch_code,emp_cntry_io_type,emp_cntry_code,emp_resident_yn,emp_fam_orig,emp_fam_head_name,
        emp_fam_head_rel_code,emp_marry_type,emp_marry_date,emp_house_hold_type,emp_abode_code,emp_dom_zip,
        emp_dom_addr1,emp_dom_addr2,emp_zip,emp_addr1,emp_addr2,emp_phone_no,emp_mobil_no,emp_mobil_no_pdx,
        emp_offic_no,emp_email,emp_relig_code,emp_hobby_code,emp_spc_code,emp_car_lice,emp_car_num,emp_car_rep,
        emp_recom_io_type,emp_recom_name,emp_recom_rel_code,emp_recom_job_code,emp_recom_pos_name,emp_rlf_code,
        emp_rlf_rel_code,emp_rlf_no,emp_obs_grade_code,emp_obs_no,emp_mil_code,emp_mil_stat_code,
        emp_mil_army_code,emp_mil_brnch_code,emp_mil_mos_code,emp_mil_grade_code,emp_mil_no,emp_mil_ent_date,
        emp_mil_end_date,emp_mil_reas_code,emp_mil_exem_reas,emp_car_own_yn,emp_car_own_rel_code,emp_car_own_name,
        emp_car_no,emp_hlth_hght,emp_hlth_wght,emp_hlth_eye_l,emp_hlth_eye_r,emp_hlth_clr_blind_code,
        emp_hlth_blood_code,emp_kind_code,emp_stay_code,emp_pos_code,emp_cls_code,emp_sal_cls_code,emp_duty_code,
        emp_aff_dept_code,emp_ent_date,emp_ret_date}',
       'all', 'master input'),
      ('qa010ms', '{QAI150}', '{update}',
       '{emp_kind_code,emp_stay_code,emp_pos_code,emp_cls_code,emp_sal_cls_code,emp_duty_code,emp_work_code,emp_aff_dept_code,emp_acc_dept_code,emp_ent_date,emp_ret_date}',
       'all', 'master post'),
      -- (The accounting departments screen saves only a department of the chart: 'chart department'.)
      ('qa010ms', '{QAI250}', '{update}', '{emp_acc_dept_code}', 'all', 'chart department'),
      ('qa010ms', '{QDI090}', '{update}', '{emp_acc_dept_code,emp_luni_yn,emp_newluni_yn,emp_sal_cls_code}', 'all', NULL),
      ('qa010ms', '{QDI110,QDS320}', '{update}', '{emp_sal_cls_code}', 'all', NULL),
      ('qa010ms', '{QJI060}', '{update}', '{emp_aff_yn}', 'hr', NULL),
      ('qa010ms', '{QII260}', '{update}', '{emp_office_yn}', 'hr', NULL),
      -- The appraisal scores: the scoring screen (QAI205) of the people it lists; the period screen
      -- (QAI200) moves them along with their period's date.
      ('qa200dt', '{QAI205}', '{insert,update,delete}',
       '{eval_date,emp_no,ceo_eval_poin,bon_eval_poin,team_eval_poin,mem_eval_poin,eval_poin,eval_grade,eval_rem}',
       'all', 'appraisal scores'),
      ('qa200dt', '{QAI200}', '{update}', '{eval_date}', 'all', 'appraisal scores'),
      -- The orders' confirmation of a hire cancellation removes the employee after his orders and
      -- history (and his lists).
      ('qa010ms', '{QAI150}', '{delete}', '{}', 'all', 'cancelled hire'),
      -- The congratulatory fund's months: HR's added count (QCI030), the pay run's figures (which
      -- removes only a month without that count).
      ('qc050ms', '{QCI030}', '{update}', '{cexp_dedu_add_pers_cnt}', 'all', NULL),
      ('qc050ms', '{QDI140,QDI210}', '{insert,update,delete}',
       '{cexp_prev_amt,cexp_tot_amt,cexp_dedu_pers_cnt,cexp_dedu_pers_amt,cexp_dedu_amt,cexp_dedu_add_amt,cexp_remd_amt}',
       'all', 'uncounted'),
      -- The pay base: a new employee's row (QAI010), the pay base screen (QDI090, which alone sets a
      -- pay password), the insurances (QDI120), the year-end's dependants (QEI150).
      ('qd040ms', '{QAI010}', '{insert}',
       '{emp_no,pay_hmnd_mate_yn,pay_hmnd_womn_yn,pay_spec_prt_yn,pay_ret_calc_yn,pay_cexp_dedu_yn,pay_hins_yn,pay_hins_reduce_yn,pay_eins_yn,pay_tax_rate}',
       'all', 'new pay base'),
      ('qd040ms', '{QDI090}', '{update}',
       '{pay_hmnd_mate_yn,pay_hmnd_prnt_cnt,pay_hmnd_chld_cnt,pay_hmnd_brth_cnt,pay_hmnd_old_cnt,pay_hmnd_obs_cnt,pay_hmnd_womn_yn,pay_hmnd_rear_cnt,pay_spec_prt_yn,pay_ret_calc_yn,pay_cexp_dedu_yn,pay_hins_no,pay_hins_grade,pay_hins_yn,pay_hins_reduce_yn,pay_hins_date,pay_hins_amt,pay_hins_old_amt,pay_npns_grade,pay_npns_date,pay_npns_amt,pay_eins_yn,pay_eins_date,pay_eins_amt,pay_bank_code,pay_bank_acct_no,pay_pw,pay_rem,pay_tax_rate}',
       'all', NULL),
      ('qd040ms', '{QDI120}', '{update}',
       '{pay_hins_no,pay_hins_grade,pay_hins_yn,pay_hins_date,pay_hins_amt,pay_hins_old_amt,pay_hins_mont,pay_npns_grade,pay_npns_date,pay_npns_amt,pay_npns_mont,pay_eins_yn,pay_eins_date,pay_eins_amt,pay_eins_mont,pay_rem}',
       'all', NULL),
      ('qd040ms', '{QEI150}', '{update}',
       '{pay_hmnd_mate_yn,pay_hmnd_prnt_cnt,pay_hmnd_chld_cnt,pay_hmnd_brth_cnt,pay_hmnd_old_cnt,pay_hmnd_obs_cnt,pay_hmnd_womn_yn,pay_hmnd_rear_cnt}',
       'all', 'year-end dependants'),
      -- The pay runs' headers: the pay run (QDI140, QDI210) registers and removes them, the pay
      -- closing (QDI200) sets the closing flag alone, the months in their order.
      ('qd100ms', '{QDI140,QDI210}', '{insert,update,delete}',
       '{pay_code,pay_date,pay_mont_holi_yn,pay_accu_holi_yn,pay_retr_bgn_date,pay_retr_end_date,pay_tax_date,pay_oth,pay_cont,pay_rem,cont_pay_yn,cont_pay_rate}',
       'all', NULL),
      ('qd100ms', '{QDI200}', '{update}', '{pay_close_yn}', 'all', 'in order'),
      -- The retirement settlements: their screens (QEI010, QEI040) and the list (QEI030, which also
      -- removes them), none of a closed settlement; the filing (QEI080), which sets the closing flag
      -- alone.
      ('qe010ms', '{QEI010,QEI040}', '{insert,update}', NULL, 'all', 'open settlement'),
      ('qe010ms', '{QEI030}', '{insert,update,delete}', NULL, 'all', 'open settlement'),
      ('qe010ms', '{QEI080}', '{update}', '{rcal_close_yn}', 'all', 'filing'),
      -- The fixed deductions: the pay base's deductions (QDI090), the extra income's worksheet
      -- import (QDI260, which adds rows), the salon transfer (QII180, which adds the regular
      -- employees' salon charges of a month or raises them by a second transfer: 'salon').
      ('qd042dt', '{QDI090}', '{insert,update,delete}', NULL, 'all', NULL),
      ('qd042dt', '{QDI260}', '{insert}', NULL, 'all', NULL),
      ('qd042dt', '{QII180}', '{insert}', '{emp_no,pay_code,dedu_code,pded_bgn_ym,pded_end_ym,pded_amt,pded_rem}',
       'all', 'salon'),
      ('qd042dt', '{QII180}', '{update}', '{pded_amt}', 'all', 'salon'),
      -- The resort-member rows and photos of the people the staff screens keep, each screen its own
      -- kind of member (the member number is the person's number followed by '00'): the personnel
      -- master (QAI010) the employees' (HR's screen; a user's own photo on his own page), the
      -- labourer records and list (QGI010, QGS040) and the applicants' confirmation (QGI030,
      -- QGI035) the labourers', the contractors' screen (QII090) its staff's. No screen removes a
      -- member row, and a photo is replaced by its removal and a new one.
      ('ba040ms', '{QAI010}', '{update}',
       '{member_name,member_name_eng,id_no,sex_code,birth_day,calendar_code,e_mail,home_tel,office_tel,mobile_tel,home_post,home_address1,home_address2,u_sys_date}',
       'hr', 'employees'),
      ('ba040ms', '{QGI010,QGS040}', '{insert}', NULL, 'all', 'labourers'),
      ('ba040ms', '{QGI010,QGS040}', '{update}',
       '{member_name,member_name_eng,id_no,sex_code,nation_code,calendar_code,company_name,post_name,office_position,use_date_from,use_date_to,member_group_code,golf_code,use_room_type,u_sys_date}',
       'all', 'labourers'),
      ('ba040ms', '{QII090}', '{insert}', NULL, 'all', 'contractors'),
      ('ba040ms', '{QII090}', '{update}',
       '{member_name,member_name_eng,id_no,sex_code,nation_code,calendar_code,company_name,post_name,office_position,use_date_from,use_date_to,member_group_code,guest_type,golf_code,use_room_type,u_sys_date}',
       'all', 'contractors'),
      ('bx010ms', '{QAI010}', '{insert,delete}', NULL, 'hr', 'employees'),
      ('bx010ms', '{QAI010}', '{insert,delete}', NULL, 'all', 'own member'),
      ('bx010ms', '{QGI030,QGI035}', '{insert,delete}', NULL, 'all', 'labourers'),
      ('bx010ms', '{QII090}', '{insert,delete}', NULL, 'all', 'contractors'),
      -- The employees' photos: the personnel master's (HR any employee's, its other users their own
      -- on their own page, the screen's only employee for them), which replaces a photo by its
      -- removal and a new one; the orders' removal of a cancelled hire (QAI150).
      ('qa010dt', '{QAI010}', '{insert,delete}', NULL, 'hr', NULL),
      ('qa010dt', '{QAI010}', '{insert,delete}', NULL, 'all', 'own photo'),
      ('qa010dt', '{QAI150}', '{delete}', '{}', 'hr', NULL),
      -- The certificate requests: the request screen (QAI110) writes a request's own columns (a new
      -- one unissued) while it is unissued; the issue screens (QAI120, QAI260) record its issue, of
      -- the issuer on the day under the year's number, and HR removes unissued requests there.
      ('qa130ms', '{QAI110}', '{insert,update,delete}',
       '{cert_appl_seq_no,cert_code,cert_use,cert_subm_name,cert_appl_cnt,cert_publ_cnt,cert_publ_yn,emp_cert_addr}',
       'own', 'unissued'),
      ('qa130ms', '{QAI120,QAI260}', '{update}', '{cert_publ_yn,cert_publ_no,cert_publ_date,cert_publ_emp_no}', 'own',
       'issue'),
      ('qa130ms', '{QAI120,QAI260}', '{delete}', '{}', 'hr', 'unissued'),
      -- The signatures: the pay password screen (QDI360) stores an employee's signature image, for a
      -- user with the right over all departments alone ("서명은 인사부서에서만 등록할 수 있습니다."),
      -- and nothing else of the row; the signature password changes only through
      -- insa_change_checked_password.
      ('qd180ms', '{QDI360}', '{insert}', '{emp_no,emp_sign}', 'hr', NULL),
      ('qd180ms', '{QDI360}', '{update}', '{emp_sign}', 'hr', NULL),
      -- The labourers' certificates (QGI080): added by their issuer under the register's next
      -- number, changed but for the labourer, number and issuer, counted once per copy printed, and
      -- removed (an issued one after the screen's question).
      ('qg070ms', '{QGI080}', '{insert,update,delete}', NULL, 'all', 'labourer certificate'),
      -- The orders (QAI150): its list writes an unconfirmed order; its confirmation writes the
      -- order's history, ends the states the order ends and then marks the order confirmed; the
      -- confirmation of a hire cancellation removes the employee's orders and history with him.
      ('qa140ms', '{QAI150}', '{insert,update,delete}',
       '{emp_no,ann_seq_no,ann_code,ann_reas_code,ann_no,ann_pos_code,ann_cls_code,ann_duty_code,ann_work_code,ann_aff_dept_code,ann_acc_dept_code,ann_rein_date,ann_rem,ann_inter_yn}',
       'all', 'unconfirmed'),
      ('qa140ms', '{QAI150}', '{update}', '{ann_fix_date}', 'all', 'confirm'),
      ('qa140ms', '{QAI150}', '{delete}', '{}', 'all', 'cancelled hire'),
      ('qa140hs', '{QAI150}', '{insert}', NULL, 'all', 'history'),
      ('qa140hs', '{QAI150}', '{update}', '{ann_end_date}', 'all', 'history end'),
      ('qa140hs', '{QAI150}', '{delete}', '{}', 'all', 'cancelled hire'),
      -- The lift gates' access rows: the card screen (QGI310) lets a card through or not, under its
      -- writer's name; the cards and their members are the gate system's.
      ('bb020ms', '{QGI310}', '{update}', '{use_yn,i_emp_no,i_date,i_ip}', 'all', 'card use'),
      -- The season tickets' use flags: their screen (QGI360) turns one on or off.
      ('kg220ms', '{QGI360}', '{update}', '{use_yn}', 'all', 'card use'),
      -- The salon visits: the salon screen (QII170) adds them, and changes their visit's own columns
      -- and removes them while undeducted; the salon transfer (QII180) marks them deducted.
      ('qi170ms', '{QII170}', '{insert,delete}', '{emp_no,seq_no,use_time,hair_kind,hair_amt,hair_pay_yn,hair_rem}',
       'all', 'salon visit'),
      ('qi170ms', '{QII170}', '{update}', '{use_time,hair_kind,hair_amt,hair_rem}', 'all', 'salon visit'),
      ('qi170ms', '{QII180}', '{update}', '{hair_pay_yn}', 'all', 'salon transfer'),
      -- The facility ticket applications (QII320): a user's own, anyone's for HR, for a member of the
      -- person's family register, unissued, issued under a number drawn on the day.
      ('qi320ms', '{QII320}', '{insert,update,delete}', NULL, 'self', 'unissued pass'),
      -- The families the tickets are applied for: their screen (QII340) lets HR alone add, change and
      -- remove them (their names and relations).
      ('qi310ms', '{QII340}', '{insert,delete}', '{emp_no,fam_seq_no,fam_rel_code,fam_name}', 'hr', NULL),
      ('qi310ms', '{QII340}', '{update}', '{fam_rel_code,fam_name}', 'hr', NULL),
      -- The dorm rooms (QII010; the stays screen QII020 their capacity and remark) and the stays
      -- (QII020), whose fee the pay run deducts: a room or a stay changed stays where it is, the
      -- stay its occupant's. The fee (LODG_AMT) is no screen's: the stays screen shows it and
      -- writes it back as it was, a new stay without one.
      ('qi010ms', '{QII010}', '{insert,delete}', NULL, 'all', 'dorm room'),
      ('qi010ms', '{QII010}', '{update}', '{lodg_poss_cnt,lodg_bgn_date,lodg_end_date,lodg_use_yn,lodg_rem}', 'all',
       'dorm room'),
      ('qi010ms', '{QII020}', '{update}', '{lodg_poss_cnt,lodg_rem}', 'all', NULL),
      -- The dorm costs (QII050): a cost of a village, day and item, changed in its amount and remark
      -- alone; the night-duty orders (QII230, its sheet import too): a night's employee, mobile number
      -- and remark changed, never the night.
      ('qi050ms', '{QII050}', '{insert,delete}', NULL, 'all', 'dorm cost'),
      ('qi050ms', '{QII050}', '{update}', '{lexp_amt,lexp_rem}', 'all', 'dorm cost'),
      ('qi180ms', '{QII230}', '{insert,delete}', NULL, 'all', 'night duty'),
      ('qi180ms', '{QII230}', '{update}', '{emp_no,emp_mobil_no,night_rem}', 'all', 'night duty'),
      ('qi020ms', '{QII020}', '{insert,delete}',
       '{lodg_town_code,lodg_bld_no,lodg_room_no,lodg_pers,lodg_pers_type,lodg_in_date,lodg_out_date,lodg_bigo,lodg_room_phone,lodg_car_num}',
       'all', 'stay'),
      ('qi020ms', '{QII020}', '{update}',
       '{lodg_pers_type,lodg_in_date,lodg_out_date,lodg_bigo,lodg_room_phone,lodg_car_num}', 'all', 'stay'),
      -- The canteen's RF cards (QII140): a card of a person in service, changed but for its holder,
      -- taken from its former holder by clearing its number, removed; the facility allowances by
      -- kind of person (QII350), changed but for their code, removed.
      ('qf010ms', '{QII140}', '{insert,delete}', NULL, 'all', 'meal card'),
      ('qf010ms', '{QII140}', '{update}',
       '{cardno_rf,food10,food30,food50,food60,foodgbn,montcnt,daycnt,lunchbox,food_bgn_date,food_rem}', 'all',
       'meal card'),
      ('qi300ms', '{QII350}', '{insert,delete}', NULL, 'all', 'facility counts'),
      -- The coupon base (the coupon screen QII152's base dialog): a facility's menu added from the
      -- sales system's pickers, its price and use flag changed, removed.
      ('qi151ms', '{QII152}', '{insert,delete}', NULL, 'all', 'coupon base'),
      ('qi151ms', '{QII152}', '{update}', '{menu_item1,use_qty,danga_amt,use_yn}', 'all', 'coupon base'),
      ('qi300ms', '{QII350}', '{update}',
       '{app_gubun_name,lift_cnt,rental_cnt,school_cnt,sn_sled_cnt,gondora_cnt,wa_sled_cnt,horse_cnt,sauna_cnt}', 'all',
       'facility counts'),
      -- The clubs (QII100), whose dues the pay run deducts from every member; the fixture kinds
      -- (QII030) and the fixtures a dorm room holds (QII040); the office door slots (QII210), which
      -- its screen changes and removes but never adds. Each saved as its screen checks it.
      ('qi110ms', '{QII100}', '{insert,delete}', NULL, 'all', 'club'),
      ('qi110ms', '{QII100}', '{update}', '{club_name,club_amt}', 'all', 'club'),
      ('qi030ms', '{QII030}', '{insert,delete}', NULL, 'all', 'fixture'),
      ('qi030ms', '{QII030}', '{update}', '{fixt_name,fixt_cnt,fixt_price,fixt_use_yn,fixt_rem}', 'all', 'fixture'),
      ('qi040ms', '{QII040}', '{insert,delete}', NULL, 'all', 'fixture issue'),
      ('qi040ms', '{QII040}', '{update}', '{fixt_paym_cnt,fixt_rem}', 'all', 'fixture issue'),
      ('qi210ms', '{QII210}', '{delete}', NULL, 'all', NULL),
      ('qi210ms', '{QII210}', '{update}', '{from_time,to_time}', 'all', 'door slot'),
      -- The contractors (QII070), saved as their screen checks them, and their staff counts by day
      -- (QII075 with a remark, QII095).
      ('qi080ms', '{QII070}', '{insert,delete}', NULL, 'all', 'contractor'),
      ('qi080ms', '{QII070}', '{update}',
       '{mpcm_name,mpcm_bgn_date,mpcm_end_date,mpcm_pers_cnt,mpcm_manager,mpcm_dept,mpcm_rem,sort_ord}', 'all',
       'contractor'),
      ('qi090ms', '{QII075}', '{insert,delete}', NULL, 'all', 'contractor day'),
      ('qi090ms', '{QII075}', '{update}', '{mpcm_work_cnt,mpcm_holi_cnt,mpcm_rem}', 'all', 'contractor day'),
      ('qi090ms', '{QII095}', '{insert,delete}', '{mpcm_code,mpcm_date,mpcm_work_cnt,mpcm_holi_cnt}', 'all',
       'category day'),
      ('qi090ms', '{QII095}', '{update}', '{mpcm_work_cnt,mpcm_holi_cnt}', 'all', 'category day'),
      -- The meal ticket requests (QII130), changed and removed only while no ticket is issued, and
      -- their tickets, issued once as the request counts them and each print counted.
      ('qi130ms', '{QII130}', '{insert,delete}', NULL, 'all', 'meal request'),
      ('qi130ms', '{QII130}', '{update}',
       '{food_appl_date,food_acc_dept_code,food_breakfast_cnt,food_lunch_cnt,food_dinner_cnt}', 'all', 'meal request'),
      ('qi130dt', '{QII130}', '{insert}', NULL, 'all', 'meal tickets'),
      ('qi130dt', '{QII130}', '{update}', '{prn_cnt}', 'all', 'meal tickets'),
      -- The common codes: the shifts (QBI280, HR's: added with their times, changed but in their
      -- code, removed) and the annual leave's entry limit (QBS290, HR's), each of the heads its screen
      -- keeps (insa_code_writers).
      ('zx010ms', '{QBI280}', '{insert,delete}', '{head,detail,detail_name,item1,item2,item4,item14,item15}', 'hr',
       'code head'),
      ('zx010ms', '{QBI280}', '{update}', '{detail_name,item1,item2,item4,item14,item15}', 'hr', 'code head'),
      ('zx010ms', '{QBS290}', '{update}', '{item1}', 'hr', 'code head'),
      -- A labourer's equipment: the records' tab and the equipment screen (QGI010, QGI020) write
      -- its issue and return; a new labourer's default row (QGI010) and those of a confirmed
      -- application (QGI030's confirmation, HR's) are issued only.
      ('qg014dt', '{QGI010,QGI020}', '{insert,update,delete}',
       '{lab_no,prov_code,prov_pric,prov_date,retu_date,prov_cnt,retu_cnt,prov_rem}', 'all', NULL),
      ('qg014dt', '{QGI030}', '{insert}', '{lab_no,prov_code,prov_pric,prov_date,prov_cnt}', 'hr', NULL),
      -- The attendance cards (QG310MS): registered blank, numbered and removed by the registration
      -- (QGI301), given to a holder with his passes by the assignment (QGI310), which keeps the
      -- holders' history (QG310DT) and removes none; a leaving labourer's cards switched off by
      -- the labourer records (QGI010).
      ('qg310ms', '{QGI301}', '{insert}',
       '{accept_no,rf_number,member_no,lab_no,lab_k_name,work_code,work_name,work_area,work_area_name,lab_bgn_date,lab_end_date,accept_ac_date,accept_re_date,resi_no,lab_sex,notice1,notice2,notice3,use_yn,work_rem}',
       'all', 'blank card'),
      ('qg310ms', '{QGI301}', '{update}', '{rf_number,work_rem}', 'all', NULL),
      ('qg310ms', '{QGI301}', '{delete}', '{}', 'all', NULL),
      ('qg310ms', '{QGI310}', '{update}',
       '{rf_number,member_no,lab_no,lab_k_name,work_area,work_area_name,lab_bgn_date,lab_end_date,use_yn,ski_yn,ski_all_yn,joo_yn,hoo_yn,lift_yn,from_time,to_time,work_kind,ski_use_yn,work_rem,card_status}',
       'all', 'card holder'),
      ('qg310ms', '{QGI010}', '{update}', '{use_yn}', 'all', 'cards off'),
      ('qg310dt', '{QGI310}', '{insert}',
       '{seq_no,rf_number,member_no,lab_no,lab_k_name,work_area,dept_code,card_prov_date,card_retu_date}', 'all', NULL),
      ('qg310dt', '{QGI310}', '{update}', '{lab_no,lab_k_name,work_area,dept_code,card_prov_date,card_retu_date}', 'all',
       NULL),
      -- The web applications (QG910MS): the applicants' screen (QGI030) marks, corrects and removes
      -- an unconfirmed one; its confirmation (HR's) confirms it.
      ('qg910ms', '{QGI030}', '{update}',
       '{accept_flag,schs_code,mjr_clas_code,mjr_cour_code,mjr_subj_code,schl_clas_code,schl_area_code,schl_educ_code,pre_dept,cnt_no,lab_rem,lice_clas1_code,lice_spec1_code,lice_cert1_code,lice_clas2_code,lice_spec2_code,lice_cert2_code,lice_clas3_code,lice_spec3_code,lice_cert3_code,lice_clas4_code,lice_spec4_code,lice_cert4_code,lice_clas5_code,lice_spec5_code,lice_cert5_code,lab_mobi}',
       'all', 'unconfirmed application'),
      ('qg910ms', '{QGI030}', '{delete}', '{}', 'all', 'unconfirmed application'),
      ('qg910ms', '{QGI030}', '{update}', '{accept_flag}', 'hr', 'confirm application'),
      -- The part-timers' contract periods (QKI020) and work days (QKI021), neither changed nor
      -- removed once settled; the settlement (QKI030) sums the days' hours into the periods.
      ('qk020ms', '{QKI020}', '{insert,update,delete}',
       '{part_no,work_to_date,part_aff_dept_code,part_acc_dept_code,work_time_pay,work_traf_pay,work_set_pay,work_oth_pay,pay_date}',
       'all', 'unsettled'),
      ('qk020ms', '{QKI030}', '{update}', '{work_time,work_ot_time,work_ni_time}', 'all', 'day sums'),
      ('qk021dt', '{QKI021}', '{insert,update,delete}', '{part_no,work_time,work_ot_time,work_ni_time}', 'all',
       'unsettled'),
      -- The part-time settlements (QKI030): a pay day's rows added by its settlement, closed,
      -- reopened and removed whole (insa_pay_run_row_refusal, insa_pay_run_statement).
      ('qk030ms', '{QKI030}', '{insert}', NULL, 'all', 'part-time settlement'),
      ('qk030ms', '{QKI030}', '{update}', '{close_yn}', 'all', 'part-time settlement'),
      ('qk030ms', '{QKI030}', '{delete}', '{}', 'all', 'part-time settlement'),
      -- The labourers' pay (QGI120): a month's rows added by its run, closed and reopened whole with
      -- the labour closing's pay flag, removed whole by its cancellation.
      ('qg120ms', '{QGI120}', '{insert}', NULL, 'all', 'labour pay run'),
      ('qg120ms', '{QGI120}', '{update}', '{pay_close_yn}', 'all', 'labour pay run'),
      ('qg120ms', '{QGI120}', '{delete}', '{}', 'all', 'labour pay run'),
      -- A labourer's wage rows: the wage screen (QGI060) writes every column of any of them, its
      -- wages given and its start day in its one format (by which the labourer is placed), its
      -- departments those of today's chart its pickers offer and its bank one of Q058.
      ('qg060ms', '{QGI060}', '{insert,update,delete}', NULL, 'all', 'wage row'),
      -- A labourer's standing allowances (QGI127): added and removed, changed but for the labourer,
      -- of the screen's allowance items and months.
      ('qg123dt', '{QGI127}', '{insert,delete}', NULL, 'all', 'standing allowance'),
      ('qg123dt', '{QGI127}', '{update}', '{allw_code,palw_bgn_mont,palw_end_mont,palw_amou,palw_rem}', 'all',
       'standing allowance'),
      -- A labourer's monthly adjustments (QGI126): the other deduction and its reason typed, the
      -- month moved; the back pay, allowance and additional income none on a new row and kept.
      -- A labourer's insurance back deductions of a month (QG120DT): the back pay screen (QGI125)
      -- types and imports the three amounts, of either sign (a refund below zero), for any
      -- labourer; the leavers' insurance settlement (QGI340) adds the employment insurance's back
      -- pay of a leaver of the month's pay period, the health insurance's 0 and the pension's none.
      ('qg120dt', '{QGI125}', '{insert,update,delete}', NULL, 'all', NULL),
      ('qg120dt', '{QGI340}', '{insert}', '{lab_no,occu_mont,retr_medi,retr_unem}', 'all', 'leaving back pay'),
      ('qg121dt', '{QGI126}', '{insert}', NULL, 'all', 'monthly deduction'),
      ('qg121dt', '{QGI126}', '{update}', '{occu_mont,dedu_amou,dedu_rem}', 'all', NULL),
      ('qg121dt', '{QGI126}', '{delete}', '{}', 'all', NULL),
      -- A labourer's paid weekly-holiday and annual-leave days of a month (QGI210, QGI330): the days
      -- of the screens' menus for a labourer with attendance in the month's pay period, the amount
      -- 0 on a new row; the amount paid for them written back by the labourers' pay run (QGI120).
      ('qg122dt', '{QGI210}', '{insert}', NULL, 'all', 'holiday days'),
      ('qg122dt', '{QGI210}', '{update}', '{day_holi_cnt}', 'all', 'holiday days'),
      ('qg122dt', '{QGI120}', '{update}', '{day_holi_amou}', 'all', NULL),
      ('qg125dt', '{QGI330}', '{insert}', NULL, 'all', 'holiday days'),
      ('qg125dt', '{QGI330}', '{update}', '{year_holi_cnt}', 'all', 'holiday days'),
      ('qg125dt', '{QGI120}', '{update}', '{year_holi_amou}', 'all', NULL),
      -- The contractors' staff (QII090): added (under a number drawn for them, insa_person_number_refusal),
      -- changed but for the number, removed.
      ('qi120ms', '{QII090}', '{insert}', NULL, 'all', 'contractor staff'),
      ('qi120ms', '{QII090}', '{update}',
       '{mpcm_code,mpcm_aff_dept_code,mpcm_acc_dept_code,mpcm_bgn_date,mpcm_end_date,resi_no,mpcm_k_name,mpcm_c_name,mpcm_first_name,mpcm_e_name,mpcm_sex,mpcm_tel,mpcm_mobi,mpcm_email,mpcm_zip,mpcm_addr_1,mpcm_addr_2,mpcm_food_card,mpcm_food_retu,mpcm_rem}',
       'all', 'contractor staff'),
      ('qi120ms', '{QII090}', '{delete}', '{}', 'all', NULL),
      -- The family passes (QII080, HR alone): issued against the accumulated rest, each print counted.
      ('qi100ms', '{QII080}', '{insert}', NULL, 'hr', 'family pass'),
      ('qi100ms', '{QII080}', '{update}', '{issu_cnt}', 'hr', 'family pass'),
      -- The birthday coupons (QII160): issued once, under the run's number, and neither changed nor
      -- removed after.
      ('qi160ms', '{QII160}', '{insert}', NULL, 'all', 'birthday coupon'),
      -- The SMS templates: the SMS screens (QMS010, QMS020) save a template of their sender, whom
      -- the server names (insa_write_stamp), and remove his own, an HR sender's anyone's (whose
      -- rows the row rules of 'own, writes' and insa_apply_grants' policy decide); none changes one.
      -- Each writes its own kinds of template alone (insa_sms_kind_refusal).
      ('qm010ms', '{QMS010}', '{insert,delete}', '{seqno,msg_title,msg_memo}', 'all', 'staff messages'),
      ('qm010ms', '{QMS020}', '{insert,delete}', '{seqno,msg_title,msg_memo}', 'all', 'applicant messages'),
      -- The pay day (QJI010: its one row, added only where there is none) and the information values
      -- (QJI050: the code kept by a change), as their screens check them; the pay exceptions
      -- (QDI080) as their screen checks them (insa_pay_setting_refusal).
      ('qj010ms', '{QJI010}', '{insert,update}', '{pay_date}', 'all', 'pay day'),
      ('qj050ms', '{QJI050}', '{insert,delete}', NULL, 'all', 'information value'),
      ('qj050ms', '{QJI050}', '{update}', '{info_value,info_rem}', 'all', 'information value'),
      ('qd070ms', '{QDI080}', '{insert,delete}', NULL, 'all', 'pay exception'),
      ('qd070ms', '{QDI080}', '{update}', '{pyex_bgn_ym,pyex_end_ym,pyex_code,pyex_rate,pyex_rem}', 'all',
       'pay exception'),
      -- The check-up institutions (QAI240): added under a code of the column's full width with a
      -- name, changed but in their code, removed while no check-up result names them.
      ('qa190ms', '{QAI240}', '{insert,delete}', NULL, 'all', 'institution'),
      ('qa190ms', '{QAI240}', '{update}', '{hosp_name,hosp_person,hosp_tel,hosp_area}', 'all', 'institution')
    ) AS s(table_name, programs, writes, columns, scope, gate) ON s.table_name = t.table_name
    -- Where the approval screens place the employee whose approval they give or withdraw.
    LEFT JOIN (VALUES
      ('qb060ms', '{QBI070}'::text[], 'period'),
      ('qb060ms', '{QBI075}', 'day'),
      ('qg115ms', '{QGS295}', 'wage')
    ) AS p(table_name, programs, placement) ON p.table_name = t.table_name AND p.programs = s.programs;
END
$$;

-- Whose member number a resort-member row (BA040MS, BX010MS) carries: the person's number
-- followed by '00', of an employee (QA010MS) 'employee', else of a labourer (QG010MS) 'labourer',
-- else of contractor staff (QI120MS) 'contractor'; NULL for every other member (the affiliates'
-- staff, the general members: the member system's own).
CREATE OR REPLACE FUNCTION insa_member_kind(member text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  person text := CASE WHEN member ~ '^[0-9A-Za-z]+00$' THEN left(member, length(member) - 2) END;
BEGIN
  IF person IS NULL OR NOT insa_session_places(person) THEN
    RETURN NULL;
  END IF;
  RETURN CASE WHEN EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = person) THEN 'employee'
              WHEN EXISTS (SELECT 1 FROM QG010MS WHERE LAB_NO = person) THEN 'labourer'
              WHEN EXISTS (SELECT 1 FROM QI120MS WHERE MPCM_NO = person) THEN 'contractor' END;
END
$$;

-- What the labourer screens (the gate 'labourers': QGI010, QGS040) and the contractors' staff
-- screen ('contractors': QII090) refuse of a resort-member row (BA040MS) they write, NULL where
-- they write it so: the member system's codes of that kind of person (the nation 'KR', the solar
-- calendar '2', the member group, the guest type (a labourer's only on the new row: the member
-- system keeps it after), the golf code and the room type '99'), and the validity from the
-- contract's first day to its last ('YYYYMMDD', '99991231' for an open contract) as the person's
-- record holds it in the transaction; the names, sex, department and position the screens copy
-- from the record; of a row changed, those of the columns that change. The resident number is not
-- compared: the screens seal it afresh, and comparing its value with the record's would tell a
-- keeper, who reads the numbers masked, whether a guess is the stored one.
CREATE OR REPLACE FUNCTION insa_member_row_refusal(gate text, old_row jsonb, new_row jsonb, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  person text := left(new_row ->> 'member_no', length(new_row ->> 'member_no') - 2);
  codes jsonb := CASE gate
    WHEN 'labourers' THEN '{"nation_code": "KR", "calendar_code": "2", "member_group_code": "16", "guest_type": "106",
                           "golf_code": "00", "use_room_type": "99"}'
    ELSE '{"nation_code": "KR", "calendar_code": "2", "member_group_code": "17", "guest_type": "107",
           "golf_code": "99", "use_room_type": "99"}' END::jsonb;
  first text;
  last text;
  names jsonb;
  posts text[];
  c text;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF gate = 'labourers' AND old_row IS NOT NULL THEN
    codes := codes - 'guest_type';
  END IF;
  -- (Of a row changed, the columns that change.)
  SELECT string_agg(upper(x.key), ', ' ORDER BY x.key) INTO c FROM jsonb_each_text(codes) x
   WHERE new_row ->> x.key IS DISTINCT FROM x.value
     AND (old_row IS NULL OR old_row -> x.key IS DISTINCT FROM new_row -> x.key);
  -- The names and sex as the person's record holds them (saved first in the screen's transaction),
  -- the company the screen names and the position: the labourer records the resort and the
  -- contract type's text in their list (CONT_TYPE '0' to '4', labour::ContractListText), the
  -- contractors' register the information value F1 and '용역'. The department (POST_NAME): a
  -- labourer's the name of his work area's HR department (QA160MS); a contract worker's the name
  -- his accounting department has in the department tree of the day the register reads (the
  -- workstation's day): any name of one of the department's periods, or none while it has no
  -- period of today.
  IF gate = 'labourers' THEN
    SELECT replace(L.LAB_BGN_DATE, '-', ''), COALESCE(NULLIF(replace(trim(L.LAB_END_DATE), '-', ''), ''), '99991231'),
           jsonb_build_object('member_name', COALESCE(trim(L.LAB_K_NAME), ''),
                              'member_name_eng', COALESCE(trim(L.LAB_E_NAME), ''), 'company_name', '(주)하린리조트',
                              'sex_code', COALESCE(trim(L.LAB_SEX), ''),
                              'office_position', CASE L.CONT_TYPE WHEN '0' THEN 'A/B' WHEN '1' THEN '계절A/B'
                                                   WHEN '2' THEN '일용직' WHEN '3' THEN '실습생'
                                                   WHEN '4' THEN '연수생' ELSE '' END),
           ARRAY[COALESCE(trim((SELECT D.AFF_DEPT_NAME FROM QA160MS D WHERE D.AFF_DEPT_CODE = L.WORK_AREA)), '')]
      INTO first, last, names, posts FROM QG010MS L WHERE L.LAB_NO = person;
  ELSE
    SELECT replace(P.MPCM_BGN_DATE, '-', ''), COALESCE(NULLIF(replace(trim(P.MPCM_END_DATE), '-', ''), ''), '99991231'),
           jsonb_build_object('member_name', COALESCE(trim(P.MPCM_K_NAME), ''),
                              'member_name_eng', COALESCE(trim(P.MPCM_E_NAME), ''),
                              'company_name', COALESCE(NULLIF(trim((SELECT MAX(J.INFO_VALUE) FROM QJ050MS J
                                                                     WHERE J.INFO_CODE = 'F1')), ''),
                                                       '(주)하린리조트'),
                              'sex_code', COALESCE(trim(P.MPCM_SEX), ''), 'office_position', '용역'),
           ARRAY(SELECT COALESCE(trim(D.DEPT_NAME), '') FROM QA160MS_DATE D WHERE D.DEPT_CODE = P.MPCM_ACC_DEPT_CODE
                 UNION ALL
                 SELECT '' WHERE NOT EXISTS (SELECT 1 FROM QA160MS_DATE D WHERE D.DEPT_CODE = P.MPCM_ACC_DEPT_CODE
                                                AND insa_today() BETWEEN D.BGN_DATE AND D.END_DATE))
      INTO first, last, names, posts FROM QI120MS P WHERE P.MPCM_NO = person;
  END IF;
  SELECT concat_ws(', ', c, string_agg(upper(x.key), ', ' ORDER BY x.key)) INTO c
    FROM jsonb_each_text(COALESCE(names, '{"member_name": null}'::jsonb)) x
   WHERE COALESCE(trim(new_row ->> x.key), '') IS DISTINCT FROM x.value
     AND (old_row IS NULL OR old_row -> x.key IS DISTINCT FROM new_row -> x.key);
  IF (old_row IS NULL OR old_row -> 'post_name' IS DISTINCT FROM new_row -> 'post_name')
     AND NOT COALESCE(trim(new_row ->> 'post_name'), '') = ANY (COALESCE(posts, '{}')) THEN
    c := concat_ws(', ', c, 'POST_NAME');
  END IF;
  IF (old_row IS NULL OR old_row -> 'use_date_from' IS DISTINCT FROM new_row -> 'use_date_from'
      OR old_row -> 'use_date_to' IS DISTINCT FROM new_row -> 'use_date_to')
     AND (new_row ->> 'use_date_from' IS DISTINCT FROM first OR new_row ->> 'use_date_to' IS DISTINCT FROM last) THEN
    c := concat_ws(', ', c, 'USE_DATE_FROM', 'USE_DATE_TO');
  END IF;
  -- The member's PIN, his main and card member and his birthday: a new row gets the company's PIN
  -- (the information value 91, lib::memberPin), its own number as both members and no birthday;
  -- a changed row keeps them.
  IF old_row IS NULL THEN
    SELECT concat_ws(', ', c, string_agg(upper(x.key), ', ' ORDER BY x.key)) INTO c
      FROM jsonb_each_text(jsonb_build_object(
             'password_no', COALESCE(NULLIF(trim((SELECT MAX(J.INFO_VALUE) FROM QJ050MS J WHERE J.INFO_CODE = '91')), ''),
                                     '7302'),
             'main_member_no', new_row ->> 'member_no', 'cap_member_no', new_row ->> 'member_no')) x
     WHERE new_row ->> x.key IS DISTINCT FROM x.value;
    IF COALESCE(new_row ->> 'birth_day', '') <> '' THEN
      c := concat_ws(', ', c, 'BIRTH_DAY');
    END IF;
    -- The member's own contact columns: sealed blanks and no postal code (a change of a row leaves
    -- them, as the writer list's columns hold).
    SELECT concat_ws(', ', c, string_agg(upper(x), ', ' ORDER BY x)) INTO c
      FROM unnest(ARRAY['e_mail', 'home_tel', 'office_tel', 'mobile_tel', 'home_address1', 'home_address2']) x
     WHERE COALESCE(trim(insa_pd_reveal(new_row ->> x, true)), '-') <> '';
    IF COALESCE(new_row ->> 'home_post', '') <> '' THEN
      c := concat_ws(', ', c, 'HOME_POST');
    END IF;
  ELSE
    SELECT concat_ws(', ', c, string_agg(upper(x), ', ' ORDER BY x)) INTO c
      FROM unnest(ARRAY['password_no', 'main_member_no', 'cap_member_no', 'birth_day']) x
     WHERE old_row -> x IS DISTINCT FROM new_row -> x;
  END IF;
  IF c IS NULL OR c = '' THEN
    RETURN NULL;
  END IF;
  RETURN format('%s 화면에서는 %s의 회원 자료를 인사 자료의 이름, 성별, 부서, 직위, 회원 구분의 코드, 회사의 회원 비밀번호, 본인의 회원번호와 계약기간(%s ~ %s)으로 저장합니다(%s: %s, %s)', chr(1),
                CASE gate WHEN 'labourers' THEN '노무직' ELSE '용역근무자' END, COALESCE(first, '-'),
                COALESCE(last, '-'), new_row ->> 'member_no', c, what);
END
$$;
REVOKE ALL ON FUNCTION insa_member_row_refusal(text, jsonb, jsonb, text) FROM PUBLIC;

-- What a screen whose rows are of one kind (the gates 'salon', 'employees', 'labourers',
-- 'contractors', 'own member', 'own photo' of insa_row_writes, and 'open month': the labour
-- screens' photo delete, a labourer's clock-in rows alone) refuses of a row (as jsonb) that is of
-- another, naming its screens by chr(1) as the guard does; NULL for a row of its kind or another
-- gate. A member row refused is not named: a statement without a condition reaches rows that the
-- user's read rule hides (an update with constant values asks no read rule), and the refusal would
-- name the first.
CREATE OR REPLACE FUNCTION insa_row_kind_refusal(gate text, r jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  kind text;
BEGIN
  IF r IS NULL THEN
    RETURN NULL;
  END IF;
  IF gate = 'salon' THEN
    IF r ->> 'pay_code' = '01' AND r ->> 'dedu_code' = 'D051' THEN
      RETURN NULL;
    END IF;
    RETURN format('%s 화면에서는 급여의 미용실 공제(D051)만 저장할 수 있습니다(%s %s %s, %s)', chr(1), r ->> 'emp_no',
                  r ->> 'pay_code', r ->> 'dedu_code', what);
  END IF;
  IF gate = 'own member' THEN
    IF r ->> 'member_no' = insa_session_emp_no() || '00' THEN
      RETURN NULL;
    END IF;
    RETURN format('%s 화면에서는 본인의 회원 자료만 저장할 수 있습니다(%s)', chr(1), what);
  END IF;
  IF gate = 'open month' THEN
    IF insa_member_kind((r ->> 'emp_no') || '00') = 'labourer' THEN
      RETURN NULL;
    END IF;
    RETURN format('%s 화면에서는 노무직의 출퇴근 자료만 삭제할 수 있습니다(%s, %s)', chr(1), r ->> 'emp_no', what);
  END IF;
  IF gate = 'own photo' THEN
    IF r ->> 'emp_no' = insa_session_emp_no() THEN
      RETURN NULL;
    END IF;
    -- Named only where the personnel master shows the user that employee: a statement without a
    -- condition reaches photos his read rule hides.
    RETURN format('%s 화면에서는 본인의 사진만 저장할 수 있습니다(%s)', chr(1),
                  CASE WHEN insa_master_reach(r ->> 'emp_no') THEN (r ->> 'emp_no') || ', ' ELSE '' END || what);
  END IF;
  kind := CASE gate WHEN 'employees' THEN 'employee' WHEN 'labourers' THEN 'labourer' WHEN 'contractors' THEN 'contractor' END;
  IF kind IS NULL OR insa_member_kind(r ->> 'member_no') = kind THEN
    RETURN NULL;
  END IF;
  RETURN format('%s 화면에서는 %s의 회원 자료만 저장할 수 있습니다(%s)', chr(1),
                CASE kind WHEN 'employee' THEN '사원' WHEN 'labourer' THEN '노무직' ELSE '용역근무자' END, what);
END
$$;

-- What the certificate screens refuse of a request (QA130MS; the row as it was and as it comes, the
-- columns the change writes) as they say it, naming the screens by chr(1) as the guard does: an
-- issued request (CERT_PUBL_DATE) neither changed, removed nor issued again; of the request screen
-- (gate 'unissued') a request written as issued or for no copy (its count below 1), a new one of
-- another day than today (the screen dates it by the server) or one moved to another day, one of a kind outside the certificate
-- kinds (common code group Q040, its kind picker), one without its purpose or recipient, a new one
-- under another number than the next of the employee's day (one more than its greatest) or past the
-- day's ten requests (judged under a lock of the employee's day, insa_judge_alone, so that two
-- saves do not both pass), a number changed; of the issue
-- (gate 'issue') any issue but the issuer's own on today's date under a number of its year. NULL
-- where the screen writes the row. VOLATILE: the requests a statement added before count.
CREATE OR REPLACE FUNCTION insa_cert_issue_refusal(gate text, old_row jsonb, new_row jsonb, written text[], me text,
                                                   what text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := COALESCE(new_row, old_row);
  today text := insa_today();
  day_requests bigint;
  next_no numeric;
BEGIN
  IF old_row ->> 'cert_publ_date' IS NOT NULL THEN
    RETURN format(E'발행된 자료입니다.\r(이미 발행이 완료되었으므로, %s 할수 없습니다.)(%s %s, %s)',
                  CASE WHEN gate = 'issue' THEN '발행' WHEN new_row IS NULL THEN '삭제' ELSE '수정' END,
                  old_row ->> 'emp_no', old_row ->> 'cert_appl_date', what);
  END IF;
  IF gate = 'unissued' AND new_row IS NOT NULL
     AND (('cert_publ_yn' = ANY (written) AND new_row ->> 'cert_publ_yn' <> 'N')
          OR ('cert_publ_cnt' = ANY (written) AND (new_row ->> 'cert_publ_cnt')::numeric <> 0)) THEN
    RETURN format('%s 화면에서는 재증명을 발행할 수 없습니다(%s %s, %s)', chr(1), r ->> 'emp_no',
                  r ->> 'cert_appl_date', what);
  END IF;
  IF gate = 'unissued' AND new_row IS NOT NULL
     AND new_row ->> 'cert_appl_date' IS DISTINCT FROM COALESCE(old_row ->> 'cert_appl_date', today) THEN
    RETURN format('%s 화면에서는 오늘 날짜로만 신청하고 신청일자를 바꾸지 않습니다(%s %s, %s)', chr(1), r ->> 'emp_no',
                  r ->> 'cert_appl_date', what);
  END IF;
  IF gate = 'unissued' AND new_row IS NOT NULL AND (old_row IS NULL OR 'cert_code' = ANY (written))
     AND NOT EXISTS (SELECT 1 FROM ZX010MS Z WHERE Z.HEAD = 'Q040' AND Z.DETAIL > ' ' AND Z.DETAIL = new_row ->> 'cert_code') THEN
    RETURN format('재증명구분을 입력하세요.(%s %s, %s)', r ->> 'emp_no', r ->> 'cert_appl_date', what);
  END IF;
  IF gate = 'unissued' AND new_row IS NOT NULL AND (old_row IS NULL OR 'cert_appl_cnt' = ANY (written))
     AND COALESCE((new_row ->> 'cert_appl_cnt')::numeric < 1, true) THEN
    RETURN format('신청부수를 제대로 입력하세요.(%s %s, %s)', r ->> 'emp_no', r ->> 'cert_appl_date', what);
  END IF;
  IF gate = 'unissued' AND new_row IS NOT NULL AND (old_row IS NULL OR 'cert_use' = ANY (written))
     AND btrim(COALESCE(new_row ->> 'cert_use', '')) = '' THEN
    RETURN format('사용용도를 입력하세요.(%s %s, %s)', r ->> 'emp_no', r ->> 'cert_appl_date', what);
  END IF;
  IF gate = 'unissued' AND new_row IS NOT NULL AND (old_row IS NULL OR 'cert_subm_name' = ANY (written))
     AND btrim(COALESCE(new_row ->> 'cert_subm_name', '')) = '' THEN
    RETURN format('제출처를 입력하세요.(%s %s, %s)', r ->> 'emp_no', r ->> 'cert_appl_date', what);
  END IF;
  IF gate = 'unissued' AND old_row IS NOT NULL AND new_row IS NOT NULL
     AND new_row ->> 'cert_appl_seq_no' IS DISTINCT FROM old_row ->> 'cert_appl_seq_no' THEN
    RETURN format('%s 화면에서는 신청순번을 바꾸지 않습니다(%s %s, %s)', chr(1), r ->> 'emp_no', r ->> 'cert_appl_date', what);
  END IF;
  IF gate = 'unissued' AND old_row IS NULL AND new_row IS NOT NULL THEN
    PERFORM insa_judge_alone('certificate requests', concat_ws(' ', new_row ->> 'emp_no', new_row ->> 'cert_appl_date'));
    SELECT count(*), COALESCE(max(C.CERT_APPL_SEQ_NO), 0) + 1 INTO day_requests, next_no FROM QA130MS C
     WHERE C.EMP_NO = new_row ->> 'emp_no' AND C.CERT_APPL_DATE = new_row ->> 'cert_appl_date';
    IF day_requests >= 10 THEN
      RETURN format('하루 재증명 신청건수(10)를 초과 하였습니다.(%s %s, %s)', r ->> 'emp_no', r ->> 'cert_appl_date', what);
    END IF;
    IF (new_row ->> 'cert_appl_seq_no')::numeric IS DISTINCT FROM next_no THEN
      RETURN format('%s 화면에서는 그 날의 다음 신청순번(%s)으로만 신청합니다(%s %s, %s)', chr(1), next_no,
                    r ->> 'emp_no', r ->> 'cert_appl_date', what);
    END IF;
  END IF;
  IF gate = 'issue' AND (new_row ->> 'cert_publ_yn' IS DISTINCT FROM 'Y' OR new_row ->> 'cert_publ_date' IS DISTINCT FROM today
                         OR new_row ->> 'cert_publ_emp_no' IS DISTINCT FROM me
                         OR COALESCE(new_row ->> 'cert_publ_no' !~ ('^' || left(today, 4) || '[0-9]{4,}$'), true)) THEN
    RETURN format('%s 화면에서는 발행하는 사원이 오늘 날짜와 올해의 발행번호로만 발행합니다(%s %s, %s)', chr(1),
                  r ->> 'emp_no', r ->> 'cert_appl_date', what);
  END IF;
  RETURN NULL;
END
$$;

-- What the labourers' certificate screen (QGI080) refuses of a certificate of its register
-- (QG070MS; the row as it was and as it comes) as it writes it, naming the screen by chr(1) as the
-- guard does: a new certificate is the signed-in issuer's, of no copy printed yet, under the
-- register's next number of its issue day's year (the year followed by one more than the highest
-- serial of that year, four digits at least, NextIssueNumber; a number taken meanwhile is left to
-- the register's unique key, on which the screen draws again); an edit keeps the labourer, the
-- number and the issuer and leaves the copies printed as they are (none as 0) or counts one more
-- printed. Its issue day is a real day (the guard's day column). NULL where the screen writes the
-- row so.
CREATE OR REPLACE FUNCTION insa_labour_cert_refusal(old_row jsonb, new_row jsonb, me text, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := COALESCE(new_row, old_row);
  year text := left(new_row ->> 'cert_publ_date', 4);
  serial text;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF old_row IS NULL THEN
    SELECT (COALESCE(MAX(substr(C.CERT_PUBL_NO, 5)::bigint), 0) + 1)::text INTO serial FROM QG070MS C
     WHERE C.CERT_PUBL_NO ~ ('^' || year || '[0-9]+$');
    serial := year || lpad(serial, greatest(4, length(serial)), '0');
    IF new_row ->> 'cert_publ_emp_no' IS DISTINCT FROM me OR (new_row ->> 'cert_publ_cnt')::numeric IS DISTINCT FROM 0
       OR (new_row ->> 'cert_publ_no' IS DISTINCT FROM serial
           AND NOT EXISTS (SELECT 1 FROM QG070MS C WHERE C.CERT_PUBL_NO = new_row ->> 'cert_publ_no')) THEN
      RETURN format('%s 화면에서는 발행하는 사원 본인의 이름으로, 발행부수 0으로, 발행일자 해의 다음 발행번호(%s)로만 재증명을 '
                    '등록합니다(%s %s, %s)', chr(1), serial, r ->> 'lab_no', r ->> 'cert_publ_no', what);
    END IF;
    RETURN NULL;
  END IF;
  IF new_row ->> 'lab_no' IS DISTINCT FROM old_row ->> 'lab_no'
     OR new_row ->> 'cert_publ_no' IS DISTINCT FROM old_row ->> 'cert_publ_no'
     OR new_row ->> 'cert_publ_emp_no' IS DISTINCT FROM old_row ->> 'cert_publ_emp_no'
     OR ((new_row ->> 'cert_publ_cnt')::numeric IS DISTINCT FROM (old_row ->> 'cert_publ_cnt')::numeric
         AND COALESCE((new_row ->> 'cert_publ_cnt')::numeric - COALESCE((old_row ->> 'cert_publ_cnt')::numeric, 0)
                      NOT IN (0, 1), true)) THEN
    RETURN format('%s 화면에서는 재증명의 노무자, 발행번호와 발행사원을 바꾸지 않고 발행부수는 출력한 만큼 하나씩만 '
                  '늘립니다(%s %s, %s)', chr(1), old_row ->> 'lab_no', old_row ->> 'cert_publ_no', what);
  END IF;
  RETURN NULL;
END
$$;

-- What the welfare registers refuse of a row (the row as it was and as it comes, jsonb; the columns
-- the change writes) as they say it; NULL where the screen writes the row so. 'meal card': the RF
-- card screen (QII140) saves the card of a person in service today (an employee, a labourer under
-- contract or contractor staff, as its people look-up lists them), its meal flags Y or N and its
-- counts none or whole and not below zero; it takes a card from its former holder by clearing the
-- card number alone, before it gives the card to another (one holder a card, UX_QF010MS_CARDNO_RF). 'facility counts': the facility allowances (QII350) are saved under a code of
-- two characters with every count whole and not below zero (an empty one as 0). 'coupon base': the
-- coupon base dialog (QII152) offers the menus of the facilities' outlets (codes beginning 4 or 5)
-- that its menu picker lists (JB010MS, MENU_ITEM1 to MENU_ITEM5 '1'), of season '1', a quantity and
-- a price not below zero and a use flag Y or N. 'club', 'fixture', 'fixture issue', 'door slot':
-- the club register (QII100), the fixture register (QII030), the fixture issue (QII040) and the
-- door slots (QII210) as their saves check them; a club with members and a fixture kind a room
-- holds are not removed. 'institution': the check-up institutions (QAI240) likewise, a code of the
-- column's full width and a name, none removed while a check-up result names it.
CREATE OR REPLACE FUNCTION insa_welfare_register_refusal(gate text, old_row jsonb, new_row jsonb, written text[],
                                                         what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  today constant text := insa_today();
  person text := new_row ->> 'emp_no';
  c text;
BEGIN
  -- A club with members, a fixture kind a room holds: their screens refuse the removal.
  IF new_row IS NULL AND gate = 'club'
     AND EXISTS (SELECT 1 FROM QD060MS D WHERE D.CLUB_CODE = old_row ->> 'club_code') THEN
    RETURN format('동호회코드 : [%s] %s 해당 동호회에 가입된 사원이 있으므로, 삭제 할수 없습니다.(%s)',
                  old_row ->> 'club_code', old_row ->> 'club_name', what);
  END IF;
  IF new_row IS NULL AND gate = 'fixture'
     AND EXISTS (SELECT 1 FROM QI040MS I WHERE I.FIXT_CODE = old_row ->> 'fixt_code') THEN
    RETURN format('비품코드 : [%s] %s 해당 비품코드를 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다.(%s)',
                  old_row ->> 'fixt_code', old_row ->> 'fixt_name', what);
  END IF;
  IF new_row IS NULL AND gate = 'institution'
     AND EXISTS (SELECT 1 FROM QA180DT R WHERE R.MEXA_HOSP_CODE = old_row ->> 'hosp_code') THEN
    RETURN format(E'검진기관코드 : [%s] %s\r\r해당 검진기관코드를 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다.(%s)',
                  old_row ->> 'hosp_code', old_row ->> 'hosp_name', what);
  END IF;
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  -- The registers' save checks: a new code of the column's full width, a name, the amounts and counts
  -- whole numbers of zero or more (their edits take digits alone), the fixture's use flag of its
  -- check box, an issued fixture of a dorm room and a fixture kind, the door slot's two times.
  IF gate = 'club' THEN
    RETURN CASE
      WHEN old_row IS NULL AND COALESCE(length(trim(new_row ->> 'club_code')), 0) <> 4 THEN format('동호회코드(4자리)를 제대로 입력하세요.(%s)', what)
      WHEN COALESCE(trim(new_row ->> 'club_name'), '') = '' THEN format('동호회명칭을 입력하세요.(%s)', what)
      WHEN NOT COALESCE(new_row ->> 'club_amt' ~ '^[0-9]+$', false) THEN format('회비를 제대로 입력하세요.(%s)', what)
    END;
  END IF;
  IF gate = 'fixture' THEN
    RETURN CASE
      WHEN old_row IS NULL AND COALESCE(length(trim(new_row ->> 'fixt_code')), 0) <> 4 THEN format('비품코드(4자리)를 제대로 입력하세요.(%s)', what)
      WHEN COALESCE(trim(new_row ->> 'fixt_name'), '') = '' THEN format('비품명을 입력하세요.(%s)', what)
      WHEN NOT COALESCE(new_row ->> 'fixt_cnt' ~ '^[0-9]+$', false) THEN format('비품수량을 제대로 입력하세요.(%s)', what)
      WHEN NOT COALESCE(new_row ->> 'fixt_price' ~ '^[0-9]+$', false) THEN format('비품가격을 제대로 입력하세요.(%s)', what)
      WHEN COALESCE(new_row ->> 'fixt_use_yn', '') NOT IN ('Y', 'N') THEN format('사용여부는 Y 또는 N으로만 저장됩니다(%s)', what)
    END;
  END IF;
  IF gate = 'fixture issue' THEN
    IF old_row IS NULL AND NOT EXISTS (SELECT 1 FROM QI010MS R WHERE R.LODG_TOWN_CODE = new_row ->> 'lodg_town_code'
                                             AND R.LODG_BLD_NO = new_row ->> 'lodg_bld_no'
                                             AND R.LODG_ROOM_NO = new_row ->> 'lodg_room_no') THEN
      RETURN format('비품은 등록된 숙소의 호실에만 지급합니다(%s %s %s, %s)', new_row ->> 'lodg_town_code',
                    new_row ->> 'lodg_bld_no', new_row ->> 'lodg_room_no', what);
    END IF;
    RETURN CASE
      WHEN old_row IS NULL AND COALESCE(length(trim(new_row ->> 'fixt_code')), 0) <> 4 THEN format('비품코드(4자리)를 제대로 입력하세요.(%s)', what)
      WHEN NOT COALESCE(new_row ->> 'fixt_paym_cnt' ~ '^[0-9]+$', false) THEN format('지급수량을 제대로 입력하세요.(%s)', what)
    END;
  END IF;
  IF gate = 'institution' THEN
    RETURN CASE
      WHEN old_row IS NULL AND (COALESCE(length(trim(new_row ->> 'hosp_code')), 0) <> 4
                                OR new_row ->> 'hosp_code' <> trim(new_row ->> 'hosp_code')) THEN format('검진기관코드(4자리)를 제대로 입력하세요.(%s)', what)
      WHEN COALESCE(trim(new_row ->> 'hosp_name'), '') = '' THEN format('검진기관명을 입력하세요.(%s)', what)
    END;
  END IF;
  IF gate = 'door slot' THEN
    RETURN CASE
      WHEN COALESCE(trim(new_row ->> 'from_time'), '') = '' THEN format('시작시간을 입력하세요.(%s)', what)
      WHEN COALESCE(trim(new_row ->> 'to_time'), '') = '' THEN format('종료시간을 입력하세요.(%s)', what)
    END;
  END IF;
  IF gate = 'meal card' THEN
    IF old_row IS NOT NULL AND written = '{cardno_rf}' AND new_row ->> 'cardno_rf' IS NULL THEN
      RETURN NULL;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = person
                                                AND (COALESCE(E.EMP_RET_DATE, '') = '' OR E.EMP_RET_DATE > today)
                   UNION ALL SELECT 1 FROM QG010MS L WHERE L.LAB_NO = person AND COALESCE(L.LAB_BGN_DATE, '') <> ''
                                                       AND (COALESCE(L.LAB_END_DATE, '') = '' OR L.LAB_END_DATE > today)
                   UNION ALL SELECT 1 FROM QI120MS M WHERE M.MPCM_NO = person
                                                       AND (COALESCE(M.MPCM_END_DATE, '') = '' OR M.MPCM_END_DATE > today)) THEN
      RETURN format('사원번호를 제대로 입력하세요.(%s, %s)', person, what);
    END IF;
    SELECT string_agg(upper(f), ', ') INTO c FROM unnest('{food10,food30,food50,food60,foodgbn}'::text[]) f
     WHERE COALESCE(new_row ->> f, '') NOT IN ('Y', 'N');
    IF c IS NOT NULL THEN
      RETURN format('급식 구분은 Y 또는 N으로만 저장됩니다(%s: %s, %s)', person, c, what);
    END IF;
    IF (new_row ->> 'montcnt')::numeric < 0 OR (new_row ->> 'daycnt')::numeric < 0 THEN
      RETURN format('급식 횟수를 제대로 입력하세요.(%s, %s)', person, what);
    END IF;
    SELECT F.EMP_NO INTO c FROM QF010MS F WHERE F.CARDNO_RF = new_row ->> 'cardno_rf' AND F.EMP_NO <> person LIMIT 1;
    IF c IS NOT NULL THEN
      RETURN format('RF카드번호(%s)는 이미 다른 사람(%s)에게 등록되어 있습니다. 먼저 그 카드를 회수하세요.(%s, %s)',
                    new_row ->> 'cardno_rf', c, person, what);
    END IF;
    RETURN NULL;
  END IF;
  IF gate = 'coupon base' THEN
    IF NOT EXISTS (SELECT 1 FROM JB010MS M WHERE M.UPJANG_CODE = new_row ->> 'upjang_code'
                                             AND M.MENU_CODE = new_row ->> 'menu_code'
                                             AND left(M.UPJANG_CODE, 1) IN ('4', '5') AND M.MENU_ITEM1 = '1'
                                             AND M.MENU_ITEM2 = '1' AND M.MENU_ITEM3 = '1' AND M.MENU_ITEM4 = '1'
                                             AND M.MENU_ITEM5 = '1') THEN
      RETURN format('%s 화면에서는 시설 영업장의 메뉴를 메뉴 찾기에서 골라서만 등록합니다(%s %s, %s)', chr(1),
                    new_row ->> 'upjang_code', new_row ->> 'menu_code', what);
    END IF;
    IF new_row ->> 'menu_item1' IS DISTINCT FROM '1' OR COALESCE((new_row ->> 'use_qty')::numeric < 0, false)
       OR COALESCE((new_row ->> 'danga_amt')::numeric < 0, false) OR COALESCE(new_row ->> 'use_yn', '') NOT IN ('Y', 'N') THEN
      RETURN format('%s 화면에서는 시즌코드 1, 0 이상의 수량과 단가, 사용여부 Y 또는 N으로만 저장합니다(%s %s, %s)', chr(1),
                    new_row ->> 'upjang_code', new_row ->> 'menu_code', what);
    END IF;
    RETURN NULL;
  END IF;
  IF gate = 'facility counts' THEN
    IF old_row IS NULL AND COALESCE(length(trim(new_row ->> 'app_gubun')), 0) <> 2 THEN
      RETURN format('구분코드(2자리)를 제대로 입력하세요.(%s, %s)', new_row ->> 'app_gubun', what);
    END IF;
    SELECT k.caption INTO c
      FROM (VALUES (1, 'lift_cnt', '리프트'), (2, 'rental_cnt', '렌탈'), (3, 'school_cnt', '스키스쿨'),
                   (4, 'sn_sled_cnt', '눈썰매'), (5, 'gondora_cnt', '곤도라'), (6, 'wa_sled_cnt', '물썰매'),
                   (7, 'horse_cnt', '회전목마'), (8, 'sauna_cnt', '사우나')) AS k(n, col, caption)
     WHERE COALESCE((new_row ->> k.col)::numeric < 0, true)
     ORDER BY k.n LIMIT 1;
    IF c IS NOT NULL THEN
      RETURN format('수량을 제대로 입력하세요. (%s)(%s, %s)', c, new_row ->> 'app_gubun', what);
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- Whether the employee has an order of `code` other than the order `seq` (of the personnel
-- department `dept` where one is given): unconfirmed (QA140MS), or with `running` confirmed and in
-- progress (QA140HS without its end), as the orders screen asks before it stores an order and the
-- confirmation before it confirms one.
CREATE OR REPLACE FUNCTION insa_order_pending(emp text, seq text, code text, dept text, running boolean) RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
BEGIN
  IF running THEN
    RETURN EXISTS (SELECT 1 FROM QA140HS H
                    WHERE H.EMP_NO = emp AND H.ANN_CODE = code AND H.ANN_END_DATE IS NULL
                      AND (dept IS NULL OR H.ANN_AFF_DEPT_CODE = dept) AND H.ANN_SEQ_NO IS DISTINCT FROM seq);
  END IF;
  RETURN EXISTS (SELECT 1 FROM QA140MS M
                  WHERE M.EMP_NO = emp AND M.ANN_CODE = code AND M.ANN_FIX_DATE IS NULL
                    AND (dept IS NULL OR M.ANN_AFF_DEPT_CODE = dept) AND M.ANN_SEQ_NO IS DISTINCT FROM seq);
END
$$;

-- The name of a personnel department on a day as the orders screen names it in its refusals (the
-- chart valid on the day), else its code.
CREATE OR REPLACE FUNCTION insa_order_dept_name(dept text, day text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN COALESCE((SELECT max(D.DEPT_NAME) FROM QA160MS_DATE D
                    WHERE D.DEPT_CODE = dept AND D.BGN_DATE <= day AND D.END_DATE >= day), dept);
END
$$;

-- What the orders screen (QAI150) refuses of an order (jsonb) beside the employee's other orders
-- (its conflicts, in its words): with `running` false his unconfirmed orders, with it true those in
-- progress: the same lasting order twice (an acting or concurrent post twice in one department),
-- a leave beside a work-injury leave, an acting beside a concurrent post in one department. NULL
-- where none stands beside it.
CREATE OR REPLACE FUNCTION insa_order_conflict(new_row jsonb, running boolean) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  emp constant text := new_row ->> 'emp_no';
  seq constant text := new_row ->> 'ann_seq_no';
  code constant text := new_row ->> 'ann_code';
  side constant boolean := code = ANY ('{16,17,18,19}');
  dept constant text := CASE WHEN side THEN new_row ->> 'ann_aff_dept_code' END;
  rival constant text := CASE code WHEN '11' THEN '20' WHEN '20' THEN '11' WHEN '16' THEN '18' WHEN '18' THEN '16' END;
  ending constant text := CASE WHEN running THEN '이미 다른 발령이 진행 중 입니다.'
                               ELSE '이미 다른 발령이 확정처리 되지 않은 상태로 등록 되어 있습니다.' END;
  dept_name constant text := insa_order_dept_name(dept, new_row ->> 'ann_date');
BEGIN
  IF code = ANY (CASE WHEN running THEN '{11,14,16,18,20}' ELSE '{11,12,14,15,16,17,18,19,20,37}' END::text[])
     AND insa_order_pending(emp, seq, code, dept, running) THEN
    RETURN format(E'발령구분 : %s\r%s\r%s',
                  (SELECT Z.DETAIL_NAME FROM ZX010MS Z WHERE Z.HEAD = 'Q041' AND Z.DETAIL = code),
                  CASE WHEN side THEN format(E'발령부서 : %s\r', dept_name) ELSE '' END,
                  CASE WHEN running THEN '이미 같은 발령이 진행 중 입니다.'
                       ELSE '이미 같은 발령이 미확정 상태로 등록 되어 있습니다.' END);
  END IF;
  IF rival IS NULL OR NOT insa_order_pending(emp, seq, rival, dept, running) THEN
    RETURN NULL;
  END IF;
  IF side THEN
    RETURN format(E'[직무대리, 겸직] 발령은 같은 부서(%s)에 대해서 동시에 진행 될수 없습니다.\r%s', dept_name, ending);
  END IF;
  RETURN E'[휴직, 공상] 발령은 동시에 진행 될수 없습니다.\r' || ending;
END
$$;

-- What the orders screen (QAI150) checks of an order before it stores it (checkOrderSave and
-- nextAnnSeqNo, database/procs/personnel/rules/OrderRules.cpp), as it says it, for an order added
-- or changed while unconfirmed: the order date a day of the calendar, not before the entry day
-- where the employee has other orders, nor before his latest confirmed order but for a
-- work-injury leave ('20'); the order code and reason given, from their code tables (Q041, Q042);
-- the first codes (hire, executive, adviser and auditor appointments, change of status) as the
-- employee's first order alone; a retirement of no executive and a dismissal of executives alone;
-- the fields each code requires (position, grade, duty, none ('09') for '13' and '32', personnel
-- and accounting department); a leave's return day, where given, a day at least 15 days after the
-- order's; no order beside another of his that it conflicts with, unconfirmed or in progress
-- (insa_order_conflict); an ending or a dismissal only of a state in progress; a concurrent post
-- not in his own department, a change to a commission of a commissioned employee (grade '98')
-- alone; a new order under the order date as yyyymmdd and the next running number of that day of
-- his; the screen's change writes neither the employee nor that number. Judged under a lock of the
-- employee's orders (insa_judge_alone), so that two saves at once do not both pass beside each
-- other. Volatile, so that of several rows of one statement each sees those before it. NULL where
-- the screen stores the order.
CREATE OR REPLACE FUNCTION insa_order_save_refusal(old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  emp constant text := new_row ->> 'emp_no';
  seq constant text := new_row ->> 'ann_seq_no';
  day constant text := new_row ->> 'ann_date';
  code constant text := new_row ->> 'ann_code';
  rein constant text := NULLIF(new_row ->> 'ann_rein_date', '');
  first_codes constant text[] := '{01,22,26,23,28}';
  dismissals constant text[] := '{27,29,30}';
  openings constant jsonb := '{"12": "11", "15": "14", "17": "16", "19": "18", "37": "20", "30": "22", "27": "26",
                                "29": "28"}';
  whose constant text := format('(%s %s, %s)', emp, seq, what);
  name text;
  entered text;
  kind text;
  cls text;
  main_dept text;
  others boolean;
  latest text;
  last_number int;
  c text;
BEGIN
  IF old_row IS NOT NULL AND (emp IS DISTINCT FROM old_row ->> 'emp_no' OR seq IS DISTINCT FROM old_row ->> 'ann_seq_no') THEN
    RETURN format('발령의 사원번호와 발령순번은 바꿀 수 없습니다(%s %s → %s %s, %s)', old_row ->> 'emp_no',
                  old_row ->> 'ann_seq_no', emp, seq, what);
  END IF;
  IF day IS NULL OR NOT insa_day_format_ok('day', day) THEN
    RETURN format('발령일자를 제대로 입력하세요.%s', whose);
  END IF;
  PERFORM insa_judge_alone('orders', emp);
  SELECT E.EMP_ENT_DATE, E.EMP_KIND_CODE, E.EMP_CLS_CODE, E.EMP_AFF_DEPT_CODE INTO entered, kind, cls, main_dept
    FROM QA010MS E WHERE E.EMP_NO = emp;
  others := EXISTS (SELECT 1 FROM QA140MS M WHERE M.EMP_NO = emp AND M.ANN_SEQ_NO IS DISTINCT FROM seq);
  IF others AND NULLIF(entered, '') IS NOT NULL AND day < entered THEN
    RETURN format('발령일자(%s)를 입사일(%s) 이후로 입력하세요.%s', day, entered, whose);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ZX010MS Z WHERE Z.HEAD = 'Q041' AND Z.DETAIL > ' ' AND Z.DETAIL = code) THEN
    RETURN format('발령구분을 입력하세요.%s', whose);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ZX010MS Z WHERE Z.HEAD = 'Q042' AND Z.DETAIL > ' '
                                          AND Z.DETAIL = new_row ->> 'ann_reas_code') THEN
    RETURN format('발령사유을 입력하세요.%s', whose);
  END IF;
  SELECT Z.DETAIL_NAME INTO name FROM ZX010MS Z WHERE Z.HEAD = 'Q041' AND Z.DETAIL = code;
  IF NOT others AND code <> ALL (first_codes) THEN
    RETURN format('현재 [채용], [임원위촉], [고문위촉], [신분전환], [감사위촉] 발령만 등록 가능합니다.%s', whose);
  END IF;
  IF others AND code = ANY (first_codes) THEN
    RETURN format('[%s] 등록 할수 없습니다.%s', name, whose);
  END IF;
  IF code = '10' AND kind = '01' THEN
    RETURN format('임원직은 [퇴직] 발령이 아닌 [해촉] 발령만 가능합니다.%s', whose);
  END IF;
  IF code = ANY (dismissals) AND kind IS DISTINCT FROM '01' THEN
    RETURN format('임원직만 [해촉] 발령이 가능합니다.%s', whose);
  END IF;
  -- The fields the code requires: a code of two characters, a department of four.
  c := CASE
    WHEN code = ANY ('{01,02,03,22,26,28,36}') AND COALESCE(length(new_row ->> 'ann_pos_code'), 0) <> 2
    THEN '직위를 입력하세요.'
    WHEN code = ANY ('{01,02,03,04,05,22,26,28,34,36}') AND COALESCE(length(new_row ->> 'ann_cls_code'), 0) <> 2
    THEN '직급을 입력하세요.'
    WHEN code = ANY ('{01,13,22,26,28,25,32}') AND COALESCE(length(new_row ->> 'ann_duty_code'), 0) <> 2
    THEN '직책을 입력하세요.'
    WHEN code IN ('13', '32') AND new_row ->> 'ann_duty_code' IS DISTINCT FROM '09'
    THEN format('[%s] 은 직책을 [없음] 으로 입력하세요.', name)
    WHEN code = ANY ('{01,08,09,13,16,17,18,19,22,26,28,23}') AND COALESCE(length(new_row ->> 'ann_aff_dept_code'), 0) <> 4
    THEN '인사부서를 입력하세요.'
    WHEN code = ANY ('{01,08,09,13,22,26,23,28}') AND COALESCE(length(new_row ->> 'ann_acc_dept_code'), 0) <> 4
    THEN '회계부서를 입력하세요.'
    -- A leave's return day, where given.
    WHEN code = '11' AND rein IS NOT NULL AND NOT insa_day_format_ok('day', rein) THEN '복직예정일을 제대로 입력하세요.'
    WHEN code = '11' AND rein IS NOT NULL AND rein <= day THEN '복직예정일을 발령일자 보다 크게 입력하세요.'
    WHEN code = '11' AND rein IS NOT NULL AND rein < to_char(day::date + 15, 'YYYY-MM-DD')
    THEN E'휴직은 기간이 15일이상 되어야 가능합니다.\r복직예정일을 발령일자 보다 15일이상 크게 입력하세요.'
  END;
  IF c IS NOT NULL THEN
    RETURN c || whose;
  END IF;
  IF code <> '20' THEN
    SELECT max(M.ANN_DATE) INTO latest FROM QA140MS M
     WHERE M.EMP_NO = emp AND M.ANN_DATE > day AND M.ANN_FIX_DATE IS NOT NULL;
    IF latest IS NOT NULL THEN
      RETURN format(E'발령일자가 최근 발령일자 보다 작습니다.\r최근 발령일자(%s) 이후로 입력하세요.%s', latest, whose);
    END IF;
  END IF;
  c := COALESCE(insa_order_conflict(new_row, false), insa_order_conflict(new_row, true));
  IF c IS NOT NULL THEN
    RETURN c || whose;
  END IF;
  -- An ending needs its state in progress (an acting or concurrent post's in its department); a
  -- concurrent post is no post in his own department; a commission's change is a commissioned
  -- employee's; a dismissal needs its appointment in progress.
  c := CASE
    WHEN openings ? code AND code <> ALL (dismissals)
         AND NOT insa_order_pending(emp, NULL, openings ->> code,
                                    CASE WHEN code IN ('17', '19') THEN new_row ->> 'ann_aff_dept_code' END, true)
    THEN format(E'발령구분 : %s\r%s\r원 발령이 존재하지 않습니다.', name,
                CASE WHEN code IN ('17', '19')
                     THEN format(E'발령부서 : %s\r', insa_order_dept_name(new_row ->> 'ann_aff_dept_code', day))
                     ELSE '' END)
    WHEN code = '18' AND NULLIF(main_dept, '') = new_row ->> 'ann_aff_dept_code'
    THEN format(E'발령구분 : %s\r발령부서 : %s\r\r인사기본의 주 부서와 같습니다. 다른 부서를 선택하세요.', name,
                insa_order_dept_name(main_dept, day))
    WHEN code = '24' AND cls IS DISTINCT FROM '98'
    THEN format('촉탁직이 아니므로, [%s] 등록을 할수 없습니다.', name)
    WHEN code = ANY (dismissals) AND NOT insa_order_pending(emp, NULL, openings ->> code, NULL, true)
    THEN format(E'발령구분 : %s\r\r위촉 발령이 존재하지 않습니다.', name)
  END;
  IF c IS NOT NULL THEN
    RETURN c || whose;
  END IF;
  IF old_row IS NULL THEN
    SELECT COALESCE(max(CASE WHEN substr(M.ANN_SEQ_NO, 9) ~ '^[0-9]+$' THEN substr(M.ANN_SEQ_NO, 9)::int END), 0)
      INTO last_number FROM QA140MS M
     WHERE M.EMP_NO = emp AND substr(M.ANN_SEQ_NO, 1, 8) = replace(day, '-', '');
    IF seq IS DISTINCT FROM replace(day, '-', '') || lpad((last_number + 1)::text, 2, '0') OR last_number >= 99 THEN
      RETURN format('발령순번은 발령일자와 그 날의 다음 번호로만 저장됩니다(%s: %s%s)', seq,
                    replace(day, '-', '') || lpad((last_number + 1)::text, 2, '0'), whose);
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- What the orders screen (QAI150) refuses of an order (QA140MS) or its history (QA140HS; the rows
-- as jsonb) as the screen and its confirmation say it, naming the screen by chr(1): a confirmed
-- order neither changed nor removed, an unconfirmed one stored only as the screen checks it
-- (gate 'unconfirmed', insa_order_save_refusal); an order confirmed only today and over
-- its history row, none beside a conflicting order in progress ('confirm'); a history row only of
-- an unconfirmed order and with the values its confirmation gives: the order's own, the post
-- before it (the latest confirmed order that is no acting or concurrent post, else the master)
-- carried where the order gives none, the kind and status the order's code sets ('history'); the end of a state only the one a confirmed order ends,
-- on the day it does ('history end'). The personnel master's post (QA010MS: its kind and status,
-- position, grade, salary step, duty, work, departments, entry and leaving days): the master screen
-- (QAI010) shows them and writes none, its work and accounting department aside ('master input');
-- the confirmation writes them only beside the history row it has just written of the order it is
-- confirming, the employee's latest and no acting or concurrent post: the kind and status as that
-- row, the others as the order gives them, the entry day on his first order where he has none, the
-- leaving day on a leaving order ('master post'). The master itself (QA010MS) the confirmation of
-- a hire cancellation removes only after the employee's orders and history ('cancelled hire'; his
-- confirmed ones go only with him, insa_orders_settled). NULL where the screen writes the row.
CREATE OR REPLACE FUNCTION insa_order_refusal(gate text, old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := COALESCE(new_row, old_row);
  leaving constant text[] := '{10,27,29,30}';
  appointments constant text[] := '{22,26,28}';
  side_posts constant text[] := '{16,17,18,19}';
  lasting constant text[] := '{11,14,16,18,20,22,26,28}';
  post_input constant text[] := '{emp_kind_code,emp_stay_code,emp_pos_code,emp_cls_code,emp_sal_cls_code,emp_duty_code,
                                  emp_aff_dept_code,emp_ent_date,emp_ret_date}';
  post_kept constant text[] := '{emp_work_code,emp_acc_dept_code}';
  openings constant jsonb := '{"12": "11", "15": "14", "17": "16", "19": "18", "37": "20", "30": "22", "27": "26",
                                "29": "28"}';
  o record;
  b record;
  cls text;
  history jsonb;
  expected jsonb;
  c text;
  latest text;
  open_states bigint;
  cancelled boolean := false;
BEGIN
  IF gate IN ('unconfirmed', 'confirm') AND old_row ->> 'ann_fix_date' IS NOT NULL THEN
    RETURN format(E'사원번호 : [%s] 발령순번 : [%s]\r확정처리된 자료입니다.(%s)', old_row ->> 'emp_no',
                  old_row ->> 'ann_seq_no', what);
  END IF;
  -- An order whose history its confirmation has written stays as that history says until it is
  -- confirmed: the master is written from the order beside that history.
  IF gate = 'unconfirmed' AND old_row IS NOT NULL AND new_row IS NOT NULL
     AND EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = old_row ->> 'emp_no' AND H.ANN_SEQ_NO = old_row ->> 'ann_seq_no') THEN
    RETURN format(E'사원번호 : [%s] 발령순번 : [%s]\r발령 이력이 저장된 발령은 수정할 수 없습니다.(%s)', old_row ->> 'emp_no',
                  old_row ->> 'ann_seq_no', what);
  END IF;
  IF gate = 'unconfirmed' AND new_row IS NOT NULL THEN
    RETURN insa_order_save_refusal(old_row, new_row, what);
  END IF;
  IF gate = 'confirm' THEN
    SELECT to_jsonb(H) INTO history FROM QA140HS H
     WHERE H.EMP_NO = new_row ->> 'emp_no' AND H.ANN_SEQ_NO = new_row ->> 'ann_seq_no';
    IF new_row ->> 'ann_fix_date' IS DISTINCT FROM insa_today() OR history IS NULL THEN
      RETURN format('발령은 %s 화면의 확정처리로 오늘 날짜에 그 발령 이력과 함께만 확정됩니다(%s %s, %s)', chr(1),
                    r ->> 'emp_no', r ->> 'ann_seq_no', what);
    END IF;
    -- What the confirmation refuses before it writes (OrderConfirmation.cpp confirm): an order behind
    -- an unconfirmed earlier one, of an employee who has left (but by this very leaving order, whose
    -- master it has just written: the 'master post' gate takes no master that had a leaving day),
    -- behind a later confirmed one (but a work-injury leave), an ending without an open state to end
    -- or before the day its latest open state began. Judged under the lock of the employee's orders,
    -- as their save is.
    PERFORM insa_judge_alone('orders', r ->> 'emp_no');
    c := format(E'사원번호 : [%s] 발령순번 : [%s]\r', r ->> 'emp_no', r ->> 'ann_seq_no');
    IF EXISTS (SELECT 1 FROM QA140MS M WHERE M.EMP_NO = r ->> 'emp_no' AND M.ANN_SEQ_NO < r ->> 'ann_seq_no'
                                         AND M.ANN_FIX_DATE IS NULL) THEN
      RETURN format(E'%s발령일자 이전에 미확정 발령 자료가 존재합니다.\r먼저 발령일자(%s) 이전의 미확정 발령 자료를 확정하세요.(%s)',
                    c, r ->> 'ann_date', what);
    END IF;
    IF EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = r ->> 'emp_no' AND COALESCE(E.EMP_RET_DATE, '') <> ''
                                         AND NOT (r ->> 'ann_code' = ANY (leaving) AND insa_written_here(E.xmin)
                                                  AND E.EMP_RET_DATE = r ->> 'ann_date'
                                                  AND NOT EXISTS (SELECT 1 FROM QA140HS L
                                                                   WHERE L.EMP_NO = E.EMP_NO AND L.ANN_CODE = ANY (leaving)
                                                                     AND L.ANN_SEQ_NO <> r ->> 'ann_seq_no'))) THEN
      RETURN format('%s퇴직일자(%s)가 있는 사원의 발령은 확정할 수 없습니다.(%s)', c,
                    (SELECT E.EMP_RET_DATE FROM QA010MS E WHERE E.EMP_NO = r ->> 'emp_no'), what);
    END IF;
    IF r ->> 'ann_code' <> '20' AND EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = r ->> 'emp_no'
                                                                     AND H.ANN_SEQ_NO > r ->> 'ann_seq_no') THEN
      RETURN format(E'%s이후의 발령이 이미 확정되어 있습니다.\r최근 확정 발령일자(%s) 보다 앞선 발령은 확정할 수 없습니다.(%s)', c,
                    (SELECT MAX(H.ANN_DATE) FROM QA140HS H WHERE H.EMP_NO = r ->> 'emp_no'
                                                             AND H.ANN_SEQ_NO > r ->> 'ann_seq_no'), what);
    END IF;
    -- No lasting order confirmed beside another of his in progress that the screen would not store
    -- beside it (the order's own history aside).
    IF insa_order_conflict(r, true) IS NOT NULL THEN
      RETURN format('%s%s(%s)', c, insa_order_conflict(r, true), what);
    END IF;
    -- The open state an ending closes (one the confirmation has just closed counted open): none, or
    -- the latest of them begun after the ending's day.
    IF openings ? (r ->> 'ann_code') THEN
      SELECT MAX(H.ANN_DATE), COUNT(*) INTO latest, open_states FROM QA140HS H
       WHERE H.EMP_NO = r ->> 'emp_no' AND H.ANN_CODE = openings ->> (r ->> 'ann_code')
         AND (r ->> 'ann_code' <> ALL (side_posts) OR H.ANN_AFF_DEPT_CODE = r ->> 'ann_aff_dept_code')
         AND (H.ANN_END_DATE IS NULL OR insa_written_here(H.xmin));
      IF open_states = 0 THEN
        RETURN format('%s%s(%s)', c,
                      CASE WHEN r ->> 'ann_code' = ANY (leaving) THEN '위촉 발령이 존재하지 않습니다.'
                           WHEN r ->> 'ann_code' = ANY (side_posts)
                           THEN format('발령부서(%s)의 원 발령이 존재하지 않습니다.', r ->> 'ann_aff_dept_code')
                           ELSE '원 발령이 존재하지 않습니다.' END, what);
      END IF;
      IF latest > r ->> 'ann_date' THEN
        RETURN format('%s발령일자(%s)가 원 발령일자(%s) 보다 앞설 수 없습니다.(%s)', c, r ->> 'ann_date', latest, what);
      END IF;
    END IF;
    -- The history as the order now stands: an order changed after its history was written is
    -- confirmed over a history that no longer says what it does.
    c := insa_order_refusal('history', NULL, history - 'ann_end_date', what);
    IF c IS NOT NULL THEN
      RETURN c;
    END IF;
    -- The master as the confirmation leaves it where it writes it (no acting or concurrent post,
    -- no later order): the kind and status of the history, the order's own values, the leaving day.
    IF r ->> 'ann_code' <> ALL (side_posts)
       AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = r ->> 'emp_no' AND H.ANN_SEQ_NO > r ->> 'ann_seq_no')
       AND NOT EXISTS (
         SELECT 1 FROM QA010MS E
          WHERE E.EMP_NO = r ->> 'emp_no'
            AND E.EMP_KIND_CODE IS NOT DISTINCT FROM history ->> 'ann_kind_code'
            AND E.EMP_STAY_CODE IS NOT DISTINCT FROM history ->> 'ann_stay_code'
            AND NOT EXISTS (SELECT 1 FROM (VALUES (E.EMP_POS_CODE, r ->> 'ann_pos_code'), (E.EMP_CLS_CODE, r ->> 'ann_cls_code'),
                                                  (E.EMP_SAL_CLS_CODE, r ->> 'ann_sal_cls_code'),
                                                  (E.EMP_DUTY_CODE, r ->> 'ann_duty_code'),
                                                  (E.EMP_WORK_CODE, r ->> 'ann_work_code'),
                                                  (E.EMP_AFF_DEPT_CODE, r ->> 'ann_aff_dept_code'),
                                                  (E.EMP_ACC_DEPT_CODE, r ->> 'ann_acc_dept_code'),
                                                  (E.EMP_RET_DATE, CASE WHEN r ->> 'ann_code' = ANY (leaving)
                                                                        THEN r ->> 'ann_date' END)) v(kept, given)
                             WHERE NULLIF(v.given, '') IS NOT NULL AND v.kept IS DISTINCT FROM v.given)) THEN
      RETURN format('인사기록이 발령대로 바뀌지 않았습니다: 발령은 %s 화면의 확정처리로 인사기록과 함께만 확정됩니다(%s %s, %s)',
                    chr(1), r ->> 'emp_no', r ->> 'ann_seq_no', what);
    END IF;
    RETURN NULL;
  END IF;
  IF gate = 'history' THEN
    SELECT * INTO o FROM QA140MS M WHERE M.EMP_NO = r ->> 'emp_no' AND M.ANN_SEQ_NO = r ->> 'ann_seq_no';
    IF NOT FOUND OR o.ann_fix_date IS NOT NULL THEN
      RETURN format('발령 이력은 %s 화면에서 미확정 발령을 확정할 때만 저장됩니다(%s %s, %s)', chr(1), r ->> 'emp_no',
                    r ->> 'ann_seq_no', what);
    END IF;
    SELECT H.ANN_KIND_CODE AS kind, H.ANN_STAY_CODE AS stay, H.ANN_POS_CODE AS pos, H.ANN_CLS_CODE AS cls,
           H.ANN_SAL_CLS_CODE AS sal, H.ANN_DUTY_CODE AS duty, H.ANN_WORK_CODE AS work, H.ANN_AFF_DEPT_CODE AS aff,
           H.ANN_ACC_DEPT_CODE AS acc
      INTO b FROM QA140HS H
     WHERE H.EMP_NO = o.emp_no AND H.ANN_SEQ_NO < o.ann_seq_no AND H.ANN_CODE <> ALL (side_posts)
     ORDER BY H.ANN_SEQ_NO DESC LIMIT 1;
    IF NOT FOUND THEN
      SELECT E.EMP_KIND_CODE AS kind, E.EMP_STAY_CODE AS stay, E.EMP_POS_CODE AS pos, E.EMP_CLS_CODE AS cls,
             E.EMP_SAL_CLS_CODE AS sal, E.EMP_DUTY_CODE AS duty, E.EMP_WORK_CODE AS work, E.EMP_AFF_DEPT_CODE AS aff,
             E.EMP_ACC_DEPT_CODE AS acc
        INTO b FROM QA010MS E WHERE E.EMP_NO = o.emp_no;
    END IF;
    cls := COALESCE(NULLIF(o.ann_cls_code, ''), b.cls);
    expected := jsonb_build_object(
      'emp_no', o.emp_no, 'ann_seq_no', o.ann_seq_no, 'ann_date', o.ann_date, 'ann_end_date', NULL,
      'ann_code', o.ann_code, 'ann_reas_code', o.ann_reas_code, 'ann_no', o.ann_no,
      'ann_kind_code', CASE WHEN o.ann_code = ANY (appointments) THEN '01'
                            WHEN o.ann_code IN ('01', '23') THEN CASE WHEN cls = '98' THEN '03' ELSE '02' END
                            ELSE b.kind END,
      'ann_stay_code', CASE WHEN o.ann_code = ANY (leaving) THEN '02'
                            WHEN o.ann_code IN ('01', '23') OR o.ann_code = ANY (appointments) THEN '01'
                            ELSE b.stay END,
      'ann_pos_code', COALESCE(NULLIF(o.ann_pos_code, ''), b.pos), 'ann_cls_code', cls,
      'ann_sal_cls_code', COALESCE(NULLIF(o.ann_sal_cls_code, ''), b.sal),
      'ann_duty_code', COALESCE(NULLIF(o.ann_duty_code, ''), b.duty),
      'ann_work_code', COALESCE(NULLIF(o.ann_work_code, ''), b.work),
      'ann_aff_dept_code', COALESCE(NULLIF(o.ann_aff_dept_code, ''), b.aff),
      'ann_acc_dept_code', COALESCE(NULLIF(o.ann_acc_dept_code, ''), b.acc),
      'ann_rein_date', o.ann_rein_date, 'ann_rem', o.ann_rem);
    SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) INTO c FROM jsonb_each_text(new_row) n
     WHERE n.key NOT IN ('u_emp_no', 'u_date', 'u_ip')
       AND NULLIF(n.value, '') IS DISTINCT FROM NULLIF(expected ->> n.key, '');
    IF c IS NOT NULL THEN
      RETURN format('발령 이력은 %s 화면의 확정처리가 발령과 이전 발령에서 정하는 값으로만 저장됩니다(%s: %s %s, %s)', chr(1),
                    c, r ->> 'emp_no', r ->> 'ann_seq_no', what);
    END IF;
  END IF;
  IF gate = 'history end' AND (old_row ->> 'ann_end_date' IS NOT NULL OR NOT EXISTS (
        SELECT 1 FROM QA140HS E JOIN QA140MS M ON M.EMP_NO = E.EMP_NO AND M.ANN_SEQ_NO = E.ANN_SEQ_NO
         WHERE E.EMP_NO = old_row ->> 'emp_no'
           AND ((E.ANN_CODE = ANY (leaving) AND old_row ->> 'ann_code' = ANY (lasting)
                 AND new_row ->> 'ann_end_date' = E.ANN_DATE)
                OR (openings ->> E.ANN_CODE = old_row ->> 'ann_code'
                    AND new_row ->> 'ann_end_date' = to_char(E.ANN_DATE::date - 1, 'YYYY-MM-DD')
                    AND (E.ANN_CODE <> ALL (side_posts)
                         OR COALESCE(NULLIF(M.ANN_AFF_DEPT_CODE, ''), old_row ->> 'ann_aff_dept_code')
                              = old_row ->> 'ann_aff_dept_code'))))) THEN
    RETURN format('발령 이력의 종료일은 %s 화면에서 그 상태를 끝내는 발령을 확정할 때만 저장됩니다(%s %s, %s)', chr(1),
                  old_row ->> 'emp_no', old_row ->> 'ann_seq_no', what);
  END IF;
  -- The employee himself goes only after his orders and history, and only where the hire
  -- cancellation's order ('35', unconfirmed) of his went before him in the same save (noted by
  -- insa_dept_rows_guard as it was removed): the confirmation removes that order with the rest.
  IF gate = 'cancelled hire' AND NOT old_row ? 'ann_seq_no' AND insa_own_note('insa_hire_cancelled') THEN
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM pg_temp.insa_hire_cancelled n WHERE n.stamp = pg_current_xact_id()::text'
            ' AND n.emp = $1)' INTO cancelled USING old_row ->> 'emp_no';
  END IF;
  IF gate = 'cancelled hire' AND (EXISTS (SELECT 1 FROM QA140MS M WHERE M.EMP_NO = old_row ->> 'emp_no')
                                  OR EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = old_row ->> 'emp_no')
                                  OR (NOT old_row ? 'ann_seq_no' AND NOT cancelled)) THEN
    RETURN format('사원 자료는 %s 화면에서 채용취소를 확정할 때 그 사원의 발령, 발령 이력과 함께만 삭제됩니다(%s, %s)', chr(1),
                  old_row ->> 'emp_no', what);
  END IF;
  IF gate = 'master input' AND old_row IS NOT NULL AND new_row IS NOT NULL
     AND new_row ->> 'emp_no' IS DISTINCT FROM old_row ->> 'emp_no' THEN
    RETURN format('사원번호는 바꿀 수 없습니다(%s → %s, %s)', old_row ->> 'emp_no', new_row ->> 'emp_no', what);
  END IF;
  IF gate IN ('master input', 'master post') AND new_row IS NOT NULL THEN
    SELECT string_agg(upper(k), ', ' ORDER BY k) INTO c
      FROM unnest(CASE gate WHEN 'master input' THEN post_input ELSE post_input || post_kept END) k
     WHERE new_row ->> k IS DISTINCT FROM old_row ->> k;
    IF c IS NOT NULL AND gate = 'master input' THEN
      RETURN format('%s 화면에서는 %s 항목을 저장할 수 없습니다: %s 화면의 발령 확정처리로만 바뀝니다(%s, %s)', chr(1), c,
                    insa_program_names(ARRAY['QAI150']), r ->> 'emp_no', what);
    END IF;
    -- The confirmation writes no master of an employee who has left (it refuses his orders first):
    -- a leaving day is given once, by the leaving order that sets it.
    IF c IS NOT NULL AND COALESCE(old_row ->> 'emp_ret_date', '') <> '' THEN
      RETURN format(E'사원번호 : [%s]\r퇴직일자(%s)가 있는 사원의 발령은 확정할 수 없습니다.(%s)', r ->> 'emp_no',
                    old_row ->> 'emp_ret_date', what);
    END IF;
    IF c IS NOT NULL AND NOT EXISTS (
         SELECT 1 FROM QA140HS H JOIN QA140MS M ON M.EMP_NO = H.EMP_NO AND M.ANN_SEQ_NO = H.ANN_SEQ_NO
          WHERE H.EMP_NO = new_row ->> 'emp_no' AND insa_written_here(H.xmin) AND M.ANN_FIX_DATE IS NULL
            AND H.ANN_CODE <> ALL (side_posts)
            AND NOT EXISTS (SELECT 1 FROM QA140HS L WHERE L.EMP_NO = H.EMP_NO AND L.ANN_SEQ_NO > H.ANN_SEQ_NO)
            AND NOT EXISTS (
              SELECT 1
                FROM (VALUES ('emp_kind_code', H.ANN_KIND_CODE), ('emp_stay_code', H.ANN_STAY_CODE),
                             ('emp_pos_code', COALESCE(NULLIF(M.ANN_POS_CODE, ''), old_row ->> 'emp_pos_code')),
                             ('emp_cls_code', COALESCE(NULLIF(M.ANN_CLS_CODE, ''), old_row ->> 'emp_cls_code')),
                             ('emp_sal_cls_code', COALESCE(NULLIF(M.ANN_SAL_CLS_CODE, ''), old_row ->> 'emp_sal_cls_code')),
                             ('emp_duty_code', COALESCE(NULLIF(M.ANN_DUTY_CODE, ''), old_row ->> 'emp_duty_code')),
                             ('emp_work_code', COALESCE(NULLIF(M.ANN_WORK_CODE, ''), old_row ->> 'emp_work_code')),
                             ('emp_aff_dept_code', COALESCE(NULLIF(M.ANN_AFF_DEPT_CODE, ''), old_row ->> 'emp_aff_dept_code')),
                             ('emp_acc_dept_code', COALESCE(NULLIF(M.ANN_ACC_DEPT_CODE, ''), old_row ->> 'emp_acc_dept_code')),
                             ('emp_ent_date', COALESCE(old_row ->> 'emp_ent_date',
                                                       CASE WHEN NOT EXISTS (SELECT 1 FROM QA140HS F WHERE F.EMP_NO = H.EMP_NO
                                                                                                       AND F.ANN_SEQ_NO <> H.ANN_SEQ_NO)
                                                            THEN H.ANN_DATE END)),
                             ('emp_ret_date', CASE WHEN H.ANN_CODE = ANY (leaving) THEN H.ANN_DATE
                                                   ELSE old_row ->> 'emp_ret_date' END)) v(k, expected)
               WHERE new_row ->> v.k IS DISTINCT FROM old_row ->> v.k
                 AND NULLIF(new_row ->> v.k, '') IS DISTINCT FROM NULLIF(v.expected, ''))) THEN
      RETURN format('인사기록의 %s 항목은 %s 화면에서 발령을 확정할 때 그 발령대로만 바뀝니다(%s, %s)', c, chr(1),
                    r ->> 'emp_no', what);
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- A confirmed order or an order's history removed only with its employee, as the confirmation of
-- a hire cancellation removes them (his master goes in the same save); a history row written only
-- with its order confirmed: checked when the transaction ends, for every user.
CREATE OR REPLACE FUNCTION insa_orders_settled() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  IF TG_OP = 'DELETE' THEN
    IF EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = OLD.EMP_NO) THEN
      RAISE EXCEPTION 'ORA-20985: 확정된 발령과 발령 이력은 채용취소로 그 사원의 자료와 함께만 삭제됩니다(% % %)',
        upper(TG_TABLE_NAME), OLD.EMP_NO, OLD.ANN_SEQ_NO;
    END IF;
  ELSIF NOT EXISTS (SELECT 1 FROM QA140MS M WHERE M.EMP_NO = NEW.EMP_NO AND M.ANN_SEQ_NO = NEW.ANN_SEQ_NO
                                           AND M.ANN_FIX_DATE IS NOT NULL) THEN
    RAISE EXCEPTION 'ORA-20985: 발령 이력은 그 발령의 확정과 함께만 저장됩니다(QA140HS % %)', NEW.EMP_NO, NEW.ANN_SEQ_NO;
  END IF;
  RETURN NULL;
END
$$;

-- The plan screens that remove a person's overtime applications of a day with the day's plan, one
-- row a screen: the plans' table, the applications' table, the screen and the applications'
-- person and day columns. The staff's plan screen (QBI020) as it removes the day's plan or saves
-- it from its work-kind menu; the labourers' general plan screen (QGI290) likewise (its
-- accounting twin QGI295 removes none).
CREATE OR REPLACE FUNCTION insa_plan_overtime()
RETURNS TABLE (plan_table text, overtime_table text, programs text[], person text, day_column text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qb020ms', 'qb060ms', '{QBI020}'::text[], 'emp_no', 'work_date'),
         ('qg115ms', 'qg105ms', '{QGI290}', 'lab_no', 'lab_date')
$$;

-- A plan screen of insa_plan_overtime removes a person's overtime application of a day only as it
-- removes the day's plan or saves it, in the same transaction and so under the plan's own gates
-- (the plan table's gate 'plan day'): an application removed by that screen's right stands removed
-- only where the transaction also removed or wrote the person's plan of the day by it (both noted
-- by the guard, insa_plan_days). Judged when the transaction ends (its stamp xact), asked by the
-- guard with each such removal (insa_note_due).
DROP FUNCTION IF EXISTS insa_plan_ot_removed() CASCADE;
-- The refusal of a person's application of a day (its table tbl) removed by a plan screen's right
-- (programs) without the day's plan.
CREATE OR REPLACE FUNCTION insa_plan_ot_alone_refusal(programs text[], emp text, day text, tbl text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN format('ORA-20985: %s에서는 근무계획을 삭제하거나 근태구분을 바꿀 때만 그날의 연장근로 신청이 함께 삭제됩니다(%s %s, %s)',
                insa_program_names(programs), emp, day, upper(tbl));
END
$$;

-- The refusal of a person's plan day (QB020MS) whose kind a plan screen's right (programs) changed,
-- or which it planned, while the person's application of the day stands.
CREATE OR REPLACE FUNCTION insa_plan_kind_refusal(programs text[], emp text, day text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN format('ORA-20985: [%s] 연장근로 신청이 있는 날의 근태구분은 %s에서 그 신청을 함께 삭제하면서 바꿉니다(%s %s, QB020MS)',
                day, insa_program_names(programs), emp, day);
END
$$;

-- The same transaction leaves no application standing on a plan day whose kind that screen changed
-- or which it planned (noted kind_changed).
CREATE OR REPLACE FUNCTION insa_plan_ot_removed(xact text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  alone record;
  standing record;
BEGIN
  EXECUTE 'SELECT o.programs, o.overtime_table, n.emp, n.day FROM pg_temp.insa_plan_days n'
          ' JOIN insa_plan_overtime() o ON o.overtime_table = n.tbl WHERE n.stamp = $1'
          ' AND NOT EXISTS (SELECT 1 FROM pg_temp.insa_plan_days m WHERE m.stamp = $1 AND m.tbl = o.plan_table'
          ' AND m.emp = n.emp AND m.day = n.day) ORDER BY n.tbl, n.day, n.emp LIMIT 1'
    INTO alone USING xact;
  IF alone.emp IS NOT NULL THEN
    RAISE EXCEPTION '%', insa_plan_ot_alone_refusal(alone.programs, alone.emp, alone.day, alone.overtime_table);
  END IF;
  EXECUTE 'SELECT n.emp, n.day FROM pg_temp.insa_plan_days n WHERE n.stamp = $1 AND n.tbl = ''qb020ms'''
          ' AND n.kind_changed AND EXISTS (SELECT 1 FROM QB060MS A WHERE A.EMP_NO = n.emp AND A.WORK_DATE = n.day)'
          ' ORDER BY n.day, n.emp LIMIT 1'
    INTO standing USING xact;
  IF standing.emp IS NOT NULL THEN
    RAISE EXCEPTION '%', insa_plan_kind_refusal(ARRAY['QBI020'], standing.emp, standing.day);
  END IF;
END
$$;
REVOKE ALL ON FUNCTION insa_plan_ot_removed(text) FROM PUBLIC;

-- The team leader's month approval (QBI090) outside HR, as its screen approves and withdraws: the
-- team level of the team's whole pay period at once (ApplyTeamApproval over the team path: the
-- path's first 20 characters where the employee stands at the end of the period), and not given
-- while a row of the month's section (the path's first 16 characters) already carries it ("이미 팀장
-- 일근태 결재가 완료 되었습니다."). What the month's rows held before: judged at the first row of a
-- team and month that the screen's list row approves in a transaction, over the rows that no
-- statement of the transaction wrote; the team, month and level given or withdrawn are then noted
-- (insa_team_months, by the guard) and the whole of the period asked for when the transaction ends
-- (insa_team_month_whole). The team, month and section of a row (as jsonb) as the screen places them.
CREATE OR REPLACE FUNCTION insa_team_month_of(r jsonb, OUT month text, OUT from_day text, OUT to_day text,
                                              OUT team text, OUT section text)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  path text;
BEGIN
  month := insa_work_month(r ->> 'work_date');
  from_day := insa_work_month_start(month);
  to_day := insa_work_month_end(month);
  path := COALESCE(insa_row_dept_path(r ->> 'emp_no', to_day), '');
  team := left(path, 20);
  section := left(path, 16);
END
$$;

-- The refusal of a team level given on the month approval's list row (gate 'team month') outside
-- HR where the month's section already carried it, NULL otherwise (insa_team_month_of).
CREATE OR REPLACE FUNCTION insa_team_month_refusal(old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  noted boolean := false;
BEGIN
  IF new_row IS NULL OR new_row ->> 'team_appr_yn' IS DISTINCT FROM 'Y'
     OR COALESCE(old_row ->> 'team_appr_yn', 'N') = 'Y' THEN
    RETURN NULL;
  END IF;
  m := insa_team_month_of(new_row);
  IF insa_own_note('insa_team_months') THEN
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM pg_temp.insa_team_months n WHERE n.stamp = $1 AND n.team = $2'
            ' AND n.month = $3 AND n.yn = ''Y'')'
      INTO noted USING pg_current_xact_id()::text, m.team, m.month;
  END IF;
  IF noted THEN
    RETURN NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM (SELECT DISTINCT W.EMP_NO FROM QB040MS W
                             WHERE W.WORK_DATE BETWEEN m.from_day AND m.to_day AND W.TEAM_APPR_YN = 'Y'
                               AND NOT insa_written_here(W.xmin)) x
              WHERE left(insa_row_dept_path(x.EMP_NO, m.to_day), 16) = m.section) THEN
    RETURN format('[%s-%s] 이미 팀장 일근태 결재가 완료 되었습니다.(%s %s, %s)', left(m.month, 4), right(m.month, 2),
                  new_row ->> 'emp_no', new_row ->> 'work_date', what);
  END IF;
  RETURN NULL;
END
$$;

-- The screen's word for giving ('Y') or withdrawing the team level.
CREATE OR REPLACE FUNCTION insa_team_month_action(yn text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE yn WHEN 'Y' THEN '결재' ELSE '결재취소' END
$$;

-- The screens' word for the rows of a table whose levels the approvals move a department at a time
-- (insa_ot_levels_whole): the daily attendance's, the plans', the applications' and results'.
CREATE OR REPLACE FUNCTION insa_level_rows_word(tbl text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN tbl IN ('qb040ms', 'qg100ms') THEN '일근태' WHEN tbl IN ('qb020ms', 'qg115ms') THEN '계획근태'
              ELSE 'OT' END
$$;

-- Judged when the transaction ends (its stamp xact), for each team and month whose team level a
-- user outside HR gave or withdrew on the month approval's list row (noted by the guard,
-- insa_team_months, which asks for it, insa_note_due): every row of the team's pay period that the
-- screen's approval takes (TEAM_APPR_YN 'N', no work exception of the day) carries it, and no row
-- that its withdrawal takes (TEAM_APPR_YN 'Y', the same) still does, as the screen leaves the whole
-- period. A team and month judged stays noted (checked), so that its later rows of the transaction
-- pass as its first did (insa_team_month_refusal).
DROP FUNCTION IF EXISTS insa_team_month_whole() CASCADE;
CREATE OR REPLACE FUNCTION insa_team_month_whole(xact text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  n record;
  m record;
  open_row record;
BEGIN
  FOR n IN EXECUTE 'UPDATE pg_temp.insa_team_months SET checked = true WHERE stamp = $1 AND NOT checked'
                   ' RETURNING team, month, yn, CASE yn WHEN ''Y'' THEN ''N'' ELSE ''Y'' END AS left_yn'
             USING xact LOOP
    m := insa_team_month_of(jsonb_build_object('work_date', insa_work_month_end(n.month)));
    SELECT A.EMP_NO, A.WORK_DATE INTO open_row
      FROM (SELECT DISTINCT W.EMP_NO FROM QB040MS W
             WHERE W.WORK_DATE BETWEEN m.from_day AND m.to_day AND W.TEAM_APPR_YN = n.left_yn) x
      JOIN QB040MS A ON A.EMP_NO = x.EMP_NO AND A.WORK_DATE BETWEEN m.from_day AND m.to_day AND A.TEAM_APPR_YN = n.left_yn
     WHERE starts_with(insa_row_dept_path(x.EMP_NO, m.to_day), n.team)
       AND NOT EXISTS (SELECT 1 FROM QB030MS X WHERE X.EMP_NO = A.EMP_NO AND X.WKEX_BGN_DATE <= A.WORK_DATE
                          AND COALESCE(X.WKEX_END_DATE, '2100-01-01') >= A.WORK_DATE AND X.WKEX_WORK_EXCP_YN = 'Y')
     ORDER BY A.WORK_DATE, A.EMP_NO LIMIT 1;
    IF FOUND THEN
      RAISE EXCEPTION 'ORA-20985: [%-%] %에서는 팀의 급여기간 일근태 전체를 한 번에 %합니다: %되지 않은 일근태가 있습니다(% %, QB040MS)',
        left(n.month, 4), right(n.month, 2), insa_program_names(ARRAY['QBI090']), insa_team_month_action(n.yn),
        insa_team_month_action(n.yn), open_row.EMP_NO, open_row.WORK_DATE;
    END IF;
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION insa_team_month_whole(text) FROM PUBLIC;

-- The overtime approvals outside HR give and withdraw the team and division levels of the
-- applications a department at a time, never one row alone. The staff's (QB060MS): the approval by
-- month (QBI070) the team level over the pay period of the people its department row's team path
-- holds (16 characters for a department of type 2 of that depth or a deeper one, else the
-- section's 12), placed at the period's end; the approval by date (QBI075, no day after today) the
-- team level over the day of the people of the team path (20 characters), the division level of
-- the division path (16), placed on the day. The labourers' (placed by their work area): the day's
-- approval (QGI275, QG105MS) gives the team level to the people of the department row chosen and
-- the departments under it - so at least to those of the labourer's own department path and below -
-- and withdraws it from the team path (20), the division level of the division path (16) both ways;
-- the month approvals (QGI280 on the results, QG106MS; QGS200 on the applications, up to today) the
-- team level over the pay period of the section path (16), placed at the period's end. The staff's
-- day approval (QBI050) moves the daily attendance (QB040MS) alike: the team level over the day of
-- the team path of the department row chosen (20 characters), the division level of the division
-- path (16) - its limited approver's (information value 07) of the team path - placed at its
-- month's end, as the team's month approval (QBI090, the team level over the pay period of the
-- team path) places it too; the plan approval (QBS150) the staff's plans (QB020MS) over the days
-- typed (so at least the row's day), the team level of the department row chosen and those under it
-- (so at least of the employee's own path and below), the division level of the division path
-- (16), placed at the plan month's end. The labourers' day approval (QGI105) moves their daily
-- attendance (QG100MS) over the day, placed by the work area on the day: the team level of the team
-- path (20), the division level of the division path (16). The labourers' plan approval (QGS295)
-- moves their plans (QG115MS) over the days typed (so at least the row's day), placed by the wage
-- row's department (QG060MS AFF_DEPT) at the typed period's end: the team level of the department
-- row chosen and those under it, the division level of the division path (16); the labourer is
-- placed on a path his wage rows give him from the row's day to its pay period's end (`placed`, one
-- of insa_lab_wage_paths). The unit of a screen for a level given (yn 'Y') or withdrawn on an
-- employee's or labourer's row of a day: the period and the path, NULL where he has no department
-- there.
DROP FUNCTION IF EXISTS insa_ot_level_unit(text, text, text, text);
DROP FUNCTION IF EXISTS insa_ot_level_unit(text, text, text, text, text);
CREATE OR REPLACE FUNCTION insa_ot_level_unit(screen text, col text, emp text, day text, yn text DEFAULT 'Y',
                                              placed text DEFAULT NULL, OUT from_day text, OUT to_day text,
                                              OUT placed_on text, OUT unit text)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  path text;
  kind text;
BEGIN
  SELECT p.from_day, p.to_day, p.placed_on INTO from_day, to_day, placed_on FROM insa_approval_period(screen, day) p;
  path := COALESCE(placed, insa_approval_placed_path(screen, emp, day));
  IF screen = 'QBI070' THEN
    SELECT T.DEPT_TYPE INTO kind FROM QA160MS_DATE T
     WHERE T.DEPT_CODE = insa_row_dept(emp, placed_on) AND T.R_CODE = path LIMIT 1;
    unit := CASE WHEN length(path) > 16 OR (length(path) >= 16 AND kind = '2') THEN left(path, 16) ELSE left(path, 12) END;
  ELSIF screen = 'QBI050' AND col = 'bon_appr_yn'
        AND EXISTS (SELECT 1 FROM insa_approval_users() A
                     WHERE 'QBI050' = ANY (A.programs) AND A.restricted = insa_session_emp_no()) THEN
    unit := left(path, 20);
  ELSIF screen IN ('QGI280', 'QGS200') OR col = 'bon_appr_yn' THEN
    unit := left(path, 16);
  ELSIF (screen = 'QGI275' AND yn = 'Y') OR screen IN ('QBS150', 'QGS295') THEN
    unit := path;
  ELSE
    unit := left(path, 20);
  END IF;
END
$$;

-- Judged when the transaction ends (its stamp xact), for each application (or labourer's result),
-- day of attendance or plan whose team or division level a user outside HR gave or withdrew
-- (noted by the guard, insa_ot_levels, with the approval screens of his rights that write the
-- level, insa_note_due): by one of those screens the whole of its unit (insa_ot_level_unit) moved
-- with it - no row of the table there left that its approval takes (the level open - on the
-- labourers' overtime rows 'N', their empty levels being none to approve - and for the division
-- level the one below it given, insa_level_chains) or that its withdrawal takes (the level given),
-- the days of a work exception aside on the staff's applications and daily attendance, as the
-- screen's update leaves them (the plan approval moves those days too). The labourers' plan
-- approval asks the rows of the labourers whom every placement of the typed period puts in the
-- unit (insa_lab_wage_placed) and passes on any path the labourer's own wage rows give him.
CREATE OR REPLACE FUNCTION insa_ot_levels_whole(xact text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  n record;
  u record;
  screen text;
  key text;
  judged jsonb := '{}';
  open_emp text;
  open_day text;
  first_screen text;
  first_emp text;
  first_day text;
  whole boolean;
  staff boolean;
  division text;
  placed text;
BEGIN
  FOR n IN EXECUTE 'SELECT DISTINCT tbl, emp, day, col, yn, screens FROM pg_temp.insa_ot_levels WHERE stamp = $1'
                   ' ORDER BY tbl, day, emp, col' USING xact LOOP
    -- The labourers' day approval (QGI275) gives the division level only once every team of the
    -- division has given its own on the day: each application of the day of a labourer it counts
    -- (one with a wage row by then) whose work area is a team or unit (type '2', '3') of the
    -- division's path (16 characters) carries the team level.
    IF n.tbl = 'qg105ms' AND n.col = 'bon_appr_yn' AND n.yn = 'Y' THEN
      division := left(insa_row_dept_path(n.emp, n.day), 16);
      key := concat_ws('|', 'teams', n.day, division);
      IF division IS NOT NULL AND NOT judged ? key THEN
        SELECT G.LAB_NO INTO open_emp FROM QG105MS G
          JOIN QG010MS L ON L.LAB_NO = G.LAB_NO
          JOIN QA160MS_DATE T ON T.DEPT_CODE = L.WORK_AREA AND T.DEPT_AFF_YN = 'Y' AND T.BGN_DATE <= n.day
                             AND T.END_DATE >= n.day
         WHERE G.LAB_DATE = n.day AND T.DEPT_TYPE IN ('2', '3') AND left(T.R_CODE, 16) = division
           AND COALESCE(G.SECT_APPR_YN, 'N') <> 'Y'
           AND EXISTS (SELECT 1 FROM QG060MS W WHERE W.LAB_NO = G.LAB_NO AND W.STAN_DATE <= n.day)
         ORDER BY G.LAB_NO LIMIT 1;
        IF FOUND THEN
          RAISE EXCEPTION 'ORA-20985: 팀장 결재가 이루어지지 않은 팀이 있습니다.(% %, QG105MS)', open_emp, n.day;
        END IF;
        judged := judged || jsonb_build_object(key, true);
      END IF;
    END IF;
    whole := false;
    first_screen := NULL;
    staff := n.tbl IN ('qb060ms', 'qb040ms', 'qb020ms');
    <<by_screen>>
    FOREACH screen IN ARRAY n.screens LOOP
      FOR placed IN SELECT w FROM insa_lab_wage_paths(n.emp, n.day, insa_work_month_end(insa_work_month(n.day))) w
                     WHERE screen = 'QGS295' AND w IS NOT NULL
                    UNION ALL SELECT NULL WHERE screen <> 'QGS295' LOOP
        u := insa_ot_level_unit(screen, n.col, n.emp, n.day, n.yn, placed);
        CONTINUE WHEN u.unit IS NULL;
        key := concat_ws('|', n.tbl, screen, n.col, n.yn, u.from_day, u.to_day, u.placed_on, u.unit);
        IF NOT judged ? key THEN
          -- (Each person's first such day, placed once.)
          EXECUTE format('SELECT x.WHO, x.DAY FROM (SELECT A.%2$I AS WHO, MIN(A.%3$I) AS DAY FROM %1$I A'
                         ' WHERE A.%3$I BETWEEN $1 AND $2 AND %4$s%5$s GROUP BY A.%2$I) x'
                         ' WHERE %6$s ORDER BY x.DAY, x.WHO LIMIT 1',
                         n.tbl, CASE WHEN staff THEN 'emp_no' ELSE 'lab_no' END,
                         CASE WHEN n.tbl IN ('qb020ms', 'qg115ms') THEN 'plan_date' WHEN staff THEN 'work_date'
                              ELSE 'lab_date' END,
                         CASE WHEN n.yn = 'N' THEN format('A.%I = ''Y''', n.col)
                              WHEN n.tbl IN ('qg105ms', 'qg106ms') THEN format('A.%I = ''N''', n.col)
                              ELSE format('COALESCE(A.%I, ''N'') = ''N''', n.col) END
                         || CASE WHEN n.yn = 'Y' THEN COALESCE((SELECT format(' AND A.%I = ''Y''', c.below)
                                                                  FROM insa_level_chains() c
                                                                 WHERE c.table_name = n.tbl AND c.level = n.col), '')
                                 ELSE '' END,
                         CASE WHEN n.tbl IN ('qb060ms', 'qb040ms')
                              THEN ' AND NOT EXISTS (SELECT 1 FROM QB030MS X WHERE X.EMP_NO = A.EMP_NO'
                                   ' AND X.WKEX_BGN_DATE <= A.WORK_DATE AND COALESCE(X.WKEX_END_DATE,'
                                   ' ''2100-01-01'') >= A.WORK_DATE AND X.WKEX_WORK_EXCP_YN = ''Y'')'
                              ELSE '' END,
                         CASE WHEN screen = 'QGS295' THEN 'insa_lab_wage_placed(x.WHO, x.DAY, $3, $4)'
                              ELSE 'starts_with(COALESCE(insa_row_dept_path(x.WHO, $3), ''''), $4)' END)
            INTO open_emp, open_day USING u.from_day, u.to_day, u.placed_on, u.unit;
          judged := judged || jsonb_build_object(key, CASE WHEN open_emp IS NOT NULL
                                                           THEN jsonb_build_array(open_emp, open_day) END);
        END IF;
        IF judged -> key = 'null'::jsonb THEN
          whole := true;
          EXIT by_screen;
        END IF;
        IF first_screen IS NULL THEN
          first_screen := screen;
          first_emp := judged -> key ->> 0;
          first_day := judged -> key ->> 1;
        END IF;
      END LOOP;
    END LOOP;
    CONTINUE WHEN whole;
    RAISE EXCEPTION 'ORA-20985: [%] %에서는 부서의 % 전체를 한 번에 %합니다: %되지 않은 % 자료가 있습니다(% %, %)',
      COALESCE(CASE WHEN first_screen IN ('QBI070', 'QGI280', 'QGS200', 'QBI090')
                    THEN to_char(to_date(insa_work_month(n.day), 'YYYYMM'), 'YYYY-MM') END, n.day),
      insa_program_names(CASE WHEN first_screen IS NULL THEN n.screens ELSE ARRAY[first_screen] END),
      insa_level_rows_word(n.tbl), insa_team_month_action(n.yn), insa_team_month_action(n.yn),
      insa_level_rows_word(n.tbl), COALESCE(first_emp, n.emp), COALESCE(first_day, n.day), upper(n.tbl);
  END LOOP;
END
$$;
REVOKE ALL ON FUNCTION insa_ot_levels_whole(text) FROM PUBLIC;

-- A new employee's pay base (QD040MS) as the personnel master adds it when it saves him: in the
-- same transaction as his master row, before any order of his, its flags 'N' (or none) and the
-- withholding level '1', for the pay base screen to complete.
CREATE OR REPLACE FUNCTION insa_new_pay_base_refusal(new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  SELECT string_agg(upper(f), ', ' ORDER BY f) INTO c
    FROM unnest(ARRAY['pay_hmnd_mate_yn', 'pay_hmnd_womn_yn', 'pay_spec_prt_yn', 'pay_ret_calc_yn', 'pay_cexp_dedu_yn',
                      'pay_hins_yn', 'pay_hins_reduce_yn', 'pay_eins_yn']) f
   WHERE COALESCE(new_row ->> f, 'N') <> 'N';
  IF c IS NOT NULL OR new_row ->> 'pay_tax_rate' IS DISTINCT FROM '1' THEN
    RETURN format('신규 사원의 급여기본은 %s 화면에서 구분값 N, 세율구분 1로만 추가됩니다(%s, %s)', chr(1),
                  concat_ws(', ', c, CASE WHEN new_row ->> 'pay_tax_rate' IS DISTINCT FROM '1' THEN 'PAY_TAX_RATE' END),
                  what);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = new_row ->> 'emp_no' AND insa_written_here(E.xmin))
     OR EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = new_row ->> 'emp_no')
     OR EXISTS (SELECT 1 FROM QA140MS M WHERE M.EMP_NO = new_row ->> 'emp_no') THEN
    RETURN format('급여기본은 %s 화면에서 신규 사원을 저장할 때만 추가됩니다(%s, %s)', chr(1), new_row ->> 'emp_no', what);
  END IF;
  RETURN NULL;
END
$$;

-- The pay base's dependants (QD040MS) as the year-end filing (QEI150) copies them into it: the counts
-- and flags of one of the employee's year-end results as the filing lists them (a computed
-- settlement, YCAL_CALC_YN 'Y', of the whole year, type '1'), an empty count of the results as 0, the
-- children for tax those of his declared dependants marked as such (QE023DT.YCAL_CHID '1'). The
-- filing's copy (updatePayDependants) reads the same columns.
CREATE OR REPLACE FUNCTION insa_pay_dependants_refusal(new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  n jsonb := new_row;
BEGIN
  IF EXISTS (
      SELECT 1 FROM QE020MS A
       WHERE A.EMP_NO = n ->> 'emp_no' AND A.YCAL_CALC_YN = 'Y' AND A.YCAL_TYPE = '1'
         AND NULLIF(A.YCAL_HM1D_MATE_YN, '') IS NOT DISTINCT FROM n ->> 'pay_hmnd_mate_yn'
         AND NULLIF(A.YCAL_HM2D_WOMN_YN, '') IS NOT DISTINCT FROM n ->> 'pay_hmnd_womn_yn'
         AND round(COALESCE(A.YCAL_HM1D_FAM_60_CNT, 0)) IS NOT DISTINCT FROM (n ->> 'pay_hmnd_prnt_cnt')::numeric
         AND round(COALESCE(A.YCAL_HM1D_FAM_20_CNT, 0)) IS NOT DISTINCT FROM (n ->> 'pay_hmnd_chld_cnt')::numeric
         AND round(COALESCE(A.YCAL_HM1D_FAM_YO_CNT, 0)) IS NOT DISTINCT FROM (n ->> 'pay_hmnd_brth_cnt')::numeric
         AND round(COALESCE(A.YCAL_HM2D_OLD_CNT, 0)) IS NOT DISTINCT FROM (n ->> 'pay_hmnd_old_cnt')::numeric
         AND round(COALESCE(A.YCAL_HM2D_OBS_CNT, 0)) IS NOT DISTINCT FROM (n ->> 'pay_hmnd_obs_cnt')::numeric
         AND (SELECT COUNT(*) FROM QE023DT D
               WHERE D.YCAL_YEAR = A.YCAL_YEAR AND D.EMP_NO = A.EMP_NO AND D.YCAL_CHID = '1')
             IS NOT DISTINCT FROM (n ->> 'pay_hmnd_rear_cnt')::numeric) THEN
    RETURN NULL;
  END IF;
  RETURN format('부양가족은 %s 화면에서 사원의 연말정산 결과대로만 저장됩니다(%s, %s)', chr(1), n ->> 'emp_no', what);
END
$$;
REVOKE ALL ON FUNCTION insa_pay_dependants_refusal(jsonb, text) FROM PUBLIC;

-- The appraisal scores (QA200DT) as the scoring screen (QAI205) lists and saves them: of an employee
-- appraisable in the period (entered three months before its date at the latest, not left before
-- it, placed in a department by his latest order by then, concurrent and acting posts aside); his
-- scores each empty or from 0 to 100 and the total given. An evaluator of the period (QA205DT)
-- while its input period holds today works on the employees of his work code above position '15'
-- (HR too); outside HR only he, in the departments his posts cover. A score row stays the period's and the
-- employee's but as the period's date moves it along (the period screen QAI200 changing the date).
CREATE OR REPLACE FUNCTION insa_appraisal_score_refusal(old_row jsonb, new_row jsonb, hr boolean, me text,
                                                         what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb;
  period record;
  evaluating boolean;
  dept text;
  score text;
BEGIN
  IF old_row IS NOT NULL AND new_row IS NOT NULL
     AND (old_row ->> 'emp_no' IS DISTINCT FROM new_row ->> 'emp_no'
          OR old_row ->> 'eval_date' IS DISTINCT FROM new_row ->> 'eval_date') THEN
    IF old_row ->> 'emp_no' = new_row ->> 'emp_no' AND (old_row - 'eval_date') = (new_row - 'eval_date')
       AND EXISTS (SELECT 1 FROM QA200MS P WHERE P.EVAL_DATE = new_row ->> 'eval_date')
       AND NOT EXISTS (SELECT 1 FROM QA200MS P WHERE P.EVAL_DATE = old_row ->> 'eval_date') THEN
      RETURN NULL;
    END IF;
    RETURN format('고과점수는 그 평가일자와 사원의 자료로만 저장됩니다(%s %s, %s)', old_row ->> 'eval_date',
                  old_row ->> 'emp_no', what);
  END IF;
  IF new_row IS NOT NULL THEN
    IF new_row ->> 'eval_poin' IS NULL THEN
      RETURN format('평가점수는 반드시 입력하세요(%s %s, %s)', new_row ->> 'eval_date', new_row ->> 'emp_no', what);
    END IF;
    FOREACH score IN ARRAY ARRAY['ceo_eval_poin', 'bon_eval_poin', 'team_eval_poin', 'mem_eval_poin', 'eval_poin'] LOOP
      IF (new_row ->> score)::numeric NOT BETWEEN 0 AND 100 THEN
        RETURN format('점수는 0에서 100 사이로 입력하세요(%s: %s, %s %s, %s)', upper(score), new_row ->> score,
                      new_row ->> 'eval_date', new_row ->> 'emp_no', what);
      END IF;
    END LOOP;
  END IF;
  FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
    CONTINUE WHEN r IS NULL;
    SELECT P.EVAL_DATE, P.EVAL_FROM_DATE, P.EVAL_TO_DATE INTO period FROM QA200MS P
     WHERE P.EVAL_DATE = r ->> 'eval_date';
    -- An evaluator of the period while its input period holds today works on the people of his
    -- work code, HR or not; anyone else but HR changes no score.
    evaluating := EXISTS (SELECT 1 FROM QA205DT A WHERE A.EVAL_DATE = period.EVAL_DATE AND A.EMP_NO = me)
      AND COALESCE(period.EVAL_FROM_DATE, '') <> '' AND COALESCE(period.EVAL_TO_DATE, '') <> ''
      AND period.EVAL_FROM_DATE <= insa_today() AND period.EVAL_TO_DATE >= insa_today();
    IF NOT hr AND NOT evaluating THEN
      RETURN format('%s 화면에서는 %s 고과의 평가자가 입력기간(%s ~ %s)에만 고과점수를 저장하거나 삭제할 수 있습니다(%s %s, %s)',
                    chr(1), r ->> 'eval_date', period.EVAL_FROM_DATE, period.EVAL_TO_DATE, r ->> 'eval_date',
                    r ->> 'emp_no', what);
    END IF;
    SELECT H.ANN_AFF_DEPT_CODE INTO dept
      FROM QA010MS E
      JOIN QA140HS H ON H.EMP_NO = E.EMP_NO
       AND H.ANN_SEQ_NO = (SELECT max(H2.ANN_SEQ_NO) FROM QA140HS H2
                            WHERE H2.EMP_NO = E.EMP_NO AND H2.ANN_DATE <= period.EVAL_DATE
                              AND H2.ANN_CODE NOT IN ('16', '17', '18', '19') AND H2.ANN_KIND_CODE <> '01')
     WHERE E.EMP_NO = r ->> 'emp_no'
       AND E.EMP_ENT_DATE <= to_char(period.EVAL_DATE::date - interval '3 months', 'YYYY-MM-DD')
       AND COALESCE(NULLIF(E.EMP_RET_DATE, ''), '9999-12-31') >= period.EVAL_DATE
       AND (NOT evaluating OR (E.EMP_POS_CODE > '15' AND E.EMP_WORK_CODE = (SELECT M.EMP_WORK_CODE FROM QA010MS M
                                                                             WHERE M.EMP_NO = me)));
    IF dept IS NULL OR NOT (hr OR insa_session_covers_dept(dept, period.EVAL_DATE)) THEN
      RETURN format('%s은(는) %s 화면에서 %s 고과의 점수를 입력할 수 있는 사원이 아닙니다(%s)', r ->> 'emp_no', chr(1),
                    r ->> 'eval_date', what);
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

-- Whether a number was drawn in the session's transaction from its counter (ZX950MS) of a kind
-- and prefix: the counter moved here past the number's serial from below it (TXN_BASE_NO, the
-- counter before this transaction, kept by insa_counter_guard), so that a number drawn in an
-- earlier transaction is never drawn again. The screens that issue under a drawn number take it so.
CREATE OR REPLACE FUNCTION insa_number_drawn(kind text, prefix text, serial bigint) RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM ZX950MS Z WHERE Z.SEQ_KIND = kind AND Z.SEQ_PREFIX = prefix AND Z.LAST_NO >= serial
                                          AND Z.TXN_BASE_NO < serial AND insa_written_here(Z.xmin));
END
$$;

-- The series of the people's numbers as their screens issue them, one row a kind: the table and
-- its number column, the screens that add its people, the number's first two digits, the day whose
-- year's two digits come next as each of those screens takes it ('today', or the column of the row
-- that holds it), its greatest serial, the counter (ZX950MS) its serial is drawn from in the
-- transaction - none for the employees, whom the personnel master numbers next after the greatest
-- number of the year's series (EmpMasterRules NextEmpNo) - and its name on the screens. The
-- labourer records take the year of the labourer's reception day, the applicants' confirmation
-- today's.
DROP FUNCTION IF EXISTS insa_person_series();
CREATE OR REPLACE FUNCTION insa_person_series()
RETURNS TABLE (table_name text, number_column text, programs text[], kinds text[], year_days text[],
               last_serial integer, counter text, number_name text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qa010ms', 'emp_no', '{QAI010}'::text[], '{10}'::text[], '{today}'::text[], 6999, NULL::text, '사원번호'),
         ('qg010ms', 'lab_no', '{QGI010,QGI030}', '{16}', '{requ_date,today}', 9999, 'QL', '노무번호'),
         ('qk010ms', 'part_no', '{QKI010}', '{18}', '{today}', 7999, 'QK', '파트타임번호'),
         ('qi120ms', 'mpcm_no', '{QII090}', '{13,17}', '{today}', 6999, 'QI120', '용역근무자번호')
$$;

-- What the screens refuse of a person's number (the row as it was and as it comes, jsonb) as they
-- say it; NULL where they write it so: a new person under a number of his kind's series
-- (insa_person_series) as they draw it, a number that stays. VOLATILE: the rows a statement added
-- before count for the next employee's number.
CREATE OR REPLACE FUNCTION insa_person_number_refusal(tbl text, old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  k record;
  given text;
  prefix text;
  serial integer;
  used text;
  next_no text;
BEGIN
  SELECT * INTO k FROM insa_person_series() p WHERE p.table_name = tbl;
  IF NOT FOUND OR new_row IS NULL THEN
    RETURN NULL;
  END IF;
  given := new_row ->> k.number_column;
  IF old_row IS NOT NULL THEN
    IF given IS NOT DISTINCT FROM old_row ->> k.number_column THEN
      RETURN NULL;
    END IF;
    RETURN format('%s 화면에서는 %s를 바꾸지 않습니다(%s, %s)', insa_program_names(k.programs), k.number_name,
                  old_row ->> k.number_column, upper(tbl));
  END IF;
  prefix := left(given, 4);
  -- The year's digits of a screen of the user's rights that adds the person: today's, or those of
  -- the row's day it takes them from.
  IF given ~ '^[0-9]{8}$' AND left(given, 2) = ANY (k.kinds)
     AND EXISTS (SELECT 1 FROM unnest(k.programs, k.year_days) AS y(program, day)
                  WHERE insa_session_holds(ARRAY[y.program])
                    AND substr(given, 3, 2) = substr(CASE y.day WHEN 'today' THEN insa_today()
                                                                ELSE new_row ->> y.day END, 3, 2)) THEN
    serial := right(given, 4)::integer;
  END IF;
  IF k.counter IS NULL THEN
    SELECT max(substr(E.EMP_NO, 5, 4)) INTO used FROM QA010MS E
     WHERE E.EMP_NO LIKE k.kinds[1] || substr(insa_today(), 3, 2) || '%'
       AND E.EMP_NO < k.kinds[1] || substr(insa_today(), 3, 2) || '7000';
    next_no := k.kinds[1] || substr(insa_today(), 3, 2)
               || lpad((CASE WHEN used ~ '^[0-9]+$' THEN used::integer ELSE 0 END + 1)::text, 4, '0');
  END IF;
  IF serial IS NULL OR serial > k.last_serial
     OR (CASE WHEN k.counter IS NULL THEN given IS DISTINCT FROM next_no
              ELSE NOT insa_number_drawn(k.counter, prefix, serial) END) THEN
    RETURN format('%s 화면에서는 %s로만 등록합니다(%s, %s)', insa_program_names(k.programs),
                  CASE WHEN k.counter IS NULL THEN format('올해의 다음 %s(%s)', k.number_name, next_no)
                       WHEN k.year_days <@ '{today}' THEN '새로 받은 올해의 ' || k.number_name
                       ELSE '새로 받은 ' || k.number_name || '(접수일자의 연도)' END,
                  given, upper(tbl));
  END IF;
  RETURN NULL;
END
$$;

-- What the birthday coupon screen (QII160) lists of the employee of a coupon (jsonb), as it
-- stores the row it issues: his name and his position's name (code table Q005) from the master,
-- his calendar ('음력' for a lunar birthday, else '양력') and his birthday from the master
-- ('MM월DD일', none where none is recorded), and his birthday of the year (BIRTH_DATE,
-- 'YYYYMMDD'): a solar one in the year searched, which its period gives (any year), a lunar one
-- converted in the server's year, the year before for a December birthday; none where none is
-- recorded. A lunar coupon listed before the year turned and issued after it keeps last year's
-- conversion. The refusal naming the first column that differs, NULL for the coupon it lists.
CREATE OR REPLACE FUNCTION insa_birthday_coupon_refusal(new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  e record;
  md text;
  birth text := COALESCE(new_row ->> 'birth_date', '');
  this_year int := left(insa_today(), 4)::int;
  wrong text;
BEGIN
  SELECT btrim(COALESCE(Q.EMP_K_NAME, '')) AS name,
         btrim(COALESCE((SELECT max(P.DETAIL_NAME) FROM ZX010MS P WHERE P.HEAD = 'Q005' AND P.DETAIL = Q.EMP_POS_CODE),
                        '')) AS pos,
         COALESCE(Q.EMP_BIRTH_TYPE, '') = '1' AS lunar, COALESCE(substr(Q.EMP_BIRTH_DATE, 6, 5), '') AS day
    INTO e FROM QA010MS Q WHERE Q.EMP_NO = new_row ->> 'emp_no';
  md := substr(e.day, 1, 2) || substr(e.day, 4, 2);
  wrong := CASE
    WHEN btrim(COALESCE(new_row ->> 'emp_name', '')) <> e.name THEN 'EMP_NAME'
    WHEN btrim(COALESCE(new_row ->> 'emp_pos_name', '')) <> e.pos THEN 'EMP_POS_NAME'
    WHEN COALESCE(new_row ->> 'birth_type', '') <> CASE WHEN e.lunar THEN '음력' ELSE '양력' END THEN 'BIRTH_TYPE'
    WHEN COALESCE(new_row ->> 'r_birth_date', '')
         <> CASE WHEN e.day = '' THEN '' ELSE substr(e.day, 1, 2) || '월' || substr(e.day, 4, 2) || '일' END
      THEN 'R_BIRTH_DATE'
    WHEN e.lunar AND birth NOT IN (
           SELECT sf_lunar_to_solar((y - CASE WHEN md LIKE '12%' THEN 1 ELSE 0 END)::text || md)
             FROM unnest(ARRAY[this_year, this_year - 1]) y) THEN 'BIRTH_DATE'
    WHEN NOT e.lunar AND md = '' AND birth <> '' THEN 'BIRTH_DATE'
    WHEN NOT e.lunar AND md <> '' AND NOT (birth ~ '^[0-9]{8}$' AND substr(birth, 5) = md) THEN 'BIRTH_DATE' END;
  IF wrong IS NOT NULL THEN
    RETURN format('%s 화면에서는 생일쿠폰의 성명, 직위, 음/양, 생일을 인사기록대로만 발급합니다(%s: %s, %s %s, %s)',
                  chr(1), wrong, new_row ->> lower(wrong), new_row ->> 'insa_seq', new_row ->> 'emp_no', what);
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION insa_birthday_coupon_refusal(jsonb, text) FROM PUBLIC;

-- Notes the change of a salon deduction's amount in the transaction (insa_salon_growth): the
-- employees' fixed deduction 'D051' of pay code '01' (QD042DT) and the labourers' salon charge
-- (QG124DT), by person and month, as a user's statements raise, lower, add or remove it.
CREATE OR REPLACE FUNCTION insa_salon_raised() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := to_jsonb(COALESCE(NEW, OLD));
  amount text := CASE TG_TABLE_NAME WHEN 'qd042dt' THEN 'pded_amt' ELSE 'hair_paym' END;
BEGIN
  IF insa_session_emp_no() IS NULL
     OR (TG_TABLE_NAME = 'qd042dt' AND (r ->> 'pay_code' IS DISTINCT FROM '01' OR r ->> 'dedu_code' IS DISTINCT FROM 'D051'))
     OR NOT insa_own_note('insa_salon_raised', true) THEN
    RETURN NULL;
  END IF;
  INSERT INTO pg_temp.insa_salon_raised
  VALUES (pg_current_xact_id()::text, TG_TABLE_NAME, r ->> CASE TG_TABLE_NAME WHEN 'qd042dt' THEN 'emp_no' ELSE 'lab_no' END,
          r ->> CASE TG_TABLE_NAME WHEN 'qd042dt' THEN 'pded_bgn_ym' ELSE 'occu_mont' END,
          COALESCE((to_jsonb(NEW) ->> amount)::numeric, 0) - COALESCE((to_jsonb(OLD) ->> amount)::numeric, 0));
  RETURN NULL;
END
$$;

-- How much the transaction raised a person's salon deduction of a month (QD042DT 'D051', QG124DT)
-- by the users' statements (insa_salon_raised); nothing without the note.
CREATE OR REPLACE FUNCTION insa_salon_growth(tbl text, emp text, month text) RETURNS numeric
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT insa_own_note('insa_salon_raised') THEN
    RETURN 0;
  END IF;
  RETURN COALESCE((SELECT sum(n.amount) FROM pg_temp.insa_salon_raised n
                    WHERE n.stamp = pg_current_xact_id()::text AND n.tbl = insa_salon_growth.tbl
                      AND n.emp = insa_salon_growth.emp AND n.month = insa_salon_growth.month), 0);
END
$$;
REVOKE ALL ON FUNCTION insa_salon_growth(text, text, text) FROM PUBLIC;

-- What the card, salon, facility ticket and meal ticket screens refuse of a row (the row as it was
-- and as it comes, jsonb) as they say it, naming the screens by chr(1) as the guard does; NULL where
-- the screen writes the row so. 'card use': the card screens (QGI310, QGI360) let a card through the
-- lift gates or not (USE_YN Y or N), a lift gate's naming its writer (BB020MS.I_EMP_NO) himself.
-- 'salon visit': the salon screen (QII170) changes and removes a visit only while its pay deduction is not made (HAIR_PAY_YN 'Y'),
-- adds visits undeducted, and writes only visits of the people it lists (employees, labourers and
-- contractor staff who had not left by the day before information value F9, 2008-11-01 by default)
-- with a time of day ('HHMM') or none and an amount of no less than nothing. 'salon transfer': the salon
-- transfer (QII180) holds an undeducted visit ('P') and marks a held one deducted ('Y') only beside
-- its person's salon deduction of a month (QD042DT 'D051' of pay code '01' for an employee, QG124DT
-- for a labourer) that the transaction raised by his held visits' sum (insa_salon_growth), as the
-- transfer adds them to the month's row. 'unissued pass': the facility ticket screen
-- (QII320, PR_QII320MS_01) changes and removes no issued application (FACI_PUBL_NO), applies only
-- for a family member of the person's register (QI310MS, whose names its grid lists), writes its
-- facilities applied for '1' or '0', one at least or a lift count, and issues one
-- only today under a number of today drawn from its counter (ZX950MS 'QI320') in the transaction,
-- shared only by the person's applications of that day. 'meal request': the meal ticket screen
-- (QII130) changes and removes a request only while none of its tickets (QI130DT) is issued, and
-- saves one as it checks it: of a day, for an accounting department (one of the chart in force
-- where the request takes a new one), its breakfasts, lunches and dinners each a count of none or
-- more; 'meal tickets': it issues a request's tickets once (PR_QII130_01), numbered by the request's number and
-- a serial, the breakfasts, lunches and dinners it counts in that order, of its day and unprinted,
-- and counts each print by one. 'family pass': the family pass screen (QII080, PR_QII080_01) issues
-- passes of an employee who has not left, today, unprinted, each worth the screen's 2 rest days,
-- under a number of the year drawn from its counter (ZX950MS 'QI100') in the transaction, and
-- counts each print by one (the rest they take: insa_passes_with_rest). 'birthday coupon': the
-- birthday coupon screen (QII160, PR_QII160MS_01) issues the ticked ('Y') coupons of employees in
-- service under the run's number drawn from its counter (ZX950MS 'QI160') in the transaction, each
-- as the screen lists its employee (insa_birthday_coupon_refusal); no coupon changes or goes
-- after. 'dorm cost': the dorm costs' screen (QII050) saves a cost given and not below zero, a new one of a village of its list (Q054) and an item of its list (Q061). 'night duty': the night-duty order (QII230) names an employee. 'dorm room': the rooms'
-- screen (QII010) saves a room of a building and a room number, used from a day to a day or none;
-- 'stay': the stays screen (QII020) saves a stay of an occupant kind, an employee's by his
-- eight-character number, any other's by a name or number.
CREATE OR REPLACE FUNCTION insa_facility_row_refusal(gate text, old_row jsonb, new_row jsonb, me text, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := COALESCE(new_row, old_row);
  today text := insa_today();
  gone text;
  number text;
  meal record;
  serial int;
  refusal text;
BEGIN
  IF gate = 'card use' THEN
    -- (A change of nothing but the writer's audit columns changes nothing.)
    IF new_row - '{u_emp_no,u_date,u_ip}'::text[] <> old_row - '{u_emp_no,u_date,u_ip}'::text[]
       AND (COALESCE(new_row ->> 'use_yn' NOT IN ('Y', 'N'), true)
            OR (new_row ? 'i_emp_no' AND new_row ->> 'i_emp_no' IS DISTINCT FROM me)) THEN
      RETURN format('%s 화면에서는 사용여부 Y 또는 N만 저장하는 사원의 이름으로 저장합니다(%s, %s)', chr(1),
                    concat_ws(' ', r ->> 'member_no', r ->> 'rf_number', r ->> 'accept_no'), what);
    END IF;
    -- (Only the cards the screens list: a lift gate's row of a staff card registered under its
    -- member number and serial, a season ticket's of an application with a card.)
    IF new_row - '{u_emp_no,u_date,u_ip}'::text[] <> old_row - '{u_emp_no,u_date,u_ip}'::text[]
       AND (CASE WHEN new_row -> 'member_no' IS NOT NULL
                 THEN NOT (new_row ->> 'member_no' LIKE '9020%'
                           AND EXISTS (SELECT 1 FROM QG310MS C WHERE C.MEMBER_NO = new_row ->> 'member_no'
                                          AND C.RF_NUMBER = new_row ->> 'rf_number'))
                 ELSE NOT EXISTS (SELECT 1 FROM KG320MS K WHERE K.ACCEPT_NO = new_row ->> 'accept_no'
                                     AND COALESCE(trim(K.RF_NUMBER), '') <> '') END) THEN
      RETURN format('%s 화면에 나오는 카드의 사용여부만 바꿉니다(%s, %s)', chr(1),
                    concat_ws(' ', r ->> 'member_no', r ->> 'rf_number', r ->> 'accept_no'), what);
    END IF;
  ELSIF gate = 'salon visit' THEN
    IF COALESCE(old_row ->> 'hair_pay_yn', 'N') = 'Y' THEN
      RETURN format('%s(%s %s, %s)', CASE WHEN new_row IS NULL THEN '이미 급여적용된 자료는 삭제할 수 없습니다.'
                                          ELSE '급여정산에 반영된 내용은 수정할 수 없습니다.' END,
                    old_row ->> 'emp_no', old_row ->> 'use_date', what);
    END IF;
    IF new_row IS NULL THEN
      RETURN NULL;
    END IF;
    IF old_row IS NULL AND new_row ->> 'hair_pay_yn' IS DISTINCT FROM 'N' THEN
      RETURN format('%s 화면에서는 급여공제여부 N으로만 추가합니다(%s %s, %s)', chr(1), new_row ->> 'emp_no',
                    new_row ->> 'use_date', what);
    END IF;
    SELECT to_char(to_date(v, 'YYYY-MM-DD') - 1, 'YYYY-MM-DD') INTO gone
      FROM (SELECT CASE WHEN trim(MAX(INFO_VALUE)) ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$'
                             AND insa_day_format_ok('use_date', trim(MAX(INFO_VALUE)))
                        THEN trim(MAX(INFO_VALUE)) ELSE '2008-11-01' END AS v
              FROM QJ050MS WHERE INFO_CODE = 'F9') f;
    IF NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = new_row ->> 'emp_no'
                      AND (COALESCE(E.EMP_RET_DATE, '') = '' OR E.EMP_RET_DATE > gone)
                   UNION ALL
                   SELECT 1 FROM QG010MS L WHERE L.LAB_NO = new_row ->> 'emp_no'
                      AND (COALESCE(L.LAB_END_DATE, '') = '' OR L.LAB_END_DATE > gone) AND COALESCE(L.LAB_BGN_DATE, '') <> ''
                   UNION ALL
                   SELECT 1 FROM QI120MS C WHERE C.MPCM_NO = new_row ->> 'emp_no'
                      AND (COALESCE(C.MPCM_END_DATE, '') = '' OR C.MPCM_END_DATE > gone)) THEN
      RETURN format('사원번호를 제대로 입력하세요.(%s %s, %s)', new_row ->> 'emp_no', new_row ->> 'use_date', what);
    END IF;
    IF COALESCE(new_row ->> 'use_time', '') !~ '^(([01][0-9]|2[0-3])[0-5][0-9])?$' THEN
      RETURN format('이용시간을 제대로 입력하세요.(%s %s, %s)', new_row ->> 'emp_no', new_row ->> 'use_date', what);
    END IF;
    IF COALESCE((new_row ->> 'hair_amt')::numeric < 0, true) THEN
      RETURN format('이용금액을 제대로 입력하세요.(%s %s, %s)', new_row ->> 'emp_no', new_row ->> 'use_date', what);
    END IF;
  ELSIF gate = 'salon transfer' THEN
    IF NOT (COALESCE(old_row ->> 'hair_pay_yn', 'N') = 'N' AND new_row ->> 'hair_pay_yn' = 'P')
       AND NOT (old_row ->> 'hair_pay_yn' = 'P' AND new_row ->> 'hair_pay_yn' = 'Y'
                AND EXISTS (SELECT 1 FROM QD042DT D WHERE D.EMP_NO = r ->> 'emp_no' AND D.PAY_CODE = '01'
                               AND D.DEDU_CODE = 'D051' AND insa_written_here(D.xmin)
                               AND EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = D.EMP_NO)
                               AND insa_salon_growth('qd042dt', D.EMP_NO, D.PDED_BGN_YM)
                                   >= (SELECT SUM(V.HAIR_AMT) FROM QI170MS V WHERE V.EMP_NO = D.EMP_NO
                                                     AND (V.HAIR_PAY_YN = 'P' OR (V.HAIR_PAY_YN = 'Y' AND insa_written_here(V.xmin))))
                            UNION ALL
                            SELECT 1 FROM QG124DT G WHERE G.LAB_NO = r ->> 'emp_no' AND insa_written_here(G.xmin)
                               AND NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = G.LAB_NO)
                               AND insa_salon_growth('qg124dt', G.LAB_NO, G.OCCU_MONT)
                                   >= (SELECT SUM(V.HAIR_AMT) FROM QI170MS V WHERE V.EMP_NO = G.LAB_NO
                                                      AND (V.HAIR_PAY_YN = 'P' OR (V.HAIR_PAY_YN = 'Y' AND insa_written_here(V.xmin)))))) THEN
      RETURN format('급여공제여부는 %s 화면의 급여반영에서 그 공제와 함께만 바뀝니다(%s %s, %s)', chr(1),
                    r ->> 'emp_no', r ->> 'use_date', what);
    END IF;
  ELSIF gate = 'unissued pass' THEN
    IF COALESCE(old_row ->> 'faci_publ_no', '') <> '' THEN
      RETURN format('이미 발급된 이용권은 수정할 수 없습니다.(%s %s, %s)', old_row ->> 'emp_no',
                    old_row ->> 'faci_appl_date', what);
    END IF;
    -- (The person's family member of the register (QI310MS), the only names the screen lists.)
    IF new_row IS NOT NULL
       AND (old_row IS NULL OR new_row -> 'emp_no' IS DISTINCT FROM old_row -> 'emp_no'
            OR new_row -> 'faci_fam_name' IS DISTINCT FROM old_row -> 'faci_fam_name')
       AND NOT EXISTS (SELECT 1 FROM QI310MS F WHERE F.EMP_NO = new_row ->> 'emp_no'
                          AND F.FAM_NAME = new_row ->> 'faci_fam_name') THEN
      RETURN format('%s 화면에서는 가족사항에 등록된 가족만 신청합니다(%s %s %s, %s)', chr(1), new_row ->> 'emp_no',
                    new_row ->> 'faci_appl_date', new_row ->> 'faci_fam_name', what);
    END IF;
    -- (The facilities applied for, as the screen's procedure writes them where the change writes
    -- them: each '1' or '0', one at least or a lift count, else it removes the application.)
    IF new_row IS NOT NULL
       AND EXISTS (SELECT 1 FROM unnest(ARRAY['faci_joo_lift', 'faci_hoo_lift', 'faci_rent_ski', 'faci_rent_board',
                                              'faci_school', 'faci_sn_sled', 'faci_gondora', 'faci_wa_sled',
                                              'faci_horse', 'faci_sauna', 'faci_lift_num']) f
                    WHERE old_row IS NULL OR new_row -> f IS DISTINCT FROM old_row -> f)
       AND (EXISTS (SELECT 1 FROM unnest(ARRAY['faci_joo_lift', 'faci_hoo_lift', 'faci_rent_ski', 'faci_rent_board',
                                               'faci_school', 'faci_sn_sled', 'faci_gondora', 'faci_wa_sled',
                                               'faci_horse', 'faci_sauna']) f
                     WHERE COALESCE(new_row ->> f NOT IN ('0', '1'), true))
            OR NOT (COALESCE(trim(new_row ->> 'faci_lift_num'), '') <> ''
                    OR '1' IN (new_row ->> 'faci_joo_lift', new_row ->> 'faci_hoo_lift', new_row ->> 'faci_rent_ski',
                               new_row ->> 'faci_rent_board', new_row ->> 'faci_school', new_row ->> 'faci_sn_sled',
                               new_row ->> 'faci_gondora', new_row ->> 'faci_wa_sled', new_row ->> 'faci_horse',
                               new_row ->> 'faci_sauna'))) THEN
      RETURN format('%s 화면에서는 시설마다 신청(1) 또는 미신청(0)으로, 신청한 시설이 있는 신청만 저장합니다(%s %s, %s)', chr(1),
                    new_row ->> 'emp_no', new_row ->> 'faci_appl_date', what);
    END IF;
    number := COALESCE(new_row ->> 'faci_publ_no', '');
    IF number ~ ('^' || replace(today, '-', '') || '[0-9]{4}$') THEN
      serial := right(number, 4)::int;
    END IF;
    IF new_row IS NOT NULL AND (number <> '' OR COALESCE(new_row ->> 'faci_publ_date', '') <> '')
       AND NOT (new_row ->> 'faci_publ_date' = today AND serial IS NOT NULL
                AND insa_number_drawn('QI320', left(number, 8), serial)
                AND NOT EXISTS (SELECT 1 FROM QI320MS P WHERE P.FACI_PUBL_NO = number
                                   AND (P.EMP_NO <> new_row ->> 'emp_no' OR P.FACI_APPL_DATE <> new_row ->> 'faci_appl_date'))) THEN
      RETURN format('%s 화면에서는 오늘 발급하는 이용권에 새로 받은 오늘의 발급번호만 저장합니다(%s %s, %s)', chr(1),
                    new_row ->> 'emp_no', new_row ->> 'faci_appl_date', what);
    END IF;
  ELSIF gate = 'dorm room' AND new_row IS NOT NULL THEN
    RETURN (SELECT format('%s(%s %s %s, %s)', x.refusal, new_row ->> 'lodg_town_code', new_row ->> 'lodg_bld_no',
                          new_row ->> 'lodg_room_no', what)
              FROM (SELECT CASE WHEN COALESCE(trim(new_row ->> 'lodg_bld_no'), '') = '' THEN '동을 입력하세요.'
                                WHEN COALESCE(trim(new_row ->> 'lodg_room_no'), '') = '' THEN '호를 입력하세요.'
                                WHEN new_row ->> 'lodg_bgn_date' IS NULL
                                     OR NOT insa_day_format_ok('lodg_bgn_date', new_row ->> 'lodg_bgn_date')
                                     THEN '사용시작일을 제대로 입력하세요.'
                                WHEN NOT insa_day_format_ok('lodg_end_date', new_row ->> 'lodg_end_date')
                                     THEN '사용종료일을 제대로 입력하세요.' END AS refusal) x
             WHERE x.refusal IS NOT NULL);
  ELSIF gate = 'stay' AND new_row IS NOT NULL THEN
    -- (A new stay beside an open one of the occupant, whatever its end.)
    IF old_row IS NULL AND EXISTS (SELECT 1 FROM QI020MS S WHERE S.LODG_PERS = new_row ->> 'lodg_pers'
                                      AND S.LODG_OUT_DATE IS NULL
                                      AND (S.LODG_TOWN_CODE, S.LODG_BLD_NO, S.LODG_ROOM_NO, S.LODG_IN_DATE)
                                          IS DISTINCT FROM (new_row ->> 'lodg_town_code', new_row ->> 'lodg_bld_no',
                                                            new_row ->> 'lodg_room_no', new_row ->> 'lodg_in_date')) THEN
      RETURN format('입주자 : [%s] 해당 입주자는 이미 숙소배정이 되어 있습니다.(%s, %s)', new_row ->> 'lodg_pers',
                    new_row ->> 'lodg_in_date', what);
    END IF;
    RETURN (SELECT format('%s(%s %s, %s)', x.refusal, new_row ->> 'lodg_pers', new_row ->> 'lodg_in_date', what)
              FROM (SELECT CASE WHEN new_row ->> 'lodg_pers_type' IS NULL THEN '입주자구분을 선택하세요.'
                                WHEN new_row ->> 'lodg_pers_type' = '1' AND length(trim(new_row ->> 'lodg_pers')) <> 8
                                     THEN '사원번호(8자리)를 제대로 입력하세요.'
                                WHEN trim(new_row ->> 'lodg_pers') = '' THEN '입주자를 입력하세요.' END AS refusal) x
             WHERE x.refusal IS NOT NULL);
  ELSIF gate = 'meal request' THEN
    IF EXISTS (SELECT 1 FROM QI130DT T WHERE T.FOOD_NO = old_row ->> 'food_no') THEN
      RETURN format('신청번호[%s] 관련 식권이 발급되었으므로, 수정/삭제 할수 없습니다.(%s)', old_row ->> 'food_no', what);
    END IF;
    IF new_row IS NULL THEN
      RETURN NULL;
    END IF;
    IF new_row ->> 'food_appl_date' IS NULL OR NOT insa_day_format_ok('food_appl_date', new_row ->> 'food_appl_date') THEN
      RETURN format('사용일자를 제대로 입력하세요.(%s, %s)', new_row ->> 'food_no', what);
    END IF;
    IF COALESCE(trim(new_row ->> 'food_acc_dept_code'), '') = ''
       OR (new_row ->> 'food_acc_dept_code' IS DISTINCT FROM old_row ->> 'food_acc_dept_code'
           AND NOT EXISTS (SELECT 1 FROM QA160MS_DATE D WHERE D.DEPT_CODE = new_row ->> 'food_acc_dept_code'
                              AND D.BGN_DATE <= today AND D.END_DATE >= today)) THEN
      RETURN format('회계부서를 입력하세요.(%s %s, %s)', new_row ->> 'food_no', COALESCE(new_row ->> 'food_acc_dept_code', ''),
                    what);
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(ARRAY['food_breakfast_cnt', 'food_lunch_cnt', 'food_dinner_cnt']) c
                WHERE COALESCE((new_row ->> c)::numeric < 0, true)) THEN
      RETURN format('신청수를 제대로 입력하세요.(%s, %s)', new_row ->> 'food_no', what);
    END IF;
  ELSIF gate = 'meal tickets' AND old_row IS NOT NULL THEN
    IF (new_row ->> 'prn_cnt')::numeric IS DISTINCT FROM COALESCE((old_row ->> 'prn_cnt')::numeric, 0) + 1 THEN
      RETURN format('식권의 출력횟수는 출력할 때마다 하나씩만 늘어납니다(%s, %s)', old_row ->> 'food_no_seq', what);
    END IF;
  ELSIF gate = 'meal tickets' THEN
    IF EXISTS (SELECT 1 FROM QI130DT T WHERE T.FOOD_NO = new_row ->> 'food_no' AND NOT insa_written_here(T.xmin)) THEN
      RETURN format('신청번호[%s] 관련 식권은 이미 발급되었습니다.(%s)', new_row ->> 'food_no', what);
    END IF;
    SELECT R.FOOD_APPL_DATE, COALESCE(R.FOOD_BREAKFAST_CNT, 0) AS b, COALESCE(R.FOOD_LUNCH_CNT, 0) AS l,
           COALESCE(R.FOOD_DINNER_CNT, 0) AS d INTO meal
      FROM QI130MS R WHERE R.FOOD_NO = new_row ->> 'food_no';
    number := new_row ->> 'food_no_seq';
    IF FOUND AND left(number, -3) = new_row ->> 'food_no' AND right(number, 3) ~ '^[0-9]{3}$' THEN
      serial := right(number, 3)::int;
    END IF;
    IF serial IS NULL OR serial < 1 OR serial > meal.b + meal.l + meal.d
       OR new_row ->> 'food_kind' IS DISTINCT FROM (CASE WHEN serial <= meal.b THEN '조식'
                                                         WHEN serial <= meal.b + meal.l THEN '중식' ELSE '석식' END)
       OR new_row ->> 'food_appl_date' IS DISTINCT FROM meal.food_appl_date
       OR COALESCE((new_row ->> 'prn_cnt')::numeric, 0) <> 0 THEN
      RETURN format('%s 화면에서는 신청된 식사별 식권을 신청번호의 일련번호로 신청일자에만 발급합니다(%s, %s)', chr(1),
                    new_row ->> 'food_no_seq', what);
    END IF;
  ELSIF gate = 'family pass' AND old_row IS NOT NULL THEN
    IF (new_row ->> 'issu_cnt')::numeric IS DISTINCT FROM COALESCE((old_row ->> 'issu_cnt')::numeric, 0) + 1 THEN
      RETURN format('이용권의 출력횟수는 출력할 때마다 하나씩만 늘어납니다(%s %s, %s)', old_row ->> 'emp_no',
                    old_row ->> 'issu_no', what);
    END IF;
  ELSIF gate = 'dorm cost' THEN
    -- A new cost's village and item are codes of the screen's lists (its look-ups), never their titles.
    IF old_row IS NULL THEN
      SELECT format('%s코드(2자리)를 제대로 입력하세요.(%s %s %s, %s)', c.caption, new_row ->> 'lodg_town_code',
                    new_row ->> 'lexp_date', new_row ->> 'lexp_item_code', what) INTO refusal
        FROM (VALUES (1, 'Q054', 'lodg_town_code', '마을'), (2, 'Q061', 'lexp_item_code', '품목')) c (n, head, col, caption)
       WHERE NOT EXISTS (SELECT 1 FROM ZX010MS Z WHERE Z.HEAD = c.head AND Z.DETAIL > ' ' AND Z.DETAIL = new_row ->> c.col)
       ORDER BY c.n LIMIT 1;
      IF refusal IS NOT NULL THEN
        RETURN refusal;
      END IF;
    END IF;
    IF new_row IS NOT NULL AND COALESCE((new_row ->> 'lexp_amt')::numeric < 0, true) THEN
      RETURN format('발생비용을 제대로 입력하세요.(%s %s %s, %s)', new_row ->> 'lodg_town_code', new_row ->> 'lexp_date',
                    new_row ->> 'lexp_item_code', what);
    END IF;
  ELSIF gate = 'night duty' THEN
    IF new_row IS NOT NULL AND NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = new_row ->> 'emp_no') THEN
      RETURN format('사원번호를 제대로 입력하세요.(%s %s, %s)', new_row ->> 'night_date', new_row ->> 'emp_no', what);
    END IF;
  ELSIF gate = 'birthday coupon' THEN
    number := COALESCE(new_row ->> 'insa_seq', '');
    IF new_row ->> 'apply_yn' IS DISTINCT FROM 'Y' OR number !~ '^[0-9]{1,10}$'
       OR NOT insa_number_drawn('QI160', '0', number::bigint)
       OR NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = new_row ->> 'emp_no' AND trim(COALESCE(E.EMP_RET_DATE, '')) = '') THEN
      RETURN format('%s 화면에서는 재직 중인 사원의 쿠폰을 이번에 받은 발급순번으로 발급(Y)만 합니다(%s %s, %s)', chr(1),
                    number, new_row ->> 'emp_no', what);
    END IF;
    RETURN insa_birthday_coupon_refusal(new_row, what);
  ELSIF gate = 'family pass' THEN
    IF EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = new_row ->> 'emp_no' AND trim(COALESCE(E.EMP_RET_DATE, '')) <> '') THEN
      RETURN format('퇴직자는 신규발급이 불가 합니다.(%s, %s)', new_row ->> 'emp_no', what);
    END IF;
    number := COALESCE(new_row ->> 'issu_no', '');
    IF number ~ ('^' || left(today, 4) || '[0-9]{4}$') THEN
      serial := right(number, 4)::int;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = new_row ->> 'emp_no')
       OR new_row ->> 'issu_date' IS DISTINCT FROM today OR (new_row ->> 'issu_cnt')::numeric IS DISTINCT FROM 0
       OR (new_row ->> 'use_accu_holi')::numeric IS DISTINCT FROM 2 OR serial IS NULL
       OR NOT insa_number_drawn('QI100', left(number, 4), serial)
       OR EXISTS (SELECT 1 FROM QI100MS P WHERE P.ISSU_NO = number) THEN
      RETURN format('%s 화면에서는 사원의 이용권을 오늘 새로 받은 발급번호로 한 장에 휴무 2일씩, 출력 전으로 발급합니다(%s %s, %s)',
                    chr(1), new_row ->> 'emp_no', number, what);
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- The kinds of SMS template (QM010MS.MSG_TITLE) that an SMS screen saves and removes: the staff
-- screen's (QMS010, 'staff messages') Q01 to Q04, the applicant screen's (QMS020, 'applicant
-- messages') Q05 to Q08; either saves a message of a kind without templates with none, which
-- neither lists, nor so removes. The refusal where the template is not of them, NULL where it is.
CREATE OR REPLACE FUNCTION insa_sms_kind_refusal(gate text, old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  kinds text[] := CASE gate WHEN 'staff messages' THEN '{Q01,Q02,Q03,Q04}' ELSE '{Q05,Q06,Q07,Q08}' END;
  r jsonb := COALESCE(new_row, old_row);
BEGIN
  IF (new_row IS NOT NULL AND COALESCE(new_row ->> 'msg_title', '') <> ALL (kinds || ''::text))
     OR (old_row IS NOT NULL AND COALESCE(old_row ->> 'msg_title' <> ALL (kinds), true)) THEN
    RETURN format('%s 화면에서는 %s 종류의 메세지만 저장하고 삭제합니다(%s %s, %s)', chr(1), array_to_string(kinds, ', '),
                  r ->> 'seqno', COALESCE(r ->> 'msg_title', ''), what);
  END IF;
  RETURN NULL;
END
$$;

-- What the contractors' headcount screens refuse of a day's row (QI090MS, as it was and as it comes,
-- jsonb), naming the screen by chr(1) as the guard does; NULL where the screen writes the row so.
-- Both: a day of the calendar, counts none or whole and not below zero (their edits take digits
-- alone). 'contractor day' (QII075): a contractor it lists, whose contract runs over the day's
-- whole pay period, of whom a user neither in HR nor a manager is in charge; outside HR no day
-- before today added, changed or removed. 'category day' (QII095): the categories '01' to '08'
-- added and changed on any day, a day's rows (whatever their code) removed from today on, HR too.
CREATE OR REPLACE FUNCTION insa_contractor_day_refusal(gate text, old_row jsonb, new_row jsonb, hr boolean, me text,
                                                       what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  today constant text := insa_today();
  r jsonb := COALESCE(new_row, old_row);
  day constant text := r ->> 'mpcm_date';
  month text;
  c record;
BEGIN
  IF new_row IS NOT NULL THEN
    IF NOT insa_day_format_ok('mpcm_date', day) THEN
      RETURN format('근무일자를 제대로 입력하세요.(%s %s, %s)', r ->> 'mpcm_code', day, what);
    END IF;
    IF NOT COALESCE(new_row ->> 'mpcm_work_cnt' ~ '^[0-9]+$', true)
       OR NOT COALESCE(new_row ->> 'mpcm_holi_cnt' ~ '^[0-9]+$', true) THEN
      RETURN format('인원수를 제대로 입력하세요.(%s %s, %s)', r ->> 'mpcm_code', day, what);
    END IF;
  END IF;
  IF gate = 'category day' THEN
    IF new_row IS NOT NULL AND new_row ->> 'mpcm_code' NOT IN ('01', '02', '03', '04', '05', '06', '07', '08') THEN
      RETURN format('%s 화면에서는 용역 구분 01~08의 인원만 저장합니다(%s %s, %s)', chr(1), new_row ->> 'mpcm_code', day,
                    what);
    END IF;
    IF new_row IS NULL AND day < today THEN
      RETURN format('%s 화면에서는 오늘 이전 일자의 근무인원을 삭제할 수 없습니다(%s, %s)', chr(1), day, what);
    END IF;
    RETURN NULL;
  END IF;
  FOREACH r IN ARRAY array_remove(ARRAY[old_row, new_row], NULL) LOOP
    IF NOT hr AND r ->> 'mpcm_date' < today THEN
      RETURN format('%s 화면에서는 오늘 이전 일자의 용역인원을 저장하거나 삭제할 수 없습니다(%s %s, %s)', chr(1),
                    r ->> 'mpcm_code', r ->> 'mpcm_date', what);
    END IF;
    month := insa_work_month(r ->> 'mpcm_date');
    SELECT * INTO c FROM QI080MS M WHERE M.MPCM_CODE = r ->> 'mpcm_code';
    IF NOT FOUND OR COALESCE(c.mpcm_bgn_date, '') = '' OR c.mpcm_bgn_date > insa_work_month_start(month)
       OR (COALESCE(c.mpcm_end_date, '') <> '' AND c.mpcm_end_date < insa_work_month_end(month))
       OR (NOT hr AND NOT insa_session_manager() AND c.mpcm_manager IS DISTINCT FROM me) THEN
      RETURN format('%s 화면에서는 그 달에 조회되는 용역업체의 인원만 저장하거나 삭제합니다(%s %s, %s)', chr(1),
                    r ->> 'mpcm_code', r ->> 'mpcm_date', what);
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

-- The common codes each screen keeps (ZX010MS): the program, the head and, where it keeps one code
-- of the head alone, that code (never the head's title row, DETAIL ' '). Every other head is the
-- installation's, written by no user.
CREATE OR REPLACE FUNCTION insa_code_writers()
RETURNS TABLE (program text, head text, detail text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT * FROM (VALUES
    -- The shifts (근무조 관리).
    ('QBI280', 'Q043', NULL::text),
    -- The annual leave's entry limit 'MM-DD' (개인별년차조회), ITEM1 of the leave's work kind.
    ('QBS290', 'Q045', '32')) AS c(program, head, detail)
$$;

-- 'code head': a common code (ZX010MS) added, changed or removed by a screen of `programs` is one
-- that screen keeps (insa_code_writers), as it was and as it comes, and carries what the screen
-- requires: a shift its code, name and start and end times (four digits 'HHMM' of a time of day, as
-- its time edits store them), its night hours a number or none, its use flag 'Y', 'N' or none and its
-- sort order digits (the screen's next is the greatest plus one); the leave's entry limit a day
-- 'MM-DD'.
-- (The first of these, a code of another head or code than the screen keeps, is no row of the
-- screen's at all: insa_code_kept_refusal, which the guard asks before the screens' gates.)
CREATE OR REPLACE FUNCTION insa_code_kept_refusal(programs text[], old_row jsonb, new_row jsonb, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb;
BEGIN
  FOREACH r IN ARRAY array_remove(ARRAY[old_row, new_row], NULL) LOOP
    IF NOT EXISTS (SELECT 1 FROM insa_code_writers() c
                    WHERE c.program = ANY (programs) AND c.head = r ->> 'head' AND r ->> 'detail' > ' '
                      AND (c.detail IS NULL OR c.detail = r ->> 'detail')) THEN
      RETURN format('%s 화면에서는 공통코드 %s의 %s 코드를 저장하거나 삭제할 수 없습니다(%s)', chr(1), r ->> 'head',
                    r ->> 'detail', what);
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION insa_code_row_refusal(programs text[], old_row jsonb, new_row jsonb, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  kept text := insa_code_kept_refusal(programs, old_row, new_row, what);
BEGIN
  IF kept IS NOT NULL THEN
    RETURN kept;
  END IF;
  IF new_row ->> 'head' = 'Q043' THEN
    RETURN (SELECT format('%s(%s, %s)', x.refusal, new_row ->> 'detail', what) FROM (SELECT
                  CASE WHEN COALESCE(trim(new_row ->> 'detail'), '') = '' THEN '코드명을 입력하세요'
                       WHEN COALESCE(trim(new_row ->> 'detail_name'), '') = '' THEN '코드명을 제대로 입력하세요.'
                       WHEN COALESCE(new_row ->> 'item1', '') !~ '^[0-9]{4}$' OR NOT insa_entered_time_valid(new_row ->> 'item1')
                       THEN '근무시작 시간을 제대로 입력하세요.'
                       WHEN COALESCE(new_row ->> 'item2', '') !~ '^[0-9]{4}$' OR NOT insa_entered_time_valid(new_row ->> 'item2')
                       THEN '근무종료 시간을 제대로 입력하세요.'
                       WHEN COALESCE(new_row ->> 'item4', '') !~ '^([0-9]+(\.[0-9]+)?)?$' THEN '심야시간을 제대로 입력하세요.'
                       WHEN COALESCE(new_row ->> 'item14', 'N') NOT IN ('Y', 'N') THEN '사용유무는 Y 또는 N으로만 저장됩니다.'
                       WHEN COALESCE(new_row ->> 'item15', '') !~ '^[0-9]*$' THEN '정렬순서를 제대로 입력하세요.'
                  END AS refusal) x
             WHERE x.refusal IS NOT NULL);
  END IF;
  -- (Of a leap year: 29 February is a day of the limit.)
  IF new_row ->> 'head' = 'Q045' AND (new_row ->> 'item1' IS NULL OR length(new_row ->> 'item1') <> 5
                                      OR NOT insa_day_format_ok('limit_date', '2000-' || (new_row ->> 'item1'))) THEN
    RETURN format('년차 입력제한 일자를 제대로 입력하세요.(%s, %s)', new_row ->> 'item1', what);
  END IF;
  RETURN NULL;
END
$$;

-- What the labourers' monthly pay input screens refuse of a row they write (jsonb), NULL where the
-- screen writes it so. 'holiday exclusion': the holiday exclusions (QGI118) take a date of the
-- holiday calendar (QG100TS) within the labourer's contract, marked 'N'. 'monthly deduction': the monthly adjustments (QGI126) add a month's row with
-- the other deduction and its reason alone, the back pay, allowance, additional income and
-- additional deduction none (their edits are hidden). 'holiday days': the weekly-holiday (QGI210,
-- QG122DT) and annual-leave (QGI330, QG125DT) days are those of the screen's menu (0 to 8 days, the
-- weekly holidays 1.5 too), recorded for a labourer with attendance in the month's pay period,
-- the amount 0 on a new row (the labourers' pay run fills it). 'leaving back pay': the leavers'
-- insurance settlement (QGI340) adds the month's employment insurance back pay (QG120DT RETR_UNEM)
-- of a labourer who leaves in the month's pay period (the 16th of the month before to the 15th),
-- the health insurance's 0 beside.
CREATE OR REPLACE FUNCTION insa_labour_input_refusal(tbl text, gate text, op text, new_row jsonb, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  c text;
  days text := CASE tbl WHEN 'qg122dt' THEN 'day_holi_cnt' ELSE 'year_holi_cnt' END;
  amount text := CASE tbl WHEN 'qg122dt' THEN 'day_holi_amou' ELSE 'year_holi_amou' END;
  n numeric;
  first_day date;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF gate = 'holiday exclusion' THEN
    IF new_row ->> 'holi_rem' IS DISTINCT FROM 'N'
       OR NOT EXISTS (SELECT 1 FROM QG100TS T JOIN QG010MS L ON L.LAB_NO = new_row ->> 'lab_no'
                       WHERE T.LAB_DATE = new_row ->> 'non_holi_date' AND T.LAB_DATE >= L.LAB_BGN_DATE
                         AND (COALESCE(trim(L.LAB_END_DATE), '') = '' OR T.LAB_DATE <= L.LAB_END_DATE)) THEN
      RETURN format('%s 화면에서는 노무자의 계약기간 중 휴일 달력의 날짜만 제외(N)로 저장합니다(%s %s, %s)', chr(1),
                    new_row ->> 'lab_no', new_row ->> 'non_holi_date', what);
    END IF;
    RETURN NULL;
  END IF;
  IF gate = 'leaving back pay' THEN
    IF new_row ->> 'occu_mont' ~ '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
      first_day := to_date(new_row ->> 'occu_mont', 'YYYYMM');
    END IF;
    IF first_day IS NULL OR (new_row ->> 'retr_medi')::numeric IS DISTINCT FROM 0
       OR NOT EXISTS (SELECT 1 FROM QG010MS L WHERE L.LAB_NO = new_row ->> 'lab_no'
                         AND L.LAB_END_DATE BETWEEN to_char(first_day - interval '1 month' + interval '15 days', 'YYYY-MM-DD')
                                                AND to_char(first_day + interval '14 days', 'YYYY-MM-DD')) THEN
      RETURN format('%s 화면의 급여반영은 그 월의 퇴직자에게 고용보험 소급액만 저장합니다(%s %s, %s)', chr(1),
                    new_row ->> 'lab_no', new_row ->> 'occu_mont', what);
    END IF;
    RETURN NULL;
  END IF;
  IF gate = 'monthly deduction' THEN
    SELECT string_agg(upper(k), ', ' ORDER BY k) INTO c
      FROM unnest(ARRAY['retr_paym', 'allw_amou', 'allw_add_amou', 'dedu_add_amou']) k
     WHERE COALESCE((new_row ->> k)::numeric, 0) <> 0;
    IF c IS NOT NULL THEN
      RETURN format('%s 화면에서는 기타공제액과 공제사유만 입력합니다(%s %s: %s, %s)', chr(1), new_row ->> 'lab_no',
                    new_row ->> 'occu_mont', c, what);
    END IF;
    RETURN NULL;
  END IF;
  n := (new_row ->> days)::numeric;
  IF n IS NULL OR n NOT IN (0, 1, 2, 3, 4, 5, 6, 7, 8) AND NOT (tbl = 'qg122dt' AND n = 1.5) THEN
    RETURN format('%s 화면에서는 %s 일수를 메뉴의 %s 중에서만 저장합니다(%s %s: %s, %s)', chr(1),
                  CASE tbl WHEN 'qg122dt' THEN '주휴' ELSE '년차' END,
                  CASE tbl WHEN 'qg122dt' THEN '0, 1, 1.5, 2 … 8' ELSE '0 … 8' END, new_row ->> 'lab_no',
                  new_row ->> 'occu_mont', COALESCE(new_row ->> days, 'NULL'), what);
  END IF;
  IF new_row ->> 'occu_mont' !~ '^[0-9]{6}$'
     OR NOT EXISTS (SELECT 1 FROM QG100MS A WHERE A.LAB_NO = new_row ->> 'lab_no'
                       AND A.LAB_DATE BETWEEN insa_work_month_start(new_row ->> 'occu_mont')
                                          AND insa_work_month_end(new_row ->> 'occu_mont')) THEN
    RETURN format('%s년 %s월 급여기간의 근태가 없는 노무자의 %s 일수는 저장할 수 없습니다(%s, %s)',
                  left(new_row ->> 'occu_mont', 4), substr(new_row ->> 'occu_mont', 5, 2),
                  CASE tbl WHEN 'qg122dt' THEN '주휴' ELSE '년차' END, new_row ->> 'lab_no', what);
  END IF;
  IF op = 'INSERT' AND COALESCE((new_row ->> amount)::numeric, 0) <> 0 THEN
    RETURN format('%s 금액은 노무자 급여 작업에서만 씁니다(%s %s, %s)', upper(amount), new_row ->> 'lab_no',
                  new_row ->> 'occu_mont', what);
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION insa_labour_input_refusal(text, text, text, jsonb, text) FROM PUBLIC;

-- What a screen's pickers offer of the codes of a row of `tbl` (the row as it was and as it comes,
-- jsonb), as it says it; NULL where it writes them so. The department buttons offer the
-- departments of today's chart (QA160MS_DATE, as they take their reference day): the wage
-- screen's (QGI060) any as the accounting department (ACCT_DEPT), one that carries people
-- (DEPT_AFF_YN not 'N') as the HR department (AFF_DEPT), which the attendance, overtime and plan
-- screens place the labourer by, and its bank look-up the banks of Q058; the part-timers' periods'
-- (QKI020) any as either department (PART_AFF_DEPT_CODE, PART_ACC_DEPT_CODE: both its buttons list
-- the whole chart), and the contractors' staff screen's (QII090) likewise, with the contractor of
-- the contractors' list (QI080MS), which it writes back as the row has it. None is given too (no
-- department picked, or the wage screen leaving one empty that today's chart does not hold), and a
-- code the row keeps stays, whatever the chart says today.
DROP FUNCTION IF EXISTS insa_wage_row_code_refusal(jsonb, jsonb, text);
CREATE OR REPLACE FUNCTION insa_picked_code_refusal(tbl text, old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  today text := insa_today();
  c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES ('qg060ms', 'acct_dept', '회계부서를', 'dept', 'lab_no', 'stan_date'),
                                 ('qg060ms', 'aff_dept', '인사부서를', 'staffed', 'lab_no', 'stan_date'),
                                 ('qg060ms', 'bank_code', '거래은행을', 'Q058', 'lab_no', 'stan_date'),
                                 ('qk020ms', 'part_aff_dept_code', '인사부서를', 'dept', 'part_no', 'work_from_date'),
                                 ('qk020ms', 'part_acc_dept_code', '회계부서를', 'dept', 'part_no', 'work_from_date'),
                                 ('qi120ms', 'mpcm_aff_dept_code', '인사부서를', 'dept', 'mpcm_no', 'mpcm_bgn_date'),
                                 ('qi120ms', 'mpcm_acc_dept_code', '회계부서를', 'dept', 'mpcm_no', 'mpcm_bgn_date'),
                                 ('qi120ms', 'mpcm_code', '용역업체를', 'QI080', 'mpcm_no', 'mpcm_bgn_date'))
                        x(tbl, col, caption, pick, person, day)
            WHERE x.tbl = insa_picked_code_refusal.tbl AND COALESCE(btrim(new_row ->> x.col), '') <> ''
              AND (old_row IS NULL OR old_row ->> x.col IS DISTINCT FROM new_row ->> x.col) LOOP
    CONTINUE WHEN CASE c.pick
      WHEN 'Q058' THEN EXISTS (SELECT 1 FROM ZX010MS Z WHERE Z.HEAD = c.pick AND Z.DETAIL = new_row ->> c.col)
      WHEN 'QI080' THEN EXISTS (SELECT 1 FROM QI080MS M WHERE M.MPCM_CODE = new_row ->> c.col)
      ELSE EXISTS (SELECT 1 FROM QA160MS_DATE D WHERE D.DEPT_CODE = new_row ->> c.col AND D.BGN_DATE <= today
                      AND D.END_DATE >= today AND (c.pick = 'dept' OR D.DEPT_AFF_YN <> 'N')) END;
    RETURN format('%s 제대로 입력하세요.(%s: %s, %s %s, %s)', c.caption, upper(c.col), new_row ->> c.col,
                  new_row ->> c.person, new_row ->> c.day, what);
  END LOOP;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION insa_picked_code_refusal(text, jsonb, jsonb, text) FROM PUBLIC;

-- What the labourer card, application, wage and part-timer screens and the contractors' staff
-- screen refuse of a row (the row as it was and as it comes, jsonb) as they say it, naming the
-- screens by chr(1) as the guard does; NULL where the screen writes the row so. 'wage row': the
-- wage rows (QGI060) are saved with their day and hour wages, and with the departments and the bank
-- its pickers offer (insa_picked_code_refusal; their values and start day as the table's checks
-- keep them, C9-wage-row-values.sql). 'standing allowance': a labourer's
-- standing allowance (QGI127) is of the screen's five allowance items, from its first month (in its
-- format, as the guard keeps it) to none (or the blanks of an empty edit) or a month not before it. 'blank card': the card registration (QGI301) adds a card without
-- serial number or holder, in use. 'cards off': the labourer records (QGI010) only switch a leaving
-- labourer's cards off (USE_YN 'N'). 'unconfirmed application': the applicants' screen (QGI030)
-- changes and removes only an application not yet confirmed (ACCEPT_FLAG 'A'), confirms none
-- itself and marks it only as its menu does ('N', 'Y', 'X'; a flag left as it was stays);
-- 'confirm application': its confirmation (HR's) turns an unconfirmed application confirmed and
-- nothing else. 'unsettled': the part-timers' periods (QKI020) and work days
-- (QKI021) are neither changed nor removed once their period is settled (QK030MS), a period ends on
-- or after its start in its one format and overlaps no other of the part-timer, with an other
-- deduction not below zero and the departments its pickers offer, or none (insa_picked_code_refusal),
-- and a work day lies in a period of his, its hours as the day screen
-- takes them (within the day's 24 and the night window's 8, the night ones within those worked).
-- 'day sums': the settlement (QKI030) writes a period's hours only as it settles
-- the period, as the sums of its days (insa_part_time_days), which stay while it is settled (the
-- days of a settled period are neither changed nor removed). 'contractor': the contractors' screen
-- (QII070) saves a contractor under a number, with its name, its contract's start day and end day
-- (or none) and its daily headcount, a number of one or more. 'contractor staff': the contractors'
-- staff screen (QII090) saves a worker with the departments and the contractor its pickers offer
-- (insa_picked_code_refusal). 'card holder': the card assignment (QGI310) gives a card a holder
-- number of ten characters (a person's eight followed by '00', or ten typed), none else.
CREATE OR REPLACE FUNCTION insa_record_row_refusal(tbl text, gate text, old_row jsonb, new_row jsonb, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb;
  period record;
  settled jsonb;
  refused text;
  action text := CASE WHEN new_row IS NULL THEN '삭제' ELSE '수정' END;
BEGIN
  IF gate = 'wage row' AND new_row IS NOT NULL AND (new_row ->> 'day_cost' IS NULL OR new_row ->> 'time_cost' IS NULL) THEN
    RETURN format('%s은 반드시 입력하세요(%s %s, %s)', CASE WHEN new_row ->> 'day_cost' IS NULL THEN '일급' ELSE '시급' END,
                  new_row ->> 'lab_no', new_row ->> 'stan_date', what);
  END IF;
  IF gate = 'wage row' AND new_row IS NOT NULL THEN
    RETURN insa_picked_code_refusal(tbl, old_row, new_row, what);
  END IF;
  IF gate = 'standing allowance' AND new_row IS NOT NULL THEN
    IF new_row ->> 'allw_code' IS NULL OR new_row ->> 'allw_code' <> ALL ('{B011,B041,Z011,Z012,B050}') THEN
      RETURN format('%s 화면에서는 수당코드 B011, B041, Z011, Z012, B050만 저장합니다(%s %s, %s)', chr(1),
                    new_row ->> 'lab_no', new_row ->> 'allw_code', what);
    END IF;
    -- (An open range: none, or the blanks of an empty month edit.)
    IF trim(new_row ->> 'palw_end_mont') <> ''
       AND (NOT insa_day_format_ok('palw_end_mont', new_row ->> 'palw_end_mont')
            OR new_row ->> 'palw_end_mont' < new_row ->> 'palw_bgn_mont') THEN
      RETURN format('적용종료월을 제대로 입력하세요.(%s %s, %s)', new_row ->> 'lab_no', new_row ->> 'palw_end_mont', what);
    END IF;
  END IF;
  IF gate = 'blank card' AND new_row IS NOT NULL
     AND (COALESCE(trim(new_row ->> 'rf_number'), '') <> '' OR COALESCE(trim(new_row ->> 'lab_no'), '') <> ''
          OR new_row ->> 'use_yn' IS DISTINCT FROM 'Y') THEN
    RETURN format('%s 화면에서는 카드번호와 소지자 없이 사용 중인 새 카드만 등록합니다(%s, %s)', chr(1),
                  new_row ->> 'accept_no', what);
  END IF;
  IF gate = 'cards off' AND (new_row ->> 'use_yn' IS DISTINCT FROM 'N'
                             OR NOT EXISTS (SELECT 1 FROM QG010MS L WHERE L.LAB_NO || '00' = new_row ->> 'lab_no'
                                               AND COALESCE(trim(L.LAB_END_DATE), '') <> '')) THEN
    RETURN format('%s 화면에서는 퇴사한 노무자의 카드를 사용하지 않음(N)으로만 바꿉니다(%s, %s)', chr(1),
                  new_row ->> 'accept_no', what);
  END IF;
  IF gate = 'unconfirmed application' THEN
    IF old_row ->> 'accept_flag' = 'A' THEN
      RETURN format(E'확정여부가 : [확정] \r은 이미 등록되었습니다. %s할 수 없습니다(%s, %s)', action,
                    old_row ->> 'lab_no', what);
    END IF;
    IF new_row ->> 'accept_flag' = 'A' THEN
      RETURN format('%s 화면의 확정은 인사 담당자의 확정 작업으로만 저장됩니다(%s, %s)', chr(1), new_row ->> 'lab_no',
                    what);
    END IF;
    -- Its menu marks 선택 'Y', 불가 'X' or 미선택 'N'; a save writes back the flag as it stands.
    IF new_row IS NOT NULL AND new_row ->> 'accept_flag' IS DISTINCT FROM old_row ->> 'accept_flag'
       AND COALESCE(new_row ->> 'accept_flag' NOT IN ('N', 'Y', 'X'), true) THEN
      RETURN format('%s 화면에서는 채용여부를 미선택(N), 선택(Y), 불가(X)로만 저장합니다(%s %s, %s)', chr(1),
                    new_row ->> 'lab_no', new_row ->> 'accept_flag', what);
    END IF;
  END IF;
  IF gate = 'confirm application'
     AND (old_row ->> 'accept_flag' IS NOT DISTINCT FROM 'A' OR new_row ->> 'accept_flag' IS DISTINCT FROM 'A') THEN
    RETURN format(E'성명 : [%s] \r은 이미 등록되었습니다(%s, %s)', old_row ->> 'lab_k_name', old_row ->> 'lab_no', what);
  END IF;
  IF gate = 'contractor' AND new_row IS NOT NULL THEN
    RETURN (SELECT format('%s(%s, %s)', x.refusal, new_row ->> 'mpcm_code', what) FROM (SELECT
                  CASE WHEN COALESCE(trim(new_row ->> 'mpcm_code') !~ '^[0-9]*[1-9][0-9]*$', true)
                            THEN '용역업체 코드를 제대로 입력하세요.'
                       WHEN COALESCE(trim(new_row ->> 'mpcm_name'), '') = '' THEN '용역업체명을 제대로 입력하세요.'
                       WHEN new_row ->> 'mpcm_bgn_date' IS NULL
                            OR NOT insa_day_format_ok('mpcm_bgn_date', new_row ->> 'mpcm_bgn_date')
                            THEN '계약시작일을 제대로 입력하세요.'
                       WHEN NOT insa_day_format_ok('mpcm_end_date', new_row ->> 'mpcm_end_date')
                            THEN '계약만료일을 제대로 입력하세요.'
                       WHEN COALESCE(trim(new_row ->> 'mpcm_pers_cnt') !~ '^[0-9]*[1-9][0-9]*$', true)
                            THEN '계약 인원수를 제대로 입력하세요.' END AS refusal) x
             WHERE x.refusal IS NOT NULL);
  END IF;
  IF gate = 'card holder' AND new_row IS NOT NULL
     AND (length(COALESCE(new_row ->> 'lab_no', '')) <> 10 OR new_row ->> 'lab_no' <> btrim(new_row ->> 'lab_no')) THEN
    RETURN format('사원번호를 확인하세요(%s: %s, %s)', new_row ->> 'accept_no', new_row ->> 'lab_no', what);
  END IF;
  IF gate = 'contractor staff' THEN
    RETURN insa_picked_code_refusal(tbl, old_row, new_row, what);
  END IF;
  IF gate = 'day sums' THEN
    SELECT * INTO period FROM insa_part_time_days(new_row ->> 'part_no', new_row ->> 'work_from_date',
                                                   new_row ->> 'work_to_date');
    IF NOT EXISTS (SELECT 1 FROM QK030MS K WHERE K.PART_NO = new_row ->> 'part_no'
                      AND K.WORK_FROM_DATE = new_row ->> 'work_from_date' AND K.WORK_TO_DATE = new_row ->> 'work_to_date')
       OR (new_row ->> 'work_time')::numeric IS DISTINCT FROM period.hours
       OR (new_row ->> 'work_ot_time')::numeric IS DISTINCT FROM period.ot
       OR (new_row ->> 'work_ni_time')::numeric IS DISTINCT FROM period.ni THEN
      RETURN format('%s 화면의 정산은 정산한 계약기간에 근무일의 시간 합계(근무 %s, 연장 %s, 심야 %s)만 저장합니다(%s %s ~ %s, %s)',
                    chr(1), period.hours, period.ot, period.ni, new_row ->> 'part_no', new_row ->> 'work_from_date',
                    new_row ->> 'work_to_date', what);
    END IF;
    RETURN NULL;
  END IF;
  IF gate <> 'unsettled' THEN
    RETURN NULL;
  END IF;
  -- The screens' entries: a period's other deduction never below zero, a day's hours within the
  -- day and its night window, the night hours within the hours worked (a premium on them).
  IF tbl = 'qk020ms' AND (new_row ->> 'work_oth_pay')::numeric < 0 THEN
    RETURN format('기타공제를 제대로 입력하세요.(%s %s, %s)', new_row ->> 'part_no', new_row ->> 'work_oth_pay', what);
  END IF;
  IF tbl = 'qk021dt' AND new_row IS NOT NULL THEN
    SELECT CASE WHEN h.work < 0 THEN '근무시간을 제대로 입력하세요.'
                WHEN h.ot < 0 THEN '연장근무를 제대로 입력하세요.'
                WHEN h.night < 0 THEN '심야근무를 제대로 입력하세요.'
                WHEN h.work + h.ot > 24 THEN '근무시간과 연장근무의 합은 24시간을 넘을 수 없습니다.'
                WHEN h.night > 8 THEN '심야근무는 8시간을 넘을 수 없습니다.'
                WHEN h.night > h.work + h.ot THEN '심야근무는 근무시간과 연장근무의 합을 넘을 수 없습니다.' END
      INTO refused
      FROM (SELECT COALESCE((new_row ->> 'work_time')::numeric, 0) AS work,
                   COALESCE((new_row ->> 'work_ot_time')::numeric, 0) AS ot,
                   COALESCE((new_row ->> 'work_ni_time')::numeric, 0) AS night) h;
    IF refused IS NOT NULL THEN
      RETURN format('%s(%s %s, %s)', refused, new_row ->> 'part_no', new_row ->> 'work_date', what);
    END IF;
  END IF;
  IF tbl = 'qk020ms' THEN
    IF old_row IS NOT NULL AND EXISTS (SELECT 1 FROM QK030MS K WHERE K.PART_NO = old_row ->> 'part_no'
                                          AND K.WORK_FROM_DATE = old_row ->> 'work_from_date'
                                          AND K.WORK_TO_DATE = old_row ->> 'work_to_date') THEN
      settled := old_row;
    ELSIF new_row IS NOT NULL AND (NOT insa_day_format_ok('work_to_date', new_row ->> 'work_to_date')
                                OR new_row ->> 'work_to_date' IS NULL
                                OR new_row ->> 'work_to_date' < new_row ->> 'work_from_date') THEN
      RETURN format('근무종료일을 제대로 입력하세요.(%s %s, %s)', new_row ->> 'part_no', new_row ->> 'work_to_date', what);
    ELSIF new_row IS NOT NULL THEN
      SELECT P.WORK_FROM_DATE, P.WORK_TO_DATE INTO period FROM QK020MS P
       WHERE P.PART_NO = new_row ->> 'part_no' AND P.WORK_FROM_DATE <= new_row ->> 'work_to_date'
         AND P.WORK_TO_DATE >= new_row ->> 'work_from_date'
         AND NOT (old_row IS NOT NULL AND P.PART_NO = old_row ->> 'part_no'
                  AND P.WORK_FROM_DATE = old_row ->> 'work_from_date' AND P.WORK_TO_DATE = old_row ->> 'work_to_date')
       ORDER BY P.WORK_FROM_DATE LIMIT 1;
      IF FOUND THEN
        RETURN format('[%s ~ %s] 다른 계약기간과 겹칩니다.(%s, %s)', period.work_from_date, period.work_to_date,
                      new_row ->> 'part_no', what);
      END IF;
    END IF;
  END IF;
  -- A work day: the period that holds it, on the row as it was and as it comes.
  FOREACH r IN ARRAY CASE WHEN tbl = 'qk021dt' THEN ARRAY[old_row, new_row] ELSE '{}'::jsonb[] END LOOP
    CONTINUE WHEN r IS NULL;
    SELECT P.WORK_FROM_DATE, P.WORK_TO_DATE,
           EXISTS (SELECT 1 FROM QK030MS K WHERE K.PART_NO = P.PART_NO AND K.WORK_FROM_DATE = P.WORK_FROM_DATE
                      AND K.WORK_TO_DATE = P.WORK_TO_DATE) AS settled
      INTO period FROM QK020MS P
     WHERE P.PART_NO = r ->> 'part_no' AND P.WORK_FROM_DATE <= r ->> 'work_date' AND P.WORK_TO_DATE >= r ->> 'work_date'
     ORDER BY P.WORK_FROM_DATE LIMIT 1;
    IF NOT FOUND AND r IS NOT DISTINCT FROM new_row THEN
      RETURN format('근무일자가 선택한 계약기간을 벗어났습니다.(%s %s, %s)', r ->> 'part_no', r ->> 'work_date', what);
    END IF;
    IF FOUND AND period.settled THEN
      settled := jsonb_build_object('part_no', r ->> 'part_no', 'work_from_date', period.work_from_date,
                                    'work_to_date', period.work_to_date);
      action := '수정';
      EXIT;
    END IF;
  END LOOP;
  -- The screens' words of a settled period.
  IF settled IS NOT NULL THEN
    RETURN format(E'성명: %s\r번호: %s\r시작일 : %s\r종료일 : %s\r\r의 정산 데이타가 있으므로, %s 할수 없습니다.(%s)',
                  (SELECT P.PART_K_NAME FROM QK010MS P WHERE P.PART_NO = settled ->> 'part_no'), settled ->> 'part_no',
                  settled ->> 'work_from_date', settled ->> 'work_to_date', action, what);
  END IF;
  IF tbl = 'qk020ms' AND new_row IS NOT NULL THEN
    RETURN insa_picked_code_refusal(tbl, old_row, new_row, what);
  END IF;
  RETURN NULL;
END
$$;

-- The positions whose holders the RFID screen (QBI250) and the overtime application (QBI065) list,
-- and so the employees whose overtime worked and applications they write.
CREATE OR REPLACE FUNCTION insa_rfid_positions() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT '{13,14,15,16,17,18,19,51,23,56}'::text[]
$$;

-- Whether an employee stands on a day ('YYYY-MM-DD') in a work exception (QB030MS, its work
-- exception flag): the day entry generates no row for him then, and the staff's overtime screens
-- list neither him nor the day.
CREATE OR REPLACE FUNCTION insa_work_excepted(emp text, day text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM QB030MS W WHERE W.EMP_NO = emp AND W.WKEX_BGN_DATE <= day
                    AND COALESCE(W.WKEX_END_DATE, '2100-01-01') >= day AND W.WKEX_WORK_EXCP_YN = 'Y');
END
$$;

-- The days on which the overtime screens open a row (their rights), as data, by screen, the staff's
-- and the labourers' alike: the kinds of the day they open, read from the person's day row of
-- `day_table`: the staff's daily attendance (QB040MS) for the overtime worked and his plan of the
-- day (QB020MS) for the applications, a labourer's daily attendance (QG100MS) for the department
-- entry and the results and his plan (QG115MS) for the applications; what a row of the table that
-- carries HR's approval (AFF_APPR_YN 'Y') closes of the whole day (their CheckOtOpen and day
-- locks): 'saves and removals', 'saves' (the labourers' entries, whose removals stay open), none
-- (the staff's application, whose edit alone stops there, insa_application_day_refusal); whether
-- HR removes a row of any day, whatever its kind (the applications give HR their removal on
-- every row). The approvals of the row itself are the table's rule (its 'approved'): outside HR a
-- row the division or the part approved stays, but the application's of a working day that the
-- part alone approved.
DROP FUNCTION IF EXISTS insa_ot_screen_days();
CREATE OR REPLACE FUNCTION insa_ot_screen_days()
RETURNS TABLE (program text, day_table text, kinds text[], day_lock text, hr_removes boolean)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('QBI250', 'qb040ms', '{01,02,07,22,23}'::text[], 'saves and removals', false),
         ('QBI060', 'qb020ms', '{01,02,07,22,23}'::text[], 'saves and removals', false),
         ('QBI065', 'qb020ms', '{01,02,07}'::text[], NULL, true),
         ('QGI270', 'qg100ms', '{0,4}'::text[], 'saves', false),
         ('QGI271', 'qg115ms', '{0}'::text[], 'saves', true),
         ('QGI272', 'qg100ms', '{0,4,5}'::text[], 'saves', false),
         ('QGI273', 'qg115ms', '{0,4}'::text[], 'saves', true)
$$;

-- What the overtime screens (`programs`, those of insa_ot_screen_days) refuse of a row of their
-- table (QB060MS, QB070MS) as it was and as it comes, whoever writes it, HR too, as they say it: a
-- day of the employee's work exception (insa_work_excepted), which they list neither the employee
-- nor the day of; a day whose kind they do not open (none without the day's row; the day's rows
-- read under a lock, so that a change of the day's plan or attendance at the same time waits for
-- this one's end or this one for it), and where HR's approval closes the day, a day on which a row
-- of the table carries it. NULL where they leave the row open.
DROP FUNCTION IF EXISTS insa_worked_day_refusal(jsonb, jsonb, text);
CREATE OR REPLACE FUNCTION insa_ot_day_refusal(table_name text, programs text[], hr boolean, old_row jsonb,
                                               new_row jsonb, what text)
RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  d record;
  r jsonb;
  day_kinds text[];
  locked boolean;
  action text := CASE WHEN new_row IS NULL THEN '삭제' ELSE '저장' END;
BEGIN
  FOR d IN SELECT * FROM insa_ot_screen_days() s WHERE s.program = ANY (programs) LOOP
    FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
      CONTINUE WHEN r IS NULL OR (hr AND d.hr_removes AND new_row IS NULL);
      IF insa_work_excepted(r ->> 'emp_no', r ->> 'work_date') THEN
        RETURN format('해당 사원의 근태예외기간 이므로, %s 화면에서는 %s을 %s할 수 없습니다(%s %s, %s)', chr(1),
                      CASE WHEN d.day_table = 'qb040ms' THEN '연장근로 실적' ELSE 'OT 자료' END, action,
                      r ->> 'emp_no', r ->> 'work_date', what);
      END IF;
      IF d.day_table = 'qb040ms' THEN
        day_kinds := ARRAY(SELECT A.WORK_KIND::text FROM QB040MS A
                            WHERE A.EMP_NO = r ->> 'emp_no' AND A.WORK_DATE = r ->> 'work_date' FOR SHARE);
      ELSE
        day_kinds := ARRAY(SELECT P.WORK_KIND::text FROM QB020MS P
                            WHERE P.EMP_NO = r ->> 'emp_no' AND P.PLAN_DATE = r ->> 'work_date' FOR SHARE);
      END IF;
      IF cardinality(day_kinds) = 0 OR NOT day_kinds <@ d.kinds THEN
        RETURN format('%s 화면에서는 %s의 근태구분이 %s인 날의 %s만 %s할 수 있습니다(%s %s, %s)', chr(1),
                      CASE WHEN d.day_table = 'qb040ms' THEN '일근태' ELSE '근무계획' END,
                      array_to_string(d.kinds, ', '),
                      CASE WHEN d.day_table = 'qb040ms' THEN '연장근로 실적' ELSE 'OT 자료' END, action,
                      r ->> 'emp_no', r ->> 'work_date', what);
      END IF;
      IF d.day_lock = 'saves and removals' OR (d.day_lock = 'saves' AND r IS NOT DISTINCT FROM new_row) THEN
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I W WHERE W.WORK_DATE = $1 AND W.AFF_APPR_YN = ''Y'')',
                       table_name)
          INTO locked USING r ->> 'work_date';
        IF locked THEN
          RETURN format('[%s] 인사부서 OT 결재가 완료되었으므로, %s 할수 없습니다.(%s %s, %s)',
                        left(insa_work_month(r ->> 'work_date'), 4) || '-'
                          || right(insa_work_month(r ->> 'work_date'), 2),
                        action, r ->> 'emp_no', r ->> 'work_date', what);
        END IF;
      END IF;
    END LOOP;
  END LOOP;
  RETURN NULL;
END
$$;

-- What the labourers' overtime entry screens (`programs`, those of insa_ot_screen_days that the user
-- holds of the writer row) refuse of a row as it was and as it comes, for the day it falls on,
-- whoever writes, HR too, as they say it: a day whose kind none of them opens, read from the
-- labourer's daily attendance (QG100MS) or plan (QG115MS; a day of several plan rows open by any
-- of them); none without the day's row. A removal by HR is kind-blind on a screen that lets HR
-- remove any row (the applications). And a row saved on a day on which HR approved a labourer's
-- row of the same table (AFF_APPR_YN 'Y'), which locks the whole day's saves on every entry
-- screen. NULL where the day is open to them.
CREATE OR REPLACE FUNCTION insa_labour_ot_day_refusal(tbl text, programs text[], hr boolean, old_row jsonb,
                                                      new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb;
  by_plan boolean;
  kinds text[];
  hr_removes boolean;
  saves_lock text;
  kind text;
  found_kind text;
  locked boolean;
BEGIN
  SELECT bool_or(s.day_table = 'qg115ms'), array_agg(DISTINCT k.kind), bool_or(s.hr_removes), max(s.day_lock)
    INTO by_plan, kinds, hr_removes, saves_lock
    FROM insa_ot_screen_days() s CROSS JOIN unnest(s.kinds) k(kind)
   WHERE s.program = ANY (programs);
  FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
    CONTINUE WHEN r IS NULL OR (hr AND hr_removes AND new_row IS NULL);
    IF by_plan THEN
      SELECT MIN(P.WORK_KIND) FILTER (WHERE P.WORK_KIND = ANY (kinds)), MIN(P.WORK_KIND) INTO kind, found_kind
        FROM QG115MS P WHERE P.LAB_NO = r ->> 'lab_no' AND P.PLAN_DATE = r ->> 'lab_date';
    ELSE
      SELECT CASE WHEN G.WORK_KIND = ANY (kinds) THEN G.WORK_KIND END, G.WORK_KIND INTO kind, found_kind
        FROM QG100MS G WHERE G.LAB_NO = r ->> 'lab_no' AND G.LAB_DATE = r ->> 'lab_date';
    END IF;
    IF kind IS NULL THEN
      RETURN format(E'근태일자 : %s\r근태구분 : %s\r에는 연장/심야 입력 불가입니다.(%s %s, %s)', r ->> 'lab_date',
                    COALESCE(CASE found_kind WHEN '1' THEN '휴무' WHEN '2' THEN '유급' WHEN '3' THEN '무급'
                                             ELSE found_kind END, CASE WHEN by_plan THEN '근무계획 없음' ELSE '일근태 없음' END),
                    r ->> 'lab_no', chr(1), what);
    END IF;
  END LOOP;
  IF new_row IS NOT NULL AND saves_lock IS NOT NULL THEN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE LAB_DATE = $1 AND AFF_APPR_YN = ''Y'')', tbl)
      INTO locked USING new_row ->> 'lab_date';
    IF locked THEN
      RETURN format('[%s] 이미 인사팀 결재가 완료 되었습니다.(%s %s, %s)', new_row ->> 'lab_date', new_row ->> 'lab_no',
                    new_row ->> 'lab_date', what);
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- What the overtime screens that list a department's employees by their position refuse of an
-- overtime row of an employee (the row as it was or as it comes; QB060MS, QB070MS), in their words
-- (chr(1) for the screens); NULL for none: the overtime worked (QBI250, gates 'listed…') a day after
-- today, it and the application (QBI065, gate 'applied hours') an employee whose current position
-- they do not list (insa_rfid_positions).
CREATE OR REPLACE FUNCTION insa_ot_listed_refusal(gate text, r jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF r IS NULL THEN
    RETURN NULL;
  END IF;
  IF starts_with(gate, 'listed') AND r ->> 'work_date' > insa_today() THEN
    RETURN format('오늘 이후 날짜(%s)의 연장근로 실적은 입력할 수 없습니다(%s)', r ->> 'work_date', chr(1));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = r ->> 'emp_no'
                                           AND E.EMP_POS_CODE = ANY (insa_rfid_positions())) THEN
    RETURN format('%s은(는) %s 화면에서 %s 직위가 아닙니다', r ->> 'emp_no', chr(1),
                  CASE WHEN starts_with(gate, 'listed') THEN '연장근로 실적을 입력하는' ELSE '연장근로를 신청하는' END);
  END IF;
  RETURN NULL;
END
$$;

-- Whether an overtime row as it comes (its day and person under `day_column`, `person_column`) is
-- the one an application's generation of a shift's overtime writes: the shift's times, fixed
-- overtime and night hours of the person's day (insa_ot_day_shifts), the generation's reason, no
-- work place.
CREATE OR REPLACE FUNCTION insa_ot_generated_row(new_row jsonb, day_column text, person_column text, reason text)
RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN new_row ->> 'ot_reas' = reason AND COALESCE(new_row ->> 'bigo', '') = ''
         AND EXISTS (SELECT 1 FROM insa_ot_day_shifts(new_row ->> person_column, new_row ->> day_column) c
                      WHERE c.s_time = new_row ->> 'bgn_time' AND c.e_time = new_row ->> 'end_time'
                        AND c.fixed_ot = (new_row ->> 'day_e_ot')::numeric
                        AND c.night_ot = (new_row ->> 'day_n_ot')::numeric);
END
$$;

-- What the overtime application (QBI065) refuses of a row it saves (the row as it comes) for the
-- day's approvals, in its words; NULL when none. Its edit (which its save follows) and its
-- generation of a shift's overtime stop on a day on which HR approved anyone's application, for HR
-- too; outside HR its edit stops too on a day on which the division approved an application of an
-- employee of the division (the section: the first 16 characters of the path) of the department
-- the screen lists the row's employee under (insa_listed_dept_path), or the team one of an
-- employee standing that day in a department of type 2 or 3 of its team (the first 20). The
-- generation's own row (the shift's times and fixed hours, its reason, no work place) asks HR's
-- approval alone.
CREATE OR REPLACE FUNCTION insa_application_day_refusal(new_row jsonb, hr boolean, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  day text := new_row ->> 'work_date';
  person text := new_row ->> 'emp_no';
  path text;
BEGIN
  IF EXISTS (SELECT 1 FROM QB060MS Q WHERE Q.WORK_DATE = day AND Q.AFF_APPR_YN = 'Y') THEN
    RETURN format('[%s] 이미 인사팀 결재가 완료 되었습니다.(%s %s, %s)', day, person, day, what);
  END IF;
  IF hr OR insa_ot_generated_row(new_row, 'work_date', 'emp_no', '근무NT(야간외)') THEN
    RETURN NULL;
  END IF;
  path := insa_listed_dept_path(person, day);
  IF EXISTS (SELECT 1 FROM QB060MS Q WHERE Q.WORK_DATE = day AND Q.BON_APPR_YN = 'Y'
                AND left(insa_listed_dept_path(Q.EMP_NO, day), 16) = left(path, 16)) THEN
    RETURN format('[%s] 이미 본부장 OT 결재가 완료 되었습니다.(%s %s, %s)', day, person, day, what);
  END IF;
  IF EXISTS (SELECT 1 FROM QB060MS Q JOIN QA160MS_DATE T ON T.DEPT_CODE = insa_row_dept(Q.EMP_NO, day)
              WHERE Q.WORK_DATE = day AND Q.SECT_APPR_YN = 'Y' AND T.BGN_DATE <= day AND T.END_DATE >= day
                AND T.DEPT_TYPE IN ('2', '3') AND left(T.R_CODE, 20) = left(path, 20)) THEN
    RETURN format('[%s] 이미 팀장 OT 결재가 완료 되었습니다.(%s %s, %s)', day, person, day, what);
  END IF;
  RETURN NULL;
END
$$;

-- The department a labourer's overtime application lists him under on a day: the department of
-- his latest wage row up to the day (QG060MS AFF_DEPT), else his work area; on the accounting
-- variant its accounting department (ACCT_DEPT), else his master's (DEPT_CODE).
CREATE OR REPLACE FUNCTION insa_lab_listed_dept(lab text, day text, accounting boolean) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN (SELECT COALESCE((SELECT CASE WHEN accounting THEN W.ACCT_DEPT ELSE W.AFF_DEPT END FROM QG060MS W
                            WHERE W.LAB_NO = L.LAB_NO AND W.STAN_DATE <= day ORDER BY W.STAN_DATE DESC LIMIT 1),
                          CASE WHEN accounting THEN L.DEPT_CODE ELSE L.WORK_AREA END)
            FROM QG010MS L WHERE L.LAB_NO = lab);
END
$$;

-- What the labourers' overtime applications (`programs`: QGI271 by date, its accounting twin QGI273,
-- those of them the user holds) refuse of a row they save (the row as it comes) outside HR for the
-- day's approvals, in their words; NULL when one of them saves it. Their edit (which the save
-- follows) stops on a day on which the division approved an application (BON_APPR_YN) of a
-- labourer standing that day in a department of type 2 or 3 of the division (the section: the
-- first 16 characters of the path) of the department the screen lists the row's labourer under
-- (insa_lab_listed_dept), or the team one (SECT_APPR_YN) of a labourer standing in such a
-- department of that department's team (the first 20 characters of the path), the departments
-- placed in the affiliated tree at the end of the day's pay period. The generation of a shift's
-- overtime (its own row) asks HR's approval alone (insa_labour_ot_day_refusal).
CREATE OR REPLACE FUNCTION insa_labour_application_day_refusal(programs text[], new_row jsonb, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  day text := new_row ->> 'lab_date';
  lab text := new_row ->> 'lab_no';
  period_end text := COALESCE(insa_work_month_end(insa_work_month(day)), day);
  program text;
  path text;
  refusal text;
  first_refusal text;
BEGIN
  IF insa_ot_generated_row(new_row, 'lab_date', 'lab_no', '근무조OT(야간외)') THEN
    RETURN NULL;
  END IF;
  FOREACH program IN ARRAY ARRAY(SELECT unnest(programs) INTERSECT SELECT unnest('{QGI271,QGI273}'::text[])
                                  ORDER BY 1) LOOP
    path := insa_dept_path(insa_lab_listed_dept(lab, day, program = 'QGI273'), day);
    refusal := NULL;
    IF EXISTS (SELECT 1 FROM QG105MS Q JOIN QA160MS_DATE T ON T.DEPT_CODE = insa_lab_listed_dept(Q.LAB_NO, day, false)
                WHERE Q.LAB_DATE = day AND Q.BON_APPR_YN = 'Y' AND T.DEPT_AFF_YN = 'Y' AND T.BGN_DATE <= period_end
                  AND T.END_DATE >= period_end AND T.DEPT_TYPE IN ('2', '3')
                  AND left(T.R_CODE, 16) = left(path, 16)) THEN
      refusal := format('[%s] 이미 본부장 OT 결재가 완료 되었습니다.(%s %s, %s)', day, lab, day, what);
    ELSIF EXISTS (SELECT 1 FROM QG105MS Q JOIN QA160MS_DATE T ON T.DEPT_CODE = insa_lab_listed_dept(Q.LAB_NO, day, false)
                   WHERE Q.LAB_DATE = day AND Q.SECT_APPR_YN = 'Y' AND T.DEPT_AFF_YN = 'Y' AND T.BGN_DATE <= period_end
                     AND T.END_DATE >= period_end AND T.DEPT_TYPE IN ('2', '3') AND left(T.R_CODE, 20) = path) THEN
      refusal := format('[%s] 이미 팀장 OT 결재가 완료 되었습니다.(%s %s, %s)', day, lab, day, what);
    END IF;
    IF refusal IS NULL THEN
      RETURN NULL;
    END IF;
    first_refusal := COALESCE(first_refusal, refusal);
  END LOOP;
  RETURN first_refusal;
END
$$;

-- Whether the signed-in user has a post of a manager's duty (any but none, '09' and those from
-- '91'; his own post and his concurrent and acting ones, insa_session_posts), as the screens that
-- give managers their own actions tell one.
CREATE OR REPLACE FUNCTION insa_session_manager() RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM insa_session_posts() P
                  WHERE NOT P.section AND COALESCE(P.duty, '') NOT IN ('', '09') AND P.duty < '91');
END
$$;

-- The kind and shift of an employee's day as the day entry's generation (PR_QBI050_01) makes
-- them from what it knows of the day: his state ('01' an accumulated exception, '11' and '20' an
-- order in force, '99' a maternity leave), else the plan's kind and shift (QB020MS; none: a work
-- day, a Saturday or Sunday off), the plans' '91' and '92' worked; a kind but work or a half day
-- beside applied overtime (QB060MS) worked. The shift '01' where it gives none.
CREATE OR REPLACE FUNCTION insa_generated_kind(day text, state text, plan_kind text, plan_part text,
                                               overtime boolean, OUT work_kind text, OUT work_part text)
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  weekend boolean := extract(isodow FROM day::date) IN (6, 7);
BEGIN
  work_part := '01';
  IF COALESCE(state, '') <> '' THEN
    work_kind := CASE state WHEN '01' THEN CASE WHEN weekend THEN '21' ELSE '01' END
                            WHEN '11' THEN '11' WHEN '20' THEN '12' WHEN '99' THEN '35' END;
    RETURN;
  END IF;
  IF COALESCE(plan_kind, '') = '' THEN
    work_kind := CASE WHEN weekend THEN '21' ELSE '01' END;
  ELSE
    work_kind := CASE WHEN plan_kind IN ('91', '92') THEN '01' ELSE plan_kind END;
    IF COALESCE(plan_part, '') NOT IN ('', '99') THEN
      work_part := plan_part;
    END IF;
  END IF;
  IF overtime AND work_kind NOT IN ('01', '22', '23') THEN
    work_kind := '01';
  END IF;
END
$$;

-- The day row that the day entry's generation makes of an employee on a day ('YYYY-MM-DD'): none
-- for an executive (EMP_KIND_CODE '01'), one not in service on the day or in a work exception
-- (QB030MS); else its kind and shift (insa_generated_kind) by his state, the plan of the day's
-- work month (else of its latest plan month) and his applied overtime.
CREATE OR REPLACE FUNCTION insa_generated_day(emp text, day text) RETURNS TABLE (work_kind text, work_part text)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT g.work_kind, g.work_part
      FROM QA010MS E
      CROSS JOIN LATERAL (
        SELECT CASE WHEN EXISTS (SELECT 1 FROM QB030MS X WHERE X.EMP_NO = E.EMP_NO AND X.WKEX_BGN_DATE <= day
                                    AND COALESCE(X.WKEX_END_DATE, '2100-01-01') >= day AND X.WKEX_ACCU_EXCP_YN = 'Y')
                    THEN '01'
                    ELSE COALESCE((SELECT MIN(H.ANN_CODE) FROM QA140HS H
                                    WHERE H.EMP_NO = E.EMP_NO AND H.ANN_CODE IN ('11', '20') AND H.ANN_DATE <= day
                                      AND COALESCE(H.ANN_END_DATE, '2100-01-01') >= day),
                                  CASE WHEN EXISTS (SELECT 1 FROM QB130MS M WHERE M.EMP_NO = E.EMP_NO
                                                       AND M.DELI_S_DATE <= day AND M.DELI_E_DATE >= day)
                                       THEN '99' END) END) s(state)
      LEFT JOIN LATERAL (
        SELECT P.WORK_KIND, P.WORK_PART FROM QB020MS P
         WHERE P.EMP_NO = E.EMP_NO AND P.PLAN_DATE = day
         ORDER BY P.PLAN_MONT = insa_work_month(day) DESC, P.PLAN_MONT DESC LIMIT 1) P ON true
      CROSS JOIN LATERAL insa_generated_kind(day, s.state, P.WORK_KIND, P.WORK_PART,
                                             EXISTS (SELECT 1 FROM QB060MS T WHERE T.WORK_DATE = day
                                                        AND T.EMP_NO = E.EMP_NO)) g
     WHERE E.EMP_NO = emp AND (E.EMP_KIND_CODE IS NULL OR E.EMP_KIND_CODE <> '01') AND E.EMP_ENT_DATE <= day
       AND COALESCE(E.EMP_RET_DATE, '2100-01-01') >= day AND NOT insa_work_excepted(E.EMP_NO, day);
END
$$;

-- The day rows that the labourers' generations make of a labourer on a day: of a department
-- (QGI100) the plan's kind (QG115MS, none without a plan) on the shift '01', of the approval run
-- (QGI105) the planned day, as planned where he clocked in (QB090MS), else a day off ('1'; a
-- planned suspension '9' or unpaid day off '3' kept) without a shift ('99'); the times of the
-- shift in force on the day in his work area (QB010MS), no overtime or night hours. None for a
-- labourer out of contract on the day or whose work area is no affiliated department then.
CREATE OR REPLACE FUNCTION insa_generated_labour_day(program text, lab text, day text)
RETURNS TABLE (work_kind text, work_part text, atte_time text, leav_time text)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT x.kind::text, x.part::text, S.WORK_S_TIME::text, S.WORK_E_TIME::text
      FROM QG010MS L
      JOIN QA160MS_DATE T ON T.DEPT_CODE = L.WORK_AREA AND T.DEPT_AFF_YN = 'Y' AND T.BGN_DATE <= day
                         AND T.END_DATE >= day
      LEFT JOIN QG115MS P ON P.LAB_NO = L.LAB_NO AND P.PLAN_DATE = day
      CROSS JOIN LATERAL (SELECT COUNT(*) AS clocks FROM QB090MS K WHERE K.EMP_NO = L.LAB_NO AND K.WORK_DATE = day) k
      CROSS JOIN LATERAL (
        SELECT CASE WHEN program <> 'QGI105' THEN P.WORK_KIND WHEN P.WORK_KIND IN ('9', '3') THEN P.WORK_KIND
                    WHEN k.clocks = 0 THEN '1' ELSE P.WORK_KIND END,
               CASE WHEN program <> 'QGI105' THEN '01' WHEN k.clocks = 0 THEN '99' ELSE P.WORK_PART END) x(kind, part)
      LEFT JOIN LATERAL (SELECT H.WORK_S_TIME, H.WORK_E_TIME FROM QB010MS H
                          WHERE H.DEPT_CODE = L.WORK_AREA AND H.WORK_PART = x.part AND H.WORK_DATE <= day
                          ORDER BY H.WORK_DATE DESC LIMIT 1) S ON true
     WHERE L.LAB_NO = lab AND L.LAB_BGN_DATE IS NOT NULL AND L.LAB_BGN_DATE <= day
       AND (L.LAB_END_DATE IS NULL OR L.LAB_END_DATE >= day) AND (program <> 'QGI105' OR P.LAB_NO IS NOT NULL);
END
$$;

-- (insa_generated_day and insa_generated_labour_day run with their caller's rights: within the
-- guard the tables' owner's, called by a user his own, so that they tell him nothing of people he
-- cannot read.)

-- What a day entry's generation (the gates 'generated' of insa_row_writes: QBI040's of the staff,
-- QGI100's and QGI105's of the labourers) refuses of a row it is to add (as jsonb), naming its
-- screens by chr(1) as the guard does: one of a person it makes no row for on the day, or one
-- whose content is not what it makes (insa_generated_day, insa_generated_labour_day). NULL for
-- its own row.
CREATE OR REPLACE FUNCTION insa_generated_row_refusal(tbl text, programs text[], r jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  staff boolean := tbl = 'qb040ms';
  who text := r ->> CASE WHEN staff THEN 'emp_no' ELSE 'lab_no' END;
  day text := r ->> CASE WHEN staff THEN 'work_date' ELSE 'lab_date' END;
  made text;
BEGIN
  IF r IS NULL THEN
    RETURN NULL;
  END IF;
  IF staff AND EXISTS (SELECT 1 FROM insa_generated_day(who, day) g
                        WHERE g.work_kind IS NOT DISTINCT FROM r ->> 'work_kind'
                          AND g.work_part IS NOT DISTINCT FROM r ->> 'work_part') THEN
    RETURN NULL;
  END IF;
  IF NOT staff AND (r ->> 'ot_time')::numeric = 0 AND (r ->> 'ni_time')::numeric = 0
     AND EXISTS (SELECT 1 FROM insa_generated_labour_day(programs[1], who, day) g
                  WHERE g.work_kind IS NOT DISTINCT FROM r ->> 'work_kind'
                    AND g.work_part IS NOT DISTINCT FROM r ->> 'work_part'
                    AND g.atte_time IS NOT DISTINCT FROM r ->> 'atte_time'
                    AND g.leav_time IS NOT DISTINCT FROM r ->> 'leav_time') THEN
    RETURN NULL;
  END IF;
  IF staff THEN
    SELECT string_agg(format('근태구분 %s, 근무조 %s', g.work_kind, g.work_part), ' / ') INTO made
      FROM insa_generated_day(who, day) g;
  ELSE
    SELECT string_agg(format('근태구분 %s, 근무조 %s, 출근 %s, 퇴근 %s', COALESCE(g.work_kind, '없음'),
                             g.work_part, COALESCE(g.atte_time, '없음'), COALESCE(g.leav_time, '없음')), ' / ')
      INTO made FROM insa_generated_labour_day(programs[1], who, day) g;
  END IF;
  IF made IS NULL THEN
    RETURN format('%s 화면의 근태생성은 %s의 %s 근태를 만들지 않습니다(%s)', chr(1), who, day, what);
  END IF;
  RETURN format('%s 화면에서는 근태생성이 만드는 근태(%s)만 추가할 수 있습니다(%s %s, %s)', chr(1), made, who, day,
                what);
END
$$;

-- What the day entries' generations refuse of the day they add a row on (the gates 'generated' of
-- insa_row_writes, beside the row they make, insa_generated_row_refusal), as they say it, naming
-- the row: outside HR the labourers' past days while information value 02 restricts the dates (the
-- staff's by their gate 'generated entry day', insa_day_approval_refusal); of the labourers'
-- approval run (QGI105), whose generation runs before each of its approvals, HR's and the final
-- one's too, the days it refuses to approve, for every user: today and a day on which a row carries
-- the final approval; of the daily screens' generations (the staff's QBI040, the labourers' QGI100)
-- a day on which a row of the table carries HR's approval, for every user, and outside HR one on which the
-- team approved a row of the department the generation runs over: the staff's the team of the
-- employee's department (its path's first 20 characters, where he stands at the end of the day's
-- pay period or today, as the screen's department list places him), the labourers' the labourers
-- the screen lists under the labourer's work area (by their wage row's department on the day, else
-- their work area). The department a generation runs over holds the person's; the narrowest
-- such department is judged, so that no generation the screen lets through is refused. NULL where
-- the day is open to the generation.
CREATE OR REPLACE FUNCTION insa_generation_day_refusal(tbl text, programs text[], r jsonb, hr boolean, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  staff boolean := tbl = 'qb040ms';
  who text := r ->> CASE WHEN staff THEN 'emp_no' ELSE 'lab_no' END;
  day text := r ->> CASE WHEN staff THEN 'work_date' ELSE 'lab_date' END;
  context text := format('(%s %s, %s)', who, day, what);
  as_of text;
  team text;
  area text;
BEGIN
  IF r IS NULL THEN
    RETURN NULL;
  END IF;
  IF NOT staff AND NOT hr AND day < insa_today() THEN
    RETURN insa_day_approval_refusal(day, '근태생성') || context;
  END IF;
  -- The approval run generates on the days it approves, for every user: not today, not a day a row
  -- of which carries the final approval (HR's and the division's approvals it runs over).
  IF NOT staff AND 'QGI105' = ANY (programs) THEN
    IF day = insa_today() THEN
      RETURN '당일 결재는 불가합니다. 결재 일자를 확인하세요.' || context;
    END IF;
    IF EXISTS (SELECT 1 FROM QG100MS G WHERE G.LAB_DATE = day AND G.FINA_APPR_YN = 'Y') THEN
      RETURN format('[%s] 이미 %s 결재가 완료 되었습니다.', day,
                    CASE WHEN EXISTS (SELECT 1 FROM QG100MS G WHERE G.LAB_DATE = day AND G.FINA_APPR_YN = 'Y'
                                                                AND G.AFF_APPR_YN = 'Y')
                         THEN '인사부서' ELSE '최종인사' END) || context;
    END IF;
    RETURN NULL;
  END IF;
  IF NOT staff AND 'QGI100' <> ALL (programs) THEN
    RETURN NULL;
  END IF;
  IF staff AND EXISTS (SELECT 1 FROM QB040MS A WHERE A.WORK_DATE = day AND A.AFF_APPR_YN = 'Y') THEN
    RETURN format('[%s] 이미 인사부서 결재가 완료 되었습니다.', day) || context;
  END IF;
  IF NOT staff AND EXISTS (SELECT 1 FROM QG100MS G WHERE G.LAB_DATE = day AND G.AFF_APPR_YN = 'Y') THEN
    RETURN format('[%s] 인사부서 결재가 완료되었으므로, 근태생성 할수 없습니다.', day) || context;
  END IF;
  IF hr THEN
    RETURN NULL;
  END IF;
  IF staff THEN
    as_of := least(COALESCE(insa_work_month_end(insa_work_month(day)), day), insa_today());
    team := left(insa_row_dept_path(who, as_of), 20);
    IF team <> '' AND EXISTS (SELECT 1 FROM (SELECT DISTINCT A.EMP_NO FROM QB040MS A
                                              WHERE A.WORK_DATE = day AND A.TEAM_APPR_YN = 'Y') x
                               WHERE starts_with(insa_row_dept_path(x.EMP_NO, as_of), team)) THEN
      RETURN format('[%s] 이미 팀장 결재가 완료 되었습니다.', day) || context;
    END IF;
    RETURN NULL;
  END IF;
  SELECT L.WORK_AREA INTO area FROM QG010MS L WHERE L.LAB_NO = who;
  IF EXISTS (SELECT 1 FROM QG100MS G JOIN QG010MS L ON L.LAB_NO = G.LAB_NO
              WHERE G.LAB_DATE = day AND G.TEAM_APPR_YN = 'Y'
                AND COALESCE((SELECT W.AFF_DEPT FROM QG060MS W WHERE W.LAB_NO = L.LAB_NO AND W.STAN_DATE <= day
                               ORDER BY W.STAN_DATE DESC LIMIT 1), L.WORK_AREA) = area) THEN
    RETURN format('[%s] 팀장 결재가 완료되었으므로, 일근태 자료를 근태생성 할수 없습니다.', day) || context;
  END IF;
  RETURN NULL;
END
$$;

-- A clock row's time ('YYYYMMDDHHMI') in minutes from 2000-01-01 00:00; NULL for one that is no
-- time of the calendar.
CREATE OR REPLACE FUNCTION insa_clock_minutes(t text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF t IS NULL OR t !~ '^[0-9]{12}$'
     OR NOT insa_day_format_ok('day', format('%s-%s-%s', left(t, 4), substr(t, 5, 2), substr(t, 7, 2)))
     OR substr(t, 9, 2)::int > 23 OR substr(t, 11, 2)::int > 59 THEN
    RETURN NULL;
  END IF;
  RETURN (to_date(left(t, 8), 'YYYYMMDD') - DATE '2000-01-01') * 1440 + substr(t, 9, 2)::int * 60
    + substr(t, 11, 2)::int;
END
$$;

-- What the labourers' day approval run (QGI105) refuses of a change of a labourer's day kind: it
-- makes the day a work day ('0') alone, and only the day after a night shift ('0' on the shift
-- 'NT1') whose latest clock-out came more than ten hours after its latest clock-in (QB090MS). NULL
-- for that change, or one that leaves the kind as it was.
CREATE OR REPLACE FUNCTION insa_night_carry_refusal(old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  before text := CASE WHEN insa_day_format_ok('lab_date', new_row ->> 'lab_date')
                      THEN to_char(to_date(new_row ->> 'lab_date', 'YYYY-MM-DD') - 1, 'YYYY-MM-DD') END;
BEGIN
  IF old_row -> 'work_kind' IS DISTINCT FROM new_row -> 'work_kind'
     AND NOT COALESCE(new_row ->> 'work_kind' = '0'
                      AND EXISTS (SELECT 1 FROM QG100MS N WHERE N.LAB_NO = new_row ->> 'lab_no' AND N.LAB_DATE = before
                                                            AND N.WORK_KIND = '0' AND N.WORK_PART = 'NT1')
                      AND (SELECT insa_clock_minutes(MAX(K.WORK_TIME) FILTER (WHERE K.GUBUN = '2'))
                                  - insa_clock_minutes(MAX(K.WORK_TIME) FILTER (WHERE K.GUBUN = '1'))
                             FROM QB090MS K WHERE K.EMP_NO = new_row ->> 'lab_no' AND K.WORK_DATE = before) > 10 * 60,
                      false) THEN
    RETURN format('%s 화면에서는 전날 야간근무(NT1)를 10시간 넘게 한 노무자의 근태구분만 출근(0)으로 바꿀 수 있습니다(%s %s, %s)',
                  chr(1), new_row ->> 'lab_no', new_row ->> 'lab_date', what);
  END IF;
  RETURN NULL;
END
$$;

-- Whether a day column holds its one format: a day 'YYYY-MM-DD' that is a date of the calendar, a
-- month ('..._mont', '..._ym') 'YYYYMM'. A day written otherwise ('2026-11-1') would compare
-- wrongly with the closed months and the hiring day.
CREATE OR REPLACE FUNCTION insa_day_format_ok(day_column text, day text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF day IS NULL THEN
    RETURN true;
  END IF;
  IF day_column LIKE '%\_mont' OR day_column LIKE '%\_ym' THEN
    RETURN day ~ '^[0-9]{4}(0[1-9]|1[0-2])$';
  END IF;
  RETURN day ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$'
     AND substr(day, 9, 2)::int <= extract(day FROM (to_date(left(day, 7) || '-01', 'YYYY-MM-DD')
                                                      + interval '1 month' - interval '1 day'));
END
$$;

-- The screens of programs as the menus name them, for a refusal: "연장근로신청(QBI065), ...".
-- (PL/pgSQL, since the functions are made before the tables of a new database.)
CREATE OR REPLACE FUNCTION insa_program_names(programs text[]) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  RETURN (SELECT string_agg(COALESCE((SELECT MIN(M.PROGRAM_NAME) FROM ZA050MS M WHERE upper(M.PROGRAM_ID) = p)
                                     || '(' || p || ')', p), ', ' ORDER BY p)
            FROM unnest(programs) p);
END
$$;

-- The notes that the guards keep for a session in temporary tables of their own: the statement's
-- user (insa_session_state); what a transaction did that a later row or the check when it ends
-- asks for, each note's rows stamped with the transaction (pg_current_xact_id): the points rows
-- removed (insa_points_guard), the rest moved, the hire cancelled, the plan days written, the team
-- months and the overtime applications' levels moved (insa_dept_rows_guard), the runs begun (insa_pay_run_begun), the pay results touched
-- (insa_pay_results_statement), the years whose rows beside them were written
-- (insa_year_end_rows_guard), the years whose settlements were closed (insa_year_end_closed), the
-- user whose own pay password was given (insa_password_result), the
-- runs' leave days and the paid days moved (insa_leave_moves_begun), the credit union's
-- deductions added (insa_credit_payment_refusal), the salon deductions raised (insa_salon_raised);
-- and the notes asked to be judged when the transaction ends
-- (insa_notes_due, with its deferred trigger: insa_note_due).
-- Whether pg_temp.<name> is one of them made by the role running now (the functions' owner, within
-- a security definer) and so his alone to read and write; with make, made when missing where that
-- role may make temporary tables. A table of the name that anyone else made (the user himself) is
-- never read nor written: the caller goes without its note.
-- The notes of a transaction live as long as it only where the session's temporary tables do: the
-- user may drop them all between two statements (DISCARD TEMP needs no right, and is refused only
-- while a judgement is pending, which SET CONSTRAINTS ALL IMMEDIATE runs first), and what is
-- written after would be judged without what the transaction noted before. So the transaction
-- that uses its notes (finds or makes one) is recorded outside the temporary tables, in the
-- owner's ZZ_NOTE_XACTS (the session's process, the transaction, the OID of the owner's
-- temporary table insa_notes_kept made with the first note): a note asked for later in that
-- transaction where insa_notes_kept is gone or another is refused. The record rolls back with the
-- transaction or savepoint that made it, as the notes do; one of an earlier transaction is made
-- over. The statement's user and the pay password given (the session's, not the transaction's:
-- asked again once gone) are not recorded, and a read-only transaction writes nothing to guard.
CREATE OR REPLACE FUNCTION insa_own_note(name text, make boolean DEFAULT false) RETURNS boolean
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  note regclass := to_regclass('pg_temp.' || quote_ident(name));
  kept regclass;
  used record;
  columns text := CASE name
    WHEN 'insa_statement_user' THEN 'emp text, stamp text, rights text[], hr boolean, post_codes text[],'
                                    ' post_duties text[], post_sections boolean[], keeps text[]'
    WHEN 'insa_points_removed' THEN 'stamp text, emp text, mont text, days numeric, rest jsonb'
    WHEN 'insa_rest_moved' THEN 'stamp text, emp text, mont text, days numeric'
    WHEN 'insa_hire_cancelled' THEN 'stamp text, emp text'
    WHEN 'insa_plan_days' THEN 'stamp text, tbl text, emp text, day text, kind_changed boolean'
    WHEN 'insa_team_months' THEN 'stamp text, team text, month text, checked boolean, yn text'
    WHEN 'insa_ot_levels' THEN 'stamp text, tbl text, emp text, day text, col text, yn text, screens text[]'
    WHEN 'insa_runs_begun' THEN 'stamp text, kind text, run_key text'
    WHEN 'insa_pay_results_touched' THEN 'stamp text, pay_ym text, pay_code text, emp_no text'
    WHEN 'insa_year_end_rows_touched' THEN 'stamp text, emp text, year text'
    WHEN 'insa_year_end_closed' THEN 'stamp text, tbl text, year text'
    WHEN 'insa_pay_unlocked' THEN 'emp text'
    WHEN 'insa_credit_deducted' THEN 'stamp text, emp text, seq text, day text, pay_code text'
    WHEN 'insa_salon_raised' THEN 'stamp text, tbl text, emp text, month text, amount numeric'
    WHEN 'insa_leave_moves' THEN 'stamp text, what text, pay_ym text, emp text, kind text, closed_runs text[], days numeric'
    WHEN 'insa_notes_due' THEN 'stamp text, note text, judge regproc' END;
BEGIN
  IF name NOT IN ('insa_statement_user', 'insa_pay_unlocked') THEN
    kept := to_regclass('pg_temp.insa_notes_kept');
    SELECT k.XACT_ID, k.NOTES_OID INTO used FROM ZZ_NOTE_XACTS k WHERE k.BACKEND_PID = pg_backend_pid();
    IF used.XACT_ID = pg_current_xact_id_if_assigned() THEN
      IF kept IS DISTINCT FROM used.NOTES_OID THEN
        RAISE EXCEPTION 'ORA-20985: 트랜잭션이 앞서 기록한 내용을 확인할 수 없어 저장하지 않습니다(pg_temp.%: 임시 테이블이 트랜잭션 중에 지워졌습니다)', name;
      END IF;
    ELSIF (note IS NOT NULL OR make) AND current_setting('transaction_read_only') = 'off' THEN
      IF kept IS NULL THEN
        IF NOT has_database_privilege(current_user, current_database(), 'TEMP') THEN
          RETURN false;
        END IF;
        CREATE TEMP TABLE insa_notes_kept ();
        kept := to_regclass('pg_temp.insa_notes_kept');
      ELSIF pg_get_userbyid((SELECT c.relowner FROM pg_class c WHERE c.oid = kept)) <> current_user THEN
        -- (Another's table of the name: the transaction cannot keep its notes.)
        RETURN false;
      END IF;
      INSERT INTO ZZ_NOTE_XACTS (BACKEND_PID, XACT_ID, NOTES_OID) VALUES (pg_backend_pid(), pg_current_xact_id(), kept)
      ON CONFLICT (BACKEND_PID) DO UPDATE SET XACT_ID = EXCLUDED.XACT_ID, NOTES_OID = EXCLUDED.NOTES_OID;
    END IF;
  END IF;
  IF note IS NOT NULL THEN
    IF name = 'insa_notes_due' THEN
      -- (Its judgements are its trigger's: a note without it, or with it disabled, is none.)
      RETURN pg_get_userbyid((SELECT c.relowner FROM pg_class c WHERE c.oid = note)) = current_user
         AND EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = note AND t.tgname = 'insa_notes_judged'
                                                  AND t.tgfoid = 'insa_notes_judged'::regproc AND t.tgenabled = 'O');
    END IF;
    RETURN pg_get_userbyid((SELECT c.relowner FROM pg_class c WHERE c.oid = note)) = current_user;
  END IF;
  IF NOT make OR columns IS NULL OR NOT has_database_privilege(current_user, current_database(), 'TEMP') THEN
    RETURN false;
  END IF;
  EXECUTE format('CREATE TEMP TABLE %I (%s)', name, columns);
  IF name = 'insa_notes_due' THEN
    EXECUTE format('CREATE CONSTRAINT TRIGGER insa_notes_judged AFTER INSERT ON pg_temp.insa_notes_due'
                   ' DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION %s()', 'insa_notes_judged'::regproc);
  END IF;
  RETURN true;
END
$$;

-- Asks for the judgement of the session's note `name` when the transaction ends: the function
-- judge, given the transaction's stamp, reads the note's rows of the transaction and refuses what
-- they show (insa_notes_judged). One event a transaction and note, however many statements or rows
-- ask; asked again after a judgement made before the end (SET CONSTRAINTS ... IMMEDIATE). Both
-- notes made when missing (insa_own_note); false where either cannot be the owner's, and the
-- caller refuses what it would have noted.
-- The request is deferred whatever the user set before (SET CONSTRAINTS ALL IMMEDIATE would run it
-- at the end of the insert below, inside the guard, before the note and the row are written, and
-- take it back): it runs when the transaction ends, or at a later SET CONSTRAINTS of the user's
-- own, after the statements before it, and a later noted write asks again.
CREATE OR REPLACE FUNCTION insa_note_due(name text, judge regproc) RETURNS boolean
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  xact text := pg_current_xact_id()::text;
BEGIN
  IF NOT insa_own_note(name, true) OR NOT insa_own_note('insa_notes_due', true) THEN
    RETURN false;
  END IF;
  SET CONSTRAINTS pg_temp.insa_notes_judged DEFERRED;
  IF NOT EXISTS (SELECT 1 FROM pg_temp.insa_notes_due d WHERE d.stamp = xact AND d.note = name) THEN
    INSERT INTO pg_temp.insa_notes_due VALUES (xact, name, judge);
  END IF;
  RETURN true;
END
$$;
REVOKE ALL ON FUNCTION insa_note_due(text, regproc) FROM PUBLIC;

-- The deferred trigger of the notes asked to be judged (insa_note_due): the note's judge, run as
-- the functions' owner, once; the request is taken back first, so that a later statement of the
-- transaction asks again.
CREATE OR REPLACE FUNCTION insa_notes_judged() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.insa_notes_due d WHERE d.stamp = NEW.stamp AND d.note = NEW.note;
  EXECUTE format('SELECT %s($1)', NEW.judge) USING NEW.stamp;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION insa_notes_judged() FROM PUBLIC;

-- The signed-in user as the guards judge every row of a statement (insa_session_state) as its
-- first row kept him: his program rights, whether he is of the HR group and, outside it, his posts;
-- the tables he keeps whole once asked for; NULLs where nothing of this statement is kept.
DROP FUNCTION IF EXISTS insa_session_kept(text);
CREATE OR REPLACE FUNCTION insa_session_kept(me text, OUT rights text[], OUT hr boolean, OUT post_codes text[],
                                             OUT post_duties text[], OUT post_sections boolean[], OUT keeps text[])
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT insa_own_note('insa_statement_user') THEN
    RETURN;
  END IF;
  SELECT c.rights, c.hr, c.post_codes, c.post_duties, c.post_sections, c.keeps
    INTO rights, hr, post_codes, post_duties, post_sections, keeps
    FROM pg_temp.insa_statement_user c
   WHERE c.emp = me AND c.stamp = pg_current_xact_id()::text || ' ' || statement_timestamp()::text || ' ' || session_user;
END
$$;

-- The refusal of a row whose day (or month) falls in a month that a closing flag (table.column,
-- '1' closed) has closed, by the pay month of the day (insa_work_month); NULL in an open month.
CREATE OR REPLACE FUNCTION insa_closed_month_refusal(closing text, day text, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  month text := insa_work_month(day);
  -- The closings of the list read as they are (planned once), any other one by its name.
  closed boolean := CASE closing
    WHEN 'qb080ms.work_clos' THEN EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = month AND WORK_CLOS = '1')
    WHEN 'qb080ms.ot_clos' THEN EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = month AND OT_CLOS = '1')
    WHEN 'qg110ms.work_clos' THEN EXISTS (SELECT 1 FROM QG110MS WHERE CLOS_MONT = month AND WORK_CLOS = '1')
    WHEN 'qg110ms.ot_clos' THEN EXISTS (SELECT 1 FROM QG110MS WHERE CLOS_MONT = month AND OT_CLOS = '1')
  END;
BEGIN
  IF closed IS NULL THEN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE CLOS_MONT = $1 AND %I = ''1'')',
                   split_part(closing, '.', 1), split_part(closing, '.', 2))
      INTO closed USING month;
  END IF;
  IF NOT closed THEN
    RETURN NULL;
  END IF;
  RETURN format('[%s] %s마감이 완료되었으므로 저장할 수 없습니다(%s)', to_char(to_date(month, 'YYYYMM'), 'YYYY-MM'),
                CASE split_part(closing, '.', 2) WHEN 'work_clos' THEN '근태 ' ELSE 'OT ' END, what);
END
$$;

-- What the month plan screens (QBI021; the labourers' QGI290, QGI295, which go by the staff's
-- closing too) refuse of a plan row of a month ('YYYYMM') and a day, for the action ('저장',
-- '삭제'), told with the row (who, day, table): a month whose attendance closing is done (QB080MS
-- WORK_CLOS), and but for HR a month before the current one (the pay month of today); the plan's
-- month and the month its day falls in alike. NULL when both are open to him.
CREATE OR REPLACE FUNCTION insa_plan_month_refusal(month text, day text, hr boolean, action text, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  m text;
BEGIN
  FOREACH m IN ARRAY ARRAY[month, insa_work_month(day)] LOOP
    CONTINUE WHEN m IS NULL;
    IF EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = m AND WORK_CLOS = '1') THEN
      RETURN format('[%s-%s] 월근태 마감이 완료되었으므로, 근무계획 자료를 %s 할수 없습니다(%s)', left(m, 4),
                    substr(m, 5, 2), action, what);
    END IF;
    IF NOT hr AND m < insa_work_month(insa_today()) THEN
      RETURN format('[%s-%s] 계획년월이 현재년월 이전이므로, 근무계획 자료를 %s 할수 없습니다(%s)', left(m, 4),
                    substr(m, 5, 2), action, what);
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

-- The kinds each plan screen gives a plan row, for a user of the HR group or not, as its kind menu,
-- kind look-up and typed kinds (those the look-ups never offer) give them: QBI020 (QB020MS) any
-- kind of Q045 but, outside HR, the half substitute rest '42', which neither its menu nor, outside
-- HR, its look-up offers; QBI021 (QB021MS) any kind of Q045 but, outside HR, the substitute rest
-- '41', which it adds there only as its substitute holiday saves it (the row of a rest day given
-- up, turned to a work day '01' that names the new day as its REPL_DATE, and the new day naming
-- that rest day); QGI290 (QG115MS) the labourers' kinds '0' to '8' of its menu and kind box, HR's
-- worksheet import also '9'. Each list row: the table, HR or not, the code head the kind is one
-- of (NULL: none), the kinds listed (NULL: the head's), those left out.
CREATE OR REPLACE FUNCTION insa_plan_kinds(tbl text, hr boolean, kind text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (
    SELECT 1
      FROM (VALUES
        ('qb020ms', true, 'Q045', NULL::text[], '{}'::text[]),
        ('qb020ms', false, 'Q045', NULL, '{42}'),
        ('qb021ms', true, 'Q045', NULL, '{}'),
        ('qb021ms', false, 'Q045', NULL, '{41}'),
        ('qg115ms', true, NULL, '{0,1,2,3,4,5,6,7,8,9}', '{}'),
        ('qg115ms', false, NULL, '{0,1,2,3,4,5,6,7,8}', '{}')
      ) AS k(table_name, hr_group, head, listed, left_out)
     WHERE k.table_name = tbl AND k.hr_group = hr AND NOT kind = ANY (k.left_out)
       AND (k.listed IS NULL OR kind = ANY (k.listed))
       AND (k.head IS NULL OR EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = k.head AND C.DETAIL > ' ' AND C.DETAIL = kind)));
END
$$;

-- What the day approval (QBI050) refuses outside HR of the remark it writes on a plan day of
-- QB020MS (the row as it was and as it comes, told with the row): the remark of a carried-over
-- annual leave day ('32' whose remark says "이월") changed, as the personal plan screen keeps such
-- a day from users outside HR (PlanRules.cpp). NULL where the screen saves the remark.
CREATE OR REPLACE FUNCTION insa_plan_remark_refusal(old_row jsonb, new_row jsonb, hr boolean, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT hr AND old_row ->> 'work_kind' = '32' AND old_row ->> 'work_rem' LIKE '%이월%'
     AND old_row -> 'work_rem' IS DISTINCT FROM new_row -> 'work_rem' THEN
    RETURN format(E'이월 년차는 수정 불가합니다.\r(인사팀에 문의 하세요)(%s %s, %s)', old_row ->> 'emp_no',
                  old_row ->> 'plan_date', what);
  END IF;
  RETURN NULL;
END
$$;

-- What the personal plan on plan months (QBI021) refuses of a substitute holiday (QB021MS, the row
-- as it was and as it comes, told with the row), whose rest day O is turned to work naming the
-- substitute date D as its REPL_DATE and whose day D is added as '41' naming O: D as its calendar
-- offers it to everyone, no Saturday or Sunday and no later than three months after O; and outside
-- HR only while O's week (QB023MS) keeps another rest day '21' of the person's plans. NULL where the
-- screen saves the row.
CREATE OR REPLACE FUNCTION insa_substitute_refusal(old_row jsonb, new_row jsonb, hr boolean, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  who text := new_row ->> 'emp_no';
  added boolean := new_row ->> 'work_kind' = '41';
  rest_day text := CASE WHEN added THEN new_row ->> 'repl_date' ELSE new_row ->> 'plan_date' END;
  day text := CASE WHEN added THEN new_row ->> 'plan_date' ELSE new_row ->> 'repl_date' END;
  week record;
  verdict text;
BEGIN
  IF new_row ->> 'repl_date' IS NULL OR old_row -> 'repl_date' IS NOT DISTINCT FROM new_row -> 'repl_date'
     OR insa_date(day) IS NULL OR insa_date(rest_day) IS NULL THEN
    RETURN NULL;
  END IF;
  verdict := CASE extract(isodow FROM insa_date(day)) WHEN 7 THEN '일요일' WHEN 6 THEN '토요일' END;
  IF verdict IS NULL AND day > add_months(rest_day, 3) THEN
    verdict := '3개월 초과';
  END IF;
  IF verdict IS NOT NULL THEN
    RETURN format('대체일자 %s : %s(%s %s, %s)', day, verdict, who, rest_day, what);
  END IF;
  IF NOT hr AND NOT added THEN
    SELECT * INTO week FROM insa_plan_week(rest_day);
    IF FOUND AND NOT EXISTS (SELECT 1 FROM QB021MS P WHERE P.EMP_NO = who AND P.WORK_KIND = '21' AND P.PLAN_DATE <> rest_day
                                                       AND P.PLAN_DATE >= week.from_day AND P.PLAN_DATE <= week.to_day) THEN
      RETURN format('주1회 휴무는 필수입니다.(%s %s, %s)', who, rest_day, what);
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- The labourers' plan screens (QGI290, QGI295) list a labourer's days from his contract's start
-- (LAB_BGN_DATE) to its end (LAB_END_DATE, none: the whole period), and a labourer without a start
-- not at all: a plan day outside them, told with the row (who, what), is refused; NULL inside.
CREATE OR REPLACE FUNCTION insa_labour_contract_day_refusal(lab text, day text, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  c record;
BEGIN
  SELECT L.LAB_BGN_DATE, L.LAB_END_DATE INTO c FROM QG010MS L WHERE L.LAB_NO = lab;
  IF COALESCE(c.lab_bgn_date, '') = '' OR day < c.lab_bgn_date OR (COALESCE(c.lab_end_date, '') <> '' AND day > c.lab_end_date) THEN
    RETURN format('계약기간이 아닌 일자입니다. %s(계약기간 %s ~ %s, %s, %s)', day, COALESCE(c.lab_bgn_date, ''),
                  COALESCE(c.lab_end_date, ''), lab, what);
  END IF;
  RETURN NULL;
END
$$;

-- The staff's plan screens (QBI020, QBI021, their approval QBS150) list the employees in service
-- over the pay period of the plan month (hired by its end, not left before its start): a plan of
-- another employee (month, person, day), told with the row (what), is refused; NULL for one listed.
CREATE OR REPLACE FUNCTION insa_plan_service_refusal(month text, who text, day text, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  service record;
BEGIN
  SELECT E.EMP_ENT_DATE, E.EMP_RET_DATE INTO service FROM QA010MS E WHERE E.EMP_NO = who;
  IF FOUND AND COALESCE(service.emp_ent_date, '') <= insa_work_month_end(month)
     AND COALESCE(NULLIF(service.emp_ret_date, ''), '2100-01-01') >= insa_work_month_start(month) THEN
    RETURN NULL;
  END IF;
  RETURN format('계획기간에 재직 중인 사원이 아닙니다. %s(입사일자 %s, 퇴직일자 %s, %s, %s)', who,
                COALESCE(service.emp_ent_date, ''), COALESCE(service.emp_ret_date, ''), day, what);
END
$$;

-- What every user's plan screen writes of a plan row as it comes (QB020MS, QB021MS, QG115MS), the
-- row as it was and as it comes, its day and person columns, told with the row: a row added or moved
-- is filed under the month whose pay period holds its day, as the screens list and write each day
-- under its month (QBI021's substitute day also under the plan month of QB024MS that holds it, and
-- then no second plan of the person's day under another month); of the staff's plans a work kind
-- given or changed is one the user's plan screen gives (insa_plan_kinds; outside HR QBI021's
-- substitute rest '41' as its substitute holiday writes it: its rest day '21' turned to '01' naming
-- the new day, which alone gives a REPL_DATE there, then the new day added naming the rest day) and
-- a shift one of the shifts (Q043, or the generation's rest shift '99' of QB021MS), which the
-- screens' menus and look-ups offer and their typed codes are checked against, and no menstrual
-- leave '34' for a man, and a row added or moved only of an employee the screens list
-- (insa_plan_service_refusal); of the labourers' plans a shift one of the shifts or "없음" ('99'), and
-- outside HR only on a work day '0' or half day '4', as QGI290 clears it for the other kinds. NULL
-- where the screens write it.
CREATE OR REPLACE FUNCTION insa_plan_content_refusal(tbl text, old_row jsonb, new_row jsonb, day_column text,
                                                     person text, hr boolean, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  day text := new_row ->> day_column;
  who text := new_row ->> person;
  month text := new_row ->> 'plan_mont';
  kind text := new_row ->> 'work_kind';
  part text := new_row ->> 'work_part';
  placed boolean := old_row IS NULL OR old_row -> 'plan_mont' IS DISTINCT FROM new_row -> 'plan_mont'
    OR old_row -> day_column IS DISTINCT FROM new_row -> day_column OR old_row -> person IS DISTINCT FROM new_row -> person;
  kind_given boolean := placed OR old_row -> 'work_kind' IS DISTINCT FROM new_row -> 'work_kind';
  substitute boolean;
  rest_given_up boolean;
  filed boolean;
  refusal text;
BEGIN
  IF new_row IS NULL OR tbl NOT IN ('qb020ms', 'qb021ms', 'qg115ms') THEN
    RETURN NULL;
  END IF;
  IF placed THEN
    substitute := tbl = 'qb021ms' AND kind = '41' AND new_row ->> 'repl_date' IS NOT NULL
      AND EXISTS (SELECT 1 FROM QB024MS M WHERE M.PLAN_MONT = month AND M.PLAN_FROM_DATE <= day AND M.PLAN_TO_DATE >= day);
    IF month IS DISTINCT FROM insa_work_month(day) AND NOT substitute THEN
      RETURN format('계획일자가 잘못되었습니다. %s(계획년월 %s, %s, %s)', day, month, who, what);
    END IF;
    filed := CASE tbl
      WHEN 'qb020ms' THEN EXISTS (SELECT 1 FROM QB020MS P WHERE P.EMP_NO = who AND P.PLAN_DATE = day AND P.PLAN_MONT <> month)
      WHEN 'qb021ms' THEN EXISTS (SELECT 1 FROM QB021MS P WHERE P.EMP_NO = who AND P.PLAN_DATE = day AND P.PLAN_MONT <> month)
      ELSE EXISTS (SELECT 1 FROM QG115MS P WHERE P.LAB_NO = who AND P.PLAN_DATE = day AND P.PLAN_MONT <> month)
    END;
    IF filed THEN
      RETURN format(E'계획일자 : %s\r\r같은 자료가 이미 존재합니다.(%s, %s)', day, who, what);
    END IF;
  END IF;
  rest_given_up := tbl = 'qb021ms' AND NOT hr AND old_row IS NULL AND kind = '41'
    AND EXISTS (SELECT 1 FROM QB021MS R WHERE R.EMP_NO = who AND R.PLAN_DATE = new_row ->> 'repl_date'
                                          AND R.WORK_KIND = '01' AND R.REPL_DATE = day);
  IF kind_given AND NOT rest_given_up AND NOT insa_plan_kinds(tbl, hr, COALESCE(kind, '')) THEN
    RETURN CASE WHEN tbl = 'qg115ms' THEN format('근태구분이 잘못되었습니다. %s(%s, %s, %s)', kind, day, who, what)
                ELSE format('[%s] 근태구분을 입력하세요.(%s, %s)', day, who, what) END;
  END IF;
  -- Outside HR the substitute's rest day is a rest day turned to work ('21' to '01'): the save
  -- updates it, and adds only the substitute day ('41') with a day named.
  IF tbl = 'qb021ms' AND NOT hr AND ((old_row IS NOT NULL AND old_row -> 'repl_date' IS DISTINCT FROM new_row -> 'repl_date'
                                      AND NOT (old_row ->> 'work_kind' = '21' AND kind = '01'
                                               AND new_row ->> 'repl_date' IS NOT NULL))
                                     OR (old_row IS NULL AND new_row ->> 'repl_date' IS NOT NULL AND kind IS DISTINCT FROM '41')) THEN
    RETURN format('휴무 일때만 대체휴일를 선택 할수 있습니다.(%s %s, %s)', who, day, what);
  END IF;
  IF tbl = 'qb021ms' THEN
    refusal := insa_substitute_refusal(old_row, new_row, hr, what);
    IF refusal IS NOT NULL THEN
      RETURN refusal;
    END IF;
  END IF;
  IF (placed OR (tbl = 'qg115ms' AND kind_given) OR old_row -> 'work_part' IS DISTINCT FROM new_row -> 'work_part')
     AND btrim(part) <> ''
     AND ((tbl = 'qg115ms' AND NOT hr AND kind NOT IN ('0', '4'))
          OR (NOT (tbl IN ('qb021ms', 'qg115ms') AND part = '99')
              AND NOT EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = 'Q043' AND C.DETAIL > ' ' AND C.DETAIL = part))) THEN
    RETURN format('근무조가 잘못되었습니다. %s(%s, %s, %s)', part, day, who, what);
  END IF;
  IF tbl = 'qg115ms' THEN
    RETURN CASE WHEN placed THEN insa_labour_contract_day_refusal(who, day, what) END;
  END IF;
  IF placed THEN
    refusal := insa_plan_service_refusal(month, who, day, what);
    IF refusal IS NOT NULL THEN
      RETURN refusal;
    END IF;
  END IF;
  IF kind_given THEN
    RETURN insa_menstrual_leave_refusal(kind, who, day, what);
  END IF;
  RETURN NULL;
END
$$;

-- The plan screens' refusal of a day past its input deadline, told with the row (who, what).
CREATE OR REPLACE FUNCTION insa_plan_deadline_text(day text, who text, what text) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT format(E'계획일자 : %s\r\r입력 마감 시간이 지났습니다.\r(인사팀에 문의 하세요)(%s, %s)', day, who, what)
$$;

-- The first day of the pay period of a month ('YYYYMM'): the day after the period of the month
-- before ends (insa_work_month_end). NULL for anything that is no month.
CREATE OR REPLACE FUNCTION insa_work_month_start(month text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF month !~ '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
    RETURN NULL;
  END IF;
  RETURN to_char(insa_work_month_end(to_char(to_date(month, 'YYYYMM') - interval '1 month', 'YYYYMM'))::date + 1,
                 'YYYY-MM-DD');
END
$$;

-- What the personal plan screen (QBI020) refuses of a plan day of QB020MS by its limits of the day
-- itself, the row as it was and as it comes, for a user of the HR group or not, told with the row:
-- for everyone the family event leave '36' on a national holiday (NATIONAL_HOLIDAYS; saved
-- whatever else changes);
-- outside HR a day of the annual leave '32', given or taken away or otherwise changed, once today
-- is past the plan year's limit date (the year and ITEM1 of the kind's code, as the screen reads
-- it), and a carried-over one (a remark with "이월") changed or removed; a planned rest '51'
-- changed but in its shift or meal, or removed, from the first of its month on; a day with any
-- level of approval likewise (the screen opens neither its edit nor its removal then, and its kind
-- menu refuses it). The screen's words (PlanRules.cpp). NULL where the screen saves the row.
CREATE OR REPLACE FUNCTION insa_plan_limit_refusal(old_row jsonb, new_row jsonb, hr boolean, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := COALESCE(new_row, old_row);
  who text := r ->> 'emp_no';
  day text := r ->> 'plan_date';
  month text := r ->> 'plan_mont';
  old_kind text := old_row ->> 'work_kind';
  kind text := new_row ->> 'work_kind';
  -- A stored day removed, or changed in more than its shift and meal (which their menus change).
  beyond_shift boolean := old_row IS NOT NULL AND (new_row IS NULL
    OR (old_row - '{work_part,meal,u_emp_no,u_date,u_ip}'::text[]) IS DISTINCT FROM (new_row - '{work_part,meal,u_emp_no,u_date,u_ip}'::text[]));
  limit_day text;
BEGIN
  IF month !~ '^[0-9]{4}(0[1-9]|1[0-2])$' OR day !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    RETURN NULL;
  END IF;
  IF NOT hr AND (old_kind = '32' OR kind = '32') THEN
    limit_day := left(month, 4) || '-' || COALESCE((SELECT MAX(C.ITEM1) FROM ZX010MS C WHERE C.HEAD = 'Q045' AND C.DETAIL = '32'), '');
    IF insa_today() > limit_day THEN
      RETURN format(E'년차 입력 및 수정 기한  : %s\r시간이 지났습니다.\r(인사팀에 문의 하세요)(%s %s, %s)', limit_day, who, day,
                    what);
    END IF;
    IF old_row ->> 'work_rem' LIKE '%이월%' THEN
      RETURN format(E'이월 년차는 %s 불가합니다.\r(인사팀에 문의 하세요)(%s %s, %s)',
                    CASE WHEN new_row IS NULL THEN '삭제' ELSE '수정' END, who, day, what);
    END IF;
  END IF;
  IF NOT hr AND old_kind = '51' AND insa_today() >= left(old_row ->> 'plan_date', 7) || '-01' AND beyond_shift THEN
    RETURN insa_plan_deadline_text(old_row ->> 'plan_date', who, what);
  END IF;
  IF NOT hr AND beyond_shift AND 'Y' IN (old_row ->> 'team_appr_yn', old_row ->> 'bon_appr_yn', old_row ->> 'aff_appr_yn',
                                         old_row ->> 'fina_appr_yn') THEN
    RETURN format('결재가 완료되어 수정할 수 없습니다.(%s %s, %s)', who, old_row ->> 'plan_date', what);
  END IF;
  IF kind = '36' AND substr(day, 6, 5) IN (SELECT H.MONTH_DAY FROM NATIONAL_HOLIDAYS H) THEN
    RETURN format('국경일에는 경조휴가가 적용되지 않습니다.(%s %s, %s)', who, day, what);
  END IF;
  RETURN NULL;
END
$$;

-- What the personal plan screen (QBI020) refuses of a plan day of QB020MS once the day passed its
-- other rules (insa_plan_limit_refusal and the plan screens' days), the row as it was and as it
-- comes, for a user of the HR group or not, of a row the plan generation writes or not, told with
-- the row. Outside HR, but of the generation's own days: a day removed, or given a kind, after
-- 18:00 nine days before the end of its week (QB023MS; the screen's choice of the week); a rest day
-- '21' or half day '22', '23' given beyond the rest days of the plan month's pay period (the
-- weekends, the holidays of the calendar and of Z0013, the foundation days 07-06 and 12-01) less
-- those the employee's plans use there as stored ('21', '41' a day, '22', '23', '42' half). For
-- everyone a new regular leave '33' once the leave year of the plan's year (the pay periods of its
-- months 01 to 12) holds as many as the information value '03' allows (3 when not set). The
-- screen's words (PlanRules.cpp). NULL where the screen saves the row.
CREATE OR REPLACE FUNCTION insa_plan_save_refusal(old_row jsonb, new_row jsonb, hr boolean, generated boolean,
                                                   what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  who text := COALESCE(new_row, old_row) ->> 'emp_no';
  day text := new_row ->> 'plan_date';
  month text := new_row ->> 'plan_mont';
  kind text := new_row ->> 'work_kind';
  kind_given boolean := new_row IS NOT NULL AND (old_row IS NULL OR old_row -> 'work_kind' IS DISTINCT FROM new_row -> 'work_kind'
    OR old_row -> 'plan_date' IS DISTINCT FROM new_row -> 'plan_date' OR old_row -> 'emp_no' IS DISTINCT FROM new_row -> 'emp_no');
  d text;
  week_end text;
  period_from text;
  period_to text;
  allowed numeric;
  rest numeric;
  used numeric;
BEGIN
  IF NOT hr AND NOT generated AND (new_row IS NULL OR kind_given) THEN
    FOREACH d IN ARRAY ARRAY[CASE WHEN old_row ->> 'plan_date' IS DISTINCT FROM day THEN old_row ->> 'plan_date' END, day] LOOP
      CONTINUE WHEN d IS NULL;
      SELECT W.PLAN_TO_DATE INTO week_end FROM QB023MS W WHERE W.PLAN_FROM_DATE <= d AND W.PLAN_TO_DATE >= d
       ORDER BY W.PLAN_FROM_DATE DESC, length(W.WORK_CAHSU) DESC, W.WORK_CAHSU DESC LIMIT 1;
      IF week_end ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$'
         AND to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI') > to_char(week_end::date - 9, 'YYYY-MM-DD') || ' 18:00' THEN
        RETURN insa_plan_deadline_text(d, who, what);
      END IF;
    END LOOP;
  END IF;
  IF NOT kind_given OR kind IS NULL OR kind NOT IN ('21', '22', '23', '33')
     OR month !~ '^[0-9]{4}(0[1-9]|1[0-2])$' OR day !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    RETURN NULL;
  END IF;
  IF kind = '33' THEN
    period_from := insa_work_month_start(left(month, 4) || '01');
    period_to := insa_work_month_end(left(month, 4) || '12');
    SELECT CASE WHEN btrim(MAX(I.INFO_VALUE)) ~ '^[0-9]+(\.[0-9]+)?$' THEN btrim(MAX(I.INFO_VALUE))::numeric ELSE 3 END
      INTO allowed FROM QJ050MS I WHERE I.INFO_CODE = '03';
    IF (SELECT count(*) FROM QB020MS P WHERE P.EMP_NO = who AND P.WORK_KIND = '33' AND P.PLAN_DATE >= period_from
                                         AND P.PLAN_DATE <= period_to) >= allowed THEN
      RETURN format('정기휴가 사용일이 초과되었습니다.(%s %s, %s)', who, day, what);
    END IF;
    RETURN NULL;
  END IF;
  IF hr OR generated THEN
    RETURN NULL;
  END IF;
  period_from := insa_work_month_start(month);
  period_to := insa_work_month_end(month);
  SELECT count(*) INTO rest
    FROM generate_series(period_from::date, period_to::date, interval '1 day') g(d)
   WHERE extract(isodow FROM g.d) >= 6 OR to_char(g.d, 'MM-DD') IN ('07-06', '12-01')
      OR EXISTS (SELECT 1 FROM ZX020MS Z WHERE Z.CALN_DATE = to_char(g.d, 'YYYYMMDD') AND Z.HOLIDAY_NAME IS NOT NULL)
      OR EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = 'Z0013' AND C.DETAIL = to_char(g.d, 'YYYYMMDD'));
  SELECT COALESCE(SUM(CASE WHEN P.WORK_KIND IN ('21', '41') THEN 1 ELSE 0.5 END), 0) INTO used
    FROM QB020MS P WHERE P.EMP_NO = who AND P.PLAN_DATE >= period_from AND P.PLAN_DATE <= period_to
                     AND P.WORK_KIND IN ('21', '41', '22', '23', '42');
  IF rest - used - (CASE kind WHEN '21' THEN 1 ELSE 0.5 END) < 0 THEN
    RETURN format(E'당월 발생  휴무를 모두 사용했습니다.\r인사팀에  문의하세요.(%s %s, %s)', who, day, what);
  END IF;
  RETURN NULL;
END
$$;

-- What the plan screens refuse of the meals chosen for a plan day (the staff's QBI020 on QB020MS,
-- the labourers' QGI290 and QGI295 on QG115MS; the row as it was and as it comes, told with the
-- row): QBI020's meal menu offers the counts '0', '1' and '2' alone, to everyone; outside HR (the
-- caller asks then) each screen's menu is offered on a rest day (the staff's kinds named "휴무" or
-- "년차" in Q045, as QBI020 reads the day's kind name; the labourers' '1') or a shift starting at
-- "00" or from "15" to "23" (WORK_S_TIME of the shift as the person's department keeps it on the
-- day, QB010MS: the employee's as of the end of the plan month's pay period, as QBI020 lists him, a
-- labourer's work area on the day), and only until 12:00 two days before the day, by the server's
-- clock (QBI020's TERM, mealRule of LabourPlans.cpp). A meal count given, changed or cleared, or
-- carried to another day or person, is a choice; none given, no choice. NULL where the screens
-- save the meals.
DROP FUNCTION IF EXISTS insa_labour_meal_refusal(jsonb, jsonb, text);
CREATE OR REPLACE FUNCTION insa_plan_meal_refusal(tbl text, old_row jsonb, new_row jsonb, hr boolean, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  staff boolean := tbl = 'qb020ms';
  person text := CASE WHEN staff THEN 'emp_no' ELSE 'lab_no' END;
  day text := new_row ->> 'plan_date';
  who text := new_row ->> person;
  meal text := COALESCE(btrim(new_row ->> 'meal'), '');
  placed boolean := old_row IS NULL OR old_row ->> 'plan_date' IS DISTINCT FROM day OR old_row ->> person IS DISTINCT FROM who;
  rest boolean;
  start_time text;
BEGIN
  IF new_row IS NULL OR (placed AND meal = '') OR (NOT placed AND COALESCE(btrim(old_row ->> 'meal'), '') = meal) THEN
    RETURN NULL;
  END IF;
  IF staff AND meal NOT IN ('', '0', '1', '2') THEN
    RETURN format('간편식수량은 0개, 1개, 2개 중에서 선택하세요(%s %s, %s)', who, day, what);
  END IF;
  IF hr THEN
    RETURN NULL;
  END IF;
  rest := CASE WHEN staff THEN EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = 'Q045' AND C.DETAIL = new_row ->> 'work_kind'
                                                              AND C.DETAIL_NAME IN ('휴무', '년차'))
               ELSE new_row ->> 'work_kind' = '1' END;
  IF NOT rest THEN
    SELECT H.WORK_S_TIME INTO start_time
      FROM QB010MS H
     WHERE H.DEPT_CODE = insa_row_dept(who, CASE WHEN staff THEN insa_work_month_end(new_row ->> 'plan_mont') ELSE day END)
       AND H.WORK_PART = new_row ->> 'work_part' AND H.WORK_DATE <= day
     ORDER BY H.WORK_DATE DESC LIMIT 1;
  END IF;
  IF day ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$'
     AND (rest OR left(start_time, 2) = '00' OR left(start_time, 2) BETWEEN '15' AND '23')
     AND LOCALTIMESTAMP <= day::date - 2 + time '12:00' THEN
    RETURN NULL;
  END IF;
  RETURN format('간편식 선택 불가(%s %s, %s)', who, day, what);
END
$$;

-- What the plan screens refuse of a plan row (the staff's QBI020 on QB020MS and QBI021 on QB021MS,
-- the labourers' QGI290 and QGI295 on QG115MS) and of the day's overtime application that QBI020
-- removes with a changed plan (QB060MS): the row as it was and as it comes, its day and person
-- columns, for a user of the HR group or not, told with the row. Their months
-- (insa_plan_month_refusal), and outside HR: a day that already has the person's daily attendance
-- (QB040MS; a labourer's QG100MS, of what QGI290 adds or changes), but the generation's row of a
-- missing day (a working day '01' or a weekend's rest day '21' of the screen's generated shifts,
-- nothing else given: it fills the period whatever day the screen stands on); and of QGI290 a day
-- of today or earlier for a row added or removed or a kind changed, as its kind menu refuses it;
-- and the meals of QBI020, QGI290 and QGI295 but as their meal menus offer them
-- (insa_plan_meal_refusal). NULL where the screen writes the row.
CREATE OR REPLACE FUNCTION insa_plan_day_refusal(tbl text, old_row jsonb, new_row jsonb, day_column text,
                                                 person text, hr boolean, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  labour boolean := tbl = 'qg115ms';
  r jsonb;
  day text;
  who text;
  refusal text;
  generated boolean;
  attended boolean;
  kind_changed boolean := old_row IS NULL OR new_row IS NULL OR old_row -> 'work_kind' IS DISTINCT FROM new_row -> 'work_kind'
    OR old_row -> day_column IS DISTINCT FROM new_row -> day_column OR old_row -> person IS DISTINCT FROM new_row -> person;
BEGIN
  FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
    CONTINUE WHEN r IS NULL;
    refusal := insa_plan_month_refusal(r ->> 'plan_mont', r ->> day_column, hr,
                                       CASE WHEN new_row IS NULL THEN '삭제' ELSE '저장' END,
                                       format('%s %s, %s', r ->> person, r ->> day_column, what));
    IF refusal IS NOT NULL THEN
      RETURN refusal;
    END IF;
  END LOOP;
  refusal := insa_plan_content_refusal(tbl, old_row, new_row, day_column, person, hr, what);
  IF refusal IS NOT NULL THEN
    RETURN refusal;
  END IF;
  generated := old_row IS NULL AND tbl IN ('qb020ms', 'qb021ms')
    AND new_row ->> 'work_rem' IS NULL AND new_row ->> 'meal' IS NULL AND new_row ->> 'repl_date' IS NULL
    AND new_row ->> 'work_repl_kind' IS NULL
    AND ((new_row ->> 'work_kind' = '01' AND new_row ->> 'work_part' = CASE tbl WHEN 'qb020ms' THEN 'F10' ELSE '01' END)
         OR (new_row ->> 'work_kind' = '21' AND new_row ->> 'work_part' = CASE tbl WHEN 'qb020ms' THEN 'F10' ELSE '99' END
             AND extract(isodow FROM to_date(new_row ->> day_column, 'YYYY-MM-DD')) >= 6));
  IF tbl = 'qb020ms' THEN
    refusal := insa_plan_limit_refusal(old_row, new_row, hr, what);
  END IF;
  IF refusal IS NULL AND tbl = 'qb020ms' AND hr THEN
    refusal := COALESCE(insa_plan_save_refusal(old_row, new_row, hr, generated, what),
                        insa_plan_meal_refusal(tbl, old_row, new_row, hr, what));
  END IF;
  IF refusal IS NOT NULL OR hr THEN
    RETURN refusal;
  END IF;
  FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
    CONTINUE WHEN r IS NULL;
    day := r ->> day_column;
    who := r ->> person;
    IF labour AND kind_changed AND day <= insa_today() THEN
      RETURN insa_plan_deadline_text(day, who, what);
    END IF;
    CONTINUE WHEN generated OR (labour AND r IS NOT DISTINCT FROM old_row AND new_row IS NULL);
    attended := CASE WHEN labour THEN EXISTS (SELECT 1 FROM QG100MS G WHERE G.LAB_NO = who AND G.LAB_DATE = day)
                     ELSE EXISTS (SELECT 1 FROM QB040MS W WHERE W.EMP_NO = who AND W.WORK_DATE = day) END;
    IF attended THEN
      RETURN format('[%s] 계획일의 일근태 자료가 존재합니다(%s, %s)', day, who, what);
    END IF;
  END LOOP;
  IF tbl = 'qb020ms' THEN
    RETURN COALESCE(insa_plan_save_refusal(old_row, new_row, hr, generated, what),
                    insa_plan_meal_refusal(tbl, old_row, new_row, hr, what));
  END IF;
  IF labour THEN
    RETURN insa_plan_meal_refusal(tbl, old_row, new_row, hr, what);
  END IF;
  RETURN NULL;
END
$$;

-- The period an approval screen gives or withdraws a level over, of a row's day ('YYYY-MM-DD'),
-- and the day it places the people of its departments on: the month screens (QBI070, QBI090,
-- QGI280, QGS200) the pay period of the day's month (insa_work_month), QGS200's up to today or the
-- day, placed at the period's end; the day screens (QBI050 placed at its month's end or today if
-- sooner, as it lists its departments, QBI075, the
-- labourers' QGI105 and QGI275 on the day) and the plan approvals (whose period is the one typed,
-- so at least the row's day) the day itself.
CREATE OR REPLACE FUNCTION insa_approval_period(screen text, day text, OUT from_day text, OUT to_day text,
                                                OUT placed_on text)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  month text := insa_work_month(day);
BEGIN
  from_day := day;
  to_day := day;
  placed_on := CASE WHEN screen IN ('QBI075', 'QGI105', 'QGI275') THEN day
                    WHEN screen = 'QBI050' THEN least(insa_work_month_end(month), insa_today())
                    ELSE insa_work_month_end(month) END;
  IF screen IN ('QBI070', 'QBI090', 'QGI280', 'QGS200') THEN
    from_day := to_char(to_date(insa_work_month_end(to_char(to_date(month, 'YYYYMM') - interval '1 month', 'YYYYMM')),
                                'YYYY-MM-DD') + 1, 'YYYY-MM-DD');
    to_day := placed_on;
    IF screen = 'QGS200' THEN
      to_day := least(to_day, greatest(insa_today(), day));
    END IF;
  END IF;
END
$$;

-- The department path where an approval screen places an employee for a row's day (placed_on of
-- insa_approval_period): where it lists him, so where its approver gives or withdraws his levels and
-- where its whole unit is taken (insa_ot_level_unit).
CREATE OR REPLACE FUNCTION insa_approval_placed_path(screen text, who text, day text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN insa_row_dept_path(who, (SELECT p.placed_on FROM insa_approval_period(screen, day) p));
END
$$;

-- What the approval screens refuse of a row's team or division level given or withdrawn (the row as
-- it was and as it comes, its day and person columns, the list row's screens, whether the user is
-- of the HR group), as they say it: the plan approval's team level (QBS150) in a plan month whose
-- overtime closing is done, any level of the labourers' overtime approvals (QGI275, QGI280, QGS200)
-- in a month whose staff overtime closing is done; and outside HR by the HR levels of other rows: each screen looks over
-- its period - the month screens (QBI070, QGI280, QGS200: the pay period of the row's day,
-- QGS200's up to today), the day screens (QBI075, QGI275) and the plan approvals (QBS150, QGS295,
-- whose period is the one typed, so at least the row's day) - and refuses a team or division level
-- there once HR approved any row of it (the plan approvals: the team level also under a final
-- approval, the division level given under a row of both, withdrawn under a final one, QBS150's
-- but by a post of the final duty '14', QGS295's under HR's too; QBS150 reads the staff's plans of
-- QB020MS). The labourers' plan approval (QGS295) holds HR to the same: the team level under a final
-- approval, any level given, HR's and the final one too, under a row of both, and withdrawn under
-- either by a post of the final duty '14' (HR without one withdraws freely). A level moved on a row
-- (HR's too, which the others read) is judged alone in the pay month of the row's day, which holds
-- each screen's period of it: it waits for the other levels moved there in open transactions, and
-- whichever comes second reads the first. NULL where the screen lets the level go.
CREATE OR REPLACE FUNCTION insa_level_period_refusal(tbl text, programs text[], old_row jsonb, new_row jsonb,
                                                     day_column text, person text, hr boolean, what text)
RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  screen text := programs[1];
  r jsonb := COALESCE(new_row, old_row);
  day text := r ->> day_column;
  month text := insa_work_month(day);
  shown text := left(month, 4) || '-' || right(month, 2);
  plan_shown text := left(r ->> 'plan_mont', 4) || '-' || right(r ->> 'plan_mont', 2);
  rows_table text := CASE WHEN screen = 'QBS150' THEN 'qb020ms' ELSE tbl END;
  date_column text := CASE WHEN rows_table IN ('qb020ms', 'qg115ms') THEN 'plan_date'
                           WHEN rows_table IN ('qg105ms', 'qg106ms') THEN 'lab_date' ELSE 'work_date' END;
  from_day text := day;
  to_day text := day;
  level text;
  given boolean;
  hr_rows boolean;
  final_rows boolean;
  both_rows boolean;
  context text := format('(%s %s, %s)', r ->> person, day, what);
  closed_given boolean;
BEGIN
  IF month IS NOT NULL AND EXISTS (SELECT 1 FROM jsonb_object_keys(insa_approval_flags()) f
                                    WHERE COALESCE(old_row ->> f = 'Y', false) <> COALESCE(new_row ->> f = 'Y', false)) THEN
    PERFORM insa_judge_alone('approval period', rows_table || ' ' || month);
  END IF;
  -- The labourers' overtime approvals (QGI275, QGI280, QGS200) give and withdraw no level, HR's
  -- neither, in a month whose overtime closing of the staff is done (QB080MS OT_CLOS), the closing
  -- of their rows, in their words.
  IF screen IN ('QGI275', 'QGI280', 'QGS200') AND month IS NOT NULL
     AND EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = month AND OT_CLOS = '1') THEN
    SELECT bool_or(new_row ->> f = 'Y') INTO closed_given FROM jsonb_object_keys(insa_approval_flags()) f
     WHERE COALESCE(old_row ->> f = 'Y', false) <> COALESCE(new_row ->> f = 'Y', false);
    IF closed_given IS NOT NULL THEN
      RETURN format('[%s] 월OT 마감이 완료되었으므로, OT 자료를 %s 할수 없습니다.%s', shown,
                    CASE WHEN closed_given THEN '결재' ELSE '결재취소' END, context);
    END IF;
  END IF;
  -- The level the change moves: the team's (SECT_APPR_YN of the overtime, TEAM_APPR_YN of the
  -- plans), else the division's, else (of the labourers' plan approval, whose HR and final levels
  -- keep the same refusals) HR's or the final one; none, nothing to judge here.
  SELECT f.key, COALESCE(new_row ->> f.key = 'Y', false) INTO level, given
    FROM unnest(ARRAY['sect_appr_yn', 'team_appr_yn', 'bon_appr_yn', 'aff_appr_yn', 'fina_appr_yn']) WITH ORDINALITY f(key, n)
   WHERE (old_row ? f.key OR new_row ? f.key) AND (f.n <= 3 OR screen = 'QGS295')
     AND COALESCE(old_row ->> f.key = 'Y', false) <> COALESCE(new_row ->> f.key = 'Y', false)
   ORDER BY f.n
   LIMIT 1;
  IF level IS NULL OR month IS NULL THEN
    RETURN NULL;
  END IF;
  -- The plan approval's team level goes with the plan month's overtime open, HR's too.
  IF screen = 'QBS150' AND level = 'team_appr_yn'
     AND EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = r ->> 'plan_mont' AND OT_CLOS = '1') THEN
    RETURN format('[%s] 월OT 마감이 완료되었으므로, OT 자료를 %s 할수 없습니다.%s', plan_shown,
                  CASE WHEN given THEN '결재' ELSE '결재취소' END, context);
  END IF;
  -- HR passes the rest, but on the labourers' plan approval, whose refusals hold him too: its team
  -- level and its approvals under a final approval, its withdrawals by a post of the final duty '14'.
  IF hr AND NOT (screen = 'QGS295' AND (level = 'team_appr_yn' OR given
                                        OR EXISTS (SELECT 1 FROM insa_session_posts() P WHERE P.duty = '14'))) THEN
    RETURN NULL;
  END IF;
  SELECT p.from_day, p.to_day INTO from_day, to_day FROM insa_approval_period(screen, day) p;
  EXECUTE format('SELECT bool_or(AFF_APPR_YN = ''Y''), bool_or(FINA_APPR_YN = ''Y''),'
                 ' bool_or(AFF_APPR_YN = ''Y'' AND FINA_APPR_YN = ''Y'') FROM %I WHERE %I BETWEEN $1 AND $2'
                 ' AND (AFF_APPR_YN = ''Y'' OR FINA_APPR_YN = ''Y'')', rows_table, date_column)
    INTO hr_rows, final_rows, both_rows USING from_day, to_day;
  hr_rows := COALESCE(hr_rows, false);
  final_rows := COALESCE(final_rows, false);
  both_rows := COALESCE(both_rows, false);
  IF screen IN ('QBI070', 'QGI280', 'QGS200') THEN
    IF hr_rows THEN
      RETURN format(CASE WHEN given THEN '[%s] 이미 인사부서 OT 결재가 완료 되었습니다.%s'
                         ELSE E'[%s] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)%s' END,
                    shown, context);
    END IF;
  ELSIF screen = 'QBI075' THEN
    IF given AND hr_rows THEN
      RETURN format('[%s] 이미 인사부서 OT 결재가 완료 되었습니다.%s', day, context);
    ELSIF NOT given AND (hr_rows OR final_rows) THEN
      RETURN format(E'[%s] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)%s', day, context);
    END IF;
  ELSIF screen = 'QGI275' THEN
    IF given AND hr_rows THEN
      RETURN format('[%s] 이미 인사부서 OT 결재가 완료 되었습니다.%s', shown, context);
    ELSIF given AND final_rows THEN
      RETURN format('[%s] 이미 최종인사 결재가 완료 되었습니다.%s', day, context);
    ELSIF NOT given AND (hr_rows OR final_rows) THEN
      RETURN format(E'[%s] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)%s', day, context);
    END IF;
  ELSIF screen IN ('QBS150', 'QGS295') AND level = 'team_appr_yn' THEN
    IF screen = 'QBS150' AND hr_rows THEN
      RETURN CASE WHEN given THEN format('[%s] 이미 인사팀 계획근태  결재가 완료 되었습니다.%s', plan_shown, context)
                  ELSE '인사결재가 완료되어 결재 취소가 되지 않았습니다.' || context END;
    ELSIF final_rows THEN
      RETURN CASE WHEN given THEN format('[%s] 이미 계획근태  결재가 완료 되었습니다.%s', plan_shown, context)
                  ELSE '최종결재가 완료되어 결재 취소가 되지 않았습니다.' || context END;
    END IF;
  ELSIF screen IN ('QBS150', 'QGS295') THEN
    IF given AND both_rows THEN
      RETURN '이미 인사부서 결재가 완료 되었습니다.' || context;
    ELSIF NOT given AND (final_rows OR (screen = 'QGS295' AND hr_rows))
          AND (screen = 'QGS295' OR NOT EXISTS (SELECT 1 FROM insa_session_posts() P WHERE P.duty = '14')) THEN
      RETURN '이미 인사부서 최종 결재가 되었습니다..' || context;
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- What the staff's approval screens refuse of a team or division level withdrawn from a row (the
-- row as it was and as it comes, its day and person columns, the list row's screens), beyond the
-- row itself, as they say it: each withdraws the level from the people of a department over its
-- period (insa_approval_period) at once and refuses it while a level above stands on a row of
-- them there, the HR user's too - the day approvals (QBI050, the labourers' QGI105 by their work
-- area; every withdrawal of its day also while HR's or the final level stands on any row of the
-- day), the team's month approval (QBI090), the
-- overtime approvals of the month (QBI070; the labourers' applications, QGS200, by their work area
-- up to today, and their results, QGI280, by their work area) and of the day (QBI075; the labourers' QGI275 by their
-- work area), the plan approvals (QBS150 over the staff's plans of QB020MS, the labourers' QGS295
-- by their wage rows on the row's day, in the period typed, so at least the row's day). A row's
-- people are those of the narrowest department the screen withdraws by that holds the row's
-- employee, where it places him: the team, the path's first 20 characters (QBI070's, QGS200's and QGI280's 16, QBS150's
-- whole path), the division's first 16; people placed on the same day under that path. The day
-- approvals leave the days of a work exception out. NULL where the screen lets the level go.
CREATE OR REPLACE FUNCTION insa_level_scope_refusal(tbl text, programs text[], old_row jsonb, new_row jsonb,
                                                    day_column text, person text, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  screen text := programs[1];
  day text := old_row ->> day_column;
  who text := old_row ->> person;
  rows_table text := CASE WHEN screen = 'QBS150' THEN 'qb020ms' ELSE tbl END;
  level text;
  above text[];
  period record;
  path text;
  width int;
  found boolean;
  context text := format('(%s %s, %s)', who, day, what);
BEGIN
  IF old_row IS NULL OR new_row IS NULL OR screen NOT IN ('QBI050', 'QGI105', 'QBI090', 'QBI070', 'QBI075', 'QGI275',
                                                                'QBS150', 'QGS200', 'QGI280', 'QGS295')
     OR day !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN
    RETURN NULL;
  END IF;
  -- The level withdrawn, the team's before the division's.
  SELECT f.value INTO level
    FROM jsonb_each_text(insa_approval_flags()) f
   WHERE f.key <> 'part_appr_yn' AND f.value IN ('team', 'division') AND old_row ->> f.key = 'Y'
     AND COALESCE(new_row ->> f.key, 'N') <> 'Y'
   ORDER BY f.value = 'division'
   LIMIT 1;
  IF level IS NULL THEN
    RETURN NULL;
  END IF;
  IF screen IN ('QBI050', 'QGI105') THEN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I W WHERE W.%I = $1 AND (W.AFF_APPR_YN = ''Y'' OR W.FINA_APPR_YN = ''Y''))',
                   tbl, day_column)
      INTO found USING day;
    IF found THEN
      RETURN format(E'[%s] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)%s', day, context);
    END IF;
  END IF;
  above := CASE level WHEN 'team' THEN ARRAY['bon_appr_yn', 'aff_appr_yn', 'fina_appr_yn']
                      ELSE ARRAY['aff_appr_yn', 'fina_appr_yn'] END;
  -- The labourers' plan approval places them by their wage rows (QG060MS AFF_DEPT), here on the
  -- row's day, and withdraws the team level from the selected department's labourers, the division
  -- level from its division's.
  IF screen = 'QGS295' THEN
    path := insa_lab_wage_path(who, day);
    path := CASE level WHEN 'division' THEN left(path, 16) ELSE path END;
    IF path IS NULL OR NOT EXISTS (SELECT 1 FROM QG115MS A
                                    WHERE A.PLAN_DATE = day AND A.LAB_NO <> who
                                      AND 'Y' IN (CASE WHEN level = 'team' THEN A.BON_APPR_YN END, A.AFF_APPR_YN,
                                                  A.FINA_APPR_YN)
                                      AND starts_with(insa_lab_wage_path(A.LAB_NO, day), path)) THEN
      RETURN NULL;
    END IF;
    RETURN format('[%s ~ %1$s] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다.', replace(day, '-', ''))
           || context;
  END IF;
  width := CASE WHEN level = 'division' OR screen IN ('QBI070', 'QGS200', 'QGI280') THEN 16 WHEN screen = 'QBS150' THEN NULL ELSE 20 END;
  SELECT * INTO period FROM insa_approval_period(screen, day);
  path := insa_row_dept_path(who, period.placed_on);
  path := CASE WHEN width IS NULL THEN path ELSE left(path, width) END;
  IF path IS NULL THEN
    RETURN NULL;
  END IF;
  -- (Placed only of those who stand or stood in a department of the path at some time.)
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM (SELECT DISTINCT A.%2$I AS WHO FROM %1$I A WHERE A.%3$I BETWEEN $1 AND $2'
                 ' AND (%4$s)%5$s) A WHERE CASE WHEN EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = A.WHO'
                 ' AND H.ANN_AFF_DEPT_CODE = ANY ($5)) OR EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = A.WHO'
                 ' AND E.EMP_AFF_DEPT_CODE = ANY ($5)) OR EXISTS (SELECT 1 FROM QG010MS L WHERE L.LAB_NO = A.WHO'
                 ' AND L.WORK_AREA = ANY ($5)) THEN starts_with(insa_row_dept_path(A.WHO, $3), $4) END)', rows_table,
                 person, CASE rows_table WHEN 'qb020ms' THEN 'plan_date' ELSE day_column END,
                 (SELECT string_agg(format('A.%I = ''Y''', f), ' OR ') FROM unnest(above) f),
                 CASE WHEN rows_table = 'qb040ms' THEN ' AND NOT EXISTS (SELECT 1 FROM QB030MS X WHERE X.EMP_NO = A.EMP_NO'
                      ' AND X.WKEX_BGN_DATE <= A.WORK_DATE AND COALESCE(X.WKEX_END_DATE, ''2100-01-01'') >= A.WORK_DATE'
                      ' AND X.WKEX_WORK_EXCP_YN = ''Y'')' ELSE '' END)
    INTO found USING period.from_day, period.to_day, period.placed_on, path,
                     ARRAY(SELECT DISTINCT D.DEPT_CODE FROM QA160MS_DATE D WHERE starts_with(D.R_CODE, path));
  IF NOT found THEN
    RETURN NULL;
  END IF;
  RETURN CASE screen
    WHEN 'QBI050' THEN format('[%s] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다.', day)
    WHEN 'QGI105' THEN format('[%s] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다.', day)
    WHEN 'QBI090' THEN format('[%s] 상위 결재가 완료되었으므로, 일근태 결재취소를 할수 없습니다.',
                              to_char(to_date(insa_work_month(day), 'YYYYMM'), 'YYYY-MM'))
    WHEN 'QBI070' THEN format('[%s] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.',
                              to_char(to_date(insa_work_month(day), 'YYYYMM'), 'YYYY-MM'))
    WHEN 'QGS200' THEN format('[%s] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.',
                              to_char(to_date(insa_work_month(day), 'YYYYMM'), 'YYYY-MM'))
    WHEN 'QGI280' THEN format('[%s] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.',
                              to_char(to_date(insa_work_month(day), 'YYYYMM'), 'YYYY-MM'))
    WHEN 'QBS150' THEN format('[%s ~ %1$s] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다.',
                              replace(day, '-', ''))
    ELSE format('[%s] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.', day) END || context;
END
$$;

-- What the day approval refuses an approver outside HR on a day ('YYYY-MM-DD') as the screen says
-- it, for the action ('결재', '결재취소'): a day before today while information value 02 restricts
-- the dates (its default 'Y'), today from the close time of information value 01 on (its default
-- 10:00:00), read on the server's clock (insa_today, in the zone the rules keep); NULL when the
-- day is open to him.
CREATE OR REPLACE FUNCTION insa_day_approval_refusal(day text, action text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  today text := insa_today();
  now_time text := to_char(LOCALTIMESTAMP, 'HH24:MI:SS');
  close_time text;
BEGIN
  IF day < today AND (SELECT COALESCE(max(INFO_VALUE), 'Y') FROM QJ050MS WHERE INFO_CODE = '02') = 'Y' THEN
    RETURN format('[%s] 지난 일근태 자료는 %s 할수 없습니다.', day, action);
  END IF;
  IF day = today THEN
    SELECT COALESCE(max(INFO_VALUE), '10:00:00') INTO close_time FROM QJ050MS WHERE INFO_CODE = '01';
    IF NOT (now_time < close_time) THEN
      RETURN format('[%s] 마감시각(%s)이 경과 하였으므로, %s 할수 없습니다.', now_time, close_time, action);
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- What the day entry (QBI040) and the day approval (QBI050) refuse of a row (as it was and as it
-- comes; gate 'entry day', 'generated entry day' or 'open day') whoever writes it, HR too, as they say it: a day after
-- today, which neither lists and their procedure refuses ('저장', '삭제'; '결재', '결재취소'), and
-- of the day approval a team, division or HR level given on today (its final approval alone gives
-- the final level on today). The overtime approvals that list no day after today (gate 'levels':
-- QBI075 by the day, QGS200 by the month up to today) refuse it the same. NULL where they leave the
-- row's day open.
CREATE OR REPLACE FUNCTION insa_listed_day_refusal(gate text, old_row jsonb, new_row jsonb, day_column text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  today text := insa_today();
  given text[] := ARRAY(SELECT f FROM jsonb_object_keys(insa_approval_flags()) f
                         WHERE new_row ->> f = 'Y' AND COALESCE(old_row ->> f, 'N') <> 'Y');
  r jsonb;
BEGIN
  FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
    CONTINUE WHEN r IS NULL OR NOT r ->> day_column > today;
    RETURN format('[%s] 미래 일자의 근태는 %s 할수 없습니다.', r ->> day_column,
                  CASE WHEN gate IN ('open day', 'levels') THEN CASE WHEN cardinality(given) > 0 THEN '결재' ELSE '결재취소' END
                       WHEN new_row IS NULL THEN '삭제' ELSE '저장' END);
  END LOOP;
  IF gate = 'open day' AND new_row ->> day_column = today AND given && '{team_appr_yn,bon_appr_yn,aff_appr_yn}' THEN
    RETURN '당일 결재는 불가합니다. 결재 일자를 확인하세요.';
  END IF;
  RETURN NULL;
END
$$;

-- What the approval screens refuse of the final level (FINA_APPR_YN) of a row as it was and as it
-- comes (an insert: as it comes), as they say it: the day approvals (QBI050, QBI075; the
-- labourers' QGI105, QGI275) and the plan approvals (QBS150, QGS295) give and withdraw it for HR
-- (the group of the own post's HR flag, insa_session_approves) on a post of the final duty '14'
-- alone, where any other HR user moves HR's level (AFF_APPR_YN); given, it asks for the level below
-- it as every level does (insa_level_chain_refusal). Once given it stands with HR's level withdrawn
-- under it, and it is withdrawn whatever the levels below. NULL where the final level stays or the
-- screens move it so.
CREATE OR REPLACE FUNCTION insa_final_level_refusal(tbl text, old_row jsonb, new_row jsonb, day_column text,
                                                    person text, hr boolean, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  given boolean := COALESCE(new_row ->> 'fina_appr_yn' = 'Y', false);
  context text := format('(%s %s, %s)', new_row ->> person, new_row ->> day_column, what);
BEGIN
  IF new_row IS NULL OR given = COALESCE(old_row ->> 'fina_appr_yn' = 'Y', false) THEN
    RETURN NULL;
  END IF;
  IF hr AND NOT EXISTS (SELECT 1 FROM insa_session_posts() P WHERE NOT P.section AND P.duty = '14') THEN
    RETURN '최종 결재는 인사부서의 본부장만 ' || CASE WHEN given THEN '결재' ELSE '결재취소' END || ' 할수 있습니다.'
           || context;
  END IF;
  RETURN NULL;
END
$$;

-- The order in which the approval screens give a table's levels, one row a level that asks for
-- another on the row: the level, the one below it that must be given first, and the screen's words
-- where they are its own (else "[day] <below> 결재가 되어있지 않습니다."). The day attendance
-- (QBI050; the labourers' QGI105) gives the division's over the team's, the final over HR's; the
-- overtime approvals (QBI075; the labourers' QGI275) the division's over the team's (SECT_APPR_YN),
-- the final over HR's; the plan approvals (QBS150; the labourers' QGS295) the division's over the
-- team's, HR's and the final one over the division's. The team's and (but on the plans) HR's own
-- levels ask for none.
CREATE OR REPLACE FUNCTION insa_level_chains()
RETURNS TABLE (table_name text, level text, below text, words text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT t.table_name, c.level, c.below, c.words
    FROM (VALUES ('qb040ms', 'day'), ('qg100ms', 'day'), ('qb060ms', 'overtime'),
                 ('qg105ms', 'overtime'), ('qg106ms', 'overtime'), ('qb020ms', 'plan'),
                 ('qg115ms', 'plan')) t(table_name, kind)
    JOIN (VALUES ('day', 'bon_appr_yn', 'team_appr_yn', '팀장 결재가 이루어지지 않은 팀이 있습니다.'),
                 ('day', 'fina_appr_yn', 'aff_appr_yn', NULL),
                 ('overtime', 'bon_appr_yn', 'sect_appr_yn', NULL),
                 ('overtime', 'fina_appr_yn', 'aff_appr_yn', NULL),
                 ('plan', 'bon_appr_yn', 'team_appr_yn', NULL),
                 ('plan', 'aff_appr_yn', 'bon_appr_yn', NULL),
                 ('plan', 'fina_appr_yn', 'bon_appr_yn', NULL)) c(kind, level, below, words)
      ON c.kind = t.kind
$$;

-- What the approval screens refuse of a level given on a row (as it was and as it comes; an
-- insert: as it comes) whose level below it is not given on the row as it comes
-- (insa_level_chains), whoever gives it, HR too, as they say it. NULL where each level given has
-- its level below.
CREATE OR REPLACE FUNCTION insa_level_chain_refusal(tbl text, old_row jsonb, new_row jsonb, day_column text,
                                                    person text, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  c record;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  FOR c IN SELECT * FROM insa_level_chains() l
            WHERE l.table_name = tbl AND new_row ->> l.level = 'Y' AND COALESCE(old_row ->> l.level, 'N') <> 'Y'
              AND new_row ->> l.below IS DISTINCT FROM 'Y'
            ORDER BY array_position(ARRAY['team_appr_yn', 'sect_appr_yn', 'bon_appr_yn', 'aff_appr_yn'], l.below)
            LIMIT 1 LOOP
    RETURN COALESCE(c.words, format('[%s] %s 결재가 되어있지 않습니다.', new_row ->> day_column,
                                    CASE WHEN c.below IN ('team_appr_yn', 'sect_appr_yn') THEN '팀장'
                                         WHEN c.below = 'bon_appr_yn' THEN '본부장' ELSE '인사부서' END))
           || format('(%s %s, %s)', new_row ->> person, new_row ->> day_column, what);
  END LOOP;
  RETURN NULL;
END
$$;

-- The signed-in user as the guards judge every row of a statement: his program rights
-- (insa_rights_programs), whether he is of the HR group and, outside it, his posts as of today
-- (insa_posts_of); with_keeps, the tables he keeps whole too (insa_session_keeps). Read once per
-- statement (the client's command, which a server function's own statements share, of the
-- transaction and the login) and kept in a temporary table of the session that the functions'
-- owner makes and alone writes. A table of that name that the caller made is never read: the user
-- is read anew then, as where the owner may make no temporary table.
DROP FUNCTION IF EXISTS insa_session_state(text);
CREATE OR REPLACE FUNCTION insa_session_state(me text, with_keeps boolean DEFAULT false, OUT rights text[],
                                              OUT hr boolean, OUT post_codes text[], OUT post_duties text[],
                                              OUT post_sections boolean[], OUT keeps text[])
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  now_stamp text := pg_current_xact_id()::text || ' ' || statement_timestamp()::text || ' ' || session_user;
BEGIN
  -- The signed-in user alone: another's number reads nothing and keeps nothing, so that no caller
  -- judges a statement's rows by another user's rights or learns them.
  IF me IS DISTINCT FROM insa_session_emp_no() THEN
    RETURN;
  END IF;
  SELECT * INTO rights, hr, post_codes, post_duties, post_sections, keeps FROM insa_session_kept(me) k;
  IF rights IS NOT NULL THEN
    IF with_keeps AND keeps IS NULL THEN
      keeps := insa_rights_keep(rights, hr);
      UPDATE pg_temp.insa_statement_user c SET keeps = insa_session_state.keeps WHERE c.stamp = now_stamp;
    END IF;
    RETURN;
  END IF;
  rights := insa_rights_programs(me);
  hr := pg_has_role(session_user, insa_group_role('hr'), 'MEMBER');
  -- (An HR user's posts are asked for by no rule of a row: read when asked.)
  IF NOT hr THEN
    SELECT COALESCE(array_agg(p.r_code), '{}'), COALESCE(array_agg(p.duty), '{}'), COALESCE(array_agg(p.section), '{}')
      INTO post_codes, post_duties, post_sections FROM insa_posts_of(me, insa_today()) p;
  END IF;
  IF with_keeps THEN
    keeps := insa_rights_keep(rights, hr);
  END IF;
  IF NOT insa_own_note('insa_statement_user', true) THEN
    RETURN;
  END IF;
  DELETE FROM pg_temp.insa_statement_user;
  INSERT INTO pg_temp.insa_statement_user
    VALUES (me, now_stamp, rights, hr, post_codes, post_duties, post_sections, keeps);
END
$$;

DROP FUNCTION IF EXISTS insa_session_rights(text);

-- The approval flags of the people's rows with the level that gives and withdraws each
-- (insa_session_approves).
CREATE OR REPLACE FUNCTION insa_approval_flags() RETURNS jsonb
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT '{"team_appr_yn": "team", "sect_appr_yn": "team", "bon_appr_yn": "division",
           "part_appr_yn": "division", "aff_appr_yn": "hr", "fina_appr_yn": "hr"}'::jsonb
$$;

-- Which rows of a table of insa_row_writes the signed-in user's screens may update, by the rows of
-- the list of his programs that update it: NULL where one reaches every row (scope 'all', and
-- for a user of the HR group every scope: his posts cover every department and he approves every
-- level); else the table's person column, the user, the scopes of those rows ('dept', 'own',
-- 'own dept', 'self'), the levels they approve outside HR by where their screens place the employee (their
-- placements 'day', 'period', else either), and the department paths under which his posts reach people
-- (insa_session_post_paths) and approve each level (those of his posts' paths, their sections' and
-- the teams of the departments of a limited approver, insa_approval_users, over which
-- insa_session_approves approves it on any screen); no scope where none of his rows updates the table.
-- Read once per statement, for insa_session_updates.
CREATE OR REPLACE FUNCTION insa_session_update_scopes(t text) RETURNS jsonb
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  rights text[];
  hr boolean;
  flags jsonb := insa_approval_flags();
BEGIN
  IF me IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT u.rights, u.hr INTO rights, hr FROM insa_session_state(me) u;
  IF EXISTS (SELECT 1 FROM insa_row_writes() w
              WHERE w.table_name = t AND 'update' = ANY (w.writes) AND w.programs && rights
                AND (w.scope = 'all' OR hr)) THEN
    RETURN NULL;
  END IF;
  RETURN jsonb_build_object(
    'person', (SELECT min(w.person) FROM insa_row_writes() w WHERE w.table_name = t),
    'me', me,
    'scopes', COALESCE((SELECT jsonb_agg(DISTINCT w.scope) FROM insa_row_writes() w
                         WHERE w.table_name = t AND 'update' = ANY (w.writes) AND w.programs && rights
                           AND w.scope IN ('dept', 'own', 'own dept', 'self')), '[]'),
    'approvals', COALESCE((SELECT jsonb_agg(jsonb_build_object('placement', a.placement, 'levels', a.levels))
                             FROM (SELECT w.placement,
                                          array_agg(DISTINCT flags ->> c) AS levels
                                     FROM insa_row_writes() w CROSS JOIN LATERAL unnest(w.columns) c
                                    WHERE w.table_name = t AND 'update' = ANY (w.writes) AND w.programs && rights
                                      AND w.scope IN ('dept', 'own') AND flags ->> c IN ('team', 'division')
                                    GROUP BY 1) a), '[]'),
    'covers', insa_session_post_paths('covers'),
    'leads', insa_session_post_paths('leads'),
    'lists', insa_session_post_paths('lists'),
    'team', ARRAY(SELECT DISTINCT P.r_code FROM insa_session_posts() P WHERE insa_session_approves('team', P.r_code)),
    'division', ARRAY(SELECT DISTINCT x.path
                        FROM (SELECT left(P.r_code, 16) FROM insa_session_posts() P
                              UNION SELECT left(insa_dept_path(d, NULL), 20) FROM insa_approval_users() A, unnest(A.depts) d
                               WHERE A.restricted = me) x(path)
                       WHERE insa_session_approves('division', x.path)));
END
$$;

-- Whether the signed-in user's screens may update a row of a person (an employee, a labourer, a
-- department's code) on a day by the reach of insa_session_update_scopes: a row of his scope 'own'
-- whose posts lead the person (as insa_session_leads), of scope 'own dept' whose department list
-- holds him (as insa_session_leads 'lists'), one of scope 'dept' whose posts cover him
-- (as insa_session_covers, a department's rows as insa_session_covers_dept), or one that approves a
-- level he approves for the department where its screen places the person (insa_approval_paths).
-- The guards still judge every change whole; this is the row rule by which SELECT … FOR UPDATE and
-- FOR SHARE lock, and an UPDATE reaches, no row beyond these.
CREATE OR REPLACE FUNCTION insa_session_updates(scopes jsonb, who text, day text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  person text := scopes ->> 'person';
  on_day text := CASE WHEN day ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN day END;
  a record;
  paths text[];
  under text[];
BEGIN
  IF scopes IS NULL THEN
    RETURN true;
  END IF;
  IF who IS NULL OR jsonb_array_length(scopes -> 'scopes') = 0 THEN
    RETURN false;
  END IF;
  IF who = scopes ->> 'me' AND person <> 'dept_code' THEN
    RETURN true;
  END IF;
  paths := ARRAY[CASE WHEN person = 'dept_code' THEN insa_dept_path(who, on_day) ELSE insa_row_dept_path(who, on_day) END];
  IF scopes -> 'scopes' ? 'own' THEN
    under := ARRAY(SELECT jsonb_array_elements_text(scopes -> 'leads'));
    IF EXISTS (SELECT 1 FROM unnest(paths) x, unnest(under) p WHERE starts_with(x, p)) THEN
      RETURN true;
    END IF;
  END IF;
  IF scopes -> 'scopes' ? 'own dept' AND person <> 'dept_code' THEN
    under := ARRAY(SELECT jsonb_array_elements_text(scopes -> 'lists'));
    IF EXISTS (SELECT 1 FROM unnest(under) p WHERE starts_with(insa_listed_dept_path(who, on_day), p)) THEN
      RETURN true;
    END IF;
  END IF;
  IF scopes -> 'scopes' ? 'dept' THEN
    under := ARRAY(SELECT jsonb_array_elements_text(scopes -> 'covers'));
    IF person <> 'dept_code' THEN
      paths := paths || ARRAY(SELECT insa_lab_dept_paths(who, on_day));
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(paths) x, unnest(under) p WHERE starts_with(x, p)) THEN
      RETURN true;
    END IF;
  END IF;
  FOR a IN SELECT * FROM jsonb_to_recordset(scopes -> 'approvals') AS w(placement text, levels text[]) LOOP
    under := ARRAY(SELECT jsonb_array_elements_text(scopes -> l) FROM unnest(a.levels) l);
    IF cardinality(under) > 0
       AND EXISTS (SELECT 1 FROM unnest(insa_approval_paths(person, who, day, a.placement)) x, unnest(under) p
                    WHERE starts_with(x, p)) THEN
      RETURN true;
    END IF;
  END LOOP;
  RETURN false;
END
$$;

-- What the leave balance screen (QBI100) refuses of a month's rows ('YYYYMM') as it says it, for
-- the action ('생성', '저장', '삭제'): any before the pay period of the month before has ended (its
-- last day, insa_work_month_end, after today). NULL once it has.
CREATE OR REPLACE FUNCTION insa_balance_month_refusal(month text, action text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  today text := insa_today();
  prev_end text := insa_work_month_end(to_char(to_date(month, 'YYYYMM') - interval '1 month', 'YYYYMM'));
BEGIN
  IF prev_end > today THEN
    RETURN format('[%s] 전월급여종료일(%s) 전에는 휴무/휴가 자료를 %s 할수 없습니다.', today, prev_end, action);
  END IF;
  RETURN NULL;
END
$$;

-- What the pay closing (QDI200) refuses of a change of a pay run's closing flag (QD100MS
-- PAY_CLOSE_YN; the row as it was and as it comes) as the screen says it; NULL when the months keep
-- their order. A run closed while the month before has a run of its code left open (not closed and
-- with results), without results of its own, or, a regular run ('01'), before the month's
-- attendance and overtime closings; reopened once the month after is closed. The retroactive
-- months' runs (codes from '71') close and reopen with the retroactive run ('03') that paid them
-- (QD120MS), whose flag the screen sets first.
CREATE OR REPLACE FUNCTION insa_pay_run_order_refusal(old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  month text := COALESCE(new_row, old_row) ->> 'pay_ym';
  code text := COALESCE(new_row, old_row) ->> 'pay_code';
  flag text := new_row ->> 'pay_close_yn';
  first date;
  prev text;
  next text;
  name text;
BEGIN
  IF old_row IS NULL OR new_row IS NULL OR COALESCE(old_row ->> 'pay_close_yn' = 'Y', false) = COALESCE(flag = 'Y', false)
     OR month !~ '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
    RETURN NULL;
  END IF;
  first := to_date(month, 'YYYYMM');
  prev := to_char(first - interval '1 month', 'YYYYMM');
  next := to_char(first + interval '1 month', 'YYYYMM');
  name := COALESCE((SELECT MIN(C.DETAIL_NAME) FROM ZX010MS C WHERE C.HEAD = 'Q047' AND C.DETAIL = code), code);
  IF code >= '71' THEN
    IF NOT EXISTS (SELECT 1 FROM QD120MS R JOIN QD100MS H ON H.PAY_YM = R.PAY_YM AND H.PAY_CODE = '03'
                    WHERE R.RETR_PAY_YM = month AND R.RETR_PAY_TYPE = substr(code, 2, 1)
                      AND H.PAY_CLOSE_YN IS NOT DISTINCT FROM flag) THEN
      RETURN format('[%s] [%s] 마감은 그 달을 소급한 소급분 마감과 함께만 바뀝니다.', to_char(first, 'YYYY-MM'), name);
    END IF;
    RETURN NULL;
  END IF;
  IF flag IS DISTINCT FROM 'Y' THEN
    IF EXISTS (SELECT 1 FROM QD100MS WHERE PAY_YM = next AND PAY_CODE = code AND PAY_CLOSE_YN = 'Y') THEN
      RETURN format('[%s] 다음월의 [%s] 마감되었으므로, 당월 마감취소를 할수 없습니다.',
                    to_char(first + interval '1 month', 'YYYY-MM'), name);
    END IF;
    RETURN NULL;
  END IF;
  IF code = '01' AND NOT EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = month AND WORK_CLOS = '1') THEN
    RETURN format('[%s] 월근태 미마감 상태 이므로, [%s] 마감 할수 없습니다.', to_char(first, 'YYYY-MM'), name);
  END IF;
  IF code = '01' AND NOT EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = month AND OT_CLOS = '1') THEN
    RETURN format('[%s] 월OT 미마감 상태 이므로, [%s] 마감 할수 없습니다.', to_char(first, 'YYYY-MM'), name);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM QD100MS WHERE PAY_YM = prev AND PAY_CODE = code AND PAY_CLOSE_YN = 'Y')
     AND EXISTS (SELECT 1 FROM QD110MS WHERE PAY_YM = prev AND PAY_CODE = code AND PAY_RCAL_YN = 'N') THEN
    RETURN format(E'[%s] 전월 [%s] 마감되지 않았습니다.\r(전월 [%s] 먼저 마감하시기 바랍니다)',
                  to_char(first - interval '1 month', 'YYYY-MM'), name, name);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM QD110MS WHERE PAY_YM = month AND PAY_CODE = code AND PAY_RCAL_YN = 'N') THEN
    RETURN format('[%s] 의 [%s] 지급 자료가 존재하지 않습니다.', to_char(first, 'YYYY-MM'), name);
  END IF;
  RETURN NULL;
END
$$;

-- What the month closings refuse of a change of a month's closing flags (the staff's QB080MS, the
-- labourers' QG110MS; the row as it was and as it comes) as their screens say it; NULL when the
-- months keep their order. An attendance or overtime closing (QBI080, QGI115, QGI116) of a month
-- whose month before is not closed the same way: while that month has days (attendance) or
-- overtime of its own, or, with none, any before it; and of a month without days of its own in its
-- pay period or with days that HR has not approved (AFF_APPR_YN 'N'; the labourers' overtime
-- likewise, where the division approved it); a pay closing while the month before has a regular
-- pay run left open (QDI200: not closed and with results; the labourers' QGI120: pay rows not
-- closed), and the labourers' pay closing but over the month's pay rows (QG120MS), which it closes
-- first: set over rows all closed, taken back over rows all open. Any of them reopened once the
-- month after is closed the same way (its pay run for the pay closings).
CREATE OR REPLACE FUNCTION insa_closing_order_refusal(closings text, old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  month text := COALESCE(new_row, old_row) ->> 'clos_mont';
  first date := to_date(month, 'YYYYMM');
  prev text := to_char(first - interval '1 month', 'YYYYMM');
  next text := to_char(first + interval '1 month', 'YYYYMM');
  labour boolean := closings = 'qg110ms';
  shown text := to_char(first, 'YYYY-MM');
  shown_prev text := to_char(first - interval '1 month', 'YYYY-MM');
  shown_next text := to_char(first + interval '1 month', 'YYYY-MM');
  date_column text := CASE WHEN closings = 'qg110ms' THEN 'lab_date' ELSE 'work_date' END;
  flag text;
  what text;
  rows_table text;
  found_rows boolean;
  unapproved boolean;
BEGIN
  IF closings = 'qd100ms' THEN
    RETURN insa_pay_run_order_refusal(old_row, new_row);
  END IF;
  -- The staff's pay closing over the month's attendance and overtime closings alone, which stay
  -- while it stands.
  IF NOT labour AND new_row ->> 'paym_clos' = '1'
     AND (COALESCE(new_row ->> 'work_clos', '0') <> '1' OR COALESCE(new_row ->> 'ot_clos', '0') <> '1') THEN
    RETURN CASE WHEN old_row ->> 'paym_clos' IS DISTINCT FROM new_row ->> 'paym_clos'
                THEN format('[%s] %s 미마감 상태 이므로, [급여] 마감 할수 없습니다.', shown,
                            CASE WHEN COALESCE(new_row ->> 'work_clos', '0') <> '1' THEN '월근태' ELSE '월OT' END)
                ELSE format('[%s] 급여 마감이 완료되었으므로, %s 마감취소 할수 없습니다.', shown,
                            CASE WHEN old_row ->> 'work_clos' IS DISTINCT FROM new_row ->> 'work_clos'
                                 THEN '월근태' ELSE '월OT' END) END;
  END IF;
  FOREACH flag IN ARRAY ARRAY['work_clos', 'ot_clos', 'paym_clos'] LOOP
    what := CASE flag WHEN 'work_clos' THEN '월근태' ELSE '월OT' END;
    IF COALESCE(new_row ->> flag, '0') = '1' AND COALESCE(old_row ->> flag, '0') <> '1' THEN
      IF flag = 'paym_clos' AND labour THEN
        IF EXISTS (SELECT 1 FROM QG120MS WHERE OCCU_MONT = prev AND PAY_CLOSE_YN = 'N') THEN
          RETURN format(E'[%s] 전월급여가 마감되지 않았습니다.\r(전월 급여 먼저 마감하시기 바랍니다)', shown_prev);
        END IF;
        IF NOT EXISTS (SELECT 1 FROM QG120MS WHERE OCCU_MONT = month) THEN
          RETURN format('[%s] 의 급여 지급 자료가 존재하지 않습니다.', shown);
        END IF;
        IF EXISTS (SELECT 1 FROM QG120MS WHERE OCCU_MONT = month AND PAY_CLOSE_YN IS DISTINCT FROM 'Y') THEN
          RETURN format('[%s] 의 급여 지급 자료가 마감되지 않았으므로, 마감 할수 없습니다.', shown);
        END IF;
      ELSIF flag = 'paym_clos' THEN
        IF NOT EXISTS (SELECT 1 FROM QD100MS WHERE PAY_YM = prev AND PAY_CODE = '01' AND PAY_CLOSE_YN = 'Y')
           AND EXISTS (SELECT 1 FROM QD110MS WHERE PAY_YM = prev AND PAY_CODE = '01' AND PAY_RCAL_YN = 'N') THEN
          RETURN format(E'[%s] 전월 [급여] 마감되지 않았습니다.\r(전월 [급여] 먼저 마감하시기 바랍니다)', shown_prev);
        END IF;
      ELSE
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE CLOS_MONT = $1 AND %I = ''1'')', closings, flag)
          INTO found_rows USING prev;
        rows_table := CASE WHEN flag = 'work_clos' THEN CASE WHEN labour THEN 'qg100ms' ELSE 'qb040ms' END
                           ELSE CASE WHEN labour THEN 'qg106ms' ELSE 'qb060ms' END END;
        IF NOT found_rows THEN
          EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE %I > $1 AND %I <= $2)', rows_table, date_column,
                         date_column)
            INTO found_rows
            USING insa_work_month_end(to_char(first - interval '2 months', 'YYYYMM')), insa_work_month_end(prev);
          IF found_rows THEN
            RETURN format(E'[%s] 전월 %s가 마감되지 않았습니다.\r(전월 %s를 먼저 마감하시기 바랍니다)', shown_prev, what,
                          what);
          END IF;
          EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE %I <= $1)', rows_table, date_column)
            INTO found_rows USING insa_work_month_end(to_char(first - interval '2 months', 'YYYYMM'));
          IF found_rows THEN
            RETURN format('[%s] 당월 %s 마감을 할수 없습니다.', shown, what);
          END IF;
        END IF;
        -- The month's own rows: its attendance, and the labourers' overtime too.
        CONTINUE WHEN flag = 'ot_clos' AND NOT labour;
        EXECUTE format('SELECT bool_or(true), bool_or(AFF_APPR_YN = ''N''%s) FROM %I WHERE %I > $1 AND %I <= $2',
                       CASE WHEN flag = 'ot_clos' THEN ' AND BON_APPR_YN = ''Y''' ELSE '' END, rows_table, date_column,
                       date_column)
          INTO found_rows, unapproved USING insa_work_month_end(prev), insa_work_month_end(month);
        IF found_rows IS NULL THEN
          RETURN format('[%s] %s 자료가 존재하지 않습니다.', shown, CASE flag WHEN 'work_clos' THEN '근태' ELSE 'OT' END);
        END IF;
        IF unapproved THEN
          RETURN format('[%s] 미결재 %s 자료가 존재합니다.', shown, CASE flag WHEN 'work_clos' THEN '근태' ELSE 'OT' END);
        END IF;
      END IF;
    ELSIF COALESCE(old_row ->> flag, '0') = '1' AND COALESCE(new_row ->> flag, '0') <> '1' THEN
      IF flag = 'paym_clos' AND labour THEN
        IF EXISTS (SELECT 1 FROM QG120MS WHERE OCCU_MONT = next AND PAY_CLOSE_YN = 'Y') THEN
          RETURN format(E'[%s] 다음월의 급여가 마감되었습니다.\r당월 마감취소를 할수 없습니다.', shown_next);
        END IF;
        IF EXISTS (SELECT 1 FROM QG120MS WHERE OCCU_MONT = month AND PAY_CLOSE_YN IS DISTINCT FROM 'N') THEN
          RETURN format('[%s] 의 급여 지급 자료가 마감되었으므로, 마감취소 할수 없습니다.', shown);
        END IF;
      ELSIF flag = 'paym_clos' THEN
        IF EXISTS (SELECT 1 FROM QD100MS WHERE PAY_YM = next AND PAY_CODE = '01' AND PAY_CLOSE_YN = 'Y') THEN
          RETURN format('[%s] 다음월의 [급여] 마감되었으므로, 당월 마감취소를 할수 없습니다.', shown_next);
        END IF;
      ELSE
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE CLOS_MONT = $1 AND %I = ''1'')', closings, flag)
          INTO found_rows USING next;
        IF found_rows THEN
          RETURN format('[%s] 다음월의 %s가 마감되었으므로, 당월 %s 마감취소를 할수 없습니다.', shown_next, what, what);
        END IF;
      END IF;
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

-- Takes the locks of what a gate judges across transactions (insa_judge_alone) before the gate
-- reads, of the row as it was and as it comes: 'unsettled' a part-timer's periods (whether one
-- overlaps another, whether a work day lies in one) and then the settlement of each pay day they
-- belong to, which the settlement takes from its start (insa_lock_run); 'meal request' and 'meal
-- tickets' the request, whose counts the tickets follow and which stays while it has tickets;
-- 'plan day' of the personal plans a day given (added, or its kind, day or person changed) the
-- regular leave '33' or a rest day ('21', '22', '23'), which insa_plan_save_refusal counts among the
-- person's days: the person's plans, the lock the weekly rest takes (insa_plan_week_rest).
CREATE OR REPLACE FUNCTION insa_gate_locks(gate text, tbl text, old_row jsonb, new_row jsonb) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  k text;
  rows jsonb[] := array_remove(ARRAY[old_row, new_row], NULL);
BEGIN
  IF gate IN ('meal request', 'meal tickets') THEN
    FOR k IN SELECT DISTINCT r ->> 'food_no' FROM unnest(rows) r ORDER BY 1 LOOP
      PERFORM insa_judge_alone('meal request', k);
    END LOOP;
  ELSIF gate = 'plan day' THEN
    IF tbl = 'qb020ms' AND new_row ->> 'work_kind' IN ('21', '22', '23', '33')
       AND (old_row IS NULL OR (old_row ->> 'work_kind', old_row ->> 'plan_date', old_row ->> 'emp_no')
                               IS DISTINCT FROM (new_row ->> 'work_kind', new_row ->> 'plan_date', new_row ->> 'emp_no')) THEN
      PERFORM insa_judge_alone('plan week', tbl || ' ' || (new_row ->> 'emp_no'));
    END IF;
  ELSIF gate = 'unsettled' THEN
    FOR k IN SELECT DISTINCT r ->> 'part_no' FROM unnest(rows) r ORDER BY 1 LOOP
      PERFORM insa_judge_alone('part-time periods', k);
    END LOOP;
    -- (Read after the periods' locks: the periods as they stand.)
    FOR k IN SELECT DISTINCT x.day FROM (SELECT r ->> 'pay_date' AS day FROM unnest(rows) r WHERE tbl = 'qk020ms'
                                         UNION ALL
                                         SELECT P.PAY_DATE FROM unnest(rows) r
                                           JOIN QK020MS P ON P.PART_NO = r ->> 'part_no'
                                                         AND r ->> 'work_date' BETWEEN P.WORK_FROM_DATE AND P.WORK_TO_DATE
                                          WHERE tbl = 'qk021dt') x
              WHERE x.day IS NOT NULL ORDER BY 1 LOOP
      PERFORM insa_judge_alone('part-time pay', k);
    END LOOP;
  END IF;
END
$$;
REVOKE ALL ON FUNCTION insa_gate_locks(text, text, jsonb, jsonb) FROM PUBLIC;

-- The guard of the tables of insa_row_writes: one decision per row change, refused unless one row
-- of the list, of a program of the user's rights, allows it whole - its statement, every column
-- whose value it changes (a column set to NULL changed like any; an insert's columns those it
-- gives, but for a flag given open: an approval 'N', a closing '0' or 'N'), its people on the row
-- before and after the change (a change of the day or the person is a removal and an insert), its
-- gate, and an approval it gives or withdraws on a level he approves for the department where that
-- screen places the employee (insa_approval_paths; an approval is no change of the row's other
-- flags or content). Then, of every user's change, what the screens refuse whoever writes: a
-- closed month, a day before the employee's hiring, and a row that carries an approval changed or
-- removed but as the table's "approved" allows. The remark goes along with a row that carries an
-- approval (the day approval notes it on the day's plan). An update that changes no value passes
-- for a user who holds one of the table's programs; a day column (or a plan's plan month or
-- substitute day, or another day or month column the table's checks keep) outside its one format
-- (insa_day_format_ok) never does. An HR user goes by the
-- same list; his posts cover every department and he approves every level (insa_session_covers,
-- insa_session_approves). Every role
-- that is no user's passes, and so does a server function that runs as the tables' owner (the
-- trigger's condition, insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_dept_rows_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text;
  what text := upper(TG_TABLE_NAME);
  row_day_column text;
  row_person text;
  row_closing text;
  row_hired boolean;
  row_approved text;
  s record;
  old_row jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
  new_row jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
  flag_levels constant jsonb := insa_approval_flags();
  opened_flags constant text[] := '{team_appr_yn,sect_appr_yn,part_appr_yn,aff_appr_yn}';
  opened jsonb;
  level_names constant jsonb := '{"team": "팀장 결재", "division": "본부장 결재", "hr": "인사 결재"}';
  audit constant text[] := '{u_emp_no,u_date,u_ip,input_emp_no,input_date}';
  list jsonb;
  day_col text;
  programs text[];
  rights text[];
  written text[];
  content text[];
  moved boolean;
  approval boolean;
  allowed boolean := false;
  reached int := 0;
  refusal text;
  refused_by text[];
  r jsonb;
  c text;
  day text;
  paths text[];
  since text;
  covered boolean;
  carried boolean;
  part_alone boolean;
  gated text;
  flag record;
  hr boolean;
  team_yn text;
  month text;
  level_screens text[];
  kind_changed boolean;
BEGIN
  -- The user: his number, his rights and whether he is of the HR group (his posts cover every
  -- department, he approves every level), as the statement's first row read and kept him
  -- (insa_session_state; read here rather than through insa_session_kept, since every row asks).
  -- Where nothing is kept he is read now; every role that is no user's passes.
  IF insa_own_note('insa_statement_user') THEN
    SELECT c.emp, c.rights, c.hr INTO me, rights, hr FROM pg_temp.insa_statement_user c
     WHERE c.stamp = pg_current_xact_id()::text || ' ' || statement_timestamp()::text || ' ' || session_user;
  END IF;
  IF me IS NULL THEN
    me := insa_session_emp_no();
    IF me IS NULL THEN
      RETURN COALESCE(NEW, OLD);
    END IF;
    SELECT u.rights, u.hr INTO rights, hr FROM insa_session_state(me) u;
  END IF;
  -- A new row's levels that every screen opens on it ('N': the team's, the part's and HR's, which
  -- the approvals and the closings look for as 'N'; the tables keep no default) are open on a
  -- user's insert that leaves them empty, as the screens write them. The division's and the final
  -- level some screens leave empty (the labourers' day generations and entries): read as open.
  IF TG_OP = 'INSERT' THEN
    SELECT jsonb_object_agg(f, 'N') INTO opened FROM unnest(opened_flags) f WHERE new_row -> f = 'null'::jsonb;
    IF opened IS NOT NULL THEN
      NEW := jsonb_populate_record(NEW, opened);
      new_row := new_row || opened;
    END IF;
  END IF;
  -- The table's day column, its programs and its rows of the list: the guard's arguments
  -- (insa_write_guards), else the list itself.
  IF TG_NARGS = 3 THEN
    day_col := NULLIF(TG_ARGV[0], '');
    programs := TG_ARGV[1]::text[];
  ELSE
    SELECT min(w.day_column), jsonb_agg(to_jsonb(w)) INTO day_col, list FROM insa_row_writes() w
     WHERE w.table_name = TG_TABLE_NAME;
    programs := ARRAY(SELECT DISTINCT p FROM jsonb_to_recordset(list) AS w(programs text[]) CROSS JOIN LATERAL unnest(w.programs) p
                       ORDER BY p);
  END IF;
  -- The row's day and, of a plan, its plan month and substitute day, each written in its format,
  -- and so every other day or month column that the table's checks keep in the format its name
  -- gives (a check CK_<table>_<column> of a column named ..._DATE 'YYYY-MM-DD', ..._MONT or ..._YM
  -- 'YYYYMM'; a check of another format - the cards' days without hyphens, the schooling's months
  -- with '000000' - its own trigger refuses after the guards).
  FOREACH c IN ARRAY ARRAY[day_col, 'plan_mont', 'repl_date']
                     || ARRAY(SELECT a.attname::text
                                FROM pg_constraint k
                                JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
                               WHERE k.conrelid = TG_RELID AND k.contype = 'c' AND a.attname ~ '_(date|mont|ym)$'
                                 AND k.conname = 'ck_' || lower(TG_TABLE_NAME) || '_' || a.attname
                                 AND strpos(pg_get_constraintdef(k.oid),
                                            CASE WHEN a.attname ~ '_(mont|ym)$' THEN '''^[0-9]{4}(0[1-9]|1[0-2])$'''
                                                 ELSE '''^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$''' END) > 0) LOOP
    IF c IS NOT NULL AND new_row IS NOT NULL AND (old_row IS NULL OR old_row -> c IS DISTINCT FROM new_row -> c)
       AND NOT insa_day_format_ok(c, new_row ->> c) THEN
      RAISE EXCEPTION 'ORA-20985: 날짜 형식이 올바르지 않습니다(%.%: ''%'', %만 저장됩니다)', what, upper(c), new_row ->> c,
        CASE WHEN c LIKE '%\_mont' OR c LIKE '%\_ym' THEN 'YYYYMM' ELSE 'YYYY-MM-DD' END;
    END IF;
  END LOOP;
  -- An update that changes nothing is judged like one that does: a user neither stamps nor locks a
  -- row he may not write.
  IF TG_NARGS = 3 THEN
    list := TG_ARGV[2]::jsonb;
  END IF;
  -- The table's columns as the list gives them, the same in each of its rows.
  row_day_column := list -> 0 ->> 'day_column';
  row_person := list -> 0 ->> 'person';
  row_closing := list -> 0 ->> 'closing';
  row_hired := (list -> 0 ->> 'hired')::boolean;
  row_approved := list -> 0 ->> 'approved';

  -- The columns the change writes beside the audit: on an update those whose value changes, on an
  -- insert those it gives. Of them its content: all but the approval flags and the plan's remark
  -- (QB020MS's, which the day approval writes on an approved plan), and on an insert but the day and
  -- the person. A mere approval: every column it writes an approval flag
  -- given or withdrawn (its level decides whose rows, below); a flag set from open to NULL, or the
  -- audit columns alone, are a change of the row like any. And the flags written as neither Y nor
  -- N. (One reading of the row for all four.)
  SELECT COALESCE(array_agg(n.key), '{}'),
         COALESCE(array_agg(n.key) FILTER (WHERE NOT flag_levels ? n.key
                                            AND (n.key <> 'work_rem' OR TG_TABLE_NAME <> 'qb020ms')
                                            AND (TG_OP = 'UPDATE' OR (n.key IS DISTINCT FROM row_day_column
                                                                       AND n.key IS DISTINCT FROM row_person))),
                  '{}'),
         TG_OP = 'UPDATE' AND count(*) > 0
           AND NOT bool_or(NOT flag_levels ? n.key
                           OR COALESCE(old_row ->> n.key = 'Y', false) = COALESCE(new_row ->> n.key = 'Y', false)),
         string_agg(upper(n.key), ', ') FILTER (WHERE flag_levels ? n.key AND COALESCE(new_row ->> n.key NOT IN ('Y', 'N'), true))
    INTO written, content, approval, c
    FROM jsonb_each(new_row) n
   WHERE n.key <> ALL (audit)
     AND CASE WHEN TG_OP = 'UPDATE' THEN n.value IS DISTINCT FROM old_row -> n.key ELSE n.value <> 'null'::jsonb END;
  moved := TG_OP = 'UPDATE'
    AND (COALESCE(row_day_column = ANY (written), false) OR COALESCE(row_person = ANY (written), false));
  IF c IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: 결재 구분은 Y 또는 N으로만 저장됩니다(%, %)', c, what;
  END IF;
  -- A row that carries an approval, changed or removed: HR's screens change and remove a row that
  -- the team or the division approved, not one that HR approved. The overtime application's
  -- screen (its gate 'applied hours') still changes and removes an application of a day planned
  -- as a working day that carries the part approval alone, and the plan screen (gate 'plan day')
  -- still removes it with the day's plan; every other screen refuses it.
  carried := old_row IS NOT NULL AND (TG_OP = 'DELETE' OR moved OR cardinality(content) > 0)
    AND EXISTS (SELECT 1 FROM jsonb_each_text(flag_levels) f
                 WHERE old_row ->> f.key = 'Y' AND (f.value = 'hr' OR NOT hr));
  part_alone := carried AND row_approved = 'application' AND NOT moved
    AND NOT EXISTS (SELECT 1 FROM jsonb_object_keys(flag_levels) f WHERE f <> 'part_appr_yn' AND old_row ->> f = 'Y')
    AND EXISTS (SELECT 1 FROM QB020MS P WHERE P.EMP_NO = old_row ->> row_person
                   AND P.PLAN_DATE = old_row ->> row_day_column AND P.WORK_KIND = '01');

  -- The months whose closings the checks below read of the row as it was and as it comes (its day's
  -- of the closed-month list, of the gates that read a closing, a plan's month too), before they
  -- read: held shared against their closing, which holds its month alone (the closings' own rows,
  -- and their runs, insa_lock_run), so that a closing waits for the open changes of its month and
  -- a change after it finds the month closed. Taken first, in the months' order.
  IF row_closing IS NOT NULL OR TG_TABLE_NAME IN ('qb080ms', 'qg110ms')
     OR EXISTS (SELECT 1 FROM jsonb_array_elements(list) w
                 WHERE w ->> 'gate' IN ('plan day', 'open month', 'entry day', 'generated entry day', 'balance month')) THEN
    FOR month IN SELECT DISTINCT x.m FROM unnest(ARRAY[old_row, new_row]) v(one)
                        CROSS JOIN LATERAL unnest(ARRAY[insa_work_month(v.one ->> row_day_column), v.one ->> 'plan_mont']) x(m)
                  WHERE x.m IS NOT NULL ORDER BY 1 LOOP
      PERFORM insa_lock_month(month, TG_TABLE_NAME NOT IN ('qb080ms', 'qg110ms'));
    END LOOP;
  END IF;

  -- The one row of the list that allows the change whole. Of the rows that do not, the refusal of
  -- the one that allowed most of it is told.
  <<screens>>
  FOR s IN SELECT * FROM jsonb_to_recordset(list)
                  AS w(programs text[], writes text[], columns text[], scope text, gate text, placement text)
            WHERE w.programs && rights LOOP
    IF NOT (CASE WHEN moved THEN ARRAY['insert', 'delete'] ELSE ARRAY[lower(TG_OP)] END <@ s.writes) THEN
      IF reached < 1 THEN
        reached := 1;
        refusal := format('ORA-20981: %s 화면에서는 %s 자료를 %s 수 없습니다', chr(1), what,
                          CASE WHEN TG_OP = 'INSERT' THEN '추가할' WHEN TG_OP = 'DELETE' THEN '삭제할'
                               WHEN moved THEN '다른 날짜나 사람으로 옮길' ELSE '수정할' END);
        refused_by := s.programs;
      END IF;
      CONTINUE;
    END IF;
    -- (The columns beside the row's own, its day and its person: read out only where there are some.)
    IF s.columns IS NOT NULL AND NOT written <@ (s.columns || ARRAY[row_day_column, row_person]) THEN
      SELECT string_agg(upper(w), ', ' ORDER BY w) INTO c FROM unnest(written) w
       WHERE w <> ALL (s.columns) AND w IS DISTINCT FROM row_day_column AND w IS DISTINCT FROM row_person
         AND NOT (TG_OP = 'INSERT' AND ((flag_levels ? w AND new_row ->> w = 'N')
                                        OR (w LIKE '%\_clos' AND new_row ->> w = '0')
                                        OR (w LIKE '%\_close\_yn' AND new_row ->> w = 'N')));
      IF c IS NOT NULL THEN
        IF reached < 2 THEN
          reached := 2;
          refusal := format('ORA-20981: %s 화면에서는 %s의 %s 항목을 저장할 수 없습니다', chr(1), what, c);
          refused_by := s.programs;
        END IF;
        CONTINUE;
      END IF;
    END IF;
    -- Whose rows: of every row the change adds, changes or removes, not of a mere approval (its
    -- level decides it, below).
    covered := s.scope <> 'hr' OR hr;
    IF NOT covered THEN
      IF reached < 3 THEN
        reached := 3;
        refusal := format('ORA-20981: %s 화면의 이 작업은 인사 담당자만 저장할 수 있습니다(%s)', chr(1), what);
        refused_by := s.programs;
      END IF;
      CONTINUE;
    END IF;
    IF NOT approval AND s.scope NOT IN ('all', 'hr') THEN
      FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
        CONTINUE WHEN r IS NULL;
        day := r ->> row_day_column;
        day := CASE WHEN day ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN day END;
        covered := CASE WHEN row_person IS NULL THEN false
                        WHEN s.scope = 'own' THEN insa_session_leads(r ->> row_person, day)
                        WHEN s.scope = 'own dept' THEN insa_session_leads(r ->> row_person, day, 'lists')
                        WHEN s.scope = 'self' THEN hr OR r ->> row_person = me
                        WHEN row_person = 'dept_code' THEN insa_session_covers_dept(r ->> row_person, day)
                        ELSE insa_session_covers(r ->> row_person, day) END;
        EXIT WHEN NOT covered;
      END LOOP;
    END IF;
    IF NOT covered THEN
      IF reached < 3 THEN
        reached := 3;
        -- A row of another than the user is not named to a user whose screen reads his own alone:
        -- a statement without a condition reaches rows his read rule hides.
        refusal := format('ORA-20981: %s%s 화면 권한이 미치는 %s 아닙니다(%s)',
                          CASE WHEN s.scope = 'self' THEN '' ELSE (r ->> row_person) || '은(는) ' END, chr(1),
                          CASE WHEN row_person = 'dept_code' THEN '부서가' WHEN s.scope = 'own' THEN '본인이나 소속 사원이'
                               WHEN s.scope = 'self' THEN '본인이'
                               ELSE '부서의 사원이' END, what);
        refused_by := s.programs;
      END IF;
      CONTINUE;
    END IF;
    -- A common code of a head (or code) the screen does not keep is none of its rows: another
    -- writer's refusal of the code is told before it.
    IF s.gate = 'code head' AND insa_code_kept_refusal(s.programs, old_row, new_row, what) IS NOT NULL THEN
      IF reached < 3 THEN
        reached := 3;
        refusal := 'ORA-20985: ' || insa_code_kept_refusal(s.programs, old_row, new_row, what);
        refused_by := s.programs;
      END IF;
      CONTINUE;
    END IF;
    -- The screens' gates.
    IF starts_with(s.gate, 'listed') OR (s.gate = 'applied hours' AND TG_TABLE_NAME = 'qb060ms') THEN
      gated := COALESCE(insa_ot_listed_refusal(s.gate, old_row), insa_ot_listed_refusal(s.gate, new_row));
      IF gated IS NOT NULL THEN
        reached := 4;
        refusal := 'ORA-20985: ' || gated;
        refused_by := s.programs;
        CONTINUE;
      END IF;
    END IF;
    IF starts_with(s.gate, 'unapproved') AND old_row IS NOT NULL AND (TG_OP = 'DELETE' OR moved OR cardinality(content) > 0)
       AND (old_row ->> 'aff_appr_yn' = 'Y' OR old_row ->> 'fina_appr_yn' = 'Y') THEN
      reached := 4;
      refusal := format('ORA-20985: 인사 승인된 연장근로는 %s 화면에서 수정하거나 삭제할 수 없습니다(%s %s, %s)',
                        chr(1), old_row ->> row_person, old_row ->> row_day_column, what);
      refused_by := s.programs;
      CONTINUE;
    END IF;
    -- A screen whose changes are HR's or a manager's: a post of a manager's duty; one that keeps
    -- some from a manager, in HR or not.
    IF s.gate = 'manager' AND NOT hr AND NOT insa_session_manager() THEN
      reached := 4;
      refusal := format('ORA-20981: %s 화면의 이 작업은 인사 담당자나 부서장만 저장할 수 있습니다(%s)', chr(1), what);
      refused_by := s.programs;
      CONTINUE;
    END IF;
    IF s.gate = 'no manager' AND insa_session_manager() THEN
      reached := 4;
      refusal := format('ORA-20981: %s 화면의 이 작업은 부서장이 아닌 인사 담당자만 저장할 수 있습니다(%s)', chr(1),
                        what);
      refused_by := s.programs;
      CONTINUE;
    END IF;
    -- (The filing judges its year under the lock the settlements' saves take, insa_retirement_write_refusal.)
    IF s.gate = 'filing' THEN
      PERFORM insa_judge_alone('retirement filing', '');
    END IF;
    -- The screens' gates on the row: the day approval's open day, then no level withdrawn under a
    -- higher one (and none below HR's given on a row HR approved); the open month; the closings'
    -- order; the retirement settlements' closing.
    gated := CASE WHEN s.gate = 'open day' AND NOT hr THEN insa_day_approval_refusal(new_row ->> row_day_column,
               CASE WHEN EXISTS (SELECT 1 FROM jsonb_object_keys(flag_levels) f
                                  WHERE new_row ->> f = 'Y' AND COALESCE(old_row ->> f, 'N') <> 'Y')
                    THEN '결재' ELSE '결재취소' END) END;
    IF gated IS NULL AND s.gate IN ('higher', 'team month', 'open day', 'levels') AND old_row IS NOT NULL AND new_row IS NOT NULL
       AND EXISTS (SELECT 1 FROM jsonb_each_text(flag_levels) w, jsonb_each_text(flag_levels) h
                    WHERE old_row ->> w.key = 'Y' AND COALESCE(new_row ->> w.key, 'N') <> 'Y' AND old_row ->> h.key = 'Y'
                      AND (w.value, h.value) IN (('team', 'division'), ('team', 'hr'), ('division', 'hr'))
                      -- (The application's part approval, PART_APPR_YN, is its own and no level above the team's.)
                      AND h.key <> 'part_appr_yn') THEN
      gated := format('[%s] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다(%s, %s)', old_row ->> row_day_column,
                      old_row ->> row_person, what);
    ELSIF gated IS NULL AND s.gate = 'levels' AND old_row IS NOT NULL AND new_row IS NOT NULL
          AND (old_row ->> 'aff_appr_yn' = 'Y' OR old_row ->> 'fina_appr_yn' = 'Y')
          AND EXISTS (SELECT 1 FROM jsonb_each_text(flag_levels) w
                       WHERE w.value <> 'hr' AND new_row ->> w.key = 'Y' AND COALESCE(old_row ->> w.key, 'N') <> 'Y') THEN
      gated := format('[%s] 이미 인사부서 결재가 완료 되었습니다(%s, %s)', old_row ->> row_day_column,
                      old_row ->> row_person, what);
    ELSIF s.gate = 'open settlement' AND old_row ->> 'rcal_close_yn' = 'Y' THEN
      gated := format('퇴직정산이 마감되었으므로 %s의 %s 퇴직정산 자료는 바꾸거나 지울 수 없습니다(%s)',
                      old_row ->> 'emp_no', old_row ->> 'rcal_ret_date', what);
    ELSIF s.gate = 'open settlement' AND new_row ->> 'rcal_close_yn' = 'Y' THEN
      gated := format('퇴직정산의 마감은 %s의 파일생성과 그 취소에서만 바뀝니다(%s %s, %s)',
                      insa_program_names(ARRAY['QEI080']), new_row ->> 'emp_no', new_row ->> 'rcal_ret_date', what);
    ELSIF s.gate = 'open settlement' THEN
      gated := COALESCE(insa_retirement_write_refusal(NOT s.programs && '{QEI010,QEI040}'::text[], TG_OP, old_row,
                                                      new_row, what),
                        insa_retirement_row_refusal(s.programs && '{QEI010,QEI040}'::text[], old_row, new_row, what));
    ELSIF s.gate = 'filing' AND (COALESCE(new_row ->> 'rcal_close_yn', '') NOT IN ('Y', 'N')
                                 OR (new_row ->> 'rcal_close_yn' = 'Y' AND new_row ->> 'rcal_calc_yn' IS DISTINCT FROM 'Y')) THEN
      gated := format('퇴직정산의 마감은 계산된 정산에만 Y로, 그 취소는 N으로 저장됩니다(%s %s, %s)',
                      new_row ->> 'emp_no', new_row ->> 'rcal_ret_date', what);
    ELSIF s.gate = 'whole days' AND new_row IS NOT NULL
          AND COALESCE((new_row ->> 'add_holi_day')::numeric <> trunc((new_row ->> 'add_holi_day')::numeric)
                        OR (new_row ->> 'add_holi_day')::numeric < 0, true) THEN
      gated := format('추가휴업일을 제대로 입력하세요.(%s %s, %s)', new_row ->> 'emp_no', new_row ->> 'work_mont', what);
    ELSIF s.gate = 'plan day' THEN
      PERFORM insa_gate_locks(s.gate, TG_TABLE_NAME, old_row, new_row);
      gated := insa_plan_day_refusal(TG_TABLE_NAME, old_row, new_row, row_day_column, row_person, hr, what);
    ELSIF s.gate = 'plan remark' THEN
      gated := COALESCE(insa_listed_day_refusal(s.gate, old_row, new_row, row_day_column),
                        insa_plan_remark_refusal(old_row, new_row, hr, what));
    ELSIF s.gate IN ('open month', 'entry day', 'generated entry day', 'balance month') THEN
      FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
        CONTINUE WHEN r IS NULL;
        -- A labourer's clock-in rows go by the labourers' closing.
        gated := insa_closed_month_refusal(
          CASE WHEN EXISTS (SELECT 1 FROM QG010MS L WHERE L.LAB_NO = r ->> row_person)
                    AND NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = r ->> row_person)
               THEN 'qg110ms.work_clos' ELSE 'qb080ms.work_clos' END, r ->> row_day_column, what);
        EXIT WHEN gated IS NOT NULL;
      END LOOP;
    END IF;
    -- The day entry's days as the day approval's; the balances' month once the month before is paid
    -- over, the pay run's while its run is open; the closings' months in their order.
    IF gated IS NULL AND s.gate IN ('entry day', 'generated entry day') AND NOT hr THEN
      FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
        CONTINUE WHEN r IS NULL;
        gated := insa_day_approval_refusal(r ->> row_day_column, CASE WHEN TG_OP = 'DELETE' THEN '삭제' ELSE '저장' END);
        EXIT WHEN gated IS NOT NULL;
      END LOOP;
    END IF;
    IF gated IS NULL AND s.gate IN ('balance month', 'pay run') THEN
      FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
        CONTINUE WHEN r IS NULL;
        gated := CASE s.gate WHEN 'pay run' THEN insa_balance_run_refusal(r ->> row_day_column)
                 ELSE insa_balance_month_refusal(r ->> row_day_column,
                                                 CASE TG_OP WHEN 'INSERT' THEN '생성' WHEN 'DELETE' THEN '삭제' ELSE '저장' END) END;
        EXIT WHEN gated IS NOT NULL;
      END LOOP;
    END IF;
    -- The approval screens' periods: no team or division level moved there once HR approved in it.
    IF gated IS NULL AND s.gate = 'levels' THEN
      gated := insa_level_period_refusal(TG_TABLE_NAME, s.programs, old_row, new_row, row_day_column, row_person, hr,
                                         what);
    END IF;
    -- The staff's approvals withdraw a level from a department's people at once: not while a level
    -- above stands on a row of theirs in the screen's period.
    IF gated IS NULL AND s.gate IN ('higher', 'team month', 'open day', 'levels') THEN
      gated := insa_level_scope_refusal(TG_TABLE_NAME, s.programs, old_row, new_row, row_day_column, row_person, what);
    END IF;
    -- The team leader's month approval outside HR: the team's whole period, none once the section has one.
    IF gated IS NULL AND s.gate = 'team month' AND NOT hr THEN
      gated := insa_team_month_refusal(old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate = 'pay run' THEN
      gated := insa_balance_paid_refusal(old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('in order', 'month order') THEN
      gated := insa_closing_order_refusal(TG_TABLE_NAME, old_row, new_row);
    END IF;
    IF gated IS NULL AND s.gate IN ('salon', 'employees', 'labourers', 'contractors', 'own member', 'own photo',
                                    'open month') THEN
      gated := COALESCE(insa_row_kind_refusal(s.gate, old_row, what), insa_row_kind_refusal(s.gate, new_row, what));
    END IF;
    IF gated IS NULL AND s.gate IN ('labourers', 'contractors') AND TG_TABLE_NAME = 'ba040ms' THEN
      gated := insa_member_row_refusal(s.gate, old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate = 'welfare rest' THEN
      gated := insa_welfare_rest_refusal(old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('unissued', 'issue') THEN
      gated := insa_cert_issue_refusal(s.gate, old_row, new_row, written, me, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('meal card', 'facility counts', 'coupon base', 'club', 'fixture', 'fixture issue',
                                    'door slot', 'institution') THEN
      gated := insa_welfare_register_refusal(s.gate, old_row, new_row, written, what);
    END IF;
    IF gated IS NULL AND s.gate = 'labourer certificate' THEN
      gated := insa_labour_cert_refusal(old_row, new_row, me, what);
    END IF;
    IF gated IS NULL AND starts_with(s.gate, 'generated') THEN
      gated := COALESCE(insa_generated_row_refusal(TG_TABLE_NAME, s.programs, new_row, what),
                        insa_generation_day_refusal(TG_TABLE_NAME, s.programs, new_row, hr, what));
    END IF;
    -- The days the day entry and the day approval list, and the overtime approvals that stop at
    -- today, whoever writes.
    IF gated IS NULL AND (s.gate IN ('entry day', 'generated entry day', 'open day')
                          OR (s.gate = 'levels' AND s.programs && '{QBI075,QGS200}')) THEN
      gated := insa_listed_day_refusal(s.gate, old_row, new_row, row_day_column);
    END IF;
    -- The final level as the approval screens give and withdraw it, each level given over the one below.
    IF gated IS NULL AND TG_OP <> 'DELETE' THEN
      gated := COALESCE(insa_final_level_refusal(TG_TABLE_NAME, old_row, new_row, row_day_column, row_person, hr, what),
                        insa_level_chain_refusal(TG_TABLE_NAME, old_row, new_row, row_day_column, row_person, what));
    END IF;
    IF gated IS NULL AND s.gate IN ('unconfirmed', 'confirm', 'history', 'history end', 'master input', 'master post') THEN
      gated := insa_order_refusal(s.gate, old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate = 'chart department'
       AND NOT EXISTS (SELECT 1 FROM QA160MS D WHERE D.AFF_DEPT_CODE = new_row ->> 'emp_acc_dept_code') THEN
      gated := format('회계부서를 제대로 입력하세요.(%s: EMP_ACC_DEPT_CODE %s, %s)', new_row ->> 'emp_no',
                      COALESCE(new_row ->> 'emp_acc_dept_code', '없음'), what);
    END IF;
    IF gated IS NULL AND s.gate = 'cancelled hire' AND TG_TABLE_NAME = 'qa010ms' THEN
      gated := insa_order_refusal(s.gate, old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('unsettled', 'meal request', 'meal tickets') THEN
      PERFORM insa_gate_locks(s.gate, TG_TABLE_NAME, old_row, new_row);
    END IF;
    IF gated IS NULL AND s.gate IN ('card use', 'salon visit', 'salon transfer', 'unissued pass', 'meal request',
                                    'meal tickets', 'family pass', 'birthday coupon', 'dorm room', 'stay',
                                    'dorm cost', 'night duty') THEN
      gated := insa_facility_row_refusal(s.gate, old_row, new_row, me, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('blank card', 'cards off', 'unconfirmed application', 'confirm application',
                                    'unsettled', 'wage row', 'standing allowance', 'contractor', 'contractor staff', 'card holder',
                                    'day sums') THEN
      gated := insa_record_row_refusal(TG_TABLE_NAME, s.gate, old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('monthly deduction', 'holiday days', 'holiday exclusion', 'leaving back pay') THEN
      gated := insa_labour_input_refusal(TG_TABLE_NAME, s.gate, TG_OP, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('contractor day', 'category day') THEN
      gated := insa_contractor_day_refusal(s.gate, old_row, new_row, hr, me, what);
    END IF;
    IF gated IS NULL AND s.gate = 'code head' THEN
      gated := insa_code_row_refusal(s.programs, old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('staff messages', 'applicant messages') THEN
      gated := insa_sms_kind_refusal(s.gate, old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate = 'night carry' THEN
      gated := insa_night_carry_refusal(old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('pay day', 'information value', 'pay exception') THEN
      gated := insa_pay_setting_refusal(s.gate, old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate = 'new pay base' THEN
      gated := insa_new_pay_base_refusal(new_row, what);
    END IF;
    IF gated IS NULL AND s.gate = 'year-end dependants' AND cardinality(written) > 0 THEN
      gated := insa_pay_dependants_refusal(new_row, what);
    END IF;
    IF gated IS NULL AND s.gate = 'appraisal scores' THEN
      gated := insa_appraisal_score_refusal(old_row, new_row, hr, me, what);
    END IF;
    IF gated IS NULL AND s.gate IN ('labour pay run', 'part-time settlement') THEN
      gated := insa_pay_run_row_refusal(TG_TABLE_NAME, old_row, new_row, what);
    END IF;
    IF gated IS NULL AND s.gate = 'leave days' THEN
      FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
        CONTINUE WHEN r IS NULL OR r ->> 'work_kind' = '35';
        gated := format('%s 화면에서는 근태구분 35(출산)의 일근태만 추가하거나 삭제할 수 있습니다(%s %s, %s)', chr(1),
                        r ->> row_person, r ->> row_day_column, what);
        EXIT;
      END LOOP;
    END IF;
    -- The daily attendance as the day entry saves it.
    IF gated IS NULL AND s.gate = 'entry day' AND TG_TABLE_NAME = 'qb040ms' THEN
      gated := insa_day_entry_refusal(old_row, new_row, what);
    END IF;
    -- The entry by employee (QBI060) changes and removes outside HR no row the division or the part
    -- approved (its CheckOtOpen, in its words).
    IF gated IS NULL AND s.gate = 'typed hours' AND old_row IS NOT NULL
       AND (TG_OP = 'DELETE' OR moved OR cardinality(content) > 0) THEN
      IF NOT hr AND (old_row ->> 'sect_appr_yn' = 'Y' OR old_row ->> 'part_appr_yn' = 'Y') THEN
        month := insa_work_month(old_row ->> row_day_column);
        gated := format('[%s-%s] %s OT 결재가 완료되었으므로, %s 화면에서는 OT 자료를 %s 할수 없습니다(%s %s, %s)',
                        left(month, 4), right(month, 2),
                        CASE WHEN old_row ->> 'sect_appr_yn' = 'Y' THEN '부문장' ELSE '파트장' END, chr(1),
                        CASE WHEN TG_OP = 'DELETE' THEN '삭제' ELSE '저장' END, old_row ->> row_person,
                        old_row ->> row_day_column, what);
      END IF;
    END IF;
    -- The staff's overtime screens only on the days they open (the day's kind, HR's approval of the day).
    IF gated IS NULL AND s.gate LIKE '%hours' AND TG_TABLE_NAME IN ('qb060ms', 'qb070ms') THEN
      gated := insa_ot_day_refusal(TG_TABLE_NAME, ARRAY(SELECT unnest(s.programs) INTERSECT SELECT unnest(rights)), hr,
                                   old_row, new_row, what);
    END IF;
    -- The application's save stops on a day its approvals lock, as its edit and generation do.
    IF gated IS NULL AND s.gate = 'applied hours' AND TG_TABLE_NAME = 'qb060ms' AND new_row IS NOT NULL
       AND (TG_OP = 'INSERT' OR moved OR cardinality(content) > 0) THEN
      -- (Beside the other applications of the month; an approval moved in it waits for this save and
      -- reads it, one moved before is read here, insa_level_period_refusal.)
      PERFORM insa_judge_beside('approval period', 'qb060ms ' || insa_work_month(new_row ->> 'work_date'));
      gated := insa_application_day_refusal(new_row, hr, what);
    END IF;
    IF gated IS NULL AND part_alone AND s.gate NOT IN ('applied hours', 'plan day') THEN
      gated := format('[%s] 파트장 OT 결재가 완료되었으므로, %s 화면에서는 OT 자료를 %s 할수 없습니다(%s, %s)',
                      old_row ->> row_day_column, chr(1), CASE WHEN TG_OP = 'DELETE' THEN '삭제' ELSE '저장' END,
                      old_row ->> row_person, what);
    END IF;
    IF gated IS NULL AND s.gate LIKE '%hours' THEN
      -- The week's hours (insa_ot_week) as other transactions leave them.
      PERFORM insa_judge_alone('overtime', COALESCE(new_row ->> 'emp_no', new_row ->> 'lab_no'));
      gated := insa_ot_hours_refusal(TG_TABLE_NAME, ARRAY(SELECT unnest(s.programs) INTERSECT SELECT unnest(rights)),
                                     s.gate LIKE '%typed hours', hr, old_row, new_row);
    END IF;
    -- The labourers' overtime entries only on the days their screens open (the day's kind, no day HR
    -- approved).
    IF gated IS NULL AND starts_with(s.gate, 'unapproved') AND s.gate LIKE '%hours'
       AND TG_TABLE_NAME IN ('qg105ms', 'qg106ms') THEN
      gated := insa_labour_ot_day_refusal(TG_TABLE_NAME, ARRAY(SELECT unnest(s.programs) INTERSECT SELECT unnest(rights)),
                                          hr, old_row, new_row, what);
    END IF;
    -- The labourers' applications save outside HR nothing on a day the team's or division's
    -- approval locks, as their edit stops there.
    IF gated IS NULL AND NOT hr AND s.gate = 'unapproved applied hours' AND TG_TABLE_NAME = 'qg105ms'
       AND new_row IS NOT NULL AND (TG_OP = 'INSERT' OR moved OR cardinality(content) > 0) THEN
      gated := insa_labour_application_day_refusal(ARRAY(SELECT unnest(s.programs) INTERSECT SELECT unnest(rights)),
                                                   new_row, what);
    END IF;
    IF gated IS NOT NULL THEN
      reached := 4;
      refusal := 'ORA-20985: ' || gated;
      refused_by := s.programs;
      CONTINUE;
    END IF;
    IF s.gate = 'uncounted' AND old_row IS NOT NULL AND (TG_OP = 'DELETE' OR moved)
       AND old_row ->> 'cexp_dedu_add_pers_cnt' IS NOT NULL THEN
      reached := 4;
      refusal := format('ORA-20985: 추가공제인원이 입력된 %s 경조금 자료는 %s 화면에서 삭제할 수 없습니다(%s)',
                        old_row ->> row_day_column, chr(1), what);
      refused_by := s.programs;
      CONTINUE;
    END IF;
    -- The approvals given (on the row as it comes) and withdrawn (on the row as it was), on a level
    -- he approves on this screen where it places the employee (its placement 'day' or 'period',
    -- insa_approval_paths; the staff's approval screens as they judge the level's whole unit,
    -- insa_approval_placed_path); a row removed or moved away takes its approvals along as below. HR
    -- approves every level wherever the employee stands.
    IF NOT hr AND TG_OP <> 'DELETE' THEN
      FOR flag IN SELECT f.key, f.value AS level FROM jsonb_each_text(flag_levels) f
                   WHERE COALESCE(new_row, old_row) ? f.key LOOP
        CONTINUE WHEN NOT moved
                  AND (COALESCE(old_row ->> flag.key, 'N') = 'Y') = (COALESCE(new_row ->> flag.key, 'N') = 'Y');
        CONTINUE WHEN moved AND COALESCE(new_row ->> flag.key, 'N') <> 'Y';
        r := CASE WHEN new_row ->> flag.key = 'Y' THEN new_row ELSE old_row END;
        paths := CASE WHEN TG_TABLE_NAME IN ('qb060ms', 'qb040ms', 'qb020ms') AND s.gate IN ('levels', 'open day', 'team month')
                      THEN ARRAY[insa_approval_placed_path(s.programs[1], r ->> row_person, r ->> row_day_column)]
                      ELSE insa_approval_paths(row_person, r ->> row_person, r ->> row_day_column, s.placement) END;
        CONTINUE WHEN EXISTS (SELECT 1 FROM unnest(paths) p WHERE insa_session_approves(flag.level, p, s.programs));
        IF reached < 5 THEN
          reached := 5;
          refusal := format('ORA-20982: %s 권한이 없습니다(%s %s: %s, %s)', level_names ->> flag.level,
                            upper(flag.key), r ->> row_person, r ->> row_day_column, what);
          refused_by := s.programs;
        END IF;
        CONTINUE screens;
      END LOOP;
    END IF;
    allowed := true;
    EXIT;
  END LOOP;
  -- A change that a screen took but for an approval level he lacks is told after what every writer
  -- is refused below (a closed month, a row that stays as approved).
  IF NOT allowed AND reached < 5 THEN
    -- The refusal names its screens (chr(1)) only now, as the menus call them.
    RAISE EXCEPTION '%', COALESCE(replace(refusal, chr(1), insa_program_names(refused_by)),
      format('ORA-20981: %s 자료를 저장할 화면 권한이 없습니다(%s)', what, insa_program_names(programs)));
  END IF;

  -- The screens' gates of every writer: the closed months (of the row's day once where the change
  -- keeps it), the days before the hiring.
  FOREACH r IN ARRAY CASE WHEN TG_OP = 'UPDATE' AND NOT moved THEN ARRAY[old_row] ELSE ARRAY[old_row, new_row] END LOOP
    CONTINUE WHEN r IS NULL OR row_closing IS NULL;
    c := insa_closed_month_refusal(row_closing, r ->> row_day_column, what);
    IF c IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20985: %', c;
    END IF;
  END LOOP;
  IF row_hired AND new_row IS NOT NULL AND (TG_OP = 'INSERT' OR moved OR cardinality(content) > 0) THEN
    SELECT least(E.EMP_ENT_DATE, (SELECT MIN(H.ANN_DATE) FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO)) INTO since
      FROM QA010MS E WHERE E.EMP_NO = new_row ->> row_person;
    IF new_row ->> row_day_column < since THEN
      RAISE EXCEPTION 'ORA-20985: %은(는) %에 아직 입사 전입니다(입사일 %, %)', new_row ->> row_person,
        new_row ->> row_day_column, since, what;
    END IF;
  END IF;

  -- A row that carries an approval (carried, above): its content and its removal.
  IF carried THEN
    IF part_alone THEN
      -- The application of a planned working day stays open under the part approval alone, on the
      -- application's screen (the others refused it above).
      NULL;
    ELSIF row_approved = 'application' AND allowed AND hr AND TG_OP = 'DELETE' AND s.gate = 'applied hours' THEN
      -- The application's screen lets HR remove an application of an open month whatever it carries.
      NULL;
    ELSIF row_approved IN ('frozen', 'application') OR (row_approved = 'hours' AND TG_OP = 'UPDATE') THEN
      RAISE EXCEPTION 'ORA-20985: 결재된 자료는 수정하거나 삭제할 수 없습니다(% %, %)',
        old_row ->> row_person, old_row ->> row_day_column, what;
    END IF;
    IF row_approved = 'approvers' AND NOT hr THEN
      FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
        CONTINUE WHEN r IS NULL;
        paths := insa_approval_paths(row_person, r ->> row_person, r ->> row_day_column, NULL);
        FOR flag IN SELECT f.key, f.value AS level FROM jsonb_each_text(flag_levels) f WHERE old_row ->> f.key = 'Y' LOOP
          IF NOT EXISTS (SELECT 1 FROM unnest(paths) p WHERE insa_session_approves(flag.level, p)) THEN
            RAISE EXCEPTION 'ORA-20982: % 권한이 없어 결재된 자료를 수정하거나 삭제할 수 없습니다(% %: %, %)',
              level_names ->> flag.level, upper(flag.key), r ->> row_person, r ->> row_day_column, what;
          END IF;
        END LOOP;
      END LOOP;
    END IF;
  END IF;

  IF NOT allowed THEN
    RAISE EXCEPTION '%', refusal;
  END IF;
  -- A move of the accumulated rest as the welfare screens' gate takes it, whichever of his screens
  -- allowed it, is noted for the transaction: the points and passes it goes with ask for it when
  -- the transaction ends (insa_rest_moved_from), not for a write of the row by another screen.
  IF TG_TABLE_NAME = 'qb100ms' AND TG_OP = 'UPDATE' AND written <@ ARRAY['r_accu_holi']
     AND rights && ARRAY['QII080', 'QII150'] AND insa_welfare_rest_refusal(old_row, new_row, what) IS NULL
     AND insa_own_note('insa_rest_moved', true) THEN
    INSERT INTO pg_temp.insa_rest_moved
      VALUES (pg_current_xact_id()::text, new_row ->> 'emp_no', new_row ->> 'work_mont',
              COALESCE((new_row ->> 'r_accu_holi')::numeric, 0) - COALESCE((old_row ->> 'r_accu_holi')::numeric, 0));
  END IF;
  -- The paid days of a leave balance moved, whichever screen allowed it, are noted by the pay month
  -- that pays them and its leave line for the transaction: they go with the leave lines of its runs
  -- when it ends (insa_leave_moves_judged).
  IF TG_TABLE_NAME = 'qb100ms' AND TG_OP = 'UPDATE' AND written && ARRAY['p_mont_holi', 'p_accu_holi'] THEN
    PERFORM insa_leave_moves_begun();
    INSERT INTO pg_temp.insa_leave_moves
    SELECT pg_current_xact_id()::text, 'paid', to_char(to_date(new_row ->> 'work_mont', 'YYYYMM') - interval '1 month', 'YYYYMM'),
           new_row ->> 'emp_no', d.kind, NULL, d.days
      FROM (VALUES ('C002', COALESCE((new_row ->> 'p_mont_holi')::numeric, 0) - COALESCE((old_row ->> 'p_mont_holi')::numeric, 0)),
                   ('C003', COALESCE((new_row ->> 'p_accu_holi')::numeric, 0) - COALESCE((old_row ->> 'p_accu_holi')::numeric, 0))) d(kind, days)
     WHERE d.days <> 0;
  END IF;
  -- The removal of an unconfirmed hire cancellation by the orders screen, which its confirmation
  -- makes before it removes the employee, is noted for the transaction (insa_order_refusal).
  IF TG_TABLE_NAME = 'qa140ms' AND TG_OP = 'DELETE' AND old_row ->> 'ann_code' = '35'
     AND old_row ->> 'ann_fix_date' IS NULL AND 'QAI150' = ANY (rights)
     AND insa_own_note('insa_hire_cancelled', true) THEN
    INSERT INTO pg_temp.insa_hire_cancelled VALUES (pg_current_xact_id()::text, old_row ->> 'emp_no');
  END IF;
  -- The team level given or withdrawn on the month approval outside HR is noted by its team and
  -- month for the transaction (insa_team_month_whole, when it ends); one that cannot be noted (a
  -- note of the server's name that the user made himself) is refused at once, as the check would
  -- not judge it.
  IF s.gate = 'team month' AND NOT hr
     AND (new_row ->> 'team_appr_yn' = 'Y') IS DISTINCT FROM (COALESCE(old_row ->> 'team_appr_yn', 'N') = 'Y') THEN
    team_yn := CASE WHEN new_row ->> 'team_appr_yn' = 'Y' THEN 'Y' ELSE 'N' END;
    IF NOT insa_note_due('insa_team_months', 'insa_team_month_whole') THEN
      RAISE EXCEPTION 'ORA-20985: %에서는 팀의 급여기간 일근태 전체를 한 번에 %합니다(% %, QB040MS)',
        insa_program_names(ARRAY['QBI090']), insa_team_month_action(team_yn), new_row ->> 'emp_no', new_row ->> 'work_date';
    END IF;
    INSERT INTO pg_temp.insa_team_months (stamp, team, month, checked, yn)
      SELECT pg_current_xact_id()::text, m.team, m.month, false, team_yn FROM insa_team_month_of(new_row) m
       WHERE NOT EXISTS (SELECT 1 FROM pg_temp.insa_team_months n WHERE n.stamp = pg_current_xact_id()::text
                            AND n.team = m.team AND n.month = m.month AND n.yn = team_yn AND NOT n.checked);
  END IF;
  -- A team or division level of an application (the staff's, the labourers'; a labourer's result),
  -- of a day's attendance on the day approvals, or of a plan (the staff's, the labourers'), given or withdrawn
  -- outside HR is noted with the approval screens of his rights that write it (those that list no
  -- day after today only up to today; of the staff's rows those that place the employee under his
  -- approval of the level, insa_approval_placed_path) for the transaction, which must move the whole of one's
  -- department and period with it (insa_ot_levels_whole, when it ends); one that cannot be noted is
  -- refused at once.
  IF ((TG_TABLE_NAME IN ('qb060ms', 'qg105ms', 'qg106ms', 'qb020ms', 'qg115ms') AND s.gate = 'levels')
      OR (TG_TABLE_NAME = 'qb040ms' AND s.gate = 'open day') OR (TG_TABLE_NAME = 'qg100ms' AND s.gate = 'higher'))
     AND NOT hr AND TG_OP = 'UPDATE' THEN
    FOR flag IN SELECT f.key FROM unnest(ARRAY[CASE WHEN TG_TABLE_NAME IN ('qb040ms', 'qb020ms', 'qg100ms', 'qg115ms')
                                                    THEN 'team_appr_yn' ELSE 'sect_appr_yn' END, 'bon_appr_yn']) f(key)
                 WHERE COALESCE(old_row ->> f.key = 'Y', false) <> COALESCE(new_row ->> f.key = 'Y', false) LOOP
      level_screens := ARRAY(SELECT w.programs[1] FROM jsonb_to_recordset(list) AS w(programs text[], columns text[], gate text)
                              WHERE w.gate IN ('levels', 'open day', 'team month', 'higher') AND w.programs && rights
                                AND flag.key = ANY (w.columns)
                                AND NOT (w.programs[1] IN ('QBI075', 'QGS200') AND new_row ->> row_day_column > insa_today())
                                AND (TG_TABLE_NAME NOT IN ('qb060ms', 'qb040ms', 'qb020ms')
                                     OR insa_session_approves(CASE WHEN flag.key = 'bon_appr_yn' THEN 'division' ELSE 'team' END,
                                                              insa_approval_placed_path(w.programs[1], new_row ->> row_person,
                                                                                        new_row ->> row_day_column),
                                                              w.programs))
                              ORDER BY w.programs[1]);
      team_yn := CASE WHEN new_row ->> flag.key = 'Y' THEN 'Y' ELSE 'N' END;
      IF NOT insa_note_due('insa_ot_levels', 'insa_ot_levels_whole') THEN
        RAISE EXCEPTION 'ORA-20985: %에서는 부서의 % 전체를 한 번에 %합니다(% %, %)',
          insa_program_names(s.programs), insa_level_rows_word(TG_TABLE_NAME), insa_team_month_action(team_yn), new_row ->> row_person,
          new_row ->> row_day_column, upper(TG_TABLE_NAME);
      END IF;
      INSERT INTO pg_temp.insa_ot_levels (stamp, tbl, emp, day, col, yn, screens)
        VALUES (pg_current_xact_id()::text, TG_TABLE_NAME, new_row ->> row_person, new_row ->> row_day_column, flag.key,
                team_yn, level_screens);
    END LOOP;
  END IF;
  -- A plan screen's removal of a day's overtime application, and its writes of the day's plan,
  -- are noted for the transaction, the removal asking for its check when it ends
  -- (insa_plan_ot_removed). A removal that cannot be noted so (a note of the server's name that
  -- the user made himself) is refused at once, as the check would not judge it.
  IF EXISTS (SELECT 1 FROM insa_plan_overtime() o WHERE TG_TABLE_NAME = o.overtime_table AND s.programs && o.programs)
     AND NOT insa_note_due('insa_plan_days', 'insa_plan_ot_removed') THEN
    RAISE EXCEPTION '%', insa_plan_ot_alone_refusal(s.programs, COALESCE(old_row, new_row) ->> row_person,
                                                     COALESCE(old_row, new_row) ->> row_day_column, TG_TABLE_NAME);
  END IF;
  -- The staff's plan screen changes a day's kind (or plans a day) only as it removes the day's
  -- application with it (an approved one, or one of a closed month, stops it): such a plan day is
  -- noted too, and asks for its check when the transaction ends.
  kind_changed := TG_TABLE_NAME = 'qb020ms' AND TG_OP <> 'DELETE'
    AND (TG_OP = 'INSERT' OR moved OR old_row -> 'work_kind' IS DISTINCT FROM new_row -> 'work_kind');
  IF kind_changed AND 'QBI020' = ANY (s.programs) AND NOT insa_note_due('insa_plan_days', 'insa_plan_ot_removed') THEN
    RAISE EXCEPTION '%', insa_plan_kind_refusal(s.programs, new_row ->> row_person, new_row ->> row_day_column);
  END IF;
  IF EXISTS (SELECT 1 FROM insa_plan_overtime() o
              WHERE TG_TABLE_NAME IN (o.plan_table, o.overtime_table) AND s.programs && o.programs)
     AND insa_own_note('insa_plan_days', true) THEN
    INSERT INTO pg_temp.insa_plan_days
      SELECT DISTINCT pg_current_xact_id()::text, TG_TABLE_NAME, w.n ->> row_person, w.n ->> row_day_column,
             kind_changed AND w.n IS NOT DISTINCT FROM new_row
        FROM unnest(ARRAY[old_row, new_row]) w(n) WHERE w.n IS NOT NULL;
  END IF;
  RETURN COALESCE(NEW, OLD);
END
$$;

-- Where a counter of ZX950MS starts when a screen adds it: the greatest serial of its kind and
-- prefix ($1) already used in the table that keeps the numbers (0 when none), as the screens that
-- draw them seed it (database/Counter.h). NULL for a kind that no screen draws.
CREATE OR REPLACE FUNCTION insa_counter_start(kind text, prefix text) RETURNS numeric
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  seed text := CASE kind
    -- labourers (16YY####), in the master and its 2019 copy
    WHEN 'QL' THEN 'SELECT MAX(S) FROM (SELECT SUBSTR(LAB_NO, 5, 4) AS S FROM QG010MS WHERE LENGTH(LAB_NO) = 8'
                   ' AND SUBSTR(LAB_NO, 1, 4) = $1 UNION ALL SELECT SUBSTR(LAB_NO, 5, 4) FROM QG010MS_2019'
                   ' WHERE LENGTH(LAB_NO) = 8 AND SUBSTR(LAB_NO, 1, 4) = $1) X'
    -- part-time staff and contractor staff: the serials below 8000 and 7000
    WHEN 'QK' THEN 'SELECT MAX(CAST(SUBSTR(PART_NO, 5, 4) AS INTEGER)) FROM QK010MS WHERE SUBSTR(PART_NO, 1, 4) = $1'
                   ' AND LENGTH(PART_NO) = 8 AND SUBSTR(PART_NO, 5, 4) < ''8000'''
    WHEN 'QI120' THEN 'SELECT MAX(CAST(SUBSTR(MPCM_NO, 5, 4) AS INTEGER)) FROM QI120MS WHERE SUBSTR(MPCM_NO, 1, 4) = $1'
                      ' AND LENGTH(MPCM_NO) = 8 AND SUBSTR(MPCM_NO, 5, 4) < ''7000'''
    -- the labourers' card members
    WHEN 'QG310' THEN 'SELECT COALESCE(MAX(CAST(MEMBER_NO AS BIGINT)), 9020140000) FROM QG310MS'
    -- the management numbers of the retirement and year-end settlements (YYYY####)
    WHEN 'RCAL' THEN 'SELECT MAX(CAST(SUBSTR(RCAL_MNG_NO, 5, 4) AS INTEGER)) FROM QE010MS'
                     ' WHERE LENGTH(RCAL_MNG_NO) = 8 AND SUBSTR(RCAL_MNG_NO, 1, 4) = $1'
    WHEN 'YCAL' THEN 'SELECT MAX(CAST(SUBSTR(YCAL_MNG_NO, 5, 4) AS INTEGER)) FROM QE020MS'
                     ' WHERE LENGTH(YCAL_MNG_NO) = 8 AND SUBSTR(YCAL_MNG_NO, 1, 4) = $1'
    -- the welfare screens: family passes, meal requests, facility tickets, the gondola's members and
    -- barcodes, point coupons, birthday runs, point conversions
    WHEN 'QI100' THEN 'SELECT MAX(CAST(SUBSTR(ISSU_NO, 5, 4) AS INTEGER)) FROM QI100MS'
                      ' WHERE SUBSTR(ISSU_NO, 1, 4) = $1 AND LENGTH(ISSU_NO) = 8'
    WHEN 'QI130' THEN 'SELECT MAX(CAST(SUBSTR(FOOD_NO, 5, 4) AS INTEGER)) FROM QI130MS'
                      ' WHERE SUBSTR(FOOD_NO, 1, 4) = $1 AND LENGTH(FOOD_NO) = 8'
    WHEN 'QI320' THEN 'SELECT MAX(CAST(SUBSTR(FACI_PUBL_NO, 9, 4) AS INTEGER)) FROM QI320MS'
                      ' WHERE SUBSTR(FACI_PUBL_NO, 1, 8) = $1 AND LENGTH(FACI_PUBL_NO) = 12'
    WHEN 'BB050' THEN 'SELECT MAX(CAST(SUBSTR(MEMBER_NO, LENGTH($1) + 1, 4) AS INTEGER)) FROM BB050MS'
                      ' WHERE SUBSTR(MEMBER_NO, 1, LENGTH($1)) = $1 AND LENGTH(MEMBER_NO) = LENGTH($1) + 4'
    WHEN 'BB050RF' THEN 'SELECT MAX(CAST(SUBSTR(RF_NUMBER, LENGTH($1) - 1) AS BIGINT)) FROM BB050MS'
                        ' WHERE SUBSTR(RF_NUMBER, 1, LENGTH($1) - 2) = SUBSTR($1, 3) AND LENGTH(RF_NUMBER) = 12'
    WHEN 'QI152' THEN 'SELECT MAX(CAST(SUBSTR(COUPON_NO, 7, 4) AS INTEGER)) FROM QI152MS WHERE SUBSTR(COUPON_NO, 5, 1) = $1'
                      ' AND LENGTH(COUPON_NO) = 10 AND SUBSTR(COUPON_NO, 6, 1) = '' '''
    WHEN 'QI160' THEN 'SELECT MAX(INSA_SEQ) FROM QI160MS'
    WHEN 'QI150' THEN 'SELECT MAX(ISSU_NUM) FROM QI150MS'
  END;
  used text;
BEGIN
  IF seed IS NULL THEN
    RETURN NULL;
  END IF;
  EXECUTE seed INTO used USING prefix;
  RETURN CASE WHEN used ~ '^[0-9]{1,15}$' THEN used::numeric ELSE 0 END;
END
$$;

-- Where a counter that a screen of the user draws starts (insa_counter_start), for a screen whose
-- user reads only his own rows of the table that keeps the numbers (the ticket screen QII320 outside
-- HR): the number alone, to the holders of the kind's screens (insa_counter_drawers) and to the roles
-- that are no user's.
CREATE OR REPLACE FUNCTION insa_counter_seed(kind text, prefix text) RETURNS numeric
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  drawers text[] := insa_counter_drawers(kind);
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND (drawers IS NULL OR NOT insa_session_holds(drawers)) THEN
    RAISE EXCEPTION 'ORA-20984: 번호 종류 %의 번호는 % 화면에서만 발급합니다(ZX950MS)', kind,
      COALESCE(insa_program_names(drawers), '-');
  END IF;
  RETURN insa_counter_start(kind, prefix);
END
$$;

-- The screens that draw the numbers of a counter kind of ZX950MS, each in its own save: the people's
-- numbers as their series name them (insa_person_series), the others here. NULL for a kind that no
-- screen draws.
CREATE OR REPLACE FUNCTION insa_counter_drawers(kind text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN COALESCE((SELECT p.programs FROM insa_person_series() p WHERE p.counter = kind), CASE kind
    -- the labourers' cards (QGI301), the retirement settlement (QEI010, QEI040), the year-end
    -- base data and its registration (QEI110, QEI180) and calculation (QEI130)
    WHEN 'QG310' THEN '{QGI301}'::text[]
    WHEN 'RCAL' THEN '{QEI010,QEI040}'
    WHEN 'YCAL' THEN '{QEI110,QEI130,QEI180}'
    -- the welfare screens: family passes, meal requests, facility tickets, the gondola's members and
    -- barcodes, point coupons (with their use dialogs), birthday runs, point conversions
    WHEN 'QI100' THEN '{QII080}'
    WHEN 'QI130' THEN '{QII130}'
    WHEN 'QI320' THEN '{QII320}'
    WHEN 'BB050' THEN '{QII370}'
    WHEN 'BB050RF' THEN '{QII370}'
    WHEN 'QI152' THEN '{QII152}'
    WHEN 'QI160' THEN '{QII160}'
    WHEN 'QI150' THEN '{QII150}'
  END);
END
$$;

-- The number counters (ZX950MS) that the screens draw from: a user's role adds a counter where its
-- screens start it (insa_counter_start: a kind they draw, at the greatest number already used) and
-- moves it on by one, only of a kind that a screen of his rights draws (insa_counter_drawers), and
-- no further than the kind's last serial (insa_counter_bounds; the numbers he draws in a transaction
-- are held to the rows he writes as it ends, insa_counter_drawn_rows); it
-- neither sets nor lowers a counter nor removes one (the grants leave no DELETE). Whoever writes it,
-- the counter keeps the number it stood at before the transaction (TXN_BASE_NO: a new counter's
-- start; the number before the transaction's first move).
CREATE OR REPLACE FUNCTION insa_counter_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  start numeric;
  kind text := CASE WHEN TG_OP = 'INSERT' THEN NEW.SEQ_KIND ELSE OLD.SEQ_KIND END;
  drawers text[] := insa_counter_drawers(kind);
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.TXN_BASE_NO := NEW.LAST_NO;
  ELSIF TG_OP = 'UPDATE' THEN
    NEW.TXN_BASE_NO := CASE WHEN EXISTS (SELECT 1 FROM ZX950MS Z WHERE Z.SEQ_KIND = OLD.SEQ_KIND
                                           AND Z.SEQ_PREFIX = OLD.SEQ_PREFIX AND insa_written_here(Z.xmin))
                            THEN OLD.TXN_BASE_NO ELSE OLD.LAST_NO END;
  END IF;
  IF insa_session_emp_no() IS NULL THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF drawers IS NULL THEN
    RAISE EXCEPTION 'ORA-20984: 번호 종류 %의 번호를 발급하는 화면이 없습니다(ZX950MS)', kind;
  END IF;
  IF NOT insa_session_holds(drawers) THEN
    RAISE EXCEPTION 'ORA-20984: 번호 종류 %의 번호는 % 화면에서만 발급합니다(ZX950MS)', kind, insa_program_names(drawers);
  END IF;
  IF TG_OP = 'INSERT' THEN
    start := insa_counter_start(NEW.SEQ_KIND, NEW.SEQ_PREFIX);
    IF NEW.LAST_NO IS DISTINCT FROM start THEN
      RAISE EXCEPTION 'ORA-20984: 번호는 이미 쓴 가장 큰 번호 %부터 시작합니다(ZX950MS %, %)',
        start, NEW.SEQ_KIND, NEW.SEQ_PREFIX;
    END IF;
  END IF;
  IF TG_OP = 'UPDATE' AND (NEW.SEQ_KIND IS DISTINCT FROM OLD.SEQ_KIND OR NEW.SEQ_PREFIX IS DISTINCT FROM OLD.SEQ_PREFIX
                           OR NEW.LAST_NO IS DISTINCT FROM OLD.LAST_NO + 1) THEN
    RAISE EXCEPTION 'ORA-20984: 번호는 하나씩만 늘릴 수 있습니다(ZX950MS %, %)', OLD.SEQ_KIND, OLD.SEQ_PREFIX;
  END IF;
  IF NEW.LAST_NO > (insa_counter_bounds(NEW.SEQ_KIND, NEW.SEQ_PREFIX)).last_serial THEN
    RAISE EXCEPTION 'ORA-20984: 번호 종류 %(%)의 번호는 %까지만 발급합니다(ZX950MS)', NEW.SEQ_KIND, NEW.SEQ_PREFIX,
      (insa_counter_bounds(NEW.SEQ_KIND, NEW.SEQ_PREFIX)).last_serial;
  END IF;
  RETURN NEW;
END
$$;

-- The value of a rest day in welfare points, as the points screen (QII150) prices a conversion and
-- a return: the employee's basic pay (insa_salary_table_pay) and his allowances A001, B001, B002 of
-- today over the month's hours (QJ050MS '50', else 209), for the 8 hours of a day at the overtime
-- rate 1.5. The points' guard prices with it the rows the points screen stores (insa_points_guard),
-- whose user learns the value of a row he stored alone (the welfare keeper reads no pay figures):
-- EXECUTE is no user's (insa_apply_welfare_rules); the roles that are no user's learn every one.
DROP FUNCTION IF EXISTS insa_point_day_value(text);
CREATE OR REPLACE FUNCTION insa_point_day_value(emp text, month text) RETURNS numeric
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  today text := insa_today();
  amount numeric;
  hours text;
  divisor numeric;
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND NOT insa_session_holds(ARRAY['QII150']) THEN
    RETURN NULL;
  END IF;
  SELECT COALESCE((SELECT SUM(F.PALW_AMT) FROM QD041DT F WHERE F.EMP_NO = E.EMP_NO
                      AND F.ALLW_CODE IN ('A001', 'B001', 'B002') AND F.PALW_BGN_DATE <= today
                      AND (F.PALW_END_DATE IS NULL OR F.PALW_END_DATE = '' OR F.PALW_END_DATE >= today)), 0)
         + COALESCE(insa_salary_table_pay(E.EMP_NO, today), 0),
         (SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = '50')
    INTO amount, hours FROM QA010MS E
   WHERE E.EMP_NO = emp AND EXISTS (SELECT 1 FROM QB100MS H WHERE H.EMP_NO = E.EMP_NO AND H.WORK_MONT = month);
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  divisor := CASE WHEN trim(hours) ~ '^[0-9]+(\.[0-9]+)?$' THEN trim(hours)::numeric END;
  IF divisor IS NULL OR divisor <= 0 THEN
    divisor := 209;
  END IF;
  RETURN round(amount / divisor * 12, 0);
END
$$;

-- The day value a points row of a kind prices with: a return ('R') the latest conversion's, else
-- (and a conversion) the day's value of the month (insa_point_day_value).
CREATE OR REPLACE FUNCTION insa_point_row_value(emp text, month text, code text) RETURNS numeric
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  value numeric;
BEGIN
  IF code = 'R' THEN
    SELECT P.DANGA_AMT INTO value FROM QI150MS P WHERE P.EMP_NO = emp AND P.CONVERSION_CODE IN ('T', 'P')
     ORDER BY P.ISSU_NUM DESC LIMIT 1;
  END IF;
  IF value IS NULL OR value <= 0 THEN
    value := insa_point_day_value(emp, month);
  END IF;
  RETURN value;
END
$$;
REVOKE ALL ON FUNCTION insa_point_row_value(text, text, text) FROM PUBLIC;

-- Points issued minus points used: the balance every point screen shows.
CREATE OR REPLACE FUNCTION insa_points_left(emp text) RETURNS numeric
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  RETURN COALESCE((SELECT SUM(POINT_AMT) FROM QI150MS WHERE EMP_NO = emp), 0)
         - COALESCE((SELECT SUM(USE_AMT) FROM QI152MS WHERE EMP_NO = emp), 0);
END
$$;

-- The points of an employee converted from rest days and not yet returned to them nor spent: his
-- conversions (T, P) less his returns (R), less what his coupons used (QI152MS) beyond his manual
-- points (I), which are spent first. A return gives back to rest days only these: a typed amount
-- never becomes paid rest.
CREATE OR REPLACE FUNCTION insa_points_converted_left(emp text) RETURNS numeric
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  converted numeric;
  manual numeric;
BEGIN
  SELECT COALESCE(SUM(P.POINT_AMT) FILTER (WHERE P.CONVERSION_CODE IN ('T', 'P', 'R')), 0),
         COALESCE(SUM(P.POINT_AMT) FILTER (WHERE P.CONVERSION_CODE NOT IN ('T', 'P', 'R')), 0)
    INTO converted, manual FROM QI150MS P WHERE P.EMP_NO = emp;
  RETURN converted - greatest(0, COALESCE((SELECT SUM(U.USE_AMT) FROM QI152MS U WHERE U.EMP_NO = emp), 0) - manual);
END
$$;

-- The welfare points (QI150MS) as the points screen writes them: a conversion (T, P) of rest days
-- at the day's value, a return (R) of rest days at the value of the latest conversion out of the
-- points left that came from rest days (insa_points_converted_left), a manual amount (I) without
-- days, a whole number other than none; each issued today, under a number drawn from the points'
-- counter in the same save (insa_number_drawn: one for all the rows of a conversion run, one for a
-- return or a manual amount), to an employee of the personnel master, whom the screen's list
-- gives; no row changed, none removed whose points are spent (a conversion's, nor returned). A removed row's days are noted for the transaction (pg_temp.insa_points_removed), where
-- the accumulated rest they give back finds them (insa_welfare_rest_refusal), with the rest of its
-- month and the later months as it was, which they are given back to (insa_points_with_rest).
CREATE OR REPLACE FUNCTION insa_points_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  days numeric;
  value numeric;
  points numeric;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    -- (The server's own sessions store what they give; a conversion or return without its value
    -- and points is priced as a user's.)
    IF TG_OP = 'INSERT' AND NEW.DANGA_AMT IS NULL AND NEW.POINT_AMT IS NULL AND COALESCE(NEW.USE_ACCU_HOLI, 0) <> 0 THEN
      NEW.DANGA_AMT := insa_point_row_value(NEW.EMP_NO, NEW.PLAN_MONT, NEW.CONVERSION_CODE);
      NEW.POINT_AMT := sign(NEW.USE_ACCU_HOLI) * trunc(abs(NEW.USE_ACCU_HOLI) * NEW.DANGA_AMT);
    END IF;
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF TG_OP = 'UPDATE' THEN
    RAISE EXCEPTION 'ORA-20981: % 화면에서는 QI150MS 자료를 수정할 수 없습니다', insa_program_names(ARRAY['QII150']);
  END IF;
  PERFORM insa_judge_alone('points', CASE WHEN TG_OP = 'DELETE' THEN OLD.EMP_NO ELSE NEW.EMP_NO END);
  IF TG_OP = 'DELETE' THEN
    IF insa_points_left(OLD.EMP_NO) - COALESCE(OLD.POINT_AMT, 0) < 0
       OR (OLD.CONVERSION_CODE IN ('T', 'P')
           AND insa_points_converted_left(OLD.EMP_NO) - COALESCE(OLD.POINT_AMT, 0) < 0) THEN
      RAISE EXCEPTION 'ORA-20985: 사용된 포인트가 있어 취소할 수 없습니다.(QI150MS %, %)', OLD.EMP_NO, OLD.ISSU_NUM;
    END IF;
    IF NOT insa_own_note('insa_points_removed', true) THEN
      RETURN OLD;
    END IF;
    INSERT INTO pg_temp.insa_points_removed
      VALUES (pg_current_xact_id()::text, OLD.EMP_NO, OLD.PLAN_MONT, COALESCE(OLD.USE_ACCU_HOLI, 0),
              (SELECT jsonb_object_agg(H.WORK_MONT, H.R_ACCU_HOLI) FROM QB100MS H
                WHERE H.EMP_NO = OLD.EMP_NO AND H.WORK_MONT >= OLD.PLAN_MONT));
    RETURN OLD;
  END IF;
  IF NEW.ISSU_DATE IS DISTINCT FROM replace(insa_today(), '-', '') THEN
    RAISE EXCEPTION 'ORA-20985: 포인트는 발급하는 날 %로 저장됩니다(QI150MS %, %)', replace(insa_today(), '-', ''),
      NEW.EMP_NO, NEW.ISSU_DATE;
  END IF;
  IF NEW.ISSU_NUM IS NULL OR NOT insa_number_drawn('QI150', '0', NEW.ISSU_NUM::bigint) THEN
    RAISE EXCEPTION 'ORA-20985: 포인트 전환순번은 저장하면서 발급한 번호입니다(QI150MS %, %)', NEW.EMP_NO, NEW.ISSU_NUM;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = NEW.EMP_NO) THEN
    RAISE EXCEPTION 'ORA-20985: 사원이 아닌 번호에는 포인트를 발급할 수 없습니다(QI150MS %)', NEW.EMP_NO;
  END IF;
  days := COALESCE(NEW.USE_ACCU_HOLI, 0);
  IF NEW.CONVERSION_CODE = 'I' AND days = 0 AND COALESCE(NEW.DANGA_AMT, 0) = 0 THEN
    IF COALESCE(NEW.POINT_AMT, 0) = 0 THEN
      RAISE EXCEPTION 'ORA-20985: 포인트금액을 제대로 입력하세요.(QI150MS %, %)', NEW.EMP_NO, NEW.POINT_AMT;
    END IF;
    RETURN NEW;
  END IF;
  -- The day value is priced only for a row the save can store (the screen's own refusals first):
  -- a conversion of no more days than the month's accumulated rest, a return out of points
  -- converted from rest days; its user learns it of the row he stored alone.
  IF NEW.CONVERSION_CODE IN ('T', 'P') AND days > 0 THEN
    IF days > COALESCE((SELECT MAX(H.R_ACCU_HOLI) FROM QB100MS H WHERE H.EMP_NO = NEW.EMP_NO
                           AND H.WORK_MONT = NEW.PLAN_MONT), 0) THEN
      RAISE EXCEPTION 'ORA-20985: [%] 잔여적치휴무가 부족합니다.(QI150MS %)', NEW.EMP_NO, NEW.PLAN_MONT;
    END IF;
    value := insa_point_row_value(NEW.EMP_NO, NEW.PLAN_MONT, NEW.CONVERSION_CODE);
  ELSIF NEW.CONVERSION_CODE = 'R' AND days < 0 THEN
    IF insa_points_converted_left(NEW.EMP_NO) <= 0 THEN
      RAISE EXCEPTION 'ORA-20985: 잔여포인트 금액이 부족합니다. 휴무로 반환되는 포인트는 휴무에서 전환된 포인트(%)뿐입니다(QI150MS %)',
        insa_points_converted_left(NEW.EMP_NO), NEW.EMP_NO;
    END IF;
    value := insa_point_row_value(NEW.EMP_NO, NEW.PLAN_MONT, NEW.CONVERSION_CODE);
  ELSE
    RAISE EXCEPTION 'ORA-20985: 포인트는 휴무 전환(T, P)과 반환(R), 일수 없는 수동 발급(I)으로만 저장됩니다(QI150MS %, %)',
      NEW.EMP_NO, NEW.CONVERSION_CODE;
  END IF;
  IF COALESCE(value, 0) <= 0 THEN
    RAISE EXCEPTION 'ORA-20985: 포인트 단가를 산정할 수 없습니다.(QI150MS %)', NEW.EMP_NO;
  END IF;
  points := sign(days) * trunc(abs(days) * value);
  -- (A row given without its value and points gets them; one given others is refused without them.)
  IF NEW.DANGA_AMT IS NULL AND NEW.POINT_AMT IS NULL THEN
    NEW.DANGA_AMT := value;
    NEW.POINT_AMT := points;
  ELSIF NEW.DANGA_AMT IS DISTINCT FROM value OR NEW.POINT_AMT IS DISTINCT FROM points THEN
    RAISE EXCEPTION 'ORA-20985: 포인트는 휴무일수 %에 그날의 단가를 곱한 금액입니다: 단가와 금액을 비워 두면 저장하면서 산정됩니다(QI150MS %, %)',
      days, NEW.EMP_NO, NEW.CONVERSION_CODE;
  END IF;
  IF days < 0 AND insa_points_left(NEW.EMP_NO) + points < 0 THEN
    RAISE EXCEPTION 'ORA-20985: 잔여포인트 금액이 부족합니다.(QI150MS %)', NEW.EMP_NO;
  END IF;
  IF days < 0 AND insa_points_converted_left(NEW.EMP_NO) + points < 0 THEN
    RAISE EXCEPTION 'ORA-20985: 잔여포인트 금액이 부족합니다. 휴무로 반환되는 포인트는 휴무에서 전환된 포인트(%)뿐입니다(QI150MS %)',
      insa_points_converted_left(NEW.EMP_NO), NEW.EMP_NO;
  END IF;
  RETURN NEW;
END
$$;

-- Whether the welfare screens moved the accumulated rest of the employee (QB100MS.R_ACCU_HOLI) by
-- the days in the transaction as they do: his rest of the month and of every later month, each by
-- its own gate (insa_welfare_rest_refusal, noted by insa_dept_rows_guard), and none of an earlier
-- month. A write of the rows by another screen (the pay run's) moves none of it.
CREATE OR REPLACE FUNCTION insa_rest_moved_from(person text, month text, days numeric) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  moved jsonb;
BEGIN
  IF NOT insa_own_note('insa_rest_moved') THEN
    RETURN false;
  END IF;
  EXECUTE 'SELECT jsonb_object_agg(n.mont, n.days) FROM pg_temp.insa_rest_moved n'
          ' WHERE n.stamp = pg_current_xact_id()::text AND n.emp = $1' INTO moved USING person;
  RETURN EXISTS (SELECT 1 FROM QB100MS H WHERE H.EMP_NO = person AND H.WORK_MONT = month)
     AND NOT EXISTS (SELECT 1 FROM QB100MS H WHERE H.EMP_NO = person AND H.WORK_MONT >= month
                                              AND (moved ->> H.WORK_MONT)::numeric IS DISTINCT FROM days)
     AND NOT EXISTS (SELECT 1 FROM jsonb_object_keys(moved) m WHERE m < month);
END
$$;

-- A conversion or return of rest days (QI150MS T, P, R) stands only beside the accumulated rest of
-- its month and the later months moved by it in the same transaction (the welfare screens' gate,
-- insa_rest_moved_from); its removal, as the points screen cancels it, only with
-- that rest given its days back from what it was when the row was removed (noted then by
-- insa_points_guard). Either the employee's one conversion, return or removal of the transaction,
-- and no passes issued to him in it, which would take the same move. Checked when it ends.
CREATE OR REPLACE FUNCTION insa_points_with_rest() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  removals bigint := 0;
  rest jsonb;
  person text;
  month text;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  IF TG_OP = 'INSERT' THEN
    person := NEW.EMP_NO;
    month := NEW.PLAN_MONT;
  ELSE
    person := OLD.EMP_NO;
    month := OLD.PLAN_MONT;
  END IF;
  PERFORM insa_judge_alone('points', person);
  IF insa_own_note('insa_points_removed') THEN
    EXECUTE 'SELECT count(*), (array_agg(n.rest))[1] FROM pg_temp.insa_points_removed n'
            ' WHERE n.stamp = pg_current_xact_id()::text AND n.emp = $1' INTO removals, rest USING person;
  END IF;
  IF removals + (SELECT count(*) FROM QI150MS P WHERE P.EMP_NO = person AND P.CONVERSION_CODE IN ('T', 'P', 'R')
                                                AND insa_written_here(P.xmin)) > 1
     OR EXISTS (SELECT 1 FROM QI100MS T WHERE T.EMP_NO = person AND insa_written_here(T.xmin)) THEN
    RAISE EXCEPTION 'ORA-20985: 포인트 전환과 취소는 사원마다 한 번의 저장에 한 건씩, 이용권 발급과 따로 저장됩니다(QI150MS %, %)',
      person, month;
  END IF;
  IF TG_OP = 'INSERT' THEN
    IF NOT insa_rest_moved_from(person, month, -COALESCE(NEW.USE_ACCU_HOLI, 0)) THEN
      RAISE EXCEPTION 'ORA-20985: 휴무의 포인트 전환은 그 달부터의 잔여적치휴무와 함께만 저장됩니다(QI150MS %, %)',
        person, month;
    END IF;
    RETURN NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM QB100MS H
              WHERE H.EMP_NO = person AND H.WORK_MONT >= month
                AND (NOT COALESCE(rest ? H.WORK_MONT, false)
                     OR H.R_ACCU_HOLI IS DISTINCT FROM COALESCE((rest ->> H.WORK_MONT)::numeric, 0) + OLD.USE_ACCU_HOLI))
     OR NOT insa_rest_moved_from(person, month, OLD.USE_ACCU_HOLI) THEN
    RAISE EXCEPTION 'ORA-20985: 포인트 취소는 그 달부터의 잔여적치휴무를 휴무일수 %만큼 되돌리는 것과 함께만 저장됩니다(QI150MS %, %)',
      trim_scale(OLD.USE_ACCU_HOLI), person, OLD.ISSU_NUM;
  END IF;
  RETURN NULL;
END
$$;

-- The family passes (QI100MS) issued to an employee in a transaction stand only beside his
-- accumulated rest of the month the pass screen (QII080) works in, the pay month of today, and of
-- every later month, each less by their days (insa_rest_moved_from). Checked when it ends.
CREATE OR REPLACE FUNCTION insa_passes_with_rest() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  month text := insa_work_month(insa_today());
  days numeric;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM insa_judge_alone('points', NEW.EMP_NO);
  SELECT SUM(T.USE_ACCU_HOLI) INTO days FROM QI100MS T WHERE T.EMP_NO = NEW.EMP_NO AND insa_written_here(T.xmin);
  IF NOT insa_rest_moved_from(NEW.EMP_NO, month, -COALESCE(days, 0)) THEN
    RAISE EXCEPTION 'ORA-20985: 이용권 발급은 %월부터의 잔여적치휴무를 발급에 필요한 휴무 %일만큼 줄이는 것과 함께만 저장됩니다(QI100MS %)',
      month, trim_scale(COALESCE(days, 0)), NEW.EMP_NO;
  END IF;
  RETURN NULL;
END
$$;

-- What the welfare screens (QII080, QII150) refuse of a change of the accumulated rest
-- (QB100MS.R_ACCU_HOLI, as rows jsonb): it moves, in a month from the one they give on, by the days
-- of a points row (QI150MS) or the passes (QI100MS) written in the same transaction, or gives back
-- the days of a points row removed in it, once in the transaction; it never leaves less than none
-- nor empties it, and each of their saves moves it.
-- NULL where it does.
CREATE OR REPLACE FUNCTION insa_welfare_rest_refusal(old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  person text := new_row ->> 'emp_no';
  month text := new_row ->> 'work_mont';
  after numeric := (new_row ->> 'r_accu_holi')::numeric;
  delta numeric := COALESCE((new_row ->> 'r_accu_holi')::numeric, 0) - COALESCE((old_row ->> 'r_accu_holi')::numeric, 0);
  given boolean := false;
BEGIN
  IF old_row IS NULL OR new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF delta < 0 AND COALESCE(after, 0) < 0 THEN
    RETURN format('[%s] 잔여적치휴무가 부족합니다.(%s, %s)', person, month, what);
  END IF;
  -- Each row moves once by the rows it goes with: a second move would take them again.
  IF EXISTS (SELECT 1 FROM QB100MS H WHERE H.EMP_NO = person AND H.WORK_MONT = month AND insa_written_here(H.xmin)) THEN
    RETURN format('[%s] 잔여적치휴무는 한 번의 저장에서 한 번만 바뀝니다(%s, %s)', person, month, what);
  END IF;
  -- (The removed rows' note is the guard's own, made by it alone: a table of the name the user made
  -- himself notes nothing.)
  IF insa_own_note('insa_points_removed') THEN
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM pg_temp.insa_points_removed n WHERE n.stamp = pg_current_xact_id()::text'
            ' AND n.emp = $1 AND n.mont <= $2 AND n.days = $3)' INTO given USING person, month, delta;
  END IF;
  -- (The screens add their days, never none, to the rest as it is, none counted as 0: a row they
  -- write moves and is never emptied.)
  IF delta <> 0 AND after IS NOT NULL AND (given
     OR EXISTS (SELECT 1 FROM QI150MS P WHERE P.EMP_NO = person AND P.PLAN_MONT <= month AND P.USE_ACCU_HOLI = -delta
                                          AND insa_written_here(P.xmin))
     OR (delta < 0 AND (SELECT SUM(T.USE_ACCU_HOLI) FROM QI100MS T WHERE T.EMP_NO = person AND insa_written_here(T.xmin)) = -delta)) THEN
    RETURN NULL;
  END IF;
  RETURN format('잔여적치휴무는 %s 화면의 포인트 전환과 취소, %s 화면의 이용권 발급과 함께만 바뀝니다(%s %s, %s)',
                insa_program_names(ARRAY['QII150']), insa_program_names(ARRAY['QII080']), person, month, what);
END
$$;

-- The guards on their tables: table, trigger function, arguments. The people's rows are guarded by
-- the list insa_row_writes, whose rows of the table their guard carries as its argument (made again
-- with the grants, which every migration applies); which rows the guards keep and why is
-- docs/operations.md's "Grants and row rules".
CREATE OR REPLACE FUNCTION insa_write_guards() RETURNS TABLE (table_name text, guard text, args text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT w.table_name, 'insa_dept_rows_guard',
         concat_ws(', ', quote_literal(COALESCE(min(w.day_column), '')),
                   quote_literal((SELECT array_agg(DISTINCT p) FROM insa_row_writes() x CROSS JOIN LATERAL unnest(x.programs) p
                                   WHERE x.table_name = w.table_name)::text),
                   quote_literal(jsonb_agg(to_jsonb(w))::text))
    FROM insa_row_writes() w GROUP BY w.table_name
  UNION ALL
  VALUES ('zx950ms', 'insa_counter_guard', ''), ('qi150ms', 'insa_points_guard', '')
  UNION ALL
  VALUES ('qi152ms', 'insa_coupon_guard', ''), ('bb050ms', 'insa_gondola_guard', '')
  UNION ALL
  -- Each table of a chart, with its part of the chart and the chart's departments.
  SELECT t.name, 'insa_chart_guard', quote_literal(t.part) || ', ' || quote_literal(c.departments)
    FROM insa_org_charts() c
   CROSS JOIN LATERAL (VALUES (c.managements, 'managements'), (c.departments, 'departments'),
                              (c.versions, 'versions'), (c.tree, 'tree')) t(name, part)
  UNION ALL
  SELECT * FROM insa_settlement_guards()
$$;

-- Puts the guards on the tables of the schema s (called by insa_apply_grants).
CREATE OR REPLACE FUNCTION insa_apply_write_rules(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  g record;
  f regprocedure;
BEGIN
  -- The list's guard leaves alone the writes of the server's own functions, which run as the
  -- tables' owner on their own conditions (a pay password changed with the current one,
  -- insa_change_checked_password).
  FOR g IN SELECT * FROM insa_write_guards() LOOP
    PERFORM insa_put_trigger(s, 'insa_write_rows', ARRAY[g.table_name], 'BEFORE INSERT OR UPDATE OR DELETE', g.guard,
                             g.args, owner_passes => g.guard = 'insa_dept_rows_guard');
  END LOOP;
  -- The months of a year-end settlement go with their year, checked when the transaction ends.
  PERFORM insa_put_trigger(s, 'insa_months_with_year', ARRAY['qe021dt'], 'AFTER DELETE', 'insa_year_end_months_removed',
                           deferred => true);
  -- The salon deductions' amounts as a transaction moves them (insa_salon_raised).
  FOR g IN SELECT * FROM (VALUES ('qd042dt', 'pded_amt'), ('qg124dt', 'hair_paym')) x(table_name, guard) LOOP
    PERFORM insa_put_trigger(s, 'insa_salon_raised', ARRAY[g.table_name],
                             format('AFTER INSERT OR UPDATE OF %I OR DELETE', g.guard), 'insa_salon_raised');
  END LOOP;
  -- A year registered goes with the months its registration makes, checked when the transaction ends.
  PERFORM insa_put_trigger(s, 'insa_year_with_months', ARRAY['qe020ms'], 'AFTER INSERT OR UPDATE OF emp_no, ycal_year',
                           'insa_year_end_registered_months', deferred => true);
  -- A closed year-end, or retirement settlement, is opened with its whole year (insa_year_end_reopened).
  FOR g IN SELECT * FROM (VALUES ('qe020ms', 'ycal_close_yn'), ('qe010ms', 'rcal_close_yn')) x(table_name, guard) LOOP
    PERFORM insa_put_trigger(s, 'insa_reopened_with_year', ARRAY[g.table_name], 'AFTER UPDATE', 'insa_year_end_reopened',
                             condition => format('OLD.%1$I = ''Y'' AND NEW.%1$I IS DISTINCT FROM ''Y''', g.guard),
                             deferred => true);
  END LOOP;
  -- And closed with its whole year (insa_year_end_closed).
  FOR g IN SELECT * FROM (VALUES ('qe020ms', 'ycal_close_yn'), ('qe010ms', 'rcal_close_yn')) x(table_name, guard) LOOP
    PERFORM insa_put_trigger(s, 'insa_closed_with_year', ARRAY[g.table_name], 'AFTER UPDATE', 'insa_year_end_closed',
                             condition => format('OLD.%1$I IS DISTINCT FROM ''Y'' AND NEW.%1$I = ''Y''', g.guard));
  END LOOP;
  -- A confirmed order and the orders' history go only with their confirmation or with their
  -- cancelled employee (insa_orders_settled).
  PERFORM insa_put_trigger(s, 'insa_orders_settled', ARRAY['qa140hs'], 'AFTER INSERT OR DELETE', 'insa_orders_settled',
                           deferred => true);
  PERFORM insa_put_trigger(s, 'insa_orders_settled', ARRAY['qa140ms'], 'AFTER DELETE', 'insa_orders_settled',
                           condition => 'OLD.ann_fix_date IS NOT NULL', deferred => true);
  -- The people are added under numbers of their kinds' series as their screens draw them, which
  -- stay, for every user, HR's too: no screen takes a typed number (insa_person_number_refusal,
  -- by insa_refusal_guard): after the list's guard, which tells a user without the screen.
  FOR g IN SELECT p.table_name, p.number_column AS guard FROM insa_person_series() p LOOP
    PERFORM insa_put_trigger(s, 'insa_write_rows_series', ARRAY[g.table_name],
                             format('BEFORE INSERT OR UPDATE OF %I', g.guard), 'insa_refusal_guard',
                             quote_literal('insa_person_number_refusal'), owner_passes => true);
  END LOOP;
  -- A conversion of rest days into points, and its removal, go with its month's accumulated rest
  -- (insa_points_with_rest).
  PERFORM insa_put_trigger(s, 'insa_points_with_rest', ARRAY['qi150ms'], 'AFTER INSERT', 'insa_points_with_rest',
                           condition => 'NEW.conversion_code IN (''T'', ''P'', ''R'')', deferred => true);
  PERFORM insa_put_trigger(s, 'insa_points_removed_with_rest', ARRAY['qi150ms'], 'AFTER DELETE', 'insa_points_with_rest',
                           condition => 'OLD.conversion_code IN (''T'', ''P'', ''R'') AND COALESCE(OLD.use_accu_holi, 0) <> 0',
                           deferred => true);
  -- So do the family passes (insa_passes_with_rest).
  PERFORM insa_put_trigger(s, 'insa_passes_with_rest', ARRAY['qi100ms'], 'AFTER INSERT', 'insa_passes_with_rest',
                           deferred => true);
  -- A closed pay run or labourers' pay month stays as closed (insa_pay_closing_guard).
  PERFORM insa_apply_pay_closings(s);
  -- The labour pay's months and the part-time settlements' pay days go whole (insa_pay_run_statement).
  PERFORM insa_apply_pay_run_rows(s);
  -- The numbers a transaction draws go with the rows that carry them (insa_counter_drawn_rows).
  PERFORM insa_apply_counter_draws(s);
  -- The personnel record lists' periods and amounts as their tabs check them (insa_record_period_guard).
  PERFORM insa_apply_record_periods(s);
  -- The protected personal columns take protected texts alone (insa_pd_sealed_guard).
  PERFORM insa_apply_sealed_columns(s);
  -- The plan days keep their weeks' rest as the plan screens judge it (insa_plan_week_rest).
  PERFORM insa_apply_plan_weeks(s);
  -- The coupons' cancellations and the gondola tickets' removals, and the day value of the points.
  PERFORM insa_apply_welfare_rules(s);
  -- The labourers' and part-timers' pay as their runs compute it (insa_labour_pay_figures).
  PERFORM insa_apply_labour_pay_figures(s);
  -- The employees' pay results as their run writes them whole (insa_pay_results_statement).
  PERFORM insa_apply_pay_results(s);
  -- No department of a chart with departments under it removed or re-coded (insa_chart_children_kept).
  PERFORM insa_apply_chart_rules(s);
  -- The labourer master as its screen saves it (insa_labourer_master_refusal).
  PERFORM insa_apply_entry_checks(s);
  -- The guard's own judgement of the final approval level is its alone (it runs as the owner).
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_final_level_refusal(text, jsonb, jsonb, text, text, boolean, text)'
                 ' FROM PUBLIC', s);
  -- Every row a user writes names him (insa_write_stamp), every day he enters too (insa_entry_stamp).
  PERFORM insa_apply_stamps(s);
  -- So are the approval screens' withdrawals over their departments.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_level_scope_refusal(text, text[], jsonb, jsonb, text, text, text),'
                 ' %I.insa_lab_wage_path(text, text) FROM PUBLIC', s, s);
  -- The record screens' refusals are the guard's to ask (it runs as the owner).
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_record_row_refusal(text, text, jsonb, jsonb, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_contractor_day_refusal(text, jsonb, jsonb, boolean, text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_person_number_refusal(text, jsonb, jsonb) FROM PUBLIC', s);
  -- So are the plan screen's limits.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_plan_limit_refusal(jsonb, jsonb, boolean, text),'
                 ' %I.insa_plan_save_refusal(jsonb, jsonb, boolean, boolean, text),'
                 ' %I.insa_plan_deadline_text(text, text, text) FROM PUBLIC', s, s, s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_plan_kinds(text, boolean, text),'
                 ' %I.insa_plan_remark_refusal(jsonb, jsonb, boolean, text),'
                 ' %I.insa_plan_meal_refusal(text, jsonb, jsonb, boolean, text) FROM PUBLIC', s, s, s);
  -- The guards judge every row by the same look-ups, each planned once for all rows as the server
  -- chooses, whatever plans the session asked for (the program plans each of its own statements
  -- for its values: planned for every row, they took most of a guard's time).
  FOR f IN SELECT DISTINCT format('%I.%I()', s, w.guard)::regprocedure FROM insa_write_guards() w LOOP
    EXECUTE format('ALTER FUNCTION %s SET plan_cache_mode = auto', f);
  END LOOP;
  -- The server's rules read their clock in one zone, the server's (or the database's) as this
  -- migration reads it, never in a zone a session chose for itself (SET timezone, ALTER ROLE ... SET
  -- timezone), which would move a user's "today", the end of a password's lock, the day his tries
  -- start over and the time his rows are stamped with: every function of the schema that reads the
  -- clock keeps that zone, but SYS_DATE, the program's reading of its own session's clock.
  FOR f IN SELECT p.oid::regprocedure FROM pg_proc p
            WHERE p.pronamespace = s::regnamespace AND p.prokind = 'f' AND p.proname <> 'sys_date'
              AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
              AND p.prosrc ~* '(localtimestamp|localtime|clock_timestamp|current_date|current_timestamp|now[(][)])' LOOP
    EXECUTE format('ALTER FUNCTION %s SET timezone = %L', f, current_setting('timezone'));
  END LOOP;
  -- A pattern or text of the rules that holds a backslash means what it says whatever the session
  -- chose: with SET standard_conforming_strings = off a function would read '^\d{4}' as '^d{4}',
  -- '\$' as the end of the text and '%\_pdx' as any name ending in pdx, and so pass a day, a
  -- number or a verifier its check refuses. Every function of the schema whose text holds one keeps
  -- the standard reading (the policies, checks and triggers' conditions were read when made).
  FOR f IN SELECT p.oid::regprocedure FROM pg_proc p
            WHERE p.pronamespace = s::regnamespace AND p.prokind IN ('f', 'p')
              AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
              AND strpos(p.prosrc, chr(92)) > 0 LOOP
    EXECUTE format('ALTER FUNCTION %s SET standard_conforming_strings = on', f);
  END LOOP;
  -- A trigger function is put on the schema's tables by the owner alone and fires there whatever
  -- its grants; no user may put one on a table of his own (CREATE TRIGGER asks EXECUTE): run as
  -- the owner over rows he made up, the guards would write their notes of the transaction, the
  -- blind index its index of any value, and the others answer what he may not read.
  FOR f IN SELECT p.oid::regprocedure FROM pg_proc p
            WHERE p.pronamespace = s::regnamespace
              AND p.prorettype IN ('trigger'::regtype, 'event_trigger'::regtype) LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
  END LOOP;
END
$$;
