-- What a user's role writes of the rows that the closings and the pay run go by, beside the groups
-- that keep them (insa_table_rules): the attendance and overtime of the departments his posts cover,
-- the approvals of the levels he approves, his own year-end entries without their results, the
-- number counters only forward. The guards are triggers (security definers with the schema's search
-- path) that insa_apply_grants puts on their tables through insa_apply_write_rules; they let every
-- role that is no user's, and the HR group, pass.

-- The department paths (QA160MS_DATE.R_CODE) of the signed-in user's posts as of today: his own
-- post and his concurrent and acting posts (orders '16', '18' running today) with their duties, and,
-- for an attendance keeper (EMP_WORK_YN), his section (the first 16 characters of his own path) -
-- the posts by which the screens limit him (HasDeptRight, DeptRightsFilter).
CREATE OR REPLACE FUNCTION insa_session_posts() RETURNS TABLE (r_code text, duty text, section boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  today text := to_char(current_date, 'YYYY-MM-DD');
BEGIN
  IF me IS NULL THEN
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
    SELECT left(D.R_CODE, 16)::text, NULL::text, true
      FROM QA010MS E
      JOIN QA160MS_DATE D ON D.DEPT_CODE = E.EMP_AFF_DEPT_CODE AND D.BGN_DATE <= today AND D.END_DATE >= today
     WHERE E.EMP_NO = me AND E.EMP_WORK_YN = 'Y';
END
$$;

-- The department path of an employee (or a labourer) on a day: the department of his latest order
-- up to the day (QA140HS, as the screens place him), else his master's; a labourer's work area. The
-- path valid on the day, else today's.
CREATE OR REPLACE FUNCTION insa_row_dept_path(emp text, as_of text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  d text;
  day text := COALESCE(NULLIF(as_of, ''), to_char(current_date, 'YYYY-MM-DD'));
  today text := to_char(current_date, 'YYYY-MM-DD');
  p text;
BEGIN
  SELECT H.ANN_AFF_DEPT_CODE INTO d FROM QA140HS H
   WHERE H.EMP_NO = emp AND H.ANN_DATE <= day AND H.ANN_AFF_DEPT_CODE IS NOT NULL
   ORDER BY H.ANN_SEQ_NO DESC LIMIT 1;
  IF d IS NULL THEN
    SELECT EMP_AFF_DEPT_CODE INTO d FROM QA010MS WHERE EMP_NO = emp;
  END IF;
  IF d IS NULL THEN
    SELECT WORK_AREA INTO d FROM QG010MS WHERE LAB_NO = emp;
  END IF;
  IF d IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT R_CODE INTO p FROM QA160MS_DATE WHERE DEPT_CODE = d AND BGN_DATE <= day AND END_DATE >= day LIMIT 1;
  IF p IS NULL THEN
    SELECT R_CODE INTO p FROM QA160MS_DATE WHERE DEPT_CODE = d AND BGN_DATE <= today AND END_DATE >= today LIMIT 1;
  END IF;
  RETURN p;
END
$$;

-- Whether the signed-in user's posts cover an employee's rows on a day: the employee himself, one of
-- the departments under one of his posts, or the section he keeps the attendance of. The HR group
-- and every role that is no user's cover everyone.
CREATE OR REPLACE FUNCTION insa_session_covers(emp text, as_of text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  path text;
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') OR emp = me THEN
    RETURN true;
  END IF;
  path := insa_row_dept_path(emp, as_of);
  RETURN path IS NOT NULL AND EXISTS (SELECT 1 FROM insa_session_posts() P WHERE starts_with(path, P.r_code));
END
$$;

-- Whether the signed-in user approves a level over an employee's department path. The levels and
-- their approvers, as the approval screens choose them:
--   team      (TEAM_APPR_YN, SECT_APPR_YN) a post of duty '04' or '90', or a user that information
--             value 09 or 94 names as a team leader, over the departments under the post;
--   division  (BON_APPR_YN, PART_APPR_YN) a post of duty '14', '17' or '08', over the section of the
--             post (its first 16 characters);
--   hr        (AFF_APPR_YN, FINA_APPR_YN) the HR group alone.
-- The HR group approves every level, and the roles that are no user's pass.
CREATE OR REPLACE FUNCTION insa_session_approves(level text, path text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  team_like boolean;
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN true;
  END IF;
  IF path IS NULL OR level = 'hr' THEN
    RETURN false;
  END IF;
  IF level = 'team' THEN
    SELECT bool_or(me = ANY (string_to_array(replace(COALESCE(I.INFO_VALUE, D.VAL), ' ', ''), ',')))
      INTO team_like
      FROM (VALUES ('09', '10638257,10795364'), ('94', '10638257,10583726')) D(CODE, VAL)
      LEFT JOIN QJ050MS I ON I.INFO_CODE = D.CODE;
    RETURN EXISTS (SELECT 1 FROM insa_session_posts() P
                    WHERE NOT P.section AND starts_with(path, P.r_code)
                      AND (P.duty IN ('04', '90') OR COALESCE(team_like, false)));
  END IF;
  RETURN EXISTS (SELECT 1 FROM insa_session_posts() P
                  WHERE NOT P.section AND P.duty IN ('14', '17', '08') AND starts_with(path, left(P.r_code, 16)));
END
$$;

-- The rows of an employee's attendance, overtime, clock-in and leave balances: a user writes them
-- for the employees his posts cover (insa_session_covers) on the row's day, before and after the
-- change, and changes an approval flag - gives it, withdraws it, or changes or removes a row that
-- carries it - only on a level he approves there (insa_session_approves). The trigger's arguments:
--   1 the column of the row's day (empty: today);
--   2 programs whose rights write every row (the welfare screens' leave balances), '{}' none;
--   3 the column of the employee or labourer (default EMP_NO);
--   4 'flags': only the approval flags given or withdrawn are checked (the labourers' overtime,
--     whose applications their keepers write in every department, change under a team approval
--     and remove); 'rows' (the default) the rows too;
--   5 the programs (a pattern of their ids) one of which his rights must hold to write rows at all
--     (default the attendance and overtime screens, QB…).
-- The HR group writes every row, and the roles that are no user's pass.
CREATE OR REPLACE FUNCTION insa_dept_rows_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  day_column text := lower(TG_ARGV[0]);
  passes text[] := CASE WHEN TG_NARGS > 1 THEN TG_ARGV[1]::text[] END;
  person text := CASE WHEN TG_NARGS > 2 THEN lower(TG_ARGV[2]) ELSE 'emp_no' END;
  flags_only boolean := TG_NARGS > 3 AND TG_ARGV[3] = 'flags';
  programs text := CASE WHEN TG_NARGS > 4 THEN TG_ARGV[4] ELSE '^QB[IS][0-9]{3}$' END;
  old_row jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
  new_row jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
  r jsonb;
  flag record;
  was boolean;
  now_set boolean;
  changed boolean;
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
     OR (cardinality(passes) > 0 AND insa_session_holds(passes)) OR (flags_only AND TG_OP = 'DELETE') THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF NOT flags_only AND NOT EXISTS (SELECT 1 FROM unnest(insa_rights_programs(me)) p WHERE p ~ programs) THEN
    RAISE EXCEPTION 'ORA-20981: no program of your rights writes %', upper(TG_TABLE_NAME);
  END IF;
  FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
    CONTINUE WHEN r IS NULL OR flags_only;
    IF NOT insa_session_covers(r ->> person, CASE WHEN day_column <> '' THEN r ->> day_column END) THEN
      RAISE EXCEPTION 'ORA-20981: % is no employee of the departments of your rights (%)',
        r ->> person, upper(TG_TABLE_NAME);
    END IF;
  END LOOP;
  changed := NOT flags_only AND (TG_OP <> 'UPDATE' OR EXISTS (
    SELECT 1 FROM jsonb_each(old_row) o JOIN jsonb_each(new_row) n USING (key)
     WHERE o.value IS DISTINCT FROM n.value AND o.key NOT IN ('u_emp_no', 'u_date', 'u_ip')));
  FOR flag IN SELECT * FROM (VALUES ('team_appr_yn', 'team'), ('sect_appr_yn', 'team'), ('bon_appr_yn', 'division'),
                                    ('part_appr_yn', 'division'), ('aff_appr_yn', 'hr'), ('fina_appr_yn', 'hr')) f(col, level)
               WHERE COALESCE(new_row, old_row) ? f.col LOOP
    was := COALESCE(old_row ->> flag.col, 'N') = 'Y';
    now_set := COALESCE(new_row ->> flag.col, 'N') = 'Y';
    CONTINUE WHEN was = now_set AND NOT (was AND changed);
    IF NOT insa_session_approves(flag.level,
             insa_row_dept_path(COALESCE(new_row, old_row) ->> person,
                                CASE WHEN day_column <> '' THEN COALESCE(new_row, old_row) ->> day_column END)) THEN
      RAISE EXCEPTION 'ORA-20982: only an approver of the level changes % of % (%)',
        upper(flag.col), COALESCE(new_row, old_row) ->> person, upper(TG_TABLE_NAME);
    END IF;
  END LOOP;
  RETURN COALESCE(NEW, OLD);
END
$$;

-- An employee's own year-end settlement (QE020MS), beside the pay and settlement groups: his
-- self-service screens register the year and write his entries; the calculation's results, the
-- calculated and closed flags are the settlement's, and a closed year is final. A year he registers
-- starts uncalculated, open and with empty results.
CREATE OR REPLACE FUNCTION insa_year_end_own_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  old_row jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
  new_row jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
  results text := '^ycal_(calc_yn|close_yn|tax_amt|rslt_.*|tax_calc_.*|tax_rslt_.*|tax_paym_.*)$';
  c text;
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('pay'), 'MEMBER')
     OR pg_has_role(session_user, insa_group_role('settlement'), 'MEMBER') THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF COALESCE(old_row ->> 'ycal_close_yn', 'N') = 'Y' THEN
    RAISE EXCEPTION 'ORA-20983: the year-end settlement % of % is closed (QE020MS)', old_row ->> 'ycal_year', old_row ->> 'emp_no';
  END IF;
  IF TG_OP = 'INSERT' THEN
    SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) INTO c FROM jsonb_each_text(new_row) n
     WHERE n.key ~ results AND n.value IS NOT NULL AND n.value NOT IN ('', '0', 'N');
  ELSIF TG_OP = 'UPDATE' THEN
    SELECT string_agg(upper(o.key), ', ' ORDER BY o.key) INTO c
      FROM jsonb_each(old_row) o JOIN jsonb_each(new_row) n USING (key)
     WHERE o.key ~ results AND o.value IS DISTINCT FROM n.value;
  END IF;
  IF c IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20983: the results of the year-end settlement are the settlement''s (QE020MS: %)', c;
  END IF;
  RETURN COALESCE(NEW, OLD);
END
$$;

-- The number counters (ZX950MS) that the screens draw from: a user's role adds a counter and moves
-- it on by one; it neither sets nor lowers a counter nor removes one (the grants leave no DELETE).
CREATE OR REPLACE FUNCTION insa_counter_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND (NEW.SEQ_KIND IS DISTINCT FROM OLD.SEQ_KIND OR NEW.SEQ_PREFIX IS DISTINCT FROM OLD.SEQ_PREFIX
                           OR NEW.LAST_NO IS DISTINCT FROM OLD.LAST_NO + 1) THEN
    RAISE EXCEPTION 'ORA-20984: a counter only moves on by one (ZX950MS %, %)', OLD.SEQ_KIND, OLD.SEQ_PREFIX;
  END IF;
  RETURN NEW;
END
$$;

-- The guards on their tables: table, trigger function, arguments. Which rows they guard and why is
-- docs/operations.md's "Grants and row rules".
CREATE OR REPLACE FUNCTION insa_write_guards() RETURNS TABLE (table_name text, guard text, args text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qb040ms', 'insa_dept_rows_guard', $a$'work_date'$a$),
         ('qb060ms', 'insa_dept_rows_guard', $a$'work_date'$a$),
         ('qb070ms', 'insa_dept_rows_guard', $a$'work_date'$a$),
         ('qb090ms', 'insa_dept_rows_guard', $a$'work_date', '{}', 'emp_no', 'rows', '^(QB[IS][0-9]{3}|QGI10[0-9])$'$a$),
         ('qb100ms', 'insa_dept_rows_guard', $a$'', '{QII080,QII150,QII152,QII160,QIH150,QII180,QII350,QCI010,QCI020,QCI030}'$a$),
         ('qg105ms', 'insa_dept_rows_guard', $a$'lab_date', '{}', 'lab_no', 'flags'$a$),
         ('qe020ms', 'insa_year_end_own_guard', ''),
         ('zx950ms', 'insa_counter_guard', ''),
         ('qz010ms', 'insa_dept_rows_guard', $a$'work_date', '{}', 'emp_no', 'rows', '^(QB[IS][0-9]{3}|QGI10[0-9])$'$a$)
$$;

-- Puts the guards on the tables of the schema s (called by insa_apply_grants).
CREATE OR REPLACE FUNCTION insa_apply_write_rules(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  g record;
BEGIN
  FOR g IN SELECT * FROM insa_write_guards() LOOP
    CONTINUE WHEN to_regclass(format('%I.%I', s, g.table_name)) IS NULL;
    EXECUTE format('DROP TRIGGER IF EXISTS insa_write_rows ON %I.%I', s, g.table_name);
    EXECUTE format('CREATE TRIGGER insa_write_rows BEFORE INSERT OR UPDATE OR DELETE ON %I.%I'
                   ' FOR EACH ROW EXECUTE FUNCTION %I.%I(%s)', s, g.table_name, s, g.guard, g.args);
  END LOOP;
END
$$;
