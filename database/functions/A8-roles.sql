-- The database decides who sees what on a shared server. When ZZ_DB_ROLES has its row, each
-- user of ZA010MS signs in with a login role of his own (ROLE_PREFIX || EMP_NO), and group roles
-- follow the program's rights:
--   <prefix>grp_signin      every user: what signing in and building his menu reads, his own rows
--   <prefix>grp_everyone    every user whose rights hold a program (or the right over all
--                           departments): the tables insa_table_rules gives everyone; a login
--                           without any program (a labourer's) reads no more than signing in needs
--   <prefix>grp_hr          the right over all departments (QA010MS.EMP_AFF_YN) or ZA010MS.ADMIN_YN
--   <prefix>grp_pay         the same: the right by which a user sees everyone's pay
--   <prefix>grp_settlement  the same, or a right to a program that keeps the settlements
--   <prefix>grp_labour      the same, or a right to a program of the labourers' records and pay
--   <prefix>grp_parttime    the same, or a right to a part-time program: the part-timers, their
--                           periods, work days and settlements, none of the labourers' tables
--   <prefix>grp_facilities  the same, or a right to a program of the welfare payments and the salon
--   <prefix>grp_personnel   the same, or a right to a program that shows the personnel master's
--                           particulars (religion, military service, health ...: QA010MS)
-- (the programs: insa_program_group, of which a program reserved to the HR department counts only
-- with the right over all departments, insa_rights_programs), and per table that users write by
-- their program rights a writer role <prefix>w_<table> of the users whose rights write it
-- (insa_rights_writers) or, of a table its groups keep, of its groups' members whose rights write
-- it (insa_table_writers): groups decide what a user reads and reaches, programs what he writes.
-- Nothing here acts while ZZ_DB_ROLES is empty: the database then behaves as before.

-- The prefix of the user roles, NULL while the database has no user roles.
CREATE OR REPLACE FUNCTION insa_role_prefix() RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  p text;
BEGIN
  IF to_regclass('zz_db_roles') IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT ROLE_PREFIX INTO p FROM ZZ_DB_ROLES WHERE ID = 1;
  RETURN p;
END
$$;

-- Whether the session signs in as a user's role: a member of the server-wide group of the users'
-- roles (insa_users), superusers aside.
CREATE OR REPLACE FUNCTION insa_is_user_login() RETURNS boolean
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT to_regrole('insa_users') IS NOT NULL
     AND NOT COALESCE((SELECT rolsuper FROM pg_roles WHERE rolname = session_user), false)
     AND pg_has_role(session_user, 'insa_users', 'MEMBER')
$$;

-- The employee number of the signed-in user's role, NULL for any other role (the installation's
-- own, or every role while the database has no user roles). A user's role whose number cannot be
-- found (another database's prefix, a name that is no number) raises ORA-20959, since every guard
-- and row rule reads NULL as a role that is no user's.
CREATE OR REPLACE FUNCTION insa_session_emp_no() RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  p text := insa_role_prefix();
  rest text;
BEGIN
  IF p IS NOT NULL AND left(session_user, length(p)) = p THEN
    rest := substr(session_user, length(p) + 1);
    IF rest ~ '^[A-Za-z0-9]+$' THEN
      RETURN rest;
    END IF;
  END IF;
  IF insa_is_user_login() THEN
    RAISE EXCEPTION 'ORA-20959: the role % signs in as a user, but no employee number of this database belongs to it',
      session_user;
  END IF;
  RETURN NULL;
END
$$;

-- The name of a group role.
CREATE OR REPLACE FUNCTION insa_group_role(g text) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT insa_role_prefix() || 'grp_' || g $$;

-- The columns that no user's role adds or changes, whatever his groups and programs, since no
-- screen writes them: the blind indexes ("_PDX"), which the server keeps after the protected
-- columns they index (insa_pd_index_trigger), and of the year-end tables the columns the year-end
-- screens only read - the upload flag of the tax office's simplified-service data (QE020MS
-- YCAL_PDF_YN, its outside reader's), the family-event amounts (YCAL_SPCD_6_1_AMT .. _6_3_AMT), the
-- pension accounts' registration day and term (QE024MS ANNU_REG_DATE, ANNU_TERM_MM_CNT), which the
-- filing reads as they were loaded.
CREATE OR REPLACE FUNCTION insa_unwritten_column(t text, col text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT lower(col) ~ '_pdx$'
      OR (lower(t), lower(col)) IN (('qe020ms', 'ycal_pdf_yn'), ('qe020ms', 'ycal_spcd_6_1_amt'),
                                    ('qe020ms', 'ycal_spcd_6_2_amt'), ('qe020ms', 'ycal_spcd_6_3_amt'),
                                    ('qe024ms', 'annu_reg_date'), ('qe024ms', 'annu_term_mm_cnt'))
$$;

-- The columns of a table that every user reads beside its keepers ('columns' of
-- insa_table_rules): of the labourers (QG010MS), their wage rows (QG06…) and
-- of the part-time staff, contracts and work days (QK01…, QK02…) everything but the pay, the bank
-- account, the insurance, the resident number, the contact details and the health, military and
-- other personal particulars, since the attendance, overtime and messaging screens of other users
-- place a labourer or part-timer in his department and contract period by them (the work days'
-- hours are no more private than the labourers' attendance); nor the schooling, the major and
-- whether he is a foreigner, which only the labour and part-time screens show (the labourer
-- records and lists, the insurance notices, the daily-income filing, the part-timers' records
-- and periods). The sex stays open: the attendance status counts the labourers by it, the
-- labourers' attendance lists show it, and the messaging screens show the part-timers'.
-- Of the personnel master (QA010MS) every user reads everything but the particulars: religion,
-- hobby, special skill, recommender, veteran and disability, military service, car, health and
-- passport, the birth date with its calendar and the lunar birthday, the marital status with the
-- wedding day and the family register's origin and head, the union membership (EMP_LUNI_YN,
-- EMP_NEWLUNI_YN) and the household head flag (EMP_HOUSE_HOLD_TYPE), the postal codes of the home
-- and the registered domicile and the kind of residence (which beside the masked address line would
-- place a home within a few streets), which the personnel group reads (its resident number and
-- contact details are protected and read masked, since every screen places and names employees by
-- it), and the salary step, which with the class (open: every
-- screen names people with their rank) and the salary table gives the basic pay: the personnel
-- group reads it with the particulars (the staff list, the registers and the personnel card show
-- it), the pay group beside them (insa_apply_grants); likewise the schooling (EMP_SCH_CODE),
-- which the personnel master, the staff list and the registers show and the pay ledger lists.
-- The sex stays open (the attendance plans and daily attendance refuse menstrual leave to a man,
-- the maternity and women's leave screens pick women, the attendance status and the headcount
-- count by it, the messaging screens show it), as do the nationality, its country and the
-- residence (every list's employee columns carry whether he is a foreigner, the year-end entry
-- opens the foreign workers' flat rate by it, the certificates print the country and residence).
-- Of the orders (QA140HS, QA140MS) every user reads everything but the salary step they carry,
-- which the HR, personnel and pay groups read.
-- What other users' screens show of the birth date and the wedding day comes through
-- insa_emp_births, of the basic pay through insa_basic_pay, of his own household head flag
-- through insa_emp_household; the union flags the pay group reads beside them (the pay base and
-- the pay run's union dues, insa_apply_grants), no other user's screen shows them.
-- A blind index ("_PDX") is never open.
CREATE OR REPLACE FUNCTION insa_open_column(t text, col text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT lower(col) !~ '_pdx$'
     AND ((lower(t) ~ '^(qg010ms$|qg06|qk0[12])'
           AND lower(col) !~ '(cost|pay|amou|amt|bank|_grad|tayn|resi|soc_id|tel|mobi|zip|addr|mail|rlf|obs|mil|hlth|health|disease|relig|hobby|spc|insu|npns|eins|medi|reas|birth|pape|ret_rem|blood)'
           AND lower(col) !~ '^(lab|part)_(sch_code|sch_name|mjr_name|cntry_io_type)$')
          OR (lower(t) = 'qa010ms'
              AND lower(col) !~ '^emp_(relig|hobby|spc|recom|rlf|obs|mil|car_|hlth|pass_no)'
              AND lower(col) !~ '^emp_(birth_date|birth_type|luna_date)$'
              AND lower(col) !~ '^emp_(marry_type|marry_date|fam_orig|fam_head_name|fam_head_rel_code)$'
              AND lower(col) !~ '^emp_(zip|dom_zip|abode_code)$'
              AND lower(col) !~ '^emp_(luni_yn|newluni_yn|house_hold_type)$'
              AND lower(col) NOT IN ('emp_sal_cls_code', 'emp_sch_code'))
          OR (lower(t) IN ('qa140hs', 'qa140ms') AND lower(col) <> 'ann_sal_cls_code'))
$$;

-- The columns that no user's role reads from their table, whatever group or writer role gives him
-- the table: a function gives each user what his screens show of them. The clock photos
-- (QB090MS.WORK_PHOTO, pictures of the person's face) the clock-photo report and the day entry
-- show of the employees of the user's departments alone (insa_clock_photos), while the clock times
-- stay everyone's.
CREATE OR REPLACE FUNCTION insa_closed_column(t text, col text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT (lower(t), lower(col)) IN (('qb090ms', 'work_photo'))
$$;

-- The group roles of a list of groups, quoted for a statement.
CREATE OR REPLACE FUNCTION insa_group_roles(gs text[]) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT string_agg(quote_ident(insa_group_role(g)), ', ') FROM unnest(gs) g $$;

DROP FUNCTION IF EXISTS insa_table_group(text);

-- The group that a right to a program brings: the one rule by which the menus' rights decide the
-- labour, settlement and facilities groups (docs/operations.md lists it).
-- - labour: the labourer pay menu (wage rows, pay settlement, back pay, adjustments, allowances,
--   salon deductions, results and ledgers, weekly-holiday and annual-leave days, daily-income
--   filing, insurance notices and settlements, non-taxable amounts, labour cost), the labourer page
--   that shows his wages and monthly pay (QGS015) and the labourer records menu, which keeps the
--   labourers' and applicants' particulars, bank accounts and cards (QG010MS, QG910MS, QG310MS);
-- - parttime: every part-time program (QK…), whose screens show the part-timers, their periods,
--   work days and settlements and none of the labourers' tables;
-- - settlement: the screens that work on every employee's retirement and year-end settlements
--   (not the year-end entries, estimates and lists that show a user his own);
-- - facilities: the congratulatory payment rules, payments and fund and the salon transfer into pay;
-- - personnel: the screens that show every employee's particulars of the personnel master or
--   salary step (insa_open_column): the staff list and personnel card, the registers, the
--   insurance enrolments, the orders and their list. Not the personnel master itself, which
--   reaches every employee only with the right over all departments (which brings every group)
--   and shows anyone else his own page and his managed departments' (insa_master_rows).
-- A program brings a group only where its screen shows the group's tables: the year-end periods
-- (QEI170: the periods and their import) and the facility allowance settings (QII350: the tickets
-- per applicant class) show none of them and write their own tables by Written with.
-- NULL for every other program: the pay group follows the right over all departments alone.
CREATE OR REPLACE FUNCTION insa_program_group(program text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE
    WHEN upper(program) ~ '^QK[IS][0-9]{3}$' THEN 'parttime'
    WHEN upper(program) IN ('QGI060', 'QGI120', 'QGI125', 'QGI126', 'QGI127', 'QGI128', 'QGI129', 'QGS130',
                            'QGS140', 'QGS150', 'QGS160', 'QGS170', 'QGS180', 'QGS190', 'QGI210', 'QGS220',
                            'QGI230', 'QGI240', 'QGS250', 'QGS260', 'QGS270', 'QGI330', 'QGI340', 'QGS340',
                            'QGS350', 'QGS015', 'QGI010', 'QGI020', 'QGI030', 'QGI035', 'QGS040', 'QGS050',
                            'QGI080', 'QGS210', 'QGI301', 'QGI310', 'QGI360') THEN 'labour'
    WHEN upper(program) IN ('QEI010', 'QES020', 'QEI030', 'QEI040', 'QES050', 'QES070', 'QEI080', 'QEI130',
                            'QES140', 'QEI150', 'QEI160') THEN 'settlement'
    WHEN upper(program) IN ('QCI010', 'QCI020', 'QCI030', 'QII180') THEN 'facilities'
    WHEN upper(program) IN ('QAS130', 'QAS190', 'QDS130', 'QAI150', 'QAS160') THEN 'personnel'
  END
$$;

-- The programs that a user's rights let him open, in every program (project) of the rights
-- tables, in upper case: the programs of his level (ZA130MS, ZA140MS) and those added for him
-- (ZA150MS 'Y'), less those withdrawn from him ('N'), as the main window builds his menu; of the
-- programs reserved to the HR department (ZA160MS) only those whose screens open for him, as the
-- screens' gate decides: when his own post has the right over all departments (QA010MS.EMP_AFF_YN
-- of a serving employee; an administrator without it is refused there too); likewise of the
-- programs whose screens open only by another flag of his own post (ZA161MS: the appraisal
-- periods by EMP_EVAL_YN) only those whose flag he carries while he serves.
-- (PL/pgSQL, since the functions are made before the tables of a new database.)
CREATE OR REPLACE FUNCTION insa_rights_programs(emp text) RETURNS text[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  reserved text[] := '{}';
  post record;
BEGIN
  -- (His own post's flags read once: asked of the flag list row by row, the planner went through
  -- the personnel master under the caller's row rules for each, a quarter of a second a call.)
  SELECT E.EMP_AFF_YN, E.EMP_EVAL_YN, E.EMP_WORK_YN INTO post FROM QA010MS E
   WHERE E.EMP_NO = emp AND E.EMP_RET_DATE IS NULL;
  IF to_regclass('za160ms') IS NOT NULL AND post.EMP_AFF_YN IS DISTINCT FROM 'Y' THEN
    reserved := ARRAY(SELECT upper(PROGRAM_ID) FROM ZA160MS);
  END IF;
  IF to_regclass('za161ms') IS NOT NULL THEN
    reserved := reserved || ARRAY(
      SELECT upper(F.PROGRAM_ID) FROM ZA161MS F
       WHERE CASE upper(F.POST_FLAG) WHEN 'EMP_EVAL_YN' THEN post.EMP_EVAL_YN
                                     WHEN 'EMP_WORK_YN' THEN post.EMP_WORK_YN END IS DISTINCT FROM 'Y');
  END IF;
  RETURN ARRAY(
    SELECT DISTINCT upper(r.PROGRAM_ID)
      FROM (SELECT G.PROJECT_ID, G.PROGRAM_ID
              FROM ZA130MS L JOIN ZA140MS G ON G.PROJECT_ID = L.PROJECT_ID AND G.PROJECT_LEVEL = L.PROJECT_LEVEL
             WHERE L.EMP_NO = emp
            UNION
            SELECT PROJECT_ID, PROGRAM_ID FROM ZA150MS WHERE EMP_NO = emp AND ADD_YN = 'Y'
            EXCEPT
            SELECT PROJECT_ID, PROGRAM_ID FROM ZA150MS WHERE EMP_NO = emp AND ADD_YN = 'N') r
     WHERE upper(r.PROGRAM_ID) <> ALL (reserved));
END
$$;

-- The groups that a user's program rights bring.
CREATE OR REPLACE FUNCTION insa_rights_groups(emp text) RETURNS text[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN ARRAY(
    SELECT DISTINCT insa_program_group(p) FROM unnest(insa_rights_programs(emp)) p
     WHERE insa_program_group(p) IS NOT NULL);
END
$$;

-- Brings one user's login role in line with ZA010MS, QA010MS and the rights tables: created
-- (without a password: the administration gives the first one) when missing, able to sign in while
-- USE_YN is 'Y', in the groups of his rights and in no other. A user removed from ZA010MS keeps his
-- role, unable to sign in. While the password an administrator set is not changed yet
-- (ZZ_FIRST_PASSWORD) the role is only in the pending group, which lets it change its password.
CREATE OR REPLACE FUNCTION insa_sync_user_role(emp text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  p text := insa_role_prefix();
  r text;
  in_use text;
  admin text;
  found_user boolean;
  hr boolean;
  rights text[];
  g text;
  member boolean;
  wanted boolean;
  first_password boolean;
BEGIN
  IF p IS NULL OR emp IS NULL OR emp !~ '^[A-Za-z0-9]+$' THEN
    RETURN;
  END IF;
  r := p || emp;
  SELECT USE_YN, ADMIN_YN INTO in_use, admin FROM ZA010MS WHERE EMP_NO = emp;
  found_user := FOUND;
  IF NOT found_user THEN
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
      EXECUTE format('ALTER ROLE %I NOLOGIN', r);
    END IF;
    PERFORM insa_sync_writer_roles(emp);
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
    EXECUTE format('CREATE ROLE %I NOLOGIN', r);
  END IF;
  EXECUTE format('ALTER ROLE %I %s CONNECTION LIMIT %s', r, CASE WHEN in_use = 'Y' THEN 'LOGIN' ELSE 'NOLOGIN' END,
                 insa_role_connection_limit());
  PERFORM insa_make_try_counters(emp);
  hr := admin = 'Y'
    OR EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = emp AND EMP_AFF_YN = 'Y' AND EMP_RET_DATE IS NULL);
  rights := insa_rights_groups(emp);
  first_password := EXISTS (SELECT 1 FROM ZZ_FIRST_PASSWORD WHERE EMP_NO = emp);
  FOREACH g IN ARRAY ARRAY['signin', 'everyone', 'hr', 'pay', 'settlement', 'labour', 'parttime', 'facilities', 'personnel',
                                  'pending'] LOOP
    -- A group that the grants have not made yet (a migration's rows before them) waits for them.
    CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_group_role(g));
    member := EXISTS (SELECT 1 FROM pg_auth_members m
                       WHERE m.roleid = (SELECT oid FROM pg_roles WHERE rolname = insa_group_role(g))
                         AND m.member = (SELECT oid FROM pg_roles WHERE rolname = r));
    wanted := CASE WHEN g = 'pending' THEN first_password
                   ELSE NOT first_password
                        AND (g = 'signin' OR hr OR g = ANY (rights)
                             OR (g = 'everyone' AND cardinality(insa_rights_programs(emp)) > 0)) END;
    IF wanted AND NOT member THEN
      EXECUTE format('GRANT %I TO %I', insa_group_role(g), r);
    ELSIF NOT wanted AND member THEN
      EXECUTE format('REVOKE %I FROM %I', insa_group_role(g), r);
    END IF;
  END LOOP;
  PERFORM insa_sync_writer_roles(emp);
END
$$;

-- Brings a user's role in line with the writer roles of the tables he writes by his program rights
-- (insa_rights_writers), and of those his groups keep and his rights write (insa_table_writers),
-- and with the remover roles of the tables whose rows his screens remove (insa_rights_remove):
-- in those, in no other, and in none while he has still to change the password an administrator
-- set. A writer role that the grants have not made yet waits for them (insa_apply_grants brings
-- every user in line after making them).
CREATE OR REPLACE FUNCTION insa_sync_writer_roles(emp text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  r text := insa_role_prefix() || emp;
  rights text[];
  groups text[];
  pending boolean;
  w record;
  member boolean;
  wanted boolean;
BEGIN
  IF insa_role_prefix() IS NULL OR emp IS NULL OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
    RETURN;
  END IF;
  rights := insa_rights_programs(emp);
  -- His groups, as insa_sync_user_role gives them: every group with the right over all departments
  -- or as an administrator.
  groups := CASE WHEN EXISTS (SELECT 1 FROM ZA010MS WHERE EMP_NO = emp AND ADMIN_YN = 'Y')
                   OR EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = emp AND EMP_AFF_YN = 'Y' AND EMP_RET_DATE IS NULL)
                 THEN ARRAY['hr', 'pay', 'settlement', 'labour', 'parttime', 'facilities', 'personnel']
                 ELSE insa_rights_groups(emp) END;
  pending := NOT EXISTS (SELECT 1 FROM ZA010MS WHERE EMP_NO = emp) OR EXISTS (SELECT 1 FROM ZZ_FIRST_PASSWORD WHERE EMP_NO = emp);
  FOR w IN SELECT DISTINCT x.t, insa_writer_role(x.t) AS role
             FROM (SELECT table_name AS t FROM insa_rights_writers() UNION SELECT table_name FROM insa_table_writers()) x LOOP
    CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = w.role);
    member := EXISTS (SELECT 1 FROM pg_auth_members m
                       WHERE m.roleid = (SELECT oid FROM pg_roles WHERE rolname = w.role)
                         AND m.member = (SELECT oid FROM pg_roles WHERE rolname = r));
    wanted := NOT pending
      AND (insa_rights_write(rights, w.t)
           OR EXISTS (SELECT 1 FROM insa_table_writers() k JOIN insa_table_rules() g USING (table_name)
                       WHERE k.table_name = w.t AND k.programs && rights AND g.writers && groups));
    IF wanted AND NOT member THEN
      EXECUTE format('GRANT %I TO %I', w.role, r);
    ELSIF NOT wanted AND member THEN
      EXECUTE format('REVOKE %I FROM %I', w.role, r);
    END IF;
    -- The table's removers likewise: those whose screens remove its rows (insa_rights_remove).
    CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_remover_role(w.t));
    member := EXISTS (SELECT 1 FROM pg_auth_members m
                       WHERE m.roleid = (SELECT oid FROM pg_roles WHERE rolname = insa_remover_role(w.t))
                         AND m.member = (SELECT oid FROM pg_roles WHERE rolname = r));
    wanted := NOT pending AND insa_rights_remove(rights, groups, w.t);
    IF wanted AND NOT member THEN
      EXECUTE format('GRANT %I TO %I', insa_remover_role(w.t), r);
    ELSIF NOT wanted AND member THEN
      EXECUTE format('REVOKE %I FROM %I', insa_remover_role(w.t), r);
    END IF;
  END LOOP;
  -- The reader roles of the tables that most of their readers only pick from (insa_read_columns).
  FOR w IN SELECT x.table_name AS t, insa_reader_role(x.table_name) AS role, x.whole FROM insa_read_columns() x LOOP
    CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = w.role);
    member := EXISTS (SELECT 1 FROM pg_auth_members m
                       WHERE m.roleid = (SELECT oid FROM pg_roles WHERE rolname = w.role)
                         AND m.member = (SELECT oid FROM pg_roles WHERE rolname = r));
    wanted := NOT pending AND w.whole && rights;
    IF wanted AND NOT member THEN
      EXECUTE format('GRANT %I TO %I', w.role, r);
    ELSIF NOT wanted AND member THEN
      EXECUTE format('REVOKE %I FROM %I', w.role, r);
    END IF;
  END LOOP;
END
$$;

-- The user administration (ZA010MS: a new user gets his role, a changed number renames it,
-- USE_YN and ADMIN_YN follow) and the personnel master (QA010MS: the right over all departments
-- and retirement change a user's groups).
CREATE OR REPLACE FUNCTION insa_user_role_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  p text := insa_role_prefix();
BEGIN
  IF p IS NULL THEN
    RETURN NULL;
  END IF;
  IF TG_TABLE_NAME = 'za010ms' AND TG_OP = 'UPDATE' AND OLD.EMP_NO <> NEW.EMP_NO
     AND NEW.EMP_NO ~ '^[A-Za-z0-9]+$'
     AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || OLD.EMP_NO)
     AND NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || NEW.EMP_NO) THEN
    EXECUTE format('ALTER ROLE %I RENAME TO %I', p || OLD.EMP_NO, p || NEW.EMP_NO);
  END IF;
  IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND OLD.EMP_NO <> NEW.EMP_NO) THEN
    PERFORM insa_sync_user_role(OLD.EMP_NO);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE')
     AND (TG_TABLE_NAME = 'za010ms' OR EXISTS (SELECT 1 FROM ZA010MS WHERE EMP_NO = NEW.EMP_NO)) THEN
    PERFORM insa_sync_user_role(NEW.EMP_NO);
  END IF;
  RETURN NULL;
END
$$;

-- Whether a user's everyone group is not as his rights now have it: a login without any program
-- is in no such group (insa_sync_user_role), so that the first program his level gets, or the
-- last it loses, changes it.
CREATE OR REPLACE FUNCTION insa_everyone_due(emp text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_role_prefix() || emp)
     AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_group_role('everyone'))
     AND (cardinality(insa_rights_programs(emp)) > 0)
         IS DISTINCT FROM pg_has_role(insa_role_prefix() || emp, insa_group_role('everyone'), 'MEMBER');
END
$$;

-- The rights tables, once per statement: a user's level (ZA130MS) and exceptions (ZA150MS) change
-- his groups, a level's programs (ZA140MS) those of every user of the level when the program brings
-- a group or writes a table, or when it is the first or the last program of his rights
-- (insa_everyone_due). The changed rows are the statement's transition tables old_rows and new_rows.
CREATE OR REPLACE FUNCTION insa_rights_role_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  emps text[] := '{}';
  emp text;
BEGIN
  IF insa_role_prefix() IS NULL THEN
    RETURN NULL;
  END IF;
  IF TG_TABLE_NAME = 'za140ms' THEN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
      emps := emps || ARRAY(SELECT L.EMP_NO FROM ZA130MS L JOIN old_rows G
                               ON G.PROJECT_ID = L.PROJECT_ID AND G.PROJECT_LEVEL = L.PROJECT_LEVEL
                            WHERE insa_program_group(G.PROGRAM_ID) IS NOT NULL OR insa_program_writes(G.PROGRAM_ID)
                               OR insa_everyone_due(L.EMP_NO));
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
      emps := emps || ARRAY(SELECT L.EMP_NO FROM ZA130MS L JOIN new_rows G
                               ON G.PROJECT_ID = L.PROJECT_ID AND G.PROJECT_LEVEL = L.PROJECT_LEVEL
                            WHERE insa_program_group(G.PROGRAM_ID) IS NOT NULL OR insa_program_writes(G.PROGRAM_ID)
                               OR insa_everyone_due(L.EMP_NO));
    END IF;
  ELSE
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
      emps := emps || ARRAY(SELECT EMP_NO FROM old_rows);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
      emps := emps || ARRAY(SELECT EMP_NO FROM new_rows);
    END IF;
  END IF;
  FOR emp IN SELECT DISTINCT e FROM unnest(emps) e WHERE EXISTS (SELECT 1 FROM ZA010MS WHERE EMP_NO = e) LOOP
    PERFORM insa_sync_user_role(emp);
  END LOOP;
  RETURN NULL;
END
$$;

-- The rows that put a user in every group (ZA010MS with ADMIN_YN 'Y', QA010MS with EMP_AFF_YN 'Y'
-- while serving) are made, changed in what decides the groups (the flag, the number, the
-- retirement) or unmade only by a role that is no user's (the owner, the surrounding
-- administration), and of QA010MS by a member of the HR group whose rights hold a program that
-- writes the table (insa_session_keeps) as its screens write: the flag by the rights screen
-- (QJI060: no screen sets ADMIN_YN), the number and the retirement by the personnel master and the
-- orders (QAI010, QAI150), a new employee with the flag by the rights screen's keeper; no screen
-- removes such a row. Of the rest every other user writes what
-- insa_person_row_guard (QA010MS) and insa_user_row_guard (ZA010MS) leave him.
CREATE OR REPLACE FUNCTION insa_group_flag_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  flag text := CASE TG_TABLE_NAME WHEN 'za010ms' THEN 'admin_yn' ELSE 'emp_aff_yn' END;
  decisive text[] := CASE TG_TABLE_NAME WHEN 'za010ms' THEN ARRAY['admin_yn', 'emp_no']
                     ELSE ARRAY['emp_aff_yn', 'emp_no', 'emp_ret_date'] END;
  old_row jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
  new_row jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
  rights text[];
  c text;
BEGIN
  IF insa_session_emp_no() IS NULL
     OR NOT (COALESCE(old_row ->> flag, 'N') = 'Y' OR COALESCE(new_row ->> flag, 'N') = 'Y') THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF TG_OP <> 'DELETE' AND TG_TABLE_NAME = 'qa010ms' AND insa_session_keeps(TG_TABLE_NAME) THEN
    rights := insa_rights_programs(insa_session_emp_no());
    IF rights && ARRAY['QJI060'] THEN
      decisive := CASE WHEN TG_OP = 'INSERT' THEN '{}' ELSE array_remove(decisive, 'emp_aff_yn') END;
    END IF;
    IF TG_OP = 'UPDATE' AND rights && ARRAY['QAI010', 'QAI150'] THEN
      decisive := array_remove(array_remove(decisive, 'emp_no'), 'emp_ret_date');
    END IF;
  END IF;
  FOREACH c IN ARRAY decisive LOOP
    IF old_row IS NULL OR new_row IS NULL OR (old_row -> c) IS DISTINCT FROM (new_row -> c) THEN
      RAISE EXCEPTION 'ORA-20964: 전 부서 권한(%.%)은 권한관리(QJI060) 화면에서 인사부서만 주거나 거둘 수 있습니다',
        upper(TG_TABLE_NAME), upper(flag);
    END IF;
  END LOOP;
  RETURN COALESCE(NEW, OLD);
END
$$;

-- The program's users (ZA010MS) are the user administration's: the roles that are no user's (the
-- owner, the surrounding administration) make, rename, lock and remove them. A user's role writes
-- a row only as the program's screens write it, HR's included, the right over all departments
-- widening whose rows he reaches, not what he writes:
-- - the labourer records (QGI010), the applicants' confirmation (QGI030) and the labourers' list
--   (QGS040) make, name, switch on and off and remove a labourer's login, a number of the labourer
--   master QG010MS that is no employee's and carries no administrator flag, as they write it: his
--   name there, in use exactly while his contract has no end or one after today, and a new login
--   with no password at all (PASSWORD_CODE and PASSWORD_HASH empty): he signs in as his own role,
--   whose first password the administration gives (insa_set_user_password), so that no keeper
--   chooses a password of his;
-- - the personnel master (QAI010) renames an employee (a number of QA010MS) to the name it has just
--   saved there.
-- The password of a user's role changes through insa_change_password. The audit columns go along
-- with any write. An update that changes nothing is judged like one that does, so that a user
-- neither stamps nor locks a row he may not write. Which columns a user updates at all is granted
-- (insa_apply_grants: the name and the use flag), and only the HR and labour groups add or remove
-- rows at all (insa_table_rules), so that no other user's role holds the table privileges that lock
-- it against every sign-in; this decides the rows, since a user who locked another out or renamed
-- him would take his sign-in.
CREATE OR REPLACE FUNCTION insa_user_row_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  old_row jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
  new_row jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
  target text := COALESCE(new_row, old_row) ->> 'emp_no';
  changed text[];
  rights text[];
BEGIN
  IF me IS NULL THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  changed := ARRAY(SELECT k FROM jsonb_object_keys(COALESCE(new_row, old_row)) k
                    WHERE old_row IS NULL OR new_row IS NULL OR (old_row -> k) IS DISTINCT FROM (new_row -> k)
                   EXCEPT SELECT unnest(ARRAY['u_emp_no', 'u_date', 'u_ip']));
  rights := insa_rights_programs(me);
  IF rights && ARRAY['QGI010', 'QGI030', 'QGS040']
     AND (TG_OP <> 'UPDATE' OR changed <@ ARRAY['emp_name', 'use_yn'])
     AND (new_row IS NULL OR EXISTS (
           SELECT 1 FROM QG010MS
            WHERE LAB_NO = target AND COALESCE(LAB_K_NAME, '') = COALESCE(new_row ->> 'emp_name', '')
              AND new_row ->> 'use_yn' = CASE WHEN COALESCE(LAB_END_DATE, '') = '' OR LAB_END_DATE > insa_today()
                                              THEN 'Y' ELSE 'N' END))
     AND (TG_OP <> 'INSERT' OR (new_row ->> 'password_code' IS NULL AND new_row ->> 'password_hash' IS NULL))
     AND COALESCE(old_row ->> 'admin_yn', 'N') <> 'Y' AND COALESCE(new_row ->> 'admin_yn', 'N') <> 'Y'
     AND EXISTS (SELECT 1 FROM QG010MS WHERE LAB_NO = target)
     AND NOT EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = target) THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF 'QAI010' = ANY (rights) AND TG_OP = 'UPDATE' AND changed <@ ARRAY['emp_name']
     AND EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = target AND EMP_K_NAME IS NOT DISTINCT FROM NEW.EMP_NAME) THEN
    RETURN NEW;
  END IF;
  RAISE EXCEPTION 'ORA-20965: 사용자 %의 정보는 사용자 관리나 그를 관리하는 화면에서만 바꿀 수 있습니다(ZA010MS: %)',
    target, CASE TG_OP WHEN 'UPDATE' THEN COALESCE(NULLIF(upper(array_to_string(changed, ', ')), ''), '변경 없음') ELSE TG_OP END;
END
$$;

-- A labourer's login removed by a user (the labourer records' keeper, insa_user_row_guard), judged
-- when his transaction ends: the records remove a login only with its labourer (the labourer's
-- removal), so the labourer is gone by then, else the removal is refused (it would take a serving
-- labourer's sign-in, or give him a new one without his password).
CREATE OR REPLACE FUNCTION insa_login_removed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND EXISTS (SELECT 1 FROM QG010MS WHERE LAB_NO = OLD.EMP_NO) THEN
    RAISE EXCEPTION 'ORA-20965: 근로자 %의 사용자 정보는 근로자를 삭제할 때만 함께 삭제할 수 있습니다(ZA010MS: DELETE)',
      OLD.EMP_NO;
  END IF;
  RETURN NULL;
END
$$;

-- Whether a department stands, in today's chart, in the section whose attendance the signed-in user
-- keeps (EMP_WORK_YN): the unit above his own department, whose employees the accounting
-- departments (QAI250) list for him.
CREATE OR REPLACE FUNCTION insa_session_section_has(dept text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  today text := insa_today();
  section text;
BEGIN
  SELECT left(D.R_CODE, greatest(length(D.R_CODE) - 4, 0)) INTO section
    FROM QA010MS E JOIN QA160MS_DATE D ON D.DEPT_CODE = E.EMP_AFF_DEPT_CODE AND D.BGN_DATE <= today AND D.END_DATE >= today
   WHERE E.EMP_NO = insa_session_emp_no() AND E.EMP_WORK_YN = 'Y';
  RETURN section IS NOT NULL AND EXISTS (
    SELECT 1 FROM QA160MS_DATE D
     WHERE D.DEPT_CODE = dept AND D.BGN_DATE <= today AND D.END_DATE >= today AND starts_with(D.R_CODE, section));
END
$$;

-- The personnel master (QA010MS) is the HR group's: it makes, changes and removes employees (the
-- personnel master, the orders, the pay base, the flags of the settings), and the roles that are
-- no user's write it too. Beside them a user updates only
-- - his own contact details, work group, probation and contract term (each within the page's
--   choices; never his sex, which the page keeps disabled), through the personnel master
--   (QAI010) his right opens: its save writes the whole page back, so that on his own row a value
--   written back in another form than the stored one (an empty text for NULL, an unset flag for
--   'N', the default the page fills into an empty column) keeps the stored one;
-- - the accounting department of the serving employees of his section, as its attendance keeper
--   (EMP_WORK_YN), through the accounting departments (QAI250).
-- Whose row comes first: every other change counts as written where its value differs at all
-- (NULL included), and an update that changes nothing is judged like one that does, so that a
-- user neither stamps nor locks another's row. Another's contact details stay the HR group's: a
-- reader without the right to them sees them masked, and a save of the page would write the masks
-- over them. The audit columns go along with any write, and so do the blind indexes
-- (insa_pd_index, which runs first, writes them).
CREATE OR REPLACE FUNCTION insa_person_row_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  target text := COALESCE(NEW.EMP_NO, OLD.EMP_NO);
  changed text[];
  rights text[];
  copied text;
  kept jsonb;
  own boolean;
  -- What the personnel master's save fills into an empty column of the page.
  page_defaults text[] := ARRAY['emp_birth_type=2', 'emp_marry_type=1', 'emp_marry_type=2', 'emp_cntry_io_type=I',
                                'emp_cntry_code=KR', 'emp_resident_yn=Y', 'emp_recom_io_type=X'];
BEGIN
  IF insa_session_keeps(TG_TABLE_NAME) THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF TG_OP = 'UPDATE' THEN
    rights := insa_rights_programs(me);
    own := 'QAI010' = ANY (rights) AND OLD.EMP_NO = me AND NEW.EMP_NO = me;
    IF own THEN
      -- A protected value written back as it was keeps its stored text: the page protects every
      -- value it saves, and a user's protected texts differ each time (insa_pd_seal). So does a
      -- value the page writes back in another form. Only a text he protected himself is read for
      -- that: another's text is compared with nothing, so that neither the outcome nor the refusal
      -- below tells whether it holds the value he wrote there before.
      SELECT jsonb_object_agg(o.key, to_jsonb(OLD) -> o.key) INTO kept
        FROM jsonb_each_text(to_jsonb(OLD)) o JOIN jsonb_each_text(to_jsonb(NEW)) n USING (key)
       WHERE o.value IS DISTINCT FROM n.value AND o.key !~ '_pdx$'
         AND ((o.value ~ '^P[12]\$' AND insa_pd_sealed_by(n.value, me)
               AND insa_pd_reveal(o.value) IS NOT DISTINCT FROM insa_pd_reveal(n.value))
              OR CASE WHEN o.key ~ '_yn$' THEN COALESCE(NULLIF(o.value, ''), 'N') = COALESCE(NULLIF(n.value, ''), 'N')
                      ELSE NULLIF(o.value, '') IS NOT DISTINCT FROM NULLIF(n.value, '') END
              OR (NULLIF(o.value, '') IS NULL AND o.key || '=' || n.value = ANY (page_defaults)));
      IF kept IS NOT NULL THEN
        NEW := jsonb_populate_record(NEW, kept);
      END IF;
    END IF;
    changed := ARRAY(SELECT o.key FROM jsonb_each(to_jsonb(OLD)) o JOIN jsonb_each(to_jsonb(NEW)) n USING (key)
                      WHERE o.value IS DISTINCT FROM n.value AND o.key !~ '_pdx$'
                     EXCEPT SELECT unnest(ARRAY['u_emp_no', 'u_date', 'u_ip']));
    -- A protected value of his own row reads in full for him: he enters it himself (a text that he
    -- had protected, insa_pd_sealed_by), never copies another's text there to read it.
    IF own THEN
      SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) INTO copied
        FROM jsonb_each_text(to_jsonb(NEW)) n
       WHERE n.key = ANY (changed) AND n.value ~ '^P[12]\$' AND NOT insa_pd_sealed_by(n.value, me);
      IF copied IS NOT NULL THEN
        RAISE EXCEPTION 'ORA-20968: 다른 자료의 보호된 값은 옮겨 적을 수 없습니다. 값을 직접 입력하세요(QA010MS: %)', copied;
      END IF;
      -- (Not his sex, which the page never lets him change: it follows the resident number.) The
      -- page's choices alone: a work group of its code list (Q043) or the '99' its save fills into
      -- an empty one, a contract term of its radio buttons, the household and probation check boxes.
      IF changed <@ ARRAY['emp_work_grp_code', 'emp_proba_yn', 'emp_con_term', 'emp_house_hold_type',
                          'emp_dom_zip', 'emp_dom_addr1', 'emp_dom_addr2', 'emp_zip', 'emp_addr1', 'emp_addr2',
                          'emp_phone_no', 'emp_mobil_no', 'emp_offic_no', 'emp_email'] THEN
        SELECT string_agg(format('%s: ''%s''', upper(v.col), v.val), ', ' ORDER BY v.col) INTO copied
          FROM (VALUES ('emp_work_grp_code', NEW.EMP_WORK_GRP_CODE,
                        NEW.EMP_WORK_GRP_CODE = '99' OR EXISTS (SELECT 1 FROM ZX010MS Z WHERE Z.HEAD = 'Q043'
                                                                   AND Z.DETAIL = NEW.EMP_WORK_GRP_CODE AND Z.DETAIL <> ' ')),
                       ('emp_con_term', NEW.EMP_CON_TERM, NEW.EMP_CON_TERM IN ('1', '2', '3', '4', '5', '6')),
                       ('emp_house_hold_type', NEW.EMP_HOUSE_HOLD_TYPE, NEW.EMP_HOUSE_HOLD_TYPE IN ('1', '2')),
                       ('emp_proba_yn', NEW.EMP_PROBA_YN, NEW.EMP_PROBA_YN IN ('Y', 'N'))) v(col, val, chosen)
         WHERE v.col = ANY (changed) AND NULLIF(v.val, '') IS NOT NULL AND NOT v.chosen;
        IF copied IS NOT NULL THEN
          RAISE EXCEPTION 'ORA-20966: 인사기본 화면에서 고를 수 없는 값입니다(QA010MS %: %)', target, copied;
        END IF;
        RETURN NEW;
      END IF;
    END IF;
    -- (Of serving employees alone: the screen lists no one who has left.)
    IF 'QAI250' = ANY (rights) AND changed <@ ARRAY['emp_acc_dept_code']
       AND insa_session_section_has(OLD.EMP_AFF_DEPT_CODE) AND COALESCE(OLD.EMP_STAY_CODE, '') <> '02' THEN
      RETURN NEW;
    END IF;
  END IF;
  RAISE EXCEPTION 'ORA-20966: 사원 %의 인사기본 정보는 인사부서나 본인만 바꿀 수 있습니다(QA010MS: %)',
    target, CASE TG_OP WHEN 'UPDATE' THEN COALESCE(NULLIF(upper(array_to_string(changed, ', ')), ''), '변경 없음')
                       ELSE TG_OP END;
END
$$;

-- The sessions a user's role may hold at once (ALTER ROLE ... CONNECTION LIMIT): the program's
-- connections (the main one, ORAHX, the SMS ones, the launcher's) with room to spare.
CREATE OR REPLACE FUNCTION insa_role_connection_limit() RETURNS integer
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT 10
$$;

-- Whether a SCRAM-SHA-256 verifier ('SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>')
-- is that of `password` (ASCII, which SASLprep leaves as it is): PBKDF2-HMAC-SHA256 of one block
-- with the verifier's salt and iterations, then the two keys of RFC 5802.
CREATE OR REPLACE FUNCTION insa_scram_is(verifier text, password text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  parts text[] := regexp_match(verifier, '^SCRAM-SHA-256\$([0-9]+):([A-Za-z0-9+/=]+)\$([A-Za-z0-9+/=]+):([A-Za-z0-9+/=]+)$');
  pw bytea := convert_to(password, 'UTF8');
  u bytea;
  acc bit(256);
  salted bytea;
  rounds integer;
BEGIN
  IF parts IS NULL THEN
    RETURN false;
  END IF;
  rounds := parts[1]::integer;
  u := hmac(decode(parts[2], 'base64') || '\x00000001'::bytea, pw, 'sha256');
  acc := ('x' || encode(u, 'hex'))::bit(256);
  FOR i IN 2..rounds LOOP
    u := hmac(u, pw, 'sha256');
    acc := acc # ('x' || encode(u, 'hex'))::bit(256);
  END LOOP;
  SELECT decode(string_agg(lpad(to_hex(substring(acc FROM k FOR 64)::bigint), 16, '0'), '' ORDER BY k), 'hex')
    INTO salted FROM generate_series(1, 193, 64) k;
  RETURN digest(hmac('Client Key'::bytea, salted, 'sha256'), 'sha256') = decode(parts[3], 'base64')
     AND hmac('Server Key'::bytea, salted, 'sha256') = decode(parts[4], 'base64');
END
$$;

-- A user changes his own password, and only his own: the server's SCRAM verifier of the new
-- password (made on the workstation, so that the password itself never reaches the server). A
-- password set by an administrator counts as changed from then on: the role gets its groups.
CREATE OR REPLACE FUNCTION insa_change_password(verifier text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
BEGIN
  IF me IS NULL THEN
    RAISE EXCEPTION 'ORA-20960: 프로그램 사용자만 자신의 비밀번호를 바꿀 수 있습니다';
  END IF;
  IF verifier IS NULL OR verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
    RAISE EXCEPTION 'ORA-20961: 새 비밀번호를 처리할 수 없습니다(SCRAM-SHA-256 검증값이 아닙니다)';
  END IF;
  -- The server cannot measure the new password, but it can tell the employee number (a first
  -- password) by its verifier; the iterations are bounded so that telling it stays cheap.
  IF split_part(split_part(verifier, '$', 2), ':', 1)::bigint > 100000 THEN
    RAISE EXCEPTION 'ORA-20961: 새 비밀번호를 처리할 수 없습니다(검증값의 반복 횟수가 100000회를 넘습니다)';
  END IF;
  IF insa_scram_is(verifier, me) THEN
    RAISE EXCEPTION 'ORA-20958: 사번과 같은 비밀번호는 쓸 수 없습니다';
  END IF;
  EXECUTE format('ALTER ROLE %I PASSWORD %L', session_user, verifier);
  IF EXISTS (SELECT 1 FROM ZZ_FIRST_PASSWORD WHERE EMP_NO = me) THEN
    DELETE FROM ZZ_FIRST_PASSWORD WHERE EMP_NO = me;
    PERFORM insa_sync_user_role(me);
  END IF;
END
$$;

-- Whether the signed-in user must change the password an administrator set before anything else.
-- (PL/pgSQL, since the functions are made before the tables of a new database.)
CREATE OR REPLACE FUNCTION insa_password_change_due() RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  RETURN CASE WHEN EXISTS (SELECT 1 FROM ZZ_FIRST_PASSWORD WHERE EMP_NO = insa_session_emp_no()) THEN 1 ELSE 0 END;
END
$$;

-- The administration sets a user's password (his first one, or after he forgot it); not granted
-- to the users of the program. Unless must_change is false (the demo's published passwords), the
-- user changes it before his role is in any group.
CREATE OR REPLACE FUNCTION insa_set_user_password(emp text, verifier text, must_change boolean DEFAULT true)
RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_role_prefix() IS NULL OR emp !~ '^[A-Za-z0-9]+$'
     OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_role_prefix() || emp) THEN
    RAISE EXCEPTION 'ORA-20962: 사원 %의 데이터베이스 사용자가 없습니다', emp;
  END IF;
  IF verifier IS NULL OR verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
    RAISE EXCEPTION 'ORA-20961: 새 비밀번호를 처리할 수 없습니다(SCRAM-SHA-256 검증값이 아닙니다)';
  END IF;
  EXECUTE format('ALTER ROLE %I PASSWORD %L', insa_role_prefix() || emp, verifier);
  IF must_change THEN
    INSERT INTO ZZ_FIRST_PASSWORD (EMP_NO, SET_AT) VALUES (emp, to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS'))
      ON CONFLICT (EMP_NO) DO NOTHING;
  ELSE
    DELETE FROM ZZ_FIRST_PASSWORD WHERE EMP_NO = emp;
  END IF;
  PERFORM insa_sync_user_role(emp);
END
$$;

DROP FUNCTION IF EXISTS insa_set_user_password(text, text);

-- Which labourers are one person (the same resident number), for the labourer screens that count
-- a person's engagements and name him: the labour group does not read the blind indexes, since a
-- user who writes a guessed number into a labourer's row would read its index back and compare it
-- with every other. These functions answer with the pairing alone, never with an index, and only
-- to the HR and labour groups and the roles that are no user's (ORA-20970).
-- (PL/pgSQL, since the functions are made before the tables of a new database.)
CREATE OR REPLACE FUNCTION insa_lab_pairing_allowed() RETURNS void
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
     AND NOT pg_has_role(session_user, insa_group_role('labour'), 'MEMBER') THEN
    RAISE EXCEPTION 'ORA-20970: only the HR department and the keepers of the labourers pair labourers by their resident numbers';
  END IF;
END
$$;

-- Every labourer of QG010MS with his person: the smallest labourer number of the rows with his
-- resident number (whatever the IV of its text), NULL for a labourer without one. Rows the
-- caller's own transaction wrote and has not committed pair with nothing (each is its own
-- person), so that numbers written to be rolled back tell nothing.
CREATE OR REPLACE FUNCTION insa_lab_people() RETURNS TABLE (lab_no text, person_no text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_lab_pairing_allowed();
  RETURN QUERY
    SELECT L.LAB_NO::text,
           CASE WHEN L.RESI_NO_PDX IS NULL THEN NULL
                WHEN L.mine THEN L.LAB_NO::text
                ELSE (MIN(L.LAB_NO) FILTER (WHERE NOT L.mine) OVER (PARTITION BY L.RESI_NO_PDX))::text END
      FROM (SELECT Q.LAB_NO, Q.RESI_NO_PDX, insa_written_here(Q.xmin) AS mine FROM QG010MS Q) L;
END
$$;

-- Each resident number stored in a labourers' insurance notice table (QG180MS, QG190MS, QG210MS)
-- as its stored text, with the name of the labourer of that number (the greatest of his records'
-- names); numbers of no labourer are left out, and so are the rows (notices and labourers) the
-- caller's own transaction wrote and has not committed.
CREATE OR REPLACE FUNCTION insa_lab_notice_names(notices text) RETURNS TABLE (resi_no text, lab_k_name text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_lab_pairing_allowed();
  IF lower(notices) NOT IN ('qg180ms', 'qg190ms', 'qg210ms') THEN
    RAISE EXCEPTION 'ORA-20970: % is no insurance notice table of the labourers', notices;
  END IF;
  RETURN QUERY EXECUTE format(
    'SELECT N.RESI_NO::text, MAX(L.LAB_K_NAME)::text FROM %I N JOIN QG010MS L ON L.RESI_NO_PDX = N.RESI_NO_PDX'
    ' WHERE NOT insa_written_here(N.xmin) AND NOT insa_written_here(L.xmin) GROUP BY N.RESI_NO', lower(notices));
END
$$;

-- The birth dates of the personnel master (QA010MS.EMP_BIRTH_DATE, EMP_BIRTH_TYPE), which only the
-- HR and personnel groups read, as far as other users' screens show them, one row per employee the
-- caller may see:
-- - every employee, with his birth date (BIRTH_DATE), birthday ('MM-DD', BIRTH_DAY) and calendar
--   ('1' lunar), to the HR and personnel groups and to the roles that are no user's;
-- - the same of himself and of the employees whose department (today's, as the attendance screens
--   place them) one of his posts carries a duty over: the team level's or the division level's
--   approver (insa_session_approves) and the keeper of a section's attendance (the sections of
--   insa_session_posts), as the lists of his departments show them; a post without such a duty (an
--   ordinary employee's, whose post is his department) covers nobody but himself;
-- - the birthday and calendar alone, without the year, of every serving employee to a user whose
--   rights hold the birthday-cake coupons (QII160), which list whose birthday falls in a period
--   (the coupons issued, QI160MS, carry no more).
-- The wedding day (EMP_MARRY_DATE, MARRY_DATE), closed like the birth date, goes with the full birth
-- date: the employees' SMS (QMS010) lists both of the employees he may see.
-- Another employee's row is left out.
-- (PL/pgSQL, since the functions are made before the tables of a new database.)
DROP FUNCTION IF EXISTS insa_emp_births();
CREATE OR REPLACE FUNCTION insa_emp_births()
RETURNS TABLE (emp_no text, birth_date text, birth_day text, birth_type text, marry_date text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  everyone boolean := me IS NULL
    OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER')
    OR pg_has_role(session_user, insa_group_role('personnel'), 'MEMBER');
  coupons boolean := insa_session_holds(ARRAY['QII160']);
  sections text[] := ARRAY(SELECT P.r_code FROM insa_session_posts() P WHERE P.section);
BEGIN
  RETURN QUERY
    WITH E AS (
      SELECT Q.EMP_NO, Q.EMP_BIRTH_DATE, Q.EMP_BIRTH_TYPE, Q.EMP_MARRY_DATE, Q.EMP_RET_DATE,
             CASE WHEN NOT everyone AND Q.EMP_NO <> me THEN insa_row_dept_path(Q.EMP_NO, NULL) END AS path
        FROM QA010MS Q),
    -- Each department once: whether a duty of his posts covers it.
    D AS (
      SELECT X.path, insa_session_approves('team', X.path) OR insa_session_approves('division', X.path)
                     OR EXISTS (SELECT 1 FROM unnest(sections) k WHERE starts_with(X.path, k)) AS duty
        FROM (SELECT DISTINCT E.path FROM E WHERE E.path IS NOT NULL) X),
    C AS (
      SELECT E.EMP_NO, E.EMP_BIRTH_DATE, E.EMP_BIRTH_TYPE, E.EMP_MARRY_DATE, E.EMP_RET_DATE,
             everyone OR E.EMP_NO = me OR COALESCE(D.duty, false) AS covered
        FROM E LEFT JOIN D ON D.path = E.path)
    SELECT C.EMP_NO::text, CASE WHEN C.covered THEN C.EMP_BIRTH_DATE::text END,
           substr(C.EMP_BIRTH_DATE, 6, 5)::text, C.EMP_BIRTH_TYPE::text,
           CASE WHEN C.covered THEN C.EMP_MARRY_DATE::text END
      FROM C
     WHERE C.covered OR (coupons AND C.EMP_RET_DATE IS NULL);
END
$$;

-- Whether the personnel master (QAI010) loads an employee for the signed-in user: every employee
-- for the HR group and the roles that are no user's; for another user whose rights hold the
-- personnel master, as its look-up and load reach for him without the right over all departments,
-- his own and those of the employees whose department one of his posts approves at the team or
-- division level (his managed departments); nobody for anyone else. Evaluated row by row where a
-- read rule asks it (the lists of the master's pages that only HR reads whole, insa_read_reach).
CREATE OR REPLACE FUNCTION insa_master_loads(emp text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  path text;
BEGIN
  IF me IS NULL OR pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN true;
  END IF;
  IF emp IS NULL OR NOT insa_session_holds(ARRAY['QAI010']) THEN
    RETURN false;
  END IF;
  IF emp = me THEN
    RETURN true;
  END IF;
  path := insa_row_dept_path(emp, NULL);
  RETURN insa_session_approves('team', path) OR insa_session_approves('division', path);
END
$$;

-- Whether the personnel master (QAI010) shows the signed-in user the rows of an employee of the
-- tables of which the HR and personnel groups read every row: to those groups every employee's,
-- to anyone else those of the employees the master loads for him (insa_master_loads). Evaluated
-- row by row where a read rule asks it (the schooling, insa_read_reach).
CREATE OR REPLACE FUNCTION insa_master_reach(emp text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  RETURN pg_has_role(session_user, insa_group_role('personnel'), 'MEMBER') OR insa_master_loads(emp);
END
$$;

-- The rows of an employee that the personnel master (QAI010) shows its user (insa_master_reach), of
-- his particulars (QA010MS), his union posts (QA120MS) and his orders with their salary step
-- (QA140MS), whose columns the HR and personnel groups alone read. `t` names the table by its row
-- type (NULL::QA120MS).
-- (PL/pgSQL, since the functions are made before the tables of a new database.)
CREATE OR REPLACE FUNCTION insa_master_rows(t anyelement, emp text) RETURNS SETOF anyelement
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  kind text := pg_typeof(t)::text;
BEGIN
  IF lower(kind) NOT IN ('qa010ms', 'qa120ms', 'qa140ms') THEN
    RAISE EXCEPTION '인사기본에서 읽지 않는 자료입니다: %', kind USING ERRCODE = '42501';
  END IF;
  IF NOT insa_master_reach(emp) THEN
    RETURN;
  END IF;
  RETURN QUERY EXECUTE format('SELECT * FROM %s WHERE EMP_NO = $1', kind) USING emp;
END
$$;

-- The household head flag of an employee (QA010MS.EMP_HOUSE_HOLD_TYPE, '1' not the head), which
-- only the HR and personnel groups read, as the year-end entry (QEI110) shows an employee his own
-- to begin his year's household deduction: the employee's to himself, to a user who reads the
-- column anyway and to the roles that are no user's; NULL to anyone else.
CREATE OR REPLACE FUNCTION insa_emp_household(emp text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
BEGIN
  IF me IS NOT NULL AND emp IS DISTINCT FROM me
     AND NOT has_column_privilege(session_user, 'qa010ms', 'emp_house_hold_type', 'SELECT') THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT Q.EMP_HOUSE_HOLD_TYPE FROM QA010MS Q WHERE Q.EMP_NO = emp);
END
$$;

-- Whether the signed-in user's screens write a user's row (ZA010MS) at all, as
-- insa_user_row_guard lets them: a labourer's login by the labourer records, an employee's by the
-- personnel master.
CREATE OR REPLACE FUNCTION insa_user_row_reach(emp text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  rights text[] := insa_rights_programs(insa_session_emp_no());
  employee boolean := EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = emp);
BEGIN
  RETURN (rights && ARRAY['QGI010', 'QGI030', 'QGS040'] AND NOT employee
          AND EXISTS (SELECT 1 FROM QG010MS WHERE LAB_NO = emp))
      OR ('QAI010' = ANY (rights) AND employee);
END
$$;

-- The users whom a row rule leaves rows to update of a table that every user updates by its column
-- grants, the guards deciding which (insa_apply_grants): of the personnel master the users of the
-- personnel master (QAI010) and of the accounting departments (QAI250), of the program's users those
-- of the labourer records and the personnel master, of the departments' rows those whose rights
-- hold a screen that writes the table (insa_row_writes), as a condition evaluated once per
-- statement; which of the rows insa_update_rows decides. The groups reach their rows by their own
-- rules. NULL for every other table.
CREATE OR REPLACE FUNCTION insa_update_reach(t text, others text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN CASE
    WHEN t = 'qa010ms' THEN '(SELECT insa_session_holds(''{QAI010,QAI250}''))'
    WHEN t = 'za010ms' THEN '(SELECT insa_session_holds(''{QGI010,QGI030,QGS040,QAI010}''))'
    WHEN others = 'dept, writes' THEN
      format('(SELECT insa_session_holds(%L))',
             (SELECT array_agg(DISTINCT p) FROM insa_row_writes() w CROSS JOIN LATERAL unnest(w.programs) p
               WHERE w.table_name = t))
  END;
END
$$;

-- The rows of a table that a user's screens may update at all, as a condition of the row, for
-- every user and group alike (a restrictive row rule for UPDATE, insa_apply_grants): SELECT … FOR
-- UPDATE and FOR SHARE lock, and an UPDATE reaches, none beyond them. Of the personnel master every
-- row for an HR user whose rights hold a program that writes it (insa_session_keeps; the list's
-- columns of his programs decide the change), his own row with the personnel master (QAI010) and,
-- for an attendance keeper with the accounting departments (QAI250), the employees of his section
-- (insa_session_section_has), as insa_person_row_guard lets them; of the program's users the
-- labourers' logins with the labourer records and the employees' with the personnel master
-- (insa_user_row_reach); of the number counters those of the kinds his screens draw
-- (insa_counter_drawers); of the tables of insa_row_writes the rows that a row of the list of his
-- programs that updates the table reaches (insa_session_updates). NULL for every other table.
CREATE OR REPLACE FUNCTION insa_update_rows(t text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  w record;
BEGIN
  IF t = 'qa010ms' THEN
    RETURN $r$(SELECT insa_session_keeps('qa010ms'))
              OR (EMP_NO = (SELECT insa_session_emp_no()) AND (SELECT insa_session_holds('{QAI010}')))
              OR ((SELECT insa_session_holds('{QAI250}')) AND insa_session_section_has(EMP_AFF_DEPT_CODE))$r$;
  END IF;
  IF t = 'za010ms' THEN
    RETURN $r$(SELECT insa_session_holds('{QGI010,QGI030,QGS040,QAI010}')) AND insa_user_row_reach(EMP_NO)$r$;
  END IF;
  IF t = 'zx950ms' THEN
    RETURN 'COALESCE(insa_session_holds(insa_counter_drawers(SEQ_KIND)), false)';
  END IF;
  SELECT min(x.person) AS person, min(x.day_column) AS day_column INTO w FROM insa_row_writes() x WHERE x.table_name = t;
  IF NOT EXISTS (SELECT 1 FROM insa_row_writes() x WHERE x.table_name = t) THEN
    RETURN NULL;
  END IF;
  RETURN format('insa_session_updates((SELECT insa_session_update_scopes(%L)), %s, %s)', t,
                COALESCE(quote_ident(w.person) || '::text', 'NULL'), COALESCE(quote_ident(w.day_column) || '::text', 'NULL'));
END
$$;

-- The grants and row rules of this schema, applied after every migration (so that they cover
-- every table, those added later included) and when user roles are switched on. Idempotent.
CREATE OR REPLACE FUNCTION insa_apply_grants() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p text := insa_role_prefix();
  s text := current_schema();
  everyone text;
  g text;
  signin text;
  all_groups text[] := ARRAY['signin', 'everyone', 'hr', 'pay', 'settlement', 'labour', 'parttime', 'facilities', 'personnel',
                                  'pending'];
  t record;
  rule record;
  member_rule record;
  health record;
  pol name;
  readers text[];
  writers text[];
  row_rules boolean;
  visible text;
  reached text;
  written text;
  privileges text[];
  salon text;
  owner text;
  reach text;
  updates text;
  kept text[];
  keeps text;
  -- The password hashes: the sign-in's, the pay and the signature passwords.
  hashes text[] := ARRAY['password_hash', 'password_code', 'pay_pw', 'emp_pw'];
BEGIN
  IF p IS NULL THEN
    RETURN;
  END IF;
  FOREACH g IN ARRAY all_groups LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || 'grp_' || g) THEN
      BEGIN
        EXECUTE format('CREATE ROLE %I NOLOGIN', p || 'grp_' || g);
      EXCEPTION WHEN duplicate_object OR unique_violation THEN
        NULL; -- made by another migration at the same moment
      END;
    END IF;
  END LOOP;
  everyone := p || 'grp_everyone';
  signin := p || 'grp_signin';
  -- Every user role of every database of the server is a member of insa_users, so that the
  -- server's authentication settings can name them all (pg_hba.conf: +insa_users).
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'insa_users') THEN
    BEGIN
      CREATE ROLE insa_users NOLOGIN;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN
      NULL;
    END;
  END IF;
  IF NOT pg_has_role(signin, 'insa_users', 'MEMBER') THEN
    EXECUTE format('GRANT insa_users TO %I', signin);
  END IF;
  -- Whoever reads what everyone reads reads what signing in reads (and his own rows) too.
  IF NOT pg_has_role(everyone, signin, 'MEMBER') THEN
    EXECUTE format('GRANT %I TO %I', signin, everyone);
  END IF;
  EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, signin);
  -- A role that has still to change the password an administrator set reaches the schema's
  -- functions (insa_change_password) and no table.
  IF NOT pg_has_role(p || 'grp_pending', 'insa_users', 'MEMBER') THEN
    EXECUTE format('GRANT insa_users TO %I', p || 'grp_pending');
  END IF;
  EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, p || 'grp_pending');
  -- Every sequence but the counters of tries (insa_make_try_counters), which are the owner's.
  FOR t IN
    SELECT c.relname AS name FROM pg_class c
     WHERE c.relnamespace = quote_ident(s)::regnamespace AND c.relkind = 'S' AND c.relname NOT LIKE 'zz\_try\_%'
  LOOP
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON SEQUENCE %I.%I TO %I', s, t.name, everyone);
  END LOOP;

  FOR t IN
    SELECT c.oid, c.relname AS name, c.relkind AS kind, c.relrowsecurity AS rls
      FROM pg_class c
     WHERE c.relnamespace = quote_ident(s)::regnamespace AND c.relkind IN ('r', 'p', 'v', 'f')
  LOOP
    -- Every run starts from nothing, so that a table whose rule changed keeps no earlier grant
    -- and no earlier row rule.
    EXECUTE format('REVOKE ALL ON %I.%I FROM PUBLIC, %s', s, t.name, insa_group_roles(all_groups));
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_writer_role(t.name)) THEN
      EXECUTE format('REVOKE ALL ON %I.%I FROM %I', s, t.name, insa_writer_role(t.name));
    END IF;
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_remover_role(t.name)) THEN
      EXECUTE format('REVOKE ALL ON %I.%I FROM %I', s, t.name, insa_remover_role(t.name));
    END IF;
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_reader_role(t.name)) THEN
      EXECUTE format('REVOKE ALL ON %I.%I FROM %I', s, t.name, insa_reader_role(t.name));
    END IF;
    FOR pol IN SELECT policyname FROM pg_policies WHERE schemaname = s AND tablename = t.name AND policyname LIKE 'insa\_%' LOOP
      EXECUTE format('DROP POLICY %I ON %I.%I', pol, s, t.name);
    END LOOP;
    -- A view reads with the rights of its reader, so that it passes no row rule by.
    IF t.kind = 'v' THEN
      EXECUTE format('ALTER VIEW %I.%I SET (security_invoker = true)', s, t.name);
    END IF;
    SELECT * INTO rule FROM insa_table_rules() r WHERE r.table_name = t.name;
    -- A table that is not listed is the owner's alone.
    IF NOT FOUND THEN
      IF t.rls THEN
        EXECUTE format('ALTER TABLE %I.%I DISABLE ROW LEVEL SECURITY', s, t.name);
      END IF;
      CONTINUE;
    END IF;
    readers := ARRAY(SELECT DISTINCT unnest(COALESCE(rule.readers, '{}') || COALESCE(rule.writers, '{}')));
    writers := COALESCE(rule.writers, '{}');
    IF 'everyone' = ANY (readers) THEN
      readers := ARRAY['everyone'];
    END IF;
    IF 'everyone' = ANY (writers) THEN
      writers := ARRAY['everyone'];
    END IF;
    IF cardinality(readers) > 0 THEN
      EXECUTE format('GRANT SELECT ON %I.%I TO %s', s, t.name, insa_group_roles(readers));
    END IF;
    -- The columns of the table a screen writes (all but insa_unwritten_column's), by which its
    -- adding and changing are granted (a grant by column brings no lock of the table; its removers
    -- hold its DELETE, below).
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO written
      FROM pg_attribute a WHERE a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped
       AND NOT insa_unwritten_column(t.name, a.attname);
    -- A table that programs write beside its groups (insa_table_writers) is written by its writer
    -- role alone: its groups read it and reach its rows.
    IF cardinality(writers) > 0 AND NOT EXISTS (SELECT 1 FROM insa_table_writers() k WHERE k.table_name = t.name) THEN
      EXECUTE format('GRANT INSERT (%s), UPDATE (%s) ON %I.%I TO %s', written, written, s, t.name,
                     insa_group_roles(writers));
    END IF;
    IF rule.others IN ('columns', 'columns, writes') THEN
      SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO visible
        FROM pg_attribute a
       WHERE a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped
         AND insa_open_column(t.name, a.attname);
      IF visible IS NOT NULL THEN
        EXECUTE format('GRANT SELECT (%s) ON %I.%I TO %I', visible, s, t.name, everyone);
      END IF;
    END IF;
    -- What every user writes beside the groups: the personnel master's columns, the counters, his
    -- own rows; the guards and row rules decide the rows and columns (insa_person_row_guard,
    -- insa_group_flag_guard, insa_apply_write_rules, the policies below). A table-level UPDATE,
    -- DELETE or TRUNCATE lets its holder LOCK TABLE … IN ACCESS EXCLUSIVE MODE, which stops every
    -- reader, and INSERT as well ROW EXCLUSIVE MODE: so every user's adding and changing is granted
    -- by column, and a table's DELETE to its removers alone (insa_remover_role: those whose screens
    -- remove its rows, his own or others'). The tables that users write by their program rights
    -- (the attendance and overtime of their departments, Written with) are granted by every column
    -- to their writer roles alone (insa_rights_writers); every other user
    -- keeps their columns' UPDATE, by which a screen's change of rows he does not reach (the
    -- personnel master's member row, BA040MS) changes none, as the guards and row rules decide.
    privileges := CASE rule.others WHEN 'columns, writes' THEN ARRAY['UPDATE']
                                   WHEN 'dept, writes' THEN ARRAY['UPDATE']
                                   WHEN 'counts' THEN ARRAY['INSERT', 'UPDATE']
                                   WHEN 'own, writes' THEN ARRAY['INSERT', 'UPDATE']
                                   WHEN 'own, saves' THEN ARRAY['INSERT', 'UPDATE'] ELSE '{}' END;
    IF rule.write_with IS NOT NULL AND 'UPDATE' <> ALL (privileges) THEN
      privileges := privileges || ARRAY['UPDATE'];
    END IF;
    privileges := array_replace(array_replace(privileges, 'UPDATE', format('UPDATE (%s)', written)),
                                'INSERT', format('INSERT (%s)', written));
    IF cardinality(privileges) > 0 THEN
      EXECUTE format('GRANT %s ON %I.%I TO %I', array_to_string(privileges, ', '), s, t.name, everyone);
    END IF;
    IF EXISTS (SELECT 1 FROM insa_rights_writers() w WHERE w.table_name = t.name)
       OR EXISTS (SELECT 1 FROM insa_table_writers() k WHERE k.table_name = t.name) THEN
      FOREACH g IN ARRAY ARRAY[insa_writer_role(t.name), insa_remover_role(t.name)] LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = g) THEN
          BEGIN
            EXECUTE format('CREATE ROLE %I NOLOGIN', g);
          EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;
          END;
        END IF;
      END LOOP;
      -- (The simplified-service import's values, DATEMP, are only added by their screen, QEI170: no
      -- user reads, changes or removes anyone's tax data.)
      IF t.name = 'datemp' THEN
        EXECUTE format('GRANT INSERT (%s) ON %I.%I TO %I', written, s, t.name, insa_writer_role(t.name));
      ELSE
        EXECUTE format('GRANT SELECT%s ON %I.%I TO %I', CASE WHEN rule.others = 'dept, removes' THEN ''
                                                             ELSE format(', INSERT (%s), UPDATE (%s)', written,
                                                                         written) END,
                       s, t.name, insa_writer_role(t.name));
        EXECUTE format('GRANT DELETE ON %I.%I TO %I', s, t.name, insa_remover_role(t.name));
      END IF;
    END IF;
    -- Row rules where every other user reaches some rows: his own, or all of them by his program
    -- rights; the groups that keep the table reach every row. Of a table that everyone reads, the
    -- rows that he writes beside its groups: his own, or all of them by his program rights.
    -- Where every user updates some rows by the column grants and the guards decide which (the
    -- personnel master, the program's users, the departments' rows), his rows to update if his
    -- screens update any (insa_update_reach), which of them insa_update_rows below decides: SELECT
    -- … FOR UPDATE and FOR SHARE take the UPDATE rules' rows alone, so that no user locks the rows
    -- he may not write against their writers.
    reach := insa_update_reach(t.name, rule.others);
    row_rules := CASE WHEN 'everyone' <> ALL (readers)
                      THEN COALESCE(rule.others IN ('own', 'own, writes', 'own, saves', 'own, removes'), false)
                           OR rule.read_with IS NOT NULL OR rule.write_with IS NOT NULL
                      ELSE COALESCE(rule.others IN ('own, writes', 'own, saves', 'own, removes'), false)
                           OR rule.write_with IS NOT NULL END
                 OR reach IS NOT NULL;
    -- Whoever updates a table by his screens' rows (insa_update_rows), whatever group or writer role
    -- gives him the table, updates and locks only the rows they reach: a restrictive row rule for
    -- UPDATE beside the others. A table of no other row rule keeps every other access as it is.
    updates := insa_update_rows(t.name);
    IF updates IS NOT NULL AND NOT row_rules THEN
      EXECUTE format('ALTER TABLE %I.%I ENABLE ROW LEVEL SECURITY', s, t.name);
      EXECUTE format('CREATE POLICY insa_open ON %I.%I TO PUBLIC USING (true) WITH CHECK (true)', s, t.name);
    END IF;
    IF updates IS NOT NULL THEN
      EXECUTE format('CREATE POLICY insa_update_rows ON %I.%I AS RESTRICTIVE FOR UPDATE TO %I USING (%s)'
                     ' WITH CHECK (true)', s, t.name, everyone, updates);
    END IF;
    IF NOT row_rules THEN
      IF t.rls AND updates IS NULL THEN
        EXECUTE format('ALTER TABLE %I.%I DISABLE ROW LEVEL SECURITY', s, t.name);
      END IF;
      CONTINUE;
    END IF;
    -- (Of a table whose open columns every user reads, those columns of every row. Of a table of
    -- his own rows every login reads them, also one without any program. Of a table whose Read
    -- with programs mostly pick from it, their columns, and every column to its reader role.)
    SELECT r.columns INTO kept FROM insa_read_columns() r WHERE r.table_name = t.name;
    IF FOUND AND rule.others IS NULL THEN
      IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_reader_role(t.name)) THEN
        BEGIN
          EXECUTE format('CREATE ROLE %I NOLOGIN', insa_reader_role(t.name));
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
          NULL;
        END;
      END IF;
      EXECUTE format('GRANT SELECT (%s) ON %I.%I TO %I',
                     (SELECT string_agg(quote_ident(c), ', ') FROM unnest(kept) c), s, t.name, everyone);
      EXECUTE format('GRANT SELECT ON %I.%I TO %I', s, t.name, insa_reader_role(t.name));
    ELSIF COALESCE(rule.others NOT IN ('columns', 'columns, writes'), true) THEN
      EXECUTE format('GRANT SELECT ON %I.%I TO %I', s, t.name,
                     CASE WHEN COALESCE(rule.others IN ('own', 'own, writes', 'own, saves', 'own, removes'), false)
                          THEN signin ELSE everyone END);
    END IF;
    EXECUTE format('ALTER TABLE %I.%I ENABLE ROW LEVEL SECURITY', s, t.name);
    IF cardinality(readers) > 0 THEN
      EXECUTE format('CREATE POLICY insa_read ON %I.%I FOR SELECT TO %s USING (true)', s, t.name,
                     insa_group_roles(readers));
    END IF;
    -- The groups' rows: every row, but of a table that programs write (insa_table_writers) only for
    -- a member whose rights hold one of them, so that a member without them writes his own rows
    -- alone, whatever another grant gives him (the facilities group's salon deductions): a group's
    -- rule never passes rows by itself. Every row of a table its groups write as its guards allow
    -- (the departments' rows, the counters). Evaluated once per statement.
    IF cardinality(writers) > 0 THEN
      SELECT k.programs INTO kept FROM insa_table_writers() k WHERE k.table_name = t.name;
      keeps := CASE WHEN kept IS NULL THEN 'true' ELSE format('(SELECT insa_session_holds(%L))', kept) END;
      EXECUTE format('CREATE POLICY insa_write ON %I.%I TO %s USING (%s) WITH CHECK (%s)', s, t.name,
                     insa_group_roles(writers), keeps, keeps);
    END IF;
    IF rule.others IN ('columns', 'columns, writes') THEN
      EXECUTE format('CREATE POLICY insa_columns ON %I.%I FOR SELECT TO %I USING (true)', s, t.name, everyone);
    END IF;
    IF reach IS NOT NULL THEN
      EXECUTE format('CREATE POLICY insa_update ON %I.%I FOR UPDATE TO %I USING (%s) WITH CHECK (true)',
                     s, t.name, everyone, reach);
      EXECUTE format('CREATE POLICY insa_add ON %I.%I FOR INSERT TO %I WITH CHECK (true)', s, t.name, everyone);
      EXECUTE format('CREATE POLICY insa_remove ON %I.%I FOR DELETE TO %I USING (true)', s, t.name, everyone);
    END IF;
    -- His own rows: read, and written only where he writes some (his signature, his year-end
    -- entries, his certificate applications), so that a group's narrower write rule (the salon
    -- deductions) is not widened to his own other rows. Which rows are his: insa_own_rows.
    IF COALESCE(rule.others IN ('own', 'own, writes', 'own, saves', 'own, removes'), false) THEN
      owner := insa_own_rows(t.oid);
      EXECUTE format('CREATE POLICY insa_own ON %I.%I FOR %s TO %I USING (%s)%s',
                     s, t.name, CASE WHEN rule.others IN ('own, writes', 'own, saves') THEN 'ALL' ELSE 'SELECT' END,
                     signin, owner,
                     CASE WHEN rule.others IN ('own, writes', 'own, saves') THEN format(' WITH CHECK (%s)', owner)
                          ELSE '' END);
    END IF;
    IF rule.others = 'own, removes' THEN
      EXECUTE format('CREATE POLICY insa_own_remove ON %I.%I FOR DELETE TO %I USING (%s)', s, t.name, everyone, owner);
    END IF;
    -- Every row by the program rights: evaluated once per statement; of a table whose Read with
    -- screens list the people of the user's departments, their rows alone (insa_read_reach).
    IF rule.read_with IS NOT NULL THEN
      SELECT ' AND ' || x.reach INTO reached FROM insa_read_reach() x WHERE x.table_name = t.name;
      EXECUTE format('CREATE POLICY insa_rights_read ON %I.%I FOR SELECT TO %I USING ((SELECT insa_session_holds(%L))%s)',
                     s, t.name, everyone, rule.read_with, COALESCE(reached, ''));
    END IF;
    -- (DATEMP's holders only add rows: they reach none to read, change or remove.)
    IF rule.write_with IS NOT NULL AND t.name = 'datemp' THEN
      EXECUTE format('CREATE POLICY insa_rights ON %I.%I FOR INSERT TO %I WITH CHECK ((SELECT insa_session_holds(%L)))',
                     s, t.name, everyone, rule.write_with);
    ELSIF rule.write_with IS NOT NULL THEN
      EXECUTE format('CREATE POLICY insa_rights ON %I.%I TO %I USING ((SELECT insa_session_holds(%L)))'
                     ' WITH CHECK ((SELECT insa_session_holds(%L)))', s, t.name, everyone, rule.write_with, rule.write_with);
    END IF;
  END LOOP;

  -- The role prefix tells every role its employee number, also one that has still to change the
  -- password an administrator set.
  IF to_regclass(format('%I.zz_db_roles', s)) IS NOT NULL THEN
    EXECUTE format('GRANT SELECT ON %I.zz_db_roles TO %I', s, p || 'grp_pending');
  END IF;
  -- Password hashes stay unreadable (insa_password_salt and insa_password_try answer for them), as
  -- do the columns read through a function alone (insa_closed_column), and the blind indexes
  -- ("_PDX") for every group but HR and for every writer role: every other column of their tables is
  -- granted instead to the groups and writer roles that read the table.
  FOR t IN
    SELECT c.oid, c.relname AS name, c.relacl AS acl FROM pg_class c
     WHERE c.relnamespace = quote_ident(s)::regnamespace AND c.relkind = 'r'
       AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND NOT a.attisdropped AND a.attnum > 0
                      AND (a.attname = ANY (hashes) OR a.attname LIKE '%\_pdx'
                           OR insa_closed_column(c.relname, a.attname)))
  LOOP
    FOREACH g IN ARRAY all_groups LOOP
      CONTINUE WHEN NOT EXISTS (SELECT 1 FROM aclexplode(t.acl) x
                                 WHERE x.grantee = (SELECT oid FROM pg_roles WHERE rolname = insa_group_role(g))
                                   AND x.privilege_type = 'SELECT');
      CONTINUE WHEN g = 'hr' AND NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = t.oid AND NOT a.attisdropped
                                               AND (a.attname = ANY (hashes) OR insa_closed_column(t.name, a.attname)));
      SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO visible
        FROM pg_attribute a
       WHERE a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped
         AND a.attname <> ALL (hashes) AND NOT insa_closed_column(t.name, a.attname)
         AND (g = 'hr' OR a.attname NOT LIKE '%\_pdx');
      EXECUTE format('REVOKE SELECT ON %I.%I FROM %I', s, t.name, insa_group_role(g));
      EXECUTE format('GRANT SELECT (%s) ON %I.%I TO %I', visible, s, t.name, insa_group_role(g));
    END LOOP;
    -- The table's writers by their programs likewise, HR's among them reading the rest by their group.
    IF EXISTS (SELECT 1 FROM aclexplode(t.acl) x
                WHERE x.grantee = (SELECT oid FROM pg_roles WHERE rolname = insa_writer_role(t.name))
                  AND x.privilege_type = 'SELECT') THEN
      SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO visible
        FROM pg_attribute a
       WHERE a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped
         AND a.attname <> ALL (hashes) AND a.attname NOT LIKE '%\_pdx' AND NOT insa_closed_column(t.name, a.attname);
      EXECUTE format('REVOKE SELECT ON %I.%I FROM %I', s, t.name, insa_writer_role(t.name));
      EXECUTE format('GRANT SELECT (%s) ON %I.%I TO %I', visible, s, t.name, insa_writer_role(t.name));
    END IF;
  END LOOP;
  -- The program's users: every user updates only the name and the use flag (and the audit
  -- columns), of the rows that insa_user_row_guard leaves him; the table's writers (the HR group
  -- and the labour group through the programs that write it) every column, of the rows that guard
  -- leaves them, and they add and remove rows.
  IF to_regclass(format('%I.za010ms', s)) IS NOT NULL THEN
    EXECUTE format('REVOKE UPDATE ON %I.za010ms FROM %I', s, everyone);
    EXECUTE format('GRANT UPDATE (EMP_NAME, USE_YN, U_EMP_NO, U_DATE, U_IP) ON %I.za010ms TO %I', s, everyone);
  END IF;
  -- The SMS templates: every sender adds and removes his own (insa_own; the SMS screens that save
  -- them, insa_row_writes); the SMS screens let an HR sender remove anyone's as well (through a
  -- program that writes them), and change none.
  IF to_regclass(format('%I.qm010ms', s)) IS NOT NULL THEN
    SELECT k.programs INTO kept FROM insa_table_writers() k WHERE k.table_name = 'qm010ms';
    EXECUTE format('DROP POLICY IF EXISTS insa_write ON %I.qm010ms', s);
    EXECUTE format('CREATE POLICY insa_write ON %I.qm010ms FOR DELETE TO %I USING ((SELECT insa_session_holds(%L)))',
                   s, insa_group_role('hr'), kept);
  END IF;
  -- The families of the facility tickets and their applications: the register's and the ticket
  -- screen's writers (QII340, QII320, Written with) read what the register and the ticket screen
  -- list, anyone's family and applications in the HR group and their own outside it (the group
  -- decides the rows, the program only the table).
  FOREACH g IN ARRAY ARRAY['qi310ms', 'qi320ms'] LOOP
    CONTINUE WHEN to_regclass(format('%I.%I', s, g)) IS NULL;
    EXECUTE format('DROP POLICY IF EXISTS insa_own_family ON %I.%I', s, g);
    EXECUTE format('CREATE POLICY insa_own_family ON %I.%I AS RESTRICTIVE FOR SELECT TO %I USING (%s)', s, g,
                   everyone, $q$EMP_NO = (SELECT insa_session_emp_no()) OR (SELECT insa_session_emp_no()) IS NULL
                                OR (SELECT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER'))$q$);
  END LOOP;
  -- The information values: every user reads them but the PIN that the new resort-member rows of
  -- labourers and contractor workers get (information value 91, lib::memberPin), which only the
  -- screens that save those rows read (the labourer records QGI010 and QGS040, the contractor
  -- register QII090) and the information values' own screen (QJI050) shows.
  IF to_regclass(format('%I.qj050ms', s)) IS NOT NULL THEN
    EXECUTE format('DROP POLICY IF EXISTS insa_member_pin ON %I.qj050ms', s);
    EXECUTE format('CREATE POLICY insa_member_pin ON %I.qj050ms AS RESTRICTIVE FOR SELECT TO %I USING (%s)', s,
                   everyone, $q$INFO_CODE <> '91' OR (SELECT insa_session_holds('{QGI010,QGS040,QII090,QJI050}'))$q$);
  END IF;
  -- The resort-member rows and the member photos: each reader the kinds of member his screens
  -- show, as insa_member_reads lists them; the answer is read once per statement and only a reader
  -- of labourers or contractor workers asks each row's kind. No screen reads a member's PIN
  -- (PASSWORD_NO, the information value 91 on the rows the screens save): only HR.
  FOR member_rule IN SELECT * FROM (VALUES ('ba040ms', 'insa_member_kinds'), ('bx010ms', 'insa_member_photos'))
                                     v(tab, policy) LOOP
    CONTINUE WHEN to_regclass(format('%I.%I', s, member_rule.tab)) IS NULL;
    EXECUTE format('DROP POLICY IF EXISTS %I ON %I.%I', member_rule.policy, s, member_rule.tab);
    EXECUTE format('CREATE POLICY %I ON %I.%I AS RESTRICTIVE FOR SELECT TO %I USING (%s)', member_rule.policy, s,
                   member_rule.tab, everyone,
                   format($q$(SELECT insa_member_reads(%1$L)) && ARRAY['every',
                                CASE WHEN SUBSTR(MEMBER_NO, 1, 2) = '10' AND SUBSTR(MEMBER_NO, 9, 2) <> '00'
                                     THEN 'affiliate' END,
                                CASE WHEN MEMBER_NO = (SELECT insa_session_emp_no()) || '00' THEN 'own' END,
                                CASE WHEN (SELECT insa_member_reads(%1$L)) && '{labourer,contractor}'
                                     THEN insa_member_kind(MEMBER_NO) END]$q$, member_rule.tab));
  END LOOP;
  IF to_regclass(format('%I.ba040ms', s)) IS NOT NULL THEN
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO visible
      FROM pg_attribute a
     WHERE a.attrelid = format('%I.ba040ms', s)::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND a.attname <> 'password_no';
    FOREACH g IN ARRAY ARRAY[everyone, insa_group_role('labour'), insa_writer_role('ba040ms')] LOOP
      CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = g)
                 OR NOT has_table_privilege(g, format('%I.ba040ms', s), 'SELECT');
      EXECUTE format('REVOKE SELECT ON %I.ba040ms FROM %I', s, g);
      EXECUTE format('GRANT SELECT (%s) ON %I.ba040ms TO %I', visible, s, g);
    END LOOP;
  END IF;
  -- The employees' photos: the personnel master (Written with) shows a holder outside the HR and
  -- personnel groups his own page and his managed departments' employees, as insa_master_rows
  -- reaches them; every other user his own (insa_own).
  IF to_regclass(format('%I.qa010dt', s)) IS NOT NULL THEN
    EXECUTE format('DROP POLICY IF EXISTS insa_master_reach ON %I.qa010dt', s);
    EXECUTE format('CREATE POLICY insa_master_reach ON %I.qa010dt AS RESTRICTIVE FOR SELECT TO %I USING (%s)', s,
                   everyone, $q$EMP_NO = (SELECT insa_session_emp_no()) OR (SELECT insa_session_emp_no()) IS NULL
                                OR (SELECT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER'))
                                OR (SELECT pg_has_role(session_user, insa_group_role('personnel'), 'MEMBER'))
                                OR insa_session_approves('team', insa_row_dept_path(EMP_NO, NULL))
                                OR insa_session_approves('division', insa_row_dept_path(EMP_NO, NULL))$q$);
  END IF;
  -- The day rows of the health kinds (insa_health_kinds): read only by those whose screens show
  -- them, beside every other row to everyone.
  FOR health IN SELECT * FROM insa_health_kinds() LOOP
    CONTINUE WHEN to_regclass(format('%I.%I', s, health.table_name)) IS NULL;
    EXECUTE format('DROP POLICY IF EXISTS insa_health_kinds ON %I.%I', s, health.table_name);
    EXECUTE format('CREATE POLICY insa_health_kinds ON %I.%I AS RESTRICTIVE FOR SELECT TO %I USING ('
                   'WORK_KIND IS NULL OR WORK_KIND <> ALL (%L::text[]) OR %I = (SELECT insa_session_emp_no())'
                   ' OR (SELECT insa_session_reads_health_kinds(%L, %L))'
                   ' OR (SELECT insa_session_holds(%L)) AND ((SELECT insa_session_lists_all()) OR insa_session_covers(%I, %I)'
                   ' OR insa_session_approves_person(%I, %I)))',
                   s, health.table_name, everyone, health.kinds, health.person, health.groups, health.every, health.dept,
                   health.person, health.day, health.person, health.day);
  END LOOP;
  -- The dorm stays: the labour group reads the labourers' (the labourer lists and the equipment
  -- screen show a labourer's latest room, LatestDormJoinSql), no employee's or outsider's.
  IF to_regclass(format('%I.qi020ms', s)) IS NOT NULL AND to_regclass(format('%I.qg010ms', s)) IS NOT NULL THEN
    EXECUTE format('DROP POLICY IF EXISTS insa_labourers_stays ON %I.qi020ms', s);
    EXECUTE format('CREATE POLICY insa_labourers_stays ON %I.qi020ms FOR SELECT TO %I'
                   ' USING (EXISTS (SELECT 1 FROM %I.qg010ms L WHERE L.LAB_NO = LODG_PERS))',
                   s, insa_group_role('labour'), s);
  END IF;
  -- The signature: no user writes the signature password, which changes only through
  -- insa_change_checked_password with the current one; the signature screen's writers (the pay
  -- group through QDI360) the other columns, as the list of row writers lets them.
  IF to_regclass(format('%I.qd180ms', s)) IS NOT NULL THEN
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO visible
      FROM pg_attribute a
     WHERE a.attrelid = format('%I.qd180ms', s)::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND a.attname <> 'emp_pw';
    FOREACH g IN ARRAY ARRAY[everyone, insa_writer_role('qd180ms')] LOOP
      CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = g);
      EXECUTE format('REVOKE INSERT, UPDATE ON %I.qd180ms FROM %I', s, g);
      EXECUTE format('GRANT INSERT (%s), UPDATE (%s) ON %I.qd180ms TO %I', visible, visible, s, g);
    END LOOP;
  END IF;
  -- The pay base: a user changes his own pay password only through insa_change_pay_password,
  -- which checks the current one. The counters of tries of every user.
  IF to_regclass(format('%I.za010ms', s)) IS NOT NULL AND to_regclass(format('%I.zx960ms', s)) IS NOT NULL THEN
    PERFORM insa_make_try_counters(EMP_NO) FROM ZA010MS;
  END IF;

  -- The salon transfer of the facilities screen (QII180) writes the regular employees' salon
  -- charges into their fixed deductions: a member of the facilities group whose rights hold it adds
  -- and raises those rows (pay code '01', deduction 'D051') and reads them beside its own, nothing
  -- more (the list of row writers, insa_row_writes, takes each change whole, of the pay group's
  -- writers too). Their amounts are sums of the salon visits, which every user reads.
  IF to_regclass(format('%I.qd042dt', s)) IS NOT NULL THEN
    EXECUTE format('GRANT INSERT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT, PDED_REM,'
                   ' U_EMP_NO, U_DATE, U_IP), UPDATE (PDED_AMT, U_EMP_NO, U_DATE, U_IP) ON %I.qd042dt TO %s',
                   s, insa_group_roles(ARRAY['facilities']));
    salon := $q$PAY_CODE = '01' AND DEDU_CODE = 'D051' AND (SELECT insa_session_holds(ARRAY['QII180']))$q$;
    EXECUTE format('DROP POLICY IF EXISTS insa_salon_read ON %I.qd042dt', s);
    EXECUTE format('CREATE POLICY insa_salon_read ON %I.qd042dt FOR SELECT TO %s USING (%s)',
                   s, insa_group_roles(ARRAY['facilities']), salon);
    EXECUTE format('DROP POLICY IF EXISTS insa_salon_add ON %I.qd042dt', s);
    EXECUTE format('CREATE POLICY insa_salon_add ON %I.qd042dt FOR INSERT TO %s WITH CHECK (%s)',
                   s, insa_group_roles(ARRAY['facilities']), salon);
    EXECUTE format('DROP POLICY IF EXISTS insa_salon_raise ON %I.qd042dt', s);
    EXECUTE format('CREATE POLICY insa_salon_raise ON %I.qd042dt FOR UPDATE TO %s USING (%s) WITH CHECK (%s)',
                   s, insa_group_roles(ARRAY['facilities']), salon, salon);
  END IF;

  -- The salary step of the personnel master, closed to every user (insa_open_column), is read by
  -- the pay group beside HR and the personnel group: the pay base, the promotion and the pay run
  -- keep it (that of the orders the pay group reads with the orders, insa_table_rules); so are the
  -- union flags, by which the pay base is kept and the pay run deducts the union dues, and the
  -- schooling, which the pay ledger lists.
  IF to_regclass(format('%I.qa010ms', s)) IS NOT NULL THEN
    EXECUTE format('GRANT SELECT (EMP_SAL_CLS_CODE, EMP_LUNI_YN, EMP_NEWLUNI_YN, EMP_SCH_CODE) ON %I.qa010ms TO %s', s,
                   insa_group_roles(ARRAY['pay']));
  END IF;

  -- The key and the inner personal-data and role functions are the owner's alone.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_pd_key(), %I.insa_pd_protect(text), %I.insa_pd_reveal(text, boolean),'
                 ' %I.insa_pd_protect_random(text), %I.insa_pd_seal(text), %I.insa_pd_tag_key(bytea),'
                 ' %I.insa_set_user_password(text, text, boolean), %I.insa_sync_user_role(text), %I.insa_apply_grants(),'
                 ' %I.insa_stored_password(text, text), %I.insa_pin_search_paths(), %I.insa_pd_pad(bytea),'
                 ' %I.insa_pd_unpad(bytea), %I.insa_pd_writer_key(bytea),'
                 ' %I.insa_pd_writer_mark(bytea, bytea, text), %I.insa_pd_sealed_by(text, text),'
                 ' %I.insa_pd_index_key(bytea), %I.insa_pd_blind(text), %I.insa_pd_blind_stored(text),'
                 ' %I.insa_pd_keep_indexes(), %I.insa_pd_index(text) FROM PUBLIC',
                 s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_sync_writer_roles(text) FROM PUBLIC', s);
  -- The guards' own look-up of the points an employee has left is theirs alone (they run as the
  -- owner); the confirmed ledger's (insa_ledger_copied), which guards running as the user ask,
  -- answers only a user who writes the ledger.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_points_left(text) FROM PUBLIC', s);
  -- So are their notes of the accumulated rest the welfare screens moved and their SMS kinds.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_rest_moved_from(text, text, numeric),'
                 ' %I.insa_sms_kind_refusal(text, jsonb, jsonb, text) FROM PUBLIC', s, s);
  -- So are the retirement settlements' checks: the figures a calculated row must hold are the
  -- calculation's to write, not a user's to ask for.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_retirement_calc_mismatch(jsonb),'
                 ' %I.insa_retirement_row_refusal(boolean, jsonb, jsonb, text),'
                 ' %I.insa_retirement_write_refusal(boolean, text, jsonb, jsonb, text),'
                 ' %I.insa_retirement_period_refusal(jsonb, text) FROM PUBLIC', s, s, s, s);
  -- So are the judgements of the year-end rows a transaction changed and of the years it closed,
  -- asked when it ends.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_year_end_rows_judged(text), %I.insa_year_end_closed_judged(text)'
                 ' FROM PUBLIC', s, s);
  -- So are the check of who has the registration's rows made from payroll, which the functions
  -- making them ask, and the pay base's counts a new year-end row may take, which its guard asks.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_year_end_registration_caller(text, text, text, text, text, text, text),'
                 ' %I.insa_year_end_pay_base_counts(text) FROM PUBLIC', s, s);
  -- So is the orders screen's check of an order it stores, beside the employee's other orders.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_order_save_refusal(jsonb, jsonb, text),'
                 ' %I.insa_order_conflict(jsonb, boolean), %I.insa_order_pending(text, text, text, text, boolean)'
                 ' FROM PUBLIC', s, s, s);
  -- What the rate screen never writes is told by the rate tables' guard alone.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_rate_screen_refusal(text, jsonb, jsonb) FROM PUBLIC', s);
  -- The index of a typed value is the HR group's look-up.
  EXECUTE format('GRANT EXECUTE ON FUNCTION %I.insa_pd_index(text) TO %I', s, insa_group_role('hr'));
  -- Which labourers are one person is the labourer screens' answer, for the groups that keep them.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_lab_pairing_allowed(), %I.insa_lab_people(),'
                 ' %I.insa_lab_notice_names(text) FROM PUBLIC', s, s, s);
  EXECUTE format('GRANT EXECUTE ON FUNCTION %I.insa_lab_people(), %I.insa_lab_notice_names(text) TO %s',
                 s, s, insa_group_roles(ARRAY['hr', 'labour']));

  -- The users' roles follow the user administration and the rights.
  PERFORM insa_put_trigger(s, 'insa_role', ARRAY['za010ms'], 'AFTER INSERT OR UPDATE OR DELETE', 'insa_user_role_trigger');
  PERFORM insa_put_trigger(s, 'insa_role', ARRAY['qa010ms'], 'AFTER INSERT OR UPDATE OF EMP_AFF_YN, EMP_EVAL_YN, EMP_RET_DATE',
                           'insa_user_role_trigger');
  -- The rights tables likewise, once per statement (a trigger with transition tables serves one
  -- kind of statement).
  PERFORM insa_put_trigger(s, 'insa_role_add', ARRAY['za130ms', 'za140ms', 'za150ms'], 'AFTER INSERT',
                           'insa_rights_role_trigger', transition => 'NEW TABLE AS new_rows');
  PERFORM insa_put_trigger(s, 'insa_role_change', ARRAY['za130ms', 'za140ms', 'za150ms'], 'AFTER UPDATE',
                           'insa_rights_role_trigger', transition => 'OLD TABLE AS old_rows NEW TABLE AS new_rows');
  PERFORM insa_put_trigger(s, 'insa_role_remove', ARRAY['za130ms', 'za140ms', 'za150ms'], 'AFTER DELETE',
                           'insa_rights_role_trigger', transition => 'OLD TABLE AS old_rows');
  -- The users' rows are the user administration's, beside the records that keep their persons.
  PERFORM insa_put_trigger(s, 'insa_user_rows', ARRAY['za010ms'], 'BEFORE INSERT OR UPDATE OR DELETE',
                           'insa_user_row_guard');
  PERFORM insa_put_trigger(s, 'insa_user_login_removed', ARRAY['za010ms'], 'AFTER DELETE', 'insa_login_removed',
                           deferred => true);
  -- The personnel master is the HR group's, beside what a user writes of himself or his section.
  PERFORM insa_put_trigger(s, 'insa_person_rows', ARRAY['qa010ms'], 'BEFORE INSERT OR UPDATE OR DELETE',
                           'insa_person_row_guard');
  -- Only the HR group gives or takes the flags that put a user in every group.
  PERFORM insa_put_trigger(s, 'insa_group_flag', ARRAY['za010ms', 'qa010ms'], 'BEFORE INSERT OR UPDATE OR DELETE',
                           'insa_group_flag_guard');
  -- The rows that users write within their departments, levels and own entries.
  PERFORM insa_apply_write_rules(s);
  -- Every user in the groups and writer roles his rights bring (a migration may change which
  -- programs count: the list of those reserved to the HR department, ZA160MS).
  IF to_regclass(format('%I.za010ms', s)) IS NOT NULL THEN
    PERFORM insa_sync_user_role(EMP_NO) FROM ZA010MS;
  END IF;
END
$$;
